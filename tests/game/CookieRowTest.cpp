/*
 * Checks how rows of a table registered through GameExtData come back as CookieRow values. One
 * test builds a small table in memory to pin down lookup by name, the other loads the packaged
 * data file and checks each named row against fixed ranges. Both register their bytes under
 * CookieRow::TableName before the first read, and both end by requiring that reading logged no
 * error.
 */
#include "GameTableBytes.h"

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "game/common/CookieRow.h"
#include "game/common/GameExtData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

using GM::Common::CookieRow;
using GM::Common::GameExtData;

class CookieRowTest : public ::testing::Test {
protected:
    void SetUp() override { eng::ClassState::ResetAll(); }
    void TearDown() override { eng::ClassState::ResetAll(); }
};

TEST_F(CookieRowTest, FindsATemplatesFirstRowWithItsMaskedPrice) {
    GameTableBytes t;
    t.columns = {{"prefab", true}, {"type"}, {"price"}, {"group"}};
    // CookieI is listed twice with different values, so the 2, 50 and 4 expected below can only
    // come from its earlier row; the later one would give 3, 99 and 5.
    t.rows = {{std::string("CookieA"), 1, 10, 1},
              {std::string("CookieI"), 2, 50, 4},
              {std::string("CookieI"), 3, 99, 5},
              {std::string(""), 0, 0, 0}};
    GameExtData::CreateGameExtTable(CookieRow::TableName, t.Bytes());
    eng::Log::ResetCounts();
    std::optional<CookieRow> deco = CookieRow::Find("CookieI");
    ASSERT_TRUE(deco.has_value());
    EXPECT_EQ(deco->type, 2);
    EXPECT_EQ(deco->price.Get(), 50);
    EXPECT_EQ(deco->group, 4);
    EXPECT_FALSE(CookieRow::Find("CookieZ").has_value());
    // The repeated CookieI and the row with an empty prefab both count: All() neither merges nor
    // drops rows.
    EXPECT_EQ(CookieRow::All().size(), 4u);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// The packaged catalogue: the columns the game reads are there, each template is listed once, and
// kinds, prices and supply groups lie in the ranges the game handles.
TEST_F(CookieRowTest, ThePackagedCatalogueReadsWithoutErrors) {
    std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/Data/cookie_data.bytes", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened also gives an empty vector, so a wrong asset path stops the
    // test here.
    ASSERT_FALSE(bytes.empty());
    GameExtData::CreateGameExtTable(CookieRow::TableName, bytes);
    eng::Log::ResetCounts();
    std::set<std::string> seen;
    const std::vector<CookieRow> rows = CookieRow::All();
    ASSERT_FALSE(rows.empty());
    for (const CookieRow& r : rows) {
        // All() hands back unnamed rows too, and their zeros would fail the range checks.
        if (r.prefab.empty()) continue;
        SCOPED_TRACE(r.prefab);
        // insert() reports false in second when the name was already there, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(r.prefab).second);
        EXPECT_GE(r.type, 1);
        EXPECT_LE(r.type, 3);
        EXPECT_GT(r.price.Get(), 0);
        EXPECT_GE(r.group, 1);
        EXPECT_LE(r.group, 5);
    }
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}
