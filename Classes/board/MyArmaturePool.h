#pragma once

#include <string>
#include <vector>

class CookGameSubjoin;
class CookGrid;
class MyArmature;

// Keeps the skeletal animations of pieces and removal effects for reuse, and takes finished ones off
// the screen only once they have stopped playing, so that an owner's disappearance never cuts a
// removal animation short. It also collects the board's cells and overlays at the end of a level so
// that they can be taken off the board when the player leaves.
//
// Every object in a list is retained by the pool while it is listed, so a list never points at a
// freed object, whatever happens to the board around it.
class MyArmaturePool {
public:
    static MyArmaturePool* SharedArmaturePool();
    static void destroyInstance();
    static bool hasInstance();

    // The first piece body keyed `key` that nobody uses; null when there is none.
    MyArmature* getMyArmatureByKey(const std::string& key) const;
    // A newly created piece body; counted.
    void pushMyArmature(MyArmature* body);
    // The piece that used `body` is done with it: released once it stops playing.
    void pushChange(MyArmature* body);

    // The first removal effect keyed `key` that nobody uses; null when there is none.
    MyArmature* getNewMyArmatureByKey(const std::string& key) const;
    // A newly created removal effect.
    void pushRemoveChange(MyArmature* effect);
    // The effect has ended: released once it stops playing.
    void pushRemoveedChange(MyArmature* effect);

    // The animation of a removed overlay: it and the old overlay leave the board once it stops.
    void pushSubjoin(MyArmature* animation);

    // The board's cells and overlays, collected at the end of a level.
    void pushGameGridRemove(CookGrid* cell);
    void pushGameSubjoinRemove(CookGameSubjoin* overlay);
    void clearRemoveList();

    // The per-frame release step, run from the board's frame.
    void upstate();
    // The teardown when the player leaves a level or starts it again.
    void deleteArmature();

    // Inspection (tests, tools).
    int getCreatedCount() const { return createdCount_; }
    const std::vector<MyArmature*>& getPieceBodies() const { return pieceBodies_; }
    const std::vector<MyArmature*>& getPieceReleases() const { return pieceReleases_; }
    const std::vector<MyArmature*>& getEffects() const { return effects_; }
    const std::vector<MyArmature*>& getEffectReleases() const { return effectReleases_; }
    const std::vector<MyArmature*>& getOverlayReleases() const { return overlayReleases_; }
    const std::vector<CookGrid*>& getLevelCells() const { return levelCells_; }
    const std::vector<CookGameSubjoin*>& getLevelOverlays() const { return levelOverlays_; }

private:
    MyArmaturePool() = default;
    ~MyArmaturePool();

    std::vector<MyArmature*> pieceBodies_;
    std::vector<MyArmature*> pieceReleases_;
    std::vector<MyArmature*> effects_;
    std::vector<MyArmature*> effectReleases_;
    std::vector<MyArmature*> overlayReleases_;
    std::vector<CookGrid*> levelCells_;
    std::vector<CookGameSubjoin*> levelOverlays_;
    int createdCount_ = 0;
};
