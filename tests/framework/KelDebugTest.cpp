/*
 * Checks the debug log that KelDebug keeps in memory and the objects that exist only in a
 * development build. Entries and the build mode are static state, so the fixture clears the log
 * and turns development mode on around each test. Log, LogW, LogE and LogFormat add entries, and
 * GetLogInfos reads them back filtered by kind. In a release build nothing is stored, and
 * KelDevelopObject removes its object.
 */
#include "framework/core/KelDebug.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Value.h"
#include "framework/core/KelDevelopObject.h"

#include <gtest/gtest.h>

namespace {

class KelDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        KelDebug::ClearForTest();
        KelDebug::SetDevelopBuild(true);
    }
    void TearDown() override {
        // A test may have left release mode on, which would make later logging store nothing.
        KelDebug::SetDevelopBuild(true);
        KelDebug::ClearForTest();
        eng::Log::SetQuiet(false);
    }
};

TEST_F(KelDebugTest, KeepsTheLastHundredEntries) {
    for (int i = 1; i <= 150; ++i)
        KelDebug::Log(std::to_string(i));
    EXPECT_EQ(KelDebug::LogCount(), 100u);
    auto entries = KelDebug::GetLogInfos(LogInfo::TypeFlags::Default);
    ASSERT_EQ(entries.size(), 100u);
    // With 150 entries and room for 100, the oldest 50 are dropped, so the list runs from 51 to
    // 150.
    EXPECT_EQ(entries.front().MessageText, "51");
    EXPECT_EQ(entries.back().MessageText, "150");
}

TEST_F(KelDebugTest, FiltersByKindAndMarksWarningsAndErrors) {
    KelDebug::Log("plain");
    EXPECT_TRUE(KelDebug::GetLogInfos(LogInfo::TypeFlags::Warning).empty());
    KelDebug::LogW("careful");
    KelDebug::LogE("broken");
    auto warnings = KelDebug::GetLogInfos(LogInfo::TypeFlags::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The mark and the colour are part of the stored text, so code that searches entries has to
    // allow for them.
    EXPECT_EQ(warnings[0].MessageText, "<color=#808000>[WRN]careful</color>");
    auto errors = KelDebug::GetLogInfos(LogInfo::TypeFlags::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].MessageText, "<color=#804000>[ERR]broken</color>");
    // Zero names no kind and acts as no filter, so the plain entry comes back too.
    EXPECT_EQ(KelDebug::GetLogInfos(static_cast<LogInfo::TypeFlags>(0)).size(), 3u);
}

TEST_F(KelDebugTest, ReleaseBuildRecordsNothingButStillCountsProblems) {
    KelDebug::SetDevelopBuild(false);
    // The counts are shared with earlier tests and must start from zero here.
    eng::Log::ResetCounts();
    KelDebug::Log("a");
    KelDebug::LogFormat("{0}", {"b"});
    KelDebug::LogW("c");
    KelDebug::LogE("d");
    EXPECT_EQ(KelDebug::LogCount(), 0u);
    EXPECT_EQ(eng::Log::WarningCount(), 1);
    EXPECT_EQ(eng::Log::ErrorCount(), 1);
}

TEST_F(KelDebugTest, FormatsCompositePlaceholders) {
    // Arguments may be used in another order and more than once.
    EXPECT_EQ(KelDebug::Format("{1}-{0}-{0}", {"a", "b"}), "b-a-a");
    // An index without an argument, a name in place of a number and an unclosed brace all stay in
    // the text unchanged.
    EXPECT_EQ(KelDebug::Format("{2} {x} {", {"a"}), "{2} {x} {");
    KelDebug::LogFormat("n={0}", {"3"});
    EXPECT_EQ(KelDebug::GetLogInfos(LogInfo::TypeFlags::Default).back().MessageText, "n=3");
}

TEST_F(KelDebugTest, ADevelopmentObjectGoesWithItsChildrenInAReleaseBuildOnly) {
    eng::Value description;
    std::string error;
    ASSERT_TRUE(eng::Value::Parse(
        R"({"name": "DebugPanel", "components": [{"type": "KelDevelopObject"}],
            "children": [{"name": "Button"}]})",
        description, error))
        << error;
    for (bool develop : {true, false}) {
        KelDebug::SetDevelopBuild(develop);
        eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(description, "test", nullptr);
        ASSERT_NE(o, nullptr);
        // Handles turn false once their object is destroyed, so they can be tested after the
        // frame, when raw pointers might dangle.
        eng::Handle<eng::SceneObject> panel = o->GetHandle(), child = o->Find("Button")->GetHandle();
        // Removal is finished only after a frame has run.
        eng::Engine::Get().Frame(1.0f / 60);
        EXPECT_EQ(static_cast<bool>(panel), develop) << (develop ? "debug" : "release");
        EXPECT_EQ(static_cast<bool>(child), develop) << (develop ? "debug" : "release");
        // In the development pass the panel survives, so it is cleared before the release pass
        // builds its own.
        eng::Engine::Get().Reset();
    }
}

} // namespace
