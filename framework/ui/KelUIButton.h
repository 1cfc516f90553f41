#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Listed.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class BoxCollider2D;
class EventTrigger;
class Graphic;
class SpriteRenderer;
struct PointerEvent;
} // namespace eng
class KelUIEventStartAnimation;
class KelUIEventContinueAnimation;
class KelUIEventChangeScene;
class KelUIEventChangeUI;
class KelUIEventAddUI;
class KelUIEventCloseUI;
class KelUIEventSendMessage;
class KelUIEventPlaySound;

// Turns a scene object into a button: a pointer down then up on it with no exit between is a
// click; the click fires the button-up UI events on the same object and the registered callbacks,
// then the button waits (for its animations, its messages to be taken, its screen to be queued)
// before it takes the next click. It shades its picture while hovered and pressed, and ignores
// the pointer while its button group is masked off.
class KelUIButton : public eng::Behaviour, public eng::Listed<KelUIButton> {
public:
    enum class SoundTypes : int32_t { None = 0, Ok = 1, Cancel = 2, Custom = 3 };
    enum class Seq : int32_t {
        Default = 0,
        ButtonCheck = 1,
        AnimeCheck = 2,
        UICheck = 3,
        MessageCheck = 4,
        SceneChange = 5
    };
    using CallBack = std::function<void()>;

    // Editor fields.
    SoundTypes m_SoundType = SoundTypes::None;
    std::string m_CustomSoundName; // UI sound record played for Custom
    std::string m_CustomSoundNameGUID;

    static void DescribeFields(eng::FieldList<KelUIButton>& f);
    static const char* const kSoundTypeNames[4];

    void OnCreate() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void OnFrame() override;

    void AddButtonClickBeforeCallback(CallBack callBack) { m_ClickCallBefore.push_back(std::move(callBack)); }
    void AddButtonClickAfterCallback(CallBack callBack) { m_ClickCallAfter.push_back(std::move(callBack)); }
    void AddButtonDownCallback(CallBack callBack) { m_DownCall.push_back(std::move(callBack)); }
    void SetButtonUpCallback(CallBack callBack) { m_UpCall = std::move(callBack); }

    // Takes clicks again (after a click with auto-prepare off, or to cut a wait short).
    void Prepare();
    // Back to idle: no click, no press, no shade.
    void Reset();
    bool IsPush() const { return m_ButtonSprDown; }
    bool IsClick() const { return _isClick; }
    // Clicks recognised since the button was made, whatever became of them.
    unsigned ClickCount() const { return m_ClickCount; }
    // The touch area takes the rectangle's width and height; its position is ignored.
    void SetTouchRect(eng::Rect rect);

    void OnDownButton();
    void OnUpButton();
    void OnClickButton();
    void PlaySound();

    const std::string& ButtonName() const { return _buttonName; }
    void SetButtonName(std::string name) { _buttonName = std::move(name); }
    const std::string& ButtonGroupName() const { return _buttonGroupName; }
    void SetButtonGroupName(std::string name) { _buttonGroupName = std::move(name); }
    void SetDark(bool dark) { _buttonColorDark = dark; }
    bool TouchEnable() const;
    void SetTouchEnable(bool enable);
    bool TouchDebugDisplay() const { return m_TouchDebugDisplay; }
    void SetTouchDebugDisplay(bool on) { m_TouchDebugDisplay = on; }
    void SetBackKeyEnable(bool) {}
    bool AutoPrepare() const { return _autoPrepare; }
    void SetAutoPrepare(bool on) { _autoPrepare = on; }
    bool FadeAnimation() const { return _fadeAnimation; }
    void SetFadeAnimation(bool on) { _fadeAnimation = on; }

    Seq GetSeq() const { return _seq; }
    // Every live button, in no particular order (the focus walks them).
    static std::vector<KelUIButton*> AllButtons() { return All(); }
    // It has a touch area and its group takes the pointer: a click on it would count.
    bool TakesPresses() const;
    float HoverShade() const { return m_ButtonSprFade; }
    float PressShade() const { return m_ButtonSprFadeDown; }
    size_t StartAnimationCount() const { return _startAnimations.size(); }
    size_t SendMessageCount() const { return _sendMessages.size(); }

private:
    void CollectEvents();
    void TakeTouchArea();
    void BindPointer();
    // Pointer handlers; the group mask is tested before each.
    void PointerEnter(const eng::PointerEvent& e);
    void PointerDown(const eng::PointerEvent& e);
    void PointerUp(const eng::PointerEvent& e);
    void PointerExit(const eng::PointerEvent& e);
    // The pointer went further from where it was pressed than a tap's tremble.
    static bool Moved(const eng::PointerEvent& e);
    void BecomeReady();
    void UpdateShade();
    bool GroupEnabled() const;

    std::string _buttonName;      // how KelSystem::GetKelUIButton finds it
    std::string _buttonGroupName; // "" is a group like any other
    std::vector<eng::Handle<KelUIEventStartAnimation>> _startAnimations;
    eng::Handle<KelUIEventContinueAnimation> m_ContinueAnimation;
    eng::Handle<KelUIEventChangeScene> m_ChangeScene;
    eng::Handle<KelUIEventChangeUI> m_ChangeUI;
    eng::Handle<KelUIEventAddUI> m_AddUI;
    eng::Handle<KelUIEventCloseUI> m_CloseUI;
    std::vector<eng::Handle<KelUIEventSendMessage>> _sendMessages;
    eng::Handle<KelUIEventPlaySound> m_PlaySound;
    std::vector<CallBack> m_ClickCallBefore; // at the moment the click is recognised
    std::vector<CallBack> m_ClickCallAfter;  // when the click is processed, next update
    std::vector<CallBack> m_DownCall;
    CallBack m_UpCall;
    Seq _seq = Seq::ButtonCheck;
    bool _autoPrepare = true;   // back to ButtonCheck by itself after a plain click
    bool _fadeAnimation = true; // shade while hovered and pressed
    eng::Handle<eng::Button> _button;
    eng::Handle<eng::EventTrigger> _buttonEventTrigger;
    eng::Handle<eng::SpriteRenderer> m_ButtonSpr;
    eng::Handle<eng::Graphic> m_ButtonGraphic; // a UI picture, shaded when there is no sprite
    eng::Handle<eng::BoxCollider2D> _buttonCollider2D;
    bool m_ButtonSprEnter = false;
    bool m_ButtonSprDown = false;
    float m_ButtonSprFade = 0;     // hover shade, 0 to 0.05
    float m_ButtonSprFadeDown = 0; // press shade, 0 to 0.2
    eng::Color m_ButtonSprBaseColor = eng::Color::White();
    bool _buttonColorDark = false;
    bool _isClickCheck = false; // a click was recognised and awaits processing
    bool _isClick = false;      // a click is being processed
    bool _isButtonDown = false; // a press that no exit or release has cancelled
    bool m_PointerOver = false; // the pointer is over the button
    bool m_TouchDebugDisplay = false;
    float m_GraphicShade = 1; // grey level last written to the UI picture
    unsigned m_ClickCount = 0;
};
