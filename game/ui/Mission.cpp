#include "game/ui/Mission.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/KelMessage.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameData.h"
#include "game/common/MissionRow.h"
#include "game/ingame/InGame.h"

#include <vector>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Mission, "Mission", Mission);

using Common::GameData;

namespace {

std::string ButtonName(int id, const char* look) {
    return "Button" + std::to_string(id) + look;
}

void ReplaceGoal(eng::SceneObject* button, int goal) {
    eng::Text* label = button ? KelUIHelper::FindComponent<eng::Text>(button, "Goal") : nullptr;
    if (!label) return;
    std::string text = label->text;
    const std::string mark = Mission::GoalMark;
    if (size_t at = text.find(mark); at != std::string::npos)
        label->SetText(text.replace(at, mark.size(), std::to_string(goal)));
}

} // namespace

void Mission::OnCreate() {
    if (eng::SceneObject* view = KelUIHelper::FindObject(&Object(), "Scroll View"))
        if (eng::ScrollRect* scroll = view->GetComponent<eng::ScrollRect>()) {
            m_scrollRect = scroll->GetHandle<eng::ScrollRect>();
            m_HasScroll = true;
        }
    // A mission chosen earlier and never played must not start the next game as a mission.
    KelMessage::GetMessage("Mission");

    const std::vector<Common::MissionRow> missions = Common::MissionRow::All();
    for (size_t i = 0; i < missions.size(); ++i) {
        const int id = missions[i].missionId;
        ShowGoal(id, missions[i].goal);
        ButtonClear(id);
        if (!InGame::InGame::IsMissionOpen(id)) continue;
        ButtonOpen(id, true);
        if (i + 1 < missions.size()) ButtonOpen(missions[i + 1].missionId, false);
    }
    m_Seq = eSEQ::OPEN;
}

void Mission::OnFirstFrame() {
    KelGameObject::OnFirstFrame();
    // Restored once the list is placed on its canvas, so the view has its real height.
    if (eng::ScrollRect* scroll = m_scrollRect.Get()) {
        if (GameData::IsSaveMissionScroolPos())
            scroll->SetVerticalNormalizedPosition(GameData::GetMissionScroolPos());
        m_ScrollPos = scroll->VerticalNormalizedPosition();
    }
}

void Mission::OnFrame() {
    if (eng::ScrollRect* scroll = m_scrollRect.Get()) m_ScrollPos = scroll->VerticalNormalizedPosition();
}

void Mission::OnDestroyed() {
    if (!m_HasScroll) return;
    GameData::SetMissionScroolPos(m_ScrollPos);
    GameData::Save();
}

void Mission::ButtonClear(int id) {
    if (eng::SceneObject* on = KelUIHelper::FindObject(&Object(), ButtonName(id, "_on")))
        if (eng::SceneObject* mark = KelUIHelper::FindObject(on, "check_clear")) mark->SetActive(false);
}

void Mission::ButtonOpen(int id, bool bClear) {
    if (eng::SceneObject* on = KelUIHelper::FindObject(&Object(), ButtonName(id, "_on"))) {
        on->SetActive(true);
        if (bClear)
            if (eng::SceneObject* mark = KelUIHelper::FindObject(on, "check_clear")) mark->SetActive(true);
    }
    if (eng::SceneObject* off = KelUIHelper::FindObject(&Object(), ButtonName(id, "_off")))
        off->SetActive(false);
}

void Mission::ShowGoal(int id, int goal) {
    ReplaceGoal(KelUIHelper::FindObject(&Object(), ButtonName(id, "_on")), goal);
    ReplaceGoal(KelUIHelper::FindObject(&Object(), ButtonName(id, "_off")), goal);
}

} // namespace GM::UI
