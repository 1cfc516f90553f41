#pragma once

#include "engine/core/Fields.h"
#include "framework/core/KelGameObject.h"

#include <string>

namespace GM::UI {

// The mission's start card: for a moment at the start of a mission its child "Card" shows the
// mission's title, its goal, its plate and its first cookies, then hides; again when the mission is retried.
// Its labels hold
// "{title}" and "{goal}"; its pictures are the objects "Plate" and "Cookie1", "Cookie2"...
class MissionIntro : public KelGameObject {
public:
    // Editor fields.
    float _seconds = 2.5f; // how long the card shows
    std::string _language; // the variant code of the title shown ("" the plain one)

    static void DescribeFields(eng::FieldList<MissionIntro>& f);

    void OnCreate() override;
    void OnFrame() override;

    // How many of the mission's first cookies the card shows at most.
    static constexpr size_t PreviewCookies = 4;

private:
    bool Begin();
    eng::SceneObject* Card();

    float m_Left = 0;
    bool m_Begun = false;
    bool m_Mission = false; // a mission of the table is played
    bool m_WasOver = false; // the game was over on the last frame
};

} // namespace GM::UI
