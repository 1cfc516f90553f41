/*
 * Starts the game with command-line arguments and judges it from outside, by its exit status, its
 * JSON report, its messages and its pictures. The first tests cover how a run ends or is refused;
 * one covers a save folder that cannot be written. The last three run the game twice and compare
 * the results byte for byte, so whatever may differ between the two runs, such as saved data, has
 * to be kept equal by the test.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(AppRunTest, HeadlessRunStopsAfterTheFramesAskedFor) {
    std::string dir = FreshFolder("frames");
    std::string report = dir + "/r.json";
    ASSERT_EQ(RunGame({"--headless", "--frames", "120", "--seed", "1", "--data-dir", dir, "--report", report,
                       "--screenshot", dir + "/s.png"}),
              0);
    eng::Value r;
    ASSERT_TRUE(ReadReport(report, r));
    EXPECT_EQ(r["frames"].AsInt(), 120);
    EXPECT_TRUE(r["log"].IsObject());
    EXPECT_FALSE(ReadWhole(dir + "/s.png").empty());
}

// The fresh folder serves as the asset root, so there is no scene to start from.
TEST(AppRunTest, MissingBootSceneEndsWithStatusOne) {
    std::string dir = FreshFolder("noboot");
    EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--assets", dir}), 1);
}

// A number that does not parse gives status 2, while asking for help counts as success.
TEST(AppRunTest, BadCommandLineIsRefused) {
    EXPECT_EQ(RunGame({"--frames", "lots"}), 2);
    EXPECT_EQ(RunGame({"--help"}), 0);
}

// Each refused start ends at once with its status and one message naming the cause.
TEST(AppRunTest, RefusedStartsEndWithTheirStatus) {
    std::string dir = FreshFolder("refusals");
    ASSERT_TRUE(WriteWhole(dir + "/file", "not a folder"));
    // The line has the shape of a press, but its coordinates are not finite numbers.
    ASSERT_TRUE(WriteWhole(dir + "/inf.txt", "10 down inf nan\n"));
    // The packaged content as links, without the finish banner.
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/assets");
    // The iterator gives a folder before its contents, so each target folder exists by the time
    // its files are linked.
    for (const auto& entry : fs::recursive_directory_iterator(COOKIE_ASSET_DIR)) {
        fs::path to = fs::path(dir) / "assets" / fs::relative(entry.path(), COOKIE_ASSET_DIR);
        if (entry.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(entry.path(), to);
    }
    // This removes the link only; the packaged file stays.
    std::filesystem::remove(dir + "/assets/Resources/Prefabs/InGame/Finish.json");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Bad arguments and unusable input files end with status 2. A report that cannot be written,
    // here because the folder "none" does not exist, and missing content end with status 1.
    const std::vector<Case> cases = {
        {{"--headless=no"}, 2, "--headless takes no value"},
        {{"--no-ads=yes"}, 2, "--no-ads takes no value"},
        {{"--headless", "--frames", "5", "--data-dir", dir + "/file"}, 2, "is not a folder"},
        {{"--headless", "--frames", "5", "--script", dir}, 2, "cannot read"},
        {{"--headless", "--frames", "5", "--script", dir + "/inf.txt"}, 2, "finite coordinates"},
        {{"--headless", "--frames", "5", "--data-dir", dir + "/d", "--report", dir + "/none/r.json"},
         1,
         "cannot write the report"},
        {{"--headless", "--autoplay=1", "--data-dir", dir + "/d", "--assets", dir + "/assets"},
         1,
         "Resources/Prefabs/InGame/Finish.json is missing"},
    };
    for (const Case& c : cases) {
        std::string err = dir + "/err.txt";
        EXPECT_EQ(RunGame(c.args, err), c.status) << c.message;
        // Five of the cases share status 2, so only the message shows that the run was refused for
        // the intended reason.
        EXPECT_NE(ReadWhole(err).find(c.message), std::string::npos) << ReadWhole(err);
    }
}

// A save folder whose four generations are all folders takes no save: the game says so on the
// screen over the play field (the first save comes as the first tutorial closes) and plays on, and
// the slots stay as they were.
TEST(AppRunTest, ASaveFolderThatTakesNoSaveShowsTheNoticeAndPlaysOn) {
    std::string dir = FreshFolder("nosave");
    // A file cannot be opened for writing where a folder has its name, so all four slots refuse
    // the save.
    for (int g = 0; g < 4; ++g)
        std::filesystem::create_directories(dir + "/D/CK00SDT" + std::to_string(g) + ".BIN");
    ASSERT_EQ(RunGame({"--headless", "--autoplay=1", "--seed", "5", "--frames", "300", "--data-dir",
                       dir + "/D", "--report", dir + "/r.json"}),
              0);
    eng::Value r;
    ASSERT_TRUE(ReadReport(dir + "/r.json", r));
    // Matching only the start accepts the play screen of either language.
    EXPECT_EQ(r["ui"].Items()[0]["path"].AsString().rfind("Resources/Prefabs/InGame/InGame", 0),
              0u); // playing
    bool shown = false;
    for (const eng::Value& node : r["ui"].Items())
        shown = shown || node["path"].AsString() == "Resources/Prefabs/Common/SaveNotice_eng";
    EXPECT_TRUE(shown);
    EXPECT_NE(r["screen"].Dump(0).find("Progress cannot be saved"), std::string::npos);
    // The game must not clear the folders away to make room for its save.
    for (int g = 0; g < 4; ++g)
        EXPECT_TRUE(std::filesystem::is_directory(dir + "/D/CK00SDT" + std::to_string(g) + ".BIN"));
}

// Both runs get the same seed and script but a data folder each, so the second does not start from
// what the first saved.
TEST(AppRunTest, SeededHeadlessRunsOfOneScriptMatch) {
    std::string dir = FreshFolder("determinism");
    std::string script = dir + "/play.txt";
    ASSERT_TRUE(WriteWhole(script, "# press, drag and let go twice\n"
                                   "30 down 288 300\n40 move 200 320\n60 up\n"
                                   "200 down 300 300\n210 move 380 300\n230 up\n"
                                   "400 quit\n"));
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        std::string data = dir + "/data" + std::to_string(run);
        std::string report = dir + "/r" + std::to_string(run) + ".json";
        ASSERT_EQ(RunGame({"--headless", "--seed", "42", "--script", script, "--data-dir", data, "--report",
                           report}),
                  0);
        reports[run] = ReadWhole(report);
    }
    EXPECT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
    eng::Value r;
    ASSERT_TRUE(ReadReport(dir + "/r0.json", r));
    // The quit comes at frame 400 and that frame still counts: frames 0 to 400 make 401.
    EXPECT_EQ(r["frames"].AsInt(), 401);
}

// Finished games keep replays whose names the report lists: a seeded run names them after the
// folder's contents, not the clock, so a repeat on the same folder gives the same bytes.
TEST(AppRunTest, SeededAutoplayedRunsGiveByteIdenticalReports) {
    std::string dir = FreshFolder("samebytes");
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        // The second run needs the same path and an empty folder again, because replay names
        // depend on the folder's contents.
        std::filesystem::remove_all(dir + "/D");
        std::string report = dir + "/r" + std::to_string(run) + ".json";
        ASSERT_EQ(RunGame({"--headless", "--seed", "9", "--autoplay=1", "--autoplay-cookies=6", "--data-dir",
                           dir + "/D", "--report", report}),
                  0);
        reports[run] = ReadWhole(report);
        // The wait is longer than a second, so even a name built from whole seconds of the clock
        // would differ between the reports.
        if (run == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // the clock moves on
    }
    eng::Value r;
    ASSERT_TRUE(ReadReport(dir + "/r0.json", r));
    // Without a kept replay the reports would match without putting its name to the test.
    ASSERT_EQ(r["replay"]["kept"].Items().size(), 1u);
    EXPECT_EQ(reports[0], reports[1]);
}

// Headless runs draw only the frames whose pixels are read; every result, and every picture taken,
// must be the same as when every frame is drawn.
TEST(AppRunTest, SkippingUndrawnFramesChangesNoResultAndNoPicture) {
    std::string dir = FreshFolder("drawskip");
    std::string script = dir + "/play.txt";
    ASSERT_TRUE(WriteWhole(script, "30 down 288 300\n40 move 200 320\n60 up\n"
                                   "90 screenshot " +
                                       dir +
                                       "/mid.png\n"
                                       "200 down 300 300\n210 move 380 300\n230 up\n"
                                       "300 quit\n"));
    std::string report[2], mid[2], last[2];
    for (int run = 0; run < 2; ++run) {
        const std::string n = std::to_string(run);
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "5",
                                         "--script",
                                         script,
                                         "--data-dir",
                                         dir + "/data" + n,
                                         "--report",
                                         dir + "/r" + n + ".json",
                                         "--screenshot",
                                         dir + "/last" + n + ".png"};
        // The first run skips the frames nobody reads; the second draws them all and serves as the
        // reference.
        if (run == 1) args.push_back("--draw-every-frame");
        ASSERT_EQ(RunGame(args), 0);
        report[run] = ReadWhole(dir + "/r" + n + ".json");
        // Both runs play the same script and so write the same mid.png; it has to be read before
        // the next run replaces it.
        mid[run] = ReadWhole(dir + "/mid.png");
        last[run] = ReadWhole(dir + "/last" + n + ".png");
    }
    EXPECT_FALSE(report[0].empty());
    EXPECT_EQ(report[0], report[1]);
    EXPECT_FALSE(mid[0].empty());
    // Comparing inside EXPECT_TRUE keeps the raw picture bytes out of the failure output.
    EXPECT_TRUE(mid[0] == mid[1]) << "the scripted picture differs";
    EXPECT_FALSE(last[0].empty());
    EXPECT_TRUE(last[0] == last[1]) << "the last frame's picture differs";
}

} // namespace
