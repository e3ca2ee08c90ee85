#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease() call until drain(); the director drains it at the end of
// every frame, so objects made with `create` and never retained die at that point.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases everything added so far. Objects autoreleased while draining are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
