/*
 * Checks that the names written as text in the code can be found in the packaged content. Regular
 * expressions pull those names out of the framework and game sources, and content paths out of the
 * JSON templates too, each with the place it was found. The tests then resolve the names against
 * the asset folder and print that place on failure. The table and sound tests boot first, because
 * they look in registries that the boot fills; the path test needs no boot. The resource root, its
 * cache and the log's quiet flag are process-wide, so the fixture sets them before each test and
 * undoes them after.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "framework/resource/KelResObjectAudio.h"
#include "framework/resource/KelResource.h"
#include "game/common/GameExtData.h"
#include "game/common/ResourcesLoad.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using GM::Common::GameExtData;
using GM::Common::ResourcesLoad;

// Where each name was found, for the failure message.
using NamedAt = std::map<std::string, std::string>;

// The lines of every source or content file below `folder`, comments of the code left out, so an
// example in a comment is not taken for a name the code uses.
void ScanFiles(const fs::path& folder, const std::set<std::string>& extensions,
               const std::function<void(const std::string& line, const std::string& where)>& visit) {
    // The order of a directory walk is unspecified, so a name used in several files may be
    // reported at a different one of them on another machine.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string())) continue;
        std::ifstream in(entry.path());
        std::string line;
        // The count goes up in the loop header, so skipped lines are counted too and the reported
        // line number matches the file.
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t comment = line.find("//");
            if (comment != std::string::npos) line.erase(comment);
            // A line whose first non-space character is a star counts as the inside of a block
            // comment.
            const size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos && line[first] == '*') continue;
            // Each line is visited on its own, so a pattern can only match a call that stands on
            // one line.
            visit(line,
                  fs::relative(entry.path(), COOKIE_SOURCE_DIR).string() + ":" + std::to_string(number));
        }
    }
}

// Every capture of `pattern` (its first group) in the code of the framework and the game.
NamedAt NamedInCode(const std::regex& pattern) {
    NamedAt names;
    for (const char* layer : {"framework", "game"})
        ScanFiles(fs::path(COOKIE_SOURCE_DIR) / layer, {".cpp", ".h"},
                  [&](const std::string& line, const std::string& where) {
                      // A default-made iterator marks the end of the matches. A name already in
                      // the map keeps its first place, since emplace does not overwrite.
                      for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
                          names.emplace((*it)[1].str(), where);
                  });
    return names;
}

// The content paths ("Resources/...") that the code and the templates name, prefixes left out.
NamedAt NamedPaths() {
    // The last character must be a letter, digit or underscore right before the closing quote. A
    // bare folder prefix such as "Resources/Prefabs/" therefore does not match, and only whole
    // paths are looked up.
    const std::regex path(R"re("(Resources/[A-Za-z0-9_./-]*[A-Za-z0-9_])")re");
    NamedAt names = NamedInCode(path);
    ScanFiles(fs::path(COOKIE_SOURCE_DIR) / "assets/Resources", {".json"},
              [&](const std::string& line, const std::string& where) {
                  for (std::sregex_iterator it(line.begin(), line.end(), path), end; it != end; ++it)
                      names.emplace((*it)[1].str(), where);
              });
    return names;
}

// The packaged content as the game ships it, booted the way the system root boots it.
class ContentContractTest : public ::testing::Test, public RecordFixture {
protected:
    void SetUp() override {
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(COOKIE_ASSET_DIR);
        // Drops what was loaded under the previous root, so that nothing cached from there answers
        // for the packaged content.
        eng::Resources::ClearCache();
        eng::Log::SetQuiet(true);
    }
    void TearDown() override {
        // The boot and the built templates leave objects, registered resources and tables behind;
        // without this they would still be there for the next test.
        eng::Engine::Get().Reset();
        KelResource::ClearForTest();
        GameExtData::ClearForTest();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
        eng::Log::SetQuiet(false);
    }
    void Boot() {
        ResourcesLoad loader;
        loader.Initialize();
        // Loading advances with the engine's frames, so they are stepped here. The cap of 600
        // frames is ten seconds of game time and turns a stuck load into a failure instead of a
        // hang.
        for (int i = 0; i < 600 && loader.Loading(); ++i)
            eng::Engine::Get().Frame(1.0f / 60);
        ASSERT_FALSE(loader.Loading()) << "the boot never finished loading";
    }

    // The resource root in force before the test, put back in TearDown.
    std::string m_oldRoot;
};

TEST_F(ContentContractTest, EveryContentPathThatIsNamedExistsAndItsTemplatesBuild) {
    const NamedAt paths = NamedPaths();
    // With nothing found the loop below would run zero times and the test would pass, so a minimum
    // is demanded first.
    ASSERT_GT(paths.size(), 10u) << "the scan found almost nothing: is COOKIE_SOURCE_DIR right?";
    for (const auto& [path, where] : paths) {
        // The code names paths without an extension, so each kind of content file is tried.
        const std::string file = eng::Resources::Locate(
            path, {".json", ".svg", ".png", ".otf", ".ttf", ".ogg", ".wav", ".txt", ".bytes", ".csv"});
        if (file.empty()) {
            ADD_FAILURE() << path << " (named at " << where << ") is not in the content";
            continue;
        }
        // Searching backwards from position 0 can only match at the start, so this is a "starts
        // with" test. Other content needs only to exist; templates are built as well.
        if (path.rfind("Resources/Prefabs/", 0) != 0) continue;
        // Taken anew for each template, so logged errors are charged to the one that caused them.
        const int errors = eng::Log::ErrorCount();
        eng::SceneObject* o = eng::Engine::Get().Instantiate(path);
        EXPECT_NE(o, nullptr) << path << " (named at " << where << ") does not build";
        EXPECT_EQ(eng::Log::ErrorCount(), errors) << path << " (named at " << where << ") logs errors";
        eng::Engine::Get().Reset();
    }
}

TEST_F(ContentContractTest, EveryTableTheGameReadsIsBuiltAtBootWithRows) {
    Boot();
    // Matches only calls with a literal table name. Tables named by data are followed through the
    // rows further down.
    const NamedAt tables = NamedInCode(std::regex(R"re(GameExtData::Get\("([A-Za-z0-9_]+)"\))re"));
    ASSERT_FALSE(tables.empty());
    for (const auto& [table, where] : tables)
        EXPECT_GT(GameExtData::Get(table).GetRowCount(), 0u)
            << "table \"" << table << "\" (read at " << where << ")";

    // The tables name more content: the cookie templates, and each mission's cookie table and plate.
    const GM::Common::GameExtTable& cookies = GameExtData::Get("cookie_dat");
    for (uint32_t row = 0; row < cookies.GetRowCount(); ++row) {
        const std::string prefab = cookies.GetStr("prefab", row);
        // Seven-character names such as "Cookie1" are passed over; a longer one such as
        // "CookieA_2" must have its template file.
        if (!prefab.empty() && prefab.rfind("Cookie", 0) == 0 && prefab.size() > 7) {
            EXPECT_FALSE(eng::Resources::Locate(ResourcesLoad::PrefabFolder + prefab, {".json"}).empty())
                << "cookie_data row " << row << " names " << prefab;
        }
    }
    const GM::Common::GameExtTable& missions = GameExtData::Get("mission_data");
    for (uint32_t row = 0; row < missions.GetRowCount(); ++row) {
        // An empty cell means the mission names no table of its own, which is allowed; a named
        // table must have been built with rows.
        const std::string table = missions.GetStr("cookie_deta", row);
        if (!table.empty()) {
            EXPECT_GT(GameExtData::Get(table).GetRowCount(), 0u)
                << "mission_data row " << row << " names " << table;
        }
        const std::string basket = missions.GetStr("basket", row);
        if (!basket.empty()) {
            EXPECT_NE(KelResource::GetObject(basket), nullptr)
                << "mission_data row " << row << " names " << basket;
        }
    }
}

TEST_F(ContentContractTest, EverySoundTheGameCuesIsRegisteredAndLoads) {
    Boot();
    // The second argument must be a literal. The next pattern leaves out the closing bracket, so
    // those calls may have more arguments after the name.
    NamedAt sounds = NamedInCode(std::regex(R"re(Cue\(\w+, "([^"]+)"\))re"));
    sounds.merge(NamedInCode(std::regex(R"re((?:SetSoundOk|SetSoundCancel|AddSound)\(\w+, "([^"]+)")re")));
    // The music pieces are a list of names.
    for (const auto& [list, where] : NamedInCode(std::regex(R"re(MusicNames\[[^\]]*\] = \{([^}]*)\})re"))) {
        // Here the capture is all the text between the braces, so it is split again: a list of
        // "a", "b" gives two sounds, both reported at the place of the list.
        const std::regex name(R"re("([^"]+)")re");
        for (std::sregex_iterator it(list.begin(), list.end(), name), end; it != end; ++it)
            sounds.emplace((*it)[1].str(), where);
    }
    ASSERT_GT(sounds.size(), 10u);
    for (const auto& [sound, where] : sounds) {
        auto audio = KelResource::GetAudioObject(ResourcesLoad::GroupSound, sound);
        // Fatal, because the next check reads through the pointer. A clip that fails to load is
        // not fatal, so the remaining sounds are still checked.
        ASSERT_NE(audio, nullptr) << "sound \"" << sound << "\" (cued at " << where << ") is not registered";
        EXPECT_TRUE(audio->ResourceAudioClip)
            << "sound \"" << sound << "\" (cued at " << where << ") does not load";
    }
}

} // namespace
