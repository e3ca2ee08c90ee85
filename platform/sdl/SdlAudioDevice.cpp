/*
 * Opens SDL_mixer in the constructor and plays music and effects through it, with open_ deciding
 * whether a call reaches the mixer or only updates state. Music is one stream, replaced on each
 * play; effects are loaded on first use and kept in effects_ until destruction. SDL's audio thread
 * hands the finished mix to postMix, which limits it in place and publishes its measurements
 * through atomics for the game's thread.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/MixLimiter.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "platform/sdl/QuietAlsa.h"

namespace engine::sdl {

SdlAudioDevice::SdlAudioDevice() {
    bool opened = false;
    {
        // Scoped to the opening calls, so ALSA's own error handler is back before the result is
        // checked.
        QuietAlsa quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::info("audio: no audio device (%s); the game runs silent", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        // Floats: the sum of the channels is not clamped before the limiter has seen it. The
        // format is kept (SDL converts for the device); rate and channels may change.
        opened = Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) == 0;
    }
    Uint16 format = 0;
    // The short-circuit skips the query when opening failed. The rate and channels reported may
    // differ from those requested, and the limiter and frame counts need the real ones.
    if (!opened || !Mix_QuerySpec(&rate_, &format, &channels_)) {
        Log::info("audio: no audio device (%s); the game runs silent", Mix_GetError());
        if (opened) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    // The limiter must exist before the hook is set, because the audio thread may call postMix at
    // once.
    limiter_ = std::make_unique<MixLimiter>(rate_, channels_);
    Mix_SetPostMix(&SdlAudioDevice::postMix, this);
    open_ = true;
}

// The hook goes first so that the audio thread lets go of limiter_. Channels are halted before
// their chunks are freed, since a playing channel still reads its chunk.
SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : effects_) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::postMix(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A frame is one float for each channel: 8192 bytes in stereo are 8192 / (4 * 2) = 1024
    // frames.
    const std::size_t frames =
        static_cast<std::size_t>(bytes) / (sizeof(float) * static_cast<std::size_t>(device->channels_));
    device->limiter_->process(reinterpret_cast<float*>(stream), frames);
    device->mixedFrames_.fetch_add(static_cast<long long>(frames));
    device->mixPeak_.store(device->limiter_->inputPeak());
    device->lowestGain_.store(device->limiter_->lowestGain());
}

double SdlAudioDevice::mixedSeconds() const {
    return open_ ? static_cast<double>(mixedFrames_.load()) / rate_ : 0.0;
}

std::string SdlAudioDevice::resolve(const std::string& path) {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    // insert reports true only for a new path, so a missing file is logged once however often it
    // is asked for.
    if (full.empty() && reported_.insert(path).second)
        Log::warning("sound \"%s\": file not found", path.c_str());
    return full;
}

void SdlAudioDevice::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioDevice::playBackgroundMusic(const std::string& path, bool loop) {
    // The flags are set before anything can fail, so the game sees music playing even without a
    // device or file.
    musicPlaying_ = true;
    musicPaused_ = false;
    if (!open_) return;
    freeMusic();
    std::string full = resolve(path);
    if (full.empty()) return;
    music_ = Mix_LoadMUS(full.c_str());
    if (!music_) {
        if (reported_.insert(path).second) Log::warning("sound \"%s\": %s", path.c_str(), Mix_GetError());
        return;
    }
    // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel counts repeats after the first, so
    // there 0 is once.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioDevice::stopBackgroundMusic() {
    musicPlaying_ = musicPaused_ = false;
    if (open_) freeMusic();
}

void SdlAudioDevice::pauseBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudioDevice::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (open_) Mix_ResumeMusic();
}

unsigned SdlAudioDevice::playEffect(const std::string& path, bool loop) {
    if (!open_) return ++silentIds_;
    Mix_Chunk*& chunk = effects_[path];
    if (!chunk) {
        std::string full = resolve(path);
        if (!full.empty()) chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            if (!full.empty() && reported_.insert(path).second)
                Log::warning("sound \"%s\": %s", path.c_str(), Mix_GetError());
            // Removes the null entry operator[] made. chunk refers into that entry and must not be
            // used after this.
            effects_.erase(path);
            return 0;
        }
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Shifted by one so that 0 can mean failure: channel 0 gives id 1.
    return channel < 0 ? 0 : static_cast<unsigned>(channel) + 1;
}

void SdlAudioDevice::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace engine::sdl
