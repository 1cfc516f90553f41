/*
 * Turns JSON text into Value trees and back, keeping nlohmann/json behind Parse and Dump. Parse
 * bounds the nesting first, because the conversions recurse once per level. Reads do not fail: a
 * wrong type, a missing key or an index past the end gives a fallback, an empty container or a
 * shared null, so lookups can be chained. Push and Set turn a value of another type into an empty
 * container before adding to it.
 */
#include "engine/core/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

const Value& Null() {
    // Lives until the program ends, so operator[] can return a reference to it on a miss.
    static const Value s_null;
    return s_null;
}

Value FromJson(const nlohmann::ordered_json& j) {
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean:
        return Value(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
    case nlohmann::ordered_json::value_t::number_float:
        // Integers become doubles too, so those beyond 2^53 may lose their lowest digits.
        return Value(j.get<double>());
    case nlohmann::ordered_json::value_t::string:
        return Value(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        Value::Array a;
        a.reserve(j.size());
        for (const auto& e : j)
            a.push_back(FromJson(e));
        return Value(std::move(a));
    }
    case nlohmann::ordered_json::value_t::object: {
        Value::Object o;
        for (auto it = j.begin(); it != j.end(); ++it)
            o.emplace_back(it.key(), FromJson(it.value()));
        return Value(std::move(o));
    }
    default:
        return Value();
    }
}

nlohmann::ordered_json ToJson(const Value& v) {
    if (v.IsBool()) return v.AsBool();
    if (v.IsNumber()) {
        double d = v.AsNumber();
        // Whole numbers are written as integers, so 3.0 comes out as 3. The bound stays just under
        // 2^53 and well inside int64_t, which keeps the cast exact.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
        // JSON has no infinity or NaN, so these are written as null and do not read back as
        // numbers.
        if (!std::isfinite(d)) return nullptr;
        return d;
    }
    if (v.IsString()) return v.AsString();
    if (v.IsArray()) {
        auto a = nlohmann::ordered_json::array();
        for (const auto& e : v.Items())
            a.push_back(ToJson(e));
        return a;
    }
    if (v.IsObject()) {
        auto o = nlohmann::ordered_json::object();
        for (const auto& [k, e] : v.Members())
            o[k] = ToJson(e);
        return o;
    }
    return nullptr;
}

} // namespace

// Counts brackets in one pass without recursing, so text that is too deep is refused before it can
// use up the stack. "[[1]]" peaks at 2; the 129th open bracket fails. Brackets are not matched by
// kind, since malformed text is left for the parser to report.
bool Value::DepthWithinBound(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets after it still count as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool Value::Parse(std::string_view text, Value& out, std::string& error) {
    if (!DepthWithinBound(text)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        // Assigned only once parsing and conversion are done, so `out` keeps its old value when
        // the text is malformed.
        out = FromJson(nlohmann::ordered_json::parse(text.begin(), text.end()));
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

std::string Value::Dump(int indent) const {
    // The replace handler writes U+FFFD for invalid UTF-8, where the library's default would
    // throw.
    return ToJson(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Value::AsBool(bool fallback) const {
    if (auto b = std::get_if<bool>(&m_data)) return *b;
    return fallback;
}

double Value::AsNumber(double fallback) const {
    if (auto d = std::get_if<double>(&m_data)) return *d;
    return fallback;
}

int Value::AsInt(int fallback) const {
    if (auto d = std::get_if<double>(&m_data)) {
        // Checked before the cast, because converting an out-of-range double to int is undefined.
        // In range, the fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(*d) || *d > 2147483647.0 || *d < -2147483648.0) return fallback;
        return static_cast<int>(*d);
    }
    return fallback;
}

const std::string& Value::AsString() const {
    static const std::string s_empty;
    if (auto s = std::get_if<std::string>(&m_data)) return *s;
    return s_empty;
}

size_t Value::Size() const {
    if (auto a = std::get_if<Array>(&m_data)) return a->size();
    if (auto o = std::get_if<Object>(&m_data)) return o->size();
    return 0;
}

const Value& Value::operator[](size_t i) const {
    if (auto a = std::get_if<Array>(&m_data); a && i < a->size()) return (*a)[i];
    return Null();
}

void Value::Push(Value v) {
    // Whatever the value held before is discarded, so pushing to a string leaves an array of one
    // element.
    if (!IsArray()) m_data = Array{};
    std::get<Array>(m_data).push_back(std::move(v));
}

const Value::Array& Value::Items() const {
    static const Array s_empty;
    if (auto a = std::get_if<Array>(&m_data)) return *a;
    return s_empty;
}

bool Value::Has(std::string_view key) const {
    if (auto o = std::get_if<Object>(&m_data))
        for (const auto& [k, v] : *o)
            if (k == key) return true;
    return false;
}

const Value& Value::operator[](std::string_view key) const {
    if (auto o = std::get_if<Object>(&m_data))
        for (const auto& [k, v] : *o)
            if (k == key) return v;
    return Null();
}

// Overwriting a key keeps its place in the order; a new key goes last. The returned reference
// points into the object's vector, so adding another key later can invalidate it.
Value& Value::Set(std::string_view key, Value v) {
    if (!IsObject()) m_data = Object{};
    auto& o = std::get<Object>(m_data);
    for (auto& [k, e] : o)
        if (k == key) {
            e = std::move(v);
            return e;
        }
    o.emplace_back(std::string(key), std::move(v));
    return o.back().second;
}

const Value::Object& Value::Members() const {
    static const Object s_empty;
    if (auto o = std::get_if<Object>(&m_data)) return *o;
    return s_empty;
}

} // namespace eng
