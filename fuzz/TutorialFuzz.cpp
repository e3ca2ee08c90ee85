// The tutorial reader over any bytes, as a level's script (with the shipped hint style) and as the
// common file; what it reads is walked.
#include "Classes/tutorial/CookTutorialReader.h"
#include "fuzz/FuzzSupport.h"

namespace {
TutorialStyle g_style;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    g_style = CookTutorialReader::readCommon().style;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = cookfuzz::text(data, size);
    std::size_t total = 0;
    const CookTutorialReader::Script script =
        CookTutorialReader::readScriptText("DocJSON/tutorial_0001.json", text, g_style);
    for (const TutorialStep& step : script.steps) {
        for (const std::string& key : step.tapLayer.textKeys) total += key.size();
        total += CookTutorialReader::swapCells(step.rows).size();
        for (const TutorialDiagram* diagram : {&step.hint.left, &step.hint.right})
            for (const std::string& row : diagram->bottom) total += row.size();
    }
    for (const TutorialFault& fault : script.faults) total += fault.where.size() + fault.message.size();
    const CookTutorialReader::Common common = CookTutorialReader::readCommonText(text);
    total += common.style.levels.size() + common.style.pictures.size() + common.faults.size();
    return total == static_cast<std::size_t>(-1);
}
