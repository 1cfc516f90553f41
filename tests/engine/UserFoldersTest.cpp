/*
 * Checks where the user's files belong and how a file moves out of the data folder. The first test
 * is a table over Resolve, which gets its environment values as arguments, so no real variables
 * are touched. The fixture tests work on real files under a temporary root, moving window.json
 * from data to config and then looking at what each folder holds.
 */
#include "engine/platform/UserFolders.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using eng::UserFolders;
using Kind = UserFolders::Kind;

// The order of precedence: an explicit data folder wins and is used as it is, then an absolute XDG
// value, then the kind's default under home. The last two get the application's name appended.
// With none of them set the result is empty.
TEST(UserFoldersTest, EachKindFollowsItsRule) {
    struct Case {
        Kind kind;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {Kind::Config, "/d", "/x", "/h", "/d"}, // --data-dir holds everything
        {Kind::State, "/d", "/x", "/h", "/d"},
        {Kind::Data, "", "/x", "/h", "/x/game"},
        {Kind::Config, "", "/x", "/h", "/x/game"},
        {Kind::Data, "", "", "/h", "/h/.local/share/game"},
        {Kind::Config, "", "", "/h", "/h/.config/game"},
        {Kind::State, "", "", "/h", "/h/.local/state/game"},
        {Kind::State, "", "rel/state", "/h", "/h/.local/state/game"}, // a relative value is ignored
        {Kind::Config, "", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserFolders::Resolve(c.kind, {c.dataDir, c.xdg, c.home, "game"}), c.expected)
            << static_cast<int>(c.kind) << " " << c.dataDir << " " << c.xdg;
}

// Only the data folder is made up front; config is left out so that the tests can tell whether a
// move created it.
class UserFoldersMoveTest : public ::testing::Test {
protected:
    UserFoldersMoveTest() {
        std::random_device rd;
        // A random suffix keeps runs at the same time out of each other's folders.
        m_root = fs::temp_directory_path() / ("cookie-folders-" + std::to_string(rd()));
        fs::create_directories(m_root / "data");
        eng::Log::SetQuiet(true);
    }
    ~UserFoldersMoveTest() override {
        eng::Log::SetQuiet(false);
        // The error_code overload does not throw on a file system error, which would end the
        // program from inside a destructor.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next step. It makes no folders.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // True means that nothing went wrong, not that a file was moved: it is also the answer when
    // there is nothing to move or the target already exists.
    bool Move() {
        return UserFolders::MoveFromDataFolder((m_root / "data").string(), (m_root / "config").string(),
                                               "window.json");
    }
    fs::path m_root;
};

TEST_F(UserFoldersMoveTest, AnOlderFileMovesOnceAndANewerOneStays) {
    Write(m_root / "data" / "window.json", "old");
    EXPECT_TRUE(Move());
    EXPECT_FALSE(fs::exists(m_root / "data" / "window.json"));
    EXPECT_EQ(Read(m_root / "config" / "window.json"), "old");
    // A later run finds the new one and leaves a stray old one alone rather than lose either.
    Write(m_root / "data" / "window.json", "stray");
    EXPECT_TRUE(Move());
    EXPECT_EQ(Read(m_root / "config" / "window.json"), "old");
    EXPECT_EQ(Read(m_root / "data" / "window.json"), "stray");
}

TEST_F(UserFoldersMoveTest, NothingToMoveAndOneFolderForBothAreNoOps) {
    EXPECT_TRUE(Move());
    EXPECT_FALSE(fs::exists(m_root / "config"));
    Write(m_root / "data" / "window.json", "kept");
    // The trailing slash spells the same folder differently, so the two strings are not equal, yet
    // the file must survive.
    EXPECT_TRUE(UserFolders::MoveFromDataFolder((m_root / "data").string(), (m_root / "data/").string(),
                                                "window.json"));
    EXPECT_EQ(Read(m_root / "data" / "window.json"), "kept");
}

TEST_F(UserFoldersMoveTest, AFolderThatCannotBeMadeKeepsTheFileWhereItIs) {
    Write(m_root / "data" / "window.json", "kept");
    // A plain file holds the name config, so the folder cannot be created. The move has to fail
    // before the original is touched.
    Write(m_root / "config", "a file where the folder should be");
    EXPECT_FALSE(Move());
    EXPECT_EQ(Read(m_root / "data" / "window.json"), "kept");
}

} // namespace
