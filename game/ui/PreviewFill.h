#pragma once

#include <string>

namespace eng {
class SceneObject;
}

namespace GM::UI {

// Small steps the mission screens share when they fill a template from the mission table.
class PreviewFill {
public:
    // Replaces the first `mark` in `text` with `value`.
    static void Replace(std::string& text, const std::string& mark, const std::string& value);
    // Shows `sprite` on the picture `o`; hides `o` when there is none to show.
    static void SetPicture(eng::SceneObject* o, const std::string& sprite);
};

} // namespace GM::UI
