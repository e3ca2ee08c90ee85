/*
 * Plays skeletal animations by turning elapsed time into bone poses and listener calls. Playback
 * state is set up by play(), stop() and showFrame(); the tick then moves the time on, gathers what
 * happened into a pending list, poses the bones or marks them stale, and calls the listeners last,
 * when the state is already settled. Listeners may therefore change the playback, and a generation
 * counter tells the delivery loop to drop what is left. Stale poses are caught up by the accessors
 * and the draw pass.
 */
#include "engine/anim/Armature.h"

#include <cmath>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/Bone.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/time/Action.h"

namespace engine {

namespace {
const char* const kTickKey = "engine.armature.tick";
// A tick that would pass the end of a very short looping movement more often than this drops the
// extra passes rather than firing thousands of events.
constexpr int kMaxLoopsPerTick = 64;
// Gives getCurrentMovement() something to refer to before any movement is set, since it returns a
// reference.
const std::string kNoMovement;
}  // namespace

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature;
    if (!armature->initWithName(name)) {
        armature->release();
        return nullptr;
    }
    return autoreleased(armature);
}

// Bone i here, data_->bones[i] and a movement's tracks[i] describe the same bone; pose() relies on
// this shared index. The offset moves the setup bounds to start at (0, 0): an origin of (-42, -10)
// with size 84 × 100 gives offset (42, 10) and anchor (0.5, 0.1). An empty width or height skips
// the anchor, which would divide by zero.
bool Armature::initWithName(const std::string& name) {
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        Log::warning("armature %s is not registered", name.c_str());
        return false;
    }
    setCascadeColorEnabled(true);
    Rect bounds = data_->setupBounds();
    setContentSize(bounds.size);
    offset_ = Vec2(-bounds.origin.x, -bounds.origin.y);
    if (bounds.size.width > 0 && bounds.size.height > 0)
        setAnchorPoint(Vec2(offset_.x / bounds.size.width, offset_.y / bounds.size.height));
    bones_.reserve(data_->bones.size());
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        Bone* bone = Bone::create(data_->bones[i]);
        addChild(bone, static_cast<int>(i));
        bone->applyPose(data_->bones[i].setup, offset_);
        bones_.push_back(bone);
    }
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    // Leaving the stage with cleanup drops timers; entering again (a pooled armature) restarts it.
    schedule([this](float dt) { tick(dt); }, 0, kTickKey);
}

const std::string& Armature::getCurrentMovement() const {
    return movement_ ? movement_->name : kNoMovement;
}

double Armature::getMovementDuration(const std::string& movement) const {
    const ArmatureData::Movement* m = data_->findMovement(movement);
    return m ? m->duration : -1;
}

Bone* Armature::getBone(const std::string& name) const {
    refreshPose();
    for (Bone* bone : bones_)
        if (bone->getBoneName() == name) return bone;
    return nullptr;
}

bool Armature::play(const std::string& movement, Loop loop) {
    const ArmatureData::Movement* m = data_->findMovement(movement);
    if (!m) {
        Log::warning("armature %s has no movement %s", data_->name.c_str(), movement.c_str());
        return false;
    }
    movement_ = m;
    // A movement of zero length never loops, whatever the caller asks: the wrap in tick()
    // subtracts the duration and would make no progress.
    loop_ = (loop == Loop::Default ? m->loop : loop == Loop::Forever) && m->duration > 0;
    time_ = 0;
    eventCursor_ = 0;
    playing_ = true;
    complete_ = false;
    // Start waits for the next tick, so play() itself calls no listener, and two calls before a
    // tick give a single Start.
    startPending_ = true;
    ++generation_;
    pose(0);
    return true;
}

// Keeps the movement, time and pose; only the playback ends. Called from a listener, the new
// generation also discards the events still waiting in that tick.
void Armature::stop() {
    playing_ = false;
    startPending_ = false;
    ++generation_;
}

bool Armature::showFrame(const std::string& movement, double time) {
    const ArmatureData::Movement* m = data_->findMovement(movement);
    if (!m) return false;
    movement_ = m;
    time_ = std::clamp(time, 0.0, m->duration);
    playing_ = false;
    complete_ = false;
    startPending_ = false;
    ++generation_;
    pose(time_);
    return true;
}

void Armature::pose(double time) {
    poseStale_ = false;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const KeyframeTrack* track = movement_ ? &movement_->tracks[i] : nullptr;
        // A bone the movement doesn't animate returns to its setup pose, so nothing lingers from
        // the previous movement.
        bones_[i]->applyPose(track && !track->empty() ? track->sample(time) : data_->bones[i].setup, offset_);
    }
}

void Armature::refreshPose() const {
    if (poseStale_) const_cast<Armature*>(this)->pose(time_);
}

const std::vector<Bone*>& Armature::getBones() const {
    refreshPose();
    return bones_;
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    refreshPose();
    Node::visit(renderer, parentTransform);
}

// The cursor makes each event fire once per pass and relies on events being sorted by time. The
// tolerance catches an event that rounding would leave just out of reach.
void Armature::collectEvents(double upTo) {
    const auto& events = movement_->events;
    while (eventCursor_ < events.size() && events[eventCursor_].time <= upTo + kTimeEpsilon)
        pending_.push_back({Pending::Kind::Frame, &events[eventCursor_++].name});
}

void Armature::tick(float dt) {
    if (!playing_ || !movement_) return;
    pending_.clear();
    if (startPending_) {
        startPending_ = false;
        pending_.push_back({Pending::Kind::Start, nullptr});
    }
    const double duration = movement_->duration;
    double target = time_ + dt;
    // With duration 0.5, time 0.4 and dt 0.7 the target is 1.1: two passes leave 0.6, then 0.1,
    // giving two LoopComplete events, and the events up to 0.1 are collected below.
    for (int passes = 0; loop_ && target + kTimeEpsilon >= duration; ++passes) {
        if (passes == kMaxLoopsPerTick) {
            target = std::fmod(target, duration);
            break;
        }
        collectEvents(duration);
        pending_.push_back({Pending::Kind::LoopComplete, nullptr});
        // The tolerance lets a pass end slightly early, which would leave a tiny negative time.
        target = std::max(0.0, target - duration);
        eventCursor_ = 0;
    }
    if (!loop_ && target + kTimeEpsilon >= duration) {
        time_ = duration;
        collectEvents(duration);
        playing_ = false;
        complete_ = true;
        pending_.push_back({Pending::Kind::Complete, nullptr});
    } else {
        time_ = target;
        collectEvents(time_);
    }
    // Nobody sees the bones while frames are not drawn (a bot playing headless): they are posed when
    // next drawn or asked for. Events and the end of a movement depend on the time alone.
    if (Director::getInstance()->getRenderer())
        pose(time_);
    else
        poseStale_ = true;
    if (!pending_.empty()) deliverPending();
}

void Armature::deliverPending() {
    // A listener may drop the last reference to this armature; keep it alive until the loop ends.
    retain();
    const unsigned generation = generation_;
    const std::string& movement = movement_->name;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Checked before every event, because the previous listener may have restarted, stopped or
        // removed the armature.
        if (generation_ != generation || !isRunning()) break;
        const Pending p = pending_[i];
        if (p.kind == Pending::Kind::Frame) {
            if (!frameListener_) continue;
            FrameEventListener listener = frameListener_;  // the listener may replace itself
            listener(this, *p.event, movement);
        } else {
            if (!movementListener_) continue;
            MovementListener listener = movementListener_;
            MovementEvent type = p.kind == Pending::Kind::Start      ? MovementEvent::Start
                                 : p.kind == Pending::Kind::Complete ? MovementEvent::Complete
                                                                     : MovementEvent::LoopComplete;
            listener(this, type, movement);
        }
    }
    pending_.clear();
    // Must stay last: this may destroy the armature.
    release();
}

}  // namespace engine
