#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// A JSON-shaped value: what templates, clips, scenes, settings and the report are made of.
// Layers above the engine read and build content through it, never through a JSON library.
class Value {
public:
    using Array = std::vector<Value>;
    using Object = std::vector<std::pair<std::string, Value>>; // keeps the file's key order

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_data(b) {}
    Value(int i) : m_data(static_cast<double>(i)) {}
    Value(int64_t i) : m_data(static_cast<double>(i)) {}
    Value(double d) : m_data(d) {}
    Value(float f) : m_data(static_cast<double>(f)) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(Array a) : m_data(std::move(a)) {}
    Value(Object o) : m_data(std::move(o)) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    // Arrays and objects nested deeper than this are refused by Parse: reading and freeing a
    // value recurses once a level, and every JSON read comes from a file someone may have made.
    static constexpr int kMaxDepth = 128;

    // Parses JSON text; on failure returns false and describes the fault in `error`.
    static bool Parse(std::string_view text, Value& out, std::string& error);
    // Whether no array or object in the text is nested deeper than kMaxDepth (strings skipped).
    static bool DepthWithinBound(std::string_view text);
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool IsBool() const { return std::holds_alternative<bool>(m_data); }
    bool IsNumber() const { return std::holds_alternative<double>(m_data); }
    bool IsString() const { return std::holds_alternative<std::string>(m_data); }
    bool IsArray() const { return std::holds_alternative<Array>(m_data); }
    bool IsObject() const { return std::holds_alternative<Object>(m_data); }

    bool AsBool(bool fallback = false) const;
    double AsNumber(double fallback = 0) const;
    float AsFloat(float fallback = 0) const { return static_cast<float>(AsNumber(fallback)); }
    int AsInt(int fallback = 0) const;
    const std::string& AsString() const; // "" unless a string

    // Arrays
    size_t Size() const;
    const Value& operator[](size_t i) const; // null past the end
    void Push(Value v);
    const Array& Items() const;

    // Objects
    bool Has(std::string_view key) const;
    const Value& operator[](std::string_view key) const; // null when absent
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    Value& Set(std::string_view key, Value v); // replaces an existing key in place
    const Object& Members() const;

    bool operator==(const Value& other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> m_data;
};

} // namespace eng
