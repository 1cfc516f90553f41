#include "PlayFieldFixture.h"

#include "engine/core/ClassState.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/KelMessage.h"
#include "framework/services/KelAd.h"
#include "game/common/Tutorial.h"
#include "game/ingame/BgMain.h"
#include "game/ingame/ChangeButton.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieGenerator.h"
#include "game/ingame/Hand.h"
#include "game/ingame/PlayQuery.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

using GM::InGame::CookieBase;
using GM::InGame::CookieGenerator;
using GM::InGame::CookieManager;
using GM::InGame::InGame;

namespace {

// The whole play screen from the game's templates and tables on a bare canvas: the controller,
// its manager, box, plate and hand, with the real cookies. Tutorials are recorded as seen so the
// hand is never held for one.
class PlayFieldTest : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        KelAd::Initialize();
        for (const char* tag : {GM::Common::Tutorial::Tag(GM::Common::Tutorial::eTYPE::T1),
                                GM::Common::Tutorial::Tag(GM::Common::Tutorial::eTYPE::T2),
                                GM::Common::Tutorial::Tag(GM::Common::Tutorial::eTYPE::T3)})
            GM::Common::GameData::SetTutorial(tag);
        for (auto [table, file] :
             {std::pair{"cookie_dat", "cookie_data"}, {"cookie_gen", "cookie_generator_data"}}) {
            std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/Data/" + file + ".bytes", std::ios::binary);
            std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            ASSERT_FALSE(bytes.empty()) << file;
            GM::Common::GameExtData::CreateGameExtTable(table, bytes);
        }
        for (const char* base : {"CookieF", "CookieG", "CookieH", "CookieI", "CookieJ"})
            for (const char* suffix : {"", "_2", "_3"}) {
                const std::string id = std::string(base) + suffix;
                KelResource::AddResObjectWithGroup("COOKIE", id, "Resources/Prefabs/Ingame/" + id);
            }
        for (auto [id, path] : {std::pair{"BG_main", "Resources/Prefabs/Ingame/BG_main"},
                                {"score_display", "Resources/Prefabs/Ingame/ScoreDisplay"},
                                {"out", "Resources/Prefabs/Ingame/Out"},
                                {"particle_cp", "Resources/Prefabs/Ingame/Particle_CP"}})
            KelResource::AddResObjectWithGroup("BOOT", id, path);
        KelResource::LoadGroup("COOKIE");
        KelResource::LoadGroup("BOOT");
        for (int i = 0;
             i < 100 && (KelResource::LoadBusyGroup("BOOT") || KelResource::LoadBusyGroup("COOKIE")); ++i) {
        }
        eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        play = eng::Engine::Get().Instantiate("Resources/Prefabs/InGame/InGame", canvas);
        ASSERT_NE(play, nullptr);
        Frame();
        game = play->GetComponent<InGame>();
        ASSERT_NE(game, nullptr);
        manager = game->GetCookieManager();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        PlayFieldFixture::TearDown();
        KelAd::ResetClassState();
        InGame::ResetClassState();
        GM::Common::Tutorial::ResetClassState();
    }

    // A play-field cookie let go at `at`, as the generator makes one from a box cookie.
    CookieBase* Drop(const std::string& id, eng::Vec2 at) {
        eng::SceneObject* o = KelResource::GetObject(id)->Instantiate(nullptr);
        o->GetTransform().SetPosition({at.x, at.y, -0.02f});
        auto* cookie = o->GetComponent<CookieBase>();
        cookie->SetStatus(CookieBase::eSTATUS::IN_BASKET);
        InGame::SetLayer(o);
        return cookie;
    }
    std::vector<CookieBase*> BoxCookies() const {
        std::vector<CookieBase*> out;
        for (CookieBase* c : CookieManager::m_Cookie)
            if (c->GetCookieStatus() == CookieBase::eSTATUS::IN_BOX) out.push_back(c);
        return out;
    }
    // Frames until the box holds `n` still cookies and the hand, held while a new set comes, is free.
    void WaitForBox(size_t n) {
        for (int i = 0; i < 400 && (BoxCookies().size() < n || GM::InGame::Hand::IsPaused()); ++i)
            Frame();
        Frames(30);
        ASSERT_EQ(BoxCookies().size(), n);
    }
    std::string TextOf(const std::string& path) const {
        eng::SceneObject* o = play->Find(path);
        eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool Mark(int i) const {
        eng::SceneObject* o = play->Find("Hud/TextLost_Panel/LostCount" + std::to_string(i));
        return o && o->GetComponent<eng::Image>()->Enabled();
    }
    int Counted() const { return CookieManager::GetTotalCookieCount().Get(); }

    eng::SceneObject* play = nullptr;
    InGame* game = nullptr;
    CookieManager* manager = nullptr;
};

TEST_F(PlayFieldTest, FirstCheckPointClearsTheSettledPileAndChangesTheStage) {
    // Three real cookies come to rest on the plate and count.
    std::vector<eng::Handle<eng::SceneObject>> pile;
    for (int i = 0; i < 3; ++i) {
        pile.push_back(Drop("CookieC", {0.1f * static_cast<float>(i), -3.0f + 1.2f * static_cast<float>(i)})
                           ->Object()
                           .GetHandle());
        Frames(30);
    }
    for (int i = 0; i < 300 && Counted() < 3; ++i)
        Frame();
    ASSERT_EQ(Counted(), 3);
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "37");

    // The rest of the first 40 counted the way the cookies do it, up to one short of the point.
    for (int i = 0; i < 36; ++i)
        CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE::NORMAL, KelEIData(10), {0, 0, 0});
    Frame();
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "1");
    EXPECT_EQ(CookieManager::GetCheckPointLevel(), 0);
    for (auto& o : pile)
        ASSERT_TRUE(o) << "39 counted cookies clear nothing";

    // A fourth cookie still falling when the point is reached stays for the next one.
    CookieBase* late = Drop("CookieA", {0, 3.0f});
    eng::Handle<eng::SceneObject> lateObject = late->Object().GetHandle();
    CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE::NORMAL, KelEIData(10), {0, 0, 0});
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "0");
    Frame(); // sees 40 with a settled pile: the clearing starts
    EXPECT_EQ(manager->GetSeq(), CookieManager::Seq::ResetCookie);
    Frame(); // the settled cookies start to fade
    EXPECT_EQ(CookieManager::GetCheckPointLevel(), 1);
    EXPECT_EQ(CookieManager::GetCheckPointCount(), 60);
    EXPECT_EQ(CookieManager::GetCheckPointTotalNumber(), 100);
    EXPECT_EQ(manager->GetInBasketCookieCount(), 0);
    EXPECT_EQ(Counted(), 40) << "the game's total is kept";
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "60");
    Frames(12); // a fade of 0.125 s
    for (auto& o : pile)
        EXPECT_FALSE(o) << "a settled cookie survived the check point";
    ASSERT_TRUE(lateObject) << "a cookie still falling is not cleared";
    EXPECT_EQ(CookieManager::m_LostCount, 0);

    // The stage changes: after a 2 s pause the tint fades in 1/3 s to the first check point's colour.
    GM::InGame::BgMain* bg = game->GetBgMain();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetSeq(), GM::InGame::BgMain::Seq::Change);
    const eng::Color start = bg->CurrentColor();
    Frames(60 * 2 + 25);
    EXPECT_EQ(bg->GetSeq(), GM::InGame::BgMain::Seq::Default);
    const eng::Color stage = bg->CurrentColor();
    EXPECT_TRUE(stage.r != start.r || stage.g != start.g || stage.b != start.b)
        << "the stage colour did not change";

    // The cookie that was still falling counts towards the second check point.
    for (int i = 0; i < 300 && manager->GetInBasketCookieCount() < 1; ++i)
        Frame();
    EXPECT_EQ(manager->GetInBasketCookieCount(), 1);
    EXPECT_EQ(Counted(), 41);
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "59");
}

TEST_F(PlayFieldTest, AHeldCookieNeverCountsUntilLetGo) {
    WaitForBox(3);
    CookieBase* held = BoxCookies().front();
    const eng::Vec2 at{held->GetPosition().x, held->GetPosition().y};
    eng::Input::FeedDown(Screen(at));
    Frame();
    Frame();
    ASSERT_EQ(game->GetHand()->GetCatchCookie(), held);
    // Out of the box and over the plate, held there for five seconds.
    for (int i = 1; i <= 40; ++i) {
        eng::Input::FeedMove(Screen({at.x + (0 - at.x) * i / 40.0f, at.y + (0.5f - at.y) * i / 40.0f}));
        Frame();
    }
    for (int i = 0; i < 300; ++i) {
        Frame();
        ASSERT_EQ(Counted(), 0) << "counted while held, frame " << i;
        ASSERT_EQ(held->GetCookieStatus(), CookieBase::eSTATUS::IN_BOX)
            << "moved to the play field while held";
    }
    EXPECT_NEAR(held->GetPositionY(), 0.5f, 0.6f) << "the cookie stayed with the finger";

    eng::Input::FeedUp(Screen({0, 0.5f}));
    for (int i = 0; i < 400 && Counted() < 1; ++i)
        Frame();
    EXPECT_EQ(Counted(), 1) << "let go over the plate, it lands and counts";
    EXPECT_EQ(CookieManager::m_LostCount, 0);
}

TEST_F(PlayFieldTest, ACookieThatRestsIsBumpedAndRestsAgainCountsOnce) {
    CookieBase* first = Drop("CookieD", {0, -3.0f});
    for (int i = 0; i < 300 && Counted() < 1; ++i)
        Frame();
    ASSERT_EQ(Counted(), 1);
    ASSERT_EQ(first->GetCookieStatus(), CookieBase::eSTATUS::CalmDown);
    const int score = CookieManager::GetCookieTotalCost();
    EXPECT_EQ(score, first->GetCookiePrice());

    // Bumped: a push sets it moving, then a second cookie lands on it.
    first->Object().GetComponent<eng::Rigidbody2D>()->SetVelocity({0.8f, 1.5f});
    Frame();
    EXPECT_TRUE(first->IsMove());
    Drop("CookieC", {0, 0});
    for (int i = 0; i < 400 && Counted() < 2; ++i)
        Frame();
    Frames(120);
    EXPECT_FALSE(first->IsMove());
    EXPECT_EQ(Counted(), 2) << "each cookie once";
    EXPECT_EQ(CookieManager::GetCookieCountD() + CookieManager::GetCookieCountN() +
                  CookieManager::GetCookieCountR(),
              2);
    EXPECT_EQ(TextOf("Hud/CheckCount/TextCheckCount"), "38");
    EXPECT_EQ(TextOf("Hud/CookiePanel/TextCookieTotalCount"), "2");
}

TEST_F(PlayFieldTest, CookiesBelowTheFieldAreLostAndTheThirdEndsTheGame) {
    // One counted cookie that later falls off is still lost, and its price stays in the score.
    CookieBase* counted = Drop("CookieA", {0, -3.0f});
    for (int i = 0; i < 300 && Counted() < 1; ++i)
        Frame();
    ASSERT_EQ(Counted(), 1);
    const int score = CookieManager::GetCookieTotalCost();
    counted->Object().GetTransform().SetPosition({4.5f, -5.0f, -0.02f});
    for (int lost = 1; lost <= 3; ++lost) {
        if (lost > 1) Drop("CookieB", {4.5f, -4.0f}); // past the side of the plate
        for (int i = 0; i < 200 && CookieManager::m_LostCount < lost; ++i)
            Frame();
        ASSERT_EQ(CookieManager::m_LostCount, lost);
        Frame();
        EXPECT_EQ(TextOf("Hud/TextLost_Panel/TextLostCount"), std::to_string(lost));
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(Mark(i), i <= lost) << "lost " << lost << " mark " << i;
        EXPECT_EQ(InGame::IsGameOver(), lost == 3) << "lost " << lost;
    }
    EXPECT_EQ(CookieManager::GetCookieTotalCost(), score);
    EXPECT_EQ(Counted(), 1);
    EXPECT_NE(game->GetSeq(), InGame::eSEQ::GAME_MAIN);
    // Nothing is lost twice: the cookies are gone.
    Frames(30);
    EXPECT_EQ(CookieManager::m_LostCount, 3);
}

TEST_F(PlayFieldTest, TheChangeButtonReplacesTheBoxCookies) {
    WaitForBox(3);
    std::vector<CookieBase*> before = BoxCookies();
    std::set<const eng::SceneObject*> old;
    for (CookieBase* c : before)
        old.insert(&c->Object());
    eng::SceneObject* buttonObject = play->Find("Hud/ChangeButton");
    ASSERT_NE(buttonObject, nullptr);
    auto* change = buttonObject->GetComponent<GM::InGame::ChangeButton>();
    auto* button = buttonObject->GetComponent<eng::Button>();
    ASSERT_NE(change, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(change->ChangeCount(), 2);

    button->OnPointerClick({});
    Frames(2);
    EXPECT_EQ(change->ChangeCount(), 1);
    EXPECT_FALSE(button->IsInteractable()) << "locked after a use";
    WaitForBox(3);
    std::vector<CookieBase*> after = BoxCookies();
    for (CookieBase* c : after) {
        EXPECT_EQ(old.count(&c->Object()), 0u) << "an old box cookie is still there";
        const std::vector<std::string>& pool = CookieGenerator::GetGroup(4);
        EXPECT_NE(std::find(pool.begin(), pool.end(), c->GetCookieBaseName()), pool.end())
            << c->Object().Name() << " is not from the change group";
    }
    EXPECT_EQ(Counted(), 0);
    EXPECT_EQ(CookieManager::m_LostCount, 0) << "thrown-away cookies are not lost";

    // The second use after the lock, then none is left.
    Frames(60 * 3);
    EXPECT_TRUE(button->IsInteractable());
    button->OnPointerClick({});
    Frames(2);
    EXPECT_EQ(change->ChangeCount(), 0);
    Frames(60 * 3 + 5);
    EXPECT_FALSE(button->IsInteractable()) << "no use left";
    EXPECT_EQ(TextOf("Hud/ChangeButton/Badge/TextCount_Change"), "0");
}

TEST_F(PlayFieldTest, ACookieCountedAfterThePlayScreenIsGoneReachesNothingOfIt) {
    // The class-wide counting outlives the play screen: a count after it is destroyed (a cookie
    // kept by a test, or a later screen's) must not reach the destroyed screen for its pop-up.
    eng::Engine::Get().Destroy(play);
    Frame();
    ASSERT_EQ(InGame::Current(), nullptr);
    EXPECT_EQ(CookieManager::GetInGame(), nullptr);
    ASSERT_FALSE(InGame::IsGameOver());
    CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE::NORMAL, KelEIData(10), {0, 0, 0});
    EXPECT_EQ(Counted(), 1);
    Frame();
}

TEST_F(PlayFieldTest, OneResetBringsEveryClassWideValueOfAGameBackToItsStart) {
    // A game under way: counted cookies, a lost one, a message waiting, a touch rule.
    WaitForBox(3);
    CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE::NORMAL, KelEIData(10), {0, 0, 0});
    CookieManager::Lost(nullptr);
    KelMessage::SendMessage("ReStart", "");
    TouchManager::Instance().TouchDisableGreaterThanPriority("game", 0);
    ASSERT_NE(InGame::Current(), nullptr);
    ASSERT_FALSE(CookieManager::m_Cookie.empty());

    eng::ClassState::ResetAll();
    EXPECT_EQ(InGame::Current(), nullptr);
    EXPECT_EQ(CookieManager::GetInGame(), nullptr);
    EXPECT_TRUE(CookieManager::m_Cookie.empty());
    EXPECT_EQ(Counted(), 0);
    EXPECT_EQ(CookieManager::m_LostCount, 0);
    EXPECT_EQ(CookieManager::GetCookieTotalCost(), 0);
    EXPECT_FALSE(GM::InGame::InGameCamera::m_InGameCamera);
    EXPECT_TRUE(CookieGenerator::GetAttachCookieList().empty());
    EXPECT_EQ(CookieGenerator::GetGenTable(), nullptr);
    EXPECT_FALSE(KelMessage::ExistMessage("ReStart"));
    EXPECT_EQ(TouchManager::Instance().RuleCount(), 0u);
    EXPECT_EQ(KelResource::GetObject("CookieA"), nullptr);
    EXPECT_EQ(GM::Common::GameExtData::Get("cookie_dat").GetRowCount(), 0u);
    EXPECT_EQ(eng::Engine::Get().RootCount(), 0u);
}

TEST_F(PlayFieldTest, ACookieThatSettlesAfterTheGameOverCountsForNothing) {
    // The results are recorded and saved at the game over; a cookie still rolling then must not
    // change the totals the finish and result screens show afterwards.
    CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE::NORMAL, KelEIData(10), {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        CookieManager::Lost(nullptr);
    Frames(2);
    ASSERT_TRUE(InGame::IsGameOver());
    const int score = CookieManager::GetCookieTotalCost();
    const std::string shown = TextOf("Hud/CookiePanel/TextCookieTotalCount");
    EXPECT_EQ(RecordFixture::Stored("acttck"), 1) << "the game's total is saved at its game over";

    CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE::REGEND, KelEIData(500), {0, 0, 0});
    Frame();
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(CookieManager::GetCookieCountR(), 0);
    EXPECT_EQ(CookieManager::GetCookieTotalCost(), score);
    EXPECT_EQ(TextOf("Hud/CookiePanel/TextCookieTotalCount"), shown);
}

TEST_F(PlayFieldTest, CookiesThatFallOnceTheGameIsDecidedAreNotLost) {
    // Two cookies falling in the frame of the third lost one, and more after the game over: the
    // count, the HUD and the marks stay at the three that ended the game.
    for (int i = 0; i < 4; ++i)
        CookieManager::Lost(nullptr);
    EXPECT_EQ(CookieManager::m_LostCount, 3);
    Frames(2);
    ASSERT_TRUE(InGame::IsGameOver());
    for (int i = 0; i < 3; ++i)
        CookieManager::Lost(nullptr);
    Frames(2);
    EXPECT_EQ(CookieManager::m_LostCount, 3);
    EXPECT_EQ(TextOf("Hud/TextLost_Panel/TextLostCount"), "3");
}

TEST_F(PlayFieldTest, BoxCookiesAreTheCookiesInTheBoxAndNoOthers) {
    WaitForBox(3);
    Drop("CookieC", {0, -3.0f});
    Drop("CookieC", {0.5f, -1.5f});
    Frames(20);
    BoxCookies().front()->Object().SetActive(false); // an inactive one is not seen
    const GM::InGame::PlayQuery query = GM::InGame::PlayQuery::Current();
    std::vector<GM::InGame::PlayQuery::Cookie> expected;
    for (const GM::InGame::PlayQuery::Cookie& c : query.Cookies())
        if (c.inBox) expected.push_back(c);
    const std::vector<GM::InGame::PlayQuery::Cookie> box = query.BoxCookies();
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_EQ(box.size(), expected.size());
    for (size_t i = 0; i < box.size(); ++i) {
        EXPECT_TRUE(box[i].handle == expected[i].handle) << i;
        EXPECT_EQ(box[i].position, expected[i].position) << i;
        EXPECT_TRUE(box[i].inBox) << i;
    }
}

} // namespace
