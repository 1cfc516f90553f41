#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

#include <cstdint>
#include <vector>

namespace eng {

enum class CameraClear {
    SolidColor = 0, // fill the viewport with the background colour first
    DepthOnly = 1,  // keep what lower cameras drew
    Nothing = 2,
};

// An orthographic camera looking along +z from its object's position. Screen points are pixels
// from the top-left (y down), viewport points 0..1 from the bottom-left, both with z the distance
// in front of the camera.
class Camera : public Component {
public:
    static void DescribeFields(FieldList<Camera>& f);
    ~Camera() override;

    float OrthographicSize() const { return m_orthographicSize; } // half the visible height, world units
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    // The viewport as set, a part of the play area; drawing uses it clamped to the play area.
    Rect Viewport() const { return m_viewport; }
    void SetViewport(Rect r) { m_viewport = r; }
    CameraClear ClearMode() const { return m_clear; }
    void SetClearMode(CameraClear mode) { m_clear = mode; }
    Color Background() const { return m_background; }
    void SetBackground(Color c) { m_background = c; }
    uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    void AddLayer(int layer);
    void RemoveLayer(int layer);
    bool DrawsLayer(int layer) const;
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; } // only orthographic drawing exists
    bool IsMain() const { return m_main; }
    void SetMain(bool main) { m_main = main; }

    // The mapping for the current screen size.
    CameraView View() const;
    // The clamped viewport in screen pixels, top-left origin, within the play area.
    Rect PixelRect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // The camera marked main, else the first enabled one; null when there is none.
    static Camera* Main();
    // Every enabled camera, lowest depth first (ties in order of enabling).
    static std::vector<Camera*> AllByDepth();
    // The camera drawn last among those that draw `layer`; null when none does.
    static Camera* ForLayer(int layer);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    float m_orthographicSize = 5;
    float m_depth = 0;
    Rect m_viewport{0, 0, 1, 1};
    CameraClear m_clear = CameraClear::SolidColor;
    Color m_background{0.19f, 0.3f, 0.47f, 1};
    uint32_t m_cullingMask = 0xFFFFFFFFu;
    bool m_orthographic = true;
    bool m_main = false;
};

} // namespace eng
