/*
 * Mixes music and effects into one block of floats at the output rate. A voice is free when it
 * holds no sound; the play calls fill one, and mix() has add() sum each active voice into the
 * cleared block and frees those that have ended. The limiter runs last, on the finished sum, and
 * keeps its state from block to block, so blocks must be mixed in playing order.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// limiter_ is built from the clamped rate_ and channels_, so those two must stay declared before
// it.
SoftwareMixer::SoftwareMixer(int outputRate, int outputChannels, int voices)
    : rate_(std::max(1, outputRate)),
      channels_(std::clamp(outputChannels, 1, 2)),
      voices_(static_cast<std::size_t>(std::max(1, voices))),
      limiter_(rate_, channels_) {}

void SoftwareMixer::playMusic(Sound sound, bool loop) {
    music_ = Voice{std::move(sound), 0, loop, false};
}

void SoftwareMixer::stopMusic() {
    music_ = Voice();
}

void SoftwareMixer::pauseMusic() {
    music_.paused = true;
}

void SoftwareMixer::resumeMusic() {
    music_.paused = false;
}

unsigned SoftwareMixer::playEffect(Sound sound, bool loop) {
    if (!sound || sound->frames() == 0) return 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].sound) continue;
        voices_[i] = Voice{std::move(sound), 0, loop, false};
        // The number names the slot, not the playback: once this sound ends, a later effect can
        // get the same one.
        return static_cast<unsigned>(i) + 1;
    }
    return 0;
}

void SoftwareMixer::stopAllEffects() {
    for (Voice& voice : voices_) voice = Voice();
}

bool SoftwareMixer::isVoiceBusy(unsigned voice) const {
    return voice >= 1 && voice <= voices_.size() && voices_[voice - 1].sound != nullptr;
}

bool SoftwareMixer::add(Voice& voice, float* out, std::size_t frames) const {
    const PcmSound& sound = *voice.sound;
    const std::size_t length = sound.frames();
    if (length == 0) return false;
    // A 22050 Hz sound in a 44100 Hz mix advances 0.5 of its frames per output frame.
    const double stepPerFrame = static_cast<double>(sound.rate) / rate_;
    const int inChannels = sound.channels;
    for (std::size_t f = 0; f < frames; ++f) {
        if (voice.position >= static_cast<double>(length)) {
            if (!voice.loop) return false;
            // The fraction past the end is kept, so loops do not drift: with 100 frames, 100.5
            // becomes 0.5.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
        // Linear interpolation between the two frames around the position (a looping sound
        // interpolates into its start, a sound played once into silence).
        const std::size_t index = static_cast<std::size_t>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(index));
        const std::size_t next = index + 1 < length ? index + 1 : (voice.loop ? 0 : length);
        for (int c = 0; c < channels_; ++c) {
            // A mono sound has only channel 0, so both output sides read it.
            const int from = std::min(c, inChannels - 1);
            const float a = sound.samples[index * inChannels + from];
            const float b = next < length ? sound.samples[next * inChannels + from] : 0.0f;
            out[f * channels_ + c] += a + (b - a) * t;
        }
        voice.position += stepPerFrame;
    }
    return true;
}

void SoftwareMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * channels_, 0.0f);
    if (music_.sound && !music_.paused && !add(music_, out, frames)) music_ = Voice();
    for (Voice& voice : voices_)
        if (voice.sound && !add(voice, out, frames)) voice = Voice();
    // Needed even when no voice plays, as the limiter still holds delayed frames to let out.
    limiter_.process(out, frames);
    mixedFrames_ += static_cast<long long>(frames);
}

}  // namespace engine
