/*
 * Gives the play field its own orthographic camera and maps points between screen and field.
 * Initialize makes the camera under the InGame object; after that the static setters only store a
 * zoom and a height, and OnUpdate puts them on the camera. This state is static, so it outlives an
 * instance and ResetClassState has to clear it.
 */
#include "game/ingame/InGameCamera.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/ingame/InGame.h"

#include <algorithm>

namespace GM::InGame {

eng::Handle<eng::Camera> InGameCamera::m_InGameCamera;
float InGameCamera::m_YOfs = 0;
float InGameCamera::m_AddScale = 0;
float InGameCamera::m_BaseScale = 5.12f;
eng::Vec2 InGameCamera::m_FramedFor;

void InGameCamera::ResetClassState() {
    m_InGameCamera.Reset();
    m_YOfs = 0;
    m_AddScale = 0;
    m_BaseScale = 5.12f;
    m_FramedFor = {};
}

// A screen of 16:9 portrait or wider gets 5.12; a taller one gets more in step with its aspect, so
// the visible width stays the same. For 1080 x 2400 the aspect 2.222 is 1.25 times 1.7777778,
// which gives 6.4. A width of 0 counts as 1, to avoid dividing by zero.
float InGameCamera::BaseScaleFor(int screenW, int screenH) {
    const float aspect = static_cast<float>(screenH) / static_cast<float>(std::max(screenW, 1));
    return std::max(aspect / 1.7777778f, 1.0f) * 512.0f / 100.0f;
}

float InGameCamera::BaseScaleForPlayArea() {
    const eng::Rect area = eng::Screen::PlayArea();
    // Noting the size here stops OnUpdate from framing again, so a caller has to store the result
    // in m_BaseScale.
    m_FramedFor = {area.width, area.height};
    return BaseScaleFor(static_cast<int>(area.width), static_cast<int>(area.height));
}

void InGameCamera::Initialize() {
    m_YOfs = 0;
    m_AddScale = 0;
    if (m_InGameCamera) return;
    eng::SceneObject* obj = eng::Engine::Get().CreateObject("InGameCamera", InGame::GetGameObject());
    obj->GetTransform().SetLocalPosition({0, 0, 0});
    obj->GetTransform().SetPosition({0, 0, CameraZ});
    auto* cam = obj->AddComponent<eng::Camera>();
    // Clearing depth alone keeps the picture the main camera has already drawn.
    cam->SetClearMode(eng::CameraClear::DepthOnly);
    cam->SetCullingMask(1u << Layer);
    cam->SetOrthographic(true);
    m_BaseScale = BaseScaleForPlayArea();
    cam->SetOrthographicSize(m_BaseScale);
    cam->SetDepth(Depth);
    cam->SetViewport({0, 0, 1, 1});
    m_InGameCamera = cam->GetHandle<eng::Camera>();
}

void InGameCamera::OnUpdate() {
    eng::Camera* cam = m_InGameCamera.Get();
    if (!cam) return;
    const eng::Rect area = eng::Screen::PlayArea();
    if (area.width != m_FramedFor.x || area.height != m_FramedFor.y) m_BaseScale = BaseScaleForPlayArea();
    cam->SetOrthographicSize(m_AddScale + m_BaseScale);
    cam->Object().GetTransform().SetPosition({0, m_YOfs, CameraZ});
}

eng::Vec3 InGameCamera::ScreenToWorld(eng::Vec3 spos) {
    if (eng::Camera* cam = m_InGameCamera.Get()) return cam->ScreenToWorldPoint(spos);
    if (eng::Camera* main = eng::Camera::Main()) return main->ScreenToWorldPoint(spos);
    return spos;
}

eng::Vec3 InGameCamera::WorldToScreen(eng::Vec3 wpos) {
    if (eng::Camera* cam = m_InGameCamera.Get()) return cam->WorldToScreenPoint(wpos);
    if (eng::Camera* main = eng::Camera::Main()) return main->WorldToScreenPoint(wpos);
    return wpos;
}

} // namespace GM::InGame

ENG_REGISTER_CLASS_STATE(InGameCamera, &GM::InGame::InGameCamera::ResetClassState);
