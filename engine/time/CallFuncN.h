#pragma once

#include <functional>

#include "engine/time/ActionInstant.h"

namespace engine {

// Calls back with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);

protected:
    void execute() override;

private:
    explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
    std::function<void(Node*)> callback_;
};

}  // namespace engine
