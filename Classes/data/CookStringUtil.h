#pragma once

// The string helper. Only its lifetime exists so far: start-up and shutdown create and release it.
class CookStringUtil {
public:
    static CookStringUtil* shareStringUtil();
    static void destroyInstance();

private:
    CookStringUtil() = default;
};
