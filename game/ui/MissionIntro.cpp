/*
 * Shows a card about the mission for a set time, then hides it. OnCreate hides the card, Begin
 * fills it and shows it once the play screen knows its mission, and OnFrame counts the time down.
 * The filled card is kept, so a retry only shows it again and restarts the countdown.
 */
#include "game/ui/MissionIntro.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "engine/ui/Image.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/MissionPreview.h"
#include "game/common/MissionRow.h"
#include "game/ingame/InGame.h"
#include "game/ui/PreviewFill.h"

#include <vector>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(MissionIntro, "MissionIntro", MissionIntro);

namespace {

void FillCard(eng::SceneObject& o, const std::string& title, int goal) {
    if (eng::Text* label = o.GetComponent<eng::Text>()) {
        std::string text = label->text;
        PreviewFill::Replace(text, "{title}", title);
        PreviewFill::Replace(text, "{goal}", std::to_string(goal));
        if (text != label->text) label->SetText(text);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
        FillCard(*o.Child(i), title, goal);
}

} // namespace

void MissionIntro::DescribeFields(eng::FieldList<MissionIntro>& f) {
    f.Add("_seconds", &MissionIntro::_seconds).Add("_language", &MissionIntro::_language);
}

void MissionIntro::OnCreate() {
    // Nothing shows until the mission is known.
    if (eng::SceneObject* card = Card()) card->SetActive(false);
    m_Left = _seconds;
}

// Looked up on each call and may be null, so callers test the result.
eng::SceneObject* MissionIntro::Card() {
    return KelUIHelper::FindObject(&Object(), "Card");
}

bool MissionIntro::Begin() {
    // The play screen takes its mission on its first frame, which may come after ours.
    InGame::InGame* game = InGame::InGame::Current();
    if (!game || game->GetSeq() == InGame::InGame::eSEQ::DEFAULT) return false;
    m_Begun = true;
    std::optional<Common::MissionRow> row;
    if (InGame::InGame::IsMissionMode()) row = Common::MissionRow::Find(InGame::InGame::GetMissionNo());
    // Covers both an endless game and a mission missing from the table. `m_Mission` stays false,
    // so OnFrame does nothing from then on and the card remains hidden.
    if (!row) {
        m_Left = 0;
        return false;
    }
    FillCard(Object(), Common::MissionPreview::Title(*row, _language), row->goal);
    PreviewFill::SetPicture(KelUIHelper::FindObject(&Object(), "Plate"),
                            Common::MissionPreview::PlatePicture(*row));
    const std::vector<std::string> cookies = Common::MissionPreview::FirstCookies(*row, PreviewCookies);
    // Slots without a cookie are hidden: a mission with three cookies shows "Cookie1" to "Cookie3"
    // and hides "Cookie4".
    for (size_t i = 0; i < PreviewCookies; ++i)
        PreviewFill::SetPicture(KelUIHelper::FindObject(&Object(), "Cookie" + std::to_string(i + 1)),
                                i < cookies.size() ? Common::MissionPreview::CookiePicture(cookies[i]) : "");
    if (eng::SceneObject* card = Card()) card->SetActive(true);
    m_Mission = true;
    return true;
}

void MissionIntro::OnFrame() {
    if (!m_Begun && !Begin()) return;
    if (!m_Mission) return;
    // A retry starts the mission again in place: the card shows again.
    const bool over = InGame::InGame::IsGameOver();
    // True only on the frame where the game stops being over, which is how a retry is noticed
    // without a message.
    if (m_WasOver && !over && Card()) {
        m_Left = _seconds;
        Card()->SetActive(true);
    }
    // Has to come before the return below: the countdown has usually run out by the time the game
    // is over, and the change would then be missed.
    m_WasOver = over;
    if (m_Left <= 0) return;
    m_Left -= KelSystem::DT();
    // Reached only while time was left, so the card is hidden once, on the frame the countdown
    // crosses zero.
    if (m_Left <= 0)
        if (eng::SceneObject* card = Card()) card->SetActive(false);
}

} // namespace GM::UI
