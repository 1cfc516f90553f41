#pragma once

#include "engine/core/Fields.h"
#include "framework/core/KelGameObject.h"

namespace GM::UI {

// The records page's chart of the last endless games: one entry "Entry0".. per game, oldest on
// the left, each a score bar ("Score") and a cookie mark ("Cookies") raised to the game's share of
// the highest value shown. "ScoreMax" and "CookieMax" label the scales; "Empty" shows without games.
class RecordChart : public KelGameObject {
public:
    static void DescribeFields(eng::FieldList<RecordChart>& f);
    void OnCreate() override;

    float m_Height = 200;   // canvas units of a full bar
    float m_MarkBottom = 0; // height of a cookie mark for no cookies
};

} // namespace GM::UI
