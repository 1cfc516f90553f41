#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <type_traits>

namespace eng {

// A template field that names another object (or a component on it) of the same template by
// relative path ("." is the template's root). Resolved when the template is instantiated.
class RefBase {
public:
    virtual ~RefBase() = default;
    const std::string& Path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    // Binds to the object at Path() below `root`; false when nothing fits.
    virtual bool Resolve(SceneObject& root) = 0;

protected:
    static SceneObject* Locate(SceneObject& root, const std::string& path) {
        return path == "." ? &root : root.Find(path);
    }
    std::string m_path;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* target) { Set(target); }

    T* Get() const { return m_handle.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(T* target) {
        if constexpr (std::is_same_v<T, SceneObject>)
            m_handle = target ? target->GetHandle() : Handle<T>();
        else
            m_handle = target ? target->template GetHandle<T>() : Handle<T>();
    }

    bool Resolve(SceneObject& root) override {
        SceneObject* o = Locate(root, m_path);
        if (!o) return false;
        if constexpr (std::is_same_v<T, SceneObject>) {
            Set(o);
        } else {
            T* c = o->GetComponent<T>();
            if (!c) return false;
            Set(c);
        }
        return true;
    }

private:
    Handle<T> m_handle;
};

} // namespace eng
