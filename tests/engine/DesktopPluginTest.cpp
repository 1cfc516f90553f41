/*
 * Drives the desktop plug-in the way the game does, by method name on an object handle, and checks
 * its answers, the files it leaves and the sheets it shows. The fixture gives each test its own
 * folder, hand-moved clocks and a launcher that only records. Make builds a plug-in from those
 * settings and Act calls its activity object; building a second one on the same folder stands for
 * a later run. The input tests at the end add fed pointer and back-key events, which the sheets
 * must take before the game sees them.
 */
#include "engine/platform/DesktopPlugin.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using eng::DesktopPlugin;
using eng::PluginArgs;
using eng::PluginValue;

// A desktop plug-in on a fresh temporary data folder, with clocks the test moves by hand.
class DesktopPluginTest : public ::testing::Test {
protected:
    // Two random numbers in the folder name keep test processes that run side by side apart. The
    // data folder itself is not made here, because one test checks that the plug-in makes it.
    DesktopPluginTest() {
        std::random_device rd;
        m_root = fs::temp_directory_path() / ("cookie-plugin-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_root);
        eng::Log::SetQuiet(true);
        m_plugin = Make((m_root / "data").string());
    }
    // Removal reports through an error code instead of throwing, since an exception leaving a
    // destructor would end the process.
    ~DesktopPluginTest() override {
        eng::Log::SetQuiet(false);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Builds a plug-in and points m_act and m_bridge at its objects. The handles belong to the
    // newest plug-in, so the result has to go into m_plugin before Act is used again. The folder,
    // m_ads and m_today are read here once; changing them later takes another Make.
    std::unique_ptr<DesktopPlugin> Make(const std::string& dataDir) {
        DesktopPlugin::Settings s;
        s.dataDir = dataDir;
        s.home = (m_root / "home").string();
        // The clocks capture the fixture, not a value, so a test moves time for a running plug-in
        // by assigning m_seconds or m_frames.
        s.seconds = [this] { return m_seconds; };
        s.frames = [this] { return m_frames; };
        // Answers as if the program had started and keeps its arguments for the test to compare.
        s.launch = [this](const std::vector<std::string>& args) {
            m_launched.push_back(args);
            return true;
        };
        s.ads = m_ads;
        if (m_today) s.today = m_today;
        auto plugin = std::make_unique<DesktopPlugin>(std::move(s));
        m_act = plugin->GetStaticObject("a.Player", "currentActivity");
        m_bridge = plugin->NewObject("a.Bridge");
        return plugin;
    }

    // An empty result means the call itself failed: unknown method, arguments that do not fit, or
    // work that could not be done. It is different from a call that answers false or 0.
    std::optional<PluginValue> Act(const char* method, PluginArgs args = {}) {
        return m_plugin->Call(m_act, method, args);
    }
    // Takes the answer without checking for one, so the method must be known to succeed. An answer
    // of another type makes std::get throw, which fails the test.
    bool Bool(const char* method) { return std::get<bool>(*Act(method)); }
    int Int(const char* method) { return std::get<int32_t>(*Act(method)); }
    std::string Text(fs::path file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Connects and moves the frame clock on by exactly the pending time. The ASSERT leaves only
    // this helper on failure, not the test that called it.
    void SignIn() {
        Act("KELPlayGameConnect", {false});
        m_frames += DesktopPlugin::kSignInFrames;
        ASSERT_EQ(Int("KELPlayGameConnectResult"), 0);
    }

    fs::path m_root;
    double m_seconds = 0;
    long m_frames = 0;
    std::vector<std::vector<std::string>> m_launched;
    bool m_ads = true;
    // Left unset, the plug-in keeps its own source for the date.
    std::function<std::string()> m_today;
    std::unique_ptr<DesktopPlugin> m_plugin;
    eng::PluginObject m_act = 0;
    eng::PluginObject m_bridge = 0;
};

TEST(DesktopPluginPaths, DataFolderRules) {
    // The app configuration is global, so it is saved here and put back at the end for the tests
    // that follow.
    const eng::AppConfig saved = eng::App::Config();
    eng::AppConfig config;
    config.dataFolder = "stacker-saves";
    eng::App::SetConfig(config);
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/d/saves", "/x", "/h", "/d/saves"},
        {"", "/x", "/h", "/x/stacker-saves"},
        {"", "", "/h", "/h/.local/share/stacker-saves"},
        {"", "relative/xdg", "/h", "/h/.local/share/stacker-saves"}, // the XDG rules ignore a relative value
        {"", "", "", ""},
    };
    // The first usable source wins: the explicit folder as it stands, then the XDG folder plus the
    // app's folder name, then .local/share under home. With none of them the result is empty.
    for (const Case& c : cases)
        EXPECT_EQ(DesktopPlugin::ResolveDataFolder(c.dataDir, c.xdg, c.home), c.expected)
            << c.dataDir << c.xdg;
    eng::App::SetConfig(saved);
}

TEST_F(DesktopPluginTest, LocalDataPathIsMadeOnFirstUse) {
    fs::path folder = m_root / "data";
    // Building the plug-in must not touch the disk; the folder appears with the first call that
    // needs it.
    EXPECT_FALSE(fs::exists(folder));
    auto path = m_plugin->Call(m_bridge, "GetLocalDataPath", {});
    ASSERT_TRUE(path);
    EXPECT_EQ(std::get<std::string>(*path), folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(std::get<std::string>(*m_plugin->Call(m_bridge, "GetExternalFilesPath", {})), folder.string());
    EXPECT_EQ(std::get<std::string>(*m_plugin->Call(m_bridge, "ExternalLocalStorageDirectory", {})),
              (m_root / "home").string());
}

TEST_F(DesktopPluginTest, ADataFolderThatCannotBeMadeFailsTheCall) {
    // A plain file stands where the parent folder should be, so no folder can be made below it.
    // Both asking for the path and writing an event then fail.
    std::ofstream(m_root / "file") << "x";
    m_plugin = Make((m_root / "file" / "data").string());
    EXPECT_FALSE(m_plugin->Call(m_bridge, "GetLocalDataPath", {}));
    EXPECT_FALSE(Act("KELTrackEvent", {std::string("e")}));
}

TEST_F(DesktopPluginTest, CallsThatDoNotFitFail) {
    EXPECT_FALSE(Act("KELNoSuchMethod"));
    EXPECT_FALSE(Act("KELTrackEvent"));                           // missing argument
    EXPECT_FALSE(Act("KELTrackEvent", {int32_t(3)}));             // wrong type
    EXPECT_FALSE(Act("KELAdSetAppIDAdMob", {std::string("id")})); // one short
    EXPECT_FALSE(Act("GetLocalDataPath"));                        // a bridge method on the activity
    // The same check the other way round: an activity method on the bridge.
    EXPECT_FALSE(m_plugin->Call(m_bridge, "KELAdBannerShow", {}));
    EXPECT_FALSE(m_plugin->Call(999, "GetLocalDataPath", {}));
    EXPECT_TRUE(Act("KELPlayGameLeaderboardsSubmit", {std::string("b"), int32_t(5)})); // an int fits a long
    // Handle 0 stands for no object, which is also what the fixture's handles start as.
    EXPECT_EQ(m_plugin->GetStaticObject("a.Player", ""), 0);
    EXPECT_EQ(m_plugin->NewObject(""), 0);
}

TEST_F(DesktopPluginTest, AnalyticsAppendsOneJsonLinePerEvent) {
    ASSERT_TRUE(Act("KELTrackEvent", {std::string("tutorial_end")}));
    // The byte 0xff is not valid UTF-8, and JSON text must be. The event still has to be written
    // as a line that parses, with its quotes escaped.
    ASSERT_TRUE(Act("KELTrackEvent", {std::string("bad \xff byte \"quoted\"")}));
    std::ifstream in(m_root / "data" / DesktopPlugin::kAnalyticsFile);
    std::vector<nlohmann::json> lines;
    // Parsing without exceptions turns a bad line into a discarded value, so the checks below can
    // report it.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "tutorial_end");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u); // 2024-01-02T03:04:05Z
    ASSERT_FALSE(lines[1].is_discarded());
    EXPECT_NE(lines[1]["name"].get<std::string>().find("\"quoted\""), std::string::npos);
}

// Without --data-dir the log goes to the state folder, and one an earlier version kept beside the
// saves moves there with its lines.
TEST_F(DesktopPluginTest, AnalyticsGoToTheStateFolder) {
    const eng::AppConfig saved = eng::App::Config();
    eng::AppConfig config;
    config.dataFolder = "stacker";
    eng::App::SetConfig(config);
    fs::create_directories(m_root / "xdata" / "stacker");
    std::ofstream(m_root / "xdata" / "stacker" / DesktopPlugin::kAnalyticsFile) << "{\"name\":\"old\"}\n";
    // No dataDir is set, which is what selects the XDG folders. This plug-in is separate from the
    // fixture's and needs its own activity handle.
    DesktopPlugin::Settings s;
    s.xdgDataHome = (m_root / "xdata").string();
    s.xdgStateHome = (m_root / "xstate").string();
    s.home = (m_root / "home").string();
    DesktopPlugin plugin(std::move(s));
    const auto act = plugin.GetStaticObject("a.Player", "currentActivity");
    EXPECT_TRUE(plugin.Call(act, "KELTrackEvent", {std::string("new")}));
    EXPECT_FALSE(fs::exists(m_root / "xdata" / "stacker" / DesktopPlugin::kAnalyticsFile));
    const std::string log = Text(m_root / "xstate" / "stacker" / DesktopPlugin::kAnalyticsFile);
    // The old line comes first, so the move has to happen before the new event is appended.
    EXPECT_TRUE(log.starts_with("{\"name\":\"old\"}\n")) << log;
    EXPECT_NE(log.find("\"new\""), std::string::npos) << log;
    // Only the log moves; the saves stay in the data folder.
    EXPECT_EQ(plugin.DataFolder(), (m_root / "xdata" / "stacker").string());
    eng::App::SetConfig(saved);
}

TEST_F(DesktopPluginTest, SignInIsPendingForAFewFrames) {
    // The result is -1 before any request, 1 while one is pending and 0 once signed in.
    EXPECT_EQ(Int("KELPlayGameConnectResult"), -1);
    EXPECT_FALSE(Bool("KELPlayGameIsSignIn"));
    ASSERT_TRUE(Act("KELPlayGameConnect", {false}));
    // The request is made at frame 0, so frames 0 to kSignInFrames - 1 are pending. The loop ends
    // with m_frames at kSignInFrames, the first frame that is signed in.
    for (int i = 0; i < DesktopPlugin::kSignInFrames; ++i, ++m_frames) {
        EXPECT_EQ(Int("KELPlayGameConnectResult"), 1) << i;
        EXPECT_FALSE(Bool("KELPlayGameIsSignIn"));
    }
    EXPECT_EQ(Int("KELPlayGameConnectResult"), 0);
    EXPECT_TRUE(Bool("KELPlayGameIsSignIn"));
    Act("KELPlayGameConnect", {false}); // asking again does not sign out
    EXPECT_EQ(Int("KELPlayGameConnectResult"), 0);
}

TEST_F(DesktopPluginTest, AchievementsAndBestScoresAreKeptAcrossRuns) {
    Act("KELPlayGameAchievementUnlock", {std::string("early")}); // signed out: dropped
    SignIn();
    // This is 2^40 + 3, too large for 32 bits. Cut to 32 bits it would become 3, and the score of
    // 10 sent next would wrongly beat it.
    int64_t big = (int64_t(1) << 40) + 3;
    ASSERT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("a1")}));
    // An empty id is accepted but not stored: the file below lists a1 alone.
    ASSERT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("")}));
    ASSERT_TRUE(Act("KELPlayGameLeaderboardsSubmit", {std::string("board"), big}));
    ASSERT_TRUE(
        Act("KELPlayGameLeaderboardsSubmit", {std::string("board"), int64_t(10)})); // lower: kept best
    ASSERT_TRUE(Act("KELPlayGameLeaderboardsSubmit", {std::string("other"), int64_t(7)}));

    fs::path file = m_root / "data" / DesktopPlugin::kGameServiceFile;
    // The += works on a temporary copy of the path, so file keeps its name. No temporary file may
    // remain after a finished write.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
    nlohmann::json j = nlohmann::json::parse(Text(file), nullptr, false);
    EXPECT_EQ(j["achievements"], nlohmann::json::array({"a1"}));
    EXPECT_EQ(j["leaderboards"]["board"].get<int64_t>(), big);
    EXPECT_EQ(j["leaderboards"]["other"].get<int64_t>(), 7);

    // A later run reads the file back and keeps adding to it.
    m_plugin = Make((m_root / "data").string());
    // The sign-in is not kept between runs, so the new plug-in needs its own before it stores
    // anything.
    SignIn();
    ASSERT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("a2")}));
    // 11 is below the best score read back from the file, so big has to survive.
    ASSERT_TRUE(Act("KELPlayGameLeaderboardsSubmit", {std::string("board"), int64_t(11)}));
    j = nlohmann::json::parse(Text(file), nullptr, false);
    EXPECT_EQ(j["achievements"], nlohmann::json::array({"a1", "a2"}));
    EXPECT_EQ(j["leaderboards"]["board"].get<int64_t>(), big);
}

TEST_F(DesktopPluginTest, AFailedWriteKeepsTheOldFile) {
    SignIn();
    ASSERT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("a1")}));
    fs::path file = m_root / "data" / DesktopPlugin::kGameServiceFile;
    // Taken after a good write, this is the content that has to survive the failed one.
    std::string before = Text(file);
    // A file-size limit below the new file's size: its write fails, as on a full disk.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit goes down to 16 bytes. Keeping the hard limit lets an ordinary process
    // raise the soft one again. With SIGXFSZ ignored, a write past the limit returns an error
    // instead of ending the process.
    struct rlimit small {
        16, saved.rlim_max
    };
    setrlimit(RLIMIT_FSIZE, &small);
    // The limit holds for every file the process writes, including test output sent to a file. So
    // the result is only stored here, and the checks wait until the limit is back.
    const bool written = Act("KELPlayGameAchievementUnlock", {std::string("a2")}).has_value();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Text(file), before);
    // The failed attempt must clean up after itself as well as spare the old file.
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(DesktopPluginTest, ABrokenFileIsMovedAsideNotOverwritten) {
    fs::create_directories(m_root / "data");
    fs::path file = m_root / "data" / DesktopPlugin::kGameServiceFile;
    // The text stops before its closing brackets, like a file cut short.
    std::ofstream(file) << "{\"achievements\": [\"a1\"";
    // The fixture's plug-in was built before this file existed, so the file is read during sign-in
    // rather than at construction.
    SignIn();
    fs::path aside = fs::path(file) += ".broken";
    EXPECT_EQ(Text(aside), "{\"achievements\": [\"a1\"");
    ASSERT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("a2")}));
    nlohmann::json j = nlohmann::json::parse(Text(file), nullptr, false);
    // The new file starts from nothing: a1 stays in the set-aside copy and is not merged in.
    EXPECT_EQ(j["achievements"], nlohmann::json::array({"a2"}));
}

TEST_F(DesktopPluginTest, AFileNestedTooDeepIsBrokenToo) {
    fs::create_directories(m_root / "data");
    fs::path file = m_root / "data" / DesktopPlugin::kGameServiceFile;
    // The brackets are balanced, so depth is the only thing wrong here. It has to be refused like
    // any other broken file, not followed down 50000 levels.
    const std::string deep = "{\"achievements\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    std::ofstream(file) << deep;
    SignIn();
    EXPECT_EQ(Text(fs::path(file) += ".broken"), deep);
}

// Only a file that was read and does not parse goes aside; one that cannot be read stays as it is,
// and the run keeps its achievements in memory.
TEST_F(DesktopPluginTest, AnUnreadableFileIsLeftAloneAndTheStateKeptInMemory) {
    fs::path file = m_root / "data" / DesktopPlugin::kGameServiceFile;
    fs::create_directories(file / "inside"); // a folder where the file should be: cannot be read
    // The warning count is shared by the whole process, so it starts from zero for the check
    // below.
    eng::Log::ResetCounts();
    SignIn();
    // Unlocking succeeds although nothing can be saved, unlike a failed write over a file that
    // could be read.
    EXPECT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("a1")}));
    EXPECT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("a2")}));
    // One warning covers the sign-in and both unlocks together; it is not repeated for each save.
    EXPECT_EQ(eng::Log::WarningCount(), 1);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(fs::exists(fs::path(file) += ".broken"));
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
}

TEST_F(DesktopPluginTest, ServicePagesStayOpenUntilClosedAndListWhatTheFileKeeps) {
    int day = 1;
    // The lambda refers to day, so raising day changes the date of later calls. It has to be set
    // before Make, which hands it to the plug-in.
    m_today = [&day] { return "2026-01-0" + std::to_string(day); };
    m_plugin = Make((m_root / "data").string());
    SignIn();
    // Days 1 to 4 get 100, 300, 300 and 200, and day ends at 5, the date of the achievement.
    for (int64_t score : {100, 300, 300, 200}) {
        ASSERT_TRUE(Act("KELPlayGameLeaderboardsSubmit", {std::string("board"), score}));
        ++day;
    }
    ASSERT_TRUE(Act("KELPlayGameAchievementUnlock", {std::string("a1")}));
    m_plugin = Make((m_root / "data").string()); // the pages read the file of an earlier run

    // Taken after the last Make, because the screens belong to the plug-in that Make replaces.
    // There is no sign-in in this run, and the pages open all the same.
    eng::DesktopScreens& screens = m_plugin->Screens();
    ASSERT_TRUE(Act("KELPlayGameOpenLeaderboardsUI", {std::string("")}));
    m_seconds = 100; // a page has no time limit
    EXPECT_TRUE(Bool("KELPlayGameLeaderboardsUIBusy"));
    ASSERT_EQ(screens.Scores().size(), 3u) << "a score submitted twice is listed once";
    // Best first: 300 with the date it was first reached, day 2 and not day 3, then 200, then 100
    // from day 1.
    EXPECT_EQ(screens.Scores()[0].score, 300);
    EXPECT_EQ(screens.Scores()[0].date, "2026-01-02");
    EXPECT_EQ(screens.Scores()[1].score, 200);
    EXPECT_EQ(screens.Scores()[2].date, "2026-01-01");
    EXPECT_TRUE(screens.Close());
    EXPECT_FALSE(Bool("KELPlayGameLeaderboardsUIBusy"));

    ASSERT_TRUE(Act("KELPlayGameOpenAchievementUI"));
    EXPECT_TRUE(Bool("KELPlayGameAchievementUIBusy"));
    // The page may list other achievements too, so the flag makes sure that a1 was really among
    // them.
    bool listed = false;
    for (const auto& row : screens.Achievements())
        if (row.id == "a1") {
            listed = true;
            EXPECT_TRUE(row.earned);
            EXPECT_EQ(row.date, "2026-01-05");
        }
    EXPECT_TRUE(listed);
    EXPECT_TRUE(screens.Close());
    EXPECT_FALSE(Bool("KELPlayGameAchievementUIBusy"));
}

TEST_F(DesktopPluginTest, InterstitialClosesAfterTwoSecondsOrByItself) {
    const char* setup[] = {"KELAdSetUnitIDAdMobBanner", "KELAdSetIDAdfurikunNative"};
    for (const char* m : setup)
        EXPECT_TRUE(Act(m, {std::string("id")}));
    EXPECT_TRUE(Act("KELAdSetGameScreenSizeAdMob", {int32_t(576), int32_t(1024)}));
    EXPECT_TRUE(Act("KELAdCreate"));
    EXPECT_TRUE(Act("KELAdBannerShow"));
    EXPECT_TRUE(m_plugin->Screens().BannerShown());

    eng::DesktopScreens& screens = m_plugin->Screens();
    // The first pass closes the ad by hand at the earliest moment; the second leaves it alone
    // until its full time has passed.
    for (bool byHand : {true, false}) {
        m_seconds = 10;
        EXPECT_FALSE(Bool("KELAdMobInterstitialAdBusy"));
        Act("KELAdMobInterstitialAdShow");
        EXPECT_TRUE(Bool("KELAdMobInterstitialAdBusy"));
        m_seconds = 10 + eng::DesktopScreens::kInterstitialCloseAfter - 0.01;
        // A refused Close must leave the ad open, which the next line checks.
        EXPECT_FALSE(screens.Close()) << "too early to close";
        EXPECT_TRUE(Bool("KELAdMobInterstitialAdBusy"));
        m_seconds = 10 + eng::DesktopScreens::kInterstitialCloseAfter;
        if (byHand)
            EXPECT_TRUE(screens.Close());
        else
            m_seconds = 10 + eng::DesktopScreens::kInterstitialSeconds;
        // No frame runs in between: the clock alone ends the ad when the plug-in is next asked.
        EXPECT_FALSE(Bool("KELAdMobInterstitialAdBusy"));
    }
    EXPECT_EQ(Int("KELAdMobVideoAdReward"), 0); // an interstitial earns nothing
}

TEST_F(DesktopPluginTest, VideoRewardsOnlyWhenWatchedToTheEnd) {
    eng::DesktopScreens& screens = m_plugin->Screens();
    m_seconds = 1;
    Act("KELAdMobVideoAdShow");
    EXPECT_TRUE(Bool("KELAdMobVideoAdBusy"));
    EXPECT_EQ(Int("KELAdMobVideoAdPlaying"), 1);
    m_seconds = 4;
    EXPECT_TRUE(screens.Close()) << "a video may be closed at any time";
    EXPECT_FALSE(Bool("KELAdMobVideoAdBusy"));
    EXPECT_EQ(Int("KELAdMobVideoAdReward"), 0) << "closed early: no reward";

    // The clock still stands at 4, so this video runs from 4 to 4 + kVideoSeconds.
    Act("KELAdMobVideoAdShow");
    m_seconds = 5;
    Act("KELAdMobVideoAdShow"); // pressed again while playing: no restart
    // Had the press at 5 restarted the video, it would run one second longer and still be busy
    // here.
    m_seconds = 4 + eng::DesktopScreens::kVideoSeconds;
    EXPECT_FALSE(Bool("KELAdMobVideoAdBusy"));
    EXPECT_EQ(Int("KELAdMobVideoAdPlaying"), 0);
    EXPECT_NE(Int("KELAdMobVideoAdReward"), 0);
    Act("KELAdMobVideoAdShow"); // the next video starts without a reward
    EXPECT_EQ(Int("KELAdMobVideoAdReward"), 0);
    EXPECT_EQ(Int("KELAdMobNativeAdType"), 0);
}

TEST_F(DesktopPluginTest, WithoutAdsNothingShowsAndARewardComesAtOnce) {
    m_ads = false;
    // The ads setting is read when a plug-in is built, so the fixture's first one would still show
    // ads.
    m_plugin = Make((m_root / "data").string());
    Act("KELAdBannerShow");
    EXPECT_FALSE(m_plugin->Screens().BannerShown());
    Act("KELAdMobInterstitialAdShow");
    EXPECT_FALSE(Bool("KELAdMobInterstitialAdBusy"));
    Act("KELAdMobVideoAdShow");
    EXPECT_FALSE(Bool("KELAdMobVideoAdBusy"));
    EXPECT_NE(Int("KELAdMobVideoAdReward"), 0);
}

TEST_F(DesktopPluginTest, OnlyPlainWebAddressesReachTheBrowserAsOneArgument) {
    const std::string saved = eng::Resources::Root();
    // The canonical path has no links or dot parts, so the file addresses built from it name the
    // content folder exactly.
    const std::string content = fs::canonical(COOKIE_ASSET_DIR).string();
    eng::Resources::SetRoot(content);
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://cookie-stack.example/privacy", true},
        {"HTTP://example.com/a?b=c&d=$(x)", true},
        {"file:///etc/passwd", false},
        {"file://" + content + "/Resources/Docs/privacy.html", true}, // the game's own page
        {"file://" + content + "/Resources/Docs/../../../../etc/passwd", false},
        {"file://" + content + "/Resources/Settings/Build.json", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    // A refused address must start nothing. An accepted one arrives whole as a single argument
    // after xdg-open, with characters such as $( ) unchanged, so no shell may come between.
    for (const Case& c : cases) {
        m_launched.clear();
        EXPECT_EQ(m_plugin->OpenUrl(c.url), c.opens) << c.url;
        if (c.opens)
            EXPECT_EQ(m_launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        else
            EXPECT_TRUE(m_launched.empty()) << c.url;
        // The game says it opened the page, and only then.
        EXPECT_EQ(m_plugin->Screens().OpenedNoticeShown(), c.opens) << c.url;
        // Lets the notice run out. Otherwise a refused address right after an opened one would
        // still find the earlier notice showing.
        m_seconds += eng::DesktopScreens::kOpenedSeconds;
    }
    eng::Resources::SetRoot(saved);
}

TEST_F(DesktopPluginTest, HeadlessRunsNeverStartTheBrowser) {
    eng::Options options;
    options.headless = true;
    options.dataDir = (m_root / "data").string();
    // Built from options instead of Make, so the fixture's recording launcher is not in place.
    auto plugin = DesktopPlugin::FromOptions(options);
    EXPECT_TRUE(plugin->OpenUrl("https://example.com")); // handed over, logged only
    EXPECT_EQ(plugin->DataFolder(), (m_root / "data").string());
}

TEST_F(DesktopPluginTest, NoPluginOptionLeavesTheRunWithout) {
    eng::Options saved = eng::App::GetOptions();
    eng::Options options;
    options.noPlugin = true;
    eng::App::SetOptions(options);
    // Drops the shared plug-in, so that the next Get goes by the options just set.
    eng::Plugin::Reset();
    EXPECT_EQ(eng::Plugin::Get(), nullptr);

    options.noPlugin = false;
    options.dataDir = (m_root / "data").string();
    eng::App::SetOptions(options);
    eng::Plugin::Reset();
    ASSERT_NE(eng::Plugin::Get(), nullptr);
    auto bridge = eng::Plugin::Get()->NewObject("a.Bridge");
    EXPECT_EQ(std::get<std::string>(*eng::Plugin::Get()->Call(bridge, "GetLocalDataPath", {})),
              (m_root / "data").string());
    // The shared plug-in works in this test's folder, which the fixture is about to delete, so it
    // must not stay for later tests.
    eng::Plugin::Reset();
    eng::App::SetOptions(saved);
}

} // namespace

namespace {

// A pointer press and release through the frame's input, as the frame loop hands it to the sheets.
class DesktopSheetInputTest : public DesktopPluginTest {
protected:
    // Input and screen size are global. At 576 x 1024 the play area fills the window, so no
    // margins shift the buttons.
    DesktopSheetInputTest() {
        eng::Input::Reset();
        eng::Screen::SetSize(576, 1024);
    }
    ~DesktopSheetInputTest() override { eng::Input::Reset(); }
    // One frame: what was fed, as the sheets leave it to the game.
    void Frame() {
        // Fed events become this frame's input first; only then can the sheets take their share.
        // The game would look at the input after both steps.
        eng::Input::BeginFrame();
        m_plugin->Screens().TakeInput();
    }
    // Press and release go into separate frames, and the game may see neither. Different points
    // for the two make a press that slides on or off a button.
    void Click(eng::Vec2 down, eng::Vec2 up) {
        eng::Input::FeedMove(down);
        eng::Input::FeedDown(down);
        Frame();
        EXPECT_FALSE(eng::Input::PointerDown() || eng::Input::PointerHeld()) << "the game saw the press";
        eng::Input::FeedMove(up);
        eng::Input::FeedUp(up);
        Frame();
        EXPECT_FALSE(eng::Input::PointerUp()) << "the game saw the release";
    }
    eng::Rect Button(const std::string& name) {
        for (const auto& b : m_plugin->Screens().Buttons())
            if (b.name == name) return b.rect;
        // Marks the test as failed but lets it go on with an empty rectangle.
        ADD_FAILURE() << "no button " << name;
        return {};
    }
    static eng::Vec2 Centre(eng::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
};

TEST_F(DesktopSheetInputTest, EverySheetClosesWithAClickOnItsCloseButtonAndOnlyThen) {
    using Sheet = eng::DesktopScreens::Sheet;
    struct Case {
        const char* open;
        Sheet sheet;
        double wait; // seconds before the close button shows
    } cases[] = {
        {"KELPlayGameOpenLeaderboardsUI", Sheet::Leaderboard, 0},
        {"KELPlayGameOpenAchievementUI", Sheet::Achievements, 0},
        {"KELAdMobInterstitialAdShow", Sheet::Interstitial, eng::DesktopScreens::kInterstitialCloseAfter},
        {"KELAdMobVideoAdShow", Sheet::Video, 0},
        {"KELExitDialog", Sheet::Quit, 0}};
    eng::DesktopScreens& screens = m_plugin->Screens();
    int quits = 0;
    screens.SetQuitHandler([&quits] { ++quits; });
    for (const Case& c : cases) {
        m_seconds = 50;
        // The leaderboard call needs a board argument and the others take none; a wrong argument
        // list would fail the call and open nothing.
        Act(c.open, std::string(c.open).find("Leaderboards") != std::string::npos
                        ? PluginArgs{std::string("")}
                        : PluginArgs{});
        ASSERT_EQ(screens.Open(), c.sheet) << c.open;
        if (c.wait > 0) {
            EXPECT_TRUE(screens.Buttons().empty()) << c.open << ": no close button yet";
        }
        m_seconds += c.wait;
        const eng::Rect close = Button("ButtonClose");
        Click(Centre(close), {close.x - 10, close.y}); // let go off the button: no click
        EXPECT_EQ(screens.Open(), c.sheet) << c.open;
        // The point lies on the sheet but off the button, so a release on the button alone must
        // not count as a click.
        Click({288, 300}, Centre(close)); // pressed elsewhere
        EXPECT_EQ(screens.Open(), c.sheet) << c.open;
        Click(Centre(close), Centre(close));
        EXPECT_EQ(screens.Open(), Sheet::None) << c.open;
    }
    EXPECT_EQ(quits, 0) << "closing the quit card stays";
    EXPECT_FALSE(Bool("KELExitDialogPushOk"));
}

TEST_F(DesktopSheetInputTest, TheQuitCardsQuitButtonQuitsAndTheRestOfAPressStaysOnTheSheet) {
    eng::DesktopScreens& screens = m_plugin->Screens();
    int quits = 0;
    screens.SetQuitHandler([&quits] { ++quits; });
    Act("KELExitDialog");
    // The position is read while the card is open, since the button is listed only as long as its
    // sheet shows.
    const eng::Vec2 quit = Centre(Button("ButtonQuit"));
    Click(quit, quit);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Bool("KELExitDialogPushOk"));
    EXPECT_EQ(screens.Open(), eng::DesktopScreens::Sheet::None);

    // The back key closes a sheet; a press made on it and held after it went stays its own.
    Act("KELPlayGameOpenLeaderboardsUI", {std::string("")});
    eng::Input::FeedDown({288, 300});
    Frame();
    eng::Input::FeedBack();
    Frame();
    EXPECT_EQ(screens.Open(), eng::DesktopScreens::Sheet::None);
    // The sheet used up the back key, so the game must not also act on it.
    EXPECT_FALSE(eng::Input::BackPressed());
    Frame();
    EXPECT_FALSE(eng::Input::PointerHeld()) << "the held press began on the sheet";
    // The sheet owns the press through its release, even with the sheet long closed; otherwise the
    // game would get a release without a press.
    eng::Input::FeedUp({288, 300});
    Frame();
    EXPECT_FALSE(eng::Input::PointerUp());
    eng::Input::FeedDown({288, 300});
    Frame();
    EXPECT_TRUE(eng::Input::PointerDown()) << "the next press is the game's";
}

} // namespace
