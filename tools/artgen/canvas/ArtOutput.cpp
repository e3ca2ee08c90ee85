/*
 * Collects generated files as bytes in maps keyed by path, then writes them out or compares them
 * with a folder. The typed adders encode their input at once and pass through add(), which checks
 * the path and records faults instead of stopping. Neither writing nor comparing looks at those
 * faults, so a caller has to read errors() itself.
 */
#include "tools/artgen/canvas/ArtOutput.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/artgen/canvas/ArmatureWriter.h"
#include "tools/artgen/canvas/ImageEncoder.h"

namespace artgen {

namespace fs = std::filesystem;

bool ArtOutput::safePath(const std::string& path) {
    // The trailing slash needs its own test: getline yields no empty last part for "a/", though it
    // does yield an empty middle part for "a//b".
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return path.find('\\') == std::string::npos;
}

void ArtOutput::add(std::map<std::string, std::string>& into, const std::string& path, std::string bytes) {
    if (!safePath(path)) {
        errors_.push_back(path + ": not a relative path inside the content folder");
        return;
    }
    // On a duplicate path emplace leaves the first bytes in place and the later ones are dropped.
    if (!into.emplace(path, std::move(bytes)).second) errors_.push_back(path + ": made twice");
}

void ArtOutput::file(const std::string& path, std::string bytes) {
    add(files_, path, std::move(bytes));
}

void ArtOutput::png(const std::string& path, const Canvas& canvas) {
    file(path, ImageEncoder::png(canvas));
}

void ArtOutput::jpeg(const std::string& path, const Canvas& canvas, int quality) {
    file(path, ImageEncoder::jpeg(canvas, quality));
}

void ArtOutput::armatures(const std::string& path, const std::vector<ArmatureSpec>& armatures) {
    file(path, ArmatureWriter::write(armatures));
}

void ArtOutput::sheet(const std::string& name, const Canvas& canvas) {
    // Sheets have their own map, so a sheet may share a path with a content file without counting
    // as made twice.
    add(sheets_, name + ".png", ImageEncoder::png(canvas));
}

bool ArtOutput::writeAll(const std::map<std::string, std::string>& files, const std::string& root,
                         std::string& error) {
    // Files go out in path order, and those written before a failure stay on disk.
    for (const auto& [path, bytes] : files) {
        fs::path target = fs::path(root) / path;
        std::error_code ec;
        // The error code is not read: if the folder could not be made, the stream fails to open
        // and the check below reports it.
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            error = target.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

bool ArtOutput::writeTo(const std::string& root, std::string& error) const {
    return writeAll(files_, root, error);
}

bool ArtOutput::writeSheetsTo(const std::string& root, std::string& error) const {
    return writeAll(sheets_, root, error);
}

// Only paths made in this run are checked, so extra files under `root` go unnoticed, and sheets
// are not compared.
std::vector<std::string> ArtOutput::differences(const std::string& root) const {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : files_) {
        std::ifstream in(fs::path(root) / path, std::ios::binary);
        if (!in.is_open()) {
            out.push_back(path);
            continue;
        }
        // The parentheses around the first iterator keep this from being parsed as a function
        // declaration.
        std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (have != bytes) out.push_back(path);
    }
    return out;
}

}  // namespace artgen
