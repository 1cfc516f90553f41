#pragma once

#include "game/ui/ResultPanel.h"

#include <cstdint>

namespace GM::UI {

// The result panel with the final score, shown at once; its animation is "result_openC".
class ResultTotalCost : public ResultPanel {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, OPEN = 1, WAIT = 2, OUT = 3 };

    void OnCreate() override;
    void OnFrame() override;
    void Open();
    eSEQ GetSeq() const { return m_Seq; }

    static constexpr const char* AnimationName = "result_openC";

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
