#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine::web {

// Sound in the browser: the program mixes (SoftwareMixer: floats and the desktop's limiter) and
// Web Audio plays the mix. Browsers start sound only after the player's first touch or key, so
// until then nothing is heard and nothing is mixed. WAV sounds only; a file that cannot be played
// is said once in the log. Without Web Audio the game runs silent, keeping the music's state.
class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool isOpen() const { return mixer_ != nullptr; }
    // Seconds of sound mixed since the device opened.
    double mixedSeconds() const;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;

    // Web Audio asks for the next frames of the mix (interleaved, in the device's buffer).
    float* mix(int frames);

private:
    SoftwareMixer::Sound load(const std::string& path);

    std::unique_ptr<SoftwareMixer> mixer_;
    std::map<std::string, SoftwareMixer::Sound> sounds_;
    std::set<std::string> reported_;
    std::vector<float> buffer_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    unsigned silentIds_ = 0;
};

}  // namespace engine::web
