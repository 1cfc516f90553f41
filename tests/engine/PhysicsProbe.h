#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

#include <string>
#include <vector>

// Writes every contact hook its object receives as "kind:otherName".
class ContactProbe : public eng::Component {
public:
    std::vector<std::string> events;
    eng::Collision2D lastCollision;
    eng::Collision2D firstBegin; // the first collision begin received

    // Every hook and the collision details, unless a test says otherwise.
    void SetHooks(unsigned wanted) {
        hooks = wanted;
        ContactHooksChanged();
    }
    unsigned ContactHooks() const override { return hooks; }
    void OnCollisionBegin(const eng::Collision2D& c) override { Note("begin", c); }
    void OnCollisionContinue(const eng::Collision2D& c) override { Note("continue", c); }
    void OnCollisionEnd(const eng::Collision2D& c) override { Note("end", c); }
    void OnTriggerBegin(eng::Collider2D* other) override {
        events.push_back("tbegin:" + other->Object().Name());
    }
    void OnTriggerContinue(eng::Collider2D* other) override {
        events.push_back("tcontinue:" + other->Object().Name());
    }
    void OnTriggerEnd(eng::Collider2D* other) override { events.push_back("tend:" + other->Object().Name()); }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event;
        return n;
    }
    // The events with repeats of the same entry folded into one, e.g. begin, continue, end.
    std::vector<std::string> Folded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

private:
    unsigned hooks = ~0u;
    void Note(const char* kind, const eng::Collision2D& c) {
        if (std::string(kind) == "begin" && !firstBegin.collider) firstBegin = c;
        events.push_back(std::string(kind) + ":" + c.otherObject->Name());
        lastCollision = c;
    }
};

// Frames of 1/60 s through the whole engine loop.
inline void RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        eng::Engine::Get().Frame(1.0f / 60.0f);
}
