/*
 * Keeps one cookie generator for the box, feeds it the box's current height and steps it in each
 * unpaused frame. The first start builds the generator and the box picture; later starts only
 * initialise the same generator again, so no second picture appears. The height is refreshed
 * before the generator runs, so cookies placed in that frame start from the box's present
 * position.
 */
#include "game/ingame/CookieBox.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelDebug.h"
#include "framework/resource/KelResource.h"
#include "game/ingame/InGame.h"

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(CookieBox, "CookieBox", CookieBox);

std::unique_ptr<CookieGenerator> CookieBox::m_CookieGenerator;

void CookieBox::Initialize() {
    if (m_CookieGenerator) {
        m_CookieGenerator->Initialize();
    } else {
        m_CookieGenerator = std::make_unique<CookieGenerator>();
        m_CookieGenerator->Initialize();
        auto tmpl = KelResource::GetObject("basket");
        eng::SceneObject* box = tmpl ? tmpl->Instantiate(&Object()) : nullptr;
        if (box) {
            box->GetTransform().SetLocalPosition({0, 0, 0});
            m_CookieBoxObj = box->GetHandle();
        } else {
            KelDebug::LogE("CookieBox: no box template \"basket\"");
        }
    }
    RefreshPosition();
}

void CookieBox::OnFrame() {
    if (InGame::IsPaused()) return; // frozen under the pause card

    RefreshPosition();
    if (m_CookieGenerator) m_CookieGenerator->OnUpdate();
}

void CookieBox::OnDestroyed() {
    // The generator is class-wide and would outlive the box; dropping it makes the next
    // Initialize() build generator and picture anew.
    m_CookieGenerator.reset();
}

void CookieBox::RefreshPosition() {
    m_CookieBoxPos = GetPosition();
    if (m_CookieGenerator) m_CookieGenerator->SetAttachPosY(m_CookieBoxPos.y);
}

} // namespace GM::InGame
