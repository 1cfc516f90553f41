#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "framework/ui/KelEnumField.h"

#include <cstdint>
#include <memory>
#include <string>

class KelUI;
class KelUICAnimation;

// Base of the UI events: small behaviours placed in a screen's template that script its flow. With
// the button-up trigger the button on the same object fires them; with the other triggers some
// kinds watch an animation of their UI node, a wait or a message and act by themselves.
class KelUIEvent : public eng::Behaviour {
public:
    enum class eEVENTTRIGGER : int32_t {
        BUTTON_UP = 0,
        ANIMATION_TRIGGER = 1,
        ANIMATION_FINISH = 2,
        ANIMATION_FINISH_TAG = 3,
        WAIT = 4,
        MESSAGE = 5
    };
    // Steps of the kinds that act once when a watched animation has run to its end.
    enum class eSEQ : int32_t {
        DEFAULT = 0,
        ANIMATION_ENUM = 1,
        ANIMATION_START_CHECK = 2,
        ANIMATION_FINISH = 3
    };

    // Editor fields.
    eEVENTTRIGGER m_EventTrigger = eEVENTTRIGGER::BUTTON_UP;
    float m_Wait = 0; // seconds, for WAIT
    std::string m_TriggerName;
    std::string m_AnimationName; // watched clip for ANIMATION_FINISH
    std::string m_AnimationGUID;
    std::string m_AnimationTag; // watched tag for ANIMATION_FINISH_TAG
    std::string m_MessageKey;   // board key for MESSAGE
    std::string m_MessageVal;
    bool m_IsAnimation = true;
    bool m_IsTimeline = false; // watch the timeline m_TimelineName instead of m_AnimationName
    std::string m_TimelineName;
    std::string m_TimelineGUID;

    void OnCreate() override { OnCreateEvent(); }
    void OnFirstFrame() override { OnStartEvent(); }
    void OnDestroyed() override { OnDestroyEvent(); }

    // True once the nearest UI node is known; looks it up again while it is not.
    bool UIInitialized();
    void EnumAnimation() {} // the node scans its own animations
    eEVENTTRIGGER GetEventTrigger() const { return m_EventTrigger; }
    KelUI* GetKelUI() const { return m_KelUI.Get(); }
    // m_TimelineName for a timeline, else m_AnimationName.
    const std::string& WatchedName() const { return m_IsTimeline ? m_TimelineName : m_AnimationName; }
    const std::shared_ptr<KelUICAnimation>& WatchedAnimation() const { return m_CAnimation; }

    static const char* const kTriggerNames[6];

protected:
    virtual void OnCreateEvent() {}
    virtual void OnStartEvent();
    virtual void OnDestroyEvent();

    // The watched record by name (ANIMATION_FINISH) or by tag (ANIMATION_FINISH_TAG); none for
    // the other triggers or without a node.
    std::shared_ptr<KelUICAnimation> FindWatched();
    // One step of the once-only wait for the watched animation to start and end; true on the
    // step the kind should act (the state is then DEFAULT).
    bool StepFinishGate(eSEQ& seq);
    // First-frame state of a gated kind: ANIMATION_ENUM, or DEFAULT when `enabledTest` and the
    // behaviour is disabled.
    eSEQ GateStartState(bool enabledTest) const;

    template <class T> static void DescribeCommon(eng::FieldList<T>& f) {
        f.Custom("m_EventTrigger",
                 [](T& o, const eng::Value& v, eng::FieldContext& ctx) {
                     return ReadEnumField(v, o.m_EventTrigger, ctx, kTriggerNames);
                 })
            .Add("m_Wait", &KelUIEvent::m_Wait)
            .Add("m_TriggerName", &KelUIEvent::m_TriggerName)
            .Add("m_AnimationName", &KelUIEvent::m_AnimationName)
            .Add("m_AnimationGUID", &KelUIEvent::m_AnimationGUID)
            .Add("m_AnimationTag", &KelUIEvent::m_AnimationTag)
            .Add("m_MessageKey", &KelUIEvent::m_MessageKey)
            .Add("m_MessageVal", &KelUIEvent::m_MessageVal)
            .Add("m_IsAnimation", &KelUIEvent::m_IsAnimation)
            .Add("m_IsTimeline", &KelUIEvent::m_IsTimeline)
            .Add("m_TimelineName", &KelUIEvent::m_TimelineName)
            .Add("m_TimelineGUID", &KelUIEvent::m_TimelineGUID);
    }

    eng::Handle<KelUI> m_KelUI;
    std::shared_ptr<KelUICAnimation> m_CAnimation;
};
