/*
 * Turns the JSON text of an export file into a list of ArmatureData. The read walks down from the
 * root: for an armature its bones come first, then its movements, whose tracks refer to bones by
 * name. Problems are recorded on the cursor where they occur, and reading may go on for a while
 * after one; the root's state decides at the end whether the caller gets the whole list or just
 * the error.
 */
#include "engine/anim/ArmatureReader.h"

#include <cstdio>
#include <unordered_set>

#include "engine/anim/PoseReader.h"
#include "engine/files/JsonCursor.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr double kLongest = 3600;  // seconds; anything longer is a typo

// Keeps the slash, so that a name can be appended directly: "anim/fruit.json" gives "anim/". A
// path without a slash gives an empty folder.
std::string folderOf(const std::string& file) {
    std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

std::string resolveImage(const std::string& folder, const std::string& image) {
    // A path that starts with a slash is absolute and takes no folder; an empty one stays empty,
    // which marks a bone without an image.
    if (image.empty() || image.front() == '/') return image;
    return folder + image;
}

void readBone(const JsonCursor& b, const std::string& folder, ArmatureData::Bone& bone) {
    b.checkKeys({"name", "image", "size", "pivot", "x", "y", "scale", "scaleX", "scaleY", "rotation",
                 "opacity", "visible"});
    bone.name = b.requireString("name");
    bone.image = resolveImage(folder, b.dataPath("image"));
    double size[2];
    // A size in the file wins over the image's own size and spares loading the texture here. A
    // bone with neither keeps its default size.
    if (b.pair("size", size)) {
        if (size[0] < 0 || size[1] < 0) b.member("size").fail("must not be negative");
        bone.size = Size(static_cast<float>(size[0]), static_cast<float>(size[1]));
    } else if (!bone.image.empty()) {
        // The image's own size; 0 × 0 when it is missing (the texture cache logs that once).
        if (Texture2D* texture = TextureCache::getInstance().addImage(bone.image))
            bone.size = texture->getContentSize();
    }
    double pivot[2];
    if (b.pair("pivot", pivot)) bone.pivot = Vec2(static_cast<float>(pivot[0]), static_cast<float>(pivot[1]));
    // Starting from a default Pose, fields the bone leaves out become position 0, scale 1,
    // rotation 0, opacity 255 and visible.
    bone.setup = PoseReader::read(b, Pose());
}

void readMovement(const JsonCursor& m, ArmatureData& armature, ArmatureData::Movement& movement) {
    m.checkKeys({"name", "duration", "loop", "tracks", "events"});
    movement.name = m.requireString("name");
    movement.duration = m.requireNumber("duration", 0, kLongest);
    movement.loop = m.boolean("loop", false);
    if (movement.loop && movement.duration <= 0)
        m.member("duration").fail("a looping movement needs a duration above 0");
    // Sized before the tracks are read, since they are stored by bone index. A bone the file
    // doesn't mention keeps an empty track.
    movement.tracks.resize(armature.bones.size());
    JsonCursor tracks = m.member("tracks");
    if (!tracks.isNull() && !tracks.isObject()) tracks.fail("must be an object of bone names");
    for (const std::string& boneName : tracks.keys()) {
        int index = armature.boneIndex(boneName);
        JsonCursor keys = tracks.member(boneName.c_str());
        if (index < 0) {
            keys.fail("there is no bone \"" + boneName + "\"");
            continue;
        }
        // The setup pose is the base, so a first key that sets just "rotation" keeps the bone's
        // own position and scale.
        movement.tracks[index] = PoseReader::readTrack(keys, armature.bones[index].setup, movement.duration);
    }
    for (const JsonCursor& e : m.array("events", false)) {
        e.checkKeys({"t", "name"});
        ArmatureData::Event event;
        event.name = e.requireString("name");
        event.time = e.requireNumber("t", 0, kLongest);
        // The small margin lets a time equal to the duration through despite rounding: with a
        // duration of 0.5, an event at 0.5 passes and one at 0.6 fails.
        if (event.time > movement.duration + 1e-9) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "\"t\" %g is past the duration %g", event.time,
                          movement.duration);
            e.fail(buffer);
        }
        movement.events.push_back(event);
    }
}

}  // namespace

bool ArmatureReader::read(const std::string& text, const std::string& file,
                          std::vector<std::shared_ptr<ArmatureData>>& out, std::string& error) {
    // Cleared at the start, so a failed read also leaves the caller's list empty.
    out.clear();
    JsonCursor root = JsonCursor::parse(text, file);
    if (root.ok() && !root.isObject()) root.fail("the file must hold an object with \"armatures\"");
    if (root.ok()) {
        root.checkKeys({"version", "armatures"});
        root.integer("version", 1, 1, 1);
    }
    std::string folder = folderOf(file);
    std::vector<std::shared_ptr<ArmatureData>> read;
    std::unordered_set<std::string> armatureNames;
    std::vector<JsonCursor> armatures = root.ok() ? root.array("armatures", true) : std::vector<JsonCursor>();
    if (root.ok() && armatures.empty()) root.member("armatures").fail("holds no armature");
    for (const JsonCursor& a : armatures) {
        // A failure recorded on a child cursor shows in root.ok(), so an error in one armature
        // ends the loop before the next.
        if (!root.ok()) break;
        if (!a.isObject()) {
            a.fail("an armature must be an object");
            break;
        }
        a.checkKeys({"name", "bones", "movements"});
        auto data = std::make_shared<ArmatureData>();
        data->file = file;
        data->name = a.requireString("name");
        if (!data->name.empty() && !armatureNames.insert(data->name).second)
            a.member("name").fail("armature \"" + data->name + "\" is defined twice");
        std::unordered_set<std::string> names;
        // The bones must be complete before the movements are read, because readMovement() looks
        // up track names and setup poses in them.
        for (const JsonCursor& b : a.array("bones", true)) {
            ArmatureData::Bone bone;
            readBone(b, folder, bone);
            if (!bone.name.empty() && !names.insert(bone.name).second)
                b.member("name").fail("bone \"" + bone.name + "\" is defined twice");
            data->bones.push_back(std::move(bone));
        }
        // The set is used again for the movements, so a movement may share its name with a bone.
        names.clear();
        for (const JsonCursor& m : a.array("movements", true)) {
            ArmatureData::Movement movement;
            readMovement(m, *data, movement);
            if (!movement.name.empty() && !names.insert(movement.name).second)
                m.member("name").fail("movement \"" + movement.name + "\" is defined twice");
            data->movements.push_back(std::move(movement));
        }
        data->finish();
        read.push_back(std::move(data));
    }
    if (!root.ok()) {
        error = root.error();
        return false;
    }
    // Handed over once the whole file has passed; one bad armature holds back the good ones before
    // it.
    out = std::move(read);
    error.clear();
    return true;
}

}  // namespace engine
