#pragma once

#include <span>
#include <string>
#include <vector>

namespace GM::Common {

// The content the game cannot run without: the templates of its screens, the cookie box and the
// first cookie, and the cookie tables. Checked once at start, so that a missing or broken file
// ends the run with a message naming it instead of a screen that never comes.
class RequiredContent {
public:
    struct Table {
        const char* path;                 // the compiled table's content path
        std::vector<const char*> columns; // "name:int" or "name:str" cells the game reads
    };

    static std::span<const char* const> Templates();
    static std::span<const Table> Tables();

    // Empty when everything is there and whole; otherwise one message naming the first file that
    // is missing, does not parse or does not hold together.
    static std::string Check();
    // The same for one table's bytes (`path` names it in the message).
    static std::string CheckTable(const Table& table, std::span<const uint8_t> bytes);
};

} // namespace GM::Common
