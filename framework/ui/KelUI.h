#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"
#include "framework/resource/KelAsset.h"
#include "framework/ui/KelPrefabData.h"
#include "framework/ui/KelUIAnimationRegistry.h"
#include "framework/ui/KelUICAnimation.h"
#include "framework/ui/KelUIParam.h"
#include "framework/ui/KelUISoundData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Canvas;
}

// A UI node: the behaviour on the root object of a screen made from an object template. Nodes
// form a tree under the system root's top node. Children are added through queued requests that
// the parent's per-frame pump loads, instantiates and links one at a time; removal and
// replacement by node path are immediate.
class KelUI : public eng::Behaviour {
public:
    using Param = KelUIParam;
    using SoundData = KelUISoundData;
    using CAnimation = KelUICAnimation;
    using CTimeline = KelUICTimeline;
    using AnimationPtr = std::shared_ptr<KelUICAnimation>;
    using TimelinePtr = std::shared_ptr<KelUICTimeline>;

    enum class eSEQ : int32_t { CHECK = 0, LOAD = 1, LOAD_WAIT = 2, ADD_UI = 3 };

    // One queued request to add a child.
    struct CAddUIReq {
        KelPrefabData m_PrefabData;
        std::string m_prefabNameOnly;
        eng::Handle<eng::SceneObject> m_parentTr; // none: the main UI canvas
        bool m_Attached = false;                  // already in place: no re-parenting
        bool m_computTransform = false;           // keep the template's local position and scale
        int m_LoadCount = 0;                      // failed load attempts
        eng::Handle<eng::SceneObject> m_LoadObject;
        bool m_ReadyMade = false; // made for an existing object: dropped if that object goes first
        std::shared_ptr<Param> m_Param;
    };
    using ReqPtr = std::shared_ptr<CAddUIReq>;

    void OnFirstFrame() override;
    void OnFrame() override;

    // --- tree
    ReqPtr AddUI(const KelPrefabData& prefabData, eng::SceneObject* parentTr = nullptr,
                 bool computTransform = false, bool attached = false, eng::SceneObject* loadObject = nullptr);
    ReqPtr AddUI(const std::string& name, eng::SceneObject* parentTr = nullptr, bool computTransform = false,
                 bool attached = false, eng::SceneObject* loadObject = nullptr);
    ReqPtr AddUIParam(const std::string& name, std::shared_ptr<Param> param,
                      eng::SceneObject* parentTr = nullptr, bool computTransform = false,
                      bool attached = false, eng::SceneObject* loadObject = nullptr);
    void AddUIParent(const std::string& addName, eng::SceneObject* parentTr, bool computTransform);
    // Every live child with exactly that node path goes; queued requests stay.
    void RemoveUI(const std::string& name);
    // That one child, however many share its path.
    void RemoveChildNode(const KelUI* node);
    void RemoveAll();
    void RemoveUIParent(const std::string& removeName);
    void ChangeUI(const KelPrefabData& prefabData);
    // Prefixes "Resources/" when the name does not contain it.
    void ChangeUI(const std::string& changeName);
    void ChangeUIParent(const KelPrefabData& prefabData);
    void ChangeUIParent(const std::string& changeName);
    // A queued request by short or full name, or a child (live or dead) by full node path.
    bool Exists(const std::string& name) const;

    void SetParent(KelUI* parent);
    KelUI* GetParent() const { return m_Parent.Get(); }
    void SetName(const std::string& name) { m_PrefabPath = name; }
    const std::string& GetName() const { return m_PrefabPath; }
    void SetParam(std::shared_ptr<Param> param) { m_Param = std::move(param); }
    const std::shared_ptr<Param>& GetParam() const { return m_Param; }
    // Live children in link order.
    std::vector<KelUI*> GetChildren() const;
    // The live subtree: [{"path", "children"}...] in link order.
    eng::Value ReportTree() const;
    size_t QueuedRequestCount() const { return m_CAddUIReqList.size(); }
    eSEQ GetSeq() const { return m_Seq; }

    // Queues the objects carrying a UI event behaviour, at or below `tr`, as ready-made nodes.
    void AddUIForHierarchy(eng::SceneObject* tr);
    void EnumUIForHierarchy();

    // --- sounds (class-wide records)
    void AddSound(const std::string& group, const std::string& name, int ch, float vol);
    void SetSoundOk(const std::string& group, const std::string& name, int ch, float vol);
    void SetSoundCancel(const std::string& group, const std::string& name, int ch, float vol);
    static SoundData* GetSoundData(const std::string& name);
    static SoundData* GetOkSoundData();
    static SoundData* GetCancelSoundData();

    // --- animations (kept in a KelUIAnimationRegistry; busy checks and updates also walk the children)
    void EnumAnimation(eng::SceneObject* tr, bool isHierarchy, const std::string& path);
    void AddAnimation(eng::Animator* animator, eng::ClipAnimation* animation, eng::TimelineDirector* director,
                      const std::string& name);
    void EnumAnimationForHierarchy();
    AnimationPtr GetCAnimationSelf(const std::string& animationName) const;
    // `tr` none: this node's own object. Only the node on `tr`'s own object is searched.
    AnimationPtr GetCAnimation(const std::string& animationName, eng::SceneObject* tr = nullptr);
    AnimationPtr GetCAnimationForTag(const std::string& animationTag, eng::SceneObject* tr = nullptr);
    void CAnimationAddTag(const std::string& setTag, const std::string& addTag);
    void CAnimationContinue(const std::string& tag);
    void CAnimationPauseForAnimator(eng::Animator* animator);
    void CAnimationPauseForAnimation(eng::ClipAnimation* animation);
    void CAnimationLoopStartForAnimator(eng::Animator* animator);
    void CAnimationLoopStartForAnimation(eng::ClipAnimation* animation);
    void CAnimationLoopEndForAnimator(eng::Animator* animator);
    void CAnimationLoopEndForAnimation(eng::ClipAnimation* animation);
    bool IsAnimationBusy() const;
    bool IsTimeLineAnimationBusy(const std::vector<std::string>& ignoreList) const;
    bool CheckAnimationBusy(const std::string& animationName) const;
    void AnimationUpdate();
    const std::vector<AnimationPtr>& AnimationList() const { return m_animations.Animations(); }
    const std::vector<TimelinePtr>& TimelineList() const { return m_animations.Timelines(); }
    static const std::vector<TimelinePtr>& HierarchyTimelineList() {
        return KelUIAnimationRegistry::HierarchyTimelines();
    }

    // What the system root calls at each scene initialisation.
    void CheckHierarchyAnimations() { EnumAnimationForHierarchy(); }
    void CheckHierarchyNodes() { EnumUIForHierarchy(); }

    // --- static entry points, for a scene object in hand
    static std::string GetNameOnly(const std::string& path);
    static eng::Canvas* HasCanvas(eng::SceneObject* tr);
    static void ChangeScene(const std::string& changeName);
    static KelUI* GetKelUI(eng::SceneObject* tr);
    static void AddKelUIParent(eng::SceneObject* tr, const std::string& addName);
    static void AddKelUIParentTransform(eng::SceneObject* tr, const std::string& addName);
    static void AddKelUI(eng::SceneObject* tr, const std::string& addName);
    static void RemoveKelUIParent(eng::SceneObject* tr, const std::string& removeName);
    static void ChangeKelUIParent(eng::SceneObject* tr, const std::string& changeName);
    static void ContinueAnimation(eng::SceneObject* tr, const std::string& animeTag);

    // Forgets the class-wide sound and timeline records and the add-failure handler (tests).
    static void ResetClassState();

    // Told the template name of every screen that could not be added (missing or broken); the
    // failure is logged either way. The game goes back to a screen it knows instead of waiting.
    using AddFailedHandler = std::function<void(const std::string& name)>;
    static void SetAddFailedHandler(AddFailedHandler handler);

private:
    struct Child {
        eng::Handle<KelUI> node;
        std::string path; // kept so that a dead entry still answers Exists
    };

    void Pump();
    void EndRequest();
    void LinkRequest();
    // Removes the node's own children, then its object (unless that already goes).
    static void RemoveNode(KelUI& node);
    void EnsureEnumAnimation();
    bool AnyBusy(bool timelinesOnly, const std::vector<std::string>* ignoreList,
                 const std::string* name) const;

    KelUIAnimationRegistry m_animations;
    std::string m_PrefabPath;
    std::vector<Child> m_ChildList;
    eng::Handle<KelUI> m_Parent;
    std::shared_ptr<Param> m_Param;
    eSEQ m_Seq = eSEQ::CHECK;
    std::shared_ptr<const KelAsset> m_prefab;
    std::vector<ReqPtr> m_CAddUIReqList;
    ReqPtr m_CAddUIReq;
    std::string _loadPrefabPath;
    bool _isEnumAnimation = false;

    static std::vector<SoundData> m_SoundDataList;
    static SoundData m_SoundOK;
    static SoundData m_SoundCancel;
    static AddFailedHandler s_addFailed;
};
