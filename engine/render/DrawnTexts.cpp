/*
 * Reports the texts of the latest drawn frame as structured data. Drawing code appends entries to
 * one shared static list through Add, the system empties that list as each render starts, and
 * Build, registered by the constructor, turns whatever it holds at that moment into one object per
 * text.
 */
#include "engine/render/DrawnTexts.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Report.h"
#include "engine/render/LineBreaks.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_SYSTEM(DrawnTexts);

DrawnTexts::DrawnTexts() {
    Report::AddSection("texts", [] { return Build(); });
}

Value DrawnTexts::Build() {
    // Channels are clamped before scaling, so 0.5 gives 127.5 and rounds to 128, while 1.7 stays
    // at 255.
    auto byte = [](float v) {
        return Value(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
    };
    Value list = Value::MakeArray();
    for (const Entry& e : s_entries) {
        Value v = Value::MakeObject();
        v.Set("text", LineBreaks::WithoutMarks(e.text));
        // An object gone since the frame was drawn is named by what is known of it: nothing.
        const SceneObject* owner = e.owner.Get();
        v.Set("by", owner ? owner->PathFrom(nullptr) : std::string(e.name));
        Value rect = Value::MakeObject();
        rect.Set("x", Value(std::round(e.block.x)));
        rect.Set("y", Value(std::round(e.block.y)));
        rect.Set("w", Value(std::round(e.block.width)));
        rect.Set("h", Value(std::round(e.block.height)));
        v.Set("drawn", std::move(rect));
        v.Set("color",
              Value(Value::Array{byte(e.color.r), byte(e.color.g), byte(e.color.b), byte(e.color.a)}));
        // Keeps one decimal: 17.26 becomes 172.6, rounds to 173 and is written as 17.3.
        v.Set("size", Value(std::round(e.size * 10) / 10));
        list.Push(std::move(v));
    }
    return list;
}

} // namespace eng
