// The armature reader (and the pose reader under it) over any bytes.
#include "engine/anim/ArmatureReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::shared_ptr<engine::ArmatureData>> armatures;
    std::string error;
    if (!engine::ArmatureReader::read(cookfuzz::text(data, size), "Fuzz/Fuzz.ExportJson", armatures, error))
        return 0;
    return 0;
}
