/*
 * Builds a small content folder on disk, points the engine's resource root at it and drives the
 * resource loader frame by frame until it no longer reports itself busy. The tables written in
 * SetUp decide what the loader meets: rows that lead to files, empty rows, and a row naming a
 * table that does not exist. The resource root, its cache and the resource registry outlive a
 * single test, so they are prepared before each one and put back or cleared after it.
 */
#include "game/common/ResourcesLoad.h"
#include "engine/core/Engine.h"
#include "engine/platform/Report.h"
#include "engine/platform/Resources.h"
#include "framework/core/KelDebug.h"
#include "framework/resource/KelResource.h"
#include "game/common/GameExtData.h"
#include "tests/game/GameTableBytes.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using GM::Common::GameExtData;
using GM::Common::ResourcesLoad;
using LoadSeq = ResourcesLoad::eSEQ;

// A content folder with the tables a boot needs, one cookie template, one sound and no other
// template: every other registered resource is missing.
class ResourcesLoadTest : public ::testing::Test, public RecordFixture {
protected:
    void SetUp() override {
        // The old root is read first, because SetRoot below replaces it and TearDown has to
        // restore it.
        m_oldRoot = eng::Resources::Root();
        m_root = fs::path(folder.Folder()) / "content";
        GameTableBytes cookies{{{"prefab", true}, {"type"}, {"price"}, {"group"}},
                               {{std::string("RlCookieA"), 1, 10, 1}, {std::string(""), 0, 0, 0}}};
        // Row 1 names a content table and a basket, row 2 names nothing, row 3 repeats row 1's
        // table without a basket, and row 4 names a table that is never written to the folder.
        GameTableBytes missions{{{"mission_id"}, {"cookie_deta", true}, {"basket", true}},
                                {{1, std::string("rl_mission_a"), std::string("rl_plate")},
                                 {2, std::string(""), std::string("")},
                                 {3, std::string("rl_mission_a"), std::string("")},
                                 {4, std::string("rl_mission_missing"), std::string("")}}};
        GameTableBytes sequence{{{"cookie_01", true}}, {{std::string("RlCookieA")}}};
        Write("Data/cookie_data.bytes", cookies.Bytes());
        Write("Data/mission_data.bytes", missions.Bytes());
        Write("Data/rl_mission_a.bytes", sequence.Bytes());
        Write("Resources/Prefabs/Ingame/RlCookieA.json", R"({"name": "RlCookieA"})");
        Write("Resources/Audio/kakon.wav", "RIFF");
        eng::Resources::SetRoot(m_root.string());
        eng::Resources::ClearCache();
        KelResource::ClearForTest();
        KelDebug::ClearForTest();
    }
    void TearDown() override {
        KelResource::ClearForTest();
        eng::Engine::Get().Reset();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
        eng::Report::RemoveSection("record");
    }
    void Write(const std::string& rel, const std::string& text) {
        Write(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        // An output stream creates no folders, so the parent path must exist before the file is
        // opened.
        fs::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void Frame() { eng::Engine::Get().Frame(1.0f / 60); }

    fs::path m_root;
    std::string m_oldRoot;
};

TEST_F(ResourcesLoadTest, LoadsInThreeStagesAndReachesTheEndDespiteMissingResources) {
    ResourcesLoad loader;
    loader.Initialize();
    EXPECT_EQ(KelResource::GetResourcePath("BOOT", "font"), "Resources/font/rounded-l-mplus-1c-heavy");
    EXPECT_EQ(KelResource::GetResourcePath("BOOTSD", "score"), "Resources/Audio/score");

    std::vector<LoadSeq> seen;
    int frames = 0;
    bool busy = true;
    // The cap of 100 frames turns a loader that never finishes into a failed assertion below
    // instead of a hanging test.
    while (busy && frames < 100) {
        // The stage is read before IsBusy is called, so it is the stage the call began in, even if
        // the call moves on to another.
        LoadSeq before = loader.Seq();
        busy = loader.IsBusy();
        if (frames == 0) {
            EXPECT_TRUE(busy) << "busy on the first call even when everything is there";
        }
        if (!busy) {
            EXPECT_EQ(before, LoadSeq::COOKIE_LOAD);
        }
        seen.push_back(before);
        Frame();
        ++frames;
    }
    ASSERT_FALSE(busy) << "loading never ended";
    EXPECT_EQ(seen.front(), LoadSeq::BOOT_LOAD);
    EXPECT_FALSE(loader.IsBusy()); // stays over

    // The tables, the cookie with its skins, and the mission content.
    EXPECT_EQ(GameExtData::Get("cookie_dat").GetRowCount(), 2u);
    EXPECT_EQ(GameExtData::Get("mission_data").GetRowCount(), 4u);
    EXPECT_EQ(GameExtData::Get("rl_mission_a").GetStr("cookie_01", 0), "RlCookieA");
    EXPECT_EQ(GameExtData::Get("rl_mission_missing").GetName(), "");
    EXPECT_TRUE(KelResource::GetObject("COOKIE", "RlCookieA") != nullptr);
    // The folder holds no file for this skin, so the lookup shows that the name was registered,
    // not that anything was loaded.
    EXPECT_EQ(KelResource::GetResourcePath("COOKIE", "RlCookieA_3"), "Resources/Prefabs/Ingame/RlCookieA_3");
    EXPECT_EQ(KelResource::GetResourcePath("COOKIE", "rl_plate"), "Resources/Prefabs/Ingame/rl_plate");
    EXPECT_EQ(KelResource::GetResourcePath("COOKIE", "rl_mission_a"), "Data/rl_mission_a.bytes");
    EXPECT_EQ(KelResource::GetResourcePath("COOKIE", ""), ""); // the empty rows register nothing
    // An empty prefab name joined with a skin suffix would give a name such as "_2", so this
    // catches an empty row that was expanded into skins.
    EXPECT_EQ(KelResource::GetResourcePath("COOKIE", "_2"), "");

    // The record was loaded last and shows in the report.
    EXPECT_TRUE(eng::Report::Build(0)["record"].IsObject());
}

} // namespace
