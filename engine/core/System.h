#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class SceneObject;
class Component;

// An engine service that takes part in the frame loop (physics, animation, rendering, audio...).
// Systems register a factory with ENG_REGISTER_SYSTEM; the engine makes one of each at start-up.
class System {
public:
    virtual ~System() = default;

    // Among systems, lower runs first in every phase.
    virtual int Order() const { return 0; }

    virtual void OnFrameStart() {}              // input has been read
    virtual void OnFixedStep(float step) {}     // zero or more times a frame
    virtual void OnAfterBehaviours(float dt) {} // animation players, particles
    virtual void OnRender() {}
    virtual void OnFrameEnd() {} // before end-of-frame destruction
    virtual void OnComponentDestroyed(Component& c) {}
    virtual void OnReset() {}
    // The program went to the background (window hidden or not focused) or came back.
    virtual void OnAppPause(bool paused) {}
    // Where an object stands on the screen, in pixels from the top-left, for scripted taps.
    virtual bool LocateOnScreen(const SceneObject& object, Vec2& screen) const { return false; }
};

using SystemFactory = std::function<std::unique_ptr<System>()>;

// Adds a factory to the list the engine reads when it is first made.
bool RegisterSystemFactory(SystemFactory factory);
const std::vector<SystemFactory>& SystemFactories();

} // namespace eng

#define ENG_REGISTER_SYSTEM(Type)                                                                            \
    static const bool s_registered_##Type =                                                                  \
        ::eng::RegisterSystemFactory([] { return std::unique_ptr<::eng::System>(new Type()); })
