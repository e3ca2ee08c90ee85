#pragma once

namespace engine {

// What happened to a touch; handed to the handlers with the touch.
class Event {
public:
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

}  // namespace engine
