#pragma once

#include "engine/core/System.h"

#include <functional>
#include <vector>

namespace eng {

class Renderer;

// Draws every enabled camera in depth order, then the later passes (UI canvases).
class RenderSystem : public System {
public:
    // After the animation players (lower orders) so particles and pictures see this frame's poses.
    static constexpr int kOrder = 200;
    int Order() const override { return kOrder; }

    void OnAfterBehaviours(float dt) override; // particles
    void OnRender() override;
    void OnReset() override;
    bool LocateOnScreen(const SceneObject& object, Vec2& screen) const override;

    // Engine-internal: a drawing step run after all cameras, lowest order first. Returns an id.
    static int AddPass(int order, std::function<void()> draw);
    static void RemovePass(int id);

    // Renderers list themselves while enabled.
    static void List(Renderer* r);
    static void Unlist(Renderer* r);
    static const std::vector<Renderer*>& Listed();

    // Draws every camera and pass now (the frame loop calls this through OnRender).
    static void DrawAll();
};

} // namespace eng
