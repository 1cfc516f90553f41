#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>
#include <string>

namespace eng {
class ScrollRect;
}

namespace GM::UI {

// The mission list. Built from "mission_data" when it is made: one row "Row<n>" (the template
// `_rowPrefab`, in the screen's language) per mission, holding the playable button "Button<n>_on"
// (with its cleared mark "check_clear") and the locked picture "Button<n>_off", each showing the
// mission's number, title, goal, plate and first cookies. Opens the buttons that follow a cleared
// mission and keeps the scroll position.
class Mission : public KelGameObject {
public:
    // Editor fields.
    std::string _rowPrefab; // the template of one row
    float _rowTop = 12;     // from the top of the list to the first row
    float _rowStep = 112;   // from one row to the next
    std::string _language;  // the variant code of the titles shown ("" the plain ones)

    static void DescribeFields(eng::FieldList<Mission>& f);

    enum class eSEQ : int32_t {
        DEFAULT = 0,
        OPEN = 1,
        COOKIE_COUNT = 2,
        COOKIE_COMPUTE = 3,
        COOKIE_TOTAL = 4,
        BUTTON_OPEN = 5,
        OUT = 6
    };

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Hides the cleared mark of mission `id`.
    void ButtonClear(int id);
    // Shows "Button<id>_on" (and its mark when `bClear`) and hides "Button<id>_off".
    void ButtonOpen(int id, bool bClear);

    eSEQ GetSeq() const { return m_Seq; }

    // What a row's labels hold in place of the mission's goal, number, title and the mission
    // that opens it.
    static constexpr const char* GoalMark = "{goal}";
    static constexpr const char* NumberMark = "{no}";
    static constexpr const char* TitleMark = "{title}";
    static constexpr const char* PreviousMark = "{prev}";
    // How many of a mission's first cookies its row shows at most.
    static constexpr size_t PreviewCookies = 3;

private:
    void BuildRows();

    eng::Handle<eng::ScrollRect> m_scrollRect;
    bool m_HasScroll = false;
    float m_ScrollPos = 1; // read every frame: the view's parts may go before the list does
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
