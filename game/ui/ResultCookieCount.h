#pragma once

#include "engine/core/Handle.h"
#include "game/ui/ResultPanel.h"

#include <cstdint>

namespace eng {
class Text;
}

namespace GM::UI {

// The result panel that counts the game's cookies up, all and by kind, 2 a frame once its
// animation "result_openA" has played.
class ResultCookieCount : public ResultPanel {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, START_CHECK = 1, OPEN = 2, UP = 3, OUT = 4 };

    void OnCreate() override;
    void OnFrame() override;
    void Open();
    eSEQ GetSeq() const { return m_Seq; }

    static constexpr const char* AnimationName = "result_openA";
    static constexpr int Step = 2; // per frame

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
    eng::Handle<eng::Text> m_TotalCountText;
    eng::Handle<eng::Text> m_TotalCountCText;
    eng::Handle<eng::Text> m_TotalCountRText;
    eng::Handle<eng::Text> m_TotalCountSRText;
    int m_TotalCount = 0;
    int m_TotalCountC = 0;
    int m_TotalCountR = 0;
    int m_TotalCountSR = 0;
};

} // namespace GM::UI
