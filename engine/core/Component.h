#pragma once

#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace eng {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

// Something attached to a scene object. Every component gets the life-cycle hooks; only
// behaviours (see Behaviour) get the per-frame hooks.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *m_object; }
    Transform& GetTransform() const;
    // The registered type name ("" for a type added from code without registration).
    const std::string& TypeName() const { return m_typeName; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created.
    bool IsActiveAndEnabled() const;

    template <class T = Component> Handle<T> GetHandle() { return Handle<T>(static_cast<T*>(this), m_alive); }
    bool IsDestroying() const { return m_destroying; }

    // Life-cycle hooks, called by the engine.
    virtual void OnCreate() {}    // once, when the object (and its whole template) exists and is active
    virtual void OnEnabled() {}   // on becoming active and enabled
    virtual void OnDisabled() {}  // on ceasing to be active and enabled
    virtual void OnDestroyed() {} // just before the component is deleted
    virtual void OnAppPause(bool paused) {}
    virtual bool WantsFrameCalls() const { return false; }

    // The contact hooks a component takes, as ContactHook bits: beginnings and ends by default. The
    // every-step "continue" hooks and a collision's points, normal and relative velocity cost a call
    // and a manifold for every touch in every step, so only the components asking get them.
    enum ContactHook : unsigned {
        kCollisionBegin = 1,
        kCollisionContinue = 2,
        kCollisionEnd = 4,
        kTriggerBegin = 8,
        kTriggerContinue = 16,
        kTriggerEnd = 32,
        kCollisionDetails = 64, // Collision2D's contacts, normal and relative velocity
    };
    static constexpr unsigned kBeginsAndEnds = kCollisionBegin | kCollisionEnd | kTriggerBegin | kTriggerEnd;
    virtual unsigned ContactHooks() const { return kBeginsAndEnds; }
    // The physics world keeps what each collider's components take; a component whose answer above
    // changes calls this (adding and destroying components count by themselves).
    static void ContactHooksChanged() { ++s_hooksChange; }
    static unsigned AnyContactHooksChange() { return s_hooksChange; }

    // Contact hooks. The physics world collects contacts while it steps and calls these once the
    // step is over, so each fixed step (zero or more a frame, before the frame hooks) ends with one
    // delivery.
    //
    // Who: every component, enabled or not, that takes the hook (ContactHooks), of the collider's
    // object, and of its body's object when that is another one (a parent). A pair is delivered to one side's
    // components, then to the other's, in the order the world found the contacts. When: Begin in the step two
    // colliders start to touch; Continue in every later step they still touch while one of their bodies is
    // awake (a pile gone to sleep gets none); End in the step they part, or after the next step when one of
    // them was disabled or moved onto another body. The Trigger hooks stand for the Collision ones when
    // either collider is a trigger. Destruction: components marked for destruction (Engine::Destroy) hear
    // nothing more; their colliders stay in the world until the end of the frame, so partners may still hear
    // them, and once a collider is gone no End is delivered for its pairs. What they may do: anything a frame
    // hook may: move objects, add or remove bodies and colliders, change layers, destroy objects. Such
    // changes reach the world at the next step; the contacts they begin or end are delivered after that step,
    // never within the current delivery. Pointers: `c`, every pointer in it, and `other` are valid for the
    // call only (the Collision2D is a temporary; the colliders may be deleted at the end of the frame). Keep
    // a Handle (GetHandle) to refer to a collider or object later. An End carries no points and no normal.
    virtual void OnCollisionBegin(const Collision2D& c) {}
    virtual void OnCollisionContinue(const Collision2D& c) {}
    virtual void OnCollisionEnd(const Collision2D& c) {}
    virtual void OnTriggerBegin(Collider2D* other) {}
    virtual void OnTriggerContinue(Collider2D* other) {}
    virtual void OnTriggerEnd(Collider2D* other) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class TemplateLoader;

    SceneObject* m_object = nullptr;
    std::string m_typeName;
    std::shared_ptr<int> m_alive;
    bool m_enabled = true;
    bool m_created = false;     // OnCreate has run
    bool m_live = false;        // last state reported through OnEnabled / OnDisabled
    bool m_destroying = false;  // destruction requested, happens at the end of the frame
    bool m_started = false;     // first-frame hook has run (behaviours)
    bool m_pendingAwake = true; // built, waiting for its template to finish
    unsigned m_sequence = 0;    // creation order, ties the execution order
    int m_order = 0;            // execution order of the type
    static inline unsigned s_hooksChange = 0;
};

} // namespace eng
