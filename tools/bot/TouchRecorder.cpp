/*
 * Appends the game's touches and back-key presses to a text file as they arrive, each stamped with
 * the director's total frame count. start() opens the file, writes the heading and the stored
 * values, then registers with the touch and keypad dispatchers; stop(), which the destructor also
 * calls, undoes this. The open stream is the only sign that a recording is running, and the
 * writing methods do nothing without it.
 */
#include "tools/bot/TouchRecorder.h"

#include <climits>

#include "Classes/app/CookKeys.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "tools/bot/InputScript.h"

TouchRecorder::~TouchRecorder() {
    stop();
}

bool TouchRecorder::start(const std::string& path, const Start& from, std::string& error) {
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) {
        error = path + ": cannot write the record file";
        return false;
    }
    m_path = path;
    // Options at their defaults are left out: level 12 with seed 7 and no date gives "--level 12
    // --seed 7 --input PATH".
    m_out << "# cookmatch input: replay with  cookmatch --headless";
    if (from.fromMenu) m_out << " --from-menu";
    if (from.level > 0) m_out << " --level " << from.level;
    m_out << " --seed " << from.seed;
    if (!from.date.empty()) m_out << " --date " << from.date;
    m_out << " --input " << path << "\n";
    // The menus show what the save holds (levels won, stars, rewards taken, the last sign-in).
    if (from.fromMenu) m_out << "# the menus replay alike on a copy of the save it was played on (--save)\n";
    // Lost attempts are stored per level, so without a level there is no key to write.
    if (from.level > 0) writeSetting(CookKeys::numbered(CookKeys::kLevelLoseTimes, from.level));
    for (int stock = 1; stock <= 4; ++stock) writeSetting(CookKeys::numbered(CookKeys::kPropCount, stock));
    writeSetting(CookKeys::kUserGold);
    // Registering comes after the settings are written, so they stand above the first touch in the
    // file.
    engine::Director::getInstance()->getTouchDispatcher()->addHandler(this, INT_MIN, false);
    engine::Director::getInstance()->getKeypadDispatcher()->addHandler(this);
    return true;
}

void TouchRecorder::writeSetting(const std::string& key) {
    // A key the store does not hold is written as 0.
    m_out << "set " << key << " " << engine::KeyValueStore::getInstance().getIntegerForKey(key, 0) << "\n";
}

void TouchRecorder::stop() {
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (!m_out.is_open()) return;
    // The dispatchers are reached through the director, so once it is gone there is nothing to
    // leave.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
        engine::Director::getInstance()->getKeypadDispatcher()->removeHandler(this);
    }
    m_out.flush();
    m_out.close();
}

void TouchRecorder::write(int phase, engine::Touch* touch) {
    if (!m_out.is_open()) return;
    const long long frame = static_cast<long long>(engine::Director::getInstance()->getTotalFrames());
    // Each touch at once: a game that ends badly still leaves its record.
    m_out << InputScript::touchLine(frame, static_cast<InputScript::Entry::Kind>(phase), touch->getLocation())
          << "\n"
          << std::flush;
}

bool TouchRecorder::onTouchBegan(engine::Touch* touch, engine::Event*) {
    write(static_cast<int>(InputScript::Entry::Kind::Began), touch);
    return true;
}

void TouchRecorder::onTouchMoved(engine::Touch* touch, engine::Event*) {
    write(static_cast<int>(InputScript::Entry::Kind::Moved), touch);
}

void TouchRecorder::onTouchEnded(engine::Touch* touch, engine::Event*) {
    write(static_cast<int>(InputScript::Entry::Kind::Ended), touch);
}

void TouchRecorder::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    // Replayed as an end where the finger was.
    write(static_cast<int>(InputScript::Entry::Kind::Ended), touch);
}

void TouchRecorder::keyBackClicked() {
    if (!m_out.is_open()) return;
    m_out << InputScript::backLine(static_cast<long long>(engine::Director::getInstance()->getTotalFrames()))
          << "\n"
          << std::flush;
}
