#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved float samples in [-1, 1] at its own rate.
struct PcmSound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }

    // Decodes a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit floats, one or two
    // channels (also in the extensible header). False with what is wrong in `error` for anything
    // else, a header that does not fit the file, or no sound data; never reads past the bytes.
    static bool decodeWav(const std::vector<std::uint8_t>& bytes, PcmSound& out, std::string& error);
};

}  // namespace engine
