#pragma once

#include "engine/core/Math.h"
#include "framework/device/TouchDisable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class KelTouch;
class KelTouchButton;
namespace eng {
class SceneObject;
}

// The single source of pointer input: reads the primary pointer once a frame and calls every
// registered touch receiver, in ascending order of their priority keys.
class TouchManager {
public:
    static TouchManager& Instance();

    void Initialize();
    void Reset();
    void OnUpdate();

    bool IsTouch() const { return _touchId >= 0; }
    eng::Vec2 GetInputPosition() const { return m_MovePosition; }
    // The latest pressed position as a world point of the main camera, z = 0.
    eng::Vec3 GetInputTargetPosition() const;
    eng::Vec2 GetInputVector() const { return m_InputVector; }
    eng::Vec2 GetInputVectorFromPushLocation() const { return m_InputVectorFromPushLocation; }
    eng::Vec2 GetSaveInputVectorFromPushLocation() const { return m_SaveInputVectorFromPushLocation; }
    bool IsTouchBegin() const { return m_bTouchBegin; }

    void AddRequest(KelTouch* bt);
    void AddKelTouch(float pri, KelTouch* bt);
    void RemoveKelTouch(KelTouch* bt);
    // Forgets a receiver everywhere, including the waiting list (when it is deleted).
    void Forget(KelTouch* bt);

    void TouchDisablePriorityClear(const std::string& disableName);
    void TouchDisableGreaterThanPriority(const std::string& disableName, int priority);
    void TouchDisableLessThanPriority(const std::string& disableName, int priority);
    void TouchDisableLessPriority(const std::string& disableName, int priority);
    // Never null: the dummy button when no receiver has that object name.
    KelTouch* GetTouch(const std::string& buttonName);

    size_t RuleCount() const { return m_TouchDisable.size(); }
    const std::vector<float>& PriorityKeys() const { return m_ButtonPriList; }

    ~TouchManager();

private:
    TouchManager();
    void MakeDummy();
    void ReplaceRule(const std::string& name, TouchDisable rule);
    bool Disabled(int pri) const;

    int _touchId = -1;
    bool m_bTouchBegin = false;
    eng::Vec2 m_FirstTouchPosition;
    eng::Vec2 m_MovePosition;
    eng::Vec2 m_InputVector;
    eng::Vec2 m_InputVectorFromPushLocation;
    eng::Vec2 m_SaveMousePostition;
    eng::Vec2 m_SaveInputVectorFromPushLocation;
    bool IsEditor = true; // input comes from the engine's primary pointer
    std::vector<float> m_ButtonPriList;
    std::map<float, std::vector<KelTouch*>> m_ButtonDic;
    std::vector<KelTouch*> m_TouchReq;
    std::vector<TouchDisable> m_TouchDisable;
    // The receiver for names nobody has, on an inactive object of its own outside the scene: it is
    // never created, so never called, and whatever is asked of it has an object to ask.
    std::unique_ptr<eng::SceneObject> m_DummyObject;
    KelTouchButton* m_Dummy = nullptr;
};
