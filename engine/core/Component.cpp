/*
 * Passes a component's enabled flag on to the engine, which decides whether an OnEnabled or
 * OnDisabled hook is due.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {

Component::Component() : m_alive(std::make_shared<int>(0)) {}
Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Engine::Get().RefreshLive(*this);
}

// The flags come first, so m_object is not read before creation.
bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_created && !m_destroying && m_object->ActiveInHierarchy();
}

} // namespace eng
