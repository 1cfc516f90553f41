/*
 * Animates a looping picture of cookies dropping onto a plate. The first OnFrame calls Begin,
 * which sets the pictures from the current mission and remembers where each drop rests. From then
 * on a single clock, m_Time, drives all drops: each one's index sets when it starts, and Fallen
 * turns the time into a height above its spot.
 */
#include "game/ui/HintDrops.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/MissionPreview.h"
#include "game/common/MissionRow.h"
#include "game/ingame/InGame.h"
#include "game/ui/PreviewFill.h"

#include <algorithm>
#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(HintDrops, "HintDrops", HintDrops);

void HintDrops::DescribeFields(eng::FieldList<HintDrops>& f) {
    f.Add("_fall", &HintDrops::_fall)
        .Add("_hold", &HintDrops::_hold)
        .Add("_height", &HintDrops::_height)
        .Add("_plateTilt", &HintDrops::_plateTilt);
}

// Each drop waits for those before it, then covers its way in `fall` seconds. With fall 0.45, drop
// index 2 starts at 0.9; at 1.125 it is halfway in time, and 0.5 squared gives 0.25 of the way. A
// fall of zero or less counts as landed, which also avoids the division.
float HintDrops::Fallen(float time, size_t index, float fall) {
    if (fall <= 0) return 1;
    const float t = (time - static_cast<float>(index) * fall) / fall;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return clamped * clamped; // falling speeds up
}

bool HintDrops::Begin() {
    m_Begun = true;
    std::optional<Common::MissionRow> row;
    if (InGame::InGame::IsMissionMode()) row = Common::MissionRow::Find(InGame::InGame::GetMissionNo());
    if (eng::SceneObject* plate = KelUIHelper::FindObject(&Object(), "Plate")) {
        PreviewFill::SetPicture(plate, row ? Common::MissionPreview::PlatePicture(*row) : "");
        plate->GetTransform().SetLocalRotation(_plateTilt);
    }
    std::vector<std::string> cookies;
    // Children are numbered from 1 without gaps: the first missing number ends the search. Drop1
    // takes cookies[0], and a drop beyond the mission's cookies gets an empty picture name.
    for (int i = 1;; ++i) {
        eng::SceneObject* o = KelUIHelper::FindObject(&Object(), "Drop" + std::to_string(i));
        if (!o) break;
        if (cookies.empty() && row) cookies = Common::MissionPreview::FirstCookies(*row, 64);
        auto* rect = o->GetComponent<eng::RectTransform>();
        const size_t at = static_cast<size_t>(i - 1);
        PreviewFill::SetPicture(
            o, rect && at < cookies.size() ? Common::MissionPreview::CookiePicture(cookies[at]) : "");
        // Only drops still active after their picture is set take part. The spot is saved now
        // because OnFrame overwrites the anchored position.
        if (o->ActiveSelf()) m_Drops.push_back({o->GetHandle(), rect->AnchoredPosition()});
    }
    return true;
}

void HintDrops::OnFrame() {
    if (!m_Begun) Begin();
    if (m_Drops.empty()) return;
    // Five drops at the default timings give 5 * 0.45 + 1.2 = 3.45 seconds a loop.
    const float loop = static_cast<float>(m_Drops.size()) * _fall + _hold;
    m_Time += KelSystem::DT();
    if (m_Time >= loop) m_Time = 0;
    for (size_t i = 0; i < m_Drops.size(); ++i) {
        eng::SceneObject* o = m_Drops[i].object.Get();
        if (!o) continue;
        // A cookie shows from the moment it starts to fall.
        const bool started = m_Time >= static_cast<float>(i) * _fall;
        if (o->ActiveSelf() != started) o->SetActive(started);
        const float fallen = Fallen(m_Time, i, _fall);
        if (auto* rect = o->GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({m_Drops[i].spot.x, m_Drops[i].spot.y + (1 - fallen) * _height});
    }
}

} // namespace GM::UI
