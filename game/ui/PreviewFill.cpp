/*
 * Fills text marks and pictures for the mission screens, treating a missing mark or object as
 * nothing to do.
 */
#include "game/ui/PreviewFill.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace GM::UI {

void PreviewFill::Replace(std::string& text, const std::string& mark, const std::string& value) {
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
}

void PreviewFill::SetPicture(eng::SceneObject* o, const std::string& sprite) {
    if (!o) return;
    eng::Image* image = o->GetComponent<eng::Image>();
    if (image && !sprite.empty()) image->SetSprite(sprite);
    // An object without an Image is hidden too, even when a sprite is given.
    o->SetActive(image && !sprite.empty());
}

} // namespace GM::UI
