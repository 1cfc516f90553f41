#include "game/ingame/InGame.h"

#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPlacement.h"
#include "engine/ui/UISystem.h"
#include "framework/core/KelMessage.h"
#include "framework/resource/KelResource.h"
#include "framework/services/KelAd.h"
#include "game/common/GameExtData.h"
#include "game/ingame/BgMain.h"
#include "game/ingame/ChangeButton.h"
#include "game/ingame/CookieBox.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/CookieOutEffectGenerator.h"
#include "game/ingame/Hand.h"
#include "game/ui/UnlockNotices.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using GM::InGame::CookieManager;
using GM::InGame::InGame;
using Seq = InGame::eSEQ;

// The play screen from the game's own templates, on a bare canvas, without the rest of the boot.
class InGameTest : public ::testing::Test, public RecordFixture {
protected:
    // The resource root is switched and the cache emptied first, so that the prefabs come from the
    // game's own assets. The BOOT group is registered and loaded before the play screen is made.
    // One frame then runs before the InGame component is fetched. If an assertion fails here, the
    // test body is skipped but TearDown still runs.
    void SetUp() override {
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
        eng::Resources::ClearCache();
        KelAd::Initialize();
        for (auto [id, path] : {std::pair{"BG_main", "Resources/Prefabs/Ingame/BG_main"},
                                {"BG_mission", "Resources/Prefabs/Mission/BG_mission"},
                                {"score_display", "Resources/Prefabs/Ingame/ScoreDisplay"},
                                {"out", "Resources/Prefabs/Ingame/Out"},
                                {"particle_cp", "Resources/Prefabs/Ingame/Particle_CP"}})
            KelResource::AddResObjectWithGroup("BOOT", id, path);
        KelResource::LoadGroup("BOOT");
        // Polls until the group is loaded, with a limit of 100 rounds so that a load that never
        // finishes can't hang the test.
        for (int i = 0; i < 100 && KelResource::LoadBusyGroup("BOOT"); ++i) {
        }
        eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        m_play = eng::Engine::Get().Instantiate("Resources/Prefabs/InGame/InGame", canvas);
        ASSERT_NE(m_play, nullptr);
        Frame();
        m_game = m_play->GetComponent<InGame>();
        ASSERT_NE(m_game, nullptr);
    }
    // The engine is reset first, while the static state that its objects may still use is in
    // place. The class states follow, and the old resource root comes back last with an empty
    // cache, so no asset of this test reaches the next one.
    void TearDown() override {
        eng::Engine::Get().Reset();
        KelResource::ClearForTest();
        KelAd::ResetClassState();
        InGame::ResetClassState();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Engine::Get().Frame(1.0f / 60);
    }
    int InterstitialShows() const {
        return static_cast<int>(std::count_if(plugin.calls.begin(), plugin.calls.end(), [](const auto& c) {
            return c.method == "KELAdMobInterstitialAdShow";
        }));
    }
    std::string TextOf(const std::string& path) const {
        eng::SceneObject* o = m_play->Find(path);
        eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Ends an endless game by its third lost cookie. The sequence takes one step a frame, FINISH
    // and then RESULT, so both are checked on the way. A failed assertion leaves only this helper,
    // not the calling test.
    void EndGame() {
        CookieManager::m_LostCount = 3;
        Frame();
        ASSERT_EQ(m_game->GetSeq(), Seq::FINISH);
        Frame();
        ASSERT_EQ(m_game->GetSeq(), Seq::RESULT);
    }

    // The play screen replaced by a new one, as after a return to the title and a new start.
    void NewPlayScreen() {
        // The canvas is fetched before its child is destroyed, because m_play can't be asked for
        // it afterwards. The frame in between lets the old screen go before the new one starts.
        // Both m_play and m_game change here, so pointers a test took from the old screen must not
        // be used after this call.
        eng::SceneObject* canvas = m_play->Parent();
        eng::Engine::Get().Destroy(m_play);
        Frame();
        m_play = eng::Engine::Get().Instantiate("Resources/Prefabs/InGame/InGame", canvas);
        ASSERT_NE(m_play, nullptr);
        Frame();
        m_game = m_play->GetComponent<InGame>();
        ASSERT_NE(m_game, nullptr);
    }

    eng::SceneObject* m_play = nullptr;
    InGame* m_game = nullptr;
    std::string m_oldRoot;
};

// Two lost cookies may stand for any number of frames, here five, without ending the game. The
// third ends it within a single frame, and its mark is lit in that same frame, before the result
// is reached.
TEST_F(InGameTest, EndlessGameEndsAtTheThirdLostCookieAndShowsTheMarks) {
    ASSERT_EQ(m_game->GetSeq(), Seq::GAME_MAIN);
    CookieManager::m_LostCount = 2;
    Frame(5);
    EXPECT_EQ(m_game->GetSeq(), Seq::GAME_MAIN);
    EXPECT_FALSE(InGame::IsGameOver());
    EXPECT_EQ(TextOf("Hud/TextLost_Panel/TextLostCount"), "2");
    auto mark = [&](int i) {
        return m_play->Find("Hud/TextLost_Panel/LostCount" + std::to_string(i))->GetComponent<eng::Image>();
    };
    EXPECT_TRUE(mark(1)->Enabled());
    EXPECT_TRUE(mark(2)->Enabled());
    EXPECT_FALSE(mark(3)->Enabled());

    CookieManager::m_LostCount = 3;
    Frame();
    EXPECT_TRUE(InGame::IsGameOver());
    EXPECT_EQ(m_game->GetSeq(), Seq::FINISH);
    EXPECT_TRUE(mark(3)->Enabled());
    Frame();
    EXPECT_EQ(m_game->GetSeq(), Seq::RESULT);
}

TEST_F(InGameTest, RestartKeepsTheBoxAndThePlateAndResetsEveryCount) {
    GM::InGame::CookieManager* manager = m_game->GetCookieManager();
    eng::SceneObject* box = &manager->GetCookieBox()->Object();
    eng::SceneObject* basket = manager->GetBasket();
    eng::SceneObject* bg = m_game->GetBgMain() ? &m_game->GetBgMain()->Object() : nullptr;
    ASSERT_NE(bg, nullptr);
    for (int i = 0; i < 7; ++i)
        CookieManager::AddInBasketCookieCountMax(GM::InGame::CookieBase::eTYPE::DECO, KelEIData(10),
                                                 {0, 0, 0});
    EXPECT_EQ(CookieManager::GetTotalCookieCount().Get(), 7);
    // The check label counts down from 40 by one a cookie, 40 - 7 = 33, and is already right
    // without a frame in between.
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "33");
    m_game->AddScoreForDisplay(70);
    // The shown score runs up five points a frame, so 70 takes 14 frames and 20 leave some room.
    Frame(20);
    ASSERT_EQ(TextOf("Hud/ScorePanel/TextScoreCount"), "70");
    ASSERT_EQ(TextOf("Hud/CookiePanel/TextCookieTotalCount"), "7");
    m_game->GetBgMain()->BgChange(2);
    Frame(200);
    const eng::Color stage0 = m_game->GetBgMain()->_bg0Color;
    // The colour must really have moved away from the first stage, or the comparison after the
    // restart would prove nothing.
    ASSERT_NE(m_game->GetBgMain()->CurrentColor().r, stage0.r);
    EndGame();

    ASSERT_TRUE(KelMessage::SendMessage("ReStart", ""));
    Frame();
    EXPECT_EQ(m_game->GetSeq(), Seq::GAME_MAIN);
    EXPECT_FALSE(InGame::IsGameOver());
    EXPECT_EQ(CookieManager::m_LostCount, 0);
    EXPECT_EQ(CookieManager::GetTotalCookieCount().Get(), 0);
    EXPECT_EQ(CookieManager::GetCookieCountD(), 0);
    EXPECT_EQ(CookieManager::GetCookieTotalCost(), 0);
    EXPECT_EQ(CookieManager::GetCheckPointCount(), 40);
    EXPECT_EQ(CookieManager::GetCheckPointLevel(), 0);
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "40");
    // The same addresses as before: a restart reuses box, basket and background and only resets
    // their state.
    EXPECT_EQ(&manager->GetCookieBox()->Object(), box);
    EXPECT_EQ(manager->GetBasket(), basket);
    EXPECT_EQ(&m_game->GetBgMain()->Object(), bg);
    EXPECT_EQ(m_play->Find("Hud/TextLost_Panel/LostCount3")->GetComponent<eng::Image>()->Enabled(), false);
    // What the player sees starts from nothing as well: score, total and the first stage.
    EXPECT_EQ(m_game->DisplayScore(), 0);
    EXPECT_EQ(m_game->CurrentScore(), 0);
    EXPECT_EQ(TextOf("Hud/ScorePanel/TextScoreCount"), "0");
    EXPECT_EQ(TextOf("Hud/CookiePanel/TextCookieTotalCount"), "0");
    EXPECT_EQ(m_game->GetBgMain()->CurrentColor().r, stage0.r);
    EXPECT_EQ(m_game->GetBgMain()->GetSeq(), GM::InGame::BgMain::Seq::Default);
    // The new game ends again at its own third lost cookie.
    EndGame();
}

// The generator makes cookies during the frame, after the first-frame calls: a cookie joins the
// game only on its next frame. One made in the game's last frame goes with the game all the same,
// on a retry and on the way to the title (where it stayed, a live object of no game).
TEST_F(InGameTest, ACookieMadeInTheGamesLastFrameGoesWithTheGame) {
    eng::Engine& engine = eng::Engine::Get();
    const auto make = [&engine] {
        // No parent is given, so the cookie is not placed under the play screen and has to be
        // removed with the game by other means. The handle turns false once the object is
        // destroyed, which makes it fit to watch a cookie's end.
        eng::SceneObject* o = engine.Instantiate("Resources/Prefabs/Ingame/CookieC");
        return o ? o->GetHandle() : eng::Handle<eng::SceneObject>();
    };
    const eng::Handle<eng::SceneObject> counted = make();
    ASSERT_TRUE(counted);
    Frame();
    const eng::Handle<eng::SceneObject> beforeRetry = make();
    // Starts the manager again as a retry does. By now one cookie has had its frame and the other
    // has not, and both have to go.
    m_game->GetCookieManager()->Initialize(m_game);
    engine.ProcessDestroyQueue();
    EXPECT_FALSE(counted);
    EXPECT_FALSE(beforeRetry) << "it would fall into the new game";

    Frame();
    const eng::Handle<eng::SceneObject> beforeTitle = make();
    engine.Destroy(m_play);
    engine.ProcessDestroyQueue();
    // The object is gone, so the fixture must not keep its pointer.
    m_play = nullptr;
    EXPECT_FALSE(beforeTitle);
    Frame();
    EXPECT_TRUE(CookieManager::m_Cookie.empty());
}

// A mission's start card shows for a moment over the field: clear of the pause button, which
// stays on top of it and would hide its corner.
TEST_F(InGameTest, TheMissionStartCardLeavesThePauseButtonClear) {
    eng::Screen::SetSize(576, 1024); // the layout's own shape: the tightest fit
    eng::SceneObject* hud = m_play->Find("Hud/MissionHud");
    ASSERT_NE(hud, nullptr);
    for (const char* path :
         {"Resources/Prefabs/Mission/MissionHud", "Resources/Prefabs/Mission/MissionHud_eng"}) {
        eng::SceneObject* screen = eng::Engine::Get().Instantiate(path, hud);
        ASSERT_NE(screen, nullptr) << path;
        eng::SceneObject* card = screen->Find("MissionIntro/Card");
        ASSERT_NE(card, nullptr) << path;
        card->SetActive(true);
        Frame();
        // Compares the two rectangles by their centres. They are apart when the distance on at
        // least one axis reaches half the sum of their sizes: for widths of 400 and 80 that is
        // 240, and exactly 240 means they touch without overlapping.
        eng::UIPlacement cardAt, pauseAt;
        auto* ui = eng::UISystem::Get();
        ASSERT_TRUE(ui->Place(*card, cardAt)) << path;
        ASSERT_TRUE(ui->Place(*m_play->Find("Hud/ButtonPause"), pauseAt)) << path;
        const eng::Vec2 apart = cardAt.centre - pauseAt.centre, reach = (cardAt.size + pauseAt.size) * 0.5f;
        EXPECT_TRUE(std::fabs(apart.x) >= reach.x || std::fabs(apart.y) >= reach.y)
            << path << ": the card runs under the pause button";
        // Removed before the next template is made, so the two cards never stand on the screen
        // together.
        eng::Engine::Get().Destroy(screen);
        Frame();
    }
}

// The numbers are running totals, read after each return: the first shows an advertisement, the
// second and third none, the fourth the next one. A new play screen is made between the games, so
// the count of returns has to outlive the InGame instance.
TEST_F(InGameTest, ReturnToTitleShowsAnInterstitialOnTheFirstAndEveryThirdReturn) {
    std::vector<int> shows;
    for (int game = 0; game < 5; ++game) {
        EndGame();
        ASSERT_TRUE(KelMessage::SendMessage("ReturnTitle", ""));
        Frame();
        EXPECT_EQ(m_game->GetSeq(), Seq::INTERSTITIAL_DISP);
        Frame();
        EXPECT_EQ(m_game->GetSeq(), Seq::DEFAULT);
        shows.push_back(InterstitialShows());
        NewPlayScreen();
    }
    EXPECT_EQ(shows, (std::vector<int>{1, 1, 1, 2, 2}));
}

// The list is static, so a second screen must replace the entries of the first: five names, not
// ten. The handles are checked as well, since an entry kept from the old screen would point to a
// destroyed particle.
TEST_F(InGameTest, ANewPlayScreenRegistersItsBackgroundEffectsUnderTheSameNames) {
    const size_t names = InGame::ApplaudList().size();
    EXPECT_EQ(names, 5u);
    NewPlayScreen();
    ASSERT_EQ(InGame::ApplaudList().size(), names);
    for (const auto& a : InGame::ApplaudList())
        EXPECT_NE(a.m_Particle.Get(), nullptr) << a.m_Name;
}

TEST_F(InGameTest, ClearingAMissionSavesTheSkinItOpensAtOnce) {
    // The table is not loaded here, so each mission's goal is one counted cookie. The record is
    // read back from the folder after each clear: the unlock is on the disk, not only in memory.
    const struct {
        int mission;
        std::vector<int> opened; // skin records the clear opens
        // Values expected in the record after the clear: -999 until a clear has opened the skin, 1
        // from then on.
        int skin2, skin3;
    } cases[] = {{14, {}, -999, -999}, {15, {2}, 1, -999}, {15, {}, 1, -999}, {30, {3}, 1, 1}};
    // The cases share one record and build on each other. Mission 14 opens nothing, 15 opens skin
    // 2, a second clear of 15 reports nothing new although the skin stays stored, and 30 adds skin
    // 3.
    for (const auto& c : cases) {
        // The message goes out before the new screen is made, because a screen picks its mode when
        // it starts.
        KelMessage::SendMessage("Mission", std::to_string(c.mission));
        NewPlayScreen();
        ASSERT_TRUE(InGame::IsMissionMode());
        CookieManager::m_InBasketCookieCountMax = 1;
        // Waits at most 12 seconds of game time, 720 frames, and stops as soon as the game is
        // over.
        for (int i = 0; i < 60 * 12 && !InGame::IsGameOver(); ++i)
            Frame();
        ASSERT_TRUE(InGame::IsMissionClear()) << "mission " << c.mission;
        EXPECT_EQ(InGame::SkinsOpenedByClear(), c.opened) << "mission " << c.mission;
        Restart();
        EXPECT_EQ(RecordFixture::Stored("skul2"), c.skin2) << "mission " << c.mission;
        EXPECT_EQ(RecordFixture::Stored("skul3"), c.skin3) << "mission " << c.mission;
    }
}

TEST_F(InGameTest, TheNoticesOfAClearTellEachThingEarnedInTurn) {
    // Mission 15 on a fresh record: its skin and every mission trophy up to it.
    std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/Data/challenge_mission_condition.bytes",
                     std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // An unreadable file would give an empty table and make the later failures hard to explain.
    ASSERT_FALSE(bytes.empty());
    GM::Common::GameExtData::CreateGameExtTable("challenge_mission", bytes);
    KelMessage::SendMessage("Mission", "15");
    NewPlayScreen();
    CookieManager::m_InBasketCookieCountMax = 1;
    for (int i = 0; i < 60 * 12 && !InGame::IsGameOver(); ++i)
        Frame();
    ASSERT_TRUE(InGame::IsMissionClear());
    EXPECT_EQ(InGame::TrophiesWon(), (std::vector<std::string>{"trophy_m01", "trophy_m02", "trophy_m03",
                                                               "trophy_m04", "trophy_m05"}));

    GM::UI::UnlockNotices* notices = GM::UI::UnlockNotices::Show(m_play->Parent(), 340);
    ASSERT_NE(notices, nullptr);
    // One skin and five trophies make six entries, with the skin first.
    ASSERT_EQ(notices->Entries().size(), 6u);
    eng::SceneObject* notice = &notices->Object();
    auto shown = [&](const char* name) { return notice->Find(name)->ActiveSelf(); };
    auto picture = [&] { return notice->Find("Picture")->GetComponent<eng::Image>()->sprite; };
    EXPECT_TRUE(shown("HeadingSkin"));
    EXPECT_FALSE(shown("HeadingTrophy"));
    EXPECT_EQ(picture(), "Resources/Textures/chocochip_2");
    // One frame more than a notice is shown, so rounding in the summed frame times can't leave the
    // old one standing. With a show time of 2 seconds this would be 121 frames.
    const int step = static_cast<int>(GM::UI::UnlockNotices::kShowSeconds * 60) + 1;
    Frame(step);
    EXPECT_TRUE(shown("HeadingTrophy"));
    EXPECT_FALSE(shown("HeadingSkin"));
    EXPECT_EQ(notice->Find("Name")->GetComponent<eng::Text>()->text, "Mission 1 cleared");
    EXPECT_EQ(picture(), "Resources/Textures/trophy_m01");
    // Five more steps make six in all, which is once through the six entries and back to index 0.
    Frame(step * 5);
    EXPECT_EQ(notices->Current(), 0) << "round again to the first";

    // A restart forgets what the last game earned.
    KelMessage::SendMessage("ReStart", "");
    Frame(2);
    EXPECT_TRUE(InGame::TrophiesWon().empty());
    EXPECT_TRUE(InGame::SkinsOpenedByClear().empty());
    // With nothing earned there is nothing to show, and Show gives null instead of an empty
    // notice.
    EXPECT_EQ(GM::UI::UnlockNotices::Show(m_play->Parent(), 340), nullptr);
}

TEST_F(InGameTest, AMissionsScorePanelShowsTheScore) {
    // A mission has no score pop-ups to carry the prices to the panel.
    KelMessage::SendMessage("Mission", "1");
    NewPlayScreen();
    ASSERT_TRUE(InGame::IsMissionMode());
    for (int price : {30, 45})
        CookieManager::AddInBasketCookieCountMax(GM::InGame::CookieBase::eTYPE::NORMAL, KelEIData(price),
                                                 {0, 0, 0});
    // 30 + 45 = 75. Even at five points a frame that needs only 15 frames, so 30 are enough.
    Frame(30);
    EXPECT_EQ(CookieManager::GetCookieTotalCost(), 75);
    EXPECT_EQ(TextOf("Hud/ScorePanel/TextScoreCount"), "75");
}

TEST_F(InGameTest, ShownScoreRunsFivePointsPerSixtiethOfASecond) {
    // Less than one step of five: the display must stop at 3 and not run past it to 5.
    m_game->AddScoreForDisplay(3);
    Frame();
    EXPECT_EQ(m_game->DisplayScore(), 3);
    EXPECT_EQ(TextOf("Hud/ScorePanel/TextScoreCount"), "3");
    m_game->AddScoreForDisplay(1000);
    // 1000 points need 200 frames. After 199 the display stands at 3 + 995 = 998, and the next
    // frame brings it to 1003.
    Frame(199);
    EXPECT_LT(m_game->DisplayScore(), 1003);
    Frame();
    EXPECT_EQ(m_game->DisplayScore(), 1003);
}

// Under the pause card nothing of the game moves or counts on; each of the card's answers then
// takes effect: resume goes on where it stood, retry starts afresh, title ends the game and keeps it.
TEST_F(InGameTest, PausedTheFieldStandsStillAndTheCardsAnswersTakeEffect) {
    eng::SceneObject* ball = eng::Engine::Get().CreateObject("Ball");
    ball->GetTransform().SetPosition({40, 0, 0}); // far from the plate: it only falls
    ball->AddComponent<eng::Rigidbody2D>();
    ball->AddComponent<eng::CircleCollider2D>();
    Frame(2);
    // Far more than the next frames can show, so the display still has points to run when the
    // pause begins. Otherwise a score that stands still would say nothing about the pause.
    m_game->AddScoreForDisplay(500);
    Frame(2);
    ASSERT_TRUE(KelMessage::SendMessage("Pause", "1"));
    Frame();
    ASSERT_TRUE(InGame::IsPaused());
    EXPECT_TRUE(GM::InGame::Hand::IsPaused());
    EXPECT_EQ(sound.events.back(), "volume 0 25") << "the music plays low";
    // Height and score are taken after the frame in which the pause took effect, so they are the
    // values that must not change.
    const float y = ball->GetTransform().Position().y;
    const int64_t shown = m_game->DisplayScore();
    CookieManager::m_LostCount = 3; // would end the game if anything were judged
    Frame(30);
    EXPECT_EQ(ball->GetTransform().Position().y, y);
    EXPECT_EQ(m_game->DisplayScore(), shown);
    EXPECT_FALSE(InGame::IsGameOver());
    m_game->OnAppPause(true); // paused again: still one card
    // Taken back before the game goes on, because the first running frame would judge the three
    // lost cookies and end it.
    CookieManager::m_LostCount = 0;

    ASSERT_TRUE(KelMessage::SendMessage("PauseResume", "1"));
    Frame(5);
    EXPECT_FALSE(InGame::IsPaused());
    EXPECT_FALSE(GM::InGame::Hand::IsPaused());
    EXPECT_EQ(sound.events.back(), "volume 0 100");
    EXPECT_LT(ball->GetTransform().Position().y, y);
    EXPECT_GT(m_game->DisplayScore(), shown);

    // One cookie marks this game, so that it can be told apart in the history from the next one,
    // which gets four.
    CookieManager::AddInBasketCookieCountMax(GM::InGame::CookieBase::eTYPE::NORMAL, KelEIData(30), {0, 0, 0});
    m_game->OnAppPause(true); // the window lost its focus
    Frame();
    ASSERT_TRUE(InGame::IsPaused());
    ASSERT_TRUE(KelMessage::SendMessage("ReStart", "1"));
    // The answers of the card are messages that take effect in the next frame, hence a frame after
    // each one. Here it ends the pause, records the old game and starts the new one.
    Frame();
    EXPECT_FALSE(InGame::IsPaused());
    EXPECT_EQ(m_game->GetSeq(), Seq::GAME_MAIN);
    EXPECT_EQ(CookieManager::GetTotalCookieCount().Get(), 0);
    EXPECT_FALSE(InGame::IsGameOver());
    EXPECT_EQ(InGame::RecordedGames(), 1) << "the game given up is kept";

    for (int i = 0; i < 4; ++i)
        CookieManager::AddInBasketCookieCountMax(GM::InGame::CookieBase::eTYPE::NORMAL, KelEIData(30),
                                                 {0, 0, 0});
    ASSERT_TRUE(KelMessage::SendMessage("Pause", "1"));
    Frame();
    ASSERT_TRUE(KelMessage::SendMessage("PauseTitle", "1"));
    Frame();
    EXPECT_FALSE(InGame::IsPaused());
    EXPECT_TRUE(InGame::IsGameOver());
    EXPECT_EQ(m_game->GetSeq(), Seq::INTERSTITIAL_DISP) << "straight on to the title, with no banner";
    EXPECT_EQ(InGame::RecordedGames(), 2);
    // The history runs from the older game to the newer: one cookie from the game given up by the
    // retry, four from the one left for the title. The stored total adds them, 1 + 4 = 5.
    ASSERT_EQ(GM::Common::GameData::GetHistory().size(), 2u) << "the game left early is kept";
    EXPECT_EQ(GM::Common::GameData::GetHistory()[0].cookies, 1);
    EXPECT_EQ(GM::Common::GameData::GetHistory()[1].cookies, 4);
    EXPECT_EQ(RecordFixture::Stored(GM::Common::GameData::SVTagAchTC), 5) << "their cookies count";

    // Once the game is over nothing pauses it.
    m_game->OnAppPause(true);
    EXPECT_FALSE(InGame::IsPaused());
}

} // namespace
