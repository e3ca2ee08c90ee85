// The desktop mix, recorded by SDL's disk driver: what the sound card would be sent.
#ifdef COOK_HAVE_SDL

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "app/AppTestSupport.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "support/ResourceRoot.h"
#include "tools/bot/AutoplaySession.h"

namespace cooktest {
namespace {

// Sets an environment variable while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// The disk driver's raw file: the device mixes in floats, interleaved.
std::vector<float> readMix(const std::string& path) {
    const std::string bytes = readFile(path);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

double dbfs(float level) {
    return 20 * std::log10(std::max(level, 1e-9f));
}

// Holds each frame of the game back until the device has mixed up to its time, so that sounds
// overlap as they do on a sound card; the disk driver runs many times faster than real time.
struct Pacer {
    engine::sdl::SdlAudioDevice* device;
    engine::headless::HeadlessRunner* runner;
    static void follow(void* self) {
        auto* p = static_cast<Pacer*>(self);
        const double gameTime = static_cast<double>(p->runner->frame()) * p->runner->frameStep();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (p->device->mixedSeconds() < gameTime && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
};

class SdlAudioMixTest : public testing::Test {
protected:
    void TearDown() override {
        runner.reset();
        if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
        CookTutorialManager::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        resetDataSingletons();
    }

    TempDir scratch;
    ResourceRoot root{std::string(COOK_SOURCE_DIR) + "/content"};
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
};

// A score level the bot wins in a few moves with nearly all its moves left: the end bonus sets
// off a long cascade of specials over the level's music.
TEST_F(SdlAudioMixTest, TheBiggestCascadeWithTheEndBonusStaysUnderMinusOneDbfs) {
    const std::string file = scratch.file("mix.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file);
    ScopedEnv pace("SDL_DISKAUDIODELAY", "1");
    resetDataSingletons();
    engine::KeyValueStore::destroyInstance();
    engine::KeyValueStore::setDatabasePath(":memory:");
    runner = std::make_unique<engine::headless::HeadlessRunner>(1.0 / 60.0, 1);
    auto owned = std::make_unique<engine::sdl::SdlAudioDevice>();
    engine::sdl::SdlAudioDevice* device = owned.get();
    if (!device->isOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(format, AUDIO_F32SYS);
    engine::AudioEngine::setDevice(std::move(owned));
    Pacer pacer{device, runner.get()};
    engine::Director::getInstance()->addEndOfFrameHook(&Pacer::follow, &pacer);

    ASSERT_TRUE(CookSoundController::shareSoundController()->InitSoundData("DocJSON/voice.json"));
    AutoplaySession::Options options;
    options.level = 18;
    options.seed = 1;
    options.bot = true;
    AutoplaySession session(*runner, options);
    AutoplaySession::Report report;
    ASSERT_TRUE(session.run(report)) << report.error;
    const float peakIn = device->mixPeak();
    const float lowestGain = device->lowestLimiterGain();
    engine::Director::getInstance()->removeEndOfFrameHook(&Pacer::follow, &pacer);
    engine::AudioEngine::setDevice(nullptr);  // closes the device, which finishes the file

    const std::vector<float> mix = readMix(file);
    float peak = 0;
    std::size_t atFullScale = 0;
    for (float sample : mix) {
        peak = std::max(peak, std::fabs(sample));
        atFullScale += std::fabs(sample) >= 1.0f;
    }
    std::printf(
        "mix of level 18: %.1f s, peak %.2f dBFS, %zu samples at full scale; before the limiter "
        "%.2f dBFS, lowest gain %.2f dB\n",
        static_cast<double>(mix.size()) / (channels * rate), dbfs(peak), atFullScale, dbfs(peakIn),
        dbfs(lowestGain));
    ASSERT_GT(mix.size(), static_cast<std::size_t>(rate * channels * 20)) << "the level was heard";
    EXPECT_EQ(atFullScale, 0u);
    EXPECT_LT(dbfs(peak), -1.0);
    EXPECT_GT(dbfs(peak), -3.0) << "the cascade should reach the limiter; play a louder one";
}

}  // namespace
}  // namespace cooktest

#endif
