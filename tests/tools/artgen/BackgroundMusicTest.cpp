// The two background tracks as they ship: long enough not to be heard repeating within a level,
// looping without a seam, and not one phrase played over and over.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "support/ResourceRoot.h"

namespace {

struct Track {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The chunks of a RIFF WAVE file: "fmt " and "data".
Track readWav(const std::string& bytes) {
    Track t;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return t;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) break;
        if (id == "fmt ") {
            t.channels = static_cast<int>(le(bytes, body + 2, 2));
            t.rate = static_cast<int>(le(bytes, body + 4, 4));
            t.bits = static_cast<int>(le(bytes, body + 14, 2));
        } else if (id == "data" && t.bits == 16) {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                t.samples.push_back(static_cast<std::int16_t>(le(bytes, body + i, 2)) / 32768.0f);
        }
        at = body + size + (size & 1);
    }
    return t;
}

class BackgroundMusic : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        std::string list;
        ASSERT_TRUE(files.getContents("DocJSON/voice.json", list));
        rapidjson::Document doc;
        doc.Parse(list.c_str());
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("soundUrl"));
        std::string file;
        for (const auto& entry : doc["soundUrl"].GetArray())
            if (entry.HasMember(GetParam())) file = entry[GetParam()].GetString();
        ASSERT_FALSE(file.empty()) << GetParam() << " is not in the sound list";
        std::string bytes;
        ASSERT_TRUE(files.getContents(file, bytes)) << file;
        track = readWav(bytes);
        ASSERT_EQ(track.channels, 1) << file;
        ASSERT_FALSE(track.samples.empty()) << file;
    }

    cooktest::ResourceRoot root{std::string(COOK_SOURCE_DIR) + "/content"};
    Track track;
};

TEST_P(BackgroundMusic, PlaysAtLeastAMinuteBeforeItRepeats) {
    EXPECT_GE(track.seconds(), 60.0);
}

// The step from the last sample back to the first is no bigger than the steps inside the track.
TEST_P(BackgroundMusic, LoopsWithoutASeam) {
    const std::vector<float>& s = track.samples;
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 999 / 1000]);
}

// A track made of one stretch played several times looks like itself a half, a third or a
// quarter of the way round.
TEST_P(BackgroundMusic, IsNotOnePhraseOverAndOver) {
    const std::vector<float>& s = track.samples;
    double energy = 0;
    for (float x : s) energy += static_cast<double>(x) * x;
    for (int parts : {2, 3, 4}) {
        const std::size_t shift = s.size() / static_cast<std::size_t>(parts);
        double same = 0;
        for (std::size_t i = 0; i < s.size(); ++i)
            same += static_cast<double>(s[i]) * s[(i + shift) % s.size()];
        EXPECT_LT(same / energy, 0.6) << "1/" << parts << " of the way round";
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, BackgroundMusic, testing::Values("bgm1", "bgm2"));

}  // namespace
