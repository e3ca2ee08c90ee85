/*
 * Runs callbacks once per frame from two lists: per-target updates sorted by priority, and keyed
 * timers that build up elapsed time. Removal while update runs only marks an entry, and compact
 * erases the marked ones after the loops, so the indexes and references used there stay valid. New
 * per-frame updates wait in pendingUpdates_ until then, while new timers join timers_ at once but
 * sit out the current pass. targetEntries_ counts the entries not marked as removed, so code that
 * adds or marks an entry must adjust it too.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/time/Action.h"

namespace engine {

// Skips timers marked as removed, so a key can be scheduled again before compact has erased its
// old timer.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    if (targetEntries_.find(target) == targetEntries_.end()) return nullptr;
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::releaseTarget(const void* target) {
    auto it = targetEntries_.find(target);
    if (it != targetEntries_.end() && --it->second == 0) targetEntries_.erase(it);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (Timer* existing = findTimer(key, target)) {
        // Only the interval changes: the new callback, repeat, delay and paused arguments are
        // dropped, and the time already elapsed still counts.
        existing->interval = interval < 0 ? 0 : interval;
        return;
    }
    // pass_ is at least 1 while update runs, so a stamp of 0 does not hold back a timer added
    // between frames.
    auto timer = std::make_unique<Timer>(Timer{target, key, std::move(callback), interval < 0 ? 0.0 : interval,
                                               delay < 0 ? 0.0 : delay, 0, repeat, 0, paused, false,
                                               updating_ ? pass_ : 0});
    timers_.push_back(std::move(timer));
    retainTarget(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(key, target)) {
        // Marking comes before compact because this may be called from the timer's own callback,
        // while update still holds a pointer to it.
        t->removed = true;
        releaseTarget(target);
        needsCompaction_ = true;
        if (!updating_) compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    for (const UpdateEntry& e : updates_)
        if (!e.removed && e.target == target) return;
    for (const UpdateEntry& e : pendingUpdates_)
        if (!e.removed && e.target == target) return;
    UpdateEntry entry{target, priority, std::move(callback), paused, false, updating_ ? pass_ : 0};
    retainTarget(target);
    // Inserting into updates_ now could move the entry whose callback is running, so the new one
    // waits until the loops end.
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
        return;
    }
    // upper_bound lands after entries of equal priority, which keeps them in order of scheduling:
    // adding 0 to -1, 0, 5 puts it just before the 5.
    auto it = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(it, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto drop = [&](std::vector<UpdateEntry>& list) {
        for (UpdateEntry& e : list)
            if (!e.removed && e.target == target) {
                e.removed = true;
                releaseTarget(target);
                needsCompaction_ = true;
            }
    };
    drop(updates_);
    drop(pendingUpdates_);
    if (!updating_ && needsCompaction_) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (targetEntries_.find(target) == targetEntries_.end()) return;
    for (auto& t : timers_)
        if (!t->removed && t->target == target) {
            t->removed = true;
            releaseTarget(target);
        }
    needsCompaction_ = true;
    unscheduleUpdate(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->removed = true;
    for (UpdateEntry& e : updates_) e.removed = true;
    for (UpdateEntry& e : pendingUpdates_) e.removed = true;
    // The counts go all at once, since no live entry is left to release one by one.
    targetEntries_.clear();
    needsCompaction_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    // Pausing touches only the entries that exist now; one scheduled later follows its own paused
    // argument.
    if (targetEntries_.find(target) == targetEntries_.end()) return;
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.paused = true;
    for (UpdateEntry& e : pendingUpdates_)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (targetEntries_.find(target) == targetEntries_.end()) return;
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.paused = false;
    for (UpdateEntry& e : pendingUpdates_)
        if (e.target == target) e.paused = false;
}

void Scheduler::update(double dt) {
    updating_ = true;
    ++pass_;
    float fdt = static_cast<float>(dt);

    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& e = updates_[i];
        if (e.paused || e.removed || e.addedInPass == pass_) continue;
        e.callback(fdt);
    }

    // Timers are heap objects, so callbacks that schedule new ones do not move the one being run.
    std::size_t count = timers_.size();
    // Timers added by callbacks lie beyond count, and nothing is erased during the pass, so the
    // indexes below it stay valid.
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        if (t->paused || t->removed || t->addedInPass == pass_) continue;
        t->elapsed += dt;
        // Catches up on whole periods: with an interval of 0.5 and 1.2 elapsed it fires twice and
        // keeps 0.2. Both flags are read again each round because the callback may remove or pause
        // its own timer.
        while (!t->removed && !t->paused) {
            double period = (t->fired == 0 && t->delay > 0) ? t->delay : t->interval;
            // The tolerance lets a timer fire when rounding leaves the sum just short of the
            // period; elapsed may then drop slightly below zero, which the next period makes up.
            if (t->elapsed + kTimeEpsilon < period) break;
            t->elapsed -= period;
            ++t->fired;
            // fired already includes this call, so with a repeat of 2 the third firing is the
            // last.
            if (t->repeat != kRepeatForever && t->fired > t->repeat) {
                // Marked first, so the callback may schedule the same key anew.
                t->removed = true;
                releaseTarget(t->target);
                needsCompaction_ = true;
            }
            // A timer without a period gets the frame's time instead, and must leave the loop
            // after one call, or it would spin forever.
            t->callback(period > 0 ? static_cast<float>(period) : fdt);
            if (period <= 0) break;
        }
    }

    updating_ = false;
    if (!pendingUpdates_.empty()) {
        // Entries unscheduled while pending are merged too, still marked, and the compact below
        // drops them.
        for (UpdateEntry& e : pendingUpdates_) {
            auto it = std::upper_bound(updates_.begin(), updates_.end(), e.priority,
                                       [](int p, const UpdateEntry& x) { return p < x.priority; });
            updates_.insert(it, std::move(e));
        }
        pendingUpdates_.clear();
    }
    if (needsCompaction_) compact();
}

// Must not run during the loops of update. remove_if keeps the order of the remaining entries, on
// which priority and scheduling order depend.
void Scheduler::compact() {
    needsCompaction_ = false;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(),
                                         [](const UpdateEntry& e) { return e.removed; }),
                          pendingUpdates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
}

}  // namespace engine
