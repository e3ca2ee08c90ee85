#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

extern "C" {
// library_cookweb.js: Web Audio at about `rate` (the rate it got, 0 without Web Audio), pulling the
// mix in blocks of `block` frames from cook_web_audio_mix; and closing it.
int cookweb_audio_open(int rate, int block);
void cookweb_audio_close();
}

namespace {

engine::web::WebAudioDevice* g_device = nullptr;

// A block of about 46 ms at 44.1 kHz: short enough to follow the game, long enough not to starve
// while a frame runs on the same thread.
constexpr int kBlockFrames = 2048;

}  // namespace

namespace engine::web {

WebAudioDevice::WebAudioDevice() {
    const int rate = cookweb_audio_open(44100, kBlockFrames);
    if (rate <= 0) {
        Log::info("audio: the browser has no Web Audio; the game runs silent");
        return;
    }
    mixer_ = std::make_unique<SoftwareMixer>(rate, 2, 16);
    g_device = this;
}

WebAudioDevice::~WebAudioDevice() {
    if (!mixer_) return;
    cookweb_audio_close();
    if (g_device == this) g_device = nullptr;
}

double WebAudioDevice::mixedSeconds() const {
    return mixer_ ? static_cast<double>(mixer_->mixedFrames()) / mixer_->outputRate() : 0.0;
}

float* WebAudioDevice::mix(int frames) {
    if (!mixer_ || frames <= 0) return nullptr;
    buffer_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_->mix(buffer_.data(), static_cast<std::size_t>(frames));
    return buffer_.data();
}

SoftwareMixer::Sound WebAudioDevice::load(const std::string& path) {
    auto known = sounds_.find(path);
    if (known != sounds_.end()) return known->second;
    FileUtils& files = FileUtils::getInstance();
    const std::string full = files.fullPathForFilename(path);
    SoftwareMixer::Sound sound;
    if (full.empty()) {
        if (reported_.insert(path).second) Log::warning("sound \"%s\": file not found", path.c_str());
    } else {
        auto decoded = std::make_shared<PcmSound>();
        std::string error;
        if (PcmSound::decodeWav(files.getDataFromFile(full), *decoded, error))
            sound = decoded;
        else if (reported_.insert(path).second)
            Log::warning("sound \"%s\": %s", path.c_str(), error.c_str());
    }
    // A sound that cannot play is not looked for again.
    sounds_[path] = sound;
    return sound;
}

void WebAudioDevice::playBackgroundMusic(const std::string& path, bool loop) {
    musicPlaying_ = true;
    musicPaused_ = false;
    if (!mixer_) return;
    SoftwareMixer::Sound sound = load(path);
    if (sound)
        mixer_->playMusic(sound, loop);
    else
        mixer_->stopMusic();
}

void WebAudioDevice::stopBackgroundMusic() {
    musicPlaying_ = musicPaused_ = false;
    if (mixer_) mixer_->stopMusic();
}

void WebAudioDevice::pauseBackgroundMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    musicPaused_ = true;
    if (mixer_) mixer_->pauseMusic();
}

void WebAudioDevice::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (mixer_) mixer_->resumeMusic();
}

unsigned WebAudioDevice::playEffect(const std::string& path, bool loop) {
    if (!mixer_) return ++silentIds_;
    SoftwareMixer::Sound sound = load(path);
    return sound ? mixer_->playEffect(sound, loop) : 0;
}

void WebAudioDevice::stopAllEffects() {
    if (mixer_) mixer_->stopAllEffects();
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE float* cook_web_audio_mix(int frames) {
    return g_device ? g_device->mix(frames) : nullptr;
}
