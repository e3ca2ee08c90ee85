#pragma once

#include <map>
#include <string>

#include "engine/base/Random.h"

// Plays sounds by their logical names: short effects, and one looping background track at a time
// (101 "bgm1", 102 "bgm2"). Names map to files through the sound list. The same file is not
// restarted within 100 ms (and at the latest after 150 ms), whatever name asked for it. The
// switches "SOUND_ON" and "MUSIC_ON" decide what is heard.
class CookSoundController {
public:
    static CookSoundController* shareSoundController();
    static bool hasInstance();
    static void destroyInstance();

    // Loads the name-to-file list; the first file given for a name wins. A missing or broken file
    // is reported and leaves the entries read so far (none for a file that does not parse).
    bool InitSoundData(const std::string& path);
    void effectSound(const std::string& name);
    // The background tracks: the menus' ("bgm1") and the game's ("bgm2").
    static constexpr int kMenuMusic = 101;
    static constexpr int kGameMusic = 102;
    // Starts track `id` from its beginning, or resumes it when it is the current one. Tracks always
    // loop; the second argument is not used.
    void backgroundSound(int id, bool loop = true);

    // The file of a sound name, or "" when the name is not listed.
    std::string pathFor(const std::string& name) const;
    static int getBgmId() { return m_bgmId; }

private:
    CookSoundController() = default;

    std::map<std::string, std::string> sounds_;
    // File -> time of its last play, in milliseconds modulo 2^31.
    std::map<std::string, long long> lastPlay_;
    // The throttle's jitter has a generator of its own, so that sounds never shift the game's
    // random sequence (a replay stays exact with sound on or off).
    engine::Random jitter_;

    static int m_bgmId;
};
