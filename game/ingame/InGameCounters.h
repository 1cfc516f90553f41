#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <cstdint>

namespace eng {
class Image;
class Text;
} // namespace eng

namespace GM::InGame {

// The play screen's counters on show: cookies since the last check point, the game's total, the
// lost cookies with their marks, the score (counting towards its value in steps) and the cookies
// left to the next check point. It sits next to InGame on the play screen's root, which steps it
// once a frame; it holds no rule of the game.
class InGameCounters : public eng::Behaviour {
public:
    // Editor fields.
    eng::Ref<eng::Text> _textCookieCount;      // counted since the last check point
    eng::Ref<eng::Text> _textCookieTotalCount; // counted in the game
    eng::Ref<eng::Text> _textLostCount;
    eng::Ref<eng::Text> _textScoreCount;
    eng::Ref<eng::Text> _textCheckCount; // left to the next check point
    eng::Ref<eng::SceneObject> _objectCheckCount;

    static void DescribeFields(eng::FieldList<InGameCounters>& f);

    // Finds the lost marks ("LostCount1".."LostCount3") below the play screen's root.
    void FindLostMarks();
    // One frame: shows the cookie and lost counts when they changed and steps the score by `dt`.
    void Update(int cookieCount, int lostCount, float dt);
    // Every counter at 0, on screen too.
    void ShowFresh();
    // Hides the lost marks.
    void HideLostMarks();

    void SetCheckCount(int checkCount); // negative: the check counter is hidden
    void SetTotalCount(int totalCount);
    void AddScore(int64_t score) { _currentScore += score; }

    int CookieCount() const { return m_CookieCount; } // as shown
    int64_t DisplayScore() const { return _displayScore; }
    int64_t CurrentScore() const { return _currentScore; }
    eng::Text* TextScoreCount() const { return _textScoreCount.Get(); }

private:
    static void ShowNumber(eng::Text* text, int64_t value);
    void StepScoreDisplay(float dt);
    void ShowLostMarks();

    std::array<eng::Handle<eng::Image>, 3> m_LostCountImg;
    int m_CookieCount = 0;
    int m_LostCount = 0;
    int64_t _displayScore = 0;
    int64_t _currentScore = 0;
    float _scoreAddDt = 0;
};

} // namespace GM::InGame
