#pragma once

#include <fstream>
#include <string>

#include "engine/input/KeypadHandler.h"
#include "engine/input/TouchHandler.h"

// Writes every touch the game receives and the back key, in the scripted-input format, so that a
// game played on the desktop or by the bot can be replayed exactly with its seed. It listens to
// touches before every other handler and claims nothing for itself.
class TouchRecorder : public engine::TouchHandler, public engine::KeypadHandler {
public:
    TouchRecorder() = default;
    ~TouchRecorder() override;

    // How the recorded game started, for the heading that says how to replay it.
    struct Start {
        int level = 0;  // 0: the main menu
        unsigned long long seed = 0;
        bool fromMenu = false;  // the game went the player's way (menus, gift box), not straight in
        std::string date;       // --date, if given
    };

    // Starts a file with a heading saying how to replay it, then the store entries that change how
    // the level plays (its lost attempts, the prop stocks, the coins), so that a replay starts from
    // the same values; false with `error` when it cannot be written.
    bool start(const std::string& path, const Start& from, std::string& error);
    bool start(const std::string& path, int level, unsigned long long seed, std::string& error) {
        return start(path, Start{level, seed, false, ""}, error);
    }
    void stop();
    bool isRecording() const { return m_out.is_open(); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override;

private:
    void write(int phase, engine::Touch* touch);
    void writeSetting(const std::string& key);

    std::ofstream m_out;
    std::string m_path;
};
