#pragma once

#include <string>

namespace artgen::sound {

// Writes every effect and both music tracks as sounds/<name>.wav under `outRoot`, and the sound
// list DocJSON/voice.json that maps each name to its file. False with `error` on the first
// file that cannot be written.
bool generate(const std::string& outRoot, std::string& error);

}  // namespace artgen::sound
