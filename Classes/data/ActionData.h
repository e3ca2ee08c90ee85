#pragma once

// The table of piece actions. Only its lifetime exists so far: start-up and shutdown create and release it.
class ActionData {
public:
    static ActionData* SharedActionData();
    static void destroyInstance();

private:
    ActionData() = default;
};
