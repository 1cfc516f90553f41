#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
}

namespace GM::InGame {

// The camera of the play field (layer 9), drawn over the main camera's box side. The cookie
// manager zooms it out as the pile grows: size and y offset grow together, so the bottom edge of
// the view stays put while the top rises.
class InGameCamera {
public:
    static constexpr int Layer = 9;
    static constexpr float Depth = -0.9f; // after the main camera (-1)
    static constexpr float CameraZ = -10.0f;

    // Resets the zoom; makes the camera when there is no live one.
    void Initialize();
    // Applies the zoom; a resized play area is framed afresh first, as the main camera is.
    void OnUpdate();
    eng::Camera* Camera() const { return m_InGameCamera.Get(); }

    static void SetScale(float sc) { m_AddScale = sc; }
    static float GetScale() { return m_AddScale; }
    static void SetPositionY(float y) { m_YOfs = y; }
    static float GetPositionY() { return m_YOfs; }
    static float GetBaseScale() { return m_BaseScale; }
    // Screen pixels (with depth) to a world point of the play field and back; the main camera's
    // mapping while there is no play-field camera.
    static eng::Vec3 ScreenToWorld(eng::Vec3 spos);
    static eng::Vec3 WorldToScreen(eng::Vec3 wpos);
    // The orthographic size that fits a screen of this size.
    static float BaseScaleFor(int screenW, int screenH);
    // The base size for the play area as it is now.
    static float BaseScaleForPlayArea();
    // Forgets the camera and its framing (tests).
    static void ResetClassState();

    static eng::Handle<eng::Camera> m_InGameCamera;
    static float m_YOfs;
    static float m_AddScale;
    static float m_BaseScale;
    static eng::Vec2 m_FramedFor; // the play area size m_BaseScale was computed for
};

} // namespace GM::InGame
