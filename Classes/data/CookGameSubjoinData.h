#pragma once

// The table of overlay kinds. Only its lifetime exists so far: start-up and shutdown create and release it.
class CookGameSubjoinData {
public:
    static CookGameSubjoinData* SharedGameSubjoinData();
    static void destroyInstance();

private:
    CookGameSubjoinData() = default;
};
