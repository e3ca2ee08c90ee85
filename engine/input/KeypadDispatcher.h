#pragma once

#include <vector>

namespace engine {

class KeypadHandler;

// The back key goes to every handler that enabled it, in order of registration.
class KeypadDispatcher {
public:
    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    bool hasHandler(const KeypadHandler* handler) const;
    void removeAllHandlers() { handlers_.clear(); }

    void backClicked();
    void menuClicked();

private:
    template <class F>
    void dispatch(F call);
    std::vector<KeypadHandler*> handlers_;
};

}  // namespace engine
