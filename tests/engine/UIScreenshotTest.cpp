#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Report.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawnTexts.h"
#include "engine/render/FontCache.h"
#include "engine/render/Text.h"
#include "engine/render/Text3D.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Textures.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The UI test screen drawn headless, over a content folder made of the test screen and the
// game's font from the built assets.
class UIScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path font = fs::path(COOKIE_ASSET_DIR) / "Resources/Fonts/MainFont.otf";
        if (!fs::exists(font))
            GTEST_SKIP() << "build the cookie-assets target first: " << font << " is missing";
        // One folder per test and process: CTest runs the tests of this fixture side by side, and
        // the whole binary at the same time in a process of its own.
        root = fs::path(COOKIE_BIN_DIR) /
               ("ui_screen_root_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Resources/Fonts");
        fs::copy(fs::path(COOKIE_TEST_DATA) / "ui/Resources", root / "Resources",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(font, root / "Resources/Fonts/MainFont.otf", fs::copy_options::overwrite_existing);

        Engine::Get().Reset();
        Input::Reset();
        std::string error;
        ASSERT_TRUE(Window::Open(true, error)) << error;
        Resources::SetRoot(root.string());
        Resources::ClearCache();
        Textures::Clear();
        FontCache::Clear();
        screen = Engine::Get().Instantiate("Resources/Prefabs/UITestScreen");
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        Engine::Get().Reset();
        FontCache::Clear();
        Textures::Clear();
        Window::Close();
        Input::Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Draw() {
        Window::Clear();
        Engine::Get().Frame(1.0f / 60.0f);
        ASSERT_TRUE(Window::ReadPixels(pixels, width, height));
    }
    uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
    // Pixels in a screen rectangle that differ from `background`.
    int Marked(int x0, int y0, int x1, int y1, uint32_t background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Pixel(x, y) != background;
        return n;
    }

    fs::path root;
    SceneObject* screen = nullptr;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(UIScreenshotTest, TestScreenDrawsImageTextsAndScrollView) {
    auto* scroll = screen->Find("MainCanvas/Scroll View")->GetComponent<ScrollRect>();
    Draw();
    scroll->SetVerticalNormalizedPosition(0.5f);
    Draw();
    const std::string file = COOKIE_BIN_DIR "/ui_screen.png";
    ASSERT_TRUE(Window::SavePng(file));
    std::printf("UI test screen written to %s\n", file.c_str());

    EXPECT_EQ(Pixel(5, 5), 0x2D5C8Au);                    // header bar
    EXPECT_EQ(Pixel(5, 600), 0x74D29Eu);                  // camera background
    EXPECT_GT(Marked(150, 20, 426, 90, 0x2D5C8A), 500);   // the title's letters on the bar
    EXPECT_GT(Marked(200, 150, 560, 260, 0x74D29E), 500); // the wrapped paragraph
    EXPECT_GT(Marked(60, 800, 516, 900, 0x74D29E), 300);  // the two world texts
    // The badge picture: its brown rim at the left of the circle.
    uint32_t rim = Pixel(100 - 60 + 3, 200);
    EXPECT_GT((rim >> 16) & 0xFF, 0xB0u);
    // The scroll view clips its rows to the viewport (screen y 342..742 with its 10-unit margin).
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(UIScreenshotTest, TextTexturesAreRebuiltOnlyWhenTextOrStyleChanges) {
    auto* title = screen->Find("MainCanvas/Header/Title")->GetComponent<Text>();
    auto* mesh = screen->Find("Main Camera/WorldMesh")->GetComponent<TextMesh>();
    Draw();
    Draw();
    const int titleBuilds = title->Rebuilds(), meshBuilds = mesh->Rebuilds();
    EXPECT_EQ(titleBuilds, 1);
    EXPECT_EQ(meshBuilds, 1);
    Draw();
    EXPECT_EQ(title->Rebuilds(), titleBuilds);
    title->SetText("Changed");
    Draw();
    EXPECT_EQ(title->Rebuilds(), titleBuilds + 1);
    title->fontStyle = FontStyle::Italic;
    mesh->color = {1, 0, 0, 1}; // a colour is a tint: no rebuild
    Draw();
    EXPECT_EQ(title->Rebuilds(), titleBuilds + 2);
    EXPECT_EQ(mesh->Rebuilds(), meshBuilds);
}

// The frame's texts as a tool reads them from the report: whatever drew them, each with where it
// landed, so that its own pixels are inside its block and none of them outside it.
TEST_F(UIScreenshotTest, EveryTextDrawnInTheFrameIsRecordedWithItsBlockColourAndSize) {
    Draw();
    const Value texts = Report::BuildSection("texts");
    auto find = [&](const std::string& path) -> const Value* {
        for (size_t i = 0; i < texts.Size(); ++i)
            if (texts[i]["by"].AsString() == "UITestScreen/" + path) return &texts[i];
        return nullptr;
    };
    struct Case {
        const char* path;
        const char* text;
        uint32_t rgb;
        double size; // pixels at the layout's own size: the UI's font size, a world text's letter
    };
    for (const Case& c : {Case{"MainCanvas/Header/Title", "UI テスト画面", 0xffffff, 44},
                          Case{"MainCanvas/OkButton/Label", "OK", 0xffffff, 36},
                          Case{"Main Camera/WorldMesh", "Text mesh: crisp, no wrap 世界", 0xffffff, 30},
                          Case{"Main Camera/WorldLabel", "3D text: anchor middle", 0x1d3b2a, 40}}) {
        const Value* t = find(c.path);
        ASSERT_NE(t, nullptr) << c.path << " is not in " << texts.Dump();
        EXPECT_EQ((*t)["text"].AsString(), c.text) << c.path;
        const Value& rgba = (*t)["color"];
        auto channel = [&](size_t i) { return static_cast<uint32_t>(rgba[i].AsNumber()); };
        EXPECT_EQ((channel(0) << 16) | (channel(1) << 8) | channel(2), c.rgb) << c.path;
        EXPECT_EQ(channel(3), 255u) << c.path;
        EXPECT_NEAR((*t)["size"].AsNumber(), c.size, 0.5) << c.path;
        // The text's own colour fills part of its block and stops at its edges.
        const Value& d = (*t)["drawn"];
        const int x0 = static_cast<int>(d["x"].AsNumber()), y0 = static_cast<int>(d["y"].AsNumber());
        const int x1 = x0 + static_cast<int>(d["w"].AsNumber()),
                  y1 = y0 + static_cast<int>(d["h"].AsNumber());
        ASSERT_GT(x1 - x0, 10) << c.path;
        ASSERT_GT(y1 - y0, 10) << c.path;
        int inside = 0, ring = 0;
        for (int y = y0 - 4; y < y1 + 4; ++y)
            for (int x = x0 - 4; x < x1 + 4; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height || Pixel(x, y) != c.rgb) continue;
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : ring)++;
            }
        EXPECT_GT(inside, 40) << c.path;
        EXPECT_EQ(ring, 0) << c.path << " spills out of its block";
    }
    // The scroll view's rows are cut to its viewport (screen y 342..742 with its margin); rows
    // wholly outside it show nothing and are not there.
    int rows = 0;
    for (size_t i = 0; i < texts.Size(); ++i) {
        if (texts[i]["text"].AsString().rfind("Scroll row", 0) != 0) continue;
        ++rows;
        const Value& d = texts[i]["drawn"];
        EXPECT_GE(d["y"].AsNumber(), 341);
        EXPECT_LE(d["y"].AsNumber() + d["h"].AsNumber(), 743);
    }
    EXPECT_GT(rows, 0);

    // Only the latest frame counts: a text no longer drawn is gone from it.
    screen->Find("MainCanvas/Header/Title")->SetActive(false);
    Draw();
    for (const DrawnTexts::Entry& e : DrawnTexts::Frame())
        EXPECT_NE(e.text, "UI テスト画面");
    EXPECT_FALSE(DrawnTexts::Frame().empty());
}

TEST_F(UIScreenshotTest, MissingFontLogsAndDrawsNothing) {
    Log::SetQuiet(true);
    int warnings = Log::WarningCount();
    auto* title = screen->Find("MainCanvas/Header/Title")->GetComponent<Text>();
    title->font = "Resources/Fonts/NoSuchFont";
    Draw();
    Draw();
    EXPECT_EQ(Log::WarningCount(), warnings + 1); // once, not every frame
    EXPECT_EQ(Marked(150, 20, 426, 90, 0x2D5C8A), 0);
    Log::SetQuiet(false);
}

} // namespace
