#pragma once

#include <vector>

namespace GM::Common {

// The two earned cookie skins: skin record 2 opens with mission 15, record 3 with mission 30.
// Applied when a mission is cleared, so the unlock is saved at once, and again whenever the skin
// page is built (saves from before that rule held).
class SkinUnlock {
public:
    static constexpr int Mission2 = 15; // opens skin record 2
    static constexpr int Mission3 = 30; // opens skin record 3

    // Unlocks every skin whose mission is cleared and that is still locked (each saved at once);
    // the skin records newly unlocked.
    static std::vector<int> Apply();
};

} // namespace GM::Common
