#pragma once

namespace engine::sdl {

// While it lives, the ALSA library prints nothing of its own. Opening audio makes SDL probe
// ALSA, which on a machine without a sound card writes a dozen "ALSA lib ... cannot find card"
// lines to stderr; the device says in one line of our log what became of the sound instead.
// Where there is no ALSA it does nothing.
class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;  // snd_lib_error_set_handler
};

}  // namespace engine::sdl
