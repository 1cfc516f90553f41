/*
 * Plays short input scripts through the menus in headless runs and judges each run only by the
 * report it leaves at the end. PlayMenu writes the script, runs the game, reads the report and
 * flattens its UI tree into paths, so a test asks whether a screen was up when the run quit, or
 * reads the saved record and the state of the desktop plug-in. As a report shows one moment, a
 * before and after takes two runs whose scripts share their opening lines. Runs share nothing
 * except a save folder passed in on purpose and the process's language variables, which some tests
 * change.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every node path of the report's UI tree, depth first.
void MenuPaths(const eng::Value& nodes, std::vector<std::string>& out) {
    // The recursion ends here, at a node whose children are not an array.
    if (!nodes.IsArray()) return;
    for (const eng::Value& n : nodes.Items()) {
        out.push_back(n["path"].AsString());
        MenuPaths(n["children"], out);
    }
}

// What a finished run hands to the tests: exit status, whole report and the flat list of UI paths.
// PlayMenu checks the report itself but leaves the status to the caller.
struct MenuRun {
    int status = -1;
    eng::Value report;
    std::vector<std::string> ui;
    // Compares whole paths, so "Title/Record" is not found when only "Title/Record_eng" is up. The
    // language tests depend on this to tell the two variants apart.
    bool Has(const std::string& path) const {
        for (const auto& p : ui)
            if (p == path) return true;
        return false;
    }
};

// Plays `script` from the title in a fresh save folder (or `dataDir`), with extra arguments.
MenuRun PlayMenu(const std::string& name, const std::string& script, std::vector<std::string> extra = {},
                 const std::string& dataDir = "") {
    const std::string dir = FreshFolder(name);
    EXPECT_TRUE(WriteWhole(dir + "/play.txt", script));
    std::vector<std::string> args{"--headless",
                                  "--seed",
                                  "1",
                                  "--data-dir",
                                  dataDir.empty() ? dir + "/data" : dataDir,
                                  "--script",
                                  dir + "/play.txt",
                                  "--report",
                                  dir + "/r.json"};
    // With no --lang among the extra arguments, the language is left to the environment.
    args.insert(args.end(), extra.begin(), extra.end());
    MenuRun r;
    r.status = RunGame(args);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(ReadReport(dir + "/r.json", r.report));
    EXPECT_EQ(r.report["log"]["errors"].AsInt(), 0) << name;
    MenuPaths(r.report["ui"], r.ui);
    return r;
}

const std::string kTitlePath = "Resources/Prefabs/Title/Title";

// A title button and the page it opens. The path carries no language suffix; the test adds "_eng"
// itself.
struct PageCase {
    const char* button;
    const char* page;
};
const PageCase kPages[] = {{"ButtonRecord", "Resources/Prefabs/Title/Record"},
                           {"ButtonTrophy", "Resources/Prefabs/Title/Challenge"},
                           {"ButtonSetting", "Resources/Prefabs/Title/Setting"},
                           {"ButtonOther", "Resources/Prefabs/Title/Other"}};

// Two runs for each page: the first quits at frame 120 with the page up, the second taps back at
// frame 100 and quits at 180. Checking that the other screen is absent shows that the pages
// replace each other and do not stack.
TEST(MenuPagesRunTest, EachTitleButtonOpensItsPageAndBackReturnsToTheTitle) {
    for (const PageCase& c : kPages) {
        const std::string open = std::string("40 tap ") + c.button + "\n";
        // English is the default language, whose screens are the "_eng" variants.
        MenuRun shown = PlayMenu(std::string("open_") + c.button, open + "120 quit\n", {"--lang", "en"});
        EXPECT_EQ(shown.status, 0);
        EXPECT_TRUE(shown.Has(std::string(c.page) + "_eng")) << c.button;
        EXPECT_FALSE(shown.Has(kTitlePath + "_eng")) << c.button;
        MenuRun back = PlayMenu(std::string("back_") + c.button, open + "100 tap ButtonBack\n180 quit\n",
                                {"--lang", "en"});
        EXPECT_TRUE(back.Has(kTitlePath + "_eng")) << c.button;
        EXPECT_FALSE(back.Has(std::string(c.page) + "_eng")) << c.button;
    }
}

TEST(MenuPagesRunTest, TrophyTabsSwitchBetweenTheTwoLists) {
    MenuRun r = PlayMenu("tabs", "40 tap ButtonTrophy\n100 tap TabMission\n160 quit\n", {"--lang", "en"});
    EXPECT_TRUE(r.Has("Resources/Prefabs/Title/ChallengeMission_eng"));
    // Repeats the first script and adds the tap back, because the earlier run has already ended.
    r = PlayMenu("tabs_back", "40 tap ButtonTrophy\n100 tap TabMission\n160 tap TabChallenge\n220 quit\n",
                 {"--lang", "en"});
    EXPECT_TRUE(r.Has("Resources/Prefabs/Title/Challenge_eng"));
}

TEST(MenuPagesRunTest, JapaneseUsesThePlainScreensByOptionOrBySystemLanguage) {
    MenuRun r = PlayMenu("lang_ja", "40 tap ButtonRecord\n120 quit\n", {"--lang", "ja"});
    EXPECT_TRUE(r.Has("Resources/Prefabs/Title/Record"));
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // No --lang here, so LANG decides. LC_ALL and LC_MESSAGES are cleared first because by POSIX
    // rules they take precedence over LANG.
    r = PlayMenu("lang_env", "60 quit\n");
    EXPECT_TRUE(r.Has(kTitlePath));
    ::setenv("LANG", "en_GB.UTF-8", 1);
    // LANG stays en_GB when the test ends. It belongs to the whole process, so later tests that
    // pass no --lang run under it.
    r = PlayMenu("lang_env_en", "60 quit\n");
    EXPECT_TRUE(r.Has(kTitlePath + "_eng"));
}

TEST(MenuPagesRunTest, LanguagesWithoutScreensOfTheirOwnShowEnglish) {
    // The desktop cards speak English then too: the screens must not be the Japanese ones.
    for (const char* lang : {"zh", "ko"}) {
        MenuRun r =
            PlayMenu(std::string("lang_") + lang, "40 tap ButtonRecord\n120 quit\n", {"--lang", lang});
        EXPECT_TRUE(r.Has("Resources/Prefabs/Title/Record_eng")) << lang;
        EXPECT_FALSE(r.Has("Resources/Prefabs/Title/Record")) << lang;
    }
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    MenuRun r = PlayMenu("lang_env_ko", "60 quit\n");
    ::setenv("LANG", "en_GB.UTF-8", 1);
    // This judges the run made under ko_KR, which was over before LANG was set back.
    EXPECT_TRUE(r.Has(kTitlePath + "_eng"));
}

// The three runs share one save folder and their order matters. Two presses end at 1, so the next
// run starts from 1 and its single press gives 0; the last run presses nothing and must still read
// 0.
TEST(MenuPagesRunTest, SoundButtonPressedTwiceReturnsAndTheSaveHoldsEachPress) {
    const std::string data = FreshFolder("sound_data");
    MenuRun twice =
        PlayMenu("sound_twice", "40 tap ButtonSetting\n100 tap SoundButton\n130 tap SoundButton\n160 quit\n",
                 {}, data);
    EXPECT_EQ(twice.report["record"]["opsd"].AsInt(), 1);
    MenuRun once = PlayMenu("sound_once", "40 tap ButtonSetting\n100 tap SoundButton\n160 quit\n", {}, data);
    EXPECT_EQ(once.report["record"]["opsd"].AsInt(), 0);
    MenuRun again = PlayMenu("sound_again", "30 quit\n", {}, data);
    EXPECT_EQ(again.report["record"]["opsd"].AsInt(), 0) << "the option was on disk";
}

} // namespace

namespace {

TEST(MenuPagesRunTest, ServicePagesOfTheDesktopPlugInStayOpenUntilTheBackKey) {
    struct Case {
        const char* name;
        std::string open;   // taps that open the page
        const char* sheet;  // what the plug-in shows while it is open
        const char* behind; // the screen under it
    } cases[] = {
        {"leaderboard", "40 tap LeaderboardsButton\n", "leaderboard", "Resources/Prefabs/Title/Title_eng"},
        {"achievements", "40 tap ButtonOther\n100 tap ButtonAchievement\n", "achievements",
         "Resources/Prefabs/Title/Other_eng"}};
    for (const Case& c : cases) {
        // A tap while the page is open reaches nothing below it.
        MenuRun open =
            PlayMenu(std::string("svc_open_") + c.name,
                     c.open + "200 tap ButtonBack\n240 tap ButtonRecord\n300 quit\n", {"--lang", "en"});
        // Had the taps gone through, ButtonRecord would have left the title, or ButtonBack the
        // achievements' parent page, and the screen behind would no longer be found.
        EXPECT_EQ(open.report["desktopScreens"]["open"].AsString(), c.sheet) << c.name;
        EXPECT_TRUE(open.Has(c.behind)) << c.name;
        MenuRun closed = PlayMenu(std::string("svc_closed_") + c.name, c.open + "200 key back\n300 quit\n",
                                  {"--lang", "en"});
        EXPECT_EQ(closed.report["desktopScreens"]["open"].AsString(), "none") << c.name;
        EXPECT_TRUE(closed.Has(c.behind)) << "the back key closes the page only, " << c.name;
    }
}

// Three runs, one for each condition: the plain title, the title with --no-ads, and a started game
// with ads still allowed.
TEST(MenuPagesRunTest, TheTitleShowsTheHouseBannerUnlessAdsAreOff) {
    MenuRun ads = PlayMenu("banner", "60 quit\n");
    EXPECT_TRUE(ads.report["desktopScreens"]["banner"].AsBool());
    MenuRun none = PlayMenu("banner_off", "60 quit\n", {"--no-ads"});
    EXPECT_FALSE(none.report["desktopScreens"]["banner"].AsBool());
    MenuRun game = PlayMenu("banner_game", "40 tap ButtonStart\n120 quit\n");
    EXPECT_FALSE(game.report["desktopScreens"]["banner"].AsBool()) << "the play field has no banner";
}

} // namespace

namespace {

TEST(MenuPagesRunTest, AHintVideoClosedEarlyGrantsNothingAndOneWatchedToTheEndDoes) {
    // The shared way to the video: mission list at frame 10, first mission at 20, hint button at
    // 60. The three runs differ only in what follows.
    const std::string toHint = "10 tap ButtonMission\n20 tap Button1_on\n60 tap hintButton\n";
    MenuRun playing = PlayMenu("video_playing", toHint + "200 quit\n", {"--lang", "en"});
    EXPECT_EQ(playing.report["desktopScreens"]["open"].AsString(), "video") << "busy while it plays";
    // Runs on to frame 450, as the watched run does, so a reward that came late in spite of the
    // back key would show up here.
    MenuRun closed = PlayMenu("video_closed", toHint + "200 key back\n450 quit\n", {"--lang", "en"});
    EXPECT_EQ(closed.report["desktopScreens"]["open"].AsString(), "none");
    EXPECT_EQ(closed.report["desktopScreens"]["videoReward"].AsInt(), 0);
    // Null means that the record holds no value for the hint at all, which is stricter than
    // reading 0.
    EXPECT_TRUE(closed.report["record"]["ssmih1"].IsNull()) << "closed early: the hint stays locked";
    MenuRun watched = PlayMenu("video_watched", toHint + "450 quit\n", {"--lang", "en"});
    EXPECT_EQ(watched.report["desktopScreens"]["videoReward"].AsInt(), 1);
    EXPECT_EQ(watched.report["record"]["ssmih1"].AsInt(), 1);
}

} // namespace

namespace {

// The tutorial pops in from nothing: the first press on its OK counts however soon it comes, a
// tap (the pointer: mouse or finger) or Enter / a controller's Start at the frame it shows.
TEST(MenuPagesRunTest, ATutorialsOkTakesThePressMadeTheFrameItShows) {
    struct Case {
        const char* name;
        const char* press;
    };
    // A key or pad line names no button, so a wait for ButtonClose goes before it under the same
    // frame number. The tap names its target itself. Frame 71 is the press at 41 plus 30.
    const Case cases[] = {{"tap", "41 tap ButtonClose\n"},
                          {"enter", "41 wait ButtonClose\n41 key enter\n"},
                          {"pad", "41 wait ButtonClose\n41 pad start\n"}};
    for (const Case& c : cases) {
        // The run ends 30 frames after the press, however long the tutorial took to show.
        MenuRun r = PlayMenu(std::string("tutorial_first_") + c.name,
                             std::string("40 tap ButtonStart\n") + c.press + "71 quit\n", {"--lang", "en"});
        // Three signs that the press counted: the tutorial is recorded, its screen is gone and the
        // game has moved on to play.
        EXPECT_EQ(r.report["record"]["ttot1"].AsInt(), 1) << c.name;
        EXPECT_FALSE(r.Has("Resources/Prefabs/Ingame/Tutorial1_eng")) << c.name << ": still on screen";
        EXPECT_EQ(r.report["game"]["state"].AsString(), "GAME_MAIN") << c.name;
    }
}

// Both runs leave the tutorial up until frame 200. The first quits there with nothing recorded,
// the second closes it and finds 1, so it is the closing that records it and not the showing.
TEST(MenuPagesRunTest, AFirstTutorialInEitherLanguageCountsOnlyOnceClosed) {
    for (const char* lang : {"en", "ja"}) {
        MenuRun open = PlayMenu(std::string("tutorial_open_") + lang, "40 tap ButtonStart\n200 quit\n",
                                {"--lang", lang});
        EXPECT_TRUE(open.report["record"]["ttot1"].IsNull()) << "still on screen, " << lang;
        MenuRun closed = PlayMenu(std::string("tutorial_closed_") + lang,
                                  "40 tap ButtonStart\n200 tap ButtonClose\n260 quit\n", {"--lang", lang});
        EXPECT_EQ(closed.report["record"]["ttot1"].AsInt(), 1) << lang;
    }
}

} // namespace
