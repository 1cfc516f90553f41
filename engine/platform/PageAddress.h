#pragma once

#include <string>
#include <string_view>

namespace eng {

// Where a page of the content (such as "Resources/Docs/privacy.html") is opened from: its file
// on the desktop; in a browser tab, the page of the same name served beside the game's own page,
// since a tab cannot open the files packed inside the game.
class PageAddress {
public:
    // The address to open, or "" when the page is not there.
    static std::string For(const std::string& page);
    // `page`'s file name in the folder of `document` (an http or https address, its query and
    // fragment left out); "" when `document` is not such an address.
    static std::string Beside(std::string_view document, std::string_view page);
};

} // namespace eng
