#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "tools/bot/ThinkTime.h"

// What the command line asks for.
struct CommandLine {
    enum class Outcome { Run, Help, Error };

    std::string dataDir;   // resource root; empty for the default
    std::string savePath;  // the store's database file; empty for the default
    std::optional<std::uint64_t> seed;
    bool headless = false;
    long long frames = -1;  // -1: until the window closes (60 frames headless)
    bool videoReady = false;
    bool offerWall = false;  // the desktop stand-in has an offer wall
    std::string date;        // today's date for the daily sign-in (YYYY-MM-DD); empty: the clock's
    bool fromMenu = false;   // a headless run goes the player's way: menus, loading screen, gift box
    std::string screenshot;  // PNG written from the last frame; empty for none
    int level = 0;           // play this level (on the desktop and with --from-menu: the way a player picks
                             // it); 0 for the normal start
    bool autoplay = false;   // a bot plays the level headless
    std::string bot = "greedy";
    bool botGiven = false;
    bool skipTutorials = false;  // the bot presses a tutorial's skip button at once
    ThinkTime think;             // the bot's think time per move
    bool thinkGiven = false;
    std::string input;      // scripted input for the level, headless
    std::string dump;       // state dumps of an autoplayed or scripted level
    std::string record;     // every touch, in the scripted-input format
    std::string analytics;  // the analytics log; empty for the default

    // The command as it was run (argv[0]: "build/cookmatch", "scripts/play"), which messages name.
    std::string program = "cookmatch";

    // Fills the options, or gives a message naming the option and what is wrong with it.
    static Outcome parse(int argc, char** argv, CommandLine& out, std::string& error);
    static void printUsage(std::FILE* out, const std::string& program);
};
