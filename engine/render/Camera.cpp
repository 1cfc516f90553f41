/*
 * Turns a camera's settings and transform into the rectangle it draws in and the mapping between
 * world, viewport and screen points. View() is worked out afresh on each call, so the conversions
 * follow a moved camera or a resized play area without a cache to refresh. Enabled cameras sit in
 * one shared list, joined in OnEnabled and left in OnDisabled or the destructor. Main, AllByDepth
 * and ForLayer choose from that list, so a disabled camera is not found by them.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"

#include <algorithm>

namespace eng {

ENG_REGISTER_COMPONENT(Camera);

namespace {
// Plain pointers in the order of enabling, owning nothing. Being local to the function, the list
// is built at its first use, whatever the order of static initialisation.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> s_cameras;
    return s_cameras;
}

// A name's index is cast straight to CameraClear, so the names must stay in the enum's order.
bool ReadClearMode(Camera& c, const Value& v, FieldContext& ctx) {
    static const char* kNames[] = {"SolidColor", "DepthOnly", "Nothing"};
    for (int i = 0; i < 3; ++i)
        if (v.IsString() && v.AsString() == kNames[i]) {
            c.SetClearMode(static_cast<CameraClear>(i));
            return true;
        }
    if (v.IsNumber() && v.AsInt() >= 0 && v.AsInt() <= 2) {
        c.SetClearMode(static_cast<CameraClear>(v.AsInt()));
        return true;
    }
    return ctx.Fail("expected \"SolidColor\", \"DepthOnly\" or \"Nothing\"");
}

// A bit mask as a number, or the list of layers drawn.
bool ReadCullingMask(Camera& c, const Value& v, FieldContext& ctx) {
    if (v.IsNumber()) {
        // Going through a signed 64-bit integer lets -1 mean all 32 layers; a negative
        // floating-point number cast straight to unsigned is undefined.
        c.SetCullingMask(static_cast<uint32_t>(static_cast<int64_t>(v.AsNumber())));
        return true;
    }
    if (!v.IsArray()) return ctx.Fail("expected a layer mask or a list of layers");
    // Gathered aside and set only once the whole list has passed, so a bad entry leaves the
    // camera's mask as it was. Layers 0 and 5 give 33; an empty list gives 0, which draws no
    // layer.
    uint32_t mask = 0;
    for (const Value& layer : v.Items()) {
        if (!layer.IsNumber() || layer.AsInt() < 0 || layer.AsInt() > 31)
            return ctx.Fail("layers are 0 to 31");
        mask |= 1u << layer.AsInt();
    }
    c.SetCullingMask(mask);
    return true;
}

} // namespace

void Camera::DescribeFields(FieldList<Camera>& f) {
    f.Add("orthographicSize", &Camera::m_orthographicSize)
        .Add("depth", &Camera::m_depth)
        .Add("viewport", &Camera::m_viewport)
        .Custom("clearMode", ReadClearMode)
        .Add("background", &Camera::m_background)
        .Custom("cullingMask", ReadCullingMask)
        .Add("orthographic", &Camera::m_orthographic)
        .Add("main", &Camera::m_main);
}

void Camera::AddLayer(int layer) {
    // The range check also guards the shift, which is undefined from 32 up.
    if (layer >= 0 && layer < 32) m_cullingMask |= 1u << layer;
}

void Camera::RemoveLayer(int layer) {
    if (layer >= 0 && layer < 32) m_cullingMask &= ~(1u << layer);
}

bool Camera::DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (m_cullingMask >> layer) & 1u;
}

Rect Camera::PixelRect() const {
    const Rect area = Screen::PlayArea();
    const float w = area.width, h = area.height;
    // The edges are clamped, not the size: x = 0.75 with width 0.5 ends at 1, leaving a quarter of
    // the play area. Viewport y runs upwards and pixels downwards, so the top comes from 1 - y1.
    const float x0 = Clamp01(m_viewport.x), x1 = Clamp01(m_viewport.x + m_viewport.width);
    const float y0 = Clamp01(m_viewport.y), y1 = Clamp01(m_viewport.y + m_viewport.height);
    return {area.x + x0 * w, area.y + (1 - y1) * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

CameraView Camera::View() const {
    CameraView v;
    const Rect r = PixelRect();
    v.left = r.x;
    v.top = r.y;
    // A collapsed viewport still maps points; it just draws nothing.
    v.width = std::max(r.width, 1.0f);
    v.height = std::max(r.height, 1.0f);
    // The sign of the size is ignored, and zero becomes a tiny height because pixelsPerUnit
    // divides by it.
    v.halfHeight = m_orthographicSize != 0 ? std::abs(m_orthographicSize) : 1e-6f;
    // The width follows the rectangle's shape: size 5 in 1600x800 pixels shows 10 units each side
    // of the centre, at 80 pixels a unit.
    v.halfWidth = v.halfHeight * v.width / v.height;
    v.pixelsPerUnit = v.height / (2 * v.halfHeight);
    v.center = GetTransform().Position().XY();
    return v;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float z = GetTransform().Position().z;
    // The z given back is the distance from the camera's own z, which ScreenToWorldPoint adds
    // again, so a point survives the round trip.
    return {View().WorldToScreen(world.XY()), world.z - z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float z = GetTransform().Position().z;
    return {View().ScreenToWorld(screen.XY()), z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const CameraView v = View();
    const float z = GetTransform().Position().z;
    // The camera's centre maps to 0.5. With a half width of 10, a point 5 units to its right gets
    // 0.75; points out of view fall outside 0 to 1 and are not clamped.
    return {(world.x - v.center.x) / (2 * v.halfWidth) + 0.5f,
            (world.y - v.center.y) / (2 * v.halfHeight) + 0.5f, world.z - z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const CameraView v = View();
    const float z = GetTransform().Position().z;
    return {v.center.x + (viewport.x - 0.5f) * 2 * v.halfWidth,
            v.center.y + (viewport.y - 0.5f) * 2 * v.halfHeight, z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const CameraView v = View();
    // Measured up from the bottom edge: in a view 800 pixels high with its top at 0, a screen y of
    // 200 becomes 0.75.
    return {(screen.x - v.left) / v.width, (v.top + v.height - screen.y) / v.height, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const CameraView v = View();
    return {v.left + viewport.x * v.width, v.top + v.height - viewport.y * v.height, viewport.z};
}

Camera* Camera::Main() {
    const auto& all = EnabledCameras();
    for (Camera* c : all)
        if (c->m_main) return c;
    // With no camera marked main, the one enabled longest stands in; null when none is enabled.
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::AllByDepth() {
    // Sorts a copy, as Main relies on the order of enabling. The stable sort keeps that order
    // among equal depths.
    std::vector<Camera*> out = EnabledCameras();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    return out;
}

Camera* Camera::ForLayer(int layer) {
    Camera* found = nullptr;
    // The last match wins: the greatest depth, and among equals the latest enabled.
    for (Camera* c : AllByDepth())
        if (c->DrawsLayer(layer)) found = c;
    return found;
}

void Camera::OnEnabled() {
    auto& all = EnabledCameras();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisabled() {
    std::erase(EnabledCameras(), this);
}

Camera::~Camera() {
    // Does nothing after OnDisabled, but a camera destroyed while still listed would leave a
    // dangling pointer.
    std::erase(EnabledCameras(), this);
}

} // namespace eng
