/*
 * Verifies that the screen templates and data tables the game depends on can be read and have the
 * expected shape. Check() goes through the templates with their language variants first, then
 * reads each table's bytes and passes them to CheckTable, which parses them into a local
 * GameExtTable. Nothing is kept between calls: the first problem found ends the run through the
 * lists and comes back as the message.
 */
#include "game/common/RequiredContent.h"

#include "engine/platform/Resources.h"
#include "game/common/GameExtTable.h"

#include <cstring>

namespace GM::Common {

namespace {

constexpr const char* kTemplates[] = {
    "Resources/Prefabs/Title/Title",    "Resources/Prefabs/InGame/InGame", "Resources/Prefabs/InGame/Finish",
    "Resources/Prefabs/Result/Result",  "Resources/Prefabs/Ingame/basket", "Resources/Prefabs/Ingame/basket2",
    "Resources/Prefabs/Ingame/CookieA",
};

// The language variants a screen may have beside its plain template (the codes the boot
// behaviour registers); a variant that is there must be whole too.
constexpr const char* kVariantCodes[] = {"eng", "ch", "ko"};

const RequiredContent::Table kTables[] = {
    // The endless game's plate (basket2) is registered from the mission rows.
    {"Data/mission_data.bytes", {"mission_id:int", "goal:int", "cookie_deta:str", "basket:str"}},
    {"Data/cookie_data.bytes", {"prefab:str", "type:int", "price:int", "group:int"}},
    {"Data/cookie_generator_data.bytes",
     {"cookie_01:str", "cookie_02:str", "cookie_03:str", "cookie_04:str", "cookie_05:str"}},
};

// The parser quotes what it last read; of a random file that is raw bytes, not for a terminal.
std::string Printable(std::string text) {
    if (size_t quote = text.find("; last read"); quote != std::string::npos) text.resize(quote);
    // Keeps only 0x20 to 0x7E, so a tab or each byte of a UTF-8 letter turns into '?'. The cast
    // matters where char is signed: without it bytes from 0x80 up would compare as negative.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return text;
}

std::string CheckTemplate(const std::string& path) {
    std::string error;
    // The parsed document is dropped; only success counts. The exact error text chooses between
    // the two messages below, so it must stay equal to the loader's wording.
    if (!eng::Resources::LoadJson(path, error))
        return "required content " + path + ".json " +
               (error == "no such content file" ? std::string("is missing")
                                                : "does not parse: " + Printable(error));
    return {};
}

} // namespace

std::span<const char* const> RequiredContent::Templates() {
    return kTemplates;
}
std::span<const RequiredContent::Table> RequiredContent::Tables() {
    return kTables;
}

std::string RequiredContent::CheckTable(const Table& table, std::span<const uint8_t> bytes) {
    GameExtTable read(table.path);
    if (!read.MakeTable(bytes))
        return std::string("required table ") + table.path + " is broken: " + read.Problem();
    // A table can parse and still hold no rows, which counts as a failure here.
    if (read.GetRowCount() == 0) return std::string("required table ") + table.path + " has no rows";
    for (const char* cell : table.columns) {
        // Splits a cell such as "goal:int" into the name "goal" and type 0; "str" gives type 1.
        // Every cell must contain a colon, because the strchr result is used as it is.
        const char* colon = std::strchr(cell, ':');
        std::string name(cell, colon);
        int type = std::strcmp(colon + 1, "str") == 0 ? 1 : 0;
        bool found = false;
        for (const auto& column : read.Columns())
            found = found || (column.GetName() == name && column.GetType() == type);
        if (!found) return std::string("required table ") + table.path + " has no column " + cell;
    }
    return {};
}

std::string RequiredContent::Check() {
    for (const char* path : kTemplates) {
        if (std::string problem = CheckTemplate(path); !problem.empty()) return problem;
        for (const char* code : kVariantCodes) {
            std::string variant = std::string(path) + "_" + code;
            if (!eng::Resources::Exists(variant, {".json"})) continue;
            if (std::string problem = CheckTemplate(variant); !problem.empty()) return problem;
        }
    }
    for (const Table& table : kTables) {
        std::vector<uint8_t> bytes;
        // An unreadable file and one of zero length are both reported as missing.
        if (!eng::Resources::ReadBytes(table.path, bytes) || bytes.empty())
            return std::string("required table ") + table.path + " is missing";
        if (std::string problem = CheckTable(table, bytes); !problem.empty()) return problem;
    }
    return {};
}

} // namespace GM::Common
