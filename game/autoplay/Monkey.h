#pragma once

#include "engine/platform/AppConfig.h"

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <set>
#include <string>

class KelUIButton;

namespace GM {

// The seeded monkey of --monkey (for tests, with --frames): it taps buttons on show, drags across
// the screen and presses the back key at random, and after every frame checks what a player would
// notice: every screen on show is a node of the UI tree (none is left over from an earlier one),
// each arrival at the title finds as many live objects as the first, and every button it taps
// (the open desktop card's too) answers. It never presses a quit button. The report's `monkey`
// section says what it did and lists every fault it found.
class Monkey : public eng::System {
public:
    static constexpr int kMaxFaults = 20; // listed in the report; the rest are only counted

    int Order() const override { return 1000; } // with the built-in player, after the game
    void OnFrameEnd() override;
    void OnReset() override;

    static eng::AppOption CommandLineOption();
    static bool Asked();

private:
    enum class Doing { Idle, Tap, Card, Drag };

    uint32_t Next();  // the monkey's own random bits: the game's stream stays as it is
    int Below(int n); // uniform in [0, n)
    void Act();       // chooses and starts the next action
    bool TapButton(); // a press and a release on a button on show
    bool TapCard();   // the same on a button of the open desktop card
    void StartDrag();
    void StepDrag();
    void CheckAnswer();  // the tapped button took its click, or its screen went
    void CheckScreens(); // every screen on show is in the tree
    void CheckTitle();   // the title's live objects
    void Fault(const std::string& what);
    eng::Value ReportSection() const;

    bool m_Started = false;
    uint32_t m_Rng = 1;
    long m_Frame = 0;
    long m_NextAct = 60; // frames until the boot's title is up
    Doing m_Doing = Doing::Idle;
    long m_Deadline = 0;
    eng::Handle<KelUIButton> m_Tapped;
    std::string m_TappedName;
    unsigned m_TappedClicks = 0; // its clicks before the tap
    int m_CardOpen = 0;          // the card that a tap on its button must close
    eng::Vec2 m_DragFrom, m_DragTo;
    int m_DragStep = 0, m_DragSteps = 0;
    long m_TitleSince = -1; // the frame the title came to be alone on show; -1 elsewhere
    bool m_TitleChecked = false;
    long m_Baseline = -1;             // live objects at the first title
    std::set<std::string> m_LeftOver; // screens already reported as left over, while on show
    bool m_WasPlaying = false, m_WasOver = false;
    int m_Games = 0, m_GamesOver = 0;
    int m_Taps = 0, m_CardTaps = 0, m_Drags = 0, m_Backs = 0, m_Titles = 0, m_FaultCount = 0;
    eng::Value m_Faults = eng::Value::MakeArray();
};

} // namespace GM
