#pragma once

#include "engine/core/Handle.h"
#include "game/ui/ResultPanel.h"

#include <cstdint>

namespace eng {
class Text;
}

namespace GM::UI {

// The result panel that counts the score up, 50 a frame, once "result_openB" has played.
class ResultComputeCost : public ResultPanel {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, START_CHECK = 1, OPEN = 2, UP = 3, OUT = 4 };

    void OnCreate() override;
    void OnFrame() override;
    void Open();
    eSEQ GetSeq() const { return m_Seq; }

    static constexpr const char* AnimationName = "result_openB";
    static constexpr int Step = 50; // per frame

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
    eng::Handle<eng::Text> m_TotalCostText;
    int m_TotalCost = 0;
};

} // namespace GM::UI
