#pragma once

namespace engine {

// How the design resolution maps onto the window. FixedWidth: the design width spans the window's
// width and the visible height follows the window's aspect; FixedHeight: the reverse.
enum class ResolutionPolicy { FixedWidth, FixedHeight };

}  // namespace engine
