/*
 * Samples the pointer once per update, derives the drag vectors and a world position, then calls
 * the receivers key by key. m_ButtonPriList holds the sorted keys and m_ButtonDic the receivers
 * under each, so both must change together. Receivers are held as plain pointers that the manager
 * does not own, which is why each must be forgotten before it is deleted.
 */
#include "framework/device/TouchManager.h"

#include "engine/core/ClassState.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "framework/device/KelTouch.h"
#include "framework/device/KelTouchButton.h"

#include <algorithm>

TouchManager& TouchManager::Instance() {
    static TouchManager s_instance;
    return s_instance;
}

TouchManager::TouchManager() = default;
// Defined here because the unique_ptr member needs the full SceneObject type, which the header
// only declares.
TouchManager::~TouchManager() = default;

void TouchManager::Reset() {
    m_bTouchBegin = false;
    m_InputVector = m_InputVectorFromPushLocation = m_SaveMousePostition =
        m_SaveInputVectorFromPushLocation = {};
    _touchId = -1;
}

void TouchManager::Initialize() {
    Reset();
    // A start begins with no keys and no rules: those of an earlier run name receivers and
    // screens that are gone. Receivers constructed and still waiting for their first frame stay.
    m_ButtonPriList.clear();
    // Must go with the key list: AddKelTouch lists a key only when the map lacks it, so receivers
    // filed under a leftover entry would never be called.
    m_ButtonDic.clear();
    m_TouchDisable.clear();
    MakeDummy();
}

void TouchManager::MakeDummy() {
    // Detached: never registered, so never pressed.
    m_Dummy = nullptr;
    m_DummyObject = std::make_unique<eng::SceneObject>("TouchDummy");
    m_DummyObject->SetActive(false);
    m_Dummy = static_cast<KelTouchButton*>(m_DummyObject->AddComponent(std::make_unique<KelTouchButton>()));
    // Takes back the request that the KelTouch constructor has just made.
    Forget(m_Dummy);
}

void TouchManager::OnUpdate() {
    m_bTouchBegin = false;
    const eng::Vec2 pointer = eng::Input::PointerPosition();
    if (eng::Input::PointerDown()) {
        _touchId = 0;
        m_FirstTouchPosition = pointer;
        m_bTouchBegin = true;
        // Starting the saved position at the pointer makes the first frame's movement zero instead
        // of a jump from the previous press.
        m_MovePosition = m_SaveMousePostition = pointer;
    } else if (eng::Input::PointerHeld()) {
        _touchId = 0;
    } else {
        _touchId = -1;
    }
    // Both vectors are zero while nothing is held, but the saved one keeps the last drag after
    // release. A press at (100, 50) moving to (110, 50) and then (130, 60) gives a step of (20,
    // 10) and a drag of (30, 10).
    m_InputVector = m_InputVectorFromPushLocation = {};
    if (_touchId >= 0) {
        m_MovePosition = pointer;
        m_InputVector = pointer - m_SaveMousePostition;
        m_SaveMousePostition = pointer;
        m_InputVectorFromPushLocation = pointer - m_FirstTouchPosition;
        m_SaveInputVectorFromPushLocation = m_InputVectorFromPushLocation;
    }
    const eng::Vec3 target = GetInputTargetPosition();
    const bool back = eng::Input::BackPressed();
    // A back press has to look like a beginning, because StepPress enters its pressed state only
    // on a begin frame.
    if (back) m_bTouchBegin = true;

    for (float key : m_ButtonPriList) {
        // The lists are walked in place, so a receiver's call must not file or remove receivers.
        for (KelTouch* t : m_ButtonDic[key]) {
            const bool keyBack = back && t->backKeyEnable();
            bool isTouch = false;
            // A disabled receiver is still called, just without a touch, so its press state
            // returns to 0.
            if (_touchId >= 0 || keyBack) isTouch = !Disabled(t->touchPriority());
            t->UpdateCallByTouchManager(isTouch, m_bTouchBegin, keyBack, target.x, target.y);
        }
    }
}

eng::Vec3 TouchManager::GetInputTargetPosition() const {
    eng::Camera* cam = eng::Camera::Main();
    // Without a main camera the screen position is passed on unconverted.
    if (!cam) return {m_MovePosition.x, m_MovePosition.y, 0};
    eng::Vec3 w = cam->ScreenToWorldPoint({m_MovePosition.x, m_MovePosition.y, 1});
    return {w.x, w.y, 0};
}

bool TouchManager::Disabled(int pri) const {
    // A negative priority is disabled by every rule, but with no rules nothing is disabled.
    for (const TouchDisable& rule : m_TouchDisable)
        if (pri < 0 || rule.Matches(pri)) return true;
    return false;
}

void TouchManager::AddRequest(KelTouch* bt) {
    if (std::find(m_TouchReq.begin(), m_TouchReq.end(), bt) == m_TouchReq.end()) m_TouchReq.push_back(bt);
}

// Keys match by exact float value; receivers sharing one are called in the order they were filed,
// and key -2 runs before key 1.
void TouchManager::AddKelTouch(float pri, KelTouch* bt) {
    std::erase(m_TouchReq, bt);
    auto it = m_ButtonDic.find(pri);
    if (it != m_ButtonDic.end()) {
        it->second.push_back(bt);
        return;
    }
    m_ButtonPriList.push_back(pri);
    std::sort(m_ButtonPriList.begin(), m_ButtonPriList.end());
    m_ButtonDic[pri] = {bt};
}

// Emptied keys stay in both containers, so a later receiver with the same z finds its entry again.
void TouchManager::RemoveKelTouch(KelTouch* bt) {
    for (auto& [key, list] : m_ButtonDic)
        std::erase(list, bt);
}

void TouchManager::Forget(KelTouch* bt) {
    RemoveKelTouch(bt);
    std::erase(m_TouchReq, bt);
}

// Keeps at most one rule per name, so setting a rule again replaces its threshold and kind.
void TouchManager::ReplaceRule(const std::string& name, TouchDisable rule) {
    TouchDisablePriorityClear(name);
    rule.m_disableName = name;
    m_TouchDisable.push_back(rule);
}

void TouchManager::TouchDisablePriorityClear(const std::string& disableName) {
    for (auto it = m_TouchDisable.rbegin(); it != m_TouchDisable.rend(); ++it)
        if (it->m_disableName == disableName) {
            // A reverse iterator's base is one past its element, hence the step: for a match at
            // index 1, next(it).base() is begin() + 1.
            m_TouchDisable.erase(std::next(it).base());
            return;
        }
}

// The threshold itself is included: with 5, priorities 5 and 6 are off and 4 stays on.
void TouchManager::TouchDisableGreaterThanPriority(const std::string& disableName, int priority) {
    TouchDisable r;
    r.m_TouchDisablePri = priority;
    r.m_bTouchDisableGePri = true;
    ReplaceRule(disableName, r);
}

// Also includes the threshold: with 5, priority 5 is off and 6 stays on.
void TouchManager::TouchDisableLessThanPriority(const std::string& disableName, int priority) {
    TouchDisable r;
    r.m_TouchDisablePri = priority;
    r.m_bTouchDisableLePri = true;
    ReplaceRule(disableName, r);
}

// Excludes the threshold: with 5, priority 4 is off and 5 stays on.
void TouchManager::TouchDisableLessPriority(const std::string& disableName, int priority) {
    TouchDisable r;
    r.m_TouchDisablePri = priority;
    r.m_bTouchDisableLtPri = true;
    ReplaceRule(disableName, r);
}

// Filed receivers win over waiting ones, and among equal names the lowest key wins.
KelTouch* TouchManager::GetTouch(const std::string& buttonName) {
    for (float key : m_ButtonPriList)
        for (KelTouch* t : m_ButtonDic[key])
            if (t->GetName() == buttonName) return t;
    for (KelTouch* t : m_TouchReq)
        if (t->GetName() == buttonName) return t;
    // Covers a lookup made before Initialize, since the constructor builds no dummy.
    if (!m_Dummy) MakeDummy();
    return m_Dummy;
}

ENG_REGISTER_CLASS_STATE(TouchManager, [] { TouchManager::Instance().Initialize(); });
