/*
 * Checks that a recorded session survives being written as text and parsed back, and that Parse
 * refuses bad or oversized text with a message that points at the trouble. Frames go in through
 * Add, which folds equal neighbours into runs of a frame and a count; ToText writes those runs and
 * Parse rebuilds them without expanding. The refusal tests are tables of a text and a part of the
 * message it must give.
 */
#include "engine/platform/Replay.h"
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <string>

using eng::Replay;
using eng::ReplayFrame;

namespace {

// Each letter in flags sets one boolean, so "dh" is a press that is also held; other letters are
// ignored. Key bits are left for the test to set.
ReplayFrame Frame(float dt, float x, float y, const char* flags, int w = 432, int h = 768) {
    ReplayFrame f;
    f.dt = dt;
    f.position = {x, y};
    f.width = w;
    f.height = h;
    for (const char* c = flags; *c; ++c) {
        f.down |= *c == 'd';
        f.held |= *c == 'h';
        f.up |= *c == 'u';
        f.back |= *c == 'b';
        f.paused |= *c == 'p';
    }
    return f;
}

TEST(ReplayTest, TextRoundTripKeepsEveryFrameExactlyAndFoldsRepeats) {
    Replay r;
    r.version = "1.2.3";
    // The largest unsigned 32-bit value, which a signed parse would not bring back.
    r.seed = 4294967295u;
    r.lang = "ja";
    r.options = {{"mission", "7"}, {"no-ads", ""}};
    r.about = {{"mode", "mission"}, {"mission", "7"}};
    // The explicit length 6 keeps the leading zero byte, and the split literal stops \xff from
    // swallowing "abc" as more hex digits. The modified value is too large for a double to hold
    // exactly, so it has to travel as an integer.
    r.files = {{"CK00SDT0.BIN",
                std::string("\0\x01\xff"
                            "abc",
                            6),
                1735100000123456789},
               {"empty.txt", "", 5}};
    // A window's uneven time steps and the autoplayer's fractional positions must come back bit for bit.
    ReplayFrame keyed = Frame(0.02f, 3, 4, "", 576, 1024);
    // Differs from the frame before it only in its keys, so it must start a run of its own. A
    // key's enum value is its bit number.
    keyed.keys = 1u << static_cast<unsigned>(eng::Key::Space); // a key's press, and another one held
    keyed.keysHeld = 1u << static_cast<unsigned>(eng::Key::Left);
    const ReplayFrame frames[] = {Frame(0.0166666675f, 0, 0, ""),
                                  Frame(0.0166666675f, 0, 0, ""),
                                  Frame(0.0166666675f, 0, 0, ""),
                                  Frame(0.0171234f, 141.878021f, 124.2628784f, "dh"),
                                  Frame(0.0000999f, 141.878021f, 124.2628784f, "h"),
                                  Frame(0.1f, 3, 4, "ubp"),
                                  Frame(0.02f, 3, 4, "", 576, 1024),
                                  keyed};
    for (const ReplayFrame& f : frames)
        r.Add(f);
    // The three equal frames make one run and the other five differ from their neighbours: 1 + 5 =
    // 6 runs for 8 frames.
    EXPECT_EQ(r.runs.size(), 6u);
    EXPECT_EQ(r.FrameCount(), 8u);
    const std::string text = r.ToText();
    EXPECT_NE(text.find(" *3\n"), std::string::npos) << text; // three equal frames, one line

    Replay back;
    std::string error;
    ASSERT_TRUE(Replay::Parse(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.lang, r.lang);
    EXPECT_EQ(back.options, r.options);
    EXPECT_EQ(back.about, r.about);
    ASSERT_EQ(back.files.size(), 2u);
    EXPECT_EQ(back.files[0].bytes, r.files[0].bytes);
    EXPECT_EQ(back.files[0].modified, r.files[0].modified);
    EXPECT_EQ(back.files[1].name, "empty.txt");
    ASSERT_EQ(back.runs.size(), r.runs.size());
    for (size_t i = 0; i < r.runs.size(); ++i) {
        // Compared exactly, with no tolerance, so the text must carry enough digits to restore
        // each float.
        EXPECT_TRUE(back.runs[i].frame == r.runs[i].frame) << "run " << i;
        EXPECT_EQ(back.runs[i].count, r.runs[i].count) << "run " << i;
    }
}

// Counts are kept as runs, never expanded: a huge one is refused at once, a large legal one costs
// one run.
TEST(ReplayTest, RunsAreKeptFoldedAndBoundedInSize) {
    const std::string head = "replay 1\nversion 0.1.0\nseed 1\n";
    Replay r;
    std::string error;
    ASSERT_TRUE(Replay::Parse(head + "frames 16777216\n0.016 1 2 - 576x1024 *16777216\nend\n", r, error))
        << error;
    EXPECT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.FrameCount(), Replay::kMaxFrames);

    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {head + "frames 16777217\n", "line 4: more than 16777216 frames"},
        {head + "frames 2000000000\n0 0 0 - 576x1024 *2000000000\nend\n", "more than"},
        {head + "frames 16777216\n0 0 0 - 576x1024 *16777215\n0 0 0 - *2\nend\n",
         "line 6: more frames than announced"},
        {head + "frames 1\n0 0 0 - 100000x100000\nend\n", "line 5: not a frame"},
        {head + "frames 1\n0 0 0 - 576x16385\nend\n", "line 5: not a frame"},
        {std::string(Replay::kMaxBytes + 1, '\n'), "larger than 32 MiB"},
    };
    for (const Case& c : cases) {
        // Only the start of the text is printed, since the last case is over 32 MiB long.
        EXPECT_FALSE(Replay::Parse(c.text, r, error)) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text.substr(0, 80) << " -> " << error;
    }
}

TEST(ReplayTest, MalformedReplaysAreRefusedWithTheirLine) {
    const std::string head = "replay 1\nversion 0.1.0\nseed 1\n";
    // The cases go from a missing or wrong header, through frame counts that don't match the end
    // line or the runs, to single bad fields: an unknown flag (q), a flag given twice (dd), a
    // first frame without a size, a key field with no slash, and a file whose bytes are not hex
    // (0g).
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "no version line"},
        {"replay 2\nversion 0.1.0\n", "line 1: not a replay"},
        {head + "frames 1\n0.016 1 2 - 576x1024\n", "cut short"},
        {head + "frames 2\n0.016 1 2 - 576x1024\nend\n", "holds 1 frames, not 2"},
        {head + "frames 1\n0.016 1 2 - 576x1024 *5\nend\n", "line 5: more frames than announced"},
        {head + "frames 1\n0.016 1 2 dq 576x1024\nend\n", "line 5: not a frame"},
        {head + "frames 1\n0.016 1 2 dd 576x1024\nend\n", "line 5: not a frame"},
        {head + "frames 1\n0.016 1 2 -\nend\n", "line 5: the first frame needs the screen size"},
        {head + "frames 1\nfast 1 2 - 576x1024\nend\n", "line 5: not a frame"},
        {head + "frames 1\n0.016 1 2 - 576x1024 k4\nend\n", "line 5: not a frame"},
        {head + "frames 1\n0.016 1 2 - 576x1024 k99999/0\nend\n", "line 5: not a frame"},
        {head + "file ../CK00SDT0.BIN 0 00\n", "line 4: a saved file's name may not hold a folder"},
        {head + "file a.bin 0 0g\n", "line 4: bad saved file"},
        {head + "seed many\n", "line 4: bad seed"},
        {head + "frames -3\n", "line 4: bad frame count"},
        {head + "colour red\n", "line 4: unknown line"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before can't satisfy the check.
        Replay r;
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, r, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

} // namespace
