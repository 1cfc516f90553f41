#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace GM::Common {

// What the game knows of the names and values it keeps in the save store. The save format sums only
// a value's bytes, so a damaged name, key or count passes it; a generation that breaks these rules
// is damaged even when every sum matches.
class RecordRules {
public:
    // A name the game writes: one of its fixed keys, or a numbered key with its number written as
    // the game writes it (decimal, no sign, no leading zero) and within the key's range.
    static bool IsRecordName(const std::string& name);
    // Records a game only ever raises: best results, totals, the history count, cleared missions,
    // hints, trophies, tutorials and skin unlocks.
    static bool Grows(const std::string& name);
    // Whether the game can have stored `value` under `name` (a name it writes).
    static bool InRange(const std::string& name, int32_t value);
    // A history slot that changed from `older` to `newer` although no game recorded between the two
    // wrote it; empty when there is none.
    static std::string HistoryChange(const std::map<std::string, int32_t>& older,
                                     const std::map<std::string, int32_t>& newer);
};

} // namespace GM::Common
