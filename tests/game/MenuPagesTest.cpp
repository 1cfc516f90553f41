/*
 * Opens the menu pages from their real templates, presses their buttons and checks what is shown,
 * heard and stored. A test opens a page, clicks through it and closes it, with frames in between,
 * since clicks and destruction take effect while the engine runs. Restarting the record reads the
 * save back from disk, which tells a stored value from one that was only in memory. Some choices
 * are stored at the press and others on leaving the page, so it matters whether a test closes the
 * page before it restarts the record.
 */
#include "PlayFieldFixture.h"

#include "engine/render/Text.h"
#include "engine/ui/ScrollRect.h"
#include "framework/services/KelBuildSettings.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameData.h"
#include "game/common/SkinUnlock.h"
#include "game/common/Sound.h"
#include "game/ingame/CookieGenerator.h"
#include "game/ui/ChallengeList.h"
#include "game/ui/LinkButton.h"
#include "game/ui/ScreenLookup.h"
#include "game/ui/SkinSetting.h"

#include <string>

using GM::Common::GameData;

namespace {

// The menu pages built from their real templates, with the record of the fixture.
class MenuPagesTest : public PlayFieldFixture {
protected:
    // Gives the page two frames to start and settle before it is looked at. A failed load is only
    // noted here, because a fatal assertion can't be used in a function that returns a value.
    eng::SceneObject* Open(const std::string& page) {
        eng::SceneObject* o = eng::Engine::Get().Instantiate("Resources/Prefabs/Title/" + page);
        EXPECT_NE(o, nullptr) << page;
        Frames(2);
        return o;
    }
    // The frame carries out the destruction. Pages store some of their state on leaving, so the
    // record must not be checked before it.
    static void Close(eng::SceneObject* page) {
        eng::Engine::Get().Destroy(page);
        Frames(1);
    }
    // True only if the object exists and its parents are active too. A name that isn't on the page
    // gives false, the same as a hidden object.
    static bool Shown(eng::SceneObject* page, const std::string& name) {
        eng::SceneObject* o = KelUIHelper::FindObject(page, name);
        return o && o->ActiveInHierarchy();
    }
    // A press and a release make one click. The two frames let the button act and the page follow
    // before the caller checks it.
    static void Click(eng::SceneObject* page, const std::string& name) {
        KelUIButton* b = KelUIHelper::FindComponent<KelUIButton>(page, name);
        ASSERT_NE(b, nullptr) << name;
        b->OnDownButton();
        b->OnUpButton();
        Frames(2);
    }
};

TEST_F(MenuPagesTest, FirstStartOffersOnlyTheFirstSkinAndStoresItOnLeaving) {
    eng::SceneObject* page = Open("Setting");
    EXPECT_TRUE(Shown(page, "Button1"));
    EXPECT_TRUE(Shown(page, "Check"));
    for (const char* hidden : {"Button2", "Button3", "Check2", "Check3"})
        EXPECT_FALSE(Shown(page, hidden)) << hidden;
    for (const char* lock : {"Button2_lock", "Button3_lock"})
        EXPECT_TRUE(Shown(page, lock)) << lock;
    Close(page);
    // Nothing was clicked: leaving the page alone writes the selection, which counts from 0, so
    // the first skin is 0.
    EXPECT_EQ(RecordFixture::Stored(GameData::SVOptSkSel), 0);
}

TEST_F(MenuPagesTest, ClearedMissionsOpenTheirSkinsAndTheChosenSkinDressesTheNextCookies) {
    // Set before the page is opened, since the unlocks are checked right after it without a click.
    GameData::SetMission(KelEIData(GM::Common::SkinUnlock::Mission2));
    eng::SceneObject* page = Open("Setting");
    EXPECT_TRUE(GameData::IsSkinUnlock(2));
    EXPECT_FALSE(GameData::IsSkinUnlock(3)) << "skin 3 waits for its own mission";
    EXPECT_TRUE(Shown(page, "Button2"));
    EXPECT_FALSE(Shown(page, "Button2_lock"));
    EXPECT_TRUE(Shown(page, "Button3_lock"));
    Click(page, "Button2");
    EXPECT_TRUE(Shown(page, "Check2"));
    EXPECT_FALSE(Shown(page, "Check"));
    Close(page);
    record.Restart();
    // The selection counts from 0 and the unlocks from 1, so Button2 gives selection 1 while the
    // same skin is asked for as number 2.
    EXPECT_EQ(GameData::GetSkinSelect(), 1) << "the choice is on disk";
    EXPECT_TRUE(GameData::IsSkinUnlock(2)) << "unlocks are saved at once";

    Catalogue({{"CookieA", 1, 10, 1}, {"CookieB", 1, 10, 1}});
    GM::InGame::CookieGenerator gen;
    gen.Initialize();
    for (const char* kind : {"CookieA", "CookieB"}) {
        eng::SceneObject* cookie = gen.Attach(nullptr, kind);
        ASSERT_NE(cookie, nullptr);
        // The generator adds the number of the chosen skin to the cookie's name, so selection 1
        // turns CookieA into CookieA_2.
        EXPECT_EQ(cookie->Name(), std::string(kind) + "_2");
    }
}

TEST_F(MenuPagesTest, SoundButtonFlipsTheOptionAndStoresEveryPress) {
    eng::SceneObject* page = Open("Setting");
    EXPECT_TRUE(Shown(page, "Sound_on"));
    EXPECT_FALSE(Shown(page, "Sound_off"));
    Click(page, "SoundButton");
    EXPECT_TRUE(Shown(page, "Sound_off"));
    EXPECT_FALSE(Shown(page, "Sound_on"));
    // The page is still open, so the value read back must have been stored by the press itself.
    // The next click then flips the option that was just read from disk.
    record.Restart();
    EXPECT_FALSE(GameData::GetOptionSoundEnable());
    Click(page, "SoundButton");
    EXPECT_TRUE(Shown(page, "Sound_on"));
    record.Restart();
    EXPECT_TRUE(GameData::GetOptionSoundEnable());
    EXPECT_EQ(record.sound.events.back(), "mute off");
}

// The music and effects rows step their own level, heard at once on their channels (music on
// channel 0, everything else the effects), kept in the same save beside the sound option.
TEST_F(MenuPagesTest, VolumeRowsStepTheirLevelHearItAtOnceAndKeepIt) {
    eng::SceneObject* page = Open("Setting");
    eng::SceneObject* music = KelUIHelper::FindObject(page, "MusicVolume");
    ASSERT_NE(music, nullptr);
    // Both levels start at the full ten. Two presses leave the music at 8, a gain of 0.8 on
    // channel 0, and one press leaves the effects at 9, a gain of 0.9 on channels 1 to 7.
    Click(page, "MusicDown");
    Click(page, "MusicDown");
    Click(page, "EffectsDown");
    ASSERT_NE(GM::UI::ScreenLookup::FindText(music, "Level"), nullptr);
    EXPECT_EQ(GM::UI::ScreenLookup::FindText(music, "Level")->text, "8");
    EXPECT_NEAR(record.sound.gains[0], 0.8f, 1e-6f);
    for (uint32_t chn = 1; chn < 8; ++chn)
        EXPECT_NEAR(record.sound.gains[chn], 0.9f, 1e-6f) << chn;
    // From 8 the third press would lead to 11; the level must stay at 10.
    for (int i = 0; i < 3; ++i)
        Click(page, "MusicUp"); // stops at full
    Close(page);
    record.Restart();
    EXPECT_EQ(GameData::GetOptionMusicVolume(), GM::Common::Sound::VolumeSteps);
    EXPECT_EQ(GameData::GetOptionEffectsVolume(), 9);
    EXPECT_EQ(RecordFixture::Stored(GameData::SVOptSeVol), 9);
    EXPECT_TRUE(GameData::GetOptionSoundEnable()) << "the sound option is its own key";
    // A level out of range in a save is brought back into range.
    GameData::SetOptionVolumes(-3, 42);
    EXPECT_EQ(GameData::GetOptionMusicVolume(), 0);
    EXPECT_EQ(GameData::GetOptionEffectsVolume(), GM::Common::Sound::VolumeSteps);
}

TEST_F(MenuPagesTest, TrophyListsShowEachRowsLookAndKeepTheirPosition) {
    GameTableBytes challenge;
    challenge.columns = {{"challenge_id", false}, {"prefab", true}};
    // The third row names an element that the page doesn't have, and the list must still build the
    // other rows.
    challenge.rows = {{1, "trophy_c01"}, {2, "trophy_c02"}, {3, "no_such_element"}};
    GM::Common::GameExtData::CreateGameExtTable("challenge", challenge.Bytes());
    // The value 2 marks the trophy of row 2 as won and leaves that of row 1 open, so it is not a
    // count of trophies won.
    GameData::SetChallengeTrophy(KelEIData(2));

    eng::SceneObject* page = Open("Challenge");
    auto* list = KelUIHelper::FindComponent<GM::UI::ChallengeList>(page, "List");
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->CheckObjectList().size(), 20u);
    EXPECT_TRUE(Shown(page, "trophy_c01_off"));
    EXPECT_FALSE(Shown(page, "trophy_c01_on"));
    EXPECT_TRUE(Shown(page, "trophy_c02_on"));
    EXPECT_FALSE(Shown(page, "trophy_c02_off"));
    EXPECT_FALSE(Shown(page, "trophy_c03")) << "an element no row names stays hidden";

    auto* scroll = KelUIHelper::FindComponent<eng::ScrollRect>(page, "List");
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(0); // scrolled to the bottom
    Frames(1);
    Close(page);
    EXPECT_TRUE(GameData::IsSaveChallengeScroolPos());
    EXPECT_NEAR(GameData::GetChallengeScroolPos(), 0, 1e-3f);
    // The new page has a list of its own, so the position at the bottom can only come from what
    // was kept on closing.
    page = Open("Challenge");
    EXPECT_NEAR(KelUIHelper::FindComponent<eng::ScrollRect>(page, "List")->VerticalNormalizedPosition(), 0,
                1e-3f);
}

TEST_F(MenuPagesTest, ALinkButtonOpensItsPageOncePerPressAndTheLeaderboardWaitsForItsPage) {
    KelBuildSettings::Reset(); // the shipped settings, read from this fixture's content
    ASSERT_FALSE(KelBuildSettings::Get().privacyPolicyUrl.empty());
    eng::SceneObject* page = Open("Other");
    KelUIButton* link = KelUIHelper::FindComponent<KelUIButton>(page, "ButtonPrivacy");
    ASSERT_NE(link, nullptr);
    link->OnDownButton();
    link->OnUpButton();
    Frame();              // the click: the page is asked for next
    // The first click has been taken but its page is not open yet. This second press must be
    // dropped, so exactly one address is expected after the next frames.
    link->OnDownButton(); // a second press while the page is being opened
    link->OnUpButton();
    Frames(3);
    ASSERT_EQ(record.plugin.openedUrls.size(), 1u);
    // The privacy text is a page of the content, opened from its file.
    EXPECT_EQ(record.plugin.openedUrls[0],
              GM::UI::LinkButton::Address(KelBuildSettings::Get().privacyPolicyUrl));
    EXPECT_TRUE(record.plugin.openedUrls[0].starts_with("file:///")) << record.plugin.openedUrls[0];
    EXPECT_TRUE(record.plugin.openedUrls[0].ends_with("/Resources/Docs/privacy.html"));
    // The project has no page of more games and none to rate the game on: no buttons for them.
    EXPECT_FALSE(Shown(page, "ButtonDeveloper"));
    EXPECT_FALSE(Shown(page, "ButtonReview"));
    Click(page, "ButtonPrivacy"); // re-armed: it opens again
    EXPECT_EQ(record.plugin.openedUrls.size(), 2u);
    Close(page);

    record.plugin.answers["KELPlayGameLeaderboardsUIBusy"] = true;
    page = Open("Title");
    Click(page, "LeaderboardsButton");
    EXPECT_EQ(record.plugin.Count("KELPlayGameOpenLeaderboardsUI"), 1u);
    Click(page, "LeaderboardsButton"); // disarmed while the page is open
    EXPECT_EQ(record.plugin.Count("KELPlayGameOpenLeaderboardsUI"), 1u);
    record.plugin.answers["KELPlayGameLeaderboardsUIBusy"] = false;
    // The button has to notice that the leaderboard is closed before it takes a click again, hence
    // the frames before the next press.
    Frames(2);
    Click(page, "LeaderboardsButton");
    EXPECT_EQ(record.plugin.Count("KELPlayGameOpenLeaderboardsUI"), 2u);
    Close(page);
}

} // namespace
