#pragma once

// The table of piece kinds. Only its lifetime exists so far: start-up and shutdown create and release it.
class CookGameObjData {
public:
    static CookGameObjData* SharedGameObjData();
    static void destroyInstance();

private:
    CookGameObjData() = default;
};
