#include "engine/ui/EventTrigger.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::DescribeFields(FieldList<EventTrigger>& f) {
    f.Add("boxSize", &EventTrigger::boxSize).Add("boxOffset", &EventTrigger::boxOffset);
}

void EventTrigger::AddListener(Type type, Callback callback) {
    if (callback) m_entries.push_back({type, std::move(callback)});
}

void EventTrigger::ClearListeners() {
    m_entries.clear();
}

void EventTrigger::Fire(Type type, const PointerEvent& e) {
    // A callback may add entries (or destroy this object at the end of the frame): walk by index
    // over the entries that existed when the event came in.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n && i < m_entries.size(); ++i)
        if (m_entries[i].type == type) {
            Callback cb = m_entries[i].callback;
            cb(e);
        }
}

} // namespace eng
