/*
 * Checks how KelBuildSettings reads its values from the resource root, with the project's own
 * settings, a file of bad values and a file that does not exist. Load returns a separate copy of
 * the named file, while Get returns a shared instance that stays until Reset. Problems show up in
 * the log's warning and error counts, so the fixture sets these to zero first.
 */
#include "framework/services/KelBuildSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

namespace {

class KelBuildSettingsTest : public ::testing::Test {
protected:
    KelBuildSettingsTest() : m_root(eng::Resources::Root()) {
        eng::Log::SetQuiet(true);
        eng::Log::ResetCounts();
    }
    ~KelBuildSettingsTest() override {
        // The root goes back before the shared settings are dropped, so a later Get() reads from
        // the usual place.
        eng::Resources::SetRoot(m_root);
        KelBuildSettings::Reset();
        eng::Log::SetQuiet(false);
    }
    std::string m_root;
};

TEST_F(KelBuildSettingsTest, TheShippedSettingsAreCompleteAndWellShaped) {
    eng::Resources::SetRoot(COOKIE_TEST_DATA "/../../assets");
    // Without it, Get() could return settings loaded earlier from another root.
    KelBuildSettings::Reset();
    const KelBuildSettings& s = KelBuildSettings::Get();
    EXPECT_EQ(eng::Log::WarningCount(), 0);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
    for (const std::string* v :
         {&s.playerClass, &s.activityField, &s.systemBridgeClass, &s.adBridgeClass, &s.leaderboardId})
        EXPECT_FALSE(v->empty());
    // A page is a web address, a page of the content, or none where the project has none.
    for (const std::string* url : {&s.developerPageUrl, &s.privacyPolicyUrl, &s.reviewPageUrl})
        EXPECT_TRUE(url->empty() || url->starts_with("https://") ||
                    (url->starts_with("Resources/") && eng::Resources::Exists(*url)))
            << *url;
    EXPECT_FALSE(s.privacyPolicyUrl.empty()) << "the privacy text is always there";
    // Catches one ad id pasted into both fields.
    EXPECT_NE(s.adMobBanner, s.adMobMovie);
}

TEST_F(KelBuildSettingsTest, IdsOfTheWrongShapeOrMissingValuesAreReported) {
    eng::Resources::SetRoot(COOKIE_TEST_DATA);
    KelBuildSettings s = KelBuildSettings::Load("Settings/BadIds");
    // appId with "/" instead of "~", a 37-character banner, a non-hex Adfurikun id, no adBridgeClass.
    EXPECT_EQ(eng::Log::WarningCount(), 4);
    // A value of the wrong shape is reported but still loaded as written, whereas a missing one
    // stays empty.
    EXPECT_EQ(s.adMobAppId, "ca-app-pub-0000000000000000/0000000000"); // kept: the plug-in decides
    EXPECT_EQ(s.adBridgeClass, "");
    EXPECT_EQ(s.adfuriNative, "000000000000000000000002");
}

TEST_F(KelBuildSettingsTest, AMissingFileLeavesEverythingEmpty) {
    eng::Resources::SetRoot(COOKIE_TEST_DATA);
    KelBuildSettings s = KelBuildSettings::Load("Settings/NoSuchFile");
    // A missing file counts as one error, not one for each field.
    EXPECT_EQ(eng::Log::ErrorCount(), 1);
    EXPECT_EQ(s.adMobAppId, "");
    EXPECT_EQ(s.playerClass, "");
}

} // namespace
