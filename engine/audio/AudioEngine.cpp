/*
 * Passes sound calls to a single shared device, which device() creates on demand if none is
 * installed. The playing functions go through device(), so they work before any setup.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioDevice.h"

namespace engine {

namespace {
// A static inside a function is constructed on first use, so calls made during static
// initialization find it ready.
std::unique_ptr<AudioDevice>& slot() {
    static std::unique_ptr<AudioDevice> d;
    return d;
}
}  // namespace

// Destroys the previous device, so references from device() end here. After a null pointer the
// next call makes a recording device.
void AudioEngine::setDevice(std::unique_ptr<AudioDevice> d) { slot() = std::move(d); }

AudioDevice& AudioEngine::device() {
    if (!slot()) slot() = std::make_unique<RecordingAudioDevice>();
    return *slot();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) { device().playBackgroundMusic(path, loop); }
void AudioEngine::stopBackgroundMusic() { device().stopBackgroundMusic(); }
void AudioEngine::pauseBackgroundMusic() { device().pauseBackgroundMusic(); }
void AudioEngine::resumeBackgroundMusic() { device().resumeBackgroundMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return device().isBackgroundMusicPlaying(); }
unsigned AudioEngine::playEffect(const std::string& path, bool loop) { return device().playEffect(path, loop); }
void AudioEngine::stopAllEffects() { device().stopAllEffects(); }

}  // namespace engine
