/*
 * Builds sounds in memory, as WAV bytes or as constant samples, and checks how PcmSound decodes
 * them and how SoftwareMixer adds them up. The mixer tests run at 1000 Hz, which makes a frame one
 * millisecond and keeps the sums easy to follow. Mixed output passes through the mixer's limiter,
 * so a sound's first frame appears latencyFrames() after the start of the mix. Mixer state carries
 * over between mix() calls, and the order of play, pause and stop calls matters.
 */
#include "engine/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/PcmSound.h"

namespace {

using engine::PcmSound;
using engine::SoftwareMixer;

// A WAV file of the given format around `data` (the sample bytes).
std::vector<std::uint8_t> wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, const std::vector<std::uint8_t>& data,
                              std::uint32_t claimedData = 0) {
    // Chunks are appended in file order, and a claimedData of 0 means that the data chunk states
    // its true size.
    std::vector<std::uint8_t> out;
    // WAV numbers are little-endian, so the lowest byte goes out first.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(static_cast<std::uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("LIST");  // a chunk that is not read
    // The chunk states 3 bytes but takes up 4, so a reader that does not round odd sizes up would
    // miss the start of the next chunk.
    u32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // padded to an even length
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2.
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(claimedData ? claimedData : static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(PcmSound, DecodesTheWavEncodingsTheGameShipsAndCouldShip) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        int channels;
        std::vector<float> samples;
    };
    // The bits of 0.5f are copied into an integer so that the float case can write them out byte
    // by byte, lowest first.
    float half = 0.5f;
    std::uint32_t halfBits;
    std::memcpy(&halfBits, &half, 4);
    // Each encoding is scaled to the range -1 to 1. In 16 bits, 0x4000 is 16384 / 32768 = 0.5.
    // 8-bit samples are unsigned around 128, so 0xC0 is (192 - 128) / 128 = 0.5. In 24 bits,
    // 0xC00000 is negative and gives -0.5. The file cut short has three bytes: one whole sample,
    // and an odd byte that is dropped.
    const Case cases[] = {
        {"16-bit mono", wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
        {"8-bit stereo", wav(1, 2, 8000, 8, {0xC0, 0x40}), 2, {0.5f, -0.5f}},
        {"24-bit", wav(1, 1, 48000, 24, {0x00, 0x00, 0xC0}), 1, {-0.5f}},
        {"float",
         wav(3, 1, 44100, 32,
             {static_cast<std::uint8_t>(halfBits), static_cast<std::uint8_t>(halfBits >> 8),
              static_cast<std::uint8_t>(halfBits >> 16), static_cast<std::uint8_t>(halfBits >> 24)}),
         1,
         {0.5f}},
        // A data chunk claiming more than the file holds keeps what is there.
        {"cut short", wav(1, 1, 22050, 16, {0x00, 0x40, 0x00}, 1000), 1, {0.5f}},
    };
    for (const Case& c : cases) {
        PcmSound sound;
        std::string error;
        ASSERT_TRUE(PcmSound::decodeWav(c.file, sound, error)) << c.name << ": " << error;
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        // The sizes must agree before the loop indexes both vectors, so a mismatch ends the test
        // here.
        ASSERT_EQ(sound.samples.size(), c.samples.size()) << c.name;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(sound.samples[i], c.samples[i], 1e-6) << c.name;
    }
}

TEST(PcmSound, RefusesWhatItCannotPlayWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* error;
    };
    // Just the 12-byte RIFF header; its size field of 4 covers the word WAVE and nothing more.
    std::vector<std::uint8_t> noFormat = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::vector<std::uint8_t> noData = wav(1, 1, 22050, 16, {});
    // With no samples, the file ends in the data tag and its size, 4 bytes each.
    noData.resize(noData.size() - 8);  // the data chunk's header gone
    // The expected texts are fragments to be found in the message, which may say more around them.
    const Case cases[] = {
        {"not a WAV", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "no RIFF/WAVE header"},
        {"empty", {}, "no RIFF/WAVE header"},
        {"no format", noFormat, "no format chunk"},
        {"compressed", wav(2, 1, 22050, 4, {0, 0}), "not played (format 2"},
        {"surround", wav(1, 6, 22050, 16, std::vector<std::uint8_t>(12)), "6 channels"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        PcmSound sound;
        std::string error;
        EXPECT_FALSE(PcmSound::decodeWav(c.file, sound, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// The default rate equals that of the mixers below, so one source frame becomes one output frame
// unless a test passes another rate.
std::shared_ptr<const PcmSound> constant(float value, int frames, int rate = 1000) {
    auto sound = std::make_shared<PcmSound>();
    sound->rate = rate;
    sound->channels = 1;
    sound->samples.assign(static_cast<std::size_t>(frames), value);
    return sound;
}

// For stereo mixers: the buffer holds two samples a frame. It starts at -9, a value no expected
// mix contains, so samples the mixer failed to write would stand out.
std::vector<float> mix(SoftwareMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, -9.0f);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(SoftwareMixer, SumsMusicAndEffectsOnBothSidesUntilEachEnds) {
    SoftwareMixer mixer(1000, 2, 16);
    mixer.playMusic(constant(0.25f, 4), true);
    // Voice ids start at 1, because 0 is the answer when no voice is free.
    EXPECT_EQ(mixer.playEffect(constant(0.125f, 2), false), 1u);
    // The limiter delays the mix by its look-ahead; the sum is what comes out after it.
    const int delay = mixer.limiter().latencyFrames();
    std::vector<float> out = mix(mixer, static_cast<std::size_t>(delay + 6));
    EXPECT_NEAR(out[2 * delay], 0.375f, 1e-6);
    EXPECT_NEAR(out[2 * delay + 1], 0.375f, 1e-6) << "mono plays on both sides";
    // Frame 4 of the mix is the first frame of the music's second pass; the two-frame effect ended
    // after frame 1.
    EXPECT_NEAR(out[2 * (delay + 4)], 0.25f, 1e-6) << "the effect ended, the music loops on";
    EXPECT_FALSE(mixer.isVoiceBusy(1));
    mixer.pauseMusic();
    // Music mixed earlier is still in the limiter's delay. Running two frames past the delay
    // flushes it, so the last sample belongs to the paused stretch.
    out = mix(mixer, static_cast<std::size_t>(delay + 2));
    EXPECT_NEAR(out.back(), 0.0f, 1e-6) << "paused music is silent";
    mixer.resumeMusic();
    // Resuming first makes the silence that follows the result of stopMusic(), not of the earlier
    // pause.
    mixer.stopMusic();
    out = mix(mixer, static_cast<std::size_t>(delay + 2));
    EXPECT_NEAR(out.back(), 0.0f, 1e-6);
}

TEST(SoftwareMixer, APileUpOfEffectsStaysUnderTheCeilingAndBusyVoicesRefuseMore) {
    SoftwareMixer mixer(1000, 2, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mixer.playEffect(constant(0.9f, 500), false), static_cast<unsigned>(i + 1));
    EXPECT_EQ(mixer.playEffect(constant(0.9f, 500), false), 0u) << "every voice is busy";
    // Shorter than the 500-frame effects, so three voices of 0.9 sound together throughout and sum
    // to 2.7 before limiting.
    std::vector<float> out = mix(mixer, 400);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, mixer.limiter().ceiling() + 1e-6f);
    EXPECT_GT(peak, 0.5f);
    mixer.stopAllEffects();
    // Stopping the effects frees their voices at once, and numbering starts from the first voice
    // again.
    EXPECT_EQ(mixer.playEffect(constant(0.9f, 5), false), 1u);
}

TEST(SoftwareMixer, ASoundAtAnotherRatePlaysForItsOwnLength) {
    SoftwareMixer mixer(1000, 1, 4);
    mixer.playEffect(constant(0.5f, 250, 500), false);  // half a second at 500 Hz
    // The mixer is mono here, so the vector's size is also its frame count. 1200 frames leave room
    // for the delay and for the silence after the sound.
    std::vector<float> out(1200);
    mixer.mix(out.data(), out.size());
    const int delay = mixer.limiter().latencyFrames();
    int sounding = 0;
    for (float s : out) sounding += s > 0.01f ? 1 : 0;
    EXPECT_NEAR(sounding, 500, 2) << "500 output frames, wherever the limiter's delay puts them";
    // A frame well inside the sound, where resampling a constant must give that same constant.
    EXPECT_NEAR(out[static_cast<std::size_t>(delay + 100)], 0.5f, 1e-6);
}

}  // namespace
