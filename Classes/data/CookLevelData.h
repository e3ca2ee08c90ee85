#pragma once

// The loaded level. Only its lifetime exists so far: start-up and shutdown create and release it.
class CookLevelData {
public:
    static CookLevelData* getInstance();
    static void destroyInstance();

private:
    CookLevelData() = default;
};
