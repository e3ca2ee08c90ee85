#include "Classes/board/CookGrid.h"

CookGrid* CookGrid::create(int row, int col, const Grid& kind) {
    auto* cell = new CookGrid;
    if (!cell->init(row, col, kind)) {
        cell->release();
        return nullptr;
    }
    return engine::autoreleased(cell);
}

CookGrid::~CookGrid() = default;

bool CookGrid::init(int row, int col, const Grid& kind) {
    row_ = row;
    col_ = col;
    kind_ = kind;
    isNull_ = kind.isBarrier != "N";
    return true;
}

void CookGrid::SetMapLayer(CookMapLayer* board) { board_ = board; }
bool CookGrid::isNormal(int, int) const { return false; }
bool CookGrid::isBarrier(int, int) const { return true; }
void CookGrid::createCorner(int, int) {}
void CookGrid::createPiece(int, int) {}
void CookGrid::RemoveGrid() {}
void CookGrid::recoverToNormal() {}
void CookGrid::onAnimationEvent() {}
void CookGrid::replaceBy(const std::string&) {}
engine::Sprite* CookGrid::addBorder(const char*, float, float, float, int) { return nullptr; }
