/*
 * Reuses animations by moving them between lists. A piece body or effect stays in its home list,
 * in use or idle, until its user hands it back; it then waits in a release list until the
 * per-frame step finds it stopped, detaches and resets it, and returns it home as idle. Overlay
 * animations go through a release list once and are then let go. A list entry stands for one
 * reference held by the pool, and a move between lists carries that reference along. Cells and
 * overlays of a level are only collected until they are cleared or torn down.
 */
#include "Classes/board/MyArmaturePool.h"

#include <algorithm>

#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/MyArmature.h"

namespace {
MyArmaturePool* g_instance = nullptr;

// Removes the first match without touching its reference count: the list's reference passes to the
// caller, who must store the item in another list or release it.
template <typename T>
bool take(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <typename T>
void releaseAll(std::vector<T*>& list) {
    std::vector<T*> items;
    // The list is emptied before the first release, so a destructor that reaches back into the
    // pool meets an empty list and not one that is being walked.
    items.swap(list);
    for (T* item : items) item->release();
}

// The animation has stopped: it may leave the board. An armature that is no longer on stage (its
// board has gone) will never play again, so it counts as stopped too.
bool finished(const MyArmature* armature) {
    return !armature->isPlaying() || !armature->isRunning();
}

// Takes `armature` off its parent and that parent off the board.
void detachWithParent(MyArmature* armature) {
    engine::Node* parent = armature->getParent();
    if (!parent) return;
    // Either removal may drop the last other reference to the parent; this one keeps it valid
    // until both are done. The armature itself is kept alive by the pool's reference.
    parent->retain();
    parent->removeChild(armature);
    parent->removeFromParent();
    parent->release();
}
}  // namespace

MyArmaturePool* MyArmaturePool::SharedArmaturePool() {
    if (!g_instance) g_instance = new MyArmaturePool;
    return g_instance;
}

void MyArmaturePool::destroyInstance() {
    // Deleting null does nothing, so this may be called without an instance. A later
    // SharedArmaturePool() starts with empty lists.
    delete g_instance;
    g_instance = nullptr;
}

bool MyArmaturePool::hasInstance() {
    return g_instance != nullptr;
}

MyArmaturePool::~MyArmaturePool() {
    releaseAll(pieceBodies_);
    releaseAll(pieceReleases_);
    releaseAll(effects_);
    releaseAll(effectReleases_);
    releaseAll(overlayReleases_);
    releaseAll(levelCells_);
    releaseAll(levelOverlays_);
}

MyArmature* MyArmaturePool::getMyArmatureByKey(const std::string& key) const {
    // Bodies in use are listed here too, hence the second test. The result is not marked as used:
    // until the caller does that, another call with the same key finds the same body.
    for (MyArmature* body : pieceBodies_)
        if (body->getKey() == key && !body->getIsUse()) return body;
    return nullptr;
}

void MyArmaturePool::pushMyArmature(MyArmature* body) {
    // A body already in this list is skipped, so it is neither retained nor counted twice.
    if (!body || std::find(pieceBodies_.begin(), pieceBodies_.end(), body) != pieceBodies_.end()) return;
    body->retain();
    pieceBodies_.push_back(body);
    // upstate() puts bodies back without coming through here, so reuse does not raise the count.
    ++createdCount_;
}

void MyArmaturePool::pushChange(MyArmature* body) {
    // A body that is not in the home list is ignored, so handing the same one back twice moves it
    // once.
    if (body && take(pieceBodies_, body)) pieceReleases_.push_back(body);
}

MyArmature* MyArmaturePool::getNewMyArmatureByKey(const std::string& key) const {
    // The removal flag is required as well. resetForReuse() leaves the flag and the key alone, so
    // an effect that has come back still matches.
    for (MyArmature* effect : effects_)
        if (effect->getKey() == key && !effect->getIsUse() && effect->getIsRemove()) return effect;
    return nullptr;
}

void MyArmaturePool::pushRemoveChange(MyArmature* effect) {
    if (!effect || std::find(effects_.begin(), effects_.end(), effect) != effects_.end()) return;
    effect->retain();
    effects_.push_back(effect);
}

void MyArmaturePool::pushRemoveedChange(MyArmature* effect) {
    if (effect && take(effects_, effect)) effectReleases_.push_back(effect);
}

void MyArmaturePool::pushSubjoin(MyArmature* animation) {
    if (!animation ||
        std::find(overlayReleases_.begin(), overlayReleases_.end(), animation) != overlayReleases_.end())
        return;
    animation->retain();
    overlayReleases_.push_back(animation);
}

void MyArmaturePool::pushGameGridRemove(CookGrid* cell) {
    if (!cell) return;
    // There is no duplicate check: a cell pushed twice has two entries and two references, and
    // both are released later.
    cell->retain();
    levelCells_.push_back(cell);
}

void MyArmaturePool::pushGameSubjoinRemove(CookGameSubjoin* overlay) {
    if (!overlay) return;
    overlay->retain();
    levelOverlays_.push_back(overlay);
}

void MyArmaturePool::clearRemoveList() {
    // Only the pool's references are dropped here; unlike deleteArmature(), this takes nothing off
    // the board.
    releaseAll(levelCells_);
    releaseAll(levelOverlays_);
}

void MyArmaturePool::upstate() {
    // Released objects go back to their list; the lists are walked by index because taking a piece
    // off the board runs its destructor, which must not find the list half changed.
    for (std::size_t i = 0; i < pieceReleases_.size();) {
        MyArmature* body = pieceReleases_[i];
        if (!finished(body)) {
            ++i;
            continue;
        }
        // The index stays put because the next entry slides into this slot: with a, b, c and only
        // b finished, i is 0, then 1, then 1 again for c. The reference of the erased entry keeps
        // the body alive until it is listed again.
        pieceReleases_.erase(pieceReleases_.begin() + static_cast<std::ptrdiff_t>(i));
        detachWithParent(body);
        body->resetForReuse();
        // The body becomes free only after it was detached and reset, so a search by key cannot
        // hand it out while it still hangs on its old piece. It is also hidden, and
        // resetForReuse() does not undo that: the next user has to show it.
        body->setIsUse(false);
        body->setVisible(false);
        pieceBodies_.push_back(body);
    }
    for (std::size_t i = 0; i < effectReleases_.size();) {
        MyArmature* effect = effectReleases_[i];
        if (!finished(effect)) {
            ++i;
            continue;
        }
        effectReleases_.erase(effectReleases_.begin() + static_cast<std::ptrdiff_t>(i));
        detachWithParent(effect);
        effect->resetForReuse();
        effect->setIsUse(false);
        effect->setVisible(false);
        effects_.push_back(effect);
    }
    for (std::size_t i = 0; i < overlayReleases_.size();) {
        MyArmature* animation = overlayReleases_[i];
        if (!finished(animation)) {
            ++i;
            continue;
        }
        overlayReleases_.erase(overlayReleases_.begin() + static_cast<std::ptrdiff_t>(i));
        // Overlay animations are not reused, so clearing the listeners replaces the full reset,
        // and the pool's reference is released at the end.
        animation->setFrameEventListener(nullptr);
        animation->setMovementListener(nullptr);
        detachWithParent(animation);
        animation->release();
    }
}

// Bodies and effects still waiting in their release lists are not touched here; upstate() returns
// them to the home lists once they count as stopped.
void MyArmaturePool::deleteArmature() {
    createdCount_ = 0;
    std::vector<MyArmature*> bodies;
    bodies.swap(pieceBodies_);
    for (MyArmature* body : bodies) {
        // The piece leaves the board first, then the body leaves the piece. Removing the piece may
        // destroy it, but the pool's reference keeps the body valid for the second call.
        if (engine::Node* piece = body->getParent()) piece->removeFromParent();
        body->removeFromParent();
        body->release();
    }
    std::vector<CookGrid*> cells;
    cells.swap(levelCells_);
    for (CookGrid* cell : cells) {
        cell->removeFromParent();
        cell->release();
    }
    std::vector<CookGameSubjoin*> overlays;
    overlays.swap(levelOverlays_);
    for (CookGameSubjoin* overlay : overlays) {
        overlay->removeFromParent();
        overlay->release();
    }
    // Nothing of these leaves the board here; the pool only lets go of them.
    releaseAll(overlayReleases_);
    std::vector<MyArmature*> effects;
    effects.swap(effects_);
    for (MyArmature* effect : effects) {
        if (engine::Node* holder = effect->getParent()) holder->removeFromParent();
        effect->removeFromParent();
        effect->release();
    }
}
