/*
 * Covers the registry that maps a group and a key to a resource and loads or drops whole groups.
 * Registration stores a path, loading fills in the object, unloading empties it but keeps the
 * path, and releasing forgets the group. Paths under "Resources/" load from the packaged folder,
 * "Data/" files are read as streams, and other template paths go through the catalogue, whose
 * answers arrive on later frames. Results are seen through the typed getters and through the debug
 * log, which the tests search for request, warning and error texts.
 */
#include "framework/resource/KelResource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetCatalog.h"
#include "engine/platform/Resources.h"
#include "framework/core/KelDebug.h"
#include "framework/resource/KelResObjectAudio.h"
#include "framework/resource/KelResObjectFont.h"
#include "framework/resource/KelResObjectStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A content folder with a template, a sound, a data file and a catalogue.
class KelResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        // The root is global to the process, so the old one is remembered here and put back in
        // TearDown.
        m_oldRoot = eng::Resources::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_root = fs::temp_directory_path() / ("kelres_" + std::to_string(::getpid()));
        Write("Resources/Prefabs/A.json", R"({"name": "A"})");
        Write("Resources/Sounds/score.wav", "RIFF");
        Write("Data/cookie_data.bytes", "abc");
        // The index maps a catalogue key to a file beside it: "Prefabs/Cat" leads to cat.json, the
        // object named "Cat".
        Write("Catalog/index.json", R"({"Prefabs/Cat": "cat.json"})");
        Write("Catalog/cat.json", R"({"name": "Cat"})");
        eng::Resources::SetRoot(m_root.string());
        // Anything cached under the previous root would hide the files just written.
        eng::Resources::ClearCache();
        eng::AssetCatalog::SetFolder("");
        KelResource::ClearForTest();
        KelDebug::ClearForTest();
    }
    void TearDown() override {
        KelResource::ClearForTest();
        eng::AssetCatalog::Reset();
        eng::Engine::Get().Reset();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
        // The folder goes last, after the registry is cleared and the root no longer points into
        // it.
        fs::remove_all(m_root);
        eng::Log::SetQuiet(false);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel) << text;
    }
    // Counts the entries of the Default type that contain the text. Each comparison adds 0 or 1,
    // and the log is not cleared between calls, so counts grow over a test.
    static int Count(const std::string& text) {
        int n = 0;
        for (const auto& e : KelDebug::GetLogInfos(LogInfo::TypeFlags::Default))
            n += e.MessageText.find(text) != std::string::npos;
        return n;
    }
    // Advances the engine by a sixtieth of a second; pending loads finish in such steps.
    static void Frame() { eng::Engine::Get().Frame(1.0f / 60); }

    fs::path m_root;
    std::string m_oldRoot;
};

TEST_F(KelResourceTest, FirstRegistrationKeepsItsPath) {
    EXPECT_TRUE(KelResource::AddResObjectWithGroup("G", "a", "Resources/Prefabs/A"));
    EXPECT_FALSE(KelResource::AddResObjectWithGroup("G", "a", "Resources/Prefabs/B"));
    // Keys are unique within a group, so group "H" may use "a" again for another path.
    EXPECT_TRUE(KelResource::AddResObjectWithGroup("H", "a", "Resources/Prefabs/B"));
    EXPECT_EQ(KelResource::GetResourcePath("G", "a"), "Resources/Prefabs/A");
    EXPECT_EQ(KelResource::GetResourcePath("G", "zz"), "");
    EXPECT_EQ(KelResource::GetObject("G", "a"), nullptr); // registered, not loaded
}

TEST_F(KelResourceTest, GroupLifeCycle) {
    int calls = 0;
    // An unknown group is ignored: its callback is not run, and it does not count as busy
    // afterwards.
    KelResource::LoadGroup("Nope", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(KelResource::LoadBusyGroup("Nope"));

    KelResource::AddResObjectWithGroup("G", "a", "Resources/Prefabs/A");
    KelResource::LoadGroup("G", [&] { ++calls; });
    // A packaged group is complete when LoadGroup returns, callback included, without a frame in
    // between.
    EXPECT_EQ(calls, 1);
    auto tmpl = KelResource::GetObject("G", "a");
    ASSERT_TRUE(tmpl);
    eng::SceneObject* o = tmpl->Instantiate();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Name(), "A");

    KelResource::LoadGroup("G"); // loaded already: nothing more
    EXPECT_EQ(Count("ResLoadReq("), 1);

    // Unloading drops the object and keeps the registration, which is why the path still answers
    // and the group can be loaded a second time. ReleaseGroup below removes both.
    KelResource::UnLoadGroup("G");
    EXPECT_EQ(KelResource::GetObject("G", "a"), nullptr);
    EXPECT_EQ(KelResource::GetResourcePath("G", "a"), "Resources/Prefabs/A");
    KelResource::LoadGroup("G");
    EXPECT_NE(KelResource::GetObject("G", "a"), nullptr);

    KelResource::ReleaseGroup("G");
    EXPECT_FALSE(KelResource::ExistGroup("G"));
    EXPECT_EQ(KelResource::GetObject("G", "a"), nullptr);
    KelResource::ReleaseGroup("G"); // twice: nothing
}

// Text, font and audio members load again after their group is unloaded, as templates do.
TEST_F(KelResourceTest, EveryKindOfMemberLoadsAgainAfterAnUnload) {
    Write("Resources/Texts/t.txt", "hello");
    Write("Resources/font/f.otf", "OTTO");
    KelResource::AddResObjectTextWithGroup("G", "t", "Resources/Texts/t");
    KelResource::AddResObjectFontWithGroup("G", "f", "Resources/font/f");
    KelResource::AddResObjectAudioWithGroup("G", "s", "Resources/Sounds/score");
    KelResource::LoadGroup("G");
    // One request per member, three in all; the reload brings the running total to 6.
    ASSERT_EQ(Count("ResLoadReq("), 3);
    KelResource::UnLoadGroup("G");
    EXPECT_EQ(KelResource::GetRowData("G", "t"), nullptr);
    // The audio member itself outlives the unload and reports that it is not loaded, whereas the
    // getter for raw data returns null.
    EXPECT_FALSE(KelResource::GetAudioObject("G", "s")->IsLoaded());
    KelResource::LoadGroup("G");
    EXPECT_EQ(Count("ResLoadReq("), 6);
    const std::vector<uint8_t>* text = KelResource::GetRowData("G", "t");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->begin(), text->end()), "hello");
    EXPECT_TRUE(KelResource::GetFontObject("G", "f")->IsLoaded());
    EXPECT_TRUE(KelResource::GetAudioObject("G", "s")->IsLoaded());
}

TEST_F(KelResourceTest, LookupByKeyStopsAtTheFirstGroupThatHasIt) {
    KelResource::AddResObjectWithGroup("First", "a", "Resources/Prefabs/A");
    KelResource::AddResObjectWithGroup("Second", "a", "Resources/Prefabs/A");
    // Just the second group is loaded. The search by key still stops at "First", which has the key
    // but no object, and returns null instead of moving on.
    KelResource::LoadGroup("Second");
    EXPECT_EQ(KelResource::GetObject("a"), nullptr);
    auto errors = KelDebug::GetLogInfos(LogInfo::TypeFlags::Error);
    ASSERT_FALSE(errors.empty());
    // The error names the group where the search stopped.
    EXPECT_NE(errors.back().MessageText.find("<< GetObject Not found(First)(a)"), std::string::npos);
    KelResource::LoadGroup("First");
    EXPECT_NE(KelResource::GetObject("a"), nullptr);
    EXPECT_EQ(KelResource::GetObject("none"), nullptr);
}

TEST_F(KelResourceTest, ResourcePlacesAndFontTypes) {
    KelResObject packaged("k", "Resources/Audio/score");
    EXPECT_TRUE(packaged.IsResourcesFolder());
    // The "Resources/" prefix marks a packaged path and is cut from the load name; a catalogue key
    // is passed on whole.
    EXPECT_EQ(packaged.LoadName(), "Audio/score");
    KelResObject catalogue("k", "Prefabs/Cat");
    EXPECT_FALSE(catalogue.IsResourcesFolder());
    EXPECT_EQ(catalogue.LoadName(), "Prefabs/Cat");

    KelResObjectFont tmp("f", "Resources/font/sdf.asset");
    // The ".asset" ending selects the TMP_FONT type and is removed from the load name. A path
    // without it stays a plain FONT.
    EXPECT_EQ(tmp.LoadName(), "font/sdf");
    EXPECT_EQ(tmp.mType, KelResObjectFont::eTYPE::TMP_FONT);
    KelResObjectFont plain("f", "Resources/font/rounded-l-mplus-1c-heavy");
    EXPECT_EQ(plain.LoadName(), "font/rounded-l-mplus-1c-heavy");
    EXPECT_EQ(plain.mType, KelResObjectFont::eTYPE::FONT);
}

TEST_F(KelResourceTest, StreamsReadFromTheDataFolderAndRefuseEscapes) {
    KelResource::AddResObjectStreamWithGroup("S", "d", "Data/cookie_data.bytes");
    EXPECT_EQ(KelResource::GetRowData("S", "d"), nullptr); // not loaded yet
    KelResource::LoadGroup("S");
    const auto* bytes = KelResource::GetRowData("S", "d");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "abc");

    // A missing file, a path that climbs out of the root and an absolute path each end without
    // data and with an error in the log.
    for (const char* bad : {"Data/missing.bytes", "../outside.bytes", "/etc/hostname"}) {
        KelResObjectStream s("x", bad);
        s.Load();
        EXPECT_EQ(s.RowData(), nullptr) << bad;
    }
    EXPECT_GE(KelDebug::GetLogInfos(LogInfo::TypeFlags::Error).size(), 3u);
}

TEST_F(KelResourceTest, CatalogueLoadsFinishOnLaterFrames) {
    KelResource::AddResObjectWithGroup("C", "cat", "Prefabs/Cat");
    KelResource::AddResObjectWithGroup("C", "bad", "Prefabs/NotThere");
    KelResource::LoadAsyncGroup("C");
    EXPECT_TRUE(KelResource::LoadBusyGroup("C"));
    // While the group is busy its objects read as null, so callers must wait for LoadBusyGroup to
    // turn false.
    EXPECT_EQ(KelResource::GetObject("C", "cat"), nullptr);
    // The limit of five frames turns a load that never finishes into a failed check below instead
    // of an endless loop.
    for (int i = 0; i < 5 && KelResource::LoadBusyGroup("C"); ++i)
        Frame();
    EXPECT_FALSE(KelResource::LoadBusyGroup("C"));
    auto cat = KelResource::GetObject("C", "cat");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->Instantiate()->Name(), "Cat");
    // A key the catalogue does not know still ends its load: the group stops being busy, the
    // object stays null and a warning names the key.
    EXPECT_EQ(KelResource::GetObject("C", "bad"), nullptr);
    bool warned = false;
    for (const auto& w : KelDebug::GetLogInfos(LogInfo::TypeFlags::Warning))
        warned = warned || w.MessageText.find("ResLoadReq InvalidKey(Prefabs/NotThere)") != std::string::npos;
    EXPECT_TRUE(warned);

    // Released while on its way: the answer finds nothing to fill.
    KelResource::AddResObjectWithGroup("D", "cat", "Prefabs/Cat");
    KelResource::LoadGroup("D");
    KelResource::ReleaseGroup("D");
    // Two frames give the late answer time to arrive; the test passes by getting through them.
    Frame();
    Frame();
}

TEST_F(KelResourceTest, AsyncPackagedLoadIsBusyUntilALaterFrame) {
    KelResource::AddResObjectAudioWithGroup("A", "score", "Resources/Sounds/score");
    KelResource::LoadAsyncGroup("A");
    // The async call defers even a packaged file, which LoadGroup would have finished at once.
    EXPECT_TRUE(KelResource::LoadBusyGroup("A"));
    Frame();
    EXPECT_FALSE(KelResource::LoadBusyGroup("A"));
    auto audio = KelResource::GetAudioObject("A", "score");
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->ResourceAudioClip);
    // The getters check the kind of member, so asking for a font under an audio key gives null.
    EXPECT_EQ(KelResource::GetFontObject("A", "score"), nullptr);

    KelResObject never("n", "Resources/Prefabs/A");
    // Empties the log so that the zero below speaks for Unload alone: a member that was never
    // loaded has nothing to report.
    KelDebug::ClearForTest();
    never.Unload();
    EXPECT_EQ(KelDebug::LogCount(), 0u);
}

} // namespace
