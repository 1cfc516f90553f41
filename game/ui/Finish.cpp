/*
 * Runs the finish banner as a small state machine. OnCreate hides the result button, hooks its
 * click, plays a mission's sound and enters IN; OnFrame counts the wait down, records the game,
 * shows the button and stops in OUT. The mission flag is read once at creation and steers the
 * wait, the sound and the click.
 */
#include "game/ui/Finish.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelSystem.h"
#include "framework/services/KelAd.h"
#include "framework/ui/KelUIButton.h"
#include "game/common/GameData.h"
#include "game/common/Sound.h"
#include "game/ingame/InGame.h"
#include "game/ui/ScreenLookup.h"
#include "game/ui/UnlockNotices.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Finish, "Finish", Finish);

using Common::GameData;
using Common::Sound;

namespace {

// Buttons without click callbacks yet simply lead on through their UI events.
template <class B, class F> void AddAfterClick(B* button, F callback) {
    // The test depends on B, so a button type without this method gets an empty body instead of a
    // compile error.
    if constexpr (requires { button->AddButtonClickAfterCallback(callback); })
        button->AddButtonClickAfterCallback(callback);
}

} // namespace

void Finish::OnCreate() {
    if (eng::SceneObject* b = ScreenLookup::Find(&Object(), "ButtonToResult")) {
        b->SetActive(false);
        if (KelUIButton* button = b->GetComponent<KelUIButton>()) {
            m_Button = button->GetHandle<KelUIButton>();
            eng::Handle<Finish> self = GetHandle<Finish>();
            auto onClick = [self] {
                if (Finish* f = self.Get()) f->OnButtonClick();
            };
            AddAfterClick(button, onClick);
        }
    }
    m_Mission = InGame::InGame::IsMissionMode();
    // With no wait, a mission is recorded on the first OnFrame; an endless game holds the banner
    // for two seconds.
    m_FinishWait = m_Mission ? 0.0f : EndlessWait;
    if (m_Mission) {
        if (IsBanner("Finish_lose"))
            Sound::SE_FINISH_LOSE();
        else
            Sound::SE_FINISH_WIN();
    }
    // Above the banner's ribbon, clear of the plate and the buttons.
    UnlockNotices::Show(&Object(), NoticeY);
    m_Seq = eSEQ::IN;
}

bool Finish::IsBanner(const std::string& name) const {
    // A language variant is named after its file: "Finish_lose_eng" is the lose banner too.
    const std::string& own = Object().Name();
    // Searching from position 0 makes this a prefix test, and the underscore keeps longer words
    // out: "Finish_loser" is not "Finish_lose".
    return own == name || own.rfind(name + "_", 0) == 0;
}

void Finish::OnFrame() {
    if (m_Seq != eSEQ::IN) return;
    m_FinishWait -= KelSystem::DT();
    if (m_FinishWait > 0) return;
    // Recorded before the button appears, so the player cannot move on with the game unrecorded.
    InGame::InGame::RecordFinishedGame();
    ScreenLookup::SetActive(&Object(), "ButtonToResult", true);
    m_Seq = eSEQ::OUT;
}

void Finish::OnButtonClick() {
    if (!m_Mission || !IsBanner("Finish_win")) return;
    if (GameData::GetInterStitialCount(1) == 0) KelAd::InterstitialShow();
}

} // namespace GM::UI
