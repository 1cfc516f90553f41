#include "RenderTestSupport.h"

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace eng;

// 576 x 1024 with orthographic size 5.12 is 100 pixels a world unit, the centre at (288, 512).
TEST_F(HeadlessRender, SpriteLandsOnTheExpectedPixels) {
    MakeCamera("Main Camera", 5.12f, Color::Black());
    MakeSprite("Resources/Textures/red", {1, 2, 0}); // 100 x 100 px: covers x 338..438, y 262..362
    RunFrame();
    ASSERT_EQ(m_width, 576);
    ASSERT_EQ(m_height, 1024);
    EXPECT_EQ(Pixel(388, 312), 0xFF0000u);
    EXPECT_EQ(Pixel(340, 264), 0xFF0000u);
    EXPECT_EQ(Pixel(436, 360), 0xFF0000u);
    EXPECT_EQ(Pixel(334, 312), 0x000000u);
    EXPECT_EQ(Pixel(442, 312), 0x000000u);
    EXPECT_EQ(Pixel(388, 258), 0x000000u);
    EXPECT_EQ(Pixel(388, 366), 0x000000u);

    // One file per process: the whole binary may run beside this test on its own.
    const std::string file = testing::TempDir() + "render_sprite_" + std::to_string(::getpid()) + ".png";
    std::filesystem::remove(file);
    ASSERT_TRUE(Window::SavePng(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}
