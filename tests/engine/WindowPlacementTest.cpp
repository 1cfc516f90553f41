/*
 * Checks that a window's place and size survive a write and a read, that unusable files are
 * refused, and that a placement is fitted to the displays present. The file tests use a folder of
 * their own and count log warnings. The fitting tests are tables passed to FitTo: sizes shrink in
 * proportion, positions are pulled back onto a display, and an unset position stays unset.
 */
#include "engine/platform/WindowPlacement.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using eng::WindowPlacement;

namespace {

// Returns a path and does not create it. The name depends on the process alone, so tests in one
// run share it, and removing what is there gives each an empty start.
std::string PlacementFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("cookie-placement-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(WindowPlacementTest, KeptPlacementReadsBack) {
    const std::string file = PlacementFolder() + "/saves/window.json"; // the folder is made on the way
    WindowPlacement p;
    // Negative on purpose: a display left of the main one has negative coordinates, so the sign
    // has to survive the file.
    p.x = -40;
    p.y = 120;
    p.width = 540;
    p.height = 960;
    p.fullscreen = true;
    ASSERT_TRUE(p.Write(file));
    auto back = WindowPlacement::Read(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 120);
    EXPECT_EQ(back->width, 540);
    EXPECT_EQ(back->height, 960);
    EXPECT_TRUE(back->fullscreen);
    // A file that does not exist gives an empty result.
    EXPECT_FALSE(WindowPlacement::Read(file + ".missing"));
}

TEST(WindowPlacementTest, BrokenFilesAreIgnoredWithALogLine) {
    const std::string folder = PlacementFolder();
    std::filesystem::create_directories(folder);
    const std::string deep = "{\"width\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    // In turn: cut-off JSON, an array instead of an object, a zero width, a width that is text, a
    // width far beyond int, and nesting 50000 deep.
    for (const std::string& text : {std::string("{\"width\": 400"), std::string("[1, 2]"),
                                    std::string("{\"width\": 0, \"height\": 700}"),
                                    std::string("{\"width\": \"wide\", \"height\": 700}"),
                                    std::string("{\"width\": 1e300, \"height\": 700}"), deep}) {
        // Opening the stream truncates the file, so each round reads its own text alone.
        std::ofstream(folder + "/window.json") << text;
        const int warnings = eng::Log::WarningCount();
        EXPECT_FALSE(WindowPlacement::Read(folder + "/window.json")) << text.substr(0, 60);
        // Exactly one more warning: the refusal is neither silent nor reported twice.
        EXPECT_EQ(eng::Log::WarningCount(), warnings + 1) << text.substr(0, 60);
    }
    std::ofstream(folder + "/window.json") << "{\"width\": 400, \"height\": 700, \"x\": 5}";
    auto noPlace = WindowPlacement::Read(folder + "/window.json");
    ASSERT_TRUE(noPlace); // a size without a whole place is still a size, centred
    EXPECT_FALSE(noPlace->x);
    EXPECT_FALSE(noPlace->y);
}

// The displays cover x 0..1920 and 1920..3200. A 600 x 1400 window on the second, 1000 high,
// scales by 1000/1400 to 428 x 1000, rounded down, and moves to y 0. At x 1700 a 432 wide window
// would end at 2132, so it moves back to 1920 - 432 = 1488. With its display gone it loses its
// place but keeps its size.
TEST(WindowPlacementTest, FitsTheDisplaysThereAreNow) {
    const std::vector<WindowPlacement::Rect> displays{{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* what;
        std::optional<int> x, y;
        int width, height;
        std::optional<int> wantX, wantY;
        int wantWidth, wantHeight;
    } cases[] = {
        {"kept as it was", 100, 50, 432, 768, 100, 50, 432, 768},
        {"on the second display", 2000, 100, 432, 768, 2000, 100, 432, 768},
        {"on a display that is gone", 4000, 100, 432, 768, std::nullopt, std::nullopt, 432, 768},
        {"taller than its display, shrunk to its shape", 2000, 100, 600, 1400, 2000, 0, 428, 1000},
        {"below the minimum", 100, 50, 50, 60, 100, 50, 216, 384},
        {"hanging off the right edge", 1700, 50, 432, 768, 1488, 50, 432, 768},
        {"never placed", std::nullopt, std::nullopt, 432, 768, std::nullopt, std::nullopt, 432, 768},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        p.x = c.x;
        p.y = c.y;
        p.width = c.width;
        p.height = c.height;
        WindowPlacement fit = p.FitTo(displays, 216, 384);
        EXPECT_EQ(fit.x, c.wantX) << c.what;
        EXPECT_EQ(fit.y, c.wantY) << c.what;
        EXPECT_EQ(fit.width, c.wantWidth) << c.what;
        EXPECT_EQ(fit.height, c.wantHeight) << c.what;
    }
}

// The frame takes 20 + 1 of the 720 rows, leaving 699 for the window: 432 x 768 becomes 393 x 699,
// against 405 x 720 with no frame. Positions are those of the window inside its frame, so the
// topmost y is 20, and a 500 high window can start no lower than 720 - 1 - 500 = 219.
TEST(WindowPlacementTest, FitsWithTheWindowManagersFrameKeepingItsShape) {
    const std::vector<WindowPlacement::Rect> displays{{0, 0, 1280, 720}};
    const WindowPlacement::Frame titleBar{1, 20, 1, 1}, none{};
    struct Case {
        const char* what;
        WindowPlacement::Frame frame;
        std::optional<int> x, y;
        int width, height;
        std::optional<int> wantX, wantY;
        int wantWidth, wantHeight;
    } cases[] = {
        {"the first size, no frame yet", none, std::nullopt, std::nullopt, 432, 768, std::nullopt,
         std::nullopt, 405, 720},
        {"the first size under a title bar", titleBar, std::nullopt, std::nullopt, 432, 768, std::nullopt,
         std::nullopt, 393, 699},
        {"at the top: the title bar pushed it down", titleBar, 100, 0, 405, 720, 100, 20, 393, 699},
        {"small enough with its frame", titleBar, 100, 50, 300, 500, 100, 50, 300, 500},
        {"its frame off the bottom", titleBar, 100, 300, 300, 500, 100, 219, 300, 500},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        p.x = c.x;
        p.y = c.y;
        p.width = c.width;
        p.height = c.height;
        WindowPlacement fit = p.FitTo(displays, 216, 384, c.frame);
        EXPECT_EQ(fit.x, c.wantX) << c.what;
        EXPECT_EQ(fit.y, c.wantY) << c.what;
        EXPECT_EQ(fit.width, c.wantWidth) << c.what;
        EXPECT_EQ(fit.height, c.wantHeight) << c.what;
    }
}

} // namespace
