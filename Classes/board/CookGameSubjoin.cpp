#include "Classes/board/CookGameSubjoin.h"

#include "Classes/app/CookSoundController.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookGameSubjoinData.h"

namespace {
const char* const kRemoveKey = "CookGameSubjoin.remove";
}

CookGameSubjoin* CookGameSubjoin::create(int row, int col, const std::string& code) {
    auto* overlay = new CookGameSubjoin;
    if (!overlay->init(row, col, code)) {
        overlay->release();
        return nullptr;
    }
    return engine::autoreleased(overlay);
}

CookGameSubjoin::~CookGameSubjoin() {
    // A handed-over animation lives on in the pool; it must not call back into a freed overlay.
    if (animation_) {
        animation_->setMovementListener(nullptr);
        animation_->setFrameEventListener(nullptr);
        animation_->release();
    }
}

bool CookGameSubjoin::init(int row, int col, const std::string& code) {
    row_ = row;
    col_ = col;
    if (code == kNoOverlay) return true;
    kind_ = CookGameSubjoinData::SharedGameSubjoinData()->GetSubjoinForKey(code);
    animation_ = MyArmature::create(kind_.armatureName);
    if (animation_) {
        animation_->retain();  // held while it is this overlay's, also after the pool lets it go
        MyArmature::playMovement(animation_, kind_.animName + "_Static");
        addChild(animation_, kAnimationZ, kAnimationTag);
        setContentSize(animation_->getContentSize());
    }
    return true;
}

void CookGameSubjoin::SetMapLayer(CookMapLayer* board) {
    board_ = board;
    if (board_) setScale(board_->getObjScale());
}

void CookGameSubjoin::RemoveSubjoin() {
    // Once replaced, the old overlay only finishes its animation.
    if (eventSeen_) return;
    isRemoveing_ = true;
    const std::string movement = kind_.animName + "_Remove";
    if (MyArmature::playMovement(animation_, movement)) {
        animation_->setFrameEventListener(
            [this](engine::Armature*, const std::string&, const std::string&) { onRemoveEvent(); });
        // A removal animation without frame events still ends the layer, at its end.
        animation_->setMovementListener([this, movement](engine::Armature*,
                                                         engine::Armature::MovementEvent event,
                                                         const std::string& name) {
            if (event == engine::Armature::MovementEvent::Complete && name == movement) onRemoveEvent();
        });
    } else {
        // Without its animation the layer goes in the next frame.
        scheduleOnce([this](float) { onRemoveEvent(); }, 0, kRemoveKey);
    }
    CookSoundController::shareSoundController()->effectSound(kind_.removeSound);
}

void CookGameSubjoin::onRemoveEvent() {
    if (eventSeen_) return;
    eventSeen_ = true;
    if (board_ && board_->getSubjoin(row_, col_) == this) {
        if (kind_.removeTo != "N") {
            CookGameSubjoin* next = CookGameSubjoin::create(row_, col_, kind_.removeTo);
            next->SetMapLayer(board_);
            next->setPosition(getPosition());
            board_->addChild(next, kBoardZ);
            board_->setSubjoin(row_, col_, next);
        } else {
            board_->setSubjoin(row_, col_, nullptr);
        }
    }
    if (animation_) {
        // The pool takes the animation and this overlay off the board once the animation stops.
        MyArmaturePool::SharedArmaturePool()->pushSubjoin(animation_);
    } else {
        // Nothing left to finish on screen. Called from this overlay's own timer: keep it alive
        // until the call returns.
        retain();
        autorelease();
        removeFromParent();
    }
}
