#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace eng {
class RectTransform;
}

namespace GM::InGame {

class InGame;
class ScoreDisplay;

// Makes the score pop-ups of counted cookies on the play screen.
class ScoreDisplayGenerator {
public:
    static constexpr const char* TemplateName = "score_display";

    void Initialize(InGame* inGame);
    // A pop-up of `score` at the world point `position` of the play field.
    void Request(int score, eng::Vec3 position);

    // Canvas units of a play-field world point: in-game camera to screen, main camera to
    // viewport, viewport to the 576-wide layout centred on the screen.
    static eng::Vec3 CanvasPosition(eng::Vec3 worldPosition);
    static eng::Vec3 ViewportToCanvas(eng::Vec3 viewport);

private:
    std::vector<ScoreDisplay*> _scoreDisplays; // kept empty
    eng::Handle<InGame> _inGame;
    eng::Handle<eng::RectTransform> _rectTransform;
};

} // namespace GM::InGame
