#pragma once

// The table of tutorial texts. Only its lifetime exists so far: start-up and shutdown create and release it.
class UINameUtil {
public:
    static UINameUtil* sharedUINameUtil();
    static void destroyInstance();

private:
    UINameUtil() = default;
};
