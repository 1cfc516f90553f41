#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

// One animation registered on a UI node, whichever player runs it: an animation controller (the
// state named m_Name) or a clip animation (its clip m_Name). Players that are gone are skipped.
class KelUICAnimation {
public:
    KelUICAnimation() = default;
    virtual ~KelUICAnimation() = default;

    virtual void OnUpdate() {}
    virtual void Play();
    virtual bool IsStart();
    // False once finished; a controller still on the finished state is rewound and frozen.
    virtual bool IsPlaying();

    void Initialize();
    float GetPlayFrame() const;
    void SetPlayFrame(float frame);
    void Pause();
    bool IsPause() const { return m_bPause; }
    void Continue();
    void LoopStart();
    void LoopEnd();
    void SetAnimeStartGameOject(eng::SceneObject* obj);
    bool IsAnimeStartGameOject(eng::SceneObject* obj) const;
    void SetAnimationTag(const std::string& tag);
    bool EnsureTag(const std::string& tag) const;

    // Frames of a clip: length x frame rate, rounded half up.
    static int FrameCount(float length, float frameRate);

    std::vector<std::string> m_Tag;
    std::string m_Name;
    eng::Handle<eng::Animator> m_Animator;
    eng::Handle<eng::ClipAnimation> m_Animation;
    bool m_IsHierarchy = false;
    bool m_bPlay = false;
    float m_BaseAnimeSpeed = 1; // captured at registration, restored by Play and Continue
    eng::Handle<eng::SceneObject> m_AnimeStartGameObject;
    bool m_bPause = false;
    float m_AnimationLoopTopTime = 0;
    float m_AnimationLoopEndTime = 0;
    float m_AnimatorLoopTopTime = 0;
    float m_AnimatotLoopEndTime = 0;
    float m_ClipLength = 0;

protected:
    eng::ClipAnimationState* State() const; // the clip animation's state named m_Name
    bool AnimatorOnMe() const;              // the controller's current state is m_Name
};

// A timeline director registered on a UI node (or scene-wide), keyed by its object path.
class KelUICTimeline : public KelUICAnimation {
public:
    enum class Seq { PlayStartCheck = 0, PlayCheck = 1 };

    KelUICTimeline(bool isHierarchy, eng::TimelineDirector* director);

    void OnUpdate() override {}
    void Play() override;
    bool IsStart() override;
    bool IsPlaying() override;

    eng::TimelineDirector* Director() const { return _director.Get(); }

    std::string m_ObjectName;

private:
    eng::Handle<eng::TimelineDirector> _director;
    float _playTime = 0;
    bool _isPlayOnAwake = false;
    bool _isLoopPlay = false;
    Seq _seq = Seq::PlayStartCheck;
};
