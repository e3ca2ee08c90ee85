#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace renderdemo {

// A scene with every kind of render node, drawn from art made in code (no content files needed):
// sprites (tint, rotation, flips, additive, opacity), a character-atlas label, TrueType labels
// (wrapped, aligned, Chinese), a colour layer, a progress bar, an inverted clipping node, a render
// texture with erased holes, a nine-slice panel, a menu, a scroll view and particles.
// It reacts to the finger: the menu button counts taps, a marker follows the finger and the list
// scrolls. Used by the golden-image test and by cook-render-demo.
engine::Scene* createScene();

// The text of the tap counter, for tests.
std::string tapCounterText(engine::Scene* scene);

}  // namespace renderdemo
