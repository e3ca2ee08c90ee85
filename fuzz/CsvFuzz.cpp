// The CSV reader over any bytes: every row and cell read back, the string cutters too.
#include "Classes/data/CookStringUtil.h"
#include "Classes/data/HCSVFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = cookfuzz::text(data, size);
    HCSVFile csv(",");
    // A fresh reader for each input, so no rows carry over from the one before.
    csv.appendText(text);
    std::size_t total = 0;
    // Both loops step outside the table: row ends at getRowCount() itself and col starts at -1 and
    // ends at getColCount(), so lookups beyond the edges are tried along with the real cells.
    for (int row = 0; row <= csv.getRowCount(); ++row) {
        total += static_cast<std::size_t>(csv.getLineNumber(row));
        for (int col = -1; col <= csv.getColCount(); ++col) total += csv.getData(row, col).size();
    }
    std::vector<std::string> parts;
    HCSVFile::StringSplit(text, parts, ';');
    total += parts.size() + CookStringUtil::shareStringUtil()->split(text, ";").size();
    return total == static_cast<std::size_t>(-1);
}
