#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class Bone;

// A skeletal animation made from registered armature data: one child Bone per bone, posed by the
// movement that plays. Its content size is the bounding box of the bones' images in their setup
// pose, and its anchor point sits on the skeleton's origin, so the armature's position is where
// the skeleton's (0, 0) goes.
//
// Playback advances in a timer of the armature's own (the scheduler pass of the frame), while the
// armature is on stage and not paused. Each tick, in this order: the Start event of a movement
// begun by play() since the last tick; the time moves on by the frame's dt; the bones are posed for
// the new time; then the frame events whose time was reached, in time order (an event at 0 counts
// in the first tick), and for a looping movement LoopComplete at each pass through the end followed
// by the next pass's events; a movement played once that reaches its end is no longer playing,
// is complete, and its Complete event comes last. A listener may play, stop, or remove the armature
// or its parent: the rest of that tick's events are then dropped.
class Armature : public Node {
public:
    enum class MovementEvent { Start, Complete, LoopComplete };
    enum class Loop { Default, Once, Forever };  // Default: as the movement says
    using MovementListener = std::function<void(Armature*, MovementEvent, const std::string& movement)>;
    using FrameEventListener =
        std::function<void(Armature*, const std::string& event, const std::string& movement)>;

    // Null (with a warning in the log) when no armature of that name is registered.
    static Armature* create(const std::string& name);

    // Starts a movement from its beginning, replacing the one that plays (which gets no Complete).
    // False, and nothing changes, for a movement the armature does not have.
    bool play(const std::string& movement, Loop loop = Loop::Default);
    // Freezes the pose; no further events until the next play().
    void stop();
    bool isPlaying() const { return playing_; }
    // The last movement played once has reached its end.
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovement() const;
    double getCurrentTime() const { return time_; }

    // Poses the bones at `time` of a movement without playing it and without events (tools, tests).
    bool showFrame(const std::string& movement, double time);

    bool hasMovement(const std::string& movement) const { return data_->findMovement(movement) != nullptr; }
    // In seconds; negative for an unknown movement.
    double getMovementDuration(const std::string& movement) const;

    void setMovementListener(MovementListener listener) { movementListener_ = std::move(listener); }
    void setFrameEventListener(FrameEventListener listener) { frameListener_ = std::move(listener); }

    const std::string& getArmatureName() const { return data_->name; }
    const ArmatureData& getArmatureData() const { return *data_; }
    Bone* getBone(const std::string& name) const;
    const std::vector<Bone*>& getBones() const;

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    Armature() = default;
    // For subclasses' create(): false when the name is not registered.
    bool initWithName(const std::string& name);

private:
    struct Pending {
        enum class Kind { Start, Frame, LoopComplete, Complete } kind;
        const std::string* event;
    };

    void tick(float dt);
    void collectEvents(double upTo);
    void deliverPending();
    void pose(double time);
    // Poses the bones for the current time if ticks skipped it.
    void refreshPose() const;

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone*> bones_;  // children
    Vec2 offset_;

    const ArmatureData::Movement* movement_ = nullptr;
    double time_ = 0;
    std::size_t eventCursor_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    unsigned generation_ = 0;  // bumped by play, stop and showFrame: a listener changed the playback
    // Ticks without a renderer (nothing is drawn) skip the posing; it is done when next needed.
    mutable bool poseStale_ = false;

    std::vector<Pending> pending_;
    MovementListener movementListener_;
    FrameEventListener frameListener_;
};

}  // namespace engine
