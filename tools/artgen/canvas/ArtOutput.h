#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/artgen/canvas/ArmatureSpec.h"
#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// The files one run of the generator makes, held in memory by path (relative to the content
// folder, "/" separated) until they are written or compared. Contact sheets go apart: they are
// for looking at, never committed.
class ArtOutput {
public:
    // Each adds one file; a path made twice, or one that leaves the folder ("..", absolute), is a
    // fault of the generator and is reported by `errors()`.
    void file(const std::string& path, std::string bytes);
    void png(const std::string& path, const Canvas& canvas);
    void jpeg(const std::string& path, const Canvas& canvas, int quality = 92);
    void armatures(const std::string& path, const std::vector<ArmatureSpec>& armatures);
    void sheet(const std::string& name, const Canvas& canvas);

    const std::map<std::string, std::string>& files() const { return files_; }
    const std::map<std::string, std::string>& sheets() const { return sheets_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // Writes every file under `root`; false (with the reason in `error`) on the first failure.
    bool writeTo(const std::string& root, std::string& error) const;
    bool writeSheetsTo(const std::string& root, std::string& error) const;
    // The paths whose bytes under `root` differ from the ones made here, or are missing there.
    std::vector<std::string> differences(const std::string& root) const;

    static bool safePath(const std::string& path);

private:
    void add(std::map<std::string, std::string>& into, const std::string& path, std::string bytes);
    static bool writeAll(const std::map<std::string, std::string>& files, const std::string& root,
                         std::string& error);

    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> sheets_;
    std::vector<std::string> errors_;
};

}  // namespace artgen
