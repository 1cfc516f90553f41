#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A node of the scene graph: name, layer, active flag, transform, ordered children and components.
// Owned by the engine (roots) or by its parent; destroy it through Engine::Destroy.
class SceneObject {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    // Counts every layer change of any object, so a system can skip looking when none changed.
    static unsigned AnyLayerChange() { return s_anyLayerChange; }

    bool ActiveSelf() const { return m_active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    SceneObject* Parent() const { return m_parent; }
    // Moves this object under `parent` (null: a root), keeping its world pose when asked.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // First direct child with this name, or the object at a relative path "a/b/c".
    SceneObject* FindChild(std::string_view name) const;
    SceneObject* Find(std::string_view path) const;
    // Path from `ancestor` (exclusive) down to this object, "a/b/c"; "" when this is the ancestor.
    std::string PathFrom(const SceneObject* ancestor) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth-first through this object and everything below it.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // Adds a component now; its creation hook runs at once when the object is active.
    template <class T> T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(size_t i) const {
        return i < m_components.size() ? m_components[i].get() : nullptr;
    }

    Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this, m_alive); }
    bool IsDestroying() const { return m_destroying; }
    bool KeptAcrossScenes() const;

private:
    friend class Engine;
    friend class TemplateLoader;

    void CollectComponents(std::vector<Component*>& out, bool includeInactive) const;
    void RemoveDestroyedComponents();

    std::string m_name;
    int m_layer = 0;
    bool m_active = true;
    bool m_destroying = false;
    bool m_keep = false; // survives scene changes (roots only)
    Transform m_transform;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<int> m_alive;
    static inline unsigned s_anyLayerChange = 0;
};

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : m_components)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponents(all, includeInactive);
    for (Component* c : all)
        if (auto* t = ComponentCast<T>(c)) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponents(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all)
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

} // namespace eng
