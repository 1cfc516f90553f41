/*
 * Checks the balance table in README.md against the mission content and against the difficulty
 * curve it should show. ReadmeTable turns the marked block into rows and a digest, which both
 * tests use. The first test recomputes the digest from the source files and compares each row with
 * the packaged mission tables. The second looks only at the measured clear rates in the rows.
 */
#include "game/common/GameExtData.h"
#include "game/common/MissionRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using GM::Common::GameExtData;
using GM::Common::GameExtTable;
using GM::Common::MissionRow;

// Both markers must match the README's text exactly, or the block counts as not found.
constexpr const char* kBegin = "<!-- balance table: written by scripts/balance --readme -->";
constexpr const char* kEnd = "<!-- end of balance table -->";

// Binary mode keeps line endings as they are, since the digest depends on every byte. A file that
// cannot be opened reads as an empty string, without an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files whose bytes decide how the missions play, as scripts/balance.py lists them.
std::vector<std::string> ContentFiles(const fs::path& root) {
    auto matches = [](const std::string& folder, const std::string& name) {
        auto ends = [&](const char* tail) { return name.ends_with(tail); };
        if (folder == "assets/Tables")
            return name == "mission_data.csv" || name == "cookie_data.csv" ||
                   (name.starts_with("mission_cookie_") && ends(".csv"));
        // Twelve characters are "Cookie", one capital letter and ".json": CookieA.json passes,
        // Cookie10.json does not. The length is tested first, so name[6] exists when it is read.
        return (name.starts_with("basket") && ends(".json")) ||
               (name.size() == 12 && name.starts_with("Cookie") && name[6] >= 'A' && name[6] <= 'Z' &&
                ends(".json"));
    };
    std::vector<std::string> files;
    for (const std::string folder : {"assets/Tables", "assets/Resources/Prefabs/Ingame"})
        for (const fs::directory_entry& e : fs::directory_iterator(root / folder))
            if (e.is_regular_file() && matches(folder, e.path().filename().string()))
                files.push_back(folder + "/" + e.path().filename().string());
    // Directory iteration has no fixed order, and the digest depends on the order of the files.
    std::sort(files.begin(), files.end());
    return files;
}

// FNV-1a, 64 bits, over each file's path, a zero byte and its bytes.
std::string ContentDigest(const fs::path& root) {
    uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&](const std::string& bytes) {
        // The bytes must be unsigned: a negative char would be sign-extended and change the upper
        // bits of the hash as well.
        for (unsigned char b : bytes)
            h = (h ^ b) * 0x100000001b3ull;
    };
    for (const std::string& rel : ContentFiles(root)) {
        add(rel);
        // Built by length, because a plain "\0" literal would convert to an empty string and add
        // nothing.
        add(std::string(1, '\0'));
        add(ReadFile(root / rel));
    }
    // Sixteen hex digits and the terminator. Leading zeros are kept, so the text has the same
    // length for any hash.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::vector<uint8_t> Packaged(const std::string& file) {
    std::string bytes = ReadFile(fs::path(COOKIE_ASSET_DIR) / "Data" / (file + ".bytes"));
    return {bytes.begin(), bytes.end()};
}

// Counts the filled cells in columns cookie_01, cookie_02 and so on over all rows; two rows with
// three filled cells each give 6.
int Supply(const GameExtTable& cookies) {
    int supply = 0;
    for (uint32_t row = 0; row < cookies.GetRowCount(); ++row)
        for (uint32_t c = 1; c <= cookies.GetColumnCount(); ++c) {
            char column[16];
            std::snprintf(column, sizeof column, "cookie_%02u", c);
            supply += !cookies.GetStr(column, row).empty();
        }
    return supply;
}

struct TableRow {
    int mission = 0, goal = 0, spare = 0;
    std::string plate, title;
    double cleared = 0;
};

struct BalanceTable {
    std::vector<TableRow> rows;
    std::string digest;
    // Tells a README without the block from a block that has no readable rows.
    bool found = false;
};

// The README's block: a header line, one line per mission, the tries and content line.
BalanceTable ReadmeTable() {
    BalanceTable t;
    const std::string readme = ReadFile(fs::path(COOKIE_SOURCE_DIR) / "README.md");
    const size_t begin = readme.find(kBegin), end = readme.find(kEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return t;
    t.found = true;
    std::istringstream lines(readme.substr(begin, end - begin));
    for (std::string line; std::getline(lines, line);) {
        if (size_t at = line.find("content: "); line.starts_with("tries: ") && at != std::string::npos)
            t.digest = line.substr(at + 9);
        // Every line is also tried as a row. The marker, header and tries lines fall out because
        // they do not start with a number.
        std::istringstream cells(line);
        TableRow r;
        std::string cleared, spread;
        // The spread is read only to step over it, so that the title comes next.
        if (!(cells >> r.mission >> r.goal >> r.plate >> r.spare >> cleared >> spread)) continue;
        // stod stops at the first character that is not part of the number, so a cell such as
        // 93.5% gives 93.5.
        r.cleared = std::stod(cleared);
        // The title is the last cell because it may contain spaces; the rest of the line belongs
        // to it.
        std::getline(cells >> std::ws, r.title);
        t.rows.push_back(r);
    }
    return t;
}

class BalanceTableTest : public ::testing::Test {
protected:
    // Tables created by one test stay registered in GameExtData, so they are cleared on both sides
    // of each test.
    void SetUp() override { GameExtData::ClearForTest(); }
    void TearDown() override { GameExtData::ClearForTest(); }
};

// The table is written by scripts/balance from a run over the content: when the missions, their
// cookie tables, the plates or the cookies change, the run (and the table) must be made again.
TEST_F(BalanceTableTest, TheReadmeTableBelongsToTheCurrentMissions) {
    const BalanceTable table = ReadmeTable();
    ASSERT_TRUE(table.found) << "README.md has no balance block";
    EXPECT_EQ(table.digest, ContentDigest(COOKIE_SOURCE_DIR))
        << "the mission content changed since the table was written: run scripts/balance --readme";
    // MissionRow::All takes no table as an argument, so mission_data has to be registered before
    // it is called.
    GameExtData::CreateGameExtTable("mission_data", Packaged("mission_data"));
    const std::vector<MissionRow> missions = MissionRow::All();
    // Stops here on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(table.rows.size(), missions.size());
    for (size_t i = 0; i < missions.size(); ++i) {
        const MissionRow& m = missions[i];
        const TableRow& r = table.rows[i];
        SCOPED_TRACE("mission " + std::to_string(m.missionId));
        EXPECT_EQ(r.mission, m.missionId);
        EXPECT_EQ(r.goal, m.goal);
        EXPECT_EQ(r.plate, m.basket);
        EXPECT_EQ(r.title, m.titleEng);
        // Spare is what the mission supplies beyond its goal: 30 cookies with a goal of 24 leave
        // 6.
        EXPECT_EQ(r.spare,
                  Supply(GameExtData::CreateGameExtTable(m.cookieTable, Packaged(m.cookieTable))) - m.goal);
    }
}

// What the table shows keeps the curve's rules: the first ten are easy, none is a wall after the
// one before it, each block of ten is harder than the last, and the last ten are hard but fair.
TEST_F(BalanceTableTest, TheMeasuredCurveRisesSmoothly) {
    const BalanceTable table = ReadmeTable();
    // Without this check a missing table would pass, since the loops below would have nothing to
    // test.
    ASSERT_GE(table.rows.size(), 40u);
    std::map<int, std::vector<double>> blocks;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const TableRow& r = table.rows[i];
        SCOPED_TRACE("mission " + std::to_string(r.mission));
        if (r.mission <= 10) {
            EXPECT_GE(r.cleared, 90.0);
        }
        // The range is open at the top, so missions after 40 would have to keep to these limits
        // too.
        if (r.mission >= 31) {
            EXPECT_GE(r.cleared, 10.0);
            EXPECT_LE(r.cleared, 50.0);
        }
        // Only a drop is limited: after a mission cleared 80 percent of the time, the next needs
        // at least 55.
        if (i > 0) {
            EXPECT_GE(r.cleared, table.rows[i - 1].cleared - 25.0);
        }
        // Subtracting 1 keeps mission 10 in block 0 with missions 1 to 9; mission 11 opens block
        // 1.
        blocks[(r.mission - 1) / 10].push_back(r.cleared);
    }
    // Above any percentage, so the first block passes. The map then gives the blocks in rising
    // order, and each mean must be strictly below the one before.
    double last = 101;
    for (const auto& [block, rates] : blocks) {
        double mean = 0;
        for (double rate : rates)
            mean += rate / static_cast<double>(rates.size());
        EXPECT_LT(mean, last) << "block " << block;
        last = mean;
    }
}

} // namespace
