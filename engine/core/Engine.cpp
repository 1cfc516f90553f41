/*
 * Owns the tree of scene objects and drives everything that happens to it over time. Frame() runs
 * the systems, first-frame hooks, fixed steps, behaviour hooks and drawing in a set order, then
 * carries out queued destruction and any pending scene change. Creation goes through
 * ComponentAdded or RefreshTree to Create, and later changes of state through RefreshLive.
 * Destroy() only marks and queues; ProcessDestroyQueue() calls the last hooks and frees the
 * memory. The frame list, its skip bits and each behaviour's m_frameIndex describe one order and
 * must change together.
 */
#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

namespace {
// The list is built on first use, so a factory can be registered from a static initialiser in
// another source file, whatever order those run in.
std::vector<SystemFactory>& FactoryList() {
    static std::vector<SystemFactory> s_list;
    return s_list;
}
} // namespace

bool RegisterSystemFactory(SystemFactory factory) {
    FactoryList().push_back(std::move(factory));
    return true;
}

const std::vector<SystemFactory>& SystemFactories() {
    return FactoryList();
}

Engine& Engine::Get() {
    // Never destroyed: components may still reach it from static destructors at exit.
    static Engine* s_engine = new Engine();
    return *s_engine;
}

// Factories are read once, on the first Get(), so one registered later adds no system. The stable
// sort keeps registration order among systems with equal Order().
Engine::Engine() {
    for (const auto& f : SystemFactories())
        m_systems.push_back(f());
    std::stable_sort(m_systems.begin(), m_systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    Attach(std::move(object), parent, parent ? parent->ChildCount() : m_roots.size());
    return raw;
}

SceneObject* Engine::Instantiate(const std::string& templatePath, SceneObject* parent) {
    return TemplateLoader::Instantiate(templatePath, parent);
}

// The whole subtree is marked at once, so FindObject and the frame walks pass over it from now on,
// but only its top is queued, since deleting that deletes the rest. A second call on a marked
// object does nothing.
void Engine::Destroy(SceneObject* object) {
    if (!object || object->m_destroying) return;
    Component::ContactHooksChanged();
    std::vector<SceneObject*> all;
    CollectDepthFirst(*object, all);
    for (SceneObject* o : all) {
        o->m_destroying = true;
        for (auto& c : o->m_components)
            c->m_destroying = true;
    }
    m_destroyObjects.push_back(object->GetHandle());
}

void Engine::Destroy(Component* component) {
    if (!component || component->m_destroying) return;
    Component::ContactHooksChanged();
    component->m_destroying = true;
    m_destroyComponents.push_back(component->GetHandle());
}

// LoadSceneNow looks at the keep flag of roots only, so a child has to become a root first or it
// would go down with its parent.
void Engine::KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    if (object->Parent()) object->SetParent(nullptr, true);
    object->m_keep = true;
}

SceneObject* Engine::FindObject(std::string_view name) const {
    std::vector<SceneObject*> all;
    for (const auto& r : m_roots)
        CollectDepthFirst(*r, all);
    for (SceneObject* o : all)
        if (o->Name() == name && !o->m_destroying && o->ActiveInHierarchy()) return o;
    return nullptr;
}

size_t Engine::ObjectCount() const {
    std::vector<SceneObject*> all;
    for (const auto& r : m_roots)
        CollectDepthFirst(*r, all);
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [](const SceneObject* o) { return !o->m_destroying; }));
}

// Destroy() only queues, so m_roots does not change under the loop. The old scene is gone before
// the new one is read: when loading fails, only the kept roots remain and m_sceneName already
// holds the new name.
bool Engine::LoadSceneNow(const std::string& name) {
    for (const auto& r : m_roots)
        if (!r->m_keep) Destroy(r.get());
    ProcessDestroyQueue();
    m_sceneName = name;
    return TemplateLoader::LoadScene("Resources/Scenes/" + name);
}

void Engine::LoadScene(const std::string& name) {
    m_pendingScene = name;
}

void Engine::Frame(float dt) {
    Time::s_delta = dt;
    Time::s_elapsed += dt;
    ++Time::s_frameCount;

    // Lower execution order runs first, and creation order settles ties, so the position of a
    // behaviour does not depend on when it joined the list.
    auto runsBefore = [](const Behaviour* a, const Behaviour* b) {
        return a->m_order != b->m_order ? a->m_order < b->m_order : a->m_sequence < b->m_sequence;
    };
    if (!m_frameAdds.empty()) {
        size_t first = m_frameList.size();
        for (Behaviour* b : m_frameAdds) {
            const auto at =
                std::upper_bound(m_frameList.begin(), m_frameList.end(), b, runsBefore) - m_frameList.begin();
            first = std::min(first, static_cast<size_t>(at));
            // Nap and SkipHook can write skip bits only for a behaviour that has an index, so
            // flags set while it was waiting are turned into bits here.
            const uint8_t skip = (b->m_napping ? kSkipNap : 0) | (b->m_noFrame ? kSkipFrame : 0) |
                                 (b->m_noAfterFrame ? kSkipAfterFrame : 0);
            m_frameList.insert(m_frameList.begin() + at, b);
            m_frameSkip.insert(m_frameSkip.begin() + at, skip);
        }
        // Renumbering starts at the lowest insertion point. With five entries and insertions at 3
        // and then 1, first goes 5, 3, 1, and entry 0 keeps its index.
        m_frameAdds.clear();
        RenumberFrameList(first);
    }

    for (auto& s : m_systems)
        s->OnFrameStart();
    RunFirstFrames();

    // Time left over from earlier frames counts towards this one, so a frame may run no fixed step
    // or several. With a step of 0.02, a frame of 0.5 runs ten steps, covering 0.2, and the other
    // 0.3 is dropped.
    m_accumulator += dt;
    const float step = Time::FixedStep();
    int steps = 0;
    // A small epsilon keeps 1/60 s frames from drifting a step late through rounding.
    while (m_accumulator + 1e-6f >= step) {
        for (auto& s : m_systems)
            s->OnFixedStep(step);
        m_accumulator -= step;
        if (++steps == 10) { // falling behind: drop the backlog rather than spiral
            m_accumulator = 0;
            break;
        }
    }

    // The bits are read at each turn, so a nap begun by an earlier behaviour's hook counts in this
    // same walk. The m_started test holds back a behaviour that became active after
    // RunFirstFrames; its first-frame hook must come before any OnFrame.
    for (size_t i = 0; i < m_frameList.size(); ++i) {
        if (m_frameSkip[i] & (kSkipNap | kSkipFrame)) continue;
        Behaviour* b = m_frameList[i];
        if (b->m_started && b->IsActiveAndEnabled()) b->OnFrame();
    }
    for (size_t i = 0; i < m_frameList.size(); ++i) {
        if (m_frameSkip[i] & (kSkipNap | kSkipAfterFrame)) continue;
        Behaviour* b = m_frameList[i];
        if (b->m_started && b->IsActiveAndEnabled()) b->OnAfterFrame();
    }
    for (auto& s : m_systems)
        s->OnAfterBehaviours(dt);
    m_drawn = false;
    // Tested after the behaviour hooks, so a quit requested by one of them still gets this frame
    // drawn.
    if (m_drawNext || (m_drawOnQuit && m_quit)) Draw();
    for (auto& s : m_systems)
        s->OnFrameEnd();

    ProcessDestroyQueue();
    if (!m_pendingScene.empty()) {
        // The pending name is emptied before loading, so a LoadScene call made by a hook during
        // the load survives and is carried out at the end of the next frame.
        std::string name = std::move(m_pendingScene);
        m_pendingScene.clear();
        if (!LoadSceneNow(name)) Log::Error("scene \"" + name + "\" could not be loaded");
    }
}

void Engine::Draw() {
    for (auto& s : m_systems)
        s->OnRender();
    m_drawn = true;
}

void Engine::RunFirstFrames() {
    // The queue is taken out first because a first-frame hook may create behaviours, which queue
    // themselves in m_startQueue. Those get their own first frame in the next call.
    auto queue = std::move(m_startQueue);
    m_startQueue.clear();
    for (auto& h : queue) {
        Component* c = h.Get();
        if (!c || c->m_started || c->m_destroying) continue;
        if (!c->IsActiveAndEnabled()) {
            m_startQueue.push_back(h); // starts when it first becomes active
            continue;
        }
        c->m_started = true;
        // Create queues only components that want frame calls, which is what this cast to
        // Behaviour relies on.
        static_cast<Behaviour*>(c)->OnFirstFrame();
    }
}

void Engine::SendAppPause(bool paused) {
    for (auto& s : m_systems)
        s->OnAppPause(paused);
    std::vector<SceneObject*> all;
    for (const auto& r : m_roots)
        CollectDepthFirst(*r, all);
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->m_components.size(); ++i)
            if (o->m_components[i]->m_created && !o->m_components[i]->m_destroying)
                o->m_components[i]->OnAppPause(paused);
}

void Engine::Reset() {
    for (const auto& r : m_roots)
        Destroy(r.get());
    ProcessDestroyQueue();
    m_frameList.clear();
    m_frameSkip.clear();
    m_frameAdds.clear();
    m_startQueue.clear();
    m_whenCreated.clear();
    m_sceneName.clear();
    m_pendingScene.clear();
    m_accumulator = 0;
    m_quit = false;
    Time::s_frameCount = 0;
    Time::s_elapsed = 0;
    for (auto& s : m_systems)
        s->OnReset();
}

bool Engine::LocateOnScreen(const SceneObject& object, Vec2& screen) const {
    for (const auto& s : m_systems)
        if (s->LocateOnScreen(object, screen)) return true;
    return false;
}

// During a build the component keeps m_pendingAwake, which also makes RefreshTree leave it alone.
// Outside a build it is created at once on an active object; on an inactive one it waits until
// RefreshTree finds the object active.
void Engine::ComponentAdded(Component& c) {
    ++m_liveChanges;
    c.m_sequence = ++m_sequence;
    if (m_building > 0) return; // the template loader creates the whole tree at once
    c.m_pendingAwake = false;
    if (c.m_object->ActiveInHierarchy()) Create(c);
}

// m_created is set before the hook because IsActiveAndEnabled requires it. RefreshLive comes last,
// so OnCreate has run before the usual OnEnabled.
void Engine::Create(Component& c) {
    c.m_created = true;
    if (c.WantsFrameCalls()) {
        m_frameAdds.push_back(static_cast<Behaviour*>(&c));
        m_startQueue.push_back(c.GetHandle());
    }
    c.OnCreate();
    RefreshLive(c);
}

void Engine::RefreshLive(Component& c) {
    ++m_liveChanges;
    bool live = c.IsActiveAndEnabled();
    if (live == c.m_live) return;
    // Stored before the hook is called, so a nested refresh from inside the hook sees no change
    // and does not report the same state twice.
    c.m_live = live;
    if (live && c.WantsFrameCalls()) static_cast<Behaviour&>(c).Wake();
    if (live)
        c.OnEnabled();
    else
        c.OnDisabled();
}

void Engine::WhenCreated(std::function<void()> fn) {
    if (m_creating > 0)
        m_whenCreated.push_back(std::move(fn));
    else
        fn();
}

// Only the outermost EndCreate runs the waiting steps: with one template creating another, the
// count goes from 2 to 1 and returns, then from 1 to 0 and drains the queue.
void Engine::EndCreate() {
    if (--m_creating > 0) return;
    // A waiting step may create more; what it queues runs in the same pass.
    while (!m_whenCreated.empty()) {
        std::vector<std::function<void()>> ready = std::move(m_whenCreated);
        m_whenCreated.clear();
        for (auto& fn : ready)
            fn();
    }
}

// Components never created before, on objects now active, get Create, which also reports their
// live state. Those already created only need RefreshLive.
void Engine::RefreshTree(SceneObject& root) {
    ++m_liveChanges;
    std::vector<SceneObject*> all;
    CollectDepthFirst(root, all);
    for (SceneObject* o : all) {
        auto handle = o->GetHandle();
        // Index loop: a hook may add components to the object it runs on.
        for (size_t i = 0; handle && i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.m_destroying) continue;
            if (!c.m_created && !c.m_pendingAwake && o->ActiveInHierarchy())
                Create(c);
            else if (c.m_created)
                RefreshLive(c);
        }
    }
}

void Engine::ProcessDestroyQueue() {
    if (!m_destroyObjects.empty() || !m_destroyComponents.empty()) ++m_liveChanges;
    // Loops until both queues are empty, because a destruction hook may call Destroy again. Each
    // queue is moved out before it is walked, so such calls do not change the vector in use.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& h : objects)
            if (SceneObject* o = h.Get()) DestroyNow(*o);
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            // The handle is empty when the component went away with its object in the pass above.
            if (!c) continue;
            Notify(*c, false);
            auto& list = c->m_object->m_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
}

// Hooks run for the whole subtree, parents first, while all of it is still attached and allocated,
// so a hook can still reach its relatives. Only then is the top unlinked, and releasing it deletes
// everything below.
void Engine::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> all;
    CollectDepthFirst(object, all);
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->m_components.size(); ++i)
            Notify(*o->m_components[i], true);
    auto owned = Detach(object);
    owned.reset();
}

// OnDisabled goes only to a component last reported live, and OnDestroyed only to one whose
// OnCreate was called; systems are told in either case. The frame list and m_frameAdds hold raw
// pointers, so the behaviour must leave both before it is deleted.
void Engine::Notify(Component& c, bool) {
    if (c.m_live) {
        c.m_live = false;
        c.OnDisabled();
    }
    if (c.m_created) c.OnDestroyed();
    for (auto& s : m_systems)
        s->OnComponentDestroyed(c);
    if (c.WantsFrameCalls()) {
        auto& b = static_cast<Behaviour&>(c);
        if (b.m_frameIndex >= 0) {
            const auto at = static_cast<size_t>(b.m_frameIndex);
            m_frameList.erase(m_frameList.begin() + static_cast<long>(at));
            m_frameSkip.erase(m_frameSkip.begin() + static_cast<long>(at));
            b.m_frameIndex = -1;
            RenumberFrameList(at);
        }
        std::erase(m_frameAdds, &b);
    }
}

void Engine::RenumberFrameList(size_t from) {
    for (size_t i = from; i < m_frameList.size(); ++i)
        m_frameList[i]->m_frameIndex = static_cast<int>(i);
}

// An until-moved nap is refused to an object with a parent, and the behaviour simply goes on being
// called. Otherwise the transform is armed to report the move that ends the nap.
void Engine::Nap(Behaviour& b, bool untilMoved) {
    if (untilMoved) {
        if (b.Object().Parent()) return;
        b.Object().GetTransform().WakeOnMove();
    }
    b.m_napping = true;
    b.m_napUntilMoved = untilMoved;
    if (b.m_frameIndex >= 0) m_frameSkip[static_cast<size_t>(b.m_frameIndex)] |= kSkipNap;
}

void Engine::Wake(Behaviour& b) {
    b.m_napping = false;
    if (b.m_frameIndex >= 0)
        m_frameSkip[static_cast<size_t>(b.m_frameIndex)] &= static_cast<uint8_t>(~kSkipNap);
}

// Wakes only behaviours that asked to nap until moved; other naps go on through a move.
void Engine::WakeMoved(SceneObject& object) {
    for (const auto& c : object.m_components)
        if (c->WantsFrameCalls())
            if (auto& b = static_cast<Behaviour&>(*c); b.m_napping && b.m_napUntilMoved) Wake(b);
}

// The flag covers a behaviour not yet in the frame list, the bit one that is. Wake clears only the
// nap bit, so this one outlasts naps.
void Engine::SkipHook(Behaviour& b, bool afterFrame) {
    (afterFrame ? b.m_noAfterFrame : b.m_noFrame) = true;
    if (b.m_frameIndex >= 0)
        m_frameSkip[static_cast<size_t>(b.m_frameIndex)] |= afterFrame ? kSkipAfterFrame : kSkipFrame;
}

// Hands ownership to the caller: dropping the result deletes the object with its subtree. The
// result is null if the object is not in the list it should be in.
std::unique_ptr<SceneObject> Engine::Detach(SceneObject& object) {
    auto& list = object.m_parent ? object.m_parent->m_children : m_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &object) {
            auto owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            object.m_parent = nullptr;
            return owned;
        }
    return nullptr;
}

// Changes links only and runs no hooks. An index past the end appends, so 7 in a list of three
// becomes 3.
void Engine::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, size_t index) {
    object->m_parent = parent;
    auto& list = parent ? parent->m_children : m_roots;
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<long>(index), std::move(object));
}

// A parent comes before its children, and siblings keep their order. Callers walk this copy, so
// hooks may change the tree meanwhile.
void Engine::CollectDepthFirst(SceneObject& o, std::vector<SceneObject*>& out) const {
    out.push_back(&o);
    for (const auto& c : o.m_children)
        CollectDepthFirst(*c, out);
}

} // namespace eng
