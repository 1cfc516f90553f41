/*
 * Checks the text scripts that play input into the engine, and the input state they feed. Parse
 * turns lines into events or refuses the whole text with the number of the bad line; SetEvents
 * hands the events to a script, and Apply releases those due at a frame. Input gathers what was
 * fed until BeginFrame turns it into that frame's state, so Apply has to run before BeginFrame.
 * Engine and Input are shared by the whole process, which is why the tests that play input reset
 * them.
 */
#include "engine/platform/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using eng::InputScript;
using eng::ScriptEvent;

namespace {

TEST(InputScriptTest, ParsesEveryEventKind) {
    // The comment line and the empty line make no event, which leaves ten events from twelve
    // lines.
    const char* text = "# a comment line\n"
                       "10 down 288 900   # press\n"
                       "12 move 300 860\n"
                       "20 up\n"
                       "21 up 5 6\n"
                       "30 key back\n"
                       "40 tap ButtonStart\n"
                       "41 wait InGame\n"
                       "45 screenshot a.png\n"
                       "46 resize 1280 720\n"
                       "\n"
                       "99 quit\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, events, error)) << error;
    ASSERT_EQ(events.size(), 10u);
    using K = ScriptEvent::Kind;
    EXPECT_EQ(events[0].kind, K::Down);
    EXPECT_EQ(events[0].frame, 10);
    EXPECT_FLOAT_EQ(events[0].position.x, 288);
    EXPECT_FLOAT_EQ(events[0].position.y, 900);
    EXPECT_EQ(events[1].kind, K::Move);
    EXPECT_EQ(events[2].kind, K::Up);
    // A release may come with or without a place; hasPosition tells the two apart, so a bare "up"
    // is not taken for one at (0, 0).
    EXPECT_FALSE(events[2].hasPosition);
    EXPECT_TRUE(events[3].hasPosition);
    EXPECT_EQ(events[4].kind, K::Key);
    EXPECT_EQ(events[5].kind, K::Tap);
    EXPECT_EQ(events[5].text, "ButtonStart");
    EXPECT_EQ(events[6].kind, K::Wait);
    EXPECT_EQ(events[6].text, "InGame");
    EXPECT_EQ(events[7].kind, K::Screenshot);
    EXPECT_EQ(events[7].text, "a.png");
    EXPECT_EQ(events[8].kind, K::Resize);
    EXPECT_FLOAT_EQ(events[8].position.x, 1280);
    EXPECT_FLOAT_EQ(events[8].position.y, 720);
    EXPECT_EQ(events[9].kind, K::Quit);
    EXPECT_EQ(events[9].line, 12);
}

// A script that must be refused, with the start of the message expected for it.
struct BadLine {
    const char* text;
    const char* error;
};

class InputScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLineTest, IsRefusedWithItsLineNumber) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, events, error));
    // rfind with position 0 can match only at the very start, so this tests a prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptBadLineTest,
    ::testing::Values(BadLine{"x down 1 2", "line 1:"}, BadLine{"-3 quit", "line 1:"},
                      BadLine{"1 quit\n2 jump", "line 2:"}, BadLine{"5 down 1", "line 1:"},
                      BadLine{"5 down 1 2 3", "line 1:"}, BadLine{"5 move a b", "line 1:"},
                      BadLine{"5 key home", "line 1:"}, BadLine{"5 tap", "line 1:"},
                      BadLine{"5 wait A B", "line 1:"}, BadLine{"5 quit now", "line 1:"},
                      BadLine{"9 quit\n3 quit", "line 2:"}, BadLine{"7", "line 1:"},
                      BadLine{"10 down inf nan", "line 1:"}, BadLine{"10 move 5 -inf", "line 1:"},
                      BadLine{"10 up nan 3", "line 1:"}, BadLine{"10 resize 0 720", "line 1:"},
                      BadLine{"10 resize 1280", "line 1:"}, BadLine{"10 resize 1e9 720", "line 1:"},
                      BadLine{"10 resize 12.5 720", "line 1:"}, BadLine{"10 key f1", "line 1:"},
                      BadLine{"10 key", "line 1:"}, BadLine{"10 key left right", "line 1:"},
                      BadLine{"10 pad x", "line 1:"}, BadLine{"10 pad enter", "line 1:"}));

// A folder or a missing file is no script, even where the system lets a folder open as a stream.
TEST(InputScriptTest, OnlyAReadableFileLoads) {
    InputScript script;
    std::string error;
    // The temp directory exists but is a folder, so this reaches the "cannot read" message by
    // another way than a missing path does.
    EXPECT_FALSE(script.Load(std::filesystem::temp_directory_path().string(), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(script.Load("/nonexistent/script.txt", error));
}

// Plays scripts frame by frame without a window. Both singletons are cleared before and after each
// test, so that a held pointer or a quit request does not leak into the next one.
class InputScriptPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Get().Reset();
        eng::Input::Reset();
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        eng::Input::Reset();
    }
    // Runs the script's frame `f` and reads the input state it produced.
    void Step(InputScript& s, long f) {
        // Apply feeds the events and BeginFrame makes them visible; swapped, each event would show
        // one frame late.
        s.Apply(f);
        eng::Input::BeginFrame();
    }
};

TEST_F(InputScriptPlayTest, PressDragReleaseArriveOnTheirFrames) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("1 down 10 20\n2 move 30 40\n3 up\n", events, error));
    InputScript s;
    s.SetEvents(events);
    // Frame 0 lies before the first event, so nothing may be pressed yet.
    Step(s, 0);
    EXPECT_FALSE(eng::Input::PointerHeld());
    Step(s, 1);
    EXPECT_TRUE(eng::Input::PointerDown());
    EXPECT_FLOAT_EQ(eng::Input::PointerPosition().x, 10);
    Step(s, 2);
    EXPECT_TRUE(eng::Input::PointerHeld());
    // PointerDown marks only the frame of the press, while PointerHeld lasts until the release.
    EXPECT_FALSE(eng::Input::PointerDown());
    EXPECT_FLOAT_EQ(eng::Input::PointerPosition().y, 40);
    Step(s, 3);
    EXPECT_TRUE(eng::Input::PointerUp());
    EXPECT_FALSE(eng::Input::PointerHeld());
    // The "up" line names no place, so the pointer stays at the x of 30 where the move left it.
    EXPECT_FLOAT_EQ(eng::Input::PointerPosition().x, 30);
    EXPECT_TRUE(s.Finished());
}

TEST_F(InputScriptPlayTest, TapWaitsForItsObjectAndDelaysLaterEvents) {
    // Nothing can locate objects on screen here, so the tap waits; the quit behind it waits too.
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("1 tap Later\n2 quit\n", events, error));
    InputScript s;
    s.SetEvents(events);
    // Ten frames run well past the frame numbers 1 and 2, so only the waiting tap can be holding
    // the quit back.
    for (long f = 0; f < 10; ++f)
        Step(s, f);
    EXPECT_FALSE(eng::Engine::Get().QuitRequested());
    EXPECT_FALSE(s.Finished());
}

TEST_F(InputScriptPlayTest, WaitHoldsLaterEventsUntilItsObjectComes) {
    std::vector<ScriptEvent> events;
    std::string error;
    // Both events carry frame 1, so without the wait the quit would come on that frame; order in
    // the script decides between equal frames.
    ASSERT_TRUE(InputScript::Parse("1 wait Later\n1 quit\n", events, error));
    InputScript s;
    s.SetEvents(events);
    for (long f = 0; f < 5; ++f)
        Step(s, f);
    EXPECT_FALSE(eng::Engine::Get().QuitRequested());
    eng::SceneObject* later = eng::Engine::Get().CreateObject("Later");
    // Waiting goes by active objects, so creating the object is not enough; the quit must come
    // only after SetActive(true).
    later->SetActive(false);
    Step(s, 5);
    EXPECT_FALSE(eng::Engine::Get().QuitRequested()) << "an inactive object is not there yet";
    later->SetActive(true);
    Step(s, 6);
    // The wait ends and the quit behind it, long overdue, runs within the same Apply.
    EXPECT_TRUE(eng::Engine::Get().QuitRequested());
    EXPECT_TRUE(s.Finished());
}

// Each key and controller line presses its key once, on its frame, and lets it go at once; the
// back names feed the back key.
TEST_F(InputScriptPlayTest, KeyAndPadLinesPressTheirKeysOnce) {
    using eng::Input;
    using eng::Key;
    // Each row is one line without its frame number. Controller buttons map onto keyboard keys,
    // such as "pad a" onto Space, while escape, back and "pad b" all have no Key value and go to
    // the back key.
    struct Case {
        const char* line;
        std::optional<Key> key; // none: the back key
    } cases[] = {
        {"key left", Key::Left},   {"key right", Key::Right}, {"key up", Key::Up},
        {"key down", Key::Down},   {"key tab", Key::Tab},     {"key enter", Key::Enter},
        {"key space", Key::Space}, {"key escape", {}},        {"key back", {}},
        {"pad a", Key::Space},     {"pad start", Key::Enter}, {"pad b", {}},
        {"pad left", Key::Left},   {"pad right", Key::Right}, {"pad up", Key::Up},
        {"pad down", Key::Down},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so each row has to clear the input left by the one
        // before.
        Input::Reset();
        std::vector<ScriptEvent> events;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(std::string("1 ") + c.line + "\n", events, error)) << error;
        InputScript s;
        s.SetEvents(events);
        Step(s, 0);
        EXPECT_FALSE(Input::AnyKeyPressed() || Input::BackPressed()) << c.line;
        Step(s, 1);
        if (c.key) {
            // KeyBits holds one bit per key, at the position of its enum value; comparing the
            // whole mask also shows that no other key was pressed.
            EXPECT_EQ(Input::KeyBits(), 1u << static_cast<unsigned>(*c.key)) << c.line;
            // Press and release fall in the same frame, so the key counts as pressed without being
            // held.
            EXPECT_FALSE(Input::KeyHeld(*c.key)) << c.line;
            EXPECT_TRUE(Input::TakeKey(*c.key)) << c.line;
            EXPECT_FALSE(Input::KeyPressed(*c.key)) << c.line; // taken: nobody after sees it
        } else {
            EXPECT_TRUE(Input::BackPressed()) << c.line;
            // The back key is kept apart from the others and does not count as "any key".
            EXPECT_FALSE(Input::AnyKeyPressed()) << c.line;
        }
        // A frame without events must clear the press, or one script line would act twice.
        Step(s, 2);
        EXPECT_FALSE(Input::AnyKeyPressed() || Input::BackPressed()) << c.line;
    }
}

// A key held down stays held across frames and counts as pressed on its first frame and on each
// repeat; a card over the game (Swallow) hides it.
TEST(InputTest, AHeldKeyIsPressedOnceAndOnEachRepeat) {
    using eng::Input;
    using eng::Key;
    Input::Reset();
    Input::FeedKey(Key::Right, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::Right));
    // Nothing was fed since the last frame: the press is over, but the key stays down until a
    // release is fed.
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyPressed(Key::Right));
    EXPECT_TRUE(Input::KeyHeld(Key::Right));
    Input::FeedKey(Key::Right, true); // the keyboard's repeat
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::Right));
    // Swallow hides both the press and the hold at once, without waiting for the next BeginFrame.
    Input::Swallow();
    EXPECT_FALSE(Input::KeyPressed(Key::Right));
    EXPECT_FALSE(Input::KeyHeld(Key::Right));
    Input::FeedKey(Key::Right, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyHeld(Key::Right));
    Input::Reset();
}

// Both halves of a click can arrive before one BeginFrame. The press shows on the first frame and
// the release is kept for the second, so code that looks once per frame misses neither.
TEST(InputTest, QuickClickStillShowsDownThenUp) {
    eng::Input::Reset();
    eng::Input::FeedDown({5, 5});
    eng::Input::FeedUp({5, 5});
    eng::Input::BeginFrame();
    EXPECT_TRUE(eng::Input::PointerDown());
    EXPECT_FALSE(eng::Input::PointerUp());
    eng::Input::BeginFrame();
    EXPECT_TRUE(eng::Input::PointerUp());
    EXPECT_FALSE(eng::Input::PointerHeld());
    // The release, like the press, lasts a single frame.
    eng::Input::BeginFrame();
    EXPECT_FALSE(eng::Input::PointerUp());
    eng::Input::Reset();
}

} // namespace
