#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds an input script one press at a time, a few frames apart, from frame 30 on.
class KeyScript {
public:
    explicit KeyScript(std::string device) : m_device(std::move(device)) {}
    KeyScript& Press(const std::string& name, int times = 1, int gap = 6) {
        for (int i = 0; i < times; ++i, m_frame += gap)
            m_text += std::to_string(m_frame) + " " + m_device + " " + name + "\n";
        return *this;
    }
    KeyScript& Wait(int frames) {
        m_frame += frames;
        return *this;
    }
    std::string End() { return m_text + std::to_string(m_frame) + " quit\n"; }

private:
    std::string m_device;
    std::string m_text;
    long m_frame = 30;
};

eng::Value RunKeyScript(const std::string& name, const std::string& script) {
    const std::string dir = FreshFolder(name);
    EXPECT_TRUE(WriteWhole(dir + "/play.txt", script));
    EXPECT_EQ(RunGame({"--headless", "--seed", "3", "--lang", "en", "--script", dir + "/play.txt",
                       "--data-dir", dir + "/data", "--report", dir + "/r.json"}),
              0);
    eng::Value r;
    EXPECT_TRUE(ReadReport(dir + "/r.json", r));
    return r;
}

// The names the keys and a game controller give the same moves: press (Enter / Start), take and
// drop (Space / A), carry (Left, Right / the d-pad).
struct KeyDevice {
    const char* name;
    const char* press;
    const char* take;
};
const KeyDevice kKeyDevices[] = {{"key", "enter", "space"}, {"pad", "start", "a"}};

// No pointer at all: START from the title, the first tutorial closed, the middle box cookie taken
// and dropped straight down scores; the focus then sits on the play field's cookies.
TEST(KeyPlayRunTest, WithoutAPointerAGameStartsAndACookieDroppedScores) {
    for (const KeyDevice& d : kKeyDevices) {
        const eng::Value r = RunKeyScript(std::string("score_") + d.name, KeyScript(d.name)
                                                                              .Press(d.press)
                                                                              .Wait(170)
                                                                              .Press(d.press)
                                                                              .Wait(40)
                                                                              .Press(d.take)
                                                                              .Wait(30)
                                                                              .Press(d.take)
                                                                              .Wait(180)
                                                                              .End());
        EXPECT_EQ(r["game"]["state"].AsString(), "GAME_MAIN") << d.name;
        EXPECT_EQ(r["game"]["total"].AsInt(), 1) << d.name;
        EXPECT_GT(r["game"]["score"].AsInt(), 0) << d.name;
        EXPECT_EQ(r["game"]["lost"].AsInt(), 0) << d.name;
    }
}

// Three cookies carried off the plate end the game; the finish screen's button takes the game to
// the result, where the focus waits on RETRY with its ring showing.
TEST(KeyPlayRunTest, CookiesCarriedOffThePlateReachTheResultWithRetryFocused) {
    for (const KeyDevice& d : kKeyDevices) {
        KeyScript p(d.name);
        p.Press(d.press).Wait(170).Press(d.press).Wait(40);
        p.Press(d.take).Press("left", 12).Press(d.take).Wait(60);  // the middle one, far left
        p.Press(d.take).Press("left", 6).Press(d.take).Wait(60);   // then the left one, further left
        p.Press(d.take).Press("right", 5).Press(d.take).Wait(300); // the right one, off the right
        p.Press(d.press).Wait(150);
        const eng::Value r = RunKeyScript(std::string("result_") + d.name, p.End());
        EXPECT_EQ(r["game"]["lost"].AsInt(), 3) << d.name;
        EXPECT_EQ(r["game"]["total"].AsInt(), 0) << d.name;
        EXPECT_EQ(r["game"]["state"].AsString(), "RESULT") << d.name;
        EXPECT_EQ(r["focus"]["button"].AsString(), "ButtonRestart") << d.name;
        EXPECT_TRUE(r["focus"]["ring"].AsBool()) << d.name;
    }
}

// Each screen's focus starts on its main button; the first key shows the ring there, later arrows
// and Tabs move it among the buttons a click would reach.
TEST(KeyPlayRunTest, TheFocusStartsOnEachScreensMainButtonAndTheKeysMoveIt) {
    struct Case {
        const char* name;
        std::string script;
        const char* focused;
        bool ring;
    };
    const Case cases[] = {
        {"title", "60 quit\n", "ButtonStart", false},
        {"title_down", "40 key down\n50 key down\n60 quit\n", "ButtonMission", true},
        {"title_tab", "40 key tab\n50 key tab\n55 key tab\n60 quit\n", "ButtonRecord", true},
        {"missions", "30 tap ButtonMission\n120 key up\n130 quit\n", "Button1_on", true},
        {"tutorial", "30 key enter\n200 quit\n", "ButtonClose", true},
        {"settings", "30 tap ButtonSetting\n120 key tab\n125 key tab\n130 quit\n", "Button1", true},
    };
    for (const Case& c : cases) {
        const eng::Value r = RunKeyScript(std::string("focus_") + c.name, c.script);
        EXPECT_EQ(r["focus"]["button"].AsString(), c.focused) << c.name;
        EXPECT_EQ(r["focus"]["ring"].AsBool(), c.ring) << c.name;
    }
}

} // namespace
