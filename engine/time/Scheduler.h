#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Per-frame updates and timers. Each frame the scheduler first calls the per-frame updates (lower
// priority first, then in order of scheduling), then the timers in order of scheduling. A timer keeps
// the overshoot of each period (no drift) and fires once per whole period elapsed. Entries added
// while the scheduler runs start next frame; entries removed meanwhile are not called again.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires after `delay` (when positive, else after `interval`), then every `interval`; repeat + 1
    // fires in all, or without end for kRepeatForever. An interval of 0 fires every frame. A key that
    // is already scheduled for the target keeps its timer and only takes the new interval.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback callback, const void* target, float delay, bool paused, const std::string& key) {
        schedule(std::move(callback), target, delay, 0, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(double dt);

    std::size_t getTimerCount() const { return timers_.size(); }

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned repeat;
        unsigned fired = 0;
        bool paused;
        bool removed = false;
        unsigned long long addedInPass;
    };
    struct UpdateEntry {
        const void* target;
        int priority;
        Callback callback;
        bool paused;
        bool removed = false;
        unsigned long long addedInPass;
    };

    Timer* findTimer(const std::string& key, const void* target) const;
    void retainTarget(const void* target) { ++targetEntries_[target]; }
    void releaseTarget(const void* target);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> pendingUpdates_;
    // Live entries per target, so that unscheduling a target without entries costs one lookup.
    std::unordered_map<const void*, unsigned> targetEntries_;
    bool updating_ = false;
    bool needsCompaction_ = false;
    unsigned long long pass_ = 0;
};

}  // namespace engine
