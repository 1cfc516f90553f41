/*
 * Writes the play screen's numbers and lights the lost marks. Update compares the counts it is
 * given with the last ones shown and writes only changes, while AddScore just moves a target that
 * StepScoreDisplay approaches frame by frame. FindLostMarks has to run before marks can be shown
 * or hidden.
 */
#include "game/ingame/InGameCounters.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "engine/ui/Image.h"
#include "framework/ui/KelUIHelper.h"

#include <algorithm>
#include <string>

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(GM::InGame::InGameCounters, "InGameCounters", InGameCounters);

namespace {

constexpr float ScoreStepTime = 0.016666668f; // one display step per 1/60 s
constexpr int64_t ScoreStep = 5;

} // namespace

void InGameCounters::DescribeFields(eng::FieldList<InGameCounters>& f) {
    f.Add("_textCookieCount", &InGameCounters::_textCookieCount)
        .Add("_textCookieTotalCount", &InGameCounters::_textCookieTotalCount)
        .Add("_textLostCount", &InGameCounters::_textLostCount)
        .Add("_textScoreCount", &InGameCounters::_textScoreCount)
        .Add("_textCheckCount", &InGameCounters::_textCheckCount)
        .Add("_objectCheckCount", &InGameCounters::_objectCheckCount);
}

void InGameCounters::FindLostMarks() {
    for (size_t i = 0; i < m_LostCountImg.size(); ++i) {
        auto* img = KelUIHelper::FindComponent<eng::Image>(&Object(), "LostCount" + std::to_string(i + 1));
        // A mark that isn't found gets an empty handle, which the show and hide loops skip.
        m_LostCountImg[i] = img ? img->GetHandle<eng::Image>() : eng::Handle<eng::Image>();
    }
}

void InGameCounters::Update(int cookieCount, int lostCount, float dt) {
    if (m_CookieCount != cookieCount) {
        m_CookieCount = cookieCount;
        ShowNumber(_textCookieCount.Get(), m_CookieCount);
    }

    StepScoreDisplay(dt);

    if (m_LostCount != lostCount) {
        m_LostCount = lostCount;
        ShowNumber(_textLostCount.Get(), m_LostCount);
        ShowLostMarks();
    }
}

// Writes the texts outright, since Update would skip a count of 0 that equals the stored one. The
// lost marks and the check counter stay as they are.
void InGameCounters::ShowFresh() {
    m_CookieCount = 0;
    ShowNumber(_textCookieCount.Get(), 0);
    SetTotalCount(0);
    m_LostCount = 0;
    ShowNumber(_textLostCount.Get(), 0);
    _displayScore = _currentScore = 0;
    _scoreAddDt = 0;
    ShowNumber(_textScoreCount.Get(), 0);
}

void InGameCounters::HideLostMarks() {
    for (auto& img : m_LostCountImg)
        if (eng::Image* i = img.Get()) i->SetEnabled(false);
}

void InGameCounters::SetCheckCount(int checkCount) {
    if (!_textCheckCount) return;
    // A count of 0 or more writes the text alone; it doesn't switch a hidden check object on
    // again.
    if (checkCount >= 0)
        ShowNumber(_textCheckCount.Get(), checkCount);
    else if (eng::SceneObject* o = _objectCheckCount.Get())
        o->SetActive(false);
}

void InGameCounters::SetTotalCount(int totalCount) {
    ShowNumber(_textCookieTotalCount.Get(), totalCount);
}

void InGameCounters::ShowNumber(eng::Text* text, int64_t value) {
    if (text) text->SetText(std::to_string(value));
}

// Makes at most one step a call, however long the frame was: a gain of 12 shows as 5, 10, 12. The
// min and max stop it exactly at the target from either side, and time beyond the step is dropped.
void InGameCounters::StepScoreDisplay(float dt) {
    if (_displayScore == _currentScore) return;
    _scoreAddDt += dt;
    if (_scoreAddDt < ScoreStepTime) return;
    if (_displayScore < _currentScore)
        _displayScore = std::min(_displayScore + ScoreStep, _currentScore);
    else
        _displayScore = std::max(_displayScore - ScoreStep, _currentScore);
    _scoreAddDt = 0;
    ShowNumber(_textScoreCount.Get(), _displayScore);
}

// Only turns marks on: 5 lost cookies light the 3 there are, and a falling count leaves lit marks
// on until HideLostMarks.
void InGameCounters::ShowLostMarks() {
    int shown = std::min(m_LostCount, static_cast<int>(m_LostCountImg.size()));
    for (int i = 0; i < shown; ++i)
        if (eng::Image* img = m_LostCountImg[static_cast<size_t>(i)].Get()) img->SetEnabled(true);
}

} // namespace GM::InGame
