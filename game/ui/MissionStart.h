#pragma once

#include "engine/core/Behaviour.h"
#include "engine/platform/AppConfig.h"

namespace GM::UI {

// --mission N: instead of the title, the play screen opens on mission N as soon as the boot
// loading is over (a mission the table does not have opens the title). The game then goes on as
// one started from the mission list, and returns to the list at its end.
class MissionStart : public eng::Behaviour {
public:
    static eng::AppOption CommandLineOption();
    // The mission asked for on the command line; 0 when none.
    static int MissionAsked();

    void OnFrame() override;
};

} // namespace GM::UI
