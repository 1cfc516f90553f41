/*
 * Opens the achievement page from a button and waits for it to close. OnFrame moves between two
 * states, so clicks are looked at only while no page is open.
 */
#include "game/ui/Other.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "framework/services/KelGameService.h"
#include "framework/ui/KelUIButton.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Other, "Other", Other);

void Other::DescribeFields(eng::FieldList<Other>& f) {
    f.Add("_achievementButton", &Other::_achievementButton);
}

void Other::OnCreate() {
    // The button stays disarmed while the achievement page is open.
    if (KelUIButton* b = _achievementButton.Get()) b->SetAutoPrepare(false);
}

void Other::OnFrame() {
    switch (_seq) {
    case Seq::ButtonCheck:
        if (KelUIButton* b = _achievementButton.Get(); b && b->IsClick()) {
            KelGameService::OpenAchievementUI();
            _seq = Seq::AchievementWait;
        }
        break;
    case Seq::AchievementWait:
        if (KelGameService::AchievementUIBusy()) break;
        // Automatic re-arming is off, so without this call the button would work only once.
        if (KelUIButton* b = _achievementButton.Get()) b->Prepare();
        _seq = Seq::ButtonCheck;
        break;
    }
}

} // namespace GM::UI
