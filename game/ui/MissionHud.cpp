/*
 * Keeps the goal counter and the checking picture of a mission up to date. Once the play screen
 * knows its mission, Begin hides the endless-only objects and requests the mission display.
 * FindParts then looks for the display's parts on each frame until they turn up, and OnFrame
 * refreshes whichever it has found.
 */
#include "game/ui/MissionHud.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "framework/core/KelMessage.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIHelper.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(MissionHud, "MissionHud", MissionHud);

namespace {

void ReplaceMark(std::string& text, const std::string& mark, int value) {
    if (size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), std::to_string(value));
}

} // namespace

void MissionHud::DescribeFields(eng::FieldList<MissionHud>& f) {
    f.Add("_endlessOnly", &MissionHud::_endlessOnly).Add("_hudPrefab", &MissionHud::_hudPrefab);
}

// Works on a copy, so the caller's format keeps its marks for the next count: "{count} / {goal}"
// with 3 and 10 gives "3 / 10".
std::string MissionHud::GoalText(const std::string& format, int count, int goal) {
    std::string text = format;
    ReplaceMark(text, "{count}", count);
    ReplaceMark(text, "{goal}", goal);
    return text;
}

bool MissionHud::Begin() {
    // The play screen takes its mission on its first frame, which may come after ours.
    InGame::InGame* game = InGame::InGame::Current();
    if (!game || game->GetSeq() == InGame::InGame::eSEQ::DEFAULT) return false;
    m_Begun = true;
    if (!InGame::InGame::IsMissionMode()) {
        Object().SetActive(false);
        return false;
    }
    // The endless-only objects belong to the play screen, so the search starts there and not at
    // this object.
    eng::SceneObject* screen = &game->Object();
    for (const std::string& name : _endlessOnly)
        if (eng::SceneObject* o = KelUIHelper::FindObject(screen, name)) o->SetActive(false);
    if (!_hudPrefab.empty()) KelUI::AddKelUIParentTransform(&Object(), _hudPrefab);
    return true;
}

void MissionHud::FindParts() {
    if (!m_GoalText)
        if (auto* text = KelUIHelper::FindComponent<eng::Text>(&Object(), "TextGoalCount")) {
            m_GoalText = text->GetHandle<eng::Text>();
            // The template has to be taken before the first SetText, which overwrites the marks on
            // the label.
            m_GoalFormat = text->text;
            // Differs from a count of 0, so the first text is written even when the basket is
            // empty.
            m_Shown = -1;
        }
    if (!m_Checking)
        if (eng::SceneObject* checking = KelUIHelper::FindObject(&Object(), "ImageChecking")) {
            // Hidden as soon as it is found; OnFrame shows it again if a check is running.
            checking->SetActive(false);
            m_Checking = checking->GetHandle();
        }
}

void MissionHud::OnFrame() {
    if (!m_Begun && !Begin()) return;
    InGame::InGame* game = InGame::InGame::Current();
    if (!game) return;
    FindParts();
    const int count = InGame::CookieManager::m_InBasketCookieCountMax;
    // The label is rewritten only when the count has changed since the last write.
    if (eng::Text* text = m_GoalText.Get(); text && count != m_Shown) {
        m_Shown = count;
        text->SetText(GoalText(m_GoalFormat, count, game->MissionConditionParam()));
    }
    // The controller posts "missionCheck" every frame of the check and drops it on a restart.
    if (eng::SceneObject* checking = m_Checking.Get()) {
        bool on = KelMessage::ExistMessage("missionCheck") && !InGame::InGame::IsGameOver();
        if (checking->ActiveSelf() != on) checking->SetActive(on);
    }
}

} // namespace GM::UI
