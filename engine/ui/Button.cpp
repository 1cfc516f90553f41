/*
 * Tracks the pressed state and calls the listeners on a click, both only while interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(Button);

void Button::DescribeFields(FieldList<Button>& f) {
    f.Add("interactable", &Button::interactable);
}

void Button::AddClickListener(std::function<void()> callback) {
    if (callback) m_onClick.push_back(std::move(callback));
}

void Button::OnPointerDown(const PointerEvent&) {
    m_pressed = IsInteractable();
}
void Button::OnPointerUp(const PointerEvent&) {
    m_pressed = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    const size_t n = m_onClick.size();
    // Listeners added during a click wait for the next one, and the size check covers clearing.
    // The copy keeps a running callback alive through either.
    for (size_t i = 0; i < n && i < m_onClick.size(); ++i) {
        auto cb = m_onClick[i];
        cb();
    }
}

} // namespace eng
