/*
 * Turns the mission table into a scrolling list and decides which rows can be pressed. OnCreate
 * builds every row locked, then walks the table in order and unlocks rows by name. BuildRows gives
 * each row's two looks names made from the mission's id, and ButtonOpen and ButtonClear find them
 * again through those names, so building has to come first. The scroll position is restored on the
 * first frame, sampled on later frames and saved when the list is destroyed.
 */
#include "game/ui/Mission.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelMessage.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIEventSendMessage.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameData.h"
#include "game/common/MissionPreview.h"
#include "game/common/MissionRow.h"
#include "game/ingame/InGame.h"
#include "game/ui/PreviewFill.h"

#include <vector>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Mission, "Mission", Mission);

using Common::GameData;

namespace {

// The id is the table's mission number, not the row's position: id 7 with "_on" gives
// "Button7_on". Building and unlocking both go through here, so the names agree.
std::string ButtonName(int id, const char* look) {
    return "Button" + std::to_string(id) + look;
}

// Fills the marks of every label below `o`.
void FillLabels(eng::SceneObject& o, const Common::MissionRow& m, const std::string& title, int previous) {
    if (eng::Text* label = o.GetComponent<eng::Text>()) {
        std::string text = label->text;
        PreviewFill::Replace(text, Mission::NumberMark, std::to_string(m.missionId));
        PreviewFill::Replace(text, Mission::GoalMark, std::to_string(m.goal));
        PreviewFill::Replace(text, Mission::TitleMark, title);
        PreviewFill::Replace(text, Mission::PreviousMark, std::to_string(previous));
        // Labels without any mark are left untouched.
        if (text != label->text) label->SetText(text);
    }
    // Goes down the whole tree, so labels at any depth are filled, on the playable and the locked
    // look alike.
    for (size_t i = 0; i < o.ChildCount(); ++i)
        FillLabels(*o.Child(i), m, title, previous);
}

// The plate and the first cookies of the mission, on one look of its row.
void ShowPreview(eng::SceneObject* look, const std::string& plate, const std::vector<std::string>& cookies) {
    if (!look) return;
    PreviewFill::SetPicture(KelUIHelper::FindObject(look, "Plate"), plate);
    // A slot past the end of the mission's cookies gets an empty name, which SetPicture turns into
    // a hidden object: with two cookies, "Cookie3" disappears.
    for (size_t i = 0; i < Mission::PreviewCookies; ++i)
        if (eng::SceneObject* slot = KelUIHelper::FindObject(look, "Cookie" + std::to_string(i + 1)))
            PreviewFill::SetPicture(
                slot, i < cookies.size() ? Common::MissionPreview::CookiePicture(cookies[i]) : "");
}

// Names a look of a row after its mission, and points its button at it.
void NameLook(eng::SceneObject* look, int id, const char* suffix) {
    if (!look) return;
    look->SetName(ButtonName(id, suffix));
    // The button keeps a name of its own, so it has to follow the renamed object.
    if (auto* button = look->GetComponent<KelUIButton>()) button->SetButtonName(look->Name());
    // Only an event already keyed "Mission" is given the id; one with another key keeps its
    // message.
    if (auto* send = look->GetComponent<KelUIEventSendMessage>())
        if (send->m_Key == "Mission") send->m_Message = std::to_string(id);
}

} // namespace

void Mission::DescribeFields(eng::FieldList<Mission>& f) {
    f.Add("_rowPrefab", &Mission::_rowPrefab)
        .Add("_rowTop", &Mission::_rowTop)
        .Add("_rowStep", &Mission::_rowStep)
        .Add("_language", &Mission::_language);
}

void Mission::OnCreate() {
    if (eng::SceneObject* view = KelUIHelper::FindObject(&Object(), "Scroll View"))
        if (eng::ScrollRect* scroll = view->GetComponent<eng::ScrollRect>()) {
            m_scrollRect = scroll->GetHandle<eng::ScrollRect>();
            // Remembers that a view existed even after the handle has gone empty, so OnDestroyed
            // can still tell whether there is a position to save.
            m_HasScroll = true;
        }
    // A mission chosen earlier and never played must not start the next game as a mission.
    KelMessage::GetMessage("Mission");

    BuildRows();
    const std::vector<Common::MissionRow> missions = Common::MissionRow::All();
    // The first mission is always playable.
    if (!missions.empty()) ButtonOpen(missions[0].missionId, false);
    // With missions 1, 2 and 3 and only 1 cleared, row 1 opens with its mark, row 2 opens without
    // one and row 3 stays locked. Table order decides what comes next, not the numbers. The mark
    // is hidden before ButtonOpen may show it, so swapping those two calls would lose it.
    for (size_t i = 0; i < missions.size(); ++i) {
        const int id = missions[i].missionId;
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
        // Read back even when nothing was restored; otherwise a list destroyed before its next
        // frame would save the default of 1.
        m_ScrollPos = scroll->VerticalNormalizedPosition();
    }
}

void Mission::OnFrame() {
    if (eng::ScrollRect* scroll = m_scrollRect.Get()) m_ScrollPos = scroll->VerticalNormalizedPosition();
}

void Mission::OnDestroyed() {
    // Without a scroll view the saved position is left as it was.
    if (!m_HasScroll) return;
    GameData::SetMissionScroolPos(m_ScrollPos);
    GameData::Save();
}

void Mission::ButtonClear(int id) {
    // The search for the mark starts at this mission's own button, because rows made from one
    // template all use the same name for it.
    if (eng::SceneObject* on = KelUIHelper::FindObject(&Object(), ButtonName(id, "_on")))
        if (eng::SceneObject* mark = KelUIHelper::FindObject(on, "check_clear")) mark->SetActive(false);
}

// With `bClear` false the mark is left as it is, not hidden; that is ButtonClear's part. A missing
// row is passed over, so this also works when BuildRows stopped early.
void Mission::ButtonOpen(int id, bool bClear) {
    if (eng::SceneObject* on = KelUIHelper::FindObject(&Object(), ButtonName(id, "_on"))) {
        on->SetActive(true);
        if (bClear)
            if (eng::SceneObject* mark = KelUIHelper::FindObject(on, "check_clear")) mark->SetActive(true);
    }
    if (eng::SceneObject* off = KelUIHelper::FindObject(&Object(), ButtonName(id, "_off")))
        off->SetActive(false);
}

void Mission::BuildRows() {
    eng::SceneObject* content = KelUIHelper::FindObject(&Object(), "Content");
    if (!content || _rowPrefab.empty()) return;
    const std::vector<Common::MissionRow> missions = Common::MissionRow::All();
    // Lower edge of the last row placed so far; an empty table leaves it at the top margin.
    float bottom = _rowTop;
    for (size_t i = 0; i < missions.size(); ++i) {
        const Common::MissionRow& m = missions[i];
        eng::SceneObject* row = eng::Engine::Get().Instantiate(_rowPrefab, content);
        if (!row) {
            KelDebug::LogE("Mission: the row template " + _rowPrefab +
                           " cannot be built; the list stays empty");
            // Stops at the first failure, so the error is logged once and not for each mission.
            return;
        }
        row->SetName("Row" + std::to_string(m.missionId));
        // With the default 12 and 112, the third row (i = 2) starts at 12 + 2 * 112 = 236 and is
        // placed at y = -236, as positions go negative down the list.
        const float top = _rowTop + static_cast<float>(i) * _rowStep;
        if (auto* rect = row->GetComponent<eng::RectTransform>()) {
            rect->SetAnchoredPosition({0, -top});
            bottom = top + rect->Size().y;
        }
        eng::SceneObject* on = KelUIHelper::FindObject(row, "Button_on");
        eng::SceneObject* off = KelUIHelper::FindObject(row, "Button_off");
        NameLook(on, m.missionId, "_on");
        NameLook(off, m.missionId, "_off");
        // Each row starts locked; OnCreate opens the ones that have been earned.
        if (on) on->SetActive(false);
        if (off) off->SetActive(true);
        FillLabels(*row, m, Common::MissionPreview::Title(m, _language),
                   i > 0 ? missions[i - 1].missionId : 0);
        const std::string plate = Common::MissionPreview::PlatePicture(m);
        const std::vector<std::string> cookies = Common::MissionPreview::FirstCookies(m, PreviewCookies);
        ShowPreview(on, plate, cookies);
        ShowPreview(off, plate, cookies);
    }
    // Keeps the width and repeats the top margin below the last row: a row 100 high starting at
    // 236 ends at 336, so the content becomes 348 high.
    if (auto* rect = content->GetComponent<eng::RectTransform>()) {
        eng::Vec2 size = rect->Size();
        rect->SetSize({size.x, bottom + _rowTop});
    }
}

} // namespace GM::UI
