/*
 * Drives one named animation through a controller, a clip animation or a timeline director, and
 * answers whether it has started and whether it still runs. The flag m_bPlay ties the methods
 * together: Play sets it, IsStart sets it when it finds the player already under way, and
 * IsPlaying clears it at the end. Callers therefore poll IsStart before IsPlaying, and IsPlaying
 * changes state as well as reporting it. Initialize reads the normal speed that Play and Continue
 * later restore, so it has to come before them.
 */
#include "framework/ui/KelUICAnimation.h"

#include "engine/anim/AnimClip.h"

#include <algorithm>

// The cast truncates, so the added half does the rounding: 1.25 s at 30 frames per second is 37.5,
// plus 0.5 is 38.
int KelUICAnimation::FrameCount(float length, float frameRate) {
    return static_cast<int>(length * frameRate + 0.5f);
}

namespace {
// No clip counts as 0 frames, which SetPlayFrame tests before it divides.
int FramesOf(const eng::AnimClip* clip) {
    return clip ? KelUICAnimation::FrameCount(clip->Length(), clip->FrameRate()) : 0;
}
} // namespace

eng::ClipAnimationState* KelUICAnimation::State() const {
    eng::ClipAnimation* c = m_Animation.Get();
    return c ? c->GetState(m_Name) : nullptr;
}

// Only layer 0 is looked at. Its normalized time belongs to whichever state is current, so callers
// check the name before trusting it.
bool KelUICAnimation::AnimatorOnMe() const {
    eng::Animator* a = m_Animator.Get();
    return a && a->GetCurrentStateInfo(0).IsName(m_Name);
}

void KelUICAnimation::Initialize() {
    m_AnimeStartGameObject.Reset();
    m_bPause = false;
    if (eng::Animator* a = m_Animator.Get()) {
        // The controller's own speed is what Pause zeroes and Continue restores.
        m_BaseAnimeSpeed = a->Speed();
        eng::AnimatorStateInfo info = a->GetCurrentStateInfo(0);
        // The controller may already be running this state, in which case the record counts as
        // started without a Play.
        if (info.normalizedTime > 0 && info.IsName(m_Name)) m_bPlay = true;
    }
    eng::ClipAnimation* c = m_Animation.Get();
    // A state found here implies that c is not null, since State() goes through the same handle.
    if (eng::ClipAnimationState* s = State()) {
        // Must be read before the hold below sets the speed to 0, or Play would restore 0 and the
        // clip would stay frozen.
        m_BaseAnimeSpeed = s->Speed();
        if (c->PlayAutomatically() || s->NormalizedTime() > 0) {
            m_bPlay = true;
        } else {
            // Hold the clip's first frame until it is played.
            s->SetNormalizedTime(0);
            c->Play(m_Name);
            s->SetSpeed(0);
        }
    }
}

void KelUICAnimation::Play() {
    if (eng::Animator* a = m_Animator.Get()) {
        // Pause and a finished IsPlaying both leave the controller at speed 0, so playing again
        // needs the speed back.
        a->SetSpeed(m_BaseAnimeSpeed);
        a->Play(m_Name, 0, 0);
        m_bPlay = true;
    }
    if (eng::ClipAnimationState* s = State()) {
        s->SetSpeed(m_BaseAnimeSpeed);
        s->SetNormalizedTime(0);
        m_Animation.Get()->Play(m_Name);
    }
    if (m_Animation.Get()) m_bPlay = true;
}

// Also notices a start that did not come from Play, and remembers it in m_bPlay.
bool KelUICAnimation::IsStart() {
    if (m_bPlay) return true;
    eng::Animator* a = m_Animator.Get();
    eng::ClipAnimationState* s = State();
    if ((a && AnimatorOnMe() && a->GetCurrentStateInfo(0).normalizedTime > 0) ||
        (s && s->NormalizedTime() > 0)) {
        m_bPlay = true;
        return true;
    }
    return false;
}

// False for a record that never started as well as for a finished one. A controller state ends
// when its normalized time reaches 1; paused before that, it still counts as playing.
bool KelUICAnimation::IsPlaying() {
    if (!m_bPlay) return false;
    eng::Animator* a = m_Animator.Get();
    bool onMe = AnimatorOnMe();
    if (onMe && a->GetCurrentStateInfo(0).normalizedTime < 1) return true;
    eng::ClipAnimation* c = m_Animation.Get();
    if (c && c->IsPlaying(m_Name)) return true;
    // Finished: a controller still on this state is rewound and frozen on its first frame.
    m_bPlay = false;
    // Only a controller still on m_Name is rewound; one that has moved to another state is left
    // alone.
    if (onMe) {
        a->Play(m_Name, 0, 0);
        a->SetSpeed(0);
    }
    if (eng::ClipAnimationState* s = State()) s->SetNormalizedTime(0);
    return false;
}

// Normalized time times frame count: 0.25 of a 40-frame clip is frame 10. When both players have
// the animation, the clip animation's value wins.
float KelUICAnimation::GetPlayFrame() const {
    float frame = 0;
    if (eng::Animator* a = m_Animator.Get(); a && AnimatorOnMe())
        frame = a->GetCurrentStateInfo(0).normalizedTime * static_cast<float>(FramesOf(a->CurrentClip(0)));
    if (eng::ClipAnimationState* s = State())
        frame = s->NormalizedTime() * static_cast<float>(FramesOf(s->Clip()));
    return frame;
}

// The inverse of GetPlayFrame: frame 10 of 40 seeks to 0.25. A clip with no frames is skipped.
void KelUICAnimation::SetPlayFrame(float frame) {
    if (eng::Animator* a = m_Animator.Get(); a && AnimatorOnMe())
        if (int n = FramesOf(a->CurrentClip(0)); n > 0) a->Play(m_Name, 0, frame / static_cast<float>(n));
    if (eng::ClipAnimationState* s = State())
        if (int n = FramesOf(s->Clip()); n > 0) s->SetNormalizedTime(frame / static_cast<float>(n));
}

// m_bPlay stays set, so the record remains started while it is held.
void KelUICAnimation::Pause() {
    if (!m_bPlay) return;
    if (eng::Animator* a = m_Animator.Get()) a->SetSpeed(0);
    if (eng::ClipAnimationState* s = State()) s->SetSpeed(0);
    m_bPause = true;
}

void KelUICAnimation::Continue() {
    if (eng::Animator* a = m_Animator.Get()) a->SetSpeed(m_BaseAnimeSpeed);
    if (eng::ClipAnimationState* s = State()) s->SetSpeed(m_BaseAnimeSpeed);
    m_bPause = false;
}

void KelUICAnimation::LoopStart() {
    if (!m_bPlay) return;
    if (eng::Animator* a = m_Animator.Get()) m_AnimatorLoopTopTime = a->GetCurrentStateInfo(0).normalizedTime;
    if (eng::ClipAnimationState* s = State()) m_AnimationLoopTopTime = s->NormalizedTime();
}

// Jumps back to the time LoopStart stored: marked at 0.25 and reached at 0.75, the animation
// resumes from 0.25. With no mark stored, the time is 0 and it restarts from the top.
void KelUICAnimation::LoopEnd() {
    if (eng::Animator* a = m_Animator.Get()) a->Play(m_Name, 0, m_AnimatorLoopTopTime);
    if (eng::ClipAnimationState* s = State()) s->SetNormalizedTime(m_AnimationLoopTopTime);
}

void KelUICAnimation::SetAnimeStartGameOject(eng::SceneObject* obj) {
    m_AnimeStartGameObject = obj ? obj->GetHandle() : eng::Handle<eng::SceneObject>();
}

bool KelUICAnimation::IsAnimeStartGameOject(eng::SceneObject* obj) const {
    return m_AnimeStartGameObject.Get() == obj;
}

// Adding a tag twice keeps one entry.
void KelUICAnimation::SetAnimationTag(const std::string& tag) {
    if (!EnsureTag(tag)) m_Tag.push_back(tag);
}

bool KelUICAnimation::EnsureTag(const std::string& tag) const {
    return std::find(m_Tag.begin(), m_Tag.end(), tag) != m_Tag.end();
}

// ---------------------------------------------------------------- timeline records

KelUICTimeline::KelUICTimeline(bool isHierarchy, eng::TimelineDirector* director) {
    m_IsHierarchy = isHierarchy;
    if (director) {
        _director = director->GetHandle<eng::TimelineDirector>();
        _isPlayOnAwake = director->PlayOnStart();
        _isLoopPlay = director->WrapMode() == eng::DirectorWrap::Loop;
    }
}

void KelUICTimeline::Play() {
    eng::TimelineDirector* d = _director.Get();
    if (!d) return;
    d->Play();
    m_bPlay = true;
    _seq = Seq::PlayCheck;
}

bool KelUICTimeline::IsStart() {
    if (m_bPlay) return true;
    eng::TimelineDirector* d = _director.Get();
    // Both bounds are strict: a director resting at 0 or at its end has not started.
    if (d && d->Time() > 0 && d->Time() < d->Duration()) {
        m_bPlay = true;
        return true;
    }
    return false;
}

bool KelUICTimeline::IsPlaying() {
    if (!m_bPlay) return false;
    eng::TimelineDirector* d = _director.Get();
    // Paused midway still counts as playing, paused at 0 does not. Unlike the base record, nothing
    // is rewound at the end.
    if (d && ((d->IsPlaying() && d->Time() < d->Duration()) || (d->IsPaused() && d->Time() > 0))) return true;
    m_bPlay = false;
    return false;
}
