/*
 * Walks a data folder for export files, tells armature files from layouts by their JSON keys, and
 * draws them onto contact sheets. run() sends a file to drawArmatureFile or drawLayoutFile, which
 * fill a ContactSheet with posed nodes and pass it to renderSheet for naming and writing. Findings
 * gather in the caller's Report: a broken file adds a problem there and the run goes on, while a
 * false return means that a sheet could not be rendered. The map and sets of a Gallery last across
 * files, so clashes, sheet names and missing images are tracked for the whole run.
 */
#include "tools/cook-gallery/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonCursor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/cook-gallery/ContactSheet.h"

using namespace engine;

namespace gallery {

namespace {

namespace fs = std::filesystem;

// Matched with its case as written by findExportFiles, and cut off again by safeName.
constexpr const char* kExtension = ".ExportJson";
// In points. Every layout is scaled to this width, and the height of its cell follows from the
// design size.
constexpr float kLayoutCellWidth = 180;

std::string seconds(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f s", t);
    return buffer;
}

// A file name of letters, digits, '.', '_' and '-' only, whatever the export file is called.
std::string safeName(const std::string& file) {
    std::string stem = file.size() > std::string(kExtension).size()
                           ? file.substr(0, file.size() - std::string(kExtension).size())
                           : file;
    // Works byte by byte, so a folder separator becomes '-' too: "ui/Hero.ExportJson" gives
    // "ui-Hero". A character of several UTF-8 bytes turns into several dashes.
    std::string out;
    for (char c : stem) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '.';
        out += plain ? c : '-';
    }
    while (!out.empty() && out.front() == '.') out.erase(out.begin());
    // A stem made of dots alone is empty by now and still needs a name.
    return out.empty() ? "unnamed" : out;
}

// The box around the images an armature shows now, in its own node space (empty when none shows).
void accumulateBounds(Node* node, const AffineTransform& parent, Rect& bounds, bool& any) {
    for (Node* child : node->getChildren()) {
        // A hidden node hides its subtree as well, so nothing below it is measured.
        if (!child->isVisible()) continue;
        // Starts from the children of the node first passed in, so that node's own position and
        // scale stay out of the box. armaturePicture relies on this when it applies its own scale
        // and position.
        const AffineTransform t = parent * child->nodeToParentTransform();
        auto* sprite = dynamic_cast<Sprite*>(child);
        // A sprite at zero opacity adds no box of its own, but its children are still visited
        // below.
        if (sprite && sprite->getTexture() && sprite->getOpacity() > 0) {
            const Size& size = sprite->getContentSize();
            const Rect r = t.apply(Rect(0, 0, size.width, size.height));
            // The first box replaces `bounds` instead of joining it; a union with the default
            // rectangle could pull a box that belongs elsewhere into the result.
            bounds = any ? bounds.unionWithRect(r) : r;
            any = true;
        }
        accumulateBounds(child, t, bounds, any);
    }
}

// An armature posed at `time` of `movement` (the setup pose when it is empty), scaled by `scale`
// and placed so that `bounds` is centred in a box of `box`.
Node* armaturePicture(const std::string& name, const std::string& movement, double time, const Rect& bounds,
                      float scale, const Size& box) {
    Armature* armature = Armature::create(name);
    if (!armature) return nullptr;
    if (!movement.empty()) armature->showFrame(movement, time);
    const Vec2 anchor = armature->getAnchorPointInPoints();
    armature->setScale(scale);
    // The armature scales about its anchor, so the distance from the anchor to the middle of the
    // bounds is scaled and taken off the box centre. With a box 200 wide, a middle at 30, an
    // anchor at 10 and scale 2, x is 100 - 40 = 60, and the middle lands at 60 + 20 * 2 = 100.
    armature->setPosition(box.width / 2 - (bounds.getMidX() - anchor.x) * scale,
                          box.height / 2 - (bounds.getMidY() - anchor.y) * scale);
    return armature;
}

// Lists the images a widget tree names, parents before children, each paired with words saying
// which widget uses it and in what role. It reads the parsed data, not loaded nodes, so pressed,
// disabled and check images are found although the sheet may never show them.
void collectLayoutImages(const LayoutData::WidgetSpec& def,
                         std::vector<std::pair<std::string, std::string>>& out) {
    const std::string who = def.name.empty() ? "a widget without a name" : "widget \"" + def.name + "\"";
    auto add = [&](const std::string& image, const char* role) {
        if (!image.empty()) out.emplace_back(image, who + " (" + role + ")");
    };
    switch (def.type) {
        case LayoutData::Type::Panel:
        case LayoutData::Type::ImageView:
            add(def.image, "image");
            break;
        case LayoutData::Type::Button:
            add(def.image, "normal");
            add(def.pressedImage, "pressed");
            add(def.disabledImage, "disabled");
            break;
        case LayoutData::Type::CheckBox:
            add(def.image, "box");
            add(def.checkImage, "check");
            break;
        case LayoutData::Type::AtlasLabel:
            add(def.image, "charMap");
            break;
        // No images are collected for these two types, but their children are still searched.
        case LayoutData::Type::Widget:
        case LayoutData::Type::Text:
            break;
    }
    for (const LayoutData::WidgetSpec& child : def.children) collectLayoutImages(child, out);
}

}  // namespace

Gallery::Gallery(std::string dataDir, std::string outDir)
    : dataDir_(std::move(dataDir)), outDir_(std::move(outDir)) {}

std::vector<std::string> Gallery::findExportFiles(const std::string& dataDir) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root(dataDir);
    // Symbolic links to folders are not followed, so a loop in the data folder cannot trap the walk.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Has its own error code, so an entry whose type cannot be read is skipped without ending
        // the walk through `ec`.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // The `<=` also leaves out a file called just ".ExportJson", which has no stem to name it
        // by.
        if (name.size() <= std::string(kExtension).size() ||
            name.compare(name.size() - std::string(kExtension).size(), std::string::npos, kExtension) != 0)
            continue;
        files.push_back(it->path().lexically_relative(root).generic_string());
    }
    // A directory walk has no fixed order. Sorting keeps the sheets and the report in the same
    // order from run to run, and settles which file of an armature clash comes last.
    std::sort(files.begin(), files.end());
    return files;
}

void Gallery::noteMissing(const std::string& image, const std::string& file, const std::string& user,
                          Report& report) {
    if (FileUtils::getInstance().isFileExist(image)) return;
    // The newline keeps file and image apart in the key. When several widgets or bones of one file
    // name the same image, the first user met is the one reported.
    if (!missingSeen_.insert(file + "\n" + image).second) return;
    report.missingImages.push_back(image + " (" + file + ": " + user + ")");
}

bool Gallery::renderSheet(ContactSheet& sheet, const std::string& kind, const std::string& file,
                          headless::HeadlessRunner& runner, gles::GlesRenderer& renderer, Report& report,
                          std::string& error) {
    std::string name = kind + "-" + safeName(file);
    for (int n = 2; !sheetNames_.insert(name).second; ++n)
        name = kind + "-" + safeName(file) + "-" + std::to_string(n);
    std::vector<std::string> written;
    const bool ok = sheet.render(runner, renderer, (fs::path(outDir_) / name).string(), written, error);
    // Copied before the result is returned, so pages written ahead of a failing one are still
    // reported.
    report.sheets.insert(report.sheets.end(), written.begin(), written.end());
    // Textures of this sheet are not needed for the next one.
    runner.step();
    TextureCache::getInstance().removeUnusedTextures();
    return ok;
}

bool Gallery::drawArmatureFile(const std::string& file, headless::HeadlessRunner& runner,
                               gles::GlesRenderer& renderer, Report& report, std::string& error) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    if (!manager->addArmatureFileInfo(file)) {
        // A file the manager rejects is a finding, not a failure: true lets run() go on to the
        // next file.
        report.problems.push_back(manager->getLastError());
        return true;
    }
    ++report.armatureFiles;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    for (const std::string& name : manager->getArmatureNames()) {
        auto data = manager->getArmatureData(name);
        // The manager still holds the armatures of files drawn earlier; only those whose data
        // comes from this file belong on this sheet.
        if (!data || data->file != file) continue;
        armatures.push_back(data);
        // emplace leaves an existing entry alone, so it->second is then the file that had the name
        // before. If files a, b and c all hold "hero", b is reported against a, the entry moves to
        // b, and c is reported against b.
        auto [it, fresh] = armatureFiles_.emplace(name, file);
        if (!fresh && it->second != file) {
            report.problems.push_back(file + ": armature \"" + name + "\" is also in " + it->second +
                                      "; the file registered last wins");
            it->second = file;
        }
    }
    ContactSheet sheet("Armatures in " + file, ContactSheet::Options());
    const Size box = sheet.pictureSize();
    for (const auto& data : armatures) {
        // Goes through the bones in the data, so an image is checked even when none of the poses
        // drawn shows it.
        for (const ArmatureData::Bone& bone : data->bones)
            if (!bone.image.empty())
                noteMissing(bone.image, file, "armature \"" + data->name + "\", bone \"" + bone.name + "\"",
                            report);

        // One scale for the whole armature: the box around every pose drawn.
        struct Sample {
            std::string movement;
            double time;
        };
        std::vector<Sample> samples;
        for (const ArmatureData::Movement& m : data->movements) {
            // A movement without length has a single pose, so one sample stands for it instead of
            // four equal ones.
            if (m.duration <= 0) {
                samples.push_back({m.name, 0});
                continue;
            }
            // Four samples, as many as the sheet's default columns. A duration of 1.5 gives the
            // times 0, 0.5, 1.0 and 1.5.
            for (int i = 0; i <= 3; ++i) samples.push_back({m.name, m.duration * i / 3});
        }
        // The empty movement name marks the setup pose; the loops below and armaturePicture skip
        // showFrame for it.
        if (samples.empty()) samples.push_back({"", 0});
        Rect bounds;
        bool any = false;
        Armature* probe = Armature::create(data->name);
        if (!probe) continue;
        // The probe is only measured and never joins a parent, so this reference is held for it
        // until the release after the loop.
        probe->retain();
        for (const Sample& s : samples) {
            if (!s.movement.empty()) probe->showFrame(s.movement, s.time);
            accumulateBounds(probe, AffineTransform::identity(), bounds, any);
        }
        probe->release();
        if (!any || bounds.size.width <= 0 || bounds.size.height <= 0) bounds = Rect(-50, -50, 100, 100);
        // Fits the tighter side into nine tenths of the box, leaving a margin, and enlarges at
        // most twice. Bounds of 600 by 300 in a 200 point box give min(0.3, 0.6, 2) = 0.3, shown
        // as "30 %" in the heading.
        const float scale =
            std::min({box.width * 0.9f / bounds.size.width, box.height * 0.9f / bounds.size.height, 2.0f});

        char scaleText[32];
        std::snprintf(scaleText, sizeof scaleText, "%.0f %%", scale * 100);
        sheet.addHeading(data->name + "   (" + std::to_string(data->movements.size()) +
                         " movements, drawn at " + scaleText + ")");
        for (const Sample& s : samples) {
            const ArmatureData::Movement* m = s.movement.empty() ? nullptr : data->findMovement(s.movement);
            std::string caption = m ? s.movement + "\n" + seconds(s.time) + " of " + seconds(m->duration) +
                                          (m->loop ? ", loops" : "")
                                    : "setup pose\n(no movements)";
            sheet.addCell(armaturePicture(data->name, s.movement, s.time, bounds, scale, box), caption);
        }
    }
    return renderSheet(sheet, "armatures", file, runner, renderer, report, error);
}

bool Gallery::drawLayoutFile(const std::string& file, headless::HeadlessRunner& runner,
                             gles::GlesRenderer& renderer, Report& report, std::string& error) {
    std::string text, parseError;
    if (!FileUtils::getInstance().getContents(file, text)) {
        report.problems.push_back(file + ": cannot be read");
        return true;
    }
    std::shared_ptr<const LayoutData> data = LayoutReader::parse(text, file, parseError);
    if (!data) {
        report.problems.push_back(parseError);
        return true;
    }
    ++report.layoutFiles;
    std::vector<std::pair<std::string, std::string>> images;
    collectLayoutImages(data->root, images);
    for (const auto& [image, user] : images) noteMissing(image, file, user, report);

    Size design = data->designSize;
    // Written as a negated test so that a NaN size falls back to the default as well as a zero or
    // negative one.
    if (!(design.width > 0 && design.height > 0)) design = Size(720, 1280);
    ContactSheet::Options options;
    const float scale = kLayoutCellWidth / design.width;
    // A 720 by 1280 design has scale 0.25 and gets a cell of 180 by 320. The height stops at 540,
    // so a 720 by 2880 design, which would need 720, is clipped by its cell rather than drawn
    // smaller.
    options.picture =
        Size(kLayoutCellWidth, std::min(std::ceil(design.height * scale), 3 * kLayoutCellWidth));
    ContactSheet sheet("Layout " + file, options);
    auto picture = [&](const LayoutData::Animation* animation) -> Node* {
        // Loads a new tree for each cell, since showFrame poses the tree it is given and a shared
        // one would carry that pose into the next cell.
        Widget* root = LayoutReader::getInstance()->load(file);
        if (!root) return nullptr;
        if (animation)
            LayoutAnimationManager::getInstance()->showFrame(
                root, animation->name, animation->loop ? animation->duration / 2 : animation->duration);
        // The scale sits on a holder, so the root keeps the scale and position it was loaded with
        // or the animation gave it.
        Node* holder = Node::create();
        holder->setScale(scale);
        holder->addChild(root);
        return holder;
    };
    sheet.addCell(picture(nullptr), "as loaded");
    for (const LayoutData::Animation& a : data->animations) {
        std::string caption =
            a.loop ? a.name + " (loops)\nhalf way, " + seconds(a.duration / 2) + " of " + seconds(a.duration)
                   : a.name + "\nits end, " + seconds(a.duration);
        sheet.addCell(picture(&a), caption);
    }
    return renderSheet(sheet, "layout", file, runner, renderer, report, error);
}

bool Gallery::run(headless::HeadlessRunner& runner, gles::GlesRenderer& renderer, Report& report,
                  std::string& error) {
    for (const std::string& file : findExportFiles(dataDir_)) {
        std::string text;
        if (!FileUtils::getInstance().getContents(file, text)) {
            report.problems.push_back(file + ": cannot be read");
            continue;
        }
        // This parse only serves to choose the kind of file; the draw methods take the file name
        // and load the content themselves.
        JsonCursor doc = JsonCursor::parse(text, file);
        if (!doc.ok()) {
            report.problems.push_back(doc.error());
            continue;
        }
        // Stays true for a file of neither kind, which is only listed. A file with both keys
        // counts as an armature file, because that test comes first.
        bool ok = true;
        if (doc.isObject() && doc.has("armatures"))
            ok = drawArmatureFile(file, runner, renderer, report, error);
        else if (doc.isObject() && doc.has("root"))
            ok = drawLayoutFile(file, runner, renderer, report, error);
        else
            report.problems.push_back(file +
                                      ": neither an armature file (\"armatures\") nor a layout (\"root\")");
        // Ends the run at once: later files are not drawn, but the report keeps what was gathered
        // so far.
        if (!ok) return false;
    }
    return true;
}

}  // namespace gallery
