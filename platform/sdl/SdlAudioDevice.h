#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
class MixLimiter;
}

namespace engine::sdl {

// Sound through SDL_mixer (WAV and OGG). Paths are looked up through FileUtils. When no audio
// device can be opened it stays silent, says so once in the log, and still keeps the music's
// state (playing, paused), so the game behaves the same with or without sound.
//
// The mix is made in floats, so that a pile-up of effects is not clipped while it is summed, and a
// limiter on the finished mix keeps it under -1 dBFS before the device turns it into its own
// format. Music and effects play at full gain: the sounds are made with the music well under the
// effects, and only the rare pile-ups (the end bonus of a level won early) reach the limiter.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return open_; }
    // Seconds of sound mixed since the device opened (the device's clock).
    double mixedSeconds() const;
    // The loudest sample of the mix before the limiter, and the lowest gain the limiter applied.
    float mixPeak() const { return mixPeak_.load(); }
    float lowestLimiterGain() const { return lowestGain_.load(); }

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;

private:
    static void postMix(void* self, unsigned char* stream, int bytes);
    std::string resolve(const std::string& path);
    void freeMusic();

    bool open_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> reported_;
    unsigned silentIds_ = 0;

    // Touched by the audio thread only, once open.
    std::unique_ptr<MixLimiter> limiter_;
    int rate_ = 0;
    int channels_ = 0;
    // Read by the game's thread.
    std::atomic<long long> mixedFrames_{0};
    std::atomic<float> mixPeak_{0.0f};
    std::atomic<float> lowestGain_{1.0f};
};

}  // namespace engine::sdl
