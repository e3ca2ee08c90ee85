#pragma once

#include "tools/cook-check/CheckContext.h"

// Checks the sound list "DocJSON/voice.json": its format, that every sound the game plays by name
// is listed, and (with art checks on) that the listed files exist. Fills the context's sound names.
class SoundListChecker {
public:
    static constexpr const char* kFile = "DocJSON/voice.json";

    explicit SoundListChecker(CheckContext& context) : context_(context) {}
    void check();

private:
    CheckContext& context_;
};
