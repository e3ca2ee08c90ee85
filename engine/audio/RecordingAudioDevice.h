/*
 * Keeps the playback calls in the order they came, next to the path and state of the music, so a
 * caller can look at either afterwards. No time passes here: music counts as playing until a stop
 * or pause call, even when it does not loop.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Makes no sound and remembers every call, for headless runs and tests.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Call {
        std::string operation;  // "playBackgroundMusic", "playEffect", ...
        // For stop, pause and resume this is the current music's path; for stopAllEffects it is
        // empty.
        std::string path;
        bool loop = false;
    };

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> effectsPlayed() const;
    const std::string& currentMusic() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }
    // Empties only the list; the music state and the effect numbering carry on.
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    unsigned nextEffectId_ = 0;
};

}  // namespace engine
