#pragma once

#include <string>

// Records of a loaded level.

// A spawn weight: random pieces draw their kind from these, in piece kind table order.
struct ObjProb {
    std::string key;  // piece kind key
    int prob = 0;     // integer weight
};

// A chance that a new piece carries an action, in action table order.
struct ActionProb {
    std::string key;  // action key
    int prob = 0;     // percent
};

// One objective: collect `count` pieces of kind `key` (collect levels) or clear `count` cells of
// kind `key` (clear levels).
struct targetNum {
    std::string key;
    std::string name;  // the kind's animation name, also the objective icon's name
    int count = 0;
};
