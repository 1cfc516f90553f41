/*
 * Spends and earns the uses of a button that asks, by message, for the waiting cookies to be
 * swapped. A click only raises a flag; the frame update consumes it in the ready state, sends the
 * message, then locks for a while or, with no uses left, waits until one is earned. Earning runs
 * before the game-over check and the state switch, so a use gained in a frame can reopen an empty
 * button in that same frame. Game over overrides the other states until a new game refills the
 * count.
 */
#include "game/ingame/ChangeButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/Sound.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"

#include <string>

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(GM::InGame::ChangeButton, "ChangeButton", ChangeButton);

void ChangeButton::DescribeFields(eng::FieldList<ChangeButton>& f) {
    f.Add("m_ChangeCountMax", &ChangeButton::m_ChangeCountMax)
        .Add("m_ChangeLockTime", &ChangeButton::m_ChangeLockTime);
}

void ChangeButton::OnFirstFrame() {
    m_bClick = false;
    m_Seq = eSEQ::BUTTON_CHECK;
    if (KelUI* node = KelUI::GetKelUI(&Object())) m_Animation = node->GetCAnimation(EarnAnimationName);
    m_ChangeCount = m_ChangeCountMax;
    _addChangeCountSave = 0;
    if (eng::Button* button = Object().GetComponent<eng::Button>()) {
        m_Button = button->GetHandle<eng::Button>();
        // The listener holds a handle instead of this pointer, so a click that arrives after the
        // component is gone does nothing.
        button->AddClickListener([h = GetHandle<ChangeButton>()] {
            if (ChangeButton* self = h.Get()) self->OnClickButton();
        });
    }
    if (auto* text = KelUIHelper::FindComponent<eng::Text>(&Object(), CountTextName))
        m_TxtCount = text->GetHandle<eng::Text>();
    ShowCount();
    _changeBase.Set(30);
}

void ChangeButton::OnFrame() {
    if (InGame::IsPaused()) return; // frozen under the pause card

    int base = _changeBase.Get();
    // Whole uses earned since the game began: 95 counted cookies at 30 each give 3. A base of 0
    // earns nothing and avoids the division.
    int earned = base != 0 ? CookieManager::GetTotalCookieCount().Get() / base : 0;
    if (earned > _addChangeCountSave) {
        m_ChangeCount += earned - _addChangeCountSave;
        _addChangeCountSave = earned;
        Common::Sound::SE_CHANGE_ADD();
        if (m_Animation) m_Animation->Play();
        ShowCount();
    }

    // Every state ends at game over, so the next game always starts with fresh uses.
    if (m_Seq != eSEQ::IS_OVER && InGame::IsGameOver()) {
        SetInteractable(false);
        m_Seq = eSEQ::IS_OVER;
    }

    switch (m_Seq) {
    case eSEQ::DEFAULT:
        if (m_ChangeCount != 0) {
            SetInteractable(true);
            m_Seq = eSEQ::BUTTON_CHECK;
        }
        break;
    case eSEQ::BUTTON_CHECK:
        if (!m_bClick) break;
        KelMessage::SendMessage("ChangeCookie", "");
        m_bClick = false;
        m_ChangeLockTimeCheck = 0;
        m_Seq = eSEQ::BUTTON_LOCK;
        SetInteractable(false);
        // The last use skips the timed lock: DEFAULT keeps the button off until the count rises
        // above 0, then opens it at once.
        if (--m_ChangeCount < 1) {
            m_ChangeCount = 0;
            m_Seq = eSEQ::DEFAULT;
        }
        ShowCount();
        break;
    case eSEQ::BUTTON_LOCK:
        m_ChangeLockTimeCheck += KelSystem::DT();
        if (m_ChangeLockTimeCheck >= m_ChangeLockTime) {
            SetInteractable(true);
            m_Seq = eSEQ::BUTTON_CHECK;
        }
        break;
    case eSEQ::IS_OVER:
        // Stays here until the next game clears the game-over flag. DEFAULT then switches the
        // button back on in the following frame.
        if (InGame::IsGameOver()) break;
        m_ChangeCount = m_ChangeCountMax;
        _addChangeCountSave = 0;
        ShowCount();
        m_Seq = eSEQ::DEFAULT;
        break;
    }
}

void ChangeButton::ShowCount() {
    if (eng::Text* t = m_TxtCount.Get()) t->SetText(std::to_string(m_ChangeCount));
}

void ChangeButton::SetInteractable(bool on) {
    if (eng::Button* b = m_Button.Get()) b->SetInteractable(on);
}

} // namespace GM::InGame
