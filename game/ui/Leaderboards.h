#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>

class KelUIButton;

namespace GM::UI {

// The leaderboard button: submits the best score and opens the game service's leaderboard page,
// staying disarmed while the page is open.
class Leaderboards : public KelGameObject {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, OPEN = 1, WAIT = 2 };

    void OnCreate() override;
    void OnFrame() override;

    eSEQ GetSeq() const { return m_Seq; }

private:
    eng::Handle<KelUIButton> m_Button;
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
