/*
 * An instant action around a callback without arguments. ActionInstant decides when execute()
 * runs, so each new start allows one more call.
 */
#pragma once

#include <functional>

#include "engine/time/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
    std::function<void()> callback_;
};

}  // namespace engine
