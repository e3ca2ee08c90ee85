#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace {

engine::web::WebAudioDevice* g_device = nullptr;

// Opens Web Audio at the desktop mix's rate (the browser resamples for its device); the mix is
// pulled in blocks by a script node. Returns the rate, or 0 without Web Audio. The context is
// resumed by the player's first gesture, as browsers require.
EM_JS(int, cookAudioOpen, (int rate, int block), {
    var Context = typeof AudioContext !=
        = 'undefined' ? AudioContext
                      : (typeof webkitAudioContext != = 'undefined' ? webkitAudioContext : null);
    if (!Context) return 0;
    var context;
    try {
        context = new Context({sampleRate : rate});
    } catch (e) {
        try {
            context = new Context();
        } catch (e2) {
            return 0;
        }
    }
    var node = context.createScriptProcessor(block, 0, 2);
    node.onaudioprocess = function(event) {
        var output = event.outputBuffer;
        var frames = output.length;
        var left = output.getChannelData(0), right = output.getChannelData(1);
        var mixed = Module['_cook_web_audio_mix'](frames);
        if (!mixed) {
            left.fill(0);
            right.fill(0);
            return;
        }
        var samples = HEAPF32.subarray(mixed >> 2, (mixed >> 2) + frames * 2);
        for (var i = 0; i < frames; ++i) {
            left[i] = samples[2 * i];
            right[i] = samples[2 * i + 1];
        }
    };
    node.connect(context.destination);
    var resume = function() {
        if (context.state != = 'running') context.resume();
    };
    [ 'pointerdown', 'touchend', 'keydown' ].forEach(
        function(name) { window.addEventListener(name, resume, {capture : true}); });
    Module['cookAudio'] = {context : context, node : node};
    return context.sampleRate | 0;
});

EM_JS(void, cookAudioClose, (), {
    var audio = Module['cookAudio'];
    if (!audio) return;
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close();
    delete Module['cookAudio'];
});

// A block of about 46 ms at 44.1 kHz: short enough to follow the game, long enough not to starve
// while a frame runs on the same thread.
constexpr int kBlockFrames = 2048;

}  // namespace

namespace engine::web {

WebAudioDevice::WebAudioDevice() {
    const int rate = cookAudioOpen(44100, kBlockFrames);
    if (rate <= 0) {
        Log::info("audio: the browser has no Web Audio; the game runs silent");
        return;
    }
    mixer_ = std::make_unique<SoftwareMixer>(rate, 2, 16);
    g_device = this;
}

WebAudioDevice::~WebAudioDevice() {
    if (!mixer_) return;
    cookAudioClose();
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
