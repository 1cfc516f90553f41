#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Animator;
}
class KelUI;

// Scene-object lookups for screens and UI behaviours.
class KelUIHelper {
public:
    // The first animation controller at or above `tr`.
    static eng::Animator* GetAnimator(eng::SceneObject* tr);
    // Below `tr` (a child name or relative path), then the same below each child, depth first.
    static eng::SceneObject* FindObject(eng::SceneObject* tr, const std::string& objName);
    // `tr` itself when named so, else the first match below it, depth first.
    static eng::SceneObject* FindObjectSub(const std::string& objName, eng::SceneObject* tr);
    // Over the root objects of the scene, in order.
    static eng::SceneObject* FindObject(const std::string& objName);
    static eng::SceneObject* FindGameObject(eng::SceneObject* tr, const std::string& objName) {
        return FindObject(tr, objName);
    }
    template <class T> static T* FindComponent(eng::SceneObject* tr, const std::string& objName) {
        eng::SceneObject* o = FindObject(tr, objName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Every active T on the roots of the scene and below, root by root.
    template <class T> static std::vector<T*> FindComponents() {
        std::vector<T*> out;
        eng::Engine& e = eng::Engine::Get();
        for (size_t i = 0; i < e.RootCount(); ++i)
            for (T* t : e.Root(i)->GetComponentsInChildren<T>(false))
                out.push_back(t);
        return out;
    }
    // T on `tr`, else down the chain of first children.
    template <class T> static T* GetComponent(eng::SceneObject* tr) {
        for (eng::SceneObject* o = tr; o; o = o->ChildCount() > 0 ? o->Child(0) : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    static std::vector<std::string> SplitPath(const std::string& enumPath);
    // Walks the path from `tr` (missing segments skipped), then calls `enumFunc` with the name of
    // each child of the object reached. False when no segment was found.
    static bool EnumObject(eng::SceneObject* tr, const std::string& enumPath,
                           const std::function<void(const std::string&)>& enumFunc);
    static KelUI* GetKelUI(eng::SceneObject* tr);
    static void RemoveKelUI(eng::SceneObject* gObj);
    static void RemoveKelUIForParent(const std::string& name, eng::SceneObject* gObj);
    static void PlayAnime(eng::Animator* animator, const std::string& stateName);
};
