/*
 * Exercises the compiler from CSV text to packed bytes and reads the result back through the
 * game's own table code, so both sides must agree on the format. Most tests call ReadTableSource
 * and CompileTable in-process, while one runs the built tool through the shell to cover exit codes
 * and output files. ExpectSameCells is the shared check, comparing a parsed source with the table
 * loaded from its bytes.
 */
#include "game/common/GameExtData.h"
#include "tools/tablec/TableCompiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using GM::Common::GameExtData;
using GM::Common::GameExtTable;

// Binary mode keeps the bytes exact, which matters for compiled tables as well as for CSV line
// ends.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every cell of the source reads back the same through the game's table reader.
void ExpectSameCells(const tablec::TableSource& source, const GameExtTable& table) {
    // The counts are asserted first because the loops below index by them. A failed ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_EQ(table.GetColumnCount(), source.columns.size());
    ASSERT_EQ(table.GetRowCount(), source.rows);
    for (const auto& column : source.columns)
        for (uint32_t r = 0; r < source.rows; ++r) {
            if (column.isInt)
                EXPECT_EQ(table.GetInt(column.name, r), column.ints[r]) << column.name << " row " << r;
            else
                EXPECT_EQ(table.GetStr(column.name, r), column.strs[r]) << column.name << " row " << r;
        }
}

TEST(Tablec, QuotedUtf8CellsReadBackCellForCell) {
    // Covers a byte-order mark, an embedded comma, doubled quotes, a newline inside a cell, the
    // smallest and largest 32-bit integers, and an empty string cell. The line holding only CRLF
    // is skipped, which is why three rows are expected.
    std::string csv = "\xEF\xBB\xBF"
                      "id:int,name:str,note:str\r\n"
                      "1,\"a, b\",\"say \"\"hi\"\"\"\r\n"
                      "-2147483648,日本語,\"two\nlines\"\r\n"
                      "\r\n"
                      "2147483647,,plain\n";
    tablec::TableSource source;
    tablec::CsvError error;
    ASSERT_TRUE(tablec::ReadTableSource(csv, source, error)) << error.message;
    ASSERT_EQ(source.rows, 3u);
    EXPECT_EQ(source.columns[1].strs[0], "a, b");
    EXPECT_EQ(source.columns[2].strs[0], "say \"hi\"");
    EXPECT_EQ(source.columns[2].strs[1], "two\nlines");
    std::vector<uint8_t> bytes = tablec::CompileTable(source);
    ExpectSameCells(source, GameExtData::CreateGameExtTable("quoted", bytes));
}

TEST(Tablec, HeaderIntegersAreZeroAndSeedsRepeat) {
    tablec::TableSource source;
    tablec::CsvError error;
    ASSERT_TRUE(tablec::ReadTableSource("n:int\n5\n", source, error));
    KelEData::SeedRandom(3);
    std::vector<uint8_t> a = tablec::CompileTable(source);
    // The random source is shared state that the first compile has advanced, so it is seeded again
    // to draw the same keys.
    KelEData::SeedRandom(3);
    std::vector<uint8_t> b = tablec::CompileTable(source);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + 8), std::vector<uint8_t>(8, 0));
}

TEST(Tablec, RefusesMalformedSourcesWithLineAndColumn) {
    struct Case {
        const char* what;
        const char* csv;
        int line, column;
    };
    // Columns count characters from 1: in `"ab"c` the stray c is the fifth, after two quotes and
    // two letters. The empty integer is written as a quoted empty cell because a bare empty line
    // would be skipped as blank. The unclosed quote is reported where the cell opens, not where
    // the text ends.
    const Case cases[] = {
        {"empty file", "", 1, 1},
        {"header without a type", "a:int,b\n", 1, 7},
        {"unknown type", "a:float\n", 1, 1},
        {"column named twice", "a:int,a:str\n", 1, 7},
        {"not an integer", "a:int,b:int\n1,x\n", 2, 3},
        {"empty integer", "a:int\n\"\"\n", 2, 1},
        {"out of range", "s:str,a:int\nok,2147483648\n", 2, 4},
        {"out of range below", "a:int\n-2147483649\n", 2, 1},
        {"row too short", "a:int,b:int\n1\n", 2, 1},
        {"row too long", "a:int\n1,2\n", 2, 3},
        {"unclosed quote", "a:str\n\"abc\n", 2, 1},
        {"quote inside a cell", "a:str\nab\"c\n", 2, 3},
        {"text after a closing quote", "a:str\n\"ab\"c\n", 2, 5},
        {"invalid UTF-8", "a:str\nok\xC3(\n", 2, 3},
    };
    for (const Case& c : cases) {
        tablec::TableSource source;
        tablec::CsvError error;
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the label
        // tells which one it was.
        EXPECT_FALSE(tablec::ReadTableSource(c.csv, source, error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.message;
        EXPECT_EQ(error.column, c.column) << c.what << ": " << error.message;
    }
}

TEST(Tablec, ToolWritesNothingForABadSource) {
    // The process id keeps test processes running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("tablec-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before the tool starts.
        std::ofstream(dir / "bad.csv") << "a:int\nnope\n";
        std::ofstream(dir / "good.csv") << "a:int,b:str\n7,x\n";
        // An old output is planted so that the test shows a failed run removes it, not merely that
        // none was created.
        std::ofstream(dir / "bad.bytes") << "stale";
    }
    std::string tool = TABLEC_BIN;
    std::string quiet = " 2>/dev/null";
    // The source is refused because "nope" is no integer; the error text is discarded to keep the
    // test log quiet.
    EXPECT_NE(
        std::system(
            (tool + " " + (dir / "bad.csv").string() + " " + (dir / "bad.bytes").string() + quiet).c_str()),
        0);
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.bytes"));
    // The fixed seed makes the keys repeatable, and this run also covers option parsing ahead of
    // the two paths.
    EXPECT_EQ(
        std::system((tool + " --seed 1 " + (dir / "good.csv").string() + " " + (dir / "good.bytes").string())
                        .c_str()),
        0);
    std::string bytes = ReadText(dir / "good.bytes");
    const GameExtTable& table = GameExtData::CreateGameExtTable(
        "tool", std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(table.GetInt("a", 0), 7);
    EXPECT_EQ(table.GetStr("b", 0), "x");
    std::filesystem::remove_all(dir);
}

TEST(Tablec, EveryGameTableSourceCompilesAndReadsBack) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(COOKIE_TABLES_DIR)) {
        if (entry.path().extension() != ".csv") continue;
        // Counted so that a directory without CSV files fails at the end instead of passing with
        // nothing checked.
        ++seen;
        tablec::TableSource source;
        tablec::CsvError error;
        ASSERT_TRUE(tablec::ReadTableSource(ReadText(entry.path()), source, error))
            << entry.path() << ":" << error.line << ":" << error.column << ": " << error.message;
        std::vector<uint8_t> bytes = tablec::CompileTable(source);
        // Adds the file's path to failures inside the helper, which itself names only the column
        // and row.
        SCOPED_TRACE(entry.path().string());
        ExpectSameCells(source, GameExtData::CreateGameExtTable(entry.path().stem().string(), bytes));
    }
    EXPECT_GT(seen, 0);
}

} // namespace
