/*
 * Runs the hint area as a small state machine stepped by OnFrame. Begin picks the first state:
 * HINT_DISP when the hint was unlocked before, otherwise OPEN, which waits for a "hintcheck"
 * message and starts the video. PLAY_MOVIE waits for the video to end; a reward saves the unlock
 * and leads to HINT_DISP, anything else goes back to OPEN. HINT_DISP does its work once and then
 * rests in DEFAULT.
 */
#include "game/ui/MissionHint.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelMessage.h"
#include "framework/services/KelAd.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameData.h"
#include "game/common/MissionRow.h"
#include "game/ingame/InGame.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(MissionHint, "MissionHint", MissionHint);

using Common::GameData;

void MissionHint::OnCreate() {
    if (eng::SceneObject* on = KelUIHelper::FindObject(&Object(), "hint_on")) {
        on->SetActive(false);
        m_HintOnObj = on->GetHandle();
    }
    if (eng::SceneObject* off = KelUIHelper::FindObject(&Object(), "hint_off"))
        m_HintOffObj = off->GetHandle();
    if (auto* button = KelUIHelper::FindComponent<KelUIButton>(&Object(), "hintButton"))
        m_hintButton = button->GetHandle<KelUIButton>();
}

bool MissionHint::Begin() {
    // The play screen takes its mission on its first frame, which may come after ours.
    InGame::InGame* game = InGame::InGame::Current();
    if (!game || game->GetSeq() == InGame::InGame::eSEQ::DEFAULT) return false;
    // Set before the mode test, so an endless game is settled once: later frames skip Begin and
    // find the state still DEFAULT.
    m_Begun = true;
    if (!InGame::InGame::IsMissionMode()) {
        Object().SetActive(false); // endless games have no hint
        return false;
    }
    m_MissionNo = KelEIData(InGame::InGame::GetMissionNo());
    // A mission the table lacks leaves the template name empty.
    if (std::optional<Common::MissionRow> row = Common::MissionRow::Find(m_MissionNo.Get()))
        m_hintPrefab = row->hintPrefab;
    m_AlredyMovie = GameData::IsMissionHintOpen(m_MissionNo);
    m_Seq = m_AlredyMovie ? eSEQ::HINT_DISP : eSEQ::OPEN;
    return true;
}

void MissionHint::OnFrame() {
    if (!m_Begun && !Begin()) return;
    switch (m_Seq) {
    case eSEQ::OPEN:
        if (!KelMessage::GetMessage("hintcheck")) break;
        if (!m_AlredyMovie) KelAd::MovieShow();
        m_Seq = eSEQ::PLAY_MOVIE;
        break;
    case eSEQ::PLAY_MOVIE:
        // The reward is looked at only once the video is no longer busy.
        if (KelAd::MovieBusy()) break;
        if (m_AlredyMovie || KelAd::MovieReward() > 0) {
            // Saved at once, so the unlock does not depend on the mission being finished.
            GameData::SetMissionHint(m_MissionNo);
            GameData::Save();
            m_Seq = eSEQ::HINT_DISP;
        } else {
            // Closed early, failed or unavailable: the hint stays locked and the button works again.
            // A press made while the video showed is dropped, or it would start the next one.
            KelMessage::GetMessage("hintcheck");
            if (KelUIButton* button = m_hintButton.Get()) button->Prepare();
            m_Seq = eSEQ::OPEN;
        }
        break;
    case eSEQ::HINT_DISP:
        if (eng::SceneObject* on = m_HintOnObj.Get()) {
            on->SetActive(true);
            KelUI::AddKelUIParentTransform(on, HintFolder + m_hintPrefab);
        }
        if (eng::SceneObject* off = m_HintOffObj.Get()) off->SetActive(false);
        // Leaving this state at once keeps the template from being added again on every frame.
        m_Seq = eSEQ::DEFAULT;
        break;
    case eSEQ::DEFAULT:
        break;
    }
}

} // namespace GM::UI
