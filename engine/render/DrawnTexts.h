#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace eng {

class SceneObject;

// Every text drawn in the latest drawn frame, in drawing order, whoever drew it: UI labels, world
// texts and the desktop's cards alike. It is the report's "texts" section, for tools that read
// the screenshot of that frame (the contrast check).
class DrawnTexts : public System {
public:
    struct Entry {
        std::string text;          // as given, phrase marks and all
        Handle<SceneObject> owner; // the object that drew it, when one did
        const char* name = "";     // otherwise what drew it
        Rect block;                // screen pixels: the bounds as drawn, inside the clip
        Color color;
        float size = 0; // letter size in pixels at the layout's own scale
    };

    static constexpr int kOrder = -1000; // a frame's drawing starts here, before anything draws

    DrawnTexts();
    int Order() const override { return kOrder; }
    void OnRender() override { s_entries.clear(); }
    void OnReset() override { s_entries.clear(); }

    static void Add(Entry entry) { s_entries.push_back(std::move(entry)); }
    static const std::vector<Entry>& Frame() { return s_entries; }
    // [{"text", "by", "drawn": {x, y, w, h}, "color": [r, g, b, a], "size"}...]
    static Value Build();

private:
    static inline std::vector<Entry> s_entries;
};

} // namespace eng
