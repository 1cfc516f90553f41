#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace eng {

// A clickable control: a press and release on it calls the click listeners while it is
// interactable. It still takes the pointer when not interactable, so nothing behind it reacts.
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;

    static void DescribeFields(FieldList<Button>& f);

    bool IsInteractable() const { return interactable && Enabled(); }
    void SetInteractable(bool on) { interactable = on; }
    void AddClickListener(std::function<void()> callback);
    void ClearClickListeners() { m_onClick.clear(); }
    // Pressed and not yet released.
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    std::vector<std::function<void()>> m_onClick;
    bool m_pressed = false;
};

} // namespace eng
