/*
 * Builds the address a content page is opened from: beside the current document in a browser
 * build, or as a file address elsewhere. An empty string means there is none.
 */
#include "engine/platform/PageAddress.h"

#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

std::string PageAddress::For(const std::string& page) {
#ifdef __EMSCRIPTEN__
    return Beside(emscripten_run_script_string("document.baseURI"), page);
#else
    const std::string file = Resources::Locate(page);
    if (file.empty()) return "";
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    return ec ? "" : "file://" + full.lexically_normal().string();
#endif
}

std::string PageAddress::Beside(std::string_view document, std::string_view page) {
    if (!document.starts_with("https://") && !document.starts_with("http://")) return "";
    const size_t hostStart = document.find("//") + 2;
    // The cut comes before the search for the last slash, since a query may hold slashes too.
    document = document.substr(0, std::min(document.find('?'), document.find('#')));
    const size_t slash = document.rfind('/');
    const std::string_view folder = slash >= hostStart ? document.substr(0, slash + 1) : document;
    const std::string_view name = page.substr(page.rfind('/') + 1);
    if (name.empty()) return "";
    return std::string(folder) + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

} // namespace eng
