#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Vec2.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/VirtualClock.h"

namespace engine {
class Node;
class RecordingAudioDevice;
class Scene;
}  // namespace engine

namespace engine::headless {

// Runs the director without a window, for tests and tools: a fixed frame step, a virtual clock, a
// renderer that draws nothing, a recording audio device, and touches injected at design points.
// Destroying the runner tears the director down.
class HeadlessRunner {
public:
    // Null: frames are visited and counted by a renderer that draws nothing. None: no renderer at
    // all, for runs nobody looks at (the bot): nodes are not visited and pictures are not decoded
    // (their sizes come from the files' headers), which is most of a headless start-up.
    enum class Drawing { Null, None };

    explicit HeadlessRunner(double frameStep = 1.0 / 60.0, unsigned long long seed = 1,
                            Drawing drawing = Drawing::Null);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Shows the scene: at once when none runs yet, else from the next frame.
    void run(Scene* scene);
    void step(int frames = 1);
    // Steps as many whole frames as `seconds` needs (rounded up).
    void stepSeconds(double seconds);
    double frameStep() const { return frameStep_; }
    unsigned long long frame() const;

    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled(Vec2 point);
    // Began and ended at one point, with a frame in between.
    void tap(Vec2 point);
    // Began at `from`, `moves` evenly spaced moves ending at `to` (a frame after each), ended at `to`.
    void drag(Vec2 from, Vec2 to, int moves = 4);
    void backKey();

    // Follows child tags from the running scene: find({963855, 963853}).
    Node* find(std::initializer_list<int> tags) const;
    Node* find(const std::vector<int>& tags) const;

    VirtualClock& clock() { return clock_; }
    NullRenderer& renderer() { return renderer_; }
    RecordingAudioDevice& audio() { return *audio_; }

private:
    double frameStep_;
    VirtualClock clock_;
    NullRenderer renderer_;
    RecordingAudioDevice* audio_;
};

}  // namespace engine::headless
