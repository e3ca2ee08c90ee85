/*
 * Turns the bytes of a WAV file into float samples. decodeWav walks the chunks once, noting the
 * format fields and where the sample data lies, and checks them only after the walk, so the two
 * chunks may come in either order and the last of a repeated kind counts. When the checks have
 * passed, it sizes the output and converts one sample at a time with sampleAt, which reads
 * multi-byte values through the little-endian helpers.
 */
#include "engine/audio/PcmSound.h"

#include <cstring>

namespace engine {

namespace {

// Put together byte by byte, so the address needs no alignment and the host's byte order does not
// matter.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Expects a format and depth that decodeWav has accepted: an integer depth other than 8, 16 or 24
// is read as 32 bits.
float sampleAt(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFloat) {
        float value;
        const std::uint32_t raw = le32(p);
        std::memcpy(&value, &raw, sizeof value);
        // NaN is the one value not equal to itself; it becomes silence, and the rest is clamped.
        return value != value ? 0.0f : (value > 1.0f ? 1.0f : (value < -1.0f ? -1.0f : value));
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(le16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
            // Bit 23 is the sign: FF FF FF reads as 16777215, and taking off 16777216 gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(le32(p)) / 2147483648.0);
    }
}

}  // namespace

bool PcmSound::decodeWav(const std::vector<std::uint8_t>& bytes, PcmSound& out, std::string& error) {
    // Cleared first, so a failed decode leaves an empty sound rather than the caller's old one.
    out = PcmSound();
    const std::size_t size = bytes.size();
    const std::uint8_t* data = bytes.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "is not a WAV sound (no RIFF/WAVE header)";
        return false;
    }
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t chunk = le32(data + at + 4);
        const std::size_t body = at + 8;
        // A chunk may claim more than the file holds; the data chunk of a cut file keeps what is there.
        const std::size_t length = chunk > size - body ? size - body : chunk;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (length < 16) {
                error = "has a format chunk that is too short";
                return false;
            }
            format = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            blockAlign = le16(data + body + 12);
            bits = le16(data + body + 14);
            // The extensible header keeps the actual format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk.
            if (format == kExtensible && length >= 26) format = le16(data + body + 24);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            samples = data + body;
            sampleBytes = length;
        }
        // Chunks are padded to an even length.
        const std::size_t next = body + length + (length & 1);
        if (next <= at) break;
        at = next;
    }
    if (rate == 0 || channels == 0) {
        error = "has no format chunk";
        return false;
    }
    const bool pcmBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!((format == kPcm && pcmBits) || (format == kFloat && bits == 32))) {
        error = "is in a WAV encoding that is not played (format " + std::to_string(format) + ", " +
                std::to_string(bits) + " bits); use 8-, 16-, 24- or 32-bit PCM or 32-bit floats";
        return false;
    }
    if (channels > 2) {
        error = "has " + std::to_string(channels) + " channels; one or two are played";
        return false;
    }
    if (rate > 384000) {
        error = "has a sample rate of " + std::to_string(rate) + " Hz, more than any sound is made at";
        return false;
    }
    const std::size_t bytesPerSample = bits / 8;
    // 16-bit stereo must say 2 * 2 = 4. Passing this also means the division below never has a
    // zero divisor.
    if (blockAlign != bytesPerSample * channels) {
        error = "has a block size that does not fit its samples";
        return false;
    }
    if (!samples) {
        error = "has no data chunk";
        return false;
    }
    // Whole frames only: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
    // dropped.
    const std::size_t frames = sampleBytes / blockAlign;
    out.rate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(frames * channels);
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = sampleAt(samples + i * bytesPerSample, format, bits);
    return true;
}

}  // namespace engine
