#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The change button's number badge sits at the button's top right; in either language the
// button's word must end before the badge begins, or the badge hides its last letter.
TEST(ScreenLayoutRunTest, TheChangeButtonsBadgeLeavesItsWordUncovered) {
    constexpr double kBadgeSide = 46; // the badge's square, in pixels of the 576 x 1024 frame
    constexpr double kGap = 6;
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        const std::string dir = FreshFolder(std::string("change_badge_") + lang);
        ASSERT_TRUE(WriteWhole(dir + "/s.txt", "10 tap ButtonStart\n60 tap ButtonClose\n90 report " + dir +
                                                   "/r.json\n91 quit\n"));
        ASSERT_EQ(RunGame({"--headless", "--draw-every-frame", "--seed", "1", "--lang", lang, "--data-dir",
                           dir + "/D", "--script", dir + "/s.txt"}),
                  0);
        eng::Value r;
        ASSERT_TRUE(ReadReport(dir + "/r.json", r));
        const eng::Value* word = nullptr;
        const eng::Value* count = nullptr;
        for (const auto& [screen, objects] : r["screen"].Members())
            for (const eng::Value& e : objects.Items()) {
                if (!e.Has("drawn")) continue;
                if (e["path"].AsString() == "Hud/ChangeButton/Label") word = &e["drawn"];
                if (e["path"].AsString() == "Hud/ChangeButton/Badge/TextCount_Change") count = &e["drawn"];
            }
        ASSERT_TRUE(word && count) << "the change button is not on screen";
        // The number is centred in its badge.
        const double badgeLeft = (*count)["x"].AsNumber() + (*count)["w"].AsNumber() / 2 - kBadgeSide / 2;
        EXPECT_LE((*word)["x"].AsNumber() + (*word)["w"].AsNumber() + kGap, badgeLeft);
    }
}

// Each tutorial card's sentence keeps clear of the card's stitched edge, in either language, as
// the first two cards' do: a long one wrapped to the full text box ran onto the stitching.
TEST(ScreenLayoutRunTest, EveryTutorialsSentenceKeepsAMarginInsideItsCard) {
    // The card is 500 pixels wide, centred in the 576-pixel frame; its stitching runs 28 in, and
    // a sentence stays at least 8 clear of it.
    constexpr double kCardLeft = 38, kCardRight = 538, kMargin = 36;
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        const std::string dir = FreshFolder(std::string("tutorial_margins_") + lang);
        // One tutorial shows in each of the first three games; the pause card's TITLE ends one.
        std::string script;
        for (int t = 1; t <= 3; ++t) {
            const int at = t * 100;
            script += std::to_string(at) + " tap ButtonStart\n" + std::to_string(at + 1) +
                      " wait ButtonClose\n" + std::to_string(at + 30) + " report " + dir + "/t" +
                      std::to_string(t) + ".json\n" + std::to_string(at + 31) + " tap ButtonClose\n" +
                      std::to_string(at + 50) + " tap ButtonPause\n" + std::to_string(at + 70) +
                      " tap ButtonPauseTitle\n";
        }
        ASSERT_TRUE(WriteWhole(dir + "/s.txt", script + "400 quit\n"));
        ASSERT_EQ(RunGame({"--headless", "--draw-every-frame", "--seed", "1", "--lang", lang, "--data-dir",
                           dir + "/D", "--script", dir + "/s.txt"}),
                  0);
        for (int t = 1; t <= 3; ++t) {
            SCOPED_TRACE("tutorial " + std::to_string(t));
            eng::Value r;
            ASSERT_TRUE(ReadReport(dir + "/t" + std::to_string(t) + ".json", r));
            const eng::Value* body = nullptr;
            for (const auto& [screen, objects] : r["screen"].Members())
                if (screen.find("Tutorial" + std::to_string(t)) != std::string::npos)
                    for (const eng::Value& e : objects.Items())
                        if (e.Has("drawn") && e["path"].AsString() == "Panel/Body") body = &e;
            ASSERT_NE(body, nullptr) << "not on screen";
            const double x = (*body)["drawn"]["x"].AsNumber(), w = (*body)["drawn"]["w"].AsNumber();
            EXPECT_GE(x, kCardLeft + kMargin) << (*body)["text"].AsString();
            EXPECT_LE(x + w, kCardRight - kMargin) << (*body)["text"].AsString();
        }
    }
}

} // namespace
