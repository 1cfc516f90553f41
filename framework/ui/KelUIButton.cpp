/*
 * Turns pointer events on a scene object into clicks and runs the button-up event behaviours
 * attached to it. OnCreate collects those behaviours as handles and hooks the pointer handlers to
 * an event trigger. The handlers set flags and run the down, up and click-before callbacks;
 * OnFrame later picks up the pending click, fires sounds and events in a fixed order, and may wait
 * in a follow-up state before the next click is accepted. The pointer flags also drive the hover
 * and press shading, updated at the end of OnFrame.
 */
#include "framework/ui/KelUIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/audio/KelAudio.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelEnumField.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIEventAddUI.h"
#include "framework/ui/KelUIEventChangeScene.h"
#include "framework/ui/KelUIEventChangeUI.h"
#include "framework/ui/KelUIEventCloseUI.h"
#include "framework/ui/KelUIEventContinueAnimation.h"
#include "framework/ui/KelUIEventPlaySound.h"
#include "framework/ui/KelUIEventSendMessage.h"
#include "framework/ui/KelUIEventStartAnimation.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(KelUIButton);

namespace {

constexpr float kHoverShade = 0.05f;
constexpr float kPressShade = 0.2f;
constexpr float kHoverTime = 0.1f;   // seconds to full hover shade
constexpr float kPressTime = 0.15f;  // seconds to full press shade
constexpr float kReleaseTime = 0.5f; // seconds for a shade of 1 to fade out

template <class T> bool IsButtonUp(const T* e) {
    return e && e->GetEventTrigger() == KelUIEvent::eEVENTTRIGGER::BUTTON_UP;
}

// The first button-up event of a kind on the object; with `enabledOnly` the first enabled one.
template <class T> eng::Handle<T> FirstButtonUp(eng::SceneObject& o, bool enabledOnly = false) {
    // Enabled is tested here, at collection; OnFrame does not ask again when it handles the click.
    for (T* e : o.GetComponents<T>())
        if (IsButtonUp(e) && (!enabledOnly || e->Enabled())) return e->template GetHandle<T>();
    return nullptr;
}

// Runs the callbacks registered so far; one may register more (they run next time), so the list
// is indexed, not iterated.
void RunAll(const std::vector<KelUIButton::CallBack>& calls) {
    // The size is taken up front so that callbacks added during the run wait for the next one,
    // while the second test covers a callback that shrinks the list. Each is copied before the
    // call because adding to the vector may reallocate it and destroy the function being run.
    const size_t count = calls.size();
    for (size_t i = 0; i < count && i < calls.size(); ++i) {
        const KelUIButton::CallBack call = calls[i];
        if (call) call();
    }
}

void PlayRecord(const KelUISoundData* sound) {
    if (sound && !sound->m_Name.empty())
        KelAudio::CancelPlay(sound->m_Chanel, sound->m_Group, sound->m_Name, sound->m_Volume);
}

} // namespace

const char* const KelUIButton::kSoundTypeNames[4] = {"None", "Ok", "Cancel", "Custom"};

void KelUIButton::DescribeFields(eng::FieldList<KelUIButton>& f) {
    f.Custom("m_SoundType",
             [](KelUIButton& b, const eng::Value& v, eng::FieldContext& ctx) {
                 return ReadEnumField(v, b.m_SoundType, ctx, kSoundTypeNames);
             })
        .Add("m_CustomSoundName", &KelUIButton::m_CustomSoundName)
        .Add("m_CustomSoundNameGUID", &KelUIButton::m_CustomSoundNameGUID)
        .Add("_buttonName", &KelUIButton::_buttonName)
        .Add("_buttonGroupName", &KelUIButton::_buttonGroupName)
        .Add("_fadeAnimation", &KelUIButton::_fadeAnimation);
}

void KelUIButton::OnCreate() {
    KelSystem::AddKelUIButton(this);
    Reset();
    _autoPrepare = true;
    _buttonColorDark = false;
    CollectEvents();
    // A sprite takes precedence over a UI graphic, so at most one of the two handles is set here.
    // This has to come before TakeTouchArea, which reads m_ButtonSpr to size the touch box.
    if (eng::SpriteRenderer* spr = Object().GetComponent<eng::SpriteRenderer>()) {
        m_ButtonSpr = spr->GetHandle<eng::SpriteRenderer>();
        m_ButtonSprBaseColor = spr->GetColor();
    } else if (eng::Graphic* g = Object().GetComponent<eng::Graphic>()) {
        m_ButtonGraphic = g->GetHandle<eng::Graphic>();
        m_ButtonSprBaseColor = g->color;
    }
    TakeTouchArea();
    if (eng::Button* b = Object().GetComponent<eng::Button>()) _button = b->GetHandle<eng::Button>();
}

void KelUIButton::OnEnabled() {
    // Disabling may cut a press short, so a re-enabled button starts with no press, pending click
    // or shade left over.
    Reset();
}

void KelUIButton::OnDestroyed() {
    KelSystem::RemoveKelUIButton(this);
}

// Start-animation and send-message events are all kept, of the other kinds just the first. They
// are held as handles, so one destroyed later reads as null and is skipped.
void KelUIButton::CollectEvents() {
    eng::SceneObject& o = Object();
    _startAnimations.clear();
    _sendMessages.clear();
    for (KelUIEventStartAnimation* e : o.GetComponents<KelUIEventStartAnimation>())
        if (IsButtonUp(e)) _startAnimations.push_back(e->GetHandle<KelUIEventStartAnimation>());
    m_ContinueAnimation = FirstButtonUp<KelUIEventContinueAnimation>(o);
    m_ChangeScene = FirstButtonUp<KelUIEventChangeScene>(o, true);
    m_ChangeUI = FirstButtonUp<KelUIEventChangeUI>(o);
    m_AddUI = FirstButtonUp<KelUIEventAddUI>(o);
    m_CloseUI = FirstButtonUp<KelUIEventCloseUI>(o);
    for (KelUIEventSendMessage* e : o.GetComponents<KelUIEventSendMessage>())
        if (IsButtonUp(e) && e->Enabled()) _sendMessages.push_back(e->GetHandle<KelUIEventSendMessage>());
    m_PlaySound = FirstButtonUp<KelUIEventPlaySound>(o);
}

void KelUIButton::TakeTouchArea() {
    eng::SceneObject& o = Object();
    eng::BoxCollider2D* box = o.GetComponent<eng::BoxCollider2D>();
    if (box) _buttonCollider2D = box->GetHandle<eng::BoxCollider2D>();
    eng::EventTrigger* trigger = o.GetComponent<eng::EventTrigger>();
    // BindPointer dereferences the trigger without a check, so one has to exist from here on.
    if (!trigger) trigger = o.AddComponent<eng::EventTrigger>();
    _buttonEventTrigger = trigger->GetHandle<eng::EventTrigger>();
    // Under a canvas the rectangle is the touch area. Elsewhere the pointer finds the trigger by its
    // box: the collider's when there is one, else the picture's. (No physics body is added for it:
    // a sensor in the world would meet the play field's bodies.)
    if (!o.GetComponent<eng::RectTransform>() && (trigger->boxSize.x <= 0 || trigger->boxSize.y <= 0)) {
        if (box) {
            trigger->boxSize = box->Size();
            trigger->boxOffset = box->Offset();
        } else if (eng::SpriteRenderer* spr = m_ButtonSpr.Get()) {
            // A picture size of 200 by 80 gives a touch box of 2 by 0.8.
            trigger->boxSize = spr->PictureSize() * 0.01f;
        }
    }
    BindPointer();
}

void KelUIButton::BindPointer() {
    eng::EventTrigger* trigger = _buttonEventTrigger.Get();
    using Type = eng::EventTrigger::Type;
    // The trigger may outlive the button (the button alone can be destroyed): listen through a handle.
    const eng::Handle<KelUIButton> self = GetHandle<KelUIButton>();
    // The group mask is looked up at each event and not at binding, so switching a group off
    // silences buttons that are already bound.
    auto bind = [&](Type type, void (KelUIButton::*handler)(const eng::PointerEvent&)) {
        trigger->AddListener(type, [self, handler](const eng::PointerEvent& e) {
            if (KelUIButton* b = self.Get(); b && b->GroupEnabled()) (b->*handler)(e);
        });
    };
    bind(Type::PointerEnter, &KelUIButton::PointerEnter);
    bind(Type::PointerDown, &KelUIButton::PointerDown);
    bind(Type::PointerUp, &KelUIButton::PointerUp);
    bind(Type::PointerExit, &KelUIButton::PointerExit);
}

// Looks at the trigger's presence and the group mask, not at whether the trigger is enabled;
// TouchEnable covers that.
bool KelUIButton::TakesPresses() const {
    return _buttonEventTrigger.Get() != nullptr && GroupEnabled();
}

void KelUIButton::PointerEnter(const eng::PointerEvent&) {
    m_ButtonSprEnter = true;
    m_PointerOver = true;
}

void KelUIButton::PointerDown(const eng::PointerEvent&) {
    OnDownButton();
    m_ButtonSprDown = true;
    m_PointerOver = true;
}

void KelUIButton::PointerUp(const eng::PointerEvent& e) {
    // A press that became a scroll, or was carried off the button, does not click. One whose
    // pointer stayed put does, wherever it is: the button itself moved (a screen popping in).
    if (e.cancelled || (!m_PointerOver && Moved(e))) _isButtonDown = false;
    // Called even for a dropped press: with _isButtonDown cleared it makes no click but still runs
    // the up callback.
    OnUpButton();
    m_ButtonSprDown = false;
}

void KelUIButton::PointerExit(const eng::PointerEvent& e) {
    m_PointerOver = false;
    if (Moved(e)) _isButtonDown = false; // dragged off: no click, even back on it
    // While the button is held, the hover shade stays on even with the pointer outside.
    if (!m_ButtonSprDown) m_ButtonSprEnter = false;
}

bool KelUIButton::Moved(const eng::PointerEvent& e) {
    return (e.position - e.pressPosition).Length() >= eng::UISystem::kDragThreshold;
}

bool KelUIButton::GroupEnabled() const {
    return KelSystem::GetButtonEnableMaskInGroup(_buttonGroupName);
}

// Clears the click alone. Press and hover flags are kept, so a press begun while the previous
// click was being handled can still end in a click; Reset drops those too.
void KelUIButton::Prepare() {
    _isClickCheck = false;
    _isClick = false;
    _seq = Seq::ButtonCheck;
}

void KelUIButton::Reset() {
    _isClickCheck = false;
    _isClick = false;
    m_ButtonSprEnter = false;
    m_ButtonSprDown = false;
    _isButtonDown = false;
    m_ButtonSprFade = 0;
    m_ButtonSprFadeDown = 0;
    _seq = Seq::ButtonCheck;
}

void KelUIButton::SetTouchRect(eng::Rect rect) {
    // Just width and height are used; the rectangle's position is ignored and the present offsets
    // stay.
    const eng::Vec2 size{rect.width, rect.height};
    if (eng::BoxCollider2D* box = _buttonCollider2D.Get()) box->SetSize(size);
    if (eng::EventTrigger* trigger = _buttonEventTrigger.Get()) trigger->boxSize = size;
}

void KelUIButton::OnDownButton() {
    _isButtonDown = true;
    RunAll(m_DownCall);
}

void KelUIButton::OnUpButton() {
    if (_isButtonDown) {
        // The click is registered before the up callback runs, so code in m_UpCall already sees
        // the raised m_ClickCount.
        OnClickButton();
        _isButtonDown = false;
    }
    if (m_UpCall) {
        // Copied so that the callback may replace or clear m_UpCall while it runs.
        const CallBack call = m_UpCall;
        call();
    }
}

void KelUIButton::OnClickButton() {
    // Marks the click for OnFrame, which handles it in ButtonCheck. Two clicks before that frame
    // raise m_ClickCount by 2 but are handled as one.
    _isClickCheck = true;
    ++m_ClickCount;
    RunAll(m_ClickCallBefore);
}

void KelUIButton::PlaySound() {
    // The attached event's sound and the one chosen by m_SoundType are independent: with both set,
    // both are requested.
    if (KelUIEventPlaySound* e = m_PlaySound.Get()) PlayRecord(KelUI::GetSoundData(e->m_SoundName));
    switch (m_SoundType) {
    case SoundTypes::Custom:
        PlayRecord(KelUI::GetSoundData(m_CustomSoundName));
        break;
    case SoundTypes::Ok:
        PlayRecord(KelUI::GetOkSoundData());
        break;
    case SoundTypes::Cancel:
        PlayRecord(KelUI::GetCancelSoundData());
        break;
    case SoundTypes::None:
        break;
    }
}

bool KelUIButton::TouchEnable() const {
    const eng::Button* b = _button.Get();
    const eng::EventTrigger* t = _buttonEventTrigger.Get();
    return (b && b->Enabled()) || (t && t->Enabled());
}

void KelUIButton::SetTouchEnable(bool enable) {
    if (eng::Button* b = _button.Get()) b->SetEnabled(enable);
    if (eng::EventTrigger* t = _buttonEventTrigger.Get()) {
        t->SetEnabled(enable);
        // The collider is switched along with the trigger; without a trigger it keeps its state.
        if (eng::BoxCollider2D* box = _buttonCollider2D.Get()) box->SetEnabled(enable);
    }
}

void KelUIButton::BecomeReady() {
    if (eng::Button* b = _button.Get()) b->SetEnabled(true);
    if (eng::EventTrigger* t = _buttonEventTrigger.Get()) t->SetEnabled(true);
    // A click made while the button waited is dropped, as Prepare drops one: processed late it
    // would send, start or add everything a second time.
    _isClickCheck = false;
    _isClick = false;
    _seq = Seq::ButtonCheck;
}

void KelUIButton::OnFrame() {
    switch (_seq) {
    case Seq::Default:
        // Reached one frame after a click that had nothing to wait for, so _isClick stays true
        // until then. Without _autoPrepare the button stays in this state until Prepare or Reset
        // is called.
        if (_autoPrepare) Prepare();
        break;
    case Seq::ButtonCheck: {
        if (!_isClickCheck) break;
        _isClickCheck = false;
        _isClick = true;
        // Stands unless a step below overrides it, and the last assignment wins: a button that
        // both sends a message and starts an animation waits in AnimeCheck, and with an add-UI
        // event as well it goes to UICheck.
        _seq = Seq::Default;
        for (const auto& h : _sendMessages)
            if (KelUIEventSendMessage* e = h.Get()) {
                e->SendMessage();
                _seq = Seq::MessageCheck;
            }
        PlaySound();
        RunAll(m_ClickCallAfter);
        for (const auto& h : _startAnimations)
            if (KelUIEventStartAnimation* e = h.Get()) {
                e->StartAnimation();
                _seq = Seq::AnimeCheck;
            }
        if (KelUIEventContinueAnimation* e = m_ContinueAnimation.Get()) e->ContinueAnimation();
        if (m_ChangeScene.Get()) {
            _seq = Seq::SceneChange; // the scene goes: no screen changes
            break;
        }
        if (KelUIEventChangeUI* e = m_ChangeUI.Get()) e->ChangePrefab();
        if (KelUIEventAddUI* e = m_AddUI.Get()) {
            e->AddPrefab();
            _seq = Seq::UICheck;
        }
        if (KelUIEventCloseUI* e = m_CloseUI.Get()) e->CloseUI();
        break;
    }
    case Seq::AnimeCheck: {
        // Every record is polled: polling is what pauses and loops them.
        bool busy = false;
        // A destroyed event reads as null and counts as not busy, so the button does not stay
        // locked waiting for it.
        for (const auto& h : _startAnimations)
            if (KelUIEventStartAnimation* e = h.Get()) busy = e->IsBusy() || busy;
        if (!busy) BecomeReady();
        break;
    }
    case Seq::UICheck:
        BecomeReady();
        break;
    case Seq::MessageCheck: {
        bool waiting = false;
        for (const auto& h : _sendMessages)
            if (const KelUIEventSendMessage* e = h.Get()) waiting = waiting || e->IsExistMessage();
        if (!waiting) BecomeReady();
        break;
    }
    case Seq::SceneChange:
        // Runs one frame after the click was handled, when its sounds and callbacks have already
        // been started.
        if (KelUIEventChangeScene* e = m_ChangeScene.Get()) e->ChangeScene();
        _seq = Seq::Default;
        break;
    }
    UpdateShade();
}

void KelUIButton::UpdateShade() {
    // Without _fadeAnimation both targets are 0, so there is no hover or press shade;
    // _buttonColorDark still works.
    const float hoverTarget = m_ButtonSprEnter && _fadeAnimation ? kHoverShade : 0;
    const float pressTarget = m_ButtonSprDown && _fadeAnimation ? kPressShade : 0;
    if (hoverTarget > 0)
        m_ButtonSprFade =
            std::min(m_ButtonSprFade + KelSystem::MoveAtTime(hoverTarget, kHoverTime), hoverTarget);
    else
        m_ButtonSprFade = 0;
    // The press shade is released gradually, whereas the hover shade drops at once. At 1 per 0.5
    // seconds, the full 0.2 fades out in 0.1 seconds.
    if (pressTarget > 0)
        m_ButtonSprFadeDown =
            std::min(m_ButtonSprFadeDown + KelSystem::MoveAtTime(pressTarget, kPressTime), pressTarget);
    else
        m_ButtonSprFadeDown = std::max(m_ButtonSprFadeDown - KelSystem::MoveAtTime(1, kReleaseTime), 0.0f);

    // Fully hovered and pressed gives 1 - 0.05 - 0.2 = 0.75; the dark state ignores both shades.
    const float g = _buttonColorDark ? 0.5f : 1 - m_ButtonSprFade - m_ButtonSprFadeDown;
    if (eng::SpriteRenderer* spr = m_ButtonSpr.Get()) {
        // A sprite gets plain opaque grey on each update, so a colour or alpha set elsewhere lasts
        // only until the next one.
        spr->SetColor({g, g, g, 1});
    } else if (eng::Graphic* graphic = m_ButtonGraphic.Get()) {
        // A UI picture keeps its tint and its alpha (clips may drive it): its colour at creation
        // times the grey level, written only when the level changes.
        if (g != m_GraphicShade) {
            // A base red of 0.8 at level 0.75 gives 0.6. Multiplying the stored colour, not the
            // current one, keeps the shade from building up from one change to the next.
            graphic->color.r = m_ButtonSprBaseColor.r * g;
            graphic->color.g = m_ButtonSprBaseColor.g * g;
            graphic->color.b = m_ButtonSprBaseColor.b * g;
            m_GraphicShade = g;
        }
    }
}
