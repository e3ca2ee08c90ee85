#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/board/CookBoardMask.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class CookGameObj;
class CookGameScene;
class CookGameSubjoin;
class CookGrid;
class CookMoveLogic;
class CookPropsSprite;
class CookRemoveLogic;

// The board of one level: the three grids (cells, pieces, overlays), their layout on screen, the
// start-up from the level file (gifts, chain-free start), the board mask, and the entry point for
// the game scene's touches and frames. Position (row, col) is entry col + row × width of every grid;
// row 0 is the top row. Grid entries do not own: cells, pieces and overlays are children of this
// layer, and an entry is cleared or replaced before its object leaves the layer.
class CookMapLayer : public engine::Layer {
public:
    // Drawing order within the layer.
    static constexpr int kZCell = 0;
    static constexpr int kZPiece = 1000;
    static constexpr int kZOverlay = 2000;
    static constexpr int kZMask = 10000;
    static constexpr int kZPropPanel = 10001;
    static constexpr int kZPropIcon = 10002;
    static constexpr int kZRemoveEffect = 1200000;
    static constexpr int kTagPropPanel = 11111;
    static constexpr int kTagRemoveHolder = 55555;
    static constexpr float kPropAimBelow = 20;
    // The gift bookkeeping keeps per-cell lists of this size.
    static constexpr int kMaxCells = 81;
    // Art size of one cell: board objects are scaled by cellSize / kArtCellSize.
    static constexpr float kArtCellSize = 84.0f;

    // Builds the board of `level`. Null, with an error naming the level file, when the level could
    // not be loaded or cannot be laid out (no board is ever built from a refused file).
    static CookMapLayer* create(int level);

    void SetGameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookGameScene* getGameScene() const { return m_gameScene; }

    // --- layout ---
    // The screen position of a cell's centre; stores the cell size as a side effect.
    engine::Vec2 positionOfItem(int row, int col);
    float getCellSize() const { return m_cellSize; }
    // cellSize / 84: the scale of pieces, cells and overlays.
    float getObjScale() const { return m_cellSize / kArtCellSize; }

    // --- grids ---
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getPlayMode() const { return m_playMode; }
    bool isInside(int row, int col) const { return row >= 0 && col >= 0 && row < m_height && col < m_width; }
    int indexOf(int row, int col) const { return col + row * m_width; }
    // Off the board: null (and setting does nothing). Read in every frame's scans: inline.
    CookGameObj* getObj(int row, int col) const {
        return isInside(row, col) && !m_objs.empty() ? m_objs[indexOf(row, col)] : nullptr;
    }
    void setObj(int row, int col, CookGameObj* piece);
    CookGrid* getGrid(int row, int col) const {
        return isInside(row, col) && !m_grids.empty() ? m_grids[indexOf(row, col)] : nullptr;
    }
    void setGrid(int row, int col, CookGrid* cell);
    CookGameSubjoin* getSubjoin(int row, int col) const {
        return isInside(row, col) && !m_subjoins.empty() ? m_subjoins[indexOf(row, col)] : nullptr;
    }
    void setSubjoin(int row, int col, CookGameSubjoin* overlay);
    // A playable cell stands at (row, col) (its kind is no barrier).
    bool isPlayable(int row, int col) const;
    const std::vector<CookGameObj*>& getObjMatrix() const { return m_objs; }
    // Changes whenever an entry of the piece grid does, so that what is worked out from the grid
    // alone can be kept until then.
    unsigned long long getObjMatrixVersion() const { return m_objsVersion; }
    const std::vector<CookGrid*>& getGridMatrix() const { return m_grids; }
    const std::vector<CookGameSubjoin*>& getSubjoinMatrix() const { return m_subjoins; }
    // Empties the three grids (the board then reads as empty). When the board leaves the stage, or
    // when leaving the level has taken its objects away, so that no entry names a freed one.
    void releaseMatrices();

    CookRemoveLogic* getRemoveLogic() const { return m_removeLogic; }
    CookMoveLogic* getMoveLogic() const { return m_moveLogic; }
    // The board can never give the player a move again: no arrangement of its pieces has one, or it
    // has gone on for kRestlessSeconds without letting the player move (a refill of one or two
    // colours lines up by itself for ever). The level-play layer then ends the level.
    bool isStuckForGood() const;
    static constexpr float kRestlessSeconds = 60;
    engine::Sprite* getPropPanel() const { return m_propPanel; }
    // The mask: one picture over the pieces (the background but over the playable cells, the
    // border over it), baked when first drawn and again when the board's shape has changed.
    CookBoardMask* getMaskNode() const { return m_maskNode; }

    // --- building (run once by create) ---
    void InitMatrix();
    // Puts a new random piece at (row, col); true, after taking it away again, when it lies in a
    // row or column line of three or more.
    bool resetObj(int row, int col);
    void mask();
    void bakeMask();

    // --- per frame and touches (called by the game scene) ---
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;
    bool TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);

    // --- reports to the game scene ---
    void GameMove();
    void RemoveObj(CookGameObj* piece);
    void RemoveGrid(CookGrid* cell);
    void addTime();
    void addTimeAnim(engine::Vec2 point);
    void toRemoveExistingSkill();

    // The piece's removal animation, above the mask.
    void showRemove(CookGameObj* piece);

    // --- props (dragged from the prop bar onto a piece) ---
    static constexpr int kTagPropIcon = 500;
    static constexpr int kTagHammer = 78977;
    static constexpr int kTagHammerArmature = 78978;
    static constexpr int kTagBottle = 1233211;
    static constexpr int kZPropEffect = 100002;
    static constexpr int kZMissile = 100003;
    CookPropsSprite* getSelectedProp() const { return m_selectedProp; }
    bool getPropBusy() const { return m_propBusy; }
    engine::Node* getPropIcon() const { return m_propIcon; }
    CookGameObj* getPropTarget() const { return m_propTarget; }
    int getShovelRow() const { return m_shovelRow; }
    // The prop buttons, types 1 to 4.
    std::vector<CookPropsSprite*> getPropButtons() const;
    // Aims (apply false) or uses (apply true) the selected prop at a point of the board.
    // The finger at `point` drags the selected prop: it highlights what the prop would take, or uses it.
    void moveSkill(engine::Vec2 point, bool apply);
    // Where a finger touches the prop button of `type` (1 hammer, 2 shovel, 3 missile, 4 bottle), and
    // where it lets go of that prop to aim it at (row, col); nothing without such a button or cell.
    std::optional<engine::Vec2> propButtonPoint(int type) const;
    std::optional<engine::Vec2> propDropPoint(int type, int row, int col) const;
    // Highlights: 1 the piece, 2 its column, 3 its row, 4 its colour (with apply, those pieces are
    // removed instead), 5 the piece and its eight neighbours.
    void selectGameObj(int mode, int row, int col, bool apply);
    void cancelGameObjchenk();
    // The steps of the prop effects.
    void removeDanxiao(engine::Node* holder, CookGameObj* target);
    void removeDanxiao1(engine::Node* holder, CookGameObj* target);
    void removehengxiao(CookGameObj* leftmost);
    void removeHfruitOneByOne(CookGameObj* piece, bool first);
    void removeOneFruit(CookGameObj* piece);
    void removeVFruit1(engine::Node* missile);
    void removeFruitByColor();
    void qklReachCallBack(engine::Node* meteor);
    void moveCallback(engine::Node* meteor, CookGameObj* piece);
    void laterRemoveCallback(CookGameObj* piece);

    // The level whose board this is.
    int getLevel() const { return m_level; }

    // Registers an animation export file named in a kind table (or the code) once; a file that is
    // no data path, or that failed once, is reported once (naming `table`) and not tried again.
    static void registerArmatureFile(const std::string& file, const char* table);

    void onExit() override;

protected:
    CookMapLayer() = default;
    ~CookMapLayer() override;
    bool init(int level);

private:
    void registerArmatureFiles();
    void buildPropPanel();
    void buildPieces();
    void buildSubjoins();
    void startWithoutChains();
    void placeLateGifts();
    // Marks the cells that the level's tutorial keeps free of gift specials.
    void readTutorialExclusions(std::vector<bool>& excluded);
    CookGameObj* placeNewObj(int row, int col, const std::string& code);
    // Takes a piece that never showed off the board and gives its body back to the pool.
    void discardObj(CookGameObj* piece);
    bool propButtonContains(engine::Node* button, engine::Vec2 point) const;
    // Where a touch picks the button (a little taller than the button, upwards).
    engine::Rect propButtonArea(const engine::Node* button) const;
    CookPropsSprite* propButtonOf(int type) const;
    // A dragged prop aims kPropAimBelow points under the finger, set off by this part of the button.
    static engine::Vec2 propAimOffset(const engine::Node* button);
    // Decides what a touch on a prop button does; false declines the touch.
    bool pickProp(CookPropsSprite* button, engine::Vec2 point);
    void setPropTarget(CookGameObj* piece);
    // Removes a piece hit by a prop, unless it is already gone or going.
    void propRemove(CookGameObj* piece);
    // Runs `step` after `delay` seconds on this layer, keeping `piece` alive until then.
    void later(double delay, CookGameObj* piece, std::function<void()> step);
    void useHammer(CookGameObj* target);
    void useShovel(CookGameObj* target);
    void useMissile(CookGameObj* target);
    void useBottle(CookGameObj* target);

    int m_level = 0;
    int m_width = 0;
    int m_height = 0;
    float m_cellSize = 0;
    int m_playMode = 0;
    std::vector<CookGrid*> m_grids;
    std::vector<CookGameObj*> m_objs;
    unsigned long long m_objsVersion = 0;
    // Cells the level's tutorial keeps free of gift specials (start-up only).
    std::vector<bool> m_giftExcluded;
    std::vector<CookGameSubjoin*> m_subjoins;
    CookRemoveLogic* m_removeLogic = nullptr;
    CookMoveLogic* m_moveLogic = nullptr;
    CookGameScene* m_gameScene = nullptr;
    engine::Sprite* m_propPanel = nullptr;
    CookBoardMask* m_maskNode = nullptr;
    std::vector<bool> m_maskShape;  // the playable cells the mask was baked for
    bool m_maskStale = false;       // to be baked when next drawn
    CookPropsSprite* m_selectedProp = nullptr;
    engine::Node* m_propIcon = nullptr;
    bool m_propBusy = false;
    CookGameObj* m_propTarget = nullptr;  // retained while an effect waits for it
    int m_shovelRow = -1;
    // Pieces a prop effect will still reach, retained until then (or until the board goes).
};
