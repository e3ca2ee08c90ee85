#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Why the ceiling holds: a frame leaves lookahead_ frames after it came in, with the average of
// the last lookahead_ + 1 released gains. Each of those is at most the minimum over a window of
// lookahead_ + 1 needed gains that contains the leaving frame, so the average is at most the gain
// that frame needs. The final clamp only catches rounding.

MixLimiter::MixLimiter(int sampleRate, int channels, Settings settings)
    : channels_(std::max(1, channels)),
      lookahead_(std::max(1, static_cast<int>(std::lround(settings.lookaheadMs * sampleRate / 1000.0)))),
      ceiling_(static_cast<float>(std::pow(10.0, settings.ceilingDb / 20.0))),
      releaseStep_(1.0 - std::exp(-1000.0 / (std::max(1.0, settings.releaseMs) * sampleRate))),
      delay_(static_cast<std::size_t>(lookahead_ * channels_), 0.0f),
      queue_(static_cast<std::size_t>(lookahead_ + 2)),
      recent_(static_cast<std::size_t>(lookahead_ + 1), 1.0f),
      recentSum_(static_cast<double>(lookahead_ + 1)) {}

float MixLimiter::neededGain(const float* frame) const {
    float peak = 0.0f;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

float MixLimiter::windowMinimum(float gain) {
    const std::size_t capacity = queue_.size();
    // Entries that left the window go from the front; those not lower than the new one from the back.
    const long long oldest = frame_ - lookahead_;
    while (queueSize_ > 0 && queue_[queueHead_].frame < oldest) {
        queueHead_ = (queueHead_ + 1) % capacity;
        --queueSize_;
    }
    while (queueSize_ > 0 && queue_[(queueHead_ + queueSize_ - 1) % capacity].gain >= gain) --queueSize_;
    queue_[(queueHead_ + queueSize_) % capacity] = {frame_, gain};
    ++queueSize_;
    return queue_[queueHead_].gain;
}

void MixLimiter::process(float* samples, std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f, ++frame_) {
        float* frame = samples + f * channels;
        for (std::size_t c = 0; c < channels; ++c) inputPeak_ = std::max(inputPeak_, std::fabs(frame[c]));

        const float minimum = windowMinimum(neededGain(frame));
        released_ = std::min(minimum, static_cast<float>(released_ + (1.0 - released_) * releaseStep_));
        recentSum_ += released_ - recent_[recentAt_];
        recent_[recentAt_] = released_;
        recentAt_ = (recentAt_ + 1) % recent_.size();
        if (recentAt_ == 0) {  // a fresh sum now and then, so rounding never builds up
            recentSum_ = 0;
            for (float g : recent_) recentSum_ += g;
        }
        const float gain = static_cast<float>(recentSum_ / static_cast<double>(recent_.size()));
        lowestGain_ = std::min(lowestGain_, gain);

        // The frame that came in lookahead_ frames ago leaves; this one takes its place.
        float* delayed = delay_.data() + delayAt_ * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            const float out = std::clamp(delayed[c] * gain, -ceiling_, ceiling_);
            delayed[c] = frame[c];
            frame[c] = out;
        }
        delayAt_ = (delayAt_ + 1) % static_cast<std::size_t>(lookahead_);
    }
}

}  // namespace engine
