/*
 * Opens the leaderboard page from a button and arms the button again once the page is done. The
 * click callback submits through GameData and sets OPEN; the next OnFrame opens the page and moves
 * to WAIT, which polls the service until it is no longer busy.
 */
#include "game/ui/Leaderboards.h"

#include "engine/core/TypeRegistry.h"
#include "framework/services/KelGameService.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIEventContinueAnimation.h"
#include "game/common/GameData.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Leaderboards, "Leaderboards", Leaderboards);

void Leaderboards::OnCreate() {
    KelUIButton* button = ScreenLookup::TakeButton(&Object());
    m_Button = button->GetHandle<KelUIButton>();
    button->SetAutoPrepare(false); // disarmed until the page has closed
    if (auto* cont = Object().GetComponent<KelUIEventContinueAnimation>()) cont->SetEnabled(false);
    eng::Handle<Leaderboards> self = GetHandle<Leaderboards>();
    // The callback holds a handle rather than `this`, so a click that outlives the component
    // changes no state.
    button->AddButtonClickAfterCallback([self] {
        Common::GameData::CheckLeaderboards();
        if (Leaderboards* l = self.Get()) l->m_Seq = eSEQ::OPEN;
    });
    m_Seq = eSEQ::DEFAULT;
}

void Leaderboards::OnFrame() {
    switch (m_Seq) {
    case eSEQ::OPEN:
        KelGameService::OpenLeaderboardsUI("");
        m_Seq = eSEQ::WAIT;
        break;
    case eSEQ::WAIT:
        if (KelGameService::LeaderboardsUIBusy()) break;
        // Auto-prepare is off, so without this call the button would stay disarmed after its first
        // use.
        if (KelUIButton* b = m_Button.Get()) b->Prepare();
        m_Seq = eSEQ::DEFAULT;
        break;
    case eSEQ::DEFAULT:
        break;
    }
}

} // namespace GM::UI
