#include "GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

Box BlockOf(const eng::Value& drawn) {
    return {drawn["x"].AsNumber(), drawn["y"].AsNumber(), drawn["w"].AsNumber(), drawn["h"].AsNumber()};
}

// Every label drawn in the last frame, by screen and path, as screen pixels.
std::map<std::string, Box> DrawnLabels(const eng::Value& report) {
    std::map<std::string, Box> labels;
    for (const auto& [screen, objects] : report["screen"].Members())
        for (const eng::Value& e : objects.Items())
            if (e.Has("drawn") && e["drawn"]["w"].AsNumber() > 0 && e["drawn"]["h"].AsNumber() > 0)
                labels[screen + " " + e["path"].AsString()] = BlockOf(e["drawn"]);
    return labels;
}

eng::Value ReadTemplate(const std::string& path) {
    std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/" + path + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    eng::Value v;
    std::string error;
    EXPECT_TRUE(eng::Value::Parse(text.str(), v, error)) << path << ": " << error;
    return v;
}

const eng::Value* Child(const eng::Value& object, const std::string& name) {
    for (const eng::Value& c : object["children"].Items())
        if (c["name"].AsString() == name) return &c;
    return nullptr;
}

// A rectangle's left and right edge in its parent's layout pixels (centre anchors).
std::pair<double, double> Across(const eng::Value& object) {
    const double x = object["rect"]["position"].Items().at(0).AsNumber();
    const double w = object["rect"]["size"].Items().at(0).AsNumber();
    return {x - w / 2, x + w / 2};
}

// A game resized again and again while it is played: after each size every label of the play
// screen (the counters, the pause button's, the change button's) sits where it sits at the
// layout's own size, scaled into the centred 9:16 play area, and never outside it.
TEST(WindowSizeRunTest, TheHudFollowsEveryResizeDuringAGameInsideThePlayArea) {
    struct Size {
        int width, height;
        Box area; // the largest centred 9:16 part
    } sizes[] = {
        {576, 1024, {0, 0, 576, 1024}},  {1280, 720, {437, 0, 405, 720}}, {300, 900, {0, 183, 300, 533}},
        {1000, 700, {303, 0, 394, 700}}, {432, 768, {0, 0, 432, 768}},
    };
    const std::string dir = FreshFolder("window_sizes");
    std::ostringstream script;
    script << "40 tap ButtonStart\n210 key enter\n260 key space\n";
    int frame = 280;
    for (size_t i = 0; i < std::size(sizes); ++i, frame += 30) {
        // Via another shape first, so the last size is a change during play, not the start's.
        script << frame << " resize 1000 700\n"
               << frame + 5 << " resize " << sizes[i].width << " " << sizes[i].height << "\n"
               << frame + 10 << " screenshot " << dir << "/s" << i << ".png\n"
               << frame + 11 << " report " << dir << "/r" << i << ".json\n";
    }
    script << frame << " quit\n";
    ASSERT_TRUE(WriteWhole(dir + "/s.txt", script.str()));
    ASSERT_EQ(RunGame({"--headless", "--seed", "1", "--lang", "en", "--data-dir", dir + "/D", "--script",
                       dir + "/s.txt"}),
              0);

    std::map<std::string, Box> layout;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const Size& s = sizes[i];
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        eng::Value r;
        ASSERT_TRUE(ReadReport(dir + "/r" + std::to_string(i) + ".json", r));
        ASSERT_EQ(r["game"]["state"].AsString(), "GAME_MAIN");
        const std::map<std::string, Box> labels = DrawnLabels(r);
        ASSERT_GE(labels.size(), 4u);
        if (i == 0) layout = labels;
        EXPECT_EQ(labels.size(), layout.size());
        const double scale = s.area.w / 576;
        for (const auto& [name, b] : labels) {
            EXPECT_GE(b.x, s.area.x - 1) << name;
            EXPECT_GE(b.y, s.area.y - 1) << name;
            EXPECT_LE(b.x + b.w, s.area.x + s.area.w + 1) << name;
            EXPECT_LE(b.y + b.h, s.area.y + s.area.h + 1) << name;
            auto at = layout.find(name);
            if (at == layout.end()) continue;
            // Text is rasterised at the size it shows, and small glyphs are hinted: its block may be
            // a few pixels narrower or wider than the scaled one.
            const double tolerance = 3 + 0.08 * at->second.w * scale;
            EXPECT_NEAR(b.x - s.area.x, at->second.x * scale, tolerance) << name;
            EXPECT_NEAR(b.y - s.area.y, at->second.y * scale, tolerance) << name;
            EXPECT_NEAR(b.w, at->second.w * scale, tolerance) << name;
        }
    }
}

// Every mission's title, in both languages, fits its row's title box, and that box ends before the
// row's plate picture begins: a long title used to run into its plate. The plate and the cookies
// end before the open row's arrow.
TEST(WindowSizeRunTest, EveryMissionTitleFitsBesideItsPlateInBothLanguages) {
    const eng::Value row = ReadTemplate("Resources/Prefabs/Title/MissionRow");
    double titleWidth[2] = {0, 0};
    int part = 0;
    for (const char* button : {"Button_on", "Button_off"}) {
        SCOPED_TRACE(button);
        const eng::Value* b = Child(row, button);
        ASSERT_NE(b, nullptr);
        const eng::Value* title = Child(*b, "Title");
        const eng::Value* plate = Child(*b, "Plate");
        ASSERT_TRUE(title && plate);
        EXPECT_LT(Across(*title).second, Across(*plate).first);
        titleWidth[part++] = Across(*title).second - Across(*title).first;
        // The open row's picture draws a ">" from 184 pixels right of the row's centre on.
        constexpr double kArrowLeft = 184;
        EXPECT_LT(Across(*plate).second, kArrowLeft);
        const eng::Value* cookies = Child(*b, "Cookies");
        ASSERT_NE(cookies, nullptr);
        const double cookiesX = (Across(*cookies).first + Across(*cookies).second) / 2;
        for (const eng::Value& cookie : (*cookies)["children"].Items())
            EXPECT_LT(cookiesX + Across(cookie).second, kArrowLeft) << cookie["name"].AsString();
    }

    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        const std::string dir = FreshFolder(std::string("mission_titles_") + lang);
        ASSERT_TRUE(WriteWhole(dir + "/s.txt", "40 tap ButtonMission\n180 screenshot " + dir +
                                                   "/m.png\n181 report " + dir + "/r.json\n182 quit\n"));
        ASSERT_EQ(RunGame({"--headless", "--seed", "1", "--lang", lang, "--data-dir", dir + "/D", "--script",
                           dir + "/s.txt"}),
                  0);
        eng::Value r;
        ASSERT_TRUE(ReadReport(dir + "/r.json", r));
        int titles = 0;
        for (const auto& [screen, objects] : r["screen"].Members())
            for (const eng::Value& e : objects.Items()) {
                const std::string path = e["path"].AsString();
                if (!path.ends_with("/Title") || path.find("/Row") == std::string::npos) continue;
                ++titles;
                // Rows below the list's window are laid out (and measured) but cut off.
                ASSERT_TRUE(e.Has("drawn")) << path;
                const bool open = path.find("_on/") != std::string::npos;
                EXPECT_LE(e["drawn"]["w"].AsNumber(), titleWidth[open ? 0 : 1])
                    << e["text"].AsString() << " runs out of its box";
            }
        EXPECT_EQ(titles, 40);
    }
}

} // namespace
