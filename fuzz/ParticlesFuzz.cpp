// The particle file reader over any bytes.
#include "engine/nodes/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ParticleSystem::Config config;
    std::string error;
    // Refused and accepted files both end in 0; config is local, so a half-read one is dropped
    // with its input.
    if (!engine::ParticleSystem::parse(cookfuzz::text(data, size), config, error)) return 0;
    return 0;
}
