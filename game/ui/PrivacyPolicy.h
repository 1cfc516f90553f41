#pragma once

#include "game/ui/LinkButton.h"

namespace GM::UI {

// Opens the privacy policy page.
class PrivacyPolicy : public LinkButton {
protected:
    std::string Url() const override;
};

} // namespace GM::UI
