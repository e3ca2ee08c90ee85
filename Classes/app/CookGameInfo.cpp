/*
 * Holds the program's version text in one place.
 */
#include "Classes/app/CookGameInfo.h"

const char* CookGameInfo::version() {
    return "0.1.0";
}
