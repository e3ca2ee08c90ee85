/*
 * Appends each playback call to a list, while the music calls also move a small state between
 * playing, paused and stopped. The playing and paused flags are never both set, and a stop clears
 * both. Pause and resume are logged even when they change nothing.
 */
#include "engine/audio/RecordingAudioDevice.h"

namespace engine {

void RecordingAudioDevice::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back({"playBackgroundMusic", path, loop});
    music_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioDevice::stopBackgroundMusic() {
    // music_ survives a stop, so currentMusic() still names the last track started.
    calls_.push_back({"stopBackgroundMusic", music_, false});
    musicPlaying_ = false;
    musicPaused_ = false;
}

void RecordingAudioDevice::pauseBackgroundMusic() {
    calls_.push_back({"pauseBackgroundMusic", music_, false});
    if (musicPlaying_) {
        musicPlaying_ = false;
        musicPaused_ = true;
    }
}

void RecordingAudioDevice::resumeBackgroundMusic() {
    calls_.push_back({"resumeBackgroundMusic", music_, false});
    // A stop clears the paused flag, so a resume after it starts nothing.
    if (musicPaused_) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
}

unsigned RecordingAudioDevice::playEffect(const std::string& path, bool loop) {
    calls_.push_back({"playEffect", path, loop});
    return ++nextEffectId_;
}

void RecordingAudioDevice::stopAllEffects() { calls_.push_back({"stopAllEffects", "", false}); }

std::vector<std::string> RecordingAudioDevice::effectsPlayed() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.operation == "playEffect") out.push_back(c.path);
    return out;
}

}  // namespace engine
