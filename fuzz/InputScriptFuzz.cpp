// The input-script parser over any bytes.
#include "fuzz/FuzzSupport.h"
#include "tools/bot/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputScript script;
    std::string error;
    // The parse result goes unread because refusing the text is as good as taking it; only a crash
    // or a sanitizer report counts.
    InputScript::parse(cookfuzz::text(data, size), "fuzz.txt", script, error);
    return 0;
}
