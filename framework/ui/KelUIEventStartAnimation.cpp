/*
 * Runs a small state machine that looks up the animation to start, waits for its trigger and then
 * plays it. OnStartEvent arms the machine and OnFrame moves it on, while StartAnimation can also
 * be called directly once the record is known. Pausing and looping are done inside IsBusy, so they
 * take effect only while it is polled, as the ANIME_CHECK state does.
 */
#include "framework/ui/KelUIEventStartAnimation.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelUIEventStartAnimation);

const char* const KelUIEventStartAnimation::kAnimationTypeNames[3] = {"DEFAULT", "PAUSE", "LOOP"};

void KelUIEventStartAnimation::DescribeFields(eng::FieldList<KelUIEventStartAnimation>& f) {
    using E = KelUIEventStartAnimation;
    DescribeCommon(f);
    f.Add("m_StartAnimationTag", &E::m_StartAnimationTag)
        .Add("m_StartAnimationName", &E::m_StartAnimationName)
        .Add("m_StartAnimationGUID", &E::m_StartAnimationGUID)
        .Custom("m_AnimationType",
                [](E& o, const eng::Value& v, eng::FieldContext& ctx) {
                    return ReadEnumField(v, o.m_AnimationType, ctx, kAnimationTypeNames);
                })
        .Add("m_AnimationPauseFrame", &E::m_AnimationPauseFrame)
        .Add("m_AnimationLoopTopFrame", &E::m_AnimationLoopTopFrame)
        .Add("m_AnimationLoopEndFrame", &E::m_AnimationLoopEndFrame)
        .Add("m_AnimationLoopCount", &E::m_AnimationLoopCount)
        .Add("m_IsStartAnimation", &E::m_IsStartAnimation)
        .Add("m_StartAnimationObjectName", &E::m_StartAnimationObjectName)
        .Add("m_IsStartTimeline", &E::m_IsStartTimeline)
        .Add("m_StartTimelineName", &E::m_StartTimelineName)
        .Add("m_StartTimelineGUID", &E::m_StartTimelineGUID);
}

void KelUIEventStartAnimation::OnStartEvent() {
    KelUIEvent::OnStartEvent();
    m_PauseCount = 0;
    // A disabled event stays in DEFAULT, where OnFrame does nothing and no record is looked up.
    _seq = Enabled() ? Seq::ANIMATION_ENUM : Seq::DEFAULT;
}

void KelUIEventStartAnimation::OnFrame() {
    switch (_seq) {
    case Seq::DEFAULT:
        break;
    case Seq::ANIMATION_ENUM:
        if (!UIInitialized()) break;
        // The record is fetched once and kept, so changing the start name later does not change
        // what StartAnimation plays.
        m_CAnimationStart = m_KelUI.Get()->GetCAnimation(StartName(), nullptr);
        m_StartWait = 0;
        switch (m_EventTrigger) {
        case eEVENTTRIGGER::ANIMATION_FINISH:
            _seq = Seq::AnimationStartCheck;
            break;
        case eEVENTTRIGGER::MESSAGE:
            _seq = Seq::MESSAGE;
            break;
        case eEVENTTRIGGER::WAIT:
            _seq = Seq::WAIT;
            break;
        // Other triggers leave the machine idle, but the record is already fetched for direct
        // calls to StartAnimation.
        default:
            _seq = Seq::DEFAULT;
            break;
        }
        break;
    case Seq::WAIT:
        // Counts from the frame after the lookup: with m_Wait 0.5 and steps of 0.2 the sum goes
        // 0.2, 0.4, 0.6, so the third step starts it.
        m_StartWait += KelSystem::DT();
        if (m_StartWait >= m_Wait) {
            StartAnimation();
            _seq = Seq::ANIME_CHECK;
        }
        break;
    case Seq::MESSAGE:
        // The message stays posted while the animation runs.
        if (KelMessage::ExistMessage(m_MessageKey)) {
            StartAnimation();
            _seq = Seq::ANIME_CHECK;
        }
        break;
    case Seq::ANIME_CHECK:
        // This call also applies the pause or loop, so it must run each frame until the animation
        // ends.
        if (IsBusy()) break;
        _seq = Seq::DEFAULT;
        // Only the message trigger goes back to waiting; after a timed wait the machine stays in
        // DEFAULT, which makes that start happen once.
        if (m_EventTrigger == eEVENTTRIGGER::MESSAGE) {
            KelMessage::GetMessage(m_MessageKey);
            _seq = Seq::MESSAGE;
        }
        break;
    case Seq::AnimationStartCheck:
        if (KelUI* node = m_KelUI.Get()) m_CAnimation = node->GetCAnimation(WatchedName(), nullptr);
        // The watched record must be seen started first; otherwise one that has not begun to play
        // would pass for a finished one.
        if (m_CAnimation && m_CAnimation->IsStart()) _seq = Seq::ANIMATION_FINISH;
        break;
    case Seq::ANIMATION_FINISH:
        if (m_CAnimation && !m_CAnimation->IsPlaying()) {
            if (_animationFinishCallBack) _animationFinishCallBack(WatchedName(), m_AnimationTag);
            StartAnimation();
            // Going back to the start check lets the next run of the watched animation trigger
            // another start.
            _seq = Seq::AnimationStartCheck;
        }
        break;
    }
}

void KelUIEventStartAnimation::StartAnimation() {
    // Without a record nothing plays and the start callback is not called.
    if (!m_CAnimationStart) return;
    m_CAnimationStart->SetAnimeStartGameOject(&Object());
    m_CAnimationStart->SetAnimationTag(m_StartAnimationTag);
    m_CAnimationStart->Play();
    if (_animationStartCallBack) _animationStartCallBack(StartName(), m_StartAnimationTag);
}

bool KelUIEventStartAnimation::IsBusy() {
    KelUICAnimation* a = m_CAnimationStart.get();
    if (!a || !a->IsStart() || !a->IsPlaying()) return false;
    if (m_AnimationType == eANIMATIONTYPE::PAUSE) {
        // With a pause frame of 30 and a poll at 31.4, the record is set back to 30 and paused.
        // The count keeps a continued animation from being paused again at once, since its frame
        // is still at least 30.
        if (m_PauseCount == 0 && !a->IsPause() && a->GetPlayFrame() >= m_AnimationPauseFrame) {
            a->SetPlayFrame(m_AnimationPauseFrame);
            a->Pause();
            ++m_PauseCount;
        }
    } else if (m_AnimationType == eANIMATIONTYPE::LOOP) {
        // With top 10 and end 40, a poll at 41.5 jumps to exactly 10; the overshoot of 1.5 is
        // dropped.
        if (a->GetPlayFrame() >= m_AnimationLoopEndFrame) a->SetPlayFrame(m_AnimationLoopTopFrame);
    }
    return true;
}
