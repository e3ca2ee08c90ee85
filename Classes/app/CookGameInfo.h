#pragma once

// Names shown by the program (window title, --help, logs).
class CookGameInfo {
public:
    static const char* name() { return "Cook Match"; }
    static const char* version();
};
