#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <string>

namespace GM {

namespace InGame {
class CookieBase;
}

// The built-in player of --autoplay=N. It plays through the same pointer input as a person: taps
// the title's start button, presses a box cookie, drags it out over the pile and lets go, waits for
// the pile to settle, uses the change button now and then, closes tutorials and goes on from the
// finish and result screens until N games have ended; then it asks the program to quit.
class AutoPlayer : public eng::System {
public:
    enum class Step : int32_t { Look = 0, Drag = 1, Settle = 2, Tapped = 3, Quit = 4 };

    int Order() const override { return 1000; } // after the game's own systems
    void OnFrameEnd() override;
    void OnReset() override;

    // A finished game, taken at its game over.
    static eng::Value GameEntry();
    static const eng::Value& Games();
    static int GamesEnded();

private:
    bool Active();
    void WatchGameOver();
    bool TapIfShown(const char* name);
    void StartDrag();
    eng::Vec2 DropPoint(const InGame::CookieBase* pick);
    void StepDrag();
    bool PileStill() const;
    float Jitter(float range);

    Step m_Step = Step::Look;
    int m_Wait = 0;       // frames before the next action
    int m_DragFrame = 0;  // frames into the drag
    eng::Vec2 m_From, m_To;
    int m_Drops = 0;      // cookies let go in this game
    bool m_WasOver = false;
    bool m_Started = false;
    uint32_t m_Rand = 1;
};

} // namespace GM
