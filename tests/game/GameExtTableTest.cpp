/*
 * Writes table bytes item by item and checks how GameExtTable parses them, from well-formed tables
 * through odd tags to cut, random and damaged data. The bytes are an eight-byte header, a column
 * count and a row count, then for each column its name, its type and its cells from top to bottom.
 * Each item is an eight-byte tag followed by its encoded payload. MakeTable returns whether the
 * table held together and Problem gives the reason if not. GameExtData keeps tables by name in a
 * static registry, so names registered by one test stay until ClearForTest.
 */
#include "engine/core/Log.h"
#include "game/common/GameExtData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

using GM::Common::GameExtData;
using GM::Common::GameExtTable;

// Builds table bytes item by item, with any tag the test wants.
struct TableBytes {
    // The first item starts at offset 8, after this zeroed header.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0);

    // Writes four 16-bit numbers, low byte first, so 0x0102 goes out as 02 01. The payload must
    // follow directly and be exactly as long as size says, or the next tag is read from the wrong
    // place.
    void Tag(uint16_t type, uint16_t size, uint16_t key, uint16_t sum) {
        for (uint16_t v : {type, size, key, sum}) {
            bytes.push_back(static_cast<uint8_t>(v));
            bytes.push_back(static_cast<uint8_t>(v >> 8));
        }
    }
    // Key, sum and payload must come from the same KelEIData, since the reader decodes with the
    // key and compares the sum. Another tagType mislabels the item while its payload stays a valid
    // integer.
    TableBytes& Int(int32_t value, uint16_t tagType = 0) {
        KelEIData v(value);
        Tag(tagType, 4, static_cast<uint16_t>(v.Key()), static_cast<uint16_t>(v.Sum()));
        bytes.insert(bytes.end(), v.Bytes().begin(), v.Bytes().end());
        return *this;
    }
    // The size is in bytes, not characters: "三" takes three in UTF-8. It is cut to 16 bits, so a
    // string has to stay below 65536 bytes.
    TableBytes& Str(const std::string& value, uint16_t tagType = 1) {
        KelESData v(value);
        Tag(tagType, static_cast<uint16_t>(value.size()), static_cast<uint16_t>(v.Key()),
            static_cast<uint16_t>(v.Sum()));
        bytes.insert(bytes.end(), v.Bytes().begin(), v.Bytes().end());
        return *this;
    }
};

// Two columns, three rows: id (integer) and name (string).
TableBytes Sample() {
    TableBytes t;
    // Columns first, then rows. After each column name comes its type, 0 for integers and 1 for
    // strings, and then exactly three cells.
    t.Int(2).Int(3);
    t.Str("id").Int(0).Int(10).Int(-20).Int(30);
    t.Str("name").Int(1).Str("one").Str("").Str("三");
    return t;
}

TEST(GameExtTable, ReadsCellsByColumnAndRow) {
    GameExtTable table("sample");
    table.MakeTable(Sample().bytes);
    EXPECT_EQ(table.GetColumnCount(), 2u);
    EXPECT_EQ(table.GetRowCount(), 3u);
    EXPECT_EQ(table.GetInt("id", 0), 10);
    EXPECT_EQ(table.GetInt("id", 1), -20);
    EXPECT_EQ(table.GetStr("name", 0), "one");
    EXPECT_EQ(table.GetStr("name", 1), "");
    EXPECT_EQ(table.GetStr("name", 2), "三");
    EXPECT_EQ(table.GetEIData("id", 2).Get(), 30);
    EXPECT_EQ(table.GetESData("name", 0).Get(), "one");
}

TEST(GameExtTable, MissingThingsReadAsDefaults) {
    GameExtTable table("sample");
    table.MakeTable(Sample().bytes);
    EXPECT_EQ(table.GetInt("nope", 0), 0);
    EXPECT_EQ(table.GetStr("nope", 0), "");
    EXPECT_EQ(table.GetInt("name", 0), 0); // read with the other type's accessor
    EXPECT_EQ(table.GetStr("id", 0), "");
    EXPECT_EQ(table.GetInt("id", 99), 0); // past the last row

    // An unknown name gives a reference to an empty table, so callers need no null check.
    const GameExtTable& none = GameExtData::Get("never registered");
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.GetRowCount(), 0u);
    EXPECT_EQ(none.GetColumnCount(), 0u);
    // Every failed column lookup returns the same shared empty column.
    EXPECT_EQ(&none.GetColumn(""), &none.GetColumn("id"));
    EXPECT_EQ(none.GetESData("x", 0).Get(), "");
}

TEST(GameExtTable, ZeroRowsGiveEmptyColumns) {
    TableBytes t;
    // Even without rows a column keeps its name and type items, so it is still counted.
    t.Int(1).Int(0).Str("a").Int(0);
    GameExtTable table("empty");
    table.MakeTable(t.bytes);
    EXPECT_EQ(table.GetColumnCount(), 1u);
    EXPECT_EQ(table.GetRowCount(), 0u);
    EXPECT_EQ(table.GetInt("a", 0), 0);
    EXPECT_TRUE(table.GetEIData("a", 0).IsZero());
}

TEST(GameExtTable, FirstOfTwoNamesWins) {
    TableBytes t;
    t.Int(2).Int(1).Str("dup").Int(0).Int(1).Str("dup").Int(0).Int(2);
    GameExtTable table("dups");
    table.MakeTable(t.bytes);
    EXPECT_EQ(table.GetInt("dup", 0), 1);

    // The first table registered under a name stays. The addresses are compared because the second
    // call must neither replace nor move it, as callers may hold the reference.
    const GameExtTable& first = GameExtData::CreateGameExtTable("twice", t.bytes);
    GameExtData::CreateGameExtTable("twice", Sample().bytes);
    EXPECT_EQ(&GameExtData::Get("twice"), &first);
    EXPECT_EQ(GameExtData::CreateGameExtTable("nothing", {}).GetName(), "");
    EXPECT_EQ(GameExtData::Get("nothing").GetName(), "");
}

TEST(GameExtTable, OddTagsAsTheFormatSays) {
    struct Case {
        const char* what;
        TableBytes bytes;
        uint32_t columns, rows;
        const char* column;
        int32_t cell;
    };
    TableBytes shortInt; // a two-byte integer payload, most significant first
    shortInt.Int(1).Int(1).Str("s").Int(0);
    {
        KelEIData v;
        const uint8_t plain[] = {0x01, 0x02};
        // The size 2 and key 3 given here have to be repeated in the tag below. The cell then
        // reads as 0x0102, which is 258.
        v.SetEncData(plain, 0, 2, 3);
        shortInt.Tag(0, 2, 3, static_cast<uint16_t>(v.Sum()));
        shortInt.bytes.insert(shortInt.bytes.end(), v.Bytes().begin(), v.Bytes().end());
    }
    TableBytes cellTaggedString; // an integer column still reads its cells as integers
    cellTaggedString.Int(1).Int(1).Str("c").Int(0).Int(77, 1);
    TableBytes nameNotString; // a name item that is not a string: empty name
    nameNotString.Int(1).Int(1).Int(5).Int(0).Int(9);
    TableBytes typeNotInt; // a type item that is not an integer: integer column
    // The cell 4 is found only if the payload of the mistyped item is stepped over. Names and
    // types are skipped in this way, unlike the counts in the next test.
    typeNotInt.Int(1).Int(1).Str("t").Str("x").Int(4);

    const Case cases[] = {
        {"short integer", shortInt, 1, 1, "s", 0x0102},
        {"cell tagged as string", cellTaggedString, 1, 1, "c", 77},
        {"name not a string", nameNotString, 1, 1, "", 9},
        {"type not an integer", typeNotInt, 1, 1, "t", 4},
    };
    for (const Case& c : cases) {
        GameExtTable table("odd");
        table.MakeTable(c.bytes.bytes);
        EXPECT_EQ(table.GetColumnCount(), c.columns) << c.what;
        EXPECT_EQ(table.GetRowCount(), c.rows) << c.what;
        EXPECT_EQ(table.GetInt(c.column, 0), c.cell) << c.what;
    }
}

TEST(GameExtTable, CountNotAnIntegerLeavesItsPayloadUnread) {
    TableBytes t;
    t.Str("xx", 1); // a column count tagged as a string: 0 columns, payload not skipped
    t.Int(1);
    GameExtTable table("nocols");
    table.MakeTable(t.bytes);
    EXPECT_EQ(table.GetColumnCount(), 0u);
}

TEST(GameExtTable, NeverReadsPastTheData) {
    std::vector<uint8_t> good = Sample().bytes;
    for (size_t cut = 0; cut <= good.size(); ++cut) {
        // A copy of exactly this many bytes is needed: behind a mere view of the full data there
        // would be valid memory, and an overrun would go unnoticed.
        std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
        GameExtTable table("cut");
        table.MakeTable(part); // sanitisers catch any read beyond the vector
        EXPECT_LE(table.GetColumnCount(), 2u);
        for (uint32_t r = 0; r < table.GetRowCount(); ++r)
            (void)table.GetStr("name", r);
    }
    TableBytes liar; // a row count far beyond the data
    liar.Int(3).Int(0x7FFFFFFF).Str("a").Int(0).Int(1);
    GameExtTable table("liar");
    table.MakeTable(liar.bytes);
    // Every item needs at least its eight-byte tag, so the data itself limits the rows. Here 65
    // bytes allow no more than 8, whatever the count claims.
    EXPECT_LE(table.GetRowCount(), liar.bytes.size() / 8);

    // The fixed seed repeats the same noise on every run. Nothing is expected of the results; the
    // loop passes if parsing ends without a crash or a sanitiser report.
    std::mt19937 rng(1);
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> noise(rng() % 200);
        for (uint8_t& b : noise)
            b = static_cast<uint8_t>(rng());
        GameExtTable t("noise");
        t.MakeTable(noise);
    }
}

} // namespace

namespace {

// A table is whole or refused: cut anywhere, grown, or with a cell off its sum, it does not hold
// together, and the registry then keeps it empty rather than half read.
TEST(GameExtTable, ATableThatDoesNotHoldTogetherIsRefused) {
    const std::vector<uint8_t> good = Sample().bytes;
    GameExtTable whole("whole");
    EXPECT_TRUE(whole.MakeTable(good));
    EXPECT_EQ(whole.Problem(), "");
    // The full length is left out, as it is the one length that must be accepted.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        GameExtTable table("cut");
        EXPECT_FALSE(table.MakeTable(std::span(good).first(cut))) << cut;
        EXPECT_NE(table.Problem(), "") << cut;
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* problem;
    };
    std::vector<uint8_t> grown = good;
    grown.push_back(0);
    std::vector<uint8_t> flipped = good;
    // One changed bit leaves all sizes intact, so the table still parses to its end and only the
    // sum of the last cell can give it away.
    flipped.back() ^= 0x40; // a stored byte of the last name
    TableBytes negative;
    negative.Int(-1).Int(0);
    TableBytes liar;
    liar.Int(1).Int(1000).Str("a").Int(0).Int(1);
    TableBytes badType;
    badType.Int(1).Int(1).Str("a").Int(2).Int(1);
    const Case cases[] = {
        {"a byte after the last cell", grown, "1 bytes after the last cell"},
        {"a flipped cell", flipped, "bytes of column \"name\" row 2 do not match their sum"},
        {"a negative count", negative.bytes, "a negative count"},
        {"more rows than the data holds", liar.bytes, "a row count of 1000 beyond the data"},
        {"a column type that is neither", badType.bytes, "column \"a\" of type 2"},
    };
    for (const Case& c : cases) {
        GameExtTable table("bad");
        EXPECT_FALSE(table.MakeTable(c.bytes)) << c.what;
        // rfind from position 0 tests whether the message starts with the expected text, so more
        // detail may follow it.
        EXPECT_EQ(table.Problem().rfind(c.problem, 0), 0u) << c.what << ": " << table.Problem();
    }

    // The first table under a name wins, so the registry is emptied first, and again at the end to
    // leave nothing behind.
    GameExtData::ClearForTest();
    eng::Log::SetQuiet(true);
    // Counting starts from zero here, so the check below sees the error of this one call. Errors
    // are counted even while the log is quiet.
    eng::Log::ResetCounts();
    const GameExtTable& refused = GameExtData::CreateGameExtTable("refused", flipped);
    eng::Log::SetQuiet(false);
    EXPECT_EQ(eng::Log::ErrorCount(), 1);
    EXPECT_NE(eng::Log::LastError().find("\"refused\""), std::string::npos);
    // A refused table keeps none of the columns that were read before the fault was found.
    EXPECT_EQ(refused.GetColumnCount(), 0u);
    EXPECT_EQ(refused.GetRowCount(), 0u);
    GameExtData::ClearForTest();
}

// The shipped tables, compiled as the build compiles them, all hold together.
TEST(GameExtTable, EveryPackagedTableHoldsTogether) {
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(COOKIE_ASSET_DIR) + "/Data")) {
        if (entry.path().extension() != ".bytes") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        GameExtTable table(entry.path().stem().string());
        EXPECT_TRUE(table.MakeTable(bytes)) << entry.path() << ": " << table.Problem();
        ++tables;
    }
    // Guards against a wrong or empty folder, where the loop would check nothing and still pass.
    EXPECT_GT(tables, 2);
}

} // namespace
