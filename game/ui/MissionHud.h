#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/KelGameObject.h"

#include <string>
#include <vector>

namespace eng {
class Text;
}

namespace GM::UI {

// The play screen's mission display. In a mission it hides what only endless games show (the
// named objects of `_endlessOnly`) and adds the screen `_hudPrefab` in its place: the goal as
// "counted / goal" in "TextGoalCount", "ImageChecking" while the goal check runs, and the hint. In
// an endless game it hides itself.
class MissionHud : public KelGameObject {
public:
    // Editor fields.
    std::vector<std::string> _endlessOnly; // the play screen's objects a mission does not show
    std::string _hudPrefab;                // the mission's own display, added below this object

    static void DescribeFields(eng::FieldList<MissionHud>& f);

    void OnFrame() override;

    // The goal label's text with its "{count}" and "{goal}" marks filled in.
    static std::string GoalText(const std::string& format, int count, int goal);

private:
    bool Begin();
    void FindParts(); // the added display arrives some frames after the request

    eng::Handle<eng::Text> m_GoalText;
    eng::Handle<eng::SceneObject> m_Checking;
    std::string m_GoalFormat;
    int m_Shown = -1;
    bool m_Begun = false;
};

} // namespace GM::UI
