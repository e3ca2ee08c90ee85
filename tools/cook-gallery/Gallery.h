#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace gles {
class GlesRenderer;
}
namespace headless {
class HeadlessRunner;
}
}  // namespace engine

namespace gallery {

class ContactSheet;

// Draws every export file under a data folder onto contact sheets. Every "*.ExportJson" file in
// the folder and below is taken (not only those the data tables name, so that content nothing
// uses yet shows too): a file with "armatures" is an armature file, one with "root" a layout.
// - Armature file: a sheet with, for each armature, a row per movement showing it at the start,
//   a third, two thirds and the end of the movement (an armature without movements shows its
//   setup pose). One scale per armature, so that its cells compare.
// - Layout: a sheet with the tree as loaded and, for each animation, the pose it leaves when it
//   ends (a looping one: half way through a pass), each drawn from a freshly loaded tree.
// Images the files name that do not exist are listed, once per file and image; broken files are
// listed with the reader's error and get no sheet.
class Gallery {
public:
    struct Report {
        std::vector<std::string> sheets;         // the PNG files written
        std::vector<std::string> missingImages;  // "image (file: who uses it)"
        std::vector<std::string> problems;       // broken files and clashes, each naming its file
        int armatureFiles = 0;
        int layoutFiles = 0;
    };

    // The data folder is read through FileUtils, whose resource root must be `dataDir`.
    Gallery(std::string dataDir, std::string outDir);

    // The export files under `dataDir`, as sorted paths relative to it.
    static std::vector<std::string> findExportFiles(const std::string& dataDir);

    // False with `error` only when the gallery cannot go on (a sheet cannot be written).
    bool run(engine::headless::HeadlessRunner& runner, engine::gles::GlesRenderer& renderer, Report& report,
             std::string& error);

private:
    bool drawArmatureFile(const std::string& file, engine::headless::HeadlessRunner& runner,
                          engine::gles::GlesRenderer& renderer, Report& report, std::string& error);
    bool drawLayoutFile(const std::string& file, engine::headless::HeadlessRunner& runner,
                        engine::gles::GlesRenderer& renderer, Report& report, std::string& error);
    bool renderSheet(ContactSheet& sheet, const std::string& kind, const std::string& file,
                     engine::headless::HeadlessRunner& runner, engine::gles::GlesRenderer& renderer,
                     Report& report, std::string& error);
    void noteMissing(const std::string& image, const std::string& file, const std::string& user,
                     Report& report);

    std::string dataDir_;
    std::string outDir_;
    std::map<std::string, std::string> armatureFiles_;  // armature name -> the file that registered it
    std::set<std::string> sheetNames_;
    std::set<std::string> missingSeen_;
};

}  // namespace gallery
