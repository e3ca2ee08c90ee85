#pragma once

// Tags of the timed actions that other code looks for on the board's pieces, cells and overlays.
namespace CookActionTags {

// A piece's swap, fall, slide or reshuffle move: while one runs, the piece counts as moving.
inline constexpr int kMove = 100;
// An action that keeps the board busy until it ends (the hint's pulse on a piece is one).
inline constexpr int kBusy = 101;

}  // namespace CookActionTags
