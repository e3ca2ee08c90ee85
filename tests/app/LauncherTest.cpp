// The program's command line and its headless start-up, run as a separate process.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppTestSupport.h"
#include "app/ProgramRunner.h"

namespace {

using cooktest::ProgramRunner;
using cooktest::TempDir;

// Runs one statement on a database file; the first column of the first row, or "" for none.
std::string sql(const std::string& file, const std::string& statement) {
    sqlite3* db = nullptr;
    std::string value;
    // Opened without SQLITE_OPEN_CREATE: a missing file makes the open fail and the result "", and
    // no empty database is left behind to mislead a later check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, statement.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The statement has to go before the connection, since sqlite3_close refuses to close
        // while one is open. Finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
    }
    // Also needed after a failed open, because SQLite normally hands out a handle even then.
    sqlite3_close(db);
    return value;
}

// A missing file, a missing key and an empty value all come back as "", so compare with a value
// that is not empty.
std::string valueOf(const std::string& file, const std::string& key) {
    return sql(file, "select value from entries where key='" + key + "'");
}

// The order of the members matters: program and save are both initialised from home, which must
// therefore be declared first. Its folder is shared by all runs within one test.
class LauncherTest : public testing::Test {
protected:
    TempDir home;
    ProgramRunner program{home.path()};
    std::string save = home.file("save.sqlite3");
};

TEST_F(LauncherTest, NewSaveFileGetsTheFirstRunDefaultsAndASecondRunKeepsThePlayersValues) {
    auto first = program.run({"--headless", "--save", save, "--frames", "10"});
    ASSERT_EQ(first.status, 0) << first.err;
    // The store keeps numbers and booleans as text, and these values are not scrambled, so they
    // can be compared as they stand.
    EXPECT_EQ(valueOf(save, "USER_GOLD"), "50");
    for (const char* prop : {"PRO_1_CONT", "PRO_2_CONT", "PRO_3_CONT", "PRO_4_CONT"})
        EXPECT_EQ(valueOf(save, prop), "2") << prop;
    EXPECT_EQ(valueOf(save, "INIT_PROP_CNT"), "true");
    EXPECT_EQ(valueOf(save, "HAVE_RATE_LEVEL"), "6");

    // The player spends coins and uses a prop between the runs.
    sql(save, "update entries set value='17' where key='USER_GOLD'");
    // 17 and 1 differ from the first-run values 50 and 2, so defaults written a second time would
    // show up after the next run.
    sql(save, "update entries set value='1' where key='PRO_2_CONT'");
    auto second = program.run({"--headless", "--save", save, "--frames", "10"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(valueOf(save, "USER_GOLD"), "17");
    EXPECT_EQ(valueOf(save, "PRO_2_CONT"), "1");
}

TEST_F(LauncherTest, AnalyticsOfTheRunAreInTheLogOfTheDataFolder) {
    ASSERT_EQ(program.run({"--headless", "--save", save, "--frames", "3"}).status, 0);
    ASSERT_EQ(program.run({"--headless", "--save", save, "--frames", "3"}).status, 0);
    // Both runs used the same data folder. A log started afresh by the second run would hold one
    // line instead of two.
    std::vector<std::string> lines = cooktest::readLines(program.dataFolder() + "/analytics.log");
    ASSERT_EQ(lines.size(), 2u) << "one start per run, appended";
    for (const std::string& line : lines)
        EXPECT_NE(line.find("\"name\":\"start\""), std::string::npos) << line;
}

TEST_F(LauncherTest, DefaultSaveIsInTheDataFolder) {
    ASSERT_EQ(program.run({"--headless", "--frames", "1"}).status, 0);
    // No --save was given, so the program picked the file itself; finding the first-run coins in
    // it shows that it was really used.
    EXPECT_EQ(valueOf(program.dataFolder() + "/store.sqlite3", "USER_GOLD"), "50");
}

TEST_F(LauncherTest, HelpExplainsEveryOption) {
    auto r = program.run({"--help"});
    EXPECT_EQ(r.status, 0);
    // The placeholder is searched for together with the option, so help that lists an option
    // without its argument fails too.
    for (const char* option :
         {"--data DIR", "--save FILE", "--seed N", "--headless", "--frames N", "--video-ready",
          "--offer-wall", "--date YYYY-MM-DD", "--level N", "--from-menu", "--autoplay", "--bot KIND",
          "--think SECONDS", "--skip-tutorials", "--input FILE", "--dump FILE", "--record FILE",
          "--analytics FILE", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(LauncherTest, LevelIsPlayedFromItsIntro) {
    auto shown = program.run({"--headless", "--save", save, "--frames", "5", "--level", "3"});
    EXPECT_EQ(shown.status, 0) << shown.err;
}

// A data folder that offers two levels and ships the file of neither.
TEST_F(LauncherTest, ALevelThatCannotBePlayedIsExplained) {
    home.write("data/DocCSV/Cookconfig.csv", "key,value,number\nmax_level,2,\n");
    // Level 3 lies beyond max_level 2, so the message gives the range. Level 2 is within it but
    // has no file, so the file is named first and a summary refers back to it. Each text in said
    // has to appear.
    const struct {
        const char* level;
        std::vector<const char*> said;
    } cases[] = {
        {"3", {"level 3 cannot be played: there are 2 levels (1 to 2)"}},
        {"2", {"CookLevel/2.json", "level 2 cannot be played (see the log above)"}},
    };
    for (const auto& c : cases) {
        auto r = program.run({"--headless", "--data", home.file("data"), "--save", save, "--level", c.level});
        // Status 1 is for options that are well formed but cannot be carried out; a command line
        // that makes no sense ends with 2.
        EXPECT_EQ(r.status, 1) << c.level;
        for (const char* text : c.said) EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
    }
    // Without --data the number of levels is that of the shipped content, so the expected text
    // stops just before it.
    auto one = program.run({"--headless", "--level", "9999"});
    EXPECT_NE(one.err.find("level 9999 cannot be played: there are "), std::string::npos) << one.err;
}

// Messages name the command the player typed: scripts/play starts the program under its own name.
TEST_F(LauncherTest, MessagesNameTheCommandThatWasRun) {
    program.setName("scripts/play");
    auto bad = program.run({"--fast"});
    EXPECT_EQ(bad.status, 2);
    // The whole of the error output is compared, so a single additional line, even a harmless log
    // message, breaks this.
    EXPECT_EQ(bad.err, "scripts/play: unknown option '--fast'\nTry 'scripts/play --help'.\n");
    auto help = program.run({"--help"});
    EXPECT_NE(help.out.find("usage: scripts/play [--data DIR]"), std::string::npos) << help.out;
    // The continuation is indented by 20 columns, the length of "usage: scripts/play ": 7 for
    // "usage: ", 12 for the name and 1 for the space. The indent has to follow the name the
    // program was started under.
    EXPECT_NE(help.out.find("\n                    [--video-ready]"), std::string::npos) << "lined up";
    auto level = program.run({"--headless", "--level", "9999"});
    EXPECT_NE(level.err.find("scripts/play: level 9999 cannot be played"), std::string::npos) << level.err;
}

#ifdef COOK_HAVE_SDL
// A machine without a sound card: ALSA finds no device (an empty configuration stands in for one
// with no card), the game says so in one line of its own and runs silent.
TEST_F(LauncherTest, WithoutASoundCardTheWindowOpensQuietlyAndRunsSilent) {
    home.write("alsa.conf", "");
    // SDL's video start leaves D-Bus's allocations behind when no bus answers (see GalleryTest).
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Appended to the options already set and not put in their place; the sanitizer takes the last
    // value when an option is repeated, so leak checking is off whatever came before.
    program.setEnv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str());
    program.setEnv("SDL_VIDEODRIVER", "offscreen");
    program.setEnv("SDL_AUDIODRIVER", "alsa");
    program.setEnv("ALSA_CONFIG_PATH", home.file("alsa.conf").c_str());
    // There is no --headless here, so the run goes through the SDL drivers chosen above. The
    // offscreen driver needs no display.
    auto r = program.run({"--save", save, "--frames", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    // ALSA's library writes its own complaints to the error output with this prefix, and they must
    // not reach the player.
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    std::vector<std::string> audio;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        if (line.find("audio") != std::string::npos) audio.push_back(line);
    // Exactly one line may mention audio: none would leave the silence unexplained, and several
    // would be noise.
    ASSERT_EQ(audio.size(), 1u) << r.err;
    EXPECT_NE(audio[0].find("the game runs silent"), std::string::npos) << audio[0];
}
#endif

TEST_F(LauncherTest, AutoplayPrintsOneLineAndLeavesTheSaveAlone) {
    auto first = program.run({"--headless", "--level", "2", "--autoplay", "--seed", "6"});
    ASSERT_EQ(first.status, 0) << first.err;
    // rfind with position 0 can match only at the start, so this tests for a prefix. No --bot was
    // given, so "greedy" is also the default being checked.
    EXPECT_EQ(first.out.rfind("{\"level\":2,\"seed\":6,\"bot\":\"greedy\",\"result\":", 0), 0u) << first.out;
    auto second = program.run({"--headless", "--level", "2", "--autoplay", "--seed", "6"});
    // wall_ms is the time the run took and differs between runs, so the line is cut before it.
    // What is left has to be the same for the same seed.
    auto played = [](const std::string& line) { return line.substr(0, line.find(",\"wall_ms\"")); };
    EXPECT_EQ(played(second.out), played(first.out));
    EXPECT_FALSE(std::filesystem::exists(program.dataFolder() + "/store.sqlite3"))
        << "the bot plays on a save of its own";
}

TEST_F(LauncherTest, TheBotTakesTheLessonsUnlessToldToSkipThem) {
    // Level 1's lesson decides the bot's first move; skipping it, the bot chooses its own.
    auto taken = program.run({"--headless", "--level", "1", "--autoplay", "--seed", "1"});
    auto skipped =
        program.run({"--headless", "--level", "1", "--autoplay", "--seed", "1", "--skip-tutorials"});
    ASSERT_EQ(taken.status, 0) << taken.err;
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    auto played = [](const std::string& line) { return line.substr(0, line.find(",\"wall_ms\"")); };
    // Level and seed are the same in both runs, so the lesson is the only thing that can make the
    // lines differ.
    EXPECT_NE(played(taken.out), played(skipped.out));
    // Who wins is left open; what counts is that both games were played to an end and not cut off.
    for (const std::string& line : {taken.out, skipped.out})
        EXPECT_TRUE(line.find("\"result\":\"win\"") != std::string::npos ||
                    line.find("\"result\":\"lose\"") != std::string::npos)
            << line;
}

TEST_F(LauncherTest, RunsOnASaveInMemoryWriteAnalyticsOnlyWhereAsked) {
    // Autoplay without --save plays on a save in memory, and such a run leaves no analytics in the
    // data folder.
    ASSERT_EQ(program.run({"--headless", "--level", "1", "--autoplay", "--seed", "2"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(program.dataFolder() + "/analytics.log"));
    const std::string log = home.file("bot-analytics.log");
    ASSERT_EQ(
        program.run({"--headless", "--level", "1", "--autoplay", "--seed", "2", "--analytics", log}).status,
        0);
    // Naming a log sends the events there and nowhere else: the default log must still be absent
    // after the second run.
    EXPECT_FALSE(std::filesystem::exists(program.dataFolder() + "/analytics.log"));
    std::vector<std::string> lines = cooktest::readLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("\"name\":\"start\""), std::string::npos) << lines.front();
}

TEST_F(LauncherTest, ASaveNamedThatIsNotASaveIsRefusedAndLeftAsItWas) {
    home.write("notes.txt", "my shopping list\n");
    {
        sqlite3* db = nullptr;
        // A valid SQLite file with a foreign table, so it can be told from a save only by what it
        // contains. It is closed before the program runs, so its content is complete on disk when
        // it is compared.
        sqlite3_open(home.file("other.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE accounts(name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Three different reasons for a refusal: the content is not a database, the path is not a
    // regular file, and the database belongs to something else.
    const std::pair<std::string, const char*> cases[] = {
        {home.file("notes.txt"), "it is not an SQLite database"},
        {"/dev/null", "it is not a regular file"},
        {home.file("other.db"), "it is an SQLite database of another program"},
    };
    for (const auto& [file, why] : cases) {
        // Read before the run and compared after it, so that a refusal which still writes to the
        // file is noticed.
        const std::string before = cooktest::readFile(file);
        auto r = program.run({"--headless", "--frames", "1", "--save", file});
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_NE(r.err.find("--save: '" + file + "' is not a save of this game: " + why), std::string::npos)
            << r.err;
        EXPECT_EQ(cooktest::readFile(file), before) << file;
    }
    // The comparison of contents says little about a device that reads as empty, so its type is
    // checked: a program that deleted or replaced the path would have left something else there.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    // Setting a bad file aside under another name is also a change to the player's folder, so no
    // file with "damaged" in its name may have appeared.
    for (const auto& e : std::filesystem::directory_iterator(home.path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

TEST_F(LauncherTest, ABrokenInputFileIsNamedWithItsLine) {
    const std::string input = home.file("input.txt");
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // the program reads it. A swap takes two squares, that is four numbers, and only two are
    // given.
    std::ofstream(input) << "100 swap 1 1\n";
    auto r = program.run({"--headless", "--level", "1", "--input", input});
    // A line that cannot be understood is an error of the input file and ends with status 2. A
    // well-formed command that fails during play, such as a swap off the board, ends with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(input + ":1: 'swap' needs the row and column"), std::string::npos) << r.err;
}

TEST_F(LauncherTest, SeedIsLoggedSoThatARunCanBeRepeated) {
    auto r = program.run({"--headless", "--save", save, "--frames", "1", "--seed", "42"});
    EXPECT_EQ(r.status, 0);
    // The log shows the seed as an option, ready to be given again on a command line.
    EXPECT_NE(r.err.find("--seed 42"), std::string::npos) << r.err;
}

// Scripted runs through the program, on a data folder of the shipped tables and main menu with a
// level of its own, so that the positions the scripts name do not depend on the shipped levels.
class ScriptedLauncherTest : public LauncherTest {
protected:
    // The members data and input are declared further down but are initialised before SetUp runs,
    // so they can be used here.
    void SetUp() override {
        const std::filesystem::path content = std::filesystem::path(COOK_SOURCE_DIR) / "content";
        // Creates the data folder along with the level folder; the copies and links that follow
        // need it to be there.
        std::filesystem::create_directories(data + "/CookLevel");
        // Without the recursive option this copies the files directly inside DocCSV and no
        // subfolders.
        std::filesystem::copy(content / "DocCSV", data + "/DocCSV");
        std::filesystem::copy_file(content / "Main_UI.ExportJson", data + "/Main_UI.ExportJson");
        // The screens over a level, as shipped (read only: linked).
        // The screens over a level and on the way into one, as shipped (read only: linked).
        for (const char* layout : {"Paused_UI.ExportJson", "Win_UI.ExportJson", "Lose_UI.ExportJson",
                                   "Reborn_UI.ExportJson", "Rate_UI.ExportJson", "Level_UI.ExportJson",
                                   "Play_UI.ExportJson", "Reward_UI.ExportJson", "FreeCoins_UI.ExportJson"})
            std::filesystem::create_symlink(content / layout, data + "/" + layout);
        for (const char* folder : {"UI", "mainBG", "tx_coin"})
            std::filesystem::create_directory_symlink(content / folder, data + "/" + folder);
        // Dragging (1, 2) up lines up three A in row 0, worth 30 points; refills never match.
        home.write("data/CookLevel/1.json", R"({"board": {"visibleSize": {"width": 4, "height": 4},
            "tiles": [["X","X","X","X"],["X","X","X","X"],["X","X","X","X"],["X","X","X","X"]],
            "pieces": [["A","A","C","D"],["C","D","A","B"],["E","B","C","D"],["F","F","B","F"]],
            "subjoin": [["@","@","@","@"],["@","@","@","@"],["@","@","@","@"],["@","@","@","@"]]},
            "Objective": {"levelTpye": 1, "levelCondition": 5, "targetType": 1, "target": 100000},
            "gemSpawnChance": {"U": 1}, "ActionChance": {},
            "levelMasteryScore1": 1000, "levelMasteryScore2": 2000, "levelMasteryScore3": 3000})");
    }

    // Runs a script on level 1 with a fixed seed. Each line of a script starts with the frame it
    // is for, apart from "dump N" and comments. The options in more go at the end of the command
    // line.
    ProgramRunner::Result play(const std::string& script, std::vector<std::string> more = {}) {
        home.write("input.txt", script);
        std::vector<std::string> args{"--headless", "--data", data,      "--level", "1",
                                      "--seed",     "1",      "--input", input};
        args.insert(args.end(), more.begin(), more.end());
        return program.run(args);
    }
    // A script from where the game opens, the main menu (no --level), with `more` options.
    ProgramRunner::Result playFromMenu(const std::string& script, std::vector<std::string> more = {}) {
        // The same file is used as in play(), so a test that runs several scripts always has the
        // latest one in place.
        home.write("input.txt", script);
        std::vector<std::string> args{"--headless", "--data", data,      "--from-menu",
                                      "--seed",     "1",      "--input", input};
        args.insert(args.end(), more.begin(), more.end());
        return program.run(args);
    }

    std::string data = home.file("data");
    std::string input = home.file("input.txt");
};

TEST_F(ScriptedLauncherTest, ASwapIsPlayedOnTheBoardOfTheLevel) {
    // Square (1, 2) holds A and (0, 2) holds C, so the swap turns row 0 from A A C D into A A A D.
    auto r = play("200 swap 1 2 0 2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The script ends while the level is still open, so the result is "playing" and neither a win
    // nor a loss.
    EXPECT_NE(r.out.find("\"result\":\"playing\",\"score\":30,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"moves_used\":1,"), std::string::npos) << r.out;
}

TEST_F(ScriptedLauncherTest, ASwapOffTheBoardIsNamedWithItsLine) {
    auto r = play("# off the board\n200 swap 3 3 3 4\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(input + ":2: swap 3 3 3 4 at frame 200 is off the board of level 1"),
              std::string::npos)
        << r.err;
}

TEST_F(ScriptedLauncherTest, PauseRestartAndPlayingOnCanBeScriptedAndDumped) {
    const std::string dump = home.file("dump.json");
    // The restart goes through the loading screen (1.5 s) before the new level shows.
    auto r = play("200 back\n260 press 50020\ndump 300\ndump 450\n700 swap 1 2 0 2\n", {"--dump", dump});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"moves_used\":1,"), std::string::npos) << r.out;
    const std::vector<std::string> lines = cooktest::readLines(dump);
    // Two dumps are asked for and three lines come out: the last one shows the state at the end of
    // the script, after the swap.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"frame\":300,\"scene\":\"loading\"}");
    // A score of 0, no moves used and all 5 moves left show a level started afresh and not the old
    // one resumed.
    EXPECT_EQ(lines[1].rfind("{\"frame\":450,\"score\":0,\"stars\":0,\"limit_left\":5,\"moves_used\":0,", 0),
              0u)
        << "the new level: " << lines[1];
    EXPECT_NE(lines[2].find("\"moves_used\":1,"), std::string::npos) << lines[2];
}

TEST_F(ScriptedLauncherTest, AScriptThatLeavesForLevelSelectionEndsThere) {
    // Leaving the level closes the board the script was playing on. That is a normal end with
    // status 0, and the result names the place reached.
    auto r = play("200 back\n260 press 50018\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"result\":\"levels\""), std::string::npos) << r.out;
}

// A command line that must be refused, with a fragment of the reason. The name becomes part of the
// test's name, so it has to be unique and free of spaces and signs.
struct BadCommand {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class BadCommandLine : public LauncherTest, public testing::WithParamInterface<BadCommand> {};

TEST_P(BadCommandLine, ExitsWithStatusTwoAndSaysWhy) {
    auto r = program.run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // The arguments are checked before the game starts, so not even the default save may exist
    // afterwards.
    EXPECT_FALSE(std::filesystem::exists(program.dataFolder() + "/store.sqlite3")) << "nothing was started";
}

// Some rows rest on a particular value. 18446744073709551616 is 2^64, one more than an unsigned
// 64-bit seed can hold. 2024 is a leap year, yet February ends on the 29th. "x.txt" and "./x.txt"
// are two spellings of one path, so comparing the texts is not enough. /dev/zero has no end, so it
// must be refused before it is read. Values are given both as "--seed N" and as "--seed=N", and
// both forms have to reach the same checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        BadCommand{"Unknown", {"--fast"}, "unknown option '--fast'"},
        BadCommand{"Positional", {"level1"}, "unknown option 'level1'"},
        BadCommand{"FramesNotANumber", {"--headless", "--frames", "ten"}, "--frames needs a whole number"},
        BadCommand{"FramesNegative", {"--frames", "-1"}, "--frames needs a whole number"},
        BadCommand{"FramesMissing", {"--headless", "--frames"}, "--frames needs a number"},
        BadCommand{"SeedNegative", {"--seed=-3"}, "--seed needs a whole number"},
        BadCommand{"SeedTooLarge", {"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        BadCommand{
            "DataMissingFolder", {"--data", "/no/such/folder"}, "--data: '/no/such/folder' is not a folder"},
        BadCommand{"DataMissingValue", {"--data"}, "--data needs a folder"},
        BadCommand{"SaveIsAFolder", {"--save", "/tmp"}, "--save: '/tmp' is not a file name"},
        BadCommand{"SaveEmpty", {"--save="}, "--save: '' is not a file name"},
        BadCommand{"FlagWithValue", {"--headless=yes"}, "--headless takes no value"},
        BadCommand{"LevelZero", {"--level", "0"}, "--level needs a level number, 1 or more, not '0'"},
        BadCommand{"LevelNotANumber", {"--level=first"}, "--level needs a level number"},
        BadCommand{"AutoplayWithAWindow",
                   {"--level", "1", "--autoplay"},
                   "--autoplay needs --headless and --level N"},
        BadCommand{"AutoplayWithoutLevel",
                   {"--headless", "--autoplay"},
                   "--autoplay needs --headless and --level N"},
        BadCommand{"UnknownBot",
                   {"--headless", "--level", "1", "--autoplay", "--bot", "clever"},
                   "--bot needs greedy, random or skilled, not 'clever'"},
        BadCommand{"BotWithoutAutoplay",
                   {"--headless", "--level", "1", "--bot", "random"},
                   "--bot needs --autoplay"},
        BadCommand{"SkipTutorialsWithoutAutoplay",
                   {"--headless", "--level", "1", "--skip-tutorials"},
                   "--skip-tutorials needs --autoplay"},
        BadCommand{"ThinkWithoutAutoplay",
                   {"--headless", "--level", "1", "--think", "2s"},
                   "--think needs --autoplay"},
        BadCommand{"ThinkBackwards",
                   {"--headless", "--level", "1", "--autoplay", "--think", "4-1s"},
                   "--think: the think time '4-1s' runs backwards: write the shorter time first"},
        BadCommand{"SkilledBotWithARecord",
                   {"--headless", "--level", "1", "--autoplay", "--bot", "skilled", "--record", "r.txt"},
                   "--bot skilled plays ahead in copies of the game, which would write to the record too"},
        BadCommand{"SkilledBotOnASave",
                   {"--headless", "--level", "1", "--autoplay", "--bot", "skilled", "--save", "s.db"},
                   "--bot skilled plays ahead in copies of the game, which would write to the save too"},
        BadCommand{"BotAndScript",
                   {"--headless", "--level", "1", "--autoplay", "--input", "x.txt"},
                   "--autoplay and --input do not go together"},
        BadCommand{"DumpAlone",
                   {"--headless", "--level", "1", "--dump", "d.json"},
                   "--dump needs --autoplay or --input"},
        BadCommand{"RecordHeadlessWithoutBot",
                   {"--headless", "--level", "1", "--record", "r.txt"},
                   "--record needs --level N"},
        BadCommand{"DumpOverTheInput",
                   {"--headless", "--level", "1", "--input", "x.txt", "--dump", "./x.txt"},
                   "--input and --dump name the same file './x.txt'"},
        BadCommand{"RecordOverTheSave",
                   {"--headless", "--level", "1", "--autoplay", "--save", "s.db", "--record", "s.db"},
                   "--record and --save name the same file"},
        BadCommand{"InputIsADevice",
                   {"--headless", "--level", "1", "--input", "/dev/zero"},
                   "/dev/zero: cannot read the input file (not a regular file; not read)"},
        BadCommand{"DateNotADay", {"--date", "2024-02-30"}, "--date needs a day that exists, as YYYY-MM-DD"},
        BadCommand{"DateNotADate", {"--date=tomorrow"}, "--date needs a day that exists"},
        BadCommand{"InputWithoutALevel",
                   {"--headless", "--input", "x.txt"},
                   "--input needs --headless and --level N (or --from-menu)"},
        BadCommand{"FromMenuWithTheBot",
                   {"--headless", "--level", "1", "--autoplay", "--from-menu"},
                   "--from-menu does not go with --autoplay"},
        BadCommand{"FromMenuInAWindow", {"--from-menu"}, "--from-menu needs --headless"},
        BadCommand{"InputIsAFolder",
                   {"--headless", "--level", "1", "--input", "/tmp"},
                   "--input: '/tmp' is not a file name"}),
    [](const testing::TestParamInfo<BadCommand>& info) { return std::string(info.param.name); });

// Scripts that go the player's way: the main menu, level selection, the gift box.
TEST_F(ScriptedLauncherTest, FromTheMainMenuAScriptPicksALevelAndPlaysIt) {
    const std::string dump = home.file("dump.json");
    // Frames are absolute, counted from the start of the run, so each press has to come after its
    // screen is up. The dump at 50 lies between the two presses and so catches level selection
    // before a level is chosen.
    auto r = playFromMenu(
        "30 press 50001\n"  // Play
        "dump 50\n"
        "60 press 1\n"  // level 1's button
        "400 swap 1 2 0 2\n",
        {"--dump", dump});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"level\":1,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"result\":\"playing\",\"score\":30,"), std::string::npos) << r.out;
    const std::vector<std::string> lines = cooktest::readLines(dump);
    ASSERT_EQ(lines.size(), 2u);
    // Level 0 means that no level is chosen yet, and the 50 coins are the amount a new save starts
    // with.
    EXPECT_EQ(lines[0].rfind("{\"frame\":50,\"scene\":\"levels\",\"level\":0,\"coins\":50,\"box\":\"\",", 0),
              0u)
        << lines[0];
}

TEST_F(ScriptedLauncherTest, TheSignInPaysOncePerDayAcrossRuns) {
    const std::string save = home.file("player.sqlite3");
    const std::string dump = home.file("dump.json");
    const std::string signIn = "30 press 50001\n60 press 88\ndump 200\n";
    auto first = playFromMenu(signIn, {"--save", save, "--date", "2024-03-10", "--dump", dump});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("\"result\":\"levels\""), std::string::npos) << first.out;
    // A new save starts with 50 coins, so 60 means that the sign-in paid 10.
    EXPECT_NE(cooktest::readLines(dump).at(0).find("\"coins\":60,"), std::string::npos);
    auto again = playFromMenu(signIn, {"--save", save, "--date", "2024-03-10"});
    // On the same date the button is no longer offered, so the press finds nothing and the run
    // ends with status 1.
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find(input + ":2: press 88 at frame 60: no button tagged 88 is shown"),
              std::string::npos)
        << again.err;
    auto nextDay = playFromMenu(signIn, {"--save", save, "--date", "2024-03-11", "--dump", dump});
    ASSERT_EQ(nextDay.status, 0) << nextDay.err;
    // 60 and another 10: the failed run in between paid nothing, and the save carried the coins
    // over. The first line holds the new amount, so the dump file is written anew by each run.
    EXPECT_NE(cooktest::readLines(dump).at(0).find("\"coins\":70,"), std::string::npos);
}

TEST_F(ScriptedLauncherTest, AGiftDrawnInTheGiftBoxIsDumpedAndPlacedOnTheBoard) {
    // Level 1's board, with new pieces of five fruit kinds for the gift to choose from.
    std::string seven = cooktest::readFile(data + "/CookLevel/1.json");
    // The 8 is the length of {"U": 1}, so exactly that object is replaced. The search depends on
    // its spelling in SetUp; if the text is not found there, replace throws std::out_of_range.
    seven.replace(seven.find("{\"U\": 1}"), 8, R"({"A": 1, "B": 1, "C": 1, "D": 1, "E": 1})");
    home.write("data/CookLevel/7.json", seven);
    const std::string dump = home.file("dump.json");
    // The chest is opened by a touch that begins and ends at the same point one frame later. The
    // dumps at 130 and 160 lie on either side of it, and the one at 450 comes after Play, when the
    // level is on screen.
    auto r = playFromMenu(
        "dump 130\n"
        "150 began 360 660\n"  // the chest
        "151 ended 360 660\n"
        "dump 160\n"
        "200 press 100\n"  // Play
        "dump 450\n",
        {"--level", "7", "--dump", dump});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = cooktest::readLines(dump);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"scene\":\"levels\",\"level\":7,"), std::string::npos) << lines[0];
    // Nothing has been drawn yet, so pending going from false to true between the two dumps is the
    // effect of the touch.
    EXPECT_NE(lines[0].find("\"box\":\"gift\",\"gift\":{\"pending\":false,"), std::string::npos) << lines[0];
    rapidjson::Document drawn;
    drawn.Parse(lines[1].c_str());
    ASSERT_TRUE(drawn.IsObject()) << lines[1];
    const rapidjson::Value& gift = drawn["gift"];
    EXPECT_TRUE(gift["pending"].GetBool()) << lines[1];
    EXPECT_EQ(gift["level"].GetInt(), 7);
    // Type, kind and count are read from the dump and not fixed here, so the check on the board
    // below holds for whichever gift the seed brings.
    const int type = gift["type"].GetInt();
    const std::string kind = gift["kind"].GetString();
    const int count = gift["count"].GetInt();
    // The level's board: its pieces of the gift's kind took the specials (the fixed board has no
    // random pieces for colour balls).
    rapidjson::Document level;
    level.Parse(lines[2].c_str());
    // Only a dump taken on a level has "pieces". Stopping here keeps the loop from reading a
    // member that does not exist if the level is not up yet.
    ASSERT_TRUE(level.IsObject() && level.HasMember("pieces")) << lines[2];
    int ofKind = 0, special = 0;
    for (const auto& row : level["pieces"].GetArray()) {
        std::istringstream entries(row.GetString());
        // A row is one string with entries separated by spaces. The first character of an entry is
        // the kind of piece; a second one other than '.' marks a special.
        for (std::string entry; entries >> entry;) {
            ofKind += entry[0] == kind[0];
            special += entry.size() > 1 && entry[1] != '.';
        }
    }
    // A gift cannot change more pieces than the board has of its kind: with a count of 3 and kind
    // E, of which this board has a single piece, one special is expected. For type 4 the expected
    // number is 0.
    EXPECT_EQ(special, type == 4 ? 0 : std::min(count, ofKind)) << lines[2];
}

}  // namespace
