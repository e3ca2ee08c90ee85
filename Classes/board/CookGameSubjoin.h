#pragma once

#include <string>

#include "Classes/data/KindRecords.h"
#include "engine/scene/Node.h"

class CookMapLayer;
class MyArmature;

// An overlay on a cell (a cage, a crust): it may lock the piece under it, keep it from falling and
// take the hits meant for its cell, losing one layer per hit. Owned by the board layer (a child) and
// referenced from its overlay grid.
class CookGameSubjoin : public engine::Node {
public:
    static constexpr int kAnimationTag = 1;
    static constexpr int kAnimationZ = 2;
    static constexpr int kBoardZ = 2000;
    // The overlay code of "no overlay".
    static constexpr const char* kNoOverlay = "@";

    static CookGameSubjoin* create(int row, int col, const std::string& code);

    // Remembers the board and scales the overlay by its cell size / 84.
    void SetMapLayer(CookMapLayer* board);
    CookMapLayer* getMapLayer() const { return board_; }

    // Takes one layer off: the successor kind (or nothing) takes the overlay's place at the removal
    // animation's first frame event, while the old overlay finishes its animation on screen.
    void RemoveSubjoin();

    int getRow() const { return row_; }
    void setRow(int row) { row_ = row; }
    int getCol() const { return col_; }
    void setCol(int col) { col_ = col; }
    bool getIsRemoveing() const { return isRemoveing_; }
    void setIsRemoveing(bool isRemoveing) { isRemoveing_ = isRemoveing; }

    const Subjoin& getKind() const { return kind_; }
    MyArmature* getAnimation() const { return animation_; }

protected:
    CookGameSubjoin() = default;
    ~CookGameSubjoin() override;

private:
    bool init(int row, int col, const std::string& code);
    // The first frame event of the removal: the successor takes the grid entry.
    void onRemoveEvent();

    int row_ = 0;
    int col_ = 0;
    bool isRemoveing_ = false;
    bool eventSeen_ = false;
    Subjoin kind_;
    MyArmature* animation_ = nullptr;
    CookMapLayer* board_ = nullptr;
};
