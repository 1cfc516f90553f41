#pragma once

#include "framework/files/IKelKeyValueStore.h"
#include "framework/files/KeyValueData.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// Settings as a text file in the save folder, one record a line: "@" key ":" type ":" value, the
// value escaped so that spaces and line feeds come back whole. Saving replaces the file whole.
// Reading a missing key creates it with its type's default, so the next save writes it out.
class KelKeyValueStore : public IKelKeyValueStore {
public:
    void SetValueInt(const std::string& key, int32_t value) override {
        Entry(key, "int", "0").SetValueInt(value);
    }
    int32_t GetValueInt(const std::string& key) override { return Entry(key, "int", "0").GetValueInt(); }
    void SetValueBool(const std::string& key, bool value) override {
        Entry(key, "bool", "false").SetValueBool(value);
    }
    bool GetValueBool(const std::string& key) override { return Entry(key, "bool", "false").GetValueBool(); }
    void SetValueString(const std::string& key, const std::string& value) override {
        Entry(key, "string", "").SetValueString(value);
    }
    std::string GetValueString(const std::string& key) override {
        return Entry(key, "string", "").GetValueString();
    }
    bool Load(const std::string& fileName) override;
    bool Save(const std::string& fileName) override;

    // Reads records from file bytes into the map (what Load does once the file is read).
    void LoadBytes(std::span<const uint8_t> bytes);
    const std::vector<KeyValueData>& Entries() const { return _data; }

private:
    // The entry of `key`, created with the type and default when missing; an existing entry keeps its type.
    KeyValueData& Entry(const std::string& key, const char* type, const char* value);

    std::vector<KeyValueData> _data;                // in insertion order, as saved
    std::unordered_map<std::string, size_t> _index; // key -> position in _data
};
