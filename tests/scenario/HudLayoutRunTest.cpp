#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The change button's number badge sits at the button's top right; in either language the
// button's word must end before the badge begins, or the badge hides its last letter.
TEST(HudLayoutRunTest, TheChangeButtonsBadgeLeavesItsWordUncovered) {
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

} // namespace
