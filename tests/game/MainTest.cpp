/*
 * Checks two pieces of class-wide state, the touch offset before any frame has run and the sounds
 * that Sound::Initialize enters into KelUI for its buttons.
 */
#include "game/Main.h"
#include "engine/core/Engine.h"
#include "framework/ui/KelUI.h"
#include "game/common/Sound.h"

#include <gtest/gtest.h>

TEST(MainTest, TouchOffsetIsZeroUntilTheFirstFrame) {
    Main::ResetClassState();
    EXPECT_EQ(Main::TouchOfs().x, 0.0f);
    EXPECT_EQ(Main::TouchOfs().y, 0.0f);
}

TEST(MainTest, SoundInitialisationSetsTheUISounds) {
    // The sounds are static in KelUI and could remain from another test, so they are cleared
    // before and after. The node that carries the component goes with the engine reset.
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
