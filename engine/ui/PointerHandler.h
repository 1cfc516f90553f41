#pragma once

#include "engine/core/Math.h"

namespace eng {

class SceneObject;

// What a pointer event says: screen pixels, origin top-left, y down.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition; // where the current press began
    Vec2 delta;         // movement since the last event of this press (drags)
    SceneObject* target = nullptr;
    bool cancelled = false; // a release that ends no click: a drag of something else took the press
};

// Implemented by components that take pointer events (EventTrigger, Button, ScrollRect, or any
// behaviour). The UI system sends enter / down / up / exit / click to every enabled handler on
// the topmost hit object that has one, and drags to the nearest object that takes drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool TakesPointer() const { return true; } // enter, down, up, exit, click
    virtual bool TakesDrag() const { return false; }

    virtual void OnPointerEnter(const PointerEvent& e) {}
    virtual void OnPointerExit(const PointerEvent& e) {}
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
    virtual void OnPointerClick(const PointerEvent& e) {}
    virtual void OnBeginDrag(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnEndDrag(const PointerEvent& e) {}
};

} // namespace eng
