#pragma once

#include <memory>

namespace eng {

// A weak reference to a scene object or component: reads as null once its target is destroyed.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, std::weak_ptr<void> alive) : m_target(target), m_alive(std::move(alive)) {}
    template <class U> Handle(const Handle<U>& other) : m_target(other.m_target), m_alive(other.m_alive) {}

    T* Get() const { return m_alive.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }

private:
    template <class U> friend class Handle;
    T* m_target = nullptr;
    std::weak_ptr<void> m_alive;
};

} // namespace eng
