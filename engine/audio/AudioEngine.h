#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioDevice;

// The game's one way to make sound. It forwards to the installed device; until a backend installs
// one, a recording device that makes no sound is used.
class AudioEngine {
public:
    static void setDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();

    static void playBackgroundMusic(const std::string& path, bool loop = true);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static unsigned playEffect(const std::string& path, bool loop = false);
    static void stopAllEffects();
};

}  // namespace engine
