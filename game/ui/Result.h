#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"
#include "framework/ui/KelUICAnimation.h"

#include <cstdint>
#include <memory>

namespace GM::UI {

class ResultCookieCount;
class ResultComputeCost;
class ResultTotalCost;

// The result screen of an endless game: hides the new-best marks that do not apply, waits for its
// panels to count up and for its "button_open" animation. Its buttons post "ReStart" or
// "ReturnTitle" through the UI events of the template.
class Result : public KelGameObject {
public:
    enum class eSEQ : int32_t {
        DEFAULT = 0,
        OPEN = 1,
        COOKIE_COUNT = 2,
        COOKIE_COMPUTE = 3,
        COOKIE_TOTAL = 4,
        BUTTON_OPEN = 5,
        OUT = 6
    };

    void OnCreate() override;
    void OnFrame() override;
    eSEQ GetSeq() const { return m_Seq; }

    // The panels of the screen shown last; a panel of a removed screen reads as none.
    static void SetCookieCount(ResultCookieCount* panel);
    static void SetCookieCompute(ResultComputeCost* panel);
    static void SetCookieTotal(ResultTotalCost* panel);
    static ResultCookieCount* GetCookieCount() { return m_CookieCount.Get(); }
    static ResultComputeCost* GetCookieCompute() { return m_CookieCompute.Get(); }
    static ResultTotalCost* GetCookieTotal() { return m_CookieTotal.Get(); }

    static constexpr const char* ButtonOpenAnimation = "button_open";

private:
    static eng::Handle<ResultCookieCount> m_CookieCount;
    static eng::Handle<ResultComputeCost> m_CookieCompute;
    static eng::Handle<ResultTotalCost> m_CookieTotal;

    eSEQ m_Seq = eSEQ::DEFAULT;
    std::shared_ptr<KelUICAnimation> m_Animation;
};

} // namespace GM::UI
