#pragma once

#include "engine/platform/AppConfig.h"

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <string>

namespace GM {

namespace InGame {
class CookieBase;
}

// The built-in player of --autoplay=N. It reads the game through InGame::PlayQuery only and plays
// through the same pointer input as a person: taps
// the title's start button, looks at the pile and the box, presses the box cookie that fits the
// pile best, carries it to just above the flattest low spot near the middle of the plate, holds it
// still there and lets go, waits for the pile to settle, changes the box cookies when only awkward
// ones are offered, closes tutorials and goes on from the finish and result screens until N games
// have ended; then it asks the program to quit.
class AutoPlayer : public eng::System {
public:
    enum class Step : int32_t { Look = 0, Press = 1, Carry = 2, Settle = 3, Tapped = 4, Quit = 5 };

    int Order() const override { return 1000; } // after the game's own systems
    void OnFrameEnd() override;
    void OnReset() override;

    // The command-line option that asks for N games, and the games it asked for (0: off).
    static eng::AppOption CommandLineOption();
    static int GamesAsked();
    // --autoplay-cookies=N: each game drops at most N cookies on the plate, then throws the rest
    // away beside it, so every game ends within a known length whatever the seed (0: no bound).
    static eng::AppOption CookieBudgetOption();
    static int CookieBudget();

    // A finished game, taken at its game over.
    static eng::Value GameEntry();
    static const eng::Value& Games();
    static int GamesEnded();
    // Frames after the start or the last game over without another game over, at which the
    // run ends with the watchdog's status: a game that cannot end would otherwise run for ever.
    static constexpr long WatchdogFrames = 100000;

private:
    bool Active();
    void NewGame();
    void WatchGameOver();
    // The most bodies deep sleep holds at once during the current game, for its entry.
    void TrackHeld();
    bool TapIfShown(const char* name);
    // The best box cookie to drop and where its middle should be let go (play-field world);
    // awkward rates the drop, apart from its height.
    struct Plan {
        eng::Handle<InGame::CookieBase> cookie;
        eng::Vec3 cookieAt; // where it lies in the box
        eng::Vec2 release;
        float awkward = 0;    // how awkward the drop is, apart from how high it goes
        bool discard = false; // thrown away beside the plate; placeCookie/placeRelease: placed after all
        eng::Handle<InGame::CookieBase> placeCookie;
        eng::Vec3 placeCookieAt;
        eng::Vec2 placeRelease;
    };
    Plan Choose(bool movingToo) const;
    // The chosen cookie thrown away beside the plate, clear of the pile.
    static Plan ThrowAway(const Plan& chosen);
    bool FieldStill();
    float HandError(float releaseY);
    void StartPress(const Plan& plan);
    void StepPress();
    void StepCarry();
    void LetGo();
    eng::Vec2 OnScreen(eng::Vec3 boxPosition) const;

    Step m_Step = Step::Look;
    int m_Wait = 0;        // frames before the next action
    int m_Frame = 0;       // frames into the current press or carry
    int m_StillFrames = 0; // frames the pile, the zoom and the box have been still
    int m_BusyFrames = 0;  // frames they have not
    float m_LastZoom = 0;
    eng::Handle<InGame::CookieBase> m_Held;
    eng::Vec2 m_Pointer; // where the pointer is, screen pixels
    eng::Vec2 m_Release; // where the held cookie's middle goes, play-field world
    int m_Drops = 0;     // cookies let go in this game
    int m_Changes = 0;   // change-button uses in a row without a drop
    bool m_WasOver = false;
    bool m_HeldWasOver = false; // TrackHeld's view of the game over at the last frame
    bool m_Started = false;
    long m_SinceGameOver = 0; // frames since the start or the last game over
    uint32_t m_Rng = 1;       // the hand's own random source, so the game's draws stay as they are
};

} // namespace GM
