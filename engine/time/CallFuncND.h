#pragma once

#include <functional>

#include "engine/time/ActionInstant.h"

namespace engine {

// Calls back with the node that runs the action and a pointer given at creation.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> callback, void* data);

protected:
    void execute() override;

private:
    CallFuncND(std::function<void(Node*, void*)> callback, void* data) : callback_(std::move(callback)), data_(data) {}
    std::function<void(Node*, void*)> callback_;
    void* data_;
};

}  // namespace engine
