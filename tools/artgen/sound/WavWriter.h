#pragma once

#include <string>

#include "tools/artgen/sound/Signal.h"

namespace artgen::sound {

// The bytes of a 16-bit mono PCM WAV file at kRate (samples rounded, clipped at full scale).
std::string wavBytes(const Signal& signal);

}  // namespace artgen::sound
