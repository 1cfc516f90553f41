#pragma once

#include "engine/core/System.h"
#include "engine/platform/AppConfig.h"

namespace GM::InGame {

// --pile=N: every endless game starts on a pile of N cookies between low walls, with no check
// point left to clear it, so a short seeded run plays on a pile as large as a long game's (tests
// and benches). A replay repeats the option, and with it the pile.
class StartingPile : public eng::System {
public:
    void OnFrameEnd() override;
    void OnReset() override { m_wasPlaying = false; }

    static eng::AppOption CommandLineOption();
    // The pile's size asked for (0: none).
    static int Asked();

private:
    bool m_wasPlaying = false; // an endless game was being played at the last frame's end
};

} // namespace GM::InGame
