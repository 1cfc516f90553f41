#pragma once

#include "game/ui/LinkButton.h"

namespace GM::UI {

// Opens the app's own store page.
class ReviewPage : public LinkButton {
protected:
    std::string Url() const override;
};

} // namespace GM::UI
