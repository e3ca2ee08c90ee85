#include "Classes/board/CookGameSubjoin.h"

CookGameSubjoin* CookGameSubjoin::create(int row, int col, const std::string& code) {
    auto* overlay = new CookGameSubjoin;
    if (!overlay->init(row, col, code)) {
        overlay->release();
        return nullptr;
    }
    return engine::autoreleased(overlay);
}

CookGameSubjoin::~CookGameSubjoin() = default;

bool CookGameSubjoin::init(int row, int col, const std::string&) {
    row_ = row;
    col_ = col;
    return true;
}

void CookGameSubjoin::SetMapLayer(CookMapLayer* board) { board_ = board; }
void CookGameSubjoin::RemoveSubjoin() {}
void CookGameSubjoin::onRemoveEvent() {}
