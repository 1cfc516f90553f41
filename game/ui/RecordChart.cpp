/*
 * Draws the history of played games as a chart when the screen is created: a bar for the score and
 * a mark for the cookies of each game. A first pass finds the largest values, and a second scales
 * the prepared "Entry<n>" objects against them. It does not update afterwards.
 */
#include "game/ui/RecordChart.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/common/GameData.h"
#include "game/ui/ScreenLookup.h"

#include <algorithm>
#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(RecordChart, "RecordChart", RecordChart);

using Common::GameData;

void RecordChart::DescribeFields(eng::FieldList<RecordChart>& f) {
    f.Add("m_Height", &RecordChart::m_Height).Add("m_MarkBottom", &RecordChart::m_MarkBottom);
}

void RecordChart::OnCreate() {
    const std::vector<GameData::HistoryEntry> games = GameData::GetHistory();
    // Starting at 1 keeps the divisions below valid when all the scores or cookie counts are 0.
    int maxScore = 1;
    int maxCookies = 1;
    for (const auto& g : games) {
        maxScore = std::max(maxScore, g.score);
        maxCookies = std::max(maxCookies, g.cookies);
    }
    eng::SceneObject* root = &Object();
    ScreenLookup::SetActive(root, "Empty", games.empty());
    ScreenLookup::SetActive(root, "ScoreMax", !games.empty());
    ScreenLookup::SetActive(root, "CookieMax", !games.empty());
    ScreenLookup::SetText(root, "ScoreMax", std::to_string(maxScore));
    ScreenLookup::SetText(root, "CookieMax", std::to_string(maxCookies));
    // Goes through the slots, not the games, so that unused ones are hidden: with 3 games,
    // "Entry0" to "Entry2" show.
    for (int i = 0; i < GameData::HistoryCount; ++i) {
        eng::SceneObject* entry = ScreenLookup::Find(root, "Entry" + std::to_string(i));
        if (!entry) continue;
        const bool shown = i < static_cast<int>(games.size());
        entry->SetActive(shown);
        if (!shown) continue;
        const auto& g = games[static_cast<size_t>(i)];
        // With a height of 200 and a best score of 400, a score of 100 gives a bar of 50. The
        // minimum of 2 keeps a score of 0 visible.
        if (eng::SceneObject* bar = entry->FindChild("Score"))
            if (auto* rect = bar->GetComponent<eng::RectTransform>())
                rect->SetSize({rect->Size().x, std::max(2.0f, m_Height * static_cast<float>(g.score) /
                                                                  static_cast<float>(maxScore))});
        // The mark moves between `m_MarkBottom` and `m_Height`: with 20 and 200, half the largest
        // count lands at 20 + 180 * 0.5 = 110.
        if (eng::SceneObject* mark = entry->FindChild("Cookies"))
            if (auto* rect = mark->GetComponent<eng::RectTransform>())
                rect->SetAnchoredPosition(
                    {rect->AnchoredPosition().x, m_MarkBottom + (m_Height - m_MarkBottom) *
                                                                    static_cast<float>(g.cookies) /
                                                                    static_cast<float>(maxCookies)});
    }
}

} // namespace GM::UI
