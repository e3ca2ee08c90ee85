#pragma once

#include <string>
#include <vector>

class CookMapLayer;

// What must hold of a board between frames, for tests and tools: every position has a cell; every
// piece's Row and Col match its grid entry; no piece stands in two entries; no piece or overlay
// stands on a hole; every grid object is a child of the board; a piece shows its body, except
// while it is being removed.
class CookBoardCheck {
public:
    // One line per broken rule, naming the position; empty when the board is sound.
    static std::vector<std::string> problems(const CookMapLayer& board);
};
