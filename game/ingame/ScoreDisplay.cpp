/*
 * Animates a won score from its popping up to its flight into the score counter, then destroys its
 * own object. Open sets the text and starts the sequence; OnFrame runs it through Open, Move and
 * Close, where Move first bobs in place and then flies. _moveT serves both the spring and the
 * flight, so it goes back to 0 between them. The amount reaches the game's counter once, as the
 * bobbing ends.
 */
#include "game/ingame/ScoreDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "framework/core/KelSystem.h"
#include "game/common/Sound.h"
#include "game/ingame/InGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(GM::InGame::ScoreDisplay, "ScoreDisplay", ScoreDisplay);

namespace {

constexpr float Deg = std::numbers::pi_v<float> / 180.0f;
constexpr float SpringSpeed = 4;  // springs per second
constexpr float SpringRise = 120; // canvas units
constexpr float SpringOvershoot = 100;
constexpr float BobTime = 0.5f; // seconds
constexpr float BobSpeed = 100; // degrees per second
constexpr float BobHeight = 80;
constexpr float FlySpeed = 2; // flights per second
constexpr float FlyArc = 100;
constexpr float FadeStart = 0.6f; // of the flight

} // namespace

void ScoreDisplay::DescribeFields(eng::FieldList<ScoreDisplay>& f) {
    f.Add("_textScoreCount", &ScoreDisplay::_textScoreCount);
}

void ScoreDisplay::OnCreate() {
    if (eng::Text* t = _textScoreCount.Get()) _baseColor = t->color;
}

// Without a game the handle stays empty: the animation still runs, but no score is added.
void ScoreDisplay::Open(InGame* inGame, int64_t score) {
    _score = score;
    _inGame = inGame ? inGame->GetHandle<InGame>() : eng::Handle<InGame>();
    _seq = Seq::Open;
    _moveT = 0;
    if (eng::Text* t = _textScoreCount.Get()) t->SetText(std::to_string(score));
    SetLocal(StartPosition);
}

// Each call moves the bob on by a frame's time, so it may be called only once a frame. Over the
// half second of bobbing the angle advances about 50 degrees.
float ScoreDisplay::Fuwa() {
    _rotT += BobSpeed * KelSystem::DT();
    if (_rotT >= 360) _rotT -= 360;
    return std::sin(_rotT * Deg) * BobHeight;
}

void ScoreDisplay::SetLocal(eng::Vec3 p) {
    GetTransform().SetLocalPosition(p);
}

void ScoreDisplay::OnFrame() {
    if (InGame::IsPaused()) return; // frozen under the pause card

    const float dt = KelSystem::DT();
    switch (_seq) {
    case Seq::Open: {
        // The spring lasts a quarter of a second. Halfway, the text is 60 + 100 = 160 units up at
        // double size; at the end the sine is back to about 0, which leaves it 120 up at normal
        // size.
        _moveT = std::min(_moveT + SpringSpeed * dt, 1.0f);
        float a = std::sin(_moveT * 180 * Deg);
        eng::Vec3 p = StartPosition + eng::Vec3{0, _moveT * SpringRise + a * SpringOvershoot, 0};
        SetLocal(p);
        GetTransform().SetLocalScale({1 + a, 1 + a, 1});
        if (_moveT >= 1) {
            _moveT = 0;
            _positionSave = p;
            _wait = BobTime;
            _lr = eng::Random::Value() > 0.5f ? 1 : 0;
            Common::Sound::SE_SCORE();
            _seq = Seq::Move;
        }
        break;
    }
    case Seq::Move:
        if (_wait > 0) {
            _wait -= dt;
            if (_wait > 0) {
                SetLocal(_positionSave + eng::Vec3{0, Fuwa(), 0});
            } else {
                if (InGame* game = _inGame.Get()) game->AddScoreForDisplay(_score);
                _wait = 0;
                // The last bob offset becomes part of the saved position, so the flight starts
                // where the text is and doesn't jump.
                _positionSave.y += Fuwa();
                SetLocal(_positionSave);
            }
            break;
        }
        {
            _moveT += FlySpeed * dt;
            if (_moveT >= 1) {
                _moveT = 1;
                _seq = Seq::Close;
            }
            // The first sine eases the way to the target, and the second is 0 at both ends, so the
            // sideways arc moves neither of them. At half time the text is about 71% of the way
            // and 100 units to one side.
            float a = std::sin(_moveT * 90 * Deg);
            float b = std::sin(_moveT * 180 * Deg);
            eng::Vec3 p = SearchPosition * a + _positionSave * (1 - a);
            p.x += (_lr == 1 ? FlyArc : -FlyArc) * b;
            SetLocal(p);
            if (eng::Text* t = _textScoreCount.Get()) {
                eng::Color c = _baseColor;
                // Fades over the last 40% of the flight: at 0.8 the alpha is 1 - 0.2 / 0.4 = 0.5.
                // The cap on _moveT keeps it from going below 0.
                if (_moveT > FadeStart) c.a = 1 - (_moveT - FadeStart) / (1 - FadeStart);
                t->color = c;
            }
        }
        break;
    case Seq::Close:
        eng::Engine::Get().Destroy(&Object());
        // Leaves the sequence idle, so another frame before the object is gone doesn't ask for its
        // destruction again.
        _seq = Seq::Default;
        break;
    case Seq::Default:
        break;
    }
}

} // namespace GM::InGame
