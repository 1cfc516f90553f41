#pragma once

#include "game/ui/LinkButton.h"

namespace GM::UI {

// Opens the maker's page in the app store.
class DevelopperPage : public LinkButton {
protected:
    std::string Url() const override;
};

} // namespace GM::UI
