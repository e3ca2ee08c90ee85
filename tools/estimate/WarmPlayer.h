#pragma once

#include <string>

#include "tools/bot/AutoplaySession.h"
#include "tools/estimate/PlayRecord.h"

// Plays one seeded game after another in this process, each exactly as `cookmatch --headless
// --autoplay` plays it in a process of its own: a fresh director, random source, save (in memory)
// and game state for every play, from the launch and the main menu on. What is only read (the
// registered animations, the kind tables' files) is not read again. Nothing is drawn. One
// instance per process: the game's singletons are the process's.
class WarmPlayer {
public:
    WarmPlayer();
    ~WarmPlayer();
    WarmPlayer(const WarmPlayer&) = delete;
    WarmPlayer& operator=(const WarmPlayer&) = delete;

    // Plays `options` (a bot's: level, seed, bot, think time) to its end and keeps what the level
    // showed then. False with `error` when the game cannot launch or the level cannot be played.
    bool play(const AutoplaySession::Options& options, PlayRecord& record, std::string& error);
};
