#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/KelGameObject.h"

// The base of the touch receivers: registers with the touch manager, which calls it every frame
// with the frame's touch state.
class KelTouch : public KelGameObject {
public:
    KelTouch();
    ~KelTouch() override;

    // The editor-set fields, for this class and the receivers derived from it.
    template <class T> static void AddTouchFields(eng::FieldList<T>& f) {
        f.Add("TouchRect", &KelTouch::TouchRect)
            .Add("m_DispDebugArea", &KelTouch::m_DispDebugArea)
            .Add("m_Col", &KelTouch::m_Col)
            .Add("m_TouchEnable", &KelTouch::m_TouchEnable)
            .Add("m_BackKeyEnable", &KelTouch::m_BackKeyEnable)
            .Add("m_TouchPri", &KelTouch::m_TouchPri);
    }

    int touchState() const { return m_TouchState; }
    virtual void touchEnable(bool enable) { m_TouchEnable = enable; }
    virtual bool touchEnable() const { return m_TouchEnable; }
    virtual void backKeyEnable(bool enable) { m_BackKeyEnable = enable; }
    virtual bool backKeyEnable() const { return m_BackKeyEnable; }
    int touchPriority() const { return m_TouchPri; }
    void touchPriority(int pri) { m_TouchPri = pri; }

    virtual void UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                          float ty) {}
    virtual eng::Rect GetTouchRect() const { return TouchRect; }

    void SetColor(eng::Color col) { m_Col = col; }
    void SetColorARGB(float a, float r, float g, float b) { m_Col = {r, g, b, a}; }
    void SetTouchRect(eng::Rect rect);
    void VisibleDebugArea(bool bVisible) { m_DispDebugArea = bVisible; }

    void OnFirstFrame() override;
    void OnDestroyed() override;

    // The rectangle: x, y = offset of its centre from the receiver; width, height = size before scaling.
    eng::Rect TouchRect{0, 0, 1, 1};

protected:
    // Whether (tx, ty) falls in the rectangle, scaled by the local x scale; edges count.
    bool HitTest(float tx, float ty) const;
    // The press step shared by the button kinds: updates the touch state from this frame's call and
    // the push / up pair from it; `acceptPress` says whether a press inside counts this frame.
    // Returns the working colour.
    eng::Color StepPress(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx, float ty, bool& push,
                         bool& up, bool pushColor, bool dark, bool (*acceptPress)());

    bool m_DispDebugArea = false;
    eng::Color m_Col{1, 1, 1, 1};
    int m_TouchState = 0; // 0 not pressed, 1 pressed inside, -1 press cancelled
    bool m_TouchEnable = true;
    bool m_BackKeyEnable = false;
    int m_TouchPri = 0;
    eng::Handle<eng::SceneObject> m_debQuadObj;
};
