/*
 * Keeps an enabled renderer in the render system's list and caches the position of its sorting
 * layer.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace eng {

Renderer::~Renderer() {
    RenderSystem::Unlist(this);
}

void Renderer::SetSortingLayerName(std::string name) {
    m_sortingLayer = std::move(name);
    // Layer versions start at 1, so 0 makes the next lookup run.
    m_layerVersion = 0;
}

int Renderer::SortingLayerIndex() const {
    if (m_layerVersion != SortingLayers::Version()) {
        m_layerIndex = SortingLayers::Index(m_sortingLayer);
        // Read after Index, which may load the list and raise the version.
        m_layerVersion = SortingLayers::Version();
    }
    return m_layerIndex;
}

Vec3 Renderer::Centre() const {
    return GetTransform().Position();
}

void Renderer::OnEnabled() {
    RenderSystem::List(this);
}
void Renderer::OnDisabled() {
    RenderSystem::Unlist(this);
}

} // namespace eng
