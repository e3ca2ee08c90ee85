#pragma once

// The table of cell kinds. Only its lifetime exists so far: start-up and shutdown create and release it.
class CookGridData {
public:
    static CookGridData* SharedGridData();
    static void destroyInstance();

private:
    CookGridData() = default;
};
