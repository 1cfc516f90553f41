#pragma once

#include <string>
#include <vector>

namespace eng {

// The named sorting layers, drawn in list order; "Default" always comes first. The list is read
// from the content file "Resources/Settings/SortingLayers" (a JSON list of names) when present.
class SortingLayers {
public:
    // Position of a layer in the drawing order; an unknown name logs once and sorts as "Default".
    static int Index(const std::string& name);
    static const std::vector<std::string>& Names();
    // Replaces the list (tests, or content read some other way); "Default" is put first if missing.
    static void Set(std::vector<std::string> names);
    // Reads the content file again on next use.
    static void Reload();
    // Changes whenever the list does, so cached indices know to look again.
    static unsigned Version();
};

} // namespace eng
