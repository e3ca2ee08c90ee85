/*
 * Maps logical sound names to files and decides whether a request is heard. InitSoundData fills
 * the map, and until then lookups return an empty path and nothing new is played. Effects pass a
 * per-file throttle and then the sound switch; background music is tracked by the id of the
 * current track, so asking for the same one again resumes it instead of restarting it. The
 * switches are read from CookUserData at each request, so a change counts from the next one.
 */
#include "Classes/app/CookSoundController.h"

#include <rapidjson/document.h>

#include <cmath>

#include "Classes/app/CookUserData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "engine/scene/Director.h"

// 0 means that no track has been asked for yet.
int CookSoundController::m_bgmId = 0;

namespace {

CookSoundController* g_controller = nullptr;
constexpr long long kWrap = 2147483648LL;  // 2^31

// Wall-clock milliseconds modulo 2^31, from the director's clock.
long long nowMilliseconds() {
    double seconds = engine::Director::getInstance()->getClock().now();
    long long ms = static_cast<long long>(std::floor(seconds * 1000.0)) % kWrap;
    // The remainder takes the sign of the dividend, so a time before the clock's zero is moved
    // into 0 to 2^31 − 1.
    return ms < 0 ? ms + kWrap : ms;
}

}  // namespace

CookSoundController* CookSoundController::shareSoundController() {
    if (!g_controller) g_controller = new CookSoundController;
    return g_controller;
}

bool CookSoundController::hasInstance() {
    return g_controller != nullptr;
}

void CookSoundController::destroyInstance() {
    delete g_controller;
    g_controller = nullptr;
    // The id is static and would outlive the controller; without the reset, a new controller would
    // resume the old track instead of starting it.
    m_bgmId = 0;
}

bool CookSoundController::InitSoundData(const std::string& path) {
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(path, text)) {
        engine::Log::error("%s: the sound list cannot be read (looked in %s); the game plays no sound",
                           path.c_str(), engine::FileUtils::getInstance().getResourceRoot().c_str());
        return false;
    }
    rapidjson::Document doc;
    engine::JsonText::Error error;
    if (!engine::JsonText::parse(text, doc, engine::JsonText::Syntax::Strict, error)) {
        engine::Log::error("%s: %s: %s; the game plays no sound", path.c_str(), error.where.c_str(),
                           error.message.c_str());
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("soundUrl") || !doc["soundUrl"].IsArray()) {
        engine::Log::error("%s: no array \"soundUrl\"; the game plays no sound", path.c_str());
        return false;
    }
    bool clean = true;
    const rapidjson::Value& list = doc["soundUrl"];
    // A bad element is skipped and turns the result false, but the elements after it are still
    // loaded. Just the first member of an object is used: its name is the sound's name and its
    // value the file.
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const rapidjson::Value& element = list[i];
        if (!element.IsObject() || element.MemberCount() == 0 || !element.MemberBegin()->value.IsString()) {
            engine::Log::warning(
                "%s: /soundUrl/%u is not an object whose first member is a file name; skipped", path.c_str(),
                i);
            clean = false;
            continue;
        }
        const auto& first = *element.MemberBegin();
        std::string why;
        if (!engine::FileUtils::isDataPath(first.value.GetString(), why)) {
            engine::Log::warning("%s: /soundUrl/%u: \"%s\" is %s; skipped", path.c_str(), i,
                                 first.value.GetString(), why.c_str());
            clean = false;
            continue;
        }
        // emplace does not replace an existing entry, so the first file for a name also survives a
        // second call of this method.
        sounds_.emplace(std::string(first.name.GetString(), first.name.GetStringLength()),
                        std::string(first.value.GetString(), first.value.GetStringLength()));
    }
    return clean;
}

std::string CookSoundController::pathFor(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? std::string() : it->second;
}

void CookSoundController::effectSound(const std::string& name) {
    engine::Log::debug(" effectsound name is %s", name.c_str());
    std::string path = pathFor(name);
    if (path.empty()) return;
    long long now = nowMilliseconds();
    // Looked up by file, not by name, so two names for one file share the throttle.
    auto last = lastPlay_.find(path);
    if (last != lastPlay_.end()) {
        // r runs from 0 to 49, so the gap needed varies from 100 to 149 ms. At 120 ms after the
        // last play, r = 20 lets the sound through and r = 21 drops it.
        int r = jitter_.next31() % 50;
        // Measured modulo 2^31, so that the wrap of the millisecond count does not silence a file.
        long long elapsed = ((now - last->second) % kWrap + kWrap) % kWrap;
        // Across the wrap, a play at 2147483600 followed by a request at 30 counts as 78 ms and is
        // dropped.
        if (elapsed <= r + 99) return;
    }
    // Tested before the time is stored: neither a muted nor a throttled request counts as a play,
    // so repeated requests cannot keep a file silent.
    if (!CookUserData::sharedUserData()->GetIsSoundOn()) return;
    engine::AudioEngine::playEffect(path, false);
    lastPlay_[path] = now;
}

void CookSoundController::backgroundSound(int id, bool) {
    bool musicOn = CookUserData::sharedUserData()->GetIsMusicOn();
    if (id == m_bgmId) {
        // With music off nothing happens here, and the track stays paused.
        if (musicOn) engine::AudioEngine::resumeBackgroundMusic();
        return;
    }
    // Stored before the file is looked up, so a track missing from the list is warned about once,
    // not on every repeated request.
    m_bgmId = id;
    const char* name = id == kMenuMusic ? "bgm1" : id == kGameMusic ? "bgm2" : nullptr;
    if (!name) return;
    std::string path = pathFor(name);
    if (path.empty()) {
        engine::Log::warning("the sound list has no \"%s\"; background track %d is silent", name, id);
        // The previous track is stopped, or it would go on playing under the new id.
        engine::AudioEngine::stopBackgroundMusic();
        return;
    }
    engine::AudioEngine::playBackgroundMusic(path, true);
    // With music off the track is still started and then paused, so that a later resume continues
    // the right one.
    if (!musicOn) engine::AudioEngine::pauseBackgroundMusic();
}
