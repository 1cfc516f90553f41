#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/KelGameObject.h"

namespace eng {
class Collider2D;
}

namespace GM::InGame {

class CookieBase;

// The player's hand: follows the finger while the screen is pressed, takes a box cookie the
// pressed point touches, carries it at the offset it had and lets it go when the finger lifts.
// A finger picture grows in while a cookie is held and shrinks away after.
class Hand : public KelGameObject {
public:
    static constexpr float Radius = 0.5f;
    static constexpr float GrowStep = 10;   // degrees per frame unit while holding
    static constexpr float ShrinkStep = 20; // degrees per frame unit when idle
    static constexpr float HandZ = -0.02f;

    void Initialize();
    void StopGame() { m_bStopGame = true; }
    static void Pause() { m_bPauseGame = true; }
    static void Continue() { m_bPauseGame = false; }
    static bool IsPaused() { return m_bPauseGame; }
    // Catch rule for a trigger contact of the hand's circle.
    void TouchCheck(eng::Collider2D* col);

    CookieBase* GetCatchCookie() const { return m_CatchCookie.Get(); }
    bool IsStopGame() const { return m_bStopGame; }
    float GetScaleAngle() const { return m_Scale; }

    void OnFirstFrame() override;
    void OnFrame() override;
    unsigned ContactHooks() const override { return kBeginsAndEnds | kTriggerContinue; }
    void OnTriggerBegin(eng::Collider2D* other) override { TouchCheck(other); }
    void OnTriggerContinue(eng::Collider2D* other) override { TouchCheck(other); }

    bool m_bStopGame = false; // the game is over: the hand is inactive

private:
    void ApplyScale();
    // Takes a cookie, or lets the held one go (null); the held one is drawn over the box lid and
    // the screens around the field, so the player sees what they drag.
    void Hold(CookieBase* cookie);

    float m_TouchOfsX = 0;
    float m_TouchOfsY = 0;
    eng::Vec3 m_MousePos;
    eng::Handle<CookieBase> m_CatchCookie;
    eng::Vec3 m_DPos;  // held cookie minus hand at the moment of the catch
    float m_Scale = 0; // degrees 0..90; the uniform scale is its sine

    static bool m_bPauseGame;
};

} // namespace GM::InGame
