#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace renderdemo {

// A scene of skeletal animations and a layout, drawn from the demo art (no content files needed).
// Armatures: one in its setup pose, one looping "demo_Static", one playing "demo_Remove" once (its
// "RemoveEnd" frame event puts a fresh fruit in its place, as the game does), and a large turned
// one looping. A layout (every widget kind) comes in with its "Add" animation, whose end plays the
// looping "on"; its button counts taps and its check box toggles.
// Registers the armature file "demo/Demo_fruit.ExportJson" and loads "demo/Demo_UI.ExportJson"
// from text; callers that run it in tests reset ArmatureDataManager and LayoutReader afterwards.
engine::Scene* createAnimationScene();

// The events heard so far ("Start RemoveEnd Complete", "Add ended", "Taps: 2"), for tests.
std::string animationEventsText(engine::Scene* scene);
std::string layoutMessageText(engine::Scene* scene);

}  // namespace renderdemo
