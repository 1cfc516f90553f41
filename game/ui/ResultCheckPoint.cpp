/*
 * Fills the four ranks of the check-point panel from CookieManager and counts up the cookies
 * beyond the last check point. OnCreate sets marks and targets in one go. Only a level above 2
 * starts the sequence, which OnFrame takes from StartCheck through Open and InfinityCountUp back
 * to Default.
 */
#include "game/ui/ResultCheckPoint.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelSystem.h"
#include "game/ingame/CookieManager.h"
#include "game/ui/ResultCheckPointRank.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(ResultCheckPoint, "ResultCheckPoint", ResultCheckPoint);

using InGame::CookieManager;

void ResultCheckPoint::DescribeFields(eng::FieldList<ResultCheckPoint>& f) {
    f.Add("_checkPoint1", &ResultCheckPoint::_checkPoint1)
        .Add("_checkPoint2", &ResultCheckPoint::_checkPoint2)
        .Add("_checkPoint3", &ResultCheckPoint::_checkPoint3)
        .Add("_checkPoint4", &ResultCheckPoint::_checkPoint4);
}

void ResultCheckPoint::OnCreate() {
    ResultCheckPointRank* ranks[4] = {_checkPoint1.Get(), _checkPoint2.Get(), _checkPoint3.Get(),
                                      _checkPoint4.Get()};
    // The ranks start out as failed, and the fourth starts at 0 because it shows the cookies
    // beyond the third check point, not a target.
    for (int i = 0; i < 4; ++i) {
        if (!ranks[i]) continue;
        ranks[i]->SetClear(false);
        ranks[i]->SetCount(i < 3 ? CookieManager::GetCheckPointNumber(i) : 0);
    }
    const int level = CookieManager::GetCheckPointLevel();
    // Each cleared check point shows the next rank; past the third the panel counts on.
    for (int i = 0; i < 3 && level > i; ++i) {
        // At level 2 the first two ranks are cleared and the second and third switched on; level 3
        // also clears the third and switches on the fourth.
        if (ranks[i]) ranks[i]->SetClear(true);
        if (ranks[i + 1]) ranks[i + 1]->Object().SetActive(true);
    }
    if (level > 2) {
        _infinityCount =
            CookieManager::GetTotalCookieCount().Get() - CookieManager::GetCheckPointTotalNumber();
        _infinityDisplayCount = 0;
        _seq = Seq::StartCheck;
    }
}

void ResultCheckPoint::ShowInfinity() {
    if (ResultCheckPointRank* r4 = _checkPoint4.Get()) r4->SetCount(static_cast<int>(_infinityDisplayCount));
}

void ResultCheckPoint::OnFrame() {
    switch (_seq) {
    case Seq::StartCheck: {
        KelUICAnimation* a = Animation(AnimationName);
        if (!a) {
            // Without the animation there is no start to wait for, so the final number is shown at
            // once.
            _infinityDisplayCount = static_cast<float>(_infinityCount);
            ShowInfinity();
            _seq = Seq::Default;
        } else if (a->IsStart()) {
            _seq = Seq::Open;
        }
        break;
    }
    case Seq::Open: {
        KelUICAnimation* a = Animation(AnimationName);
        if (!a || !a->IsPlaying()) _seq = Seq::InfinityCountUp;
        break;
    }
    case Seq::InfinityCountUp:
        // With a DT of 0.02 this adds 20 a frame: 50 extra cookies read 20, 40, then 50, as the
        // last step is cut to the target.
        _infinityDisplayCount += CountPerSecond * KelSystem::DT();
        if (_infinityDisplayCount >= static_cast<float>(_infinityCount)) {
            _infinityDisplayCount = static_cast<float>(_infinityCount);
            _seq = Seq::Default;
        }
        ShowInfinity();
        break;
    default:
        break;
    }
}

} // namespace GM::UI
