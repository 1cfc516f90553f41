/*
 * Forwards napping, waking and hook skipping to the engine, passing the behaviour itself along
 * each time.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace eng {

void Behaviour::Nap(bool untilMoved) {
    Engine::Get().Nap(*this, untilMoved);
}

void Behaviour::WakeNow() {
    Engine::Get().Wake(*this);
}

void Behaviour::SkipHook(bool afterFrame) {
    Engine::Get().SkipHook(*this, afterFrame);
}

} // namespace eng
