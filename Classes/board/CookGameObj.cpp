#include "Classes/board/CookGameObj.h"

CookGameObj* CookGameObj::create(int row, int col, const std::string& code, bool allowAction) {
    auto* piece = new CookGameObj;
    if (!piece->init(row, col, code, allowAction)) {
        piece->release();
        return nullptr;
    }
    return engine::autoreleased(piece);
}

CookGameObj::~CookGameObj() = default;

bool CookGameObj::init(int row, int col, const std::string&, bool) {
    row_ = row;
    col_ = col;
    return true;
}

void CookGameObj::SetMapLayer(CookMapLayer* board) { board_ = board; }
void CookGameObj::ChangeObjSkillType(SkillType type) { objSkillType_ = type; }
void CookGameObj::RemoveObj(SkillType type) { createSkill_ = type; }
void CookGameObj::RemoveObjAction() {}
void CookGameObj::UseAction() {}
void CookGameObj::SelectMe() { isSelect_ = true; }
void CookGameObj::UnSelectMe() { isSelect_ = false; }
void CookGameObj::MoveDownAnimation() { isMoveing_ = true; }
void CookGameObj::MoveDownEndAnimation() { isMoveing_ = false; }
void CookGameObj::PlayRemoving() {}
void CookGameObj::propSelect() {}
void CookGameObj::propUnSelect() {}
engine::Color3B CookGameObj::getScoreColor() const { return engine::Color3B(255, 255, 255); }
void CookGameObj::RemoveGameObj() {}
bool CookGameObj::chooseKind(const std::string&) { return true; }
void CookGameObj::attachBody() {}
void CookGameObj::addFixedAction(const std::string&) {}
void CookGameObj::addRandomAction() {}
void CookGameObj::addActionOverlay(const std::string&, const std::string&) {}
void CookGameObj::applyLateGift() {}
void CookGameObj::playBody(const std::string&) {}
void CookGameObj::onRemoveEnd() {}
CookGameObj* CookGameObj::placeSuccessor(const std::string&, SkillType) { return nullptr; }
