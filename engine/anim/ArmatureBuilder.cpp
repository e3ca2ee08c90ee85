/*
 * Assembles one ArmatureData through chained calls that return the builder. Bones go in first,
 * because a movement sizes its track list from the bones present when it is added; keys then find
 * their track by bone index. What is built is a finished copy, so later calls on the builder don't
 * change it.
 */
#include "engine/anim/ArmatureBuilder.h"

#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Assert.h"

namespace engine {

ArmatureBuilder::ArmatureBuilder(const std::string& name) : data_(std::make_shared<ArmatureData>()) {
    data_->name = name;
}

ArmatureBuilder& ArmatureBuilder::bone(const std::string& name, const std::string& image, Size size,
                                       const Pose& setup) {
    ENGINE_ASSERT(data_->movements.empty(), "add the bones before the movements");
    ArmatureData::Bone b;
    b.name = name;
    b.image = image;
    b.size = size;
    b.setup = setup;
    data_->bones.push_back(b);
    return *this;
}

ArmatureBuilder& ArmatureBuilder::movement(const std::string& name, double duration, bool loop) {
    ArmatureData::Movement m;
    m.name = name;
    m.duration = duration < 0 ? 0 : duration;
    m.loop = loop;
    // One empty track per bone, so that key() can index by bone: with two bones, tracks 0 and 1
    // exist, and a bone added later would get index 2, past the end.
    m.tracks.resize(data_->bones.size());
    data_->movements.push_back(m);
    return *this;
}

ArmatureBuilder& ArmatureBuilder::key(const std::string& bone, double time, const Pose& pose, Ease ease) {
    int index = data_->boneIndex(bone);
    ENGINE_ASSERT(index >= 0 && !data_->movements.empty(), "key for an unknown bone or before any movement");
    // Keeps -1 and an empty movement list away from the indexing below.
    if (index < 0 || data_->movements.empty()) return *this;
    KeyframeTrack& track = data_->movements.back().tracks[index];
    ENGINE_ASSERT(track.empty() || track.endTime() <= time, "keys must come in time order");
    track.add({time, pose, ease});
    return *this;
}

ArmatureBuilder& ArmatureBuilder::event(double time, const std::string& name) {
    ENGINE_ASSERT(!data_->movements.empty(), "event before any movement");
    if (!data_->movements.empty()) data_->movements.back().events.push_back({time, name});
    return *this;
}

std::shared_ptr<ArmatureData> ArmatureBuilder::build() const {
    // The vectors are copied too, so finish() sorts the copy's events and data_ keeps call order.
    auto copy = std::make_shared<ArmatureData>(*data_);
    copy->finish();
    return copy;
}

void ArmatureBuilder::registerData() const {
    ArmatureDataManager::getInstance()->addArmatureData(build());
}

}  // namespace engine
