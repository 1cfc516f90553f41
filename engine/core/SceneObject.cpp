/*
 * Keeps the scene tree consistent: parents own their children through unique_ptr, and the engine
 * holds the roots in a list of its own. Reordering or reparenting moves that owning pointer, so
 * the object's address stays the same. Changes to the active state or the parent end in
 * Engine::RefreshTree. Components flagged as destroying stay in the list, passed over by
 * CollectComponents, until RemoveDestroyedComponents frees them.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(std::string name)
    : m_name(std::move(name)), m_transform(*this), m_alive(std::make_shared<int>(0)) {}

SceneObject::~SceneObject() {
    // Children first, so a component never outlives the object above it.
    m_children.clear();
    // Handles to this object still resolve at this point, because m_alive is released only after
    // the destructor body.
    m_components.clear();
}

void SceneObject::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    // Compares the clamped value: on layer 31, asking for 40 changes nothing and is not counted.
    if (layer != m_layer) ++s_anyLayerChange;
    m_layer = layer;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    Engine::Get().RefreshTree(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == this) return; // would make a cycle
    // The world pose must be read before Detach, while the old parent still shapes it.
    Vec3 pos = m_transform.Position();
    float rot = m_transform.Rotation();
    Vec3 scale = m_transform.LossyScale();
    Engine& engine = Engine::Get();
    auto self = engine.Detach(*this);
    engine.Attach(std::move(self), parent, parent ? parent->m_children.size() : engine.m_roots.size());
    if (keepWorldPose) {
        m_transform.SetPosition(pos);
        m_transform.SetRotation(rot);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3; a parent axis of 0
        // gives 0 instead of a division by zero.
        Vec3 ps = parent ? parent->m_transform.LossyScale() : Vec3{1, 1, 1};
        m_transform.SetLocalScale(
            {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0});
    }
    m_transform.MarkChanged();
    engine.RefreshTree(*this);
}

size_t SceneObject::SiblingIndex() const {
    if (!m_parent) {
        Engine& e = Engine::Get();
        for (size_t i = 0; i < e.RootCount(); ++i)
            if (e.Root(i) == this) return i;
        return 0;
    }
    for (size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& list = m_parent ? m_parent->m_children : Engine::Get().m_roots;
    size_t from = SiblingIndex();
    // The index is the final place after removal: moving A to 2 in A, B, C gives B, C, A, and
    // larger values also mean the end.
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" equals "a/b" and "" is this object itself.
        o = part.empty() ? o : o->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::PathFrom(const SceneObject* ancestor) const {
    std::string path;
    for (const SceneObject* o = this; o && o != ancestor; o = o->m_parent)
        path = path.empty() ? o->m_name : o->m_name + "/" + path;
    return path;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner, type name and order are set before the engine hears of the component, since its
    // creation hook may run inside that call. An unregistered type keeps its default name and
    // order.
    c->m_object = this;
    if (const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)))) {
        c->m_typeName = info->name;
        c->m_order = info->order;
    }
    m_components.push_back(std::move(component));
    Component::ContactHooksChanged();
    Engine::Get().ComponentAdded(*c);
    return c;
}

bool SceneObject::KeptAcrossScenes() const {
    const SceneObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o->m_keep;
}

void SceneObject::CollectComponents(std::vector<Component*>& out, bool includeInactive) const {
    // One inactive object leaves out its whole subtree unless includeInactive is set.
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : m_components)
        if (!c->IsDestroying()) out.push_back(c.get());
    for (const auto& child : m_children)
        child->CollectComponents(out, includeInactive);
}

void SceneObject::RemoveDestroyedComponents() {
    std::erase_if(m_components, [](const std::unique_ptr<Component>& c) { return c->IsDestroying(); });
}

} // namespace eng
