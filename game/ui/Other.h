#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>

class KelUIButton;

namespace GM::UI {

// The "other" page: its achievements button opens the game service's achievement page.
class Other : public KelGameObject {
public:
    enum class Seq : int32_t { ButtonCheck = 0, AchievementWait = 1 };

    static void DescribeFields(eng::FieldList<Other>& f);
    void OnCreate() override;
    void OnFrame() override;

    Seq GetSeq() const { return _seq; }

    eng::Ref<KelUIButton> _achievementButton;

private:
    Seq _seq = Seq::ButtonCheck;
};

} // namespace GM::UI
