#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

// What a field reader needs while a template is being read: where it is, for error lines, and the
// references to resolve once the whole template exists.
struct FieldContext {
    std::string file;
    std::string jsonPath;
    std::string error;
    // References to bind once the whole template exists, with the JSON path that set each.
    std::vector<std::pair<RefBase*, std::string>> refs;

    bool Fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }
};

template <class T> class FieldList;

template <class T, class = void> struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::DescribeFields(std::declval<FieldList<T>&>()))>>
    : std::true_type {};

bool ReadField(const Value& v, bool& out, FieldContext& ctx);
bool ReadField(const Value& v, int& out, FieldContext& ctx);
bool ReadField(const Value& v, float& out, FieldContext& ctx);
bool ReadField(const Value& v, double& out, FieldContext& ctx);
bool ReadField(const Value& v, std::string& out, FieldContext& ctx);
bool ReadField(const Value& v, Vec2& out, FieldContext& ctx);    // [x, y] or {"x":..,"y":..}
bool ReadField(const Value& v, Vec3& out, FieldContext& ctx);    // [x, y, z] or [x, y]
bool ReadField(const Value& v, Color& out, FieldContext& ctx);   // [r, g, b, a] in 0..1, or "#rrggbb[aa]"
bool ReadField(const Value& v, Rect& out, FieldContext& ctx);    // [x, y, width, height]
bool ReadField(const Value& v, RefBase& out, FieldContext& ctx); // a relative path, or null
bool ReadField(const Value& v, Value& out, FieldContext& ctx);   // kept as it is

template <class E>
std::enable_if_t<std::is_enum_v<E>, bool> ReadField(const Value& v, E& out, FieldContext& ctx) {
    if (!v.IsNumber()) return ctx.Fail("expected an enum number");
    out = static_cast<E>(v.AsInt());
    return true;
}

template <class T> bool ReadField(const Value& v, std::vector<T>& out, FieldContext& ctx);

template <class S>
std::enable_if_t<HasFields<S>::value, bool> ReadField(const Value& v, S& out, FieldContext& ctx);

// The editor-set fields of a component type or of a plain struct, by name.
template <class T> class FieldList {
public:
    using Reader = std::function<bool(T&, const Value&, FieldContext&)>;

    template <class M, class Base> FieldList& Add(const char* name, M Base::*member) {
        M T::*m = member;
        m_fields.push_back(
            {name, [m](T& obj, const Value& v, FieldContext& ctx) { return ReadField(v, obj.*m, ctx); }});
        return *this;
    }
    FieldList& Custom(const char* name, Reader reader) {
        m_fields.push_back({name, std::move(reader)});
        return *this;
    }

    // Applies every member of `object` except the names in `skip`; an unknown name is an error.
    bool Apply(T& obj, const Value& object, FieldContext& ctx,
               std::initializer_list<const char*> skip = {}) const {
        const std::string base = ctx.jsonPath;
        for (const auto& [key, value] : object.Members()) {
            bool skipped = false;
            for (const char* s : skip)
                skipped = skipped || key == s;
            if (skipped) continue;
            const Field* f = FindField(key);
            ctx.jsonPath = base + "." + key;
            if (!f) return ctx.Fail("unknown field \"" + key + "\"");
            if (!f->reader(obj, value, ctx)) return false;
        }
        ctx.jsonPath = base;
        return true;
    }

private:
    struct Field {
        std::string name;
        Reader reader;
    };
    const Field* FindField(const std::string& name) const {
        for (const auto& f : m_fields)
            if (f.name == name) return &f;
        return nullptr;
    }
    std::vector<Field> m_fields;
};

template <class T> bool ReadField(const Value& v, std::vector<T>& out, FieldContext& ctx) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (!v.IsArray()) return ctx.Fail("expected a list");
    out.clear();
    out.resize(v.Size());
    const std::string base = ctx.jsonPath;
    for (size_t i = 0; i < v.Size(); ++i) {
        ctx.jsonPath = base + "[" + std::to_string(i) + "]";
        if (!ReadField(v[i], out[i], ctx)) return false;
    }
    ctx.jsonPath = base;
    return true;
}

template <class S>
std::enable_if_t<HasFields<S>::value, bool> ReadField(const Value& v, S& out, FieldContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object");
    static const FieldList<S> s_fields = [] {
        FieldList<S> f;
        S::DescribeFields(f);
        return f;
    }();
    return s_fields.Apply(out, v, ctx);
}

} // namespace eng
