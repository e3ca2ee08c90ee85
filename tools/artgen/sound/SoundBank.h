#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/sound/Signal.h"

namespace artgen::sound {

// One effect: its sound name (as the game plays it) and how it is made.
struct EffectDef {
    std::string name;
    std::function<Signal()> make;
    double trimDb = 0;  // against the common loudness: ticks that repeat often sit a little lower
};

// Every effect the game plays by name, in the order of the sound list.
const std::vector<EffectDef>& effects();

}  // namespace artgen::sound
