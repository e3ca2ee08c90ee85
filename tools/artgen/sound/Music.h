#pragma once

#include "tools/artgen/sound/Signal.h"

namespace artgen::sound {

// The two background tracks, a little over a minute each, in sections that differ in tune and in
// arrangement. Each is a whole number of bars whose ringing notes wrap round to the start, so the
// track loops without a seam.
Signal menuMusic();  // "bgm1": menus, level selection, loading
Signal gameMusic();  // "bgm2": during a level

}  // namespace artgen::sound
