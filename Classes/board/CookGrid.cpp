/*
 * Builds one board cell from its kind record, draws the frame between playable cells and holes,
 * and swaps the cell for its successor when a layer comes off. The border pieces hang on an
 * invisible holder sprite and are chosen by asking the board about neighbouring cells, so a cell
 * needs its board, and its place in the board's grid, before they are drawn. RemoveGrid and
 * recoverToNormal both start an animation or a timer that leads to onAnimationEvent, which picks
 * the next kind and leaves the exchange to replaceBy. The cell then leaves the board, and
 * replaced_ makes later events harmless.
 */
#include "Classes/board/CookGrid.h"

#include "Classes/app/CookSoundController.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"
#include "Classes/data/CookGridData.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {
// Shared by the timers of RemoveGrid and recoverToNormal, which both end in onAnimationEvent.
const char* const kReplaceKey = "CookGrid.replace";
// Art size of one cell; a holder without its image takes it, so the border still lands around the
// cell when only the art is missing.
constexpr float kArtCellSize = 84.0f;

// The size of an image (zero when it is missing), without making a sprite of it.
engine::Size imageSize(const char* image) {
    // Goes through the texture cache, so asking for the same image for each cell does not load it
    // again.
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(image);
    return texture ? texture->getContentSize() : engine::Size();
}

}  // namespace

CookGrid* CookGrid::create(int row, int col, const Grid& kind) {
    auto* cell = new CookGrid;
    if (!cell->init(row, col, kind)) {
        cell->release();
        return nullptr;
    }
    return engine::autoreleased(cell);
}

// The cell takes no retain of its own on the animation and relies on it being a child. Both
// callbacks capture this cell, so they are cleared here.
CookGrid::~CookGrid() {
    // The animation may outlive the cell (a listener of its own holds it while it runs).
    if (animation_) {
        animation_->setMovementListener(nullptr);
        animation_->setFrameEventListener(nullptr);
    }
}

bool CookGrid::init(int row, int col, const Grid& kind) {
    row_ = row;
    col_ = col;
    kind_ = kind;
    // Whatever is not "N" leaves the cell without tile and animation, whereas isNormal treats just
    // "Y" as a barrier.
    isNull_ = kind_.isBarrier != "N";
    if (!isNull_) {
        // Rows below zero get no tile. The others alternate like a chessboard: row 2, column 3
        // sums to 5 and takes the odd tile, row 2, column 4 sums to 6 and takes the even one.
        if (row >= 0) {
            tile_ = engine::Sprite::create((row + col) % 2 != 0 ? kTileOdd : kTileEven);
            addChild(tile_);
        }
        if (kind_.armatureFile != "N") {
            animation_ = MyArmature::create(kind_.armatureName);
            if (animation_) {
                addChild(animation_, 0, kAnimationTag);
                MyArmature::playMovement(animation_, kind_.animName + "_Static");
            }
        }
    }
    holder_ = engine::Sprite::create(kHolderImage);
    holder_->setOpacity(0);
    // The border pieces are the holder's children and must show although the holder does not.
    holder_->setCascadeOpacityEnabled(false);
    if (holder_->getContentSize().width <= 0 || holder_->getContentSize().height <= 0)
        holder_->setContentSize(engine::Size(kArtCellSize, kArtCellSize));
    addChild(holder_);
    // The cell is as large as its holder, and the border positions are fractions of that same
    // size.
    setContentSize(holder_->getContentSize());
    return true;
}

// The scale sits on the cell itself, so tile, animation and borders shrink or grow together and
// the border code can work in unscaled units.
void CookGrid::SetMapLayer(CookMapLayer* board) {
    board_ = board;
    if (board_) setScale(board_->getObjScale());
}

// Answers from the board's current grid, so the result for a cell changes as soon as setGrid
// stores another one there. Without a board, or with an empty grid entry, the answer is false.
bool CookGrid::isNormal(int row, int col) const {
    CookGrid* cell = board_ ? board_->getGrid(row, col) : nullptr;
    return cell && cell->kind_.isBarrier != "Y";
}

bool CookGrid::isBarrier(int row, int col) const {
    return !isNormal(row, col);
}

engine::Sprite* CookGrid::addBorder(const char* image, float x, float y, float rotation, int z) {
    engine::Sprite* piece = engine::Sprite::create(image);
    piece->setPosition(x, y);
    piece->setRotation(rotation);
    holder_->addChild(piece, z);
    return piece;
}

// Row 0 is the top row while y grows upwards, so row - 1 lies towards h. The rotation follows from
// where the playable cell lies as seen from the border piece. A straight piece uses 0 for above,
// 180 for below, -90 for left and 90 for right. An outer corner uses 0 for upper left, 90 for
// upper right, -90 for lower left and 180 (or -180) for lower right.
void CookGrid::createCorner(int row, int col) {
    if (!board_) return;
    const int width = board_->getWidth();
    const int height = board_->getHeight();
    const float w = holder_->getContentSize().width;
    const float h = holder_->getContentSize().height;
    // Half of these sizes pushes a piece just outside the cell: with h = 84 and a straight piece
    // 10 high, the top frame is centred at y = 89. A missing image gives zero and centres the
    // piece on the edge itself.
    const engine::Size p = imageSize(kOuterCornerImage);
    const engine::Size q = imageSize(kStraightImage);
    auto N = [this](int r, int c) { return isNormal(r, c); };
    auto B = [this](int r, int c) { return isBarrier(r, c); };
    const bool self = N(row, col);

    // Inside a hole: the corner of a playable cell that touches this one only diagonally.
    if (B(row, col)) {
        // Both side neighbours must be barriers, because a playable one gets its edge from
        // createPiece. In a hole at (2, 2) with (1, 1) playable and (1, 2) and (2, 1) barriers, an
        // 84 wide holder puts the corner at (21, 63), its upper left quarter.
        if (row > 0 && col > 0 && N(row - 1, col - 1) && B(row - 1, col) && B(row, col - 1))
            addBorder(kOuterCornerImage, 0.25f * w, 0.75f * h, 0, kBorderZ);
        if (row > 0 && col + 1 < width && N(row - 1, col + 1) && B(row - 1, col) && B(row, col + 1))
            addBorder(kOuterCornerImage, 0.75f * w, 0.75f * h, 90, kBorderZ);
        if (row + 1 < height && col > 0 && N(row + 1, col - 1) && B(row + 1, col) && B(row, col - 1))
            addBorder(kOuterCornerImage, 0.25f * w, 0.25f * h, -90, kBorderZ);
        if (row + 1 < height && col + 1 < width && N(row + 1, col + 1) && B(row + 1, col) && B(row, col + 1))
            addBorder(kOuterCornerImage, 0.75f * w, 0.25f * h, 180, kBorderZ);
    }

    // The outer frame along the board's edges.
    if (col == 0) {
        if (self) {
            addBorder(kStraightImage, -q.width / 2, 0.75f * h, 90);
            addBorder(kStraightImage, -q.width / 2, 0.25f * h, 90);
        } else {
            // A hole on the edge has no frame of its own; it closes the end of the frame that its
            // playable neighbour along the edge draws.
            if (row > 0 && N(row - 1, 0)) addBorder(kOuterCornerImage, -p.width / 2, h - p.height / 2, 90);
            if (row + 1 < height && N(row + 1, 0))
                addBorder(kOuterCornerImage, -p.width / 2, p.height / 2, 180);
        }
    }
    if (col == width - 1) {
        if (self) {
            addBorder(kStraightImage, w + q.width / 2, 0.75f * h, -90);
            addBorder(kStraightImage, w + q.width / 2, 0.25f * h, -90);
        } else {
            if (row > 0 && N(row - 1, col))
                addBorder(kOuterCornerImage, w + p.width / 2, h - p.height / 2, 0);
            if (row + 1 < height && N(row + 1, col))
                addBorder(kOuterCornerImage, w + p.width / 2, p.height / 2, -90);
        }
    }
    if (row == 0) {
        if (self) {
            addBorder(kStraightImage, 0.25f * w, h + q.height / 2, 180);
            addBorder(kStraightImage, 0.75f * w, h + q.height / 2, 180);
        } else {
            if (col > 0 && N(0, col - 1)) addBorder(kOuterCornerImage, p.width / 2, h + p.height / 2, -90);
            if (col + 1 < width && N(0, col + 1))
                addBorder(kOuterCornerImage, w - p.width / 2, h + p.height / 2, -180);
        }
    }
    if (row == height - 1) {
        if (self) {
            addBorder(kStraightImage, 0.25f * w, -q.height / 2, 0);
            addBorder(kStraightImage, 0.75f * w, -q.height / 2, 0);
        } else {
            if (col > 0 && N(row, col - 1)) addBorder(kOuterCornerImage, p.width / 2, -p.height / 2, 0);
            if (col + 1 < width && N(row, col + 1))
                addBorder(kOuterCornerImage, w - p.width / 2, -p.height / 2, 90);
        }
    }
    // The board's four outer corners.
    if (self) {
        // The two frames of a corner cell stop at its sides, so the diagonal gap between them
        // needs a piece of its own.
        if (row == 0 && col == 0) addBorder(kOuterCornerImage, -p.width / 2, h + p.height / 2, 180);
        if (row == 0 && col == width - 1)
            addBorder(kOuterCornerImage, w + p.width / 2, h + p.height / 2, -90);
        if (row == height - 1 && col == 0) addBorder(kOuterCornerImage, -p.width / 2, -p.height / 2, 90);
        if (row == height - 1 && col == width - 1)
            addBorder(kOuterCornerImage, w + p.width / 2, -p.height / 2, 0);
    }
}

// Fills a hole with four quarters, then turns those next to playable cells into edges. Rows above
// and below are decided first; side neighbours add an inner corner there or, failing that, a
// vertical edge. With just the cells above and to the left playable, the upper left becomes an
// inner corner, the upper right a level edge, the lower left a vertical edge, and the lower right
// stays plain.
void CookGrid::createPiece(int row, int col) {
    if (!board_) return;
    const int width = board_->getWidth();
    const int height = board_->getHeight();
    const float w = holder_->getContentSize().width;
    const float h = holder_->getContentSize().height;
    engine::Sprite* tl = addBorder(kHoleQuarterImage, 0.25f * w, 0.75f * h, 0);
    engine::Sprite* tr = addBorder(kHoleQuarterImage, 0.75f * w, 0.75f * h, 0);
    engine::Sprite* bl = addBorder(kHoleQuarterImage, 0.25f * w, 0.25f * h, 0);
    engine::Sprite* br = addBorder(kHoleQuarterImage, 0.75f * w, 0.25f * h, 0);
    auto set = [](engine::Sprite* quarter, const char* image, float rotation) {
        quarter->setTexture(image);
        quarter->setRotation(rotation);
    };
    const bool left = col > 0 && !isBarrier(row, col - 1);
    const bool right = col + 1 < width && !isBarrier(row, col + 1);

    if (row >= 1 && !isBarrier(row - 1, col)) {
        set(tl, left ? kInnerCornerImage : kStraightImage, 0);
        if (right)
            set(tr, kInnerCornerImage, 90);
        else
            set(tr, kStraightImage, 0);
    } else {
        if (left) set(tl, kStraightImage, -90);
        if (right) set(tr, kStraightImage, 90);
    }
    if (row + 1 < height && !isBarrier(row + 1, col)) {
        if (left)
            set(bl, kInnerCornerImage, -90);
        else
            set(bl, kStraightImage, 180);
        set(br, right ? kInnerCornerImage : kStraightImage, 180);
    } else {
        if (left) set(bl, kStraightImage, -90);
        if (right) set(br, kStraightImage, 90);
    }
}

void CookGrid::RemoveGrid() {
    isRemoveing_ = true;
    const std::string movement = kind_.animName + "_Remove";
    const bool playing = MyArmature::playMovement(animation_, movement);
    if (playing) {
        // The name is checked as well as the event, so a "_Static" movement played later through
        // the same listener does not count as a finished removal.
        animation_->setMovementListener([this, movement](engine::Armature*,
                                                         engine::Armature::MovementEvent event,
                                                         const std::string& name) {
            if (event == engine::Armature::MovementEvent::Complete && name == movement) onAnimationEvent();
        });
    }
    if (board_) board_->RemoveGrid(this);
    CookSoundController::shareSoundController()->effectSound(kind_.removeSound);
    // Without its animation the layer goes in the next frame.
    if (!playing) scheduleOnce([this](float) { onAnimationEvent(); }, 0, kReplaceKey);
}

void CookGrid::recoverToNormal() {
    // A removal already under way wins, and its own successor is used.
    if (isRemoveing_) return;
    isRemoveing_ = true;
    recovering_ = true;
    if (MyArmature::playMovement(animation_, kind_.animName + "_Static")) {
        // The first event of any sort ends the recovery.
        animation_->setMovementListener([this](engine::Armature*, engine::Armature::MovementEvent,
                                               const std::string&) { onAnimationEvent(); });
        animation_->setFrameEventListener(
            [this](engine::Armature*, const std::string&, const std::string&) { onAnimationEvent(); });
    } else {
        scheduleOnce([this](float) { onAnimationEvent(); }, 0, kReplaceKey);
    }
}

// Several events can arrive for one change, such as a frame event followed by a movement event;
// after the first replacement the rest are ignored. Recovery takes precedence over removeTo, so
// the plain kind replaces the cell whatever its record says.
void CookGrid::onAnimationEvent() {
    if (replaced_) return;
    if (recovering_) {
        replaceBy(kPlainKind);
    } else if (kind_.removeTo != "N") {
        replaceBy(kind_.removeTo);
    } else {
        // No successor kind: the cell stays as it is and may be hit again.
        isRemoveing_ = false;
        MyArmature::playMovement(animation_, kind_.animName + "_Static");
    }
}

void CookGrid::replaceBy(const std::string& key) {
    if (replaced_) return;
    replaced_ = true;
    // Called from the animation's listener or a timer of this cell: it must outlive the call.
    retain();
    autorelease();
    if (animation_) {
        animation_->setMovementListener(nullptr);
        animation_->setFrameEventListener(nullptr);
    }
    // Only the cell the grid holds is replaced; a cell outside the grid (an icon) just goes.
    if (board_ && board_->getGrid(row_, col_) == this) {
        CookGrid* next = CookGrid::create(row_, col_, CookGridData::SharedGridData()->GetGridByKey(key));
        // The board must be set first, since createCorner and createPiece return at once without
        // it.
        next->SetMapLayer(board_);
        next->setPosition(getPosition());
        board_->addChild(next, getZOrder());
        // The new cell has to be in the grid before its borders are drawn: isNormal looks up the
        // cell by row and column and would otherwise still judge the old kind.
        board_->setGrid(row_, col_, next);
        next->createCorner(row_, col_);
        if (next->kind_.isBarrier == "Y") next->createPiece(row_, col_);
    }
    if (animation_) {
        animation_->removeFromParent();
        // Cleared because the child link was what kept the animation, and the destructor would
        // otherwise use the pointer again.
        animation_ = nullptr;
    }
    removeFromParent();
}
