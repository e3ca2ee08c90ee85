#pragma once

#include <map>
#include <memory>
#include <string>

#include "Classes/data/HCSVFile.h"

// The tutorial texts (DocCSV/CookTutorial.csv: key, text). Every row counts, the header included;
// when a key repeats, its first row wins.
class UINameUtil {
public:
    static constexpr const char* kFile = "DocCSV/CookTutorial.csv";

    static UINameUtil* sharedUINameUtil();
    static void destroyInstance();

    // Reads the file once; later calls do nothing.
    void initData();
    // The text for the key, or "".
    std::string getUIName(const std::string& key) const { return getChineseName(key); }
    std::string getChineseName(const std::string& key) const;
    const HCSVFile* getReader() const { return reader_.get(); }

private:
    std::unique_ptr<HCSVFile> reader_;
    std::map<std::string, std::string> names_;
};
