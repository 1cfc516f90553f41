#pragma once

#include "engine/core/Handle.h"

#include <string>
#include <string_view>

namespace eng {
class SceneObject;
class Text;
} // namespace eng

class KelUIButton;

namespace GM::UI {

// Optional look-ups of a screen's parts by object name, anywhere below the screen's root. Every
// operation is a no-op on a missing object, so a template may leave any part out.
class ScreenLookup {
public:
    // First object of that name, depth-first, inactive ones included; `root` itself is not matched.
    static eng::SceneObject* Find(eng::SceneObject* root, std::string_view name);
    static eng::Text* FindText(eng::SceneObject* root, std::string_view name);
    // The same label as a handle, for a screen that keeps it across frames.
    static eng::Handle<eng::Text> FindTextHandle(eng::SceneObject* root, std::string_view name);
    // False when there is no such label.
    static bool SetText(eng::SceneObject* root, std::string_view name, const std::string& text);
    static bool SetActive(eng::SceneObject* root, std::string_view name, bool active);
    // The button behaviour of `o` itself, added when it has none.
    static KelUIButton* TakeButton(eng::SceneObject* o);
};

} // namespace GM::UI
