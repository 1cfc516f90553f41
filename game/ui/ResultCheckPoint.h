#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/ResultPanel.h"

#include <cstdint>

namespace GM::UI {

class ResultCheckPointRank;

// The result panel of the check points: the three check points cleared or failed, and the cookies
// beyond the last one counted up at 1000 a second once "result_openA2" has played.
class ResultCheckPoint : public ResultPanel {
public:
    enum class Seq : int32_t { Default = 0, StartCheck = 1, Open = 2, InfinityCountUp = 3 };

    eng::Ref<ResultCheckPointRank> _checkPoint1;
    eng::Ref<ResultCheckPointRank> _checkPoint2;
    eng::Ref<ResultCheckPointRank> _checkPoint3;
    eng::Ref<ResultCheckPointRank> _checkPoint4;

    static void DescribeFields(eng::FieldList<ResultCheckPoint>& f);

    void OnCreate() override;
    void OnFrame() override;
    Seq GetSeq() const { return _seq; }
    int InfinityCount() const { return _infinityCount; }
    float InfinityDisplayCount() const { return _infinityDisplayCount; }

    static constexpr const char* AnimationName = "result_openA2";
    static constexpr float CountPerSecond = 1000.0f;

private:
    void ShowInfinity();

    Seq _seq = Seq::Default;
    int _infinityCount = 0;
    float _infinityDisplayCount = 0;
};

} // namespace GM::UI
