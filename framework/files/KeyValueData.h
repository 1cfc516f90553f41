#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of the key-value store: a key, its type ("int", "bool" or "string") and the value as text.
class KeyValueData {
public:
    KeyValueData(std::string key, std::string type, std::string value);
    void Set(std::string key, std::string type, std::string value);

    int32_t GetValueInt() const; // 0 unless the text is a decimal 32-bit integer
    void SetValueInt(int32_t val) { _value = std::to_string(val); }
    bool GetValueBool() const; // true only for "true", any case
    void SetValueBool(bool val) { _value = val ? "true" : "false"; }
    const std::string& GetValueString() const { return _value; }
    void SetValueString(std::string val) { _value = std::move(val); }

    const std::string& Key() const { return _key; }
    const std::string& Type() const { return _type; }
    // The record as written to the file: "@" key ":" type ":" value and a line feed. In the value a
    // space is written \s, a line feed \n and a backslash \\, so that neither ends the record.
    std::vector<uint8_t> GetByte() const;
    static std::string EscapeValue(const std::string& value);
    // The reverse; a backslash before any other character (files from before) stays as it is.
    static std::string UnescapeValue(const std::string& value);
    // Keys are escaped as values are, and a ":" (which ends the key) is written \c.
    static std::string EscapeKey(const std::string& key);
    static std::string UnescapeKey(const std::string& key);

private:
    std::string _key;
    std::string _type;
    std::string _value;
};
