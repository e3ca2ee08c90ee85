#pragma once

#include <string>

#include "tools/artgen/sound/Signal.h"

namespace artgen::sound {

// Writes a signal as a 16-bit mono PCM WAV file at kRate (rounded, clipped at full scale).
// False with `error` naming the file when it cannot be written.
bool writeWav(const std::string& path, const Signal& signal, std::string& error);

}  // namespace artgen::sound
