/*
 * Judges save records by key name and value, without touching the store itself. KindOf sorts a
 * name into a kind, first by exact match and then by prefix and number, and the name, growth and
 * range checks all rest on that answer. HistoryChange instead compares two sets of records. A key
 * missing from both tables here is no record name, so a new save key needs an entry.
 */
#include "game/common/RecordRules.h"

#include "game/common/GMSysFile.h"
#include "game/common/GameData.h"
#include "game/common/Sound.h"

#include <string_view>

namespace GM::Common {

namespace {

// The kind alone decides the range of a value. For growth, a Total also depends on whether its key
// is numbered.
enum class Kind { Total, Flag, Switch, Skin, Counter, Position, Volume, Sequence };

struct FixedKey {
    const char* name;
    Kind kind;
};

const FixedKey kFixed[] = {
    {GameData::SVTagAchMS, Kind::Total},     {GameData::SVTagAchMC, Kind::Total},
    {GameData::SVTagAchTC, Kind::Total},     {GameData::SVTagHistN, Kind::Total},
    {GameData::SVTagchp, Kind::Position},    {GameData::SVTagchmp, Kind::Position},
    {GameData::SVTagmip, Kind::Position},    {GameData::SVTagAdIntc1, Kind::Counter},
    {GameData::SVTagAdIntc2, Kind::Counter}, {GameData::SVOptSound, Kind::Switch},
    {GameData::SVOptSkSel, Kind::Skin},      {GameData::SVOptMusicVol, Kind::Volume},
    {GameData::SVOptSeVol, Kind::Volume},    {GMSysFile::_SEQ_KEY, Kind::Sequence},
};

struct NumberedKey {
    const char* prefix;
    int32_t low, high; // the numbers the game appends
    Kind kind;
};

// Longer prefixes first: "ssmih3" is a hint, not mission "h3".
const NumberedKey kNumbered[] = {
    {GameData::SVMIHTag, 1, 9999, Kind::Flag},
    {GameData::SVMITag, 1, 9999, Kind::Flag},
    {GameData::SVTagAchMIT, 1, 9999, Kind::Flag},
    {GameData::SVTagAchCAT, 1, 9999, Kind::Flag},
    {GameData::SVOptSkUL, 1, GameData::SkinCount, Kind::Flag},
    {GameData::SVTagHistS, 0, GameData::HistoryCount - 1, Kind::Total},
    {GameData::SVTagHistC, 0, GameData::HistoryCount - 1, Kind::Total},
    {"ttot", 1, 9, Kind::Flag}, // tutorial tags "t1", "t2", "t3"
};

// The number a numbered key ends with, when it is written as the game writes numbers.
bool Number(std::string_view digits, int32_t low, int32_t high) {
    // Five digits at most keep n within 99999, so it cannot overflow. A leading zero is refused to
    // leave one spelling per number: "0" passes, "07" does not.
    if (digits.empty() || digits.size() > 5 || (digits[0] == '0' && digits.size() > 1)) return false;
    int32_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= low && n <= high;
}

const NumberedKey* NumberedOf(const std::string& name) {
    for (const NumberedKey& key : kNumbered) {
        std::string_view prefix = key.prefix;
        // The first prefix that fits settles the matter, even if the number then fails. "ssmih3"
        // leaves "3" for the hint range; bare "ssmih" is too short for that entry, falls to "ssmi"
        // and fails on "h".
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            return Number(std::string_view(name).substr(prefix.size()), key.low, key.high) ? &key : nullptr;
    }
    return nullptr;
}

// Leaves kind unset when it returns false, so callers must test the result before reading it.
bool KindOf(const std::string& name, Kind& kind) {
    for (const FixedKey& key : kFixed)
        if (name == key.name) {
            kind = key.kind;
            return true;
        }
    if (const NumberedKey* key = NumberedOf(name)) {
        kind = key->kind;
        return true;
    }
    return false;
}

} // namespace

bool RecordRules::IsRecordName(const std::string& name) {
    Kind kind;
    return KindOf(name, kind);
}

bool RecordRules::Grows(const std::string& name) {
    Kind kind;
    if (!KindOf(name, kind)) return false;
    // History slots are overwritten round the ring; every other total only rises.
    if (kind == Kind::Total) return NumberedOf(name) == nullptr;
    // Flags and the sequence count as growing; options, list positions and interstitial counters
    // may go down again. So "ssmi4" grows, while "opsd" and "hss4" do not.
    return kind == Kind::Flag || kind == Kind::Sequence;
}

bool RecordRules::InRange(const std::string& name, int32_t value) {
    Kind kind;
    if (!KindOf(name, kind)) return false;
    switch (kind) {
    case Kind::Total:
        return value >= 0;
    case Kind::Flag:
    case Kind::Switch:
        return value == 0 || value == 1;
    case Kind::Skin:
        return value >= 0 && value < GameData::SkinCount;
    case Kind::Counter:
        return value >= 0 && value <= 2;
    case Kind::Position:
        // Positions are stored scaled, so a list at 0.25 is 2500 and the end of the list is 10000.
        return value >= 0 && value <= static_cast<int32_t>(GameData::ScrollScale);
    case Kind::Volume:
        return value >= 0 && value <= Sound::VolumeSteps;
    case Kind::Sequence:
        return value >= 1;
    }
    return false;
}

std::string RecordRules::HistoryChange(const std::map<std::string, int32_t>& older,
                                       const std::map<std::string, int32_t>& newer) {
    auto count = [](const std::map<std::string, int32_t>& values) {
        auto it = values.find(GameData::SVTagHistN);
        return it == values.end() ? 0 : it->second;
    };
    // Widened to 64 bits so that the difference cannot overflow, whatever the two stored counts
    // are.
    const int64_t from = count(older), to = count(newer);
    // The games recorded in between wrote slots from..to-1, round the ring; a full turn wrote them all.
    if (to < from || to - from >= GameData::HistoryCount) return "";
    // Slots no game wrote must hold the same values on both sides. From 18 to 21, games 18, 19 and
    // 20 wrote slots 18, 19 and 0, which leaves 1 to 17 to compare. With equal counts all 20 are
    // compared.
    for (int slot = 0; slot < GameData::HistoryCount; ++slot) {
        bool written = false;
        for (int64_t game = from; game < to && !written; ++game)
            written = game % GameData::HistoryCount == slot;
        if (written) continue;
        for (const char* prefix : {GameData::SVTagHistS, GameData::SVTagHistC}) {
            const std::string name = prefix + std::to_string(slot);
            auto was = older.find(name), now = newer.find(name);
            // A key found on one side only is passed over, as there is nothing to compare it with.
            // The first difference ends the search, lowest slot first and score before cookies.
            if (was != older.end() && now != newer.end() && was->second != now->second)
                return name + " changed from " + std::to_string(was->second) + " to " +
                       std::to_string(now->second) + " with no game in between";
        }
    }
    return "";
}

} // namespace GM::Common
