#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Listed.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace eng {

// Calls the functions bound to each kind of pointer event on its object. On an object outside a
// canvas it is hit through the object's 2D box: `boxSize` / `boxOffset` in local units (scaled
// with the object), used when the object has no box collider.
class EventTrigger : public Component, public PointerHandler, public Listed<EventTrigger> {
public:
    enum class Type { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };
    using Callback = std::function<void(const PointerEvent&)>;

    Vec2 boxSize;
    Vec2 boxOffset;

    static void DescribeFields(FieldList<EventTrigger>& f);

    void AddListener(Type type, Callback callback);
    void ClearListeners();
    size_t ListenerCount() const { return m_entries.size(); }

    void OnPointerEnter(const PointerEvent& e) override { Fire(Type::PointerEnter, e); }
    void OnPointerExit(const PointerEvent& e) override { Fire(Type::PointerExit, e); }
    void OnPointerDown(const PointerEvent& e) override { Fire(Type::PointerDown, e); }
    void OnPointerUp(const PointerEvent& e) override { Fire(Type::PointerUp, e); }
    void OnPointerClick(const PointerEvent& e) override { Fire(Type::PointerClick, e); }

private:
    void Fire(Type type, const PointerEvent& e);

    struct Entry {
        Type type;
        Callback callback;
    };
    std::vector<Entry> m_entries;
};

} // namespace eng
