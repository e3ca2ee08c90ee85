#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/MixLimiter.h"
#include "engine/audio/PcmSound.h"

namespace engine {

// A mix made by the program itself, for a backend whose sound output only takes finished samples
// (the browser's Web Audio): one music track and a fixed number of effect voices, summed in
// floats and passed through the same limiter as the desktop's mix. Sounds play at their own rate,
// resampled to the output's, one channel to both sides; music and effects play at full gain.
class SoftwareMixer {
public:
    using Sound = std::shared_ptr<const PcmSound>;

    explicit SoftwareMixer(int outputRate, int outputChannels = 2, int voices = 16);

    void playMusic(Sound sound, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // The voice that plays it (1 and up), or 0 when every voice is busy.
    unsigned playEffect(Sound sound, bool loop);
    void stopAllEffects();

    // The next `frames` frames of the mix, interleaved.
    void mix(float* out, std::size_t frames);

    int outputRate() const { return rate_; }
    int outputChannels() const { return channels_; }
    long long mixedFrames() const { return mixedFrames_; }
    bool isVoiceBusy(unsigned voice) const;
    const MixLimiter& limiter() const { return limiter_; }

private:
    struct Voice {
        Sound sound;
        double position = 0;  // in the sound's frames
        bool loop = false;
        bool paused = false;
    };
    // Adds the voice's next frames to `out`; false once it has ended.
    bool add(Voice& voice, float* out, std::size_t frames) const;

    int rate_;
    int channels_;
    Voice music_;
    std::vector<Voice> voices_;
    MixLimiter limiter_;
    long long mixedFrames_ = 0;
};

}  // namespace engine
