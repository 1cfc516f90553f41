#pragma once

#include "engine/core/Fields.h"

#include <cstddef>
#include <string>

// Reads an enum field of a template either by its number or by the name of one of its values, so
// a screen can say "m_EventTrigger": "ANIMATION_FINISH". `names[i]` is the name of value i.
template <class E, size_t N>
bool ReadEnumField(const eng::Value& v, E& out, eng::FieldContext& ctx, const char* const (&names)[N]) {
    if (v.IsNumber()) {
        const int n = v.AsInt();
        if (n < 0 || n >= static_cast<int>(N))
            return ctx.Fail("enum value " + std::to_string(n) + " out of range");
        out = static_cast<E>(n);
        return true;
    }
    if (v.IsString()) {
        for (size_t i = 0; i < N; ++i)
            if (v.AsString() == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        return ctx.Fail("unknown enum name \"" + v.AsString() + "\"");
    }
    return ctx.Fail("expected an enum number or name");
}
