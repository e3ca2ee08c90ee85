// The UI layout reader over any bytes; a layout it takes is built into widgets.
#include "engine/base/AutoreleasePool.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::shared_ptr<const engine::LayoutData> layout =
        engine::LayoutReader::parse(cookfuzz::text(data, size), "Fuzz_UI.ExportJson", error);
    if (!layout) return 0;
    engine::LayoutReader::build(layout->root);
    engine::AutoreleasePool::current().drain();
    return 0;
}
