#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/System.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Behaviour;

// The scene graph and the frame loop. One per process, reached through Get().
class Engine {
public:
    static Engine& Get();

    // --- objects
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Instantiates a template by resource path under `parent` (null: a root). Null on any fault,
    // which is logged with the file and the JSON path.
    SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent = nullptr);
    // Destruction happens at the end of the frame, for the object and everything below it.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void KeepAcrossScenes(SceneObject* object);
    size_t RootCount() const { return m_roots.size(); }
    SceneObject* Root(size_t i) const { return i < m_roots.size() ? m_roots[i].get() : nullptr; }
    // First object with this name that is active in the hierarchy, depth-first over the roots.
    SceneObject* FindObject(std::string_view name) const;
    template <class T> T* FindComponent() const;
    // Every object of the scene graph that is not being destroyed: what leaks show in.
    size_t ObjectCount() const;

    // --- scenes ("Name" loads "Resources/Scenes/Name")
    bool LoadSceneNow(const std::string& name);
    void LoadScene(const std::string& name); // at the end of the frame
    const std::string& SceneName() const { return m_sceneName; }

    // --- frame loop
    void Frame(float dt);
    void SendAppPause(bool paused);
    void RequestQuit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }
    // Whether frames run their render phase. Headless runs draw only the frames whose pixels are
    // read: the next frame when asked for, and with `onQuit` any frame during which a quit was asked.
    void SetDrawing(bool nextFrame, bool onQuit = false) {
        m_drawNext = nextFrame;
        m_drawOnQuit = onQuit;
    }
    bool FrameDrawn() const { return m_drawn; } // the last frame ran its render phase
    void Draw();                                // runs the render phase now
    // Destroys every object and clears the queues (tests and shutdown).
    void Reset();

    // --- systems
    template <class T> T* GetSystem() const;
    const std::vector<std::unique_ptr<System>>& Systems() const { return m_systems; }
    bool LocateOnScreen(const SceneObject& object, Vec2& screen) const;

    // --- used by components and scene objects
    void ComponentAdded(Component& c);
    void RefreshLive(Component& c);
    void RefreshTree(SceneObject& root);
    // Runs the destruction queued so far now rather than at the end of the frame.
    void ProcessDestroyQueue();
    void BeginBuild() { ++m_building; }
    void EndBuild() { --m_building; }
    // Runs `fn` once every object of the scene or template whose creation hooks are running now
    // has been created (at once when none is): for set-up that reads the whole scene.
    void WhenCreated(std::function<void()> fn);
    void BeginCreate() { ++m_creating; }
    void EndCreate();
    // Behaviour naps (see Behaviour::Nap).
    void Nap(Behaviour& b, bool untilMoved);
    void Wake(Behaviour& b);
    void WakeMoved(SceneObject& object);
    // Counts every component added, enabled, disabled or destroyed and every object (de)activated,
    // so a system can tell nothing of the kind happened.
    unsigned LiveChanges() const { return m_liveChanges; }
    // A default per-frame hook ran: the behaviour is not called for that hook again.
    void SkipHook(Behaviour& b, bool afterFrame);

private:
    // Bits of m_frameSkip. Kept apart from the behaviours, in a dense array, so the per-frame walks
    // pass over napping behaviours and unused hooks without reaching into the behaviours themselves.
    static constexpr uint8_t kSkipNap = 1, kSkipFrame = 2, kSkipAfterFrame = 4;

    Engine();
    friend class SceneObject;
    friend class TemplateLoader;

    void Create(Component& c);
    void RunFirstFrames();
    void DestroyNow(SceneObject& object);
    void Notify(Component& c, bool destroyingObject);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, size_t index);
    void CollectDepthFirst(SceneObject& o, std::vector<SceneObject*>& out) const;
    void RenumberFrameList(size_t from);

    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::vector<std::unique_ptr<System>> m_systems;
    std::vector<Behaviour*> m_frameList; // behaviours in execution order
    std::vector<uint8_t> m_frameSkip;    // skip bits of m_frameList, index for index
    std::vector<Behaviour*> m_frameAdds; // waiting to join m_frameList at the next frame
    std::vector<Handle<Component>> m_startQueue;
    std::vector<Handle<SceneObject>> m_destroyObjects;
    std::vector<Handle<Component>> m_destroyComponents;
    std::string m_sceneName;
    std::string m_pendingScene;
    float m_accumulator = 0;
    unsigned m_sequence = 0;
    int m_building = 0;
    int m_creating = 0;                               // scenes or templates running their creation hooks
    std::vector<std::function<void()>> m_whenCreated; // waiting for the outermost of them to end
    bool m_quit = false;
    unsigned m_liveChanges = 0;
    bool m_drawNext = true;
    bool m_drawOnQuit = false;
    bool m_drawn = false;
};

template <class T> T* Engine::GetSystem() const {
    for (const auto& s : m_systems)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

template <class T> T* Engine::FindComponent() const {
    for (const auto& r : m_roots)
        if (T* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
}

} // namespace eng
