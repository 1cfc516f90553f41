#include "engine/core/Engine.h"
#include "framework/ui/KelUI.h"
#include "game/Main.h"
#include "game/common/Sound.h"

#include <gtest/gtest.h>

TEST(MainTest, CameraFramingKeepsTheLayoutHeightOnTallScreens) {
    struct Case {
        int w, h;
        float size;
    };
    const Case cases[] = {
        {1080, 2400, 6.4f}, // taller than 16:9
        {1080, 1920, 5.12f}, {576, 1024, 5.12f}, {1920, 1080, 5.12f}, // 16:9 and wider
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Main::OrthographicSizeFor(c.w, c.h), c.size, 1e-4f) << c.w << "x" << c.h;
}

TEST(MainTest, TouchOffsetIsZeroUntilTheFirstFrame) {
    Main::ResetClassState();
    EXPECT_EQ(Main::TouchOfs().x, 0.0f);
    EXPECT_EQ(Main::TouchOfs().y, 0.0f);
}

TEST(MainTest, SoundInitialisationSetsTheUISounds) {
    KelUI::ResetClassState();
    eng::SceneObject* o = eng::Engine::Get().CreateObject("Top");
    KelUI* top = o->AddComponent<KelUI>();
    GM::Common::Sound::Initialize(top);
    ASSERT_NE(KelUI::GetOkSoundData(), nullptr);
    EXPECT_EQ(KelUI::GetOkSoundData()->m_Name, "botan_b18");
    EXPECT_EQ(KelUI::GetOkSoundData()->m_Chanel, 7u);
    ASSERT_NE(KelUI::GetCancelSoundData(), nullptr);
    EXPECT_EQ(KelUI::GetCancelSoundData()->m_Name, "botan_b17");
    KelUI::SoundData* cd = KelUI::GetSoundData("cdButton");
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->m_Chanel, 3u);
    EXPECT_EQ(cd->m_Group, "BOOTSD");
    GM::Common::Sound::Initialize(nullptr); // no node: nothing happens
    eng::Engine::Get().Reset();
    KelUI::ResetClassState();
}
