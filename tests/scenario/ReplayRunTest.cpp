/*
 * Plays games, replays the files they leave behind and checks that the outcome is the same, then
 * checks which replay files the program turns away. Every test starts from a fresh folder, runs
 * the program headless and judges it from outside, by exit status, JSON report and the files on
 * disk. In the two autoplay tests a recorded run writes to folder D, its replay file is picked
 * from D/replays, and a second run plays that file into folder B beside it. The two reports are
 * then compared section by section, so the recording must have ended before its replay is looked
 * up.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The newest replay kept in a save folder.
std::string NewestReplay(const std::string& data) {
    // A directory listing comes in no fixed order, hence the sort below. "Newest" means last by
    // path, so this holds only while replay names sort by age. The "saved" subfolder is not a
    // regular file and is skipped. With no replay the result is an empty string, which callers
    // assert against; a missing replays folder throws instead.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(data + "/replays"))
        if (e.is_regular_file()) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files.empty() ? "" : files.back();
}

// Replays `file` headless in a fresh folder; the report.
eng::Value Replay(const std::string& dir, const std::string& file, const std::string& name) {
    // The report lies beside the data folder, not in it, so that folder does not yet hold anything
    // when the replay starts.
    const std::string report = dir + "/" + name + ".json";
    EXPECT_EQ(RunGame({"--headless", "--replay", file, "--data-dir", dir + "/" + name, "--report", report}),
              0);
    eng::Value r;
    EXPECT_TRUE(ReadReport(report, r)) << name;
    return r;
}

// The replayed run ends as the original did: the same game, the same records saved, the same
// finished-game entry as the autoplayer lists it.
void ExpectSameGame(const eng::Value& original, const eng::Value& replayed) {
    EXPECT_EQ(replayed["game"].Dump(), original["game"].Dump());
    EXPECT_EQ(replayed["record"].Dump(), original["record"].Dump());
    // These assertions guard the indexing below. Being in a helper, a failed one leaves only this
    // function, and the calling test goes on.
    ASSERT_EQ(original["replay"]["games"].Items().size(), 1u);
    ASSERT_EQ(replayed["replay"]["games"].Items().size(), 1u);
    EXPECT_EQ(replayed["replay"]["games"][size_t(0)].Dump(), original["replay"]["games"][size_t(0)].Dump());
    EXPECT_TRUE(replayed["replay"]["kept"].Items().empty()) << "a replay keeps no replay of its own";
}

TEST(ReplayRunTest, AnAutoplayedEndlessGameOnAnOldSaveReplaysToTheSameGameAndRecords) {
    const std::string dir = FreshFolder("replay_endless");
    const std::string data = dir + "/D";
    // A first game leaves records behind; the second starts from them, and so must its replay.
    // The cookie budget keeps both games short whatever the seed.
    ASSERT_EQ(
        RunGame({"--headless", "--autoplay=1", "--autoplay-cookies=12", "--seed", "5", "--data-dir", data}),
        0);
    // The same data folder with another seed: this run finds the records of the first.
    ASSERT_EQ(RunGame({"--headless", "--autoplay=1", "--autoplay-cookies=12", "--seed", "3", "--data-dir",
                       data, "--report", dir + "/a.json"}),
              0);
    eng::Value original;
    ASSERT_TRUE(ReadReport(dir + "/a.json", original));
    const std::string file = NewestReplay(data);
    ASSERT_FALSE(file.empty());
    // Compared as text, so the report must spell the path just as the directory listing does.
    EXPECT_EQ(original["replay"]["kept"][size_t(0)].AsString(), file);
    EXPECT_EQ(original["replay"]["games"][size_t(0)].Dump(), original["autoplay"]["games"][size_t(0)].Dump());
    // The leading newline ties the match to the start of a line; no slot number follows, so any
    // CK00SDT file will do.
    EXPECT_NE(ReadWhole(file).find("\nfile CK00SDT"), std::string::npos)
        << "the save it started from goes with it";

    // Folder B has none of D's records, so equal records can come only from the save carried
    // inside the replay file.
    const eng::Value replayed = Replay(dir, file, "B");
    // In the count checks that follow, the fallbacks -1 and -2 differ on purpose: a count missing
    // from both reports fails rather than matching.
    ExpectSameGame(original, replayed);
    // What the finished game counted, as the built-in player listed it at its game over.
    for (const char* count : {"total", "score", "lost"})
        EXPECT_EQ(replayed["game"][count].AsInt(-1),
                  original["autoplay"]["games"][size_t(0)][count].AsInt(-2))
            << count;
}

TEST(ReplayRunTest, AnAutoplayedMissionGameReplaysToTheSameGameAndRecords) {
    const std::string dir = FreshFolder("replay_mission");
    const std::string data = dir + "/D";
    ASSERT_EQ(RunGame({"--headless", "--mission", "1", "--autoplay=1", "--seed", "4", "--data-dir", data,
                       "--report", dir + "/a.json"}),
              0);
    eng::Value original;
    ASSERT_TRUE(ReadReport(dir + "/a.json", original));
    // Makes sure that a mission was really played; otherwise two equal endless games would pass
    // the comparison too.
    EXPECT_EQ(original["game"]["mode"].AsString(), "mission");
    EXPECT_EQ(original["replay"]["games"][size_t(0)].Dump(), original["autoplay"]["games"][size_t(0)].Dump());
    const std::string file = NewestReplay(data);
    ASSERT_FALSE(file.empty());
    // The newlines at both ends pin the whole line, so "option mission 12" would not match.
    EXPECT_NE(ReadWhole(file).find("\noption mission 1\n"), std::string::npos)
        << "the replay starts the same mission";

    ExpectSameGame(original, Replay(dir, file, "B"));
}

TEST(ReplayRunTest, TheResultScreensSaveReplayKeepsTheGameUnderANameOfItsOwn) {
    const std::string dir = FreshFolder("replay_save");
    const std::string data = dir + "/D";
    // Three cookies let go beside the plate end the game; then the result screen's button.
    const std::string script =
        "10 tap ButtonStart\n60 tap ButtonClose\n"
        "200 down 275 110\n205 move 250 250\n210 move 120 400\n215 move 30 430\n225 up\n"
        "400 tap ButtonClose\n"
        "430 down 275 110\n435 move 250 250\n440 move 120 400\n445 move 30 430\n455 up\n"
        "650 down 140 110\n655 move 120 250\n660 move 60 400\n665 move 30 430\n675 up\n"
        "850 down 420 110\n855 move 300 250\n860 move 120 400\n865 move 30 430\n875 up\n"
        "1100 tap ButtonToResult\n1410 tap ButtonSaveReplay\n1460 quit\n";
    ASSERT_TRUE(WriteWhole(dir + "/s.txt", script));
    ASSERT_EQ(RunGame({"--headless", "--seed", "2", "--lang", "en", "--script", dir + "/s.txt", "--data-dir",
                       data, "--report", dir + "/a.json"}),
              0);
    eng::Value r;
    ASSERT_TRUE(ReadReport(dir + "/a.json", r));
    EXPECT_TRUE(r["game"]["gameOver"].AsBool());
    const std::string kept = NewestReplay(data);
    ASSERT_FALSE(kept.empty());
    // The saved copy keeps the file name of the automatic replay and differs only in its folder,
    // so the two can be compared byte for byte.
    const fs::path saved = fs::path(data) / "replays" / "saved" / fs::path(kept).filename();
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(ReadWhole(saved.string()), ReadWhole(kept));
}

TEST(ReplayRunTest, ReplaysThatCannotPlayAreRefusedWithAMessage) {
    const std::string dir = FreshFolder("replay_refused");
    // The smallest replay that plays: a header, one announced frame, one frame line and the end
    // mark. The cases below that combine it with other options rely on it being valid, so that the
    // option is the only reason to refuse.
    const std::string good =
        "replay 1\nversion " COOKIE_VERSION "\nseed 1\nframes 1\n0.0166666675 0 0 - 576x1024\nend\n";
    std::string other = good;
    // Only the version text changes. The build's own version must not be 0.0.9, or this file would
    // be playable.
    other.replace(other.find(COOKIE_VERSION), std::string(COOKIE_VERSION).size(), "0.0.9");
    ASSERT_TRUE(WriteWhole(dir + "/good.txt", good));
    ASSERT_TRUE(WriteWhole(dir + "/other.txt", other));
    ASSERT_TRUE(WriteWhole(dir + "/broken.txt", "replay 1\nversion 0.1.0\n"));
    // One single-byte save file is enough to make the folder count as not empty.
    fs::create_directories(dir + "/full");
    ASSERT_TRUE(WriteWhole(dir + "/full/CK00SDT0.BIN", "x"));
    // Hand-made replays: each header line is checked as the command line checks its own.
    const std::string head = "replay 1\nversion " COOKIE_VERSION "\nseed 1\n";
    // "*5" repeats the frame line, so this one line supplies all 5 announced frames.
    const std::string frames = "frames 5\n0.0166666675 0 0 - 576x1024 *5\nend\n";
    const std::pair<const char*, std::string> crafted[] = {
        {"runs", head + "frames 2000000000\n0 0 0 - 576x1024 *2000000000\nend\n"},
        {"count", head + "frames 100\n0 0 0 - 576x1024 *100000000\nend\n"},
        {"autoplay", head + "option autoplay 3\n" + frames},
        {"mission999", head + "option mission 999\n" + frames},
        {"mission-4", head + "option mission -4\n" + frames},
        {"bogus", head + "option bogus 1\n" + frames},
        {"lang", head + "lang ../../x\n" + frames},
        {"size", head + "frames 1\n0 0 0 - 100000x100000\nend\n"},
    };
    // Each name doubles as the file name that the cases below pass to --replay.
    for (const auto& [name, text] : crafted)
        ASSERT_TRUE(WriteWhole(dir + "/" + name + ".txt", text));
    // Each case pairs arguments with a part of the expected message. /dev/zero never reaches an
    // end, so its case can finish only if reading stops at the size limit.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--replay", dir + "/other.txt"}, "recorded by version 0.0.9; this is version " COOKIE_VERSION},
        {{"--replay", dir + "/broken.txt"}, "cut short"},
        {{"--replay", dir + "/missing.txt"}, "cannot read the replay"},
        {{"--replay", dir + "/good.txt", "--autoplay"}, "--replay cannot be combined with --autoplay"},
        {{"--replay", dir + "/good.txt", "--script", dir + "/good.txt"},
         "--replay cannot be combined with --script"},
        {{"--replay", dir + "/good.txt", "--data-dir", dir + "/full"}, "must be empty or missing"},
        {{"--replay", dir + "/good.txt", "--mission", "3"}, "--replay cannot be combined with --mission"},
        {{"--replay", dir + "/good.txt", "--seed", "3"}, "--replay cannot be combined with --seed"},
        {{"--replay", "/dev/zero"}, "/dev/zero is larger than a replay may be (32 MiB)"},
        {{"--replay", dir + "/runs.txt"}, "line 4: more than 16777216 frames"},
        {{"--replay", dir + "/count.txt"}, "line 5: more frames than announced"},
        {{"--replay", dir + "/autoplay.txt"}, "option autoplay 3: not an option a replay repeats"},
        {{"--replay", dir + "/mission999.txt"}, "there is no mission 999"},
        {{"--replay", dir + "/mission-4.txt"}, "option mission -4: --mission N takes a mission number"},
        {{"--replay", dir + "/bogus.txt"}, "option bogus 1: not an option a replay repeats"},
        {{"--replay", dir + "/lang.txt"}, "lang ../../x is not a two-letter language code"},
        {{"--replay", dir + "/size.txt"}, "line 5: not a frame"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Status 2 is shared by all refusals, so the message is what tells that the intended check
        // fired. EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(RunGame(args, dir + "/err.txt"), 2) << c.message;
        EXPECT_NE(ReadWhole(dir + "/err.txt").find(c.message), std::string::npos)
            << c.message << " -> " << ReadWhole(dir + "/err.txt");
    }
    // The good one plays its single frame and ends.
    EXPECT_EQ(RunGame({"--headless", "--replay", dir + "/good.txt", "--report", dir + "/r.json"}), 0);
    eng::Value r;
    ASSERT_TRUE(ReadReport(dir + "/r.json", r));
    // The run stops by itself after the announced frame, with no quit command.
    EXPECT_EQ(r["frames"].AsInt(), 1);
}

} // namespace
