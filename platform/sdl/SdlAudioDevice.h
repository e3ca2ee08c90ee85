#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// Sound through SDL_mixer (WAV and OGG). Paths are looked up through FileUtils. When no audio
// device can be opened it stays silent, says so once in the log, and still keeps the music's
// state (playing, paused), so the game behaves the same with or without sound.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return open_; }

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;

private:
    std::string resolve(const std::string& path);
    void freeMusic();

    bool open_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> reported_;
    unsigned silentIds_ = 0;
};

}  // namespace engine::sdl
