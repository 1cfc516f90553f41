#pragma once

#include "engine/core/Value.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {
class SceneObject;
}

// What is on screen, for the report: every active object under the root UI canvases, grouped by
// the node path of the screen it belongs to, each as its path below that screen's root object
// with the text of its label when it has one. Objects under a canvas but in no screen are grouped
// under the canvas object's name.
class KelUIScreenReport {
public:
    using Groups = std::vector<std::pair<std::string, eng::Value::Array>>;

    // Adds the "screen" section to the report (a later call replaces it).
    static void Register();
    // {"<screen path>": [{"path": "A/B", "text": "..."}...]...}
    static eng::Value Build();
    // The objects below `root` (not `root` itself) into the group `group`; screens met below it
    // open groups of their own.
    static void Collect(eng::SceneObject& root, const std::string& group, Groups& out);
};
