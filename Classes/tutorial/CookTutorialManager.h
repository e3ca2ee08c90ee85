#pragma once

// The tutorial driver. Only its lifetime exists so far: start-up and shutdown create and release it.
class CookTutorialManager {
public:
    static CookTutorialManager* getInstance();
    static void destroyInstance();

private:
    CookTutorialManager() = default;
};
