/*
 * Holds typed settings in a list that keeps their order and an index from key to list position.
 * Load parses records into both, and Save joins the entries' bytes in list order and replaces the
 * file. Entries are never removed here, so the stored positions stay valid as the list grows.
 */
#include "framework/files/KelKeyValueStore.h"

#include "framework/core/KelDebug.h"
#include "framework/files/KelFile.h"
#include "framework/files/KelGenerations.h"

// The returned reference is for immediate use: adding another key can reallocate the list and
// leave it dangling.
KeyValueData& KelKeyValueStore::Entry(const std::string& key, const char* type, const char* value) {
    auto it = _index.find(key);
    if (it != _index.end()) return _data[it->second];
    // The size before the append is the new entry's position, so the index is filled first.
    _index.emplace(key, _data.size());
    return _data.emplace_back(key, type, value);
}

bool KelKeyValueStore::Load(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    const KelGenerations::Result read = KelGenerations::ReadWhole(fileName, bytes);
    if (read == KelGenerations::Result::OpenFailed) return false;
    if (read != KelGenerations::Result::Ok) {
        // Part of a file could set some keys and leave others: nothing is taken from it.
        KelDebug::LogW("KelKeyValueStore: " + fileName +
                       " could not be read whole; its values are not loaded");
        return false;
    }
    LoadBytes(bytes);
    return true;
}

// Merges into what is already held: keys absent from the bytes keep their values. The bytes
// "@a:string:x:y" followed by a line feed give key "a", type "string" and value "x:y". Bytes
// before an "@" are skipped, and a record with fewer than two ":" is dropped.
void KelKeyValueStore::LoadBytes(std::span<const uint8_t> bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i++] != '@') continue;
        size_t start = i;
        while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != ' ')
            ++i;
        std::string record(bytes.begin() + static_cast<ptrdiff_t>(start),
                           bytes.begin() + static_cast<ptrdiff_t>(i));
        if (i < bytes.size()) ++i; // past the terminator
        // Key and type end at the first two ":"; everything after is the value, ":" included.
        size_t keyEnd = record.find(':');
        size_t typeEnd = keyEnd == std::string::npos ? std::string::npos : record.find(':', keyEnd + 1);
        if (typeEnd == std::string::npos) continue;
        std::string key = KeyValueData::UnescapeKey(record.substr(0, keyEnd));
        std::string type = record.substr(keyEnd + 1, typeEnd - keyEnd - 1);
        std::string value = KeyValueData::UnescapeValue(record.substr(typeEnd + 1));
        auto it = _index.find(key);
        if (it != _index.end()) {
            // A repeated key takes the later record's type and value but keeps its place in the
            // saved order.
            _data[it->second].Set(key, type, value);
        } else {
            _index.emplace(key, _data.size());
            _data.emplace_back(key, type, value);
        }
    }
}

bool KelKeyValueStore::Save(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    for (const KeyValueData& entry : _data) {
        std::vector<uint8_t> record = entry.GetByte();
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return KelFile::Instance().WriteWhole(fileName, bytes);
}
