/*
 * Turns parsed values into typed fields, with one ReadField overload for each field type. Each
 * overload checks the kind of value it accepts, writes the field and returns true, or reports
 * through ctx.Fail and leaves the field as it was. List-shaped types share Numbers(), and
 * references are only noted here, to be resolved from ctx.refs.
 */
#include "engine/core/Fields.h"

#include <cstdlib>

namespace eng {

// Numbers are accepted too: 0 reads as false and any other number as true.
bool ReadField(const Value& v, bool& out, FieldContext& ctx) {
    if (v.IsBool())
        out = v.AsBool();
    else if (v.IsNumber())
        out = v.AsNumber() != 0;
    else
        return ctx.Fail("expected true or false");
    return true;
}

bool ReadField(const Value& v, int& out, FieldContext& ctx) {
    if (!v.IsNumber()) return ctx.Fail("expected a number");
    out = v.AsInt();
    return true;
}

bool ReadField(const Value& v, float& out, FieldContext& ctx) {
    if (!v.IsNumber()) return ctx.Fail("expected a number");
    out = v.AsFloat();
    return true;
}

bool ReadField(const Value& v, double& out, FieldContext& ctx) {
    if (!v.IsNumber()) return ctx.Fail("expected a number");
    out = v.AsNumber();
    return true;
}

bool ReadField(const Value& v, std::string& out, FieldContext& ctx) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (!v.IsString()) return ctx.Fail("expected a string");
    out = v.AsString();
    return true;
}

namespace {
// May have filled part of `out` when it fails at a later element, so callers pass a local array
// and copy it to the field only on success. Elements past the end of a shorter list keep the
// caller's defaults.
bool Numbers(const Value& v, size_t minCount, size_t maxCount, float* out, FieldContext& ctx) {
    if (!v.IsArray() || v.Size() < minCount || v.Size() > maxCount)
        return ctx.Fail("expected a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                        " numbers");
    for (size_t i = 0; i < v.Size(); ++i) {
        if (!v[i].IsNumber()) return ctx.Fail("expected a number at [" + std::to_string(i) + "]");
        out[i] = v[i].AsFloat();
    }
    return true;
}
} // namespace

bool ReadField(const Value& v, Vec2& out, FieldContext& ctx) {
    if (v.IsObject()) {
        out = {v["x"].AsFloat(), v["y"].AsFloat()};
        return true;
    }
    float n[2] = {0, 0};
    if (!Numbers(v, 2, 2, n, ctx)) return false;
    out = {n[0], n[1]};
    return true;
}

bool ReadField(const Value& v, Vec3& out, FieldContext& ctx) {
    if (v.IsObject()) {
        out = {v["x"].AsFloat(), v["y"].AsFloat(), v["z"].AsFloat()};
        return true;
    }
    // Two numbers are enough; z then stays 0.
    float n[3] = {0, 0, 0};
    if (!Numbers(v, 2, 3, n, ctx)) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

bool ReadField(const Value& v, Color& out, FieldContext& ctx) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        char* end = nullptr;
        unsigned long bits = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end != '\0') return ctx.Fail("expected hexadecimal digits in a colour");
        // Six digits get an opaque alpha appended, so both forms unpack alike: "#ff8000" becomes
        // ff8000ff, giving 1, about 0.502, 0 and 1.
        if (s.size() == 7) bits = (bits << 8) | 0xFF;
        out = {((bits >> 24) & 0xFF) / 255.0f, ((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f,
               (bits & 0xFF) / 255.0f};
        return true;
    }
    // A list of three numbers keeps the alpha of 1 set here.
    float n[4] = {1, 1, 1, 1};
    if (!Numbers(v, 3, 4, n, ctx)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

bool ReadField(const Value& v, Rect& out, FieldContext& ctx) {
    float n[4] = {0, 0, 0, 0};
    if (!Numbers(v, 4, 4, n, ctx)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

bool ReadField(const Value& v, RefBase& out, FieldContext& ctx) {
    if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
        out.SetPath("");
        return true;
    }
    if (!v.IsString()) return ctx.Fail("expected a relative path");
    out.SetPath(v.AsString());
    // Keeps the address of the field along with its JSON path, so the field must not move or be
    // destroyed while ctx.refs is still to be used. A null value clears the path and adds no
    // entry.
    ctx.refs.emplace_back(&out, ctx.jsonPath);
    return true;
}

bool ReadField(const Value& v, Value& out, FieldContext&) {
    out = v;
    return true;
}

} // namespace eng
