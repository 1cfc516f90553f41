#include "game/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "framework/core/KelMessage.h"
#include "framework/ui/KelUIButton.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using GM::UI::BackKey;

// Screens made by hand: a root carrying the back key's meaning and a button below it.
class BackKeyTest : public ::testing::Test, public RecordFixture {
protected:
    void TearDown() override { eng::Engine::Get().Reset(); }
    struct Screen {
        BackKey* key;
        KelUIButton* button;
    };
    static Screen Make(const std::string& name) {
        eng::SceneObject* root = eng::Engine::Get().CreateObject(name);
        BackKey* key = root->AddComponent<BackKey>();
        key->m_Button = "ButtonBack";
        KelUIButton* button =
            eng::Engine::Get().CreateObject("ButtonBack", root)->AddComponent<KelUIButton>();
        Frames(2);
        return {key, button};
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Engine::Get().Frame(1.0f / 60);
    }
};

TEST_F(BackKeyTest, TheScreenShownLastTakesTheKeyAndNeverPassesItDown) {
    Screen page = Make("Page");
    Screen card = Make("Card");
    ASSERT_EQ(BackKey::Current(), card.key);
    EXPECT_TRUE(card.key->Act());
    EXPECT_EQ(card.button->ClickCount(), 1u);
    EXPECT_EQ(page.button->ClickCount(), 0u);

    // A hidden way back answers nothing, and the screen below is not asked instead.
    Frames(3);
    card.button->Object().SetActive(false);
    EXPECT_EQ(BackKey::Current(), card.key);
    EXPECT_FALSE(card.key->Act());
    EXPECT_EQ(page.button->ClickCount(), 0u);

    // A message is posted only once its button shows.
    card.key->m_Key = "ReturnTitle";
    EXPECT_FALSE(card.key->Act());
    EXPECT_FALSE(KelMessage::ExistMessage("ReturnTitle"));
    card.button->Object().SetActive(true);
    EXPECT_TRUE(card.key->Act());
    EXPECT_TRUE(KelMessage::GetMessage("ReturnTitle"));

    // Once the card goes, the page under it takes the key; the title asks whether to quit.
    eng::Engine::Get().Destroy(&card.key->Object());
    Frames(1);
    ASSERT_EQ(BackKey::Current(), page.key);
    page.key->m_ExitDialog = true;
    page.key->Act();
    EXPECT_EQ(std::count_if(plugin.calls.begin(), plugin.calls.end(),
                            [](const auto& c) { return c.method == "KELExitDialog"; }),
              1);
    EXPECT_EQ(page.button->ClickCount(), 0u);
}

} // namespace
