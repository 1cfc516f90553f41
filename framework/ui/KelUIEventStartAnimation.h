#pragma once

#include "framework/ui/KelUIEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Starts an animation of its UI node (optionally pausing at a frame, or looping a stretch while it
// is polled): when its button is clicked, each time the watched animation has ended, once after
// m_Wait seconds, or each time m_MessageKey is posted.
class KelUIEventStartAnimation : public KelUIEvent {
public:
    enum class eANIMATIONTYPE : int32_t { DEFAULT = 0, PAUSE = 1, LOOP = 2 };
    enum class Seq : int32_t {
        DEFAULT = 0,
        ANIMATION_ENUM = 1,
        ANIME_CHECK = 2,
        WAIT = 3,
        MESSAGE = 4,
        AnimationStartCheck = 5,
        ANIMATION_FINISH = 6
    };
    using CallBack = std::function<void(const std::string& name, const std::string& tag)>;

    std::string m_StartAnimationTag; // given to the started record
    std::string m_StartAnimationName;
    std::string m_StartAnimationGUID;
    eANIMATIONTYPE m_AnimationType = eANIMATIONTYPE::DEFAULT;
    float m_AnimationPauseFrame = 0;
    float m_AnimationLoopTopFrame = 0;
    float m_AnimationLoopEndFrame = 0;
    int m_AnimationLoopCount = 0;
    bool m_IsStartAnimation = true;
    std::string m_StartAnimationObjectName;
    bool m_IsStartTimeline = false; // start the timeline m_StartTimelineName instead
    std::string m_StartTimelineName;
    std::string m_StartTimelineGUID;

    static void DescribeFields(eng::FieldList<KelUIEventStartAnimation>& f);

    void OnFrame() override;

    void StartAnimation();
    // The started record is still running; pauses and loops it as it goes.
    bool IsBusy();
    void SetAnimationStartCallBack(CallBack callBack) { _animationStartCallBack = std::move(callBack); }
    void SetAnimationFinishCallBack(CallBack callBack) { _animationFinishCallBack = std::move(callBack); }
    const std::string& GetAnimationName() const { return WatchedName(); }
    // m_StartTimelineName for a timeline, else m_StartAnimationName.
    const std::string& StartName() const {
        return m_IsStartTimeline ? m_StartTimelineName : m_StartAnimationName;
    }
    const std::shared_ptr<KelUICAnimation>& StartRecord() const { return m_CAnimationStart; }
    Seq GetSeq() const { return _seq; }

    static const char* const kAnimationTypeNames[3];

protected:
    void OnStartEvent() override;

private:
    Seq _seq = Seq::DEFAULT;
    float m_StartWait = 0;
    int m_PauseCount = 0; // the pause happens once in the event's life
    int m_LoopCount = 0;
    std::shared_ptr<KelUICAnimation> m_CAnimationStart;
    CallBack _animationStartCallBack;
    CallBack _animationFinishCallBack;
};
