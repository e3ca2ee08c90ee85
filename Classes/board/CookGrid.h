#pragma once

#include <string>

#include "Classes/data/KindRecords.h"
#include "engine/scene/Node.h"

class CookMapLayer;
class MyArmature;
namespace engine {
class Sprite;
}

// A board cell: decides whether its position is playable, draws the floor tile and its share of the
// board's border, and may carry layers that removals on it take off, each layer replacing the cell
// by the kind its record names. Owned by the board layer (a child) and referenced from its cell grid.
class CookGrid : public engine::Node {
public:
    static constexpr int kAnimationTag = 1;
    static constexpr int kBorderZ = 100;  // the corners inside holes
    static constexpr const char* kTileOdd = "UI/CookPiece/Cook_map.png";
    static constexpr const char* kTileEven = "UI/CookPiece/Cook_map2.png";
    static constexpr const char* kHolderImage = "UI/CookPiece/Cook_kongbai.png";
    static constexpr const char* kStraightImage = "UI/CookPiece/Cook_Piece_C_1.png";
    static constexpr const char* kOuterCornerImage = "UI/CookPiece/Cook_Piece_2.png";
    static constexpr const char* kInnerCornerImage = "UI/CookPiece/Cook_Piece_1.png";
    static constexpr const char* kHoleQuarterImage = "UI/CookPiece/Cook_Piece_C.png";
    // The kind a cell becomes when its objective is complete.
    static constexpr const char* kPlainKind = "X";

    static CookGrid* create(int row, int col, const Grid& kind);

    // Remembers the board and scales the cell by its cell size / 84.
    void SetMapLayer(CookMapLayer* board);
    CookMapLayer* getMapLayer() const { return board_; }

    // Read the board's cell grid; positions off the board count as having no cell.
    bool isNormal(int row, int col) const;
    bool isBarrier(int row, int col) const;

    // This cell's share of the board's outer frame, and the corners of playable cells that touch a
    // hole only diagonally.
    void createCorner(int row, int col);
    // The inner border of a hole.
    void createPiece(int row, int col);

    // Takes the top layer off; the successor kind replaces the cell when the animation ends.
    void RemoveGrid();
    // Turns the cell into a plain cell (its objective is complete).
    void recoverToNormal();

    int getRow() const { return row_; }
    void setRow(int row) { row_ = row; }
    int getCol() const { return col_; }
    void setCol(int col) { col_ = col; }
    bool getIsNull() const { return isNull_; }
    void setIsNull(bool isNull) { isNull_ = isNull; }
    bool getIsRemoveing() const { return isRemoveing_; }
    void setIsRemoveing(bool isRemoveing) { isRemoveing_ = isRemoveing; }
    // Objective counters, used when a cell serves as an objective icon in the HUD.
    int gettargetNum() const { return targetNum_; }
    void settargetNum(int value) { targetNum_ = value; }
    int gettargetNowNum() const { return targetNowNum_; }
    void settargetNowNum(int value) { targetNowNum_ = value; }
    int gettargetNowNum2() const { return targetNowNum2_; }
    void settargetNowNum2(int value) { targetNowNum2_ = value; }

    const Grid& getKind() const { return kind_; }
    engine::Sprite* getTile() const { return tile_; }
    MyArmature* getAnimation() const { return animation_; }
    // Transparent, cell-sized; the border pieces are its children.
    engine::Sprite* getHolder() const { return holder_; }

protected:
    CookGrid() = default;
    ~CookGrid() override;

private:
    bool init(int row, int col, const Grid& kind);
    void onAnimationEvent();
    // Builds the successor of kind `key` in this cell's place and takes this cell off the board.
    void replaceBy(const std::string& key);
    engine::Sprite* addBorder(const char* image, float x, float y, float rotation, int z = 0);

    int row_ = 0;
    int col_ = 0;
    bool isNull_ = true;
    bool isRemoveing_ = false;
    int targetNum_ = 0;
    int targetNowNum_ = 0;
    int targetNowNum2_ = 0;
    bool recovering_ = false;
    bool replaced_ = false;
    Grid kind_;
    engine::Sprite* tile_ = nullptr;
    MyArmature* animation_ = nullptr;
    engine::Sprite* holder_ = nullptr;
    CookMapLayer* board_ = nullptr;
};
