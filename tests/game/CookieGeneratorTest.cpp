/*
 * Checks how cookies are chosen, queued and placed. Static requests fill a list from one row of a
 * generation table, and OnUpdate of the generator then puts that list into the scene over several
 * frames. The fixture writes a small catalogue, which sorts names into groups, and a generation
 * table. Level, round and pending list are static, so they outlive a single generator object;
 * Initialize starts them again and chooses the table. It therefore has to run after the tables and
 * the mission settings are in place and before the first request.
 */
#include "PlayFieldFixture.h"

#include "game/common/GameData.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieGenerator.h"

#include <cmath>
#include <map>

using GM::InGame::CookieBase;
using GM::InGame::CookieGenerator;
using Names = std::vector<std::string>;

namespace {

class CookieGeneratorTest : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        // Each row is name, kind, price and group. A name such as Cookie1 is a key that stands for
        // a random member of group 1.
        Catalogue({{"CookieA", 1, 10, 1},
                   {"CookieB", 1, 10, 1},
                   {"Cookie1", 1, 0, 1}, // a group key is never a cookie
                   {"CookieC", 1, 15, 2},
                   {"CookieA", 1, 10, 1}, // a repeat adds nothing
                   {"", 1, 0, 3},
                   {"CookieE", 2, 50, 4},
                   {"CookieL", 3, 300, 7}}); // in no group
        // Four rows of three cells; an empty cell asks for no cookie. The rows cover plain names,
        // group keys, a wholly empty row and a short last row.
        Generation("cookie_gen", 3,
                   {{"CookieA", "CookieB", ""},
                    {"Cookie1", "Cookie2", "Cookie4"},
                    {"", "", ""},
                    {"CookieC", "", ""}});
    }
    // The names of the scene objects the generator made, in order.
    std::vector<eng::SceneObject*> Made() const {
        std::vector<eng::SceneObject*> out;
        // Looks only at root objects, so a cookie attached under a parent would not be listed.
        for (size_t i = 0; i < eng::Engine::Get().RootCount(); ++i)
            if (eng::SceneObject* o = eng::Engine::Get().Root(i); o->GetComponent<CookieBase>())
                out.push_back(o);
        return out;
    }

    CookieGenerator gen;
};

TEST_F(CookieGeneratorTest, CatalogueGroupsAreDistinctAndSkipKeysAndEmptyNames) {
    gen.Initialize();
    // Names keep the order in which they first appear. CookieL is in this list although it belongs
    // to none of the groups drawn from.
    EXPECT_EQ(CookieGenerator::GetAllCookies(),
              (Names{"CookieA", "CookieB", "CookieC", "CookieE", "CookieL"}));
    EXPECT_EQ(CookieGenerator::GetGroup(1), (Names{"CookieA", "CookieB"}));
    EXPECT_EQ(CookieGenerator::GetGroup(2), (Names{"CookieC"}));
    EXPECT_TRUE(CookieGenerator::GetGroup(3).empty());
    EXPECT_EQ(CookieGenerator::GetGroup(4), (Names{"CookieE"}));
}

TEST_F(CookieGeneratorTest, RandomIndexFollowsTheTruncationRule) {
    struct Case {
        float r;
        int n;
        int index;
    };
    // The cases fit r x (n + 0.5), cut to a whole number and held to n - 1: with n = 3, 0.6 gives
    // 2.1 and so 2, while 1 gives 3.5 and is held to 2. With no names the answer is -1, which must
    // not be used as an index.
    for (const Case& c : {Case{0, 3, 0}, Case{0.3f, 3, 1}, Case{0.5f, 3, 1}, Case{0.6f, 3, 2}, Case{1, 3, 2},
                          Case{1, 1, 0}, Case{0.99f, 4, 3}, Case{0, 0, -1}, Case{1, 0, -1}})
        EXPECT_EQ(CookieGenerator::RandomIndex(c.r, c.n), c.index) << "r " << c.r << " n " << c.n;

    // Over evenly spread r the last of n names gets 1.5 shares, each other one share.
    const int n = 4, samples = 9000;
    std::vector<int> counts(n);
    // Both ends are included, so r = 1 is tried as well. For four names there are 4.5 shares:
    // about 0.222 for each of the first three and 0.333 for the last.
    for (int i = 0; i <= samples; ++i)
        ++counts[CookieGenerator::RandomIndex(static_cast<float>(i) / samples, n)];
    for (int k = 0; k < n - 1; ++k)
        EXPECT_NEAR(counts[k] / static_cast<double>(samples), 1.0 / 4.5, 0.002);
    EXPECT_NEAR(counts[n - 1] / static_cast<double>(samples), 1.5 / 4.5, 0.002);
}

TEST_F(CookieGeneratorTest, EmptyGroupGivesNoNameAndANewCookieFallsBackToCookieA) {
    gen.Initialize();
    // Group 3 has only a row without a name and group 5 has no row. CookieZ is not a group key, so
    // it comes back unchanged even though the catalogue lacks it.
    EXPECT_EQ(CookieGenerator::RandomCookieCheck("Cookie3"), "");
    EXPECT_EQ(CookieGenerator::RandomCookieCheck("Cookie5"), "");
    EXPECT_EQ(CookieGenerator::RandomCookieCheck("CookieZ"), "CookieZ");
    // The pick is random, so it is repeated. Groups with a single member must give the same name
    // each time.
    for (int i = 0; i < 20; ++i) {
        const std::string g1 = CookieGenerator::RandomCookieCheck("Cookie1");
        EXPECT_TRUE(g1 == "CookieA" || g1 == "CookieB") << g1;
        EXPECT_EQ(CookieGenerator::RandomCookieCheck("Cookie2"), "CookieC");
        EXPECT_EQ(CookieGenerator::CookieChangeCheck(), "CookieE");
    }
    eng::SceneObject* made = gen.Attach(nullptr, "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "CookieA");
}

TEST_F(CookieGeneratorTest, OrdinaryRequestsStepThroughTheRowsAndRepeatTheLastInEndlessMode) {
    gen.Initialize();
    EXPECT_EQ(CookieGenerator::GetRound(), 0);
    ASSERT_TRUE(CookieGenerator::Request(false, 0));
    EXPECT_EQ(CookieGenerator::GetAttachCookieList(), (Names{"CookieA", "CookieB"})); // row 0
    EXPECT_EQ(CookieGenerator::GetRound(), 1);
    EXPECT_EQ(CookieGenerator::GetGenerateLevel(), 1);
    EXPECT_FALSE(CookieGenerator::Request(false, 0)) << "the first request is still being placed";

    // Entry i is what request i + 2 must give. A "?" marks a random or otherwise unchecked pick.
    // The empty row still supplies one CookieA, so endless play does not run dry there.
    const std::vector<Names> expectedRows = {{"?", "CookieC", "?"}, // row 1: group keys resolved
                                             {"CookieA"},           // row 2: nothing in it
                                             {"CookieC"},           // row 3, the last
                                             {"CookieC"},           // past the end: the last row again
                                             {"CookieC"}};
    for (size_t i = 0; i < expectedRows.size(); ++i) {
        gen.Initialize();
        // Starting again from row 0, this makes i + 2 ordinary requests. For i = 3 that is five
        // requests on four rows, the first one past the end.
        for (size_t k = 0; k <= i + 1; ++k) {
            // Without this the next ordinary request would be refused, because nothing here places
            // the cookies already waiting.
            CookieGenerator::Request(true, 0); // drops the unplaced cookies, keeps the level
            CookieGenerator::Request(false, 0);
        }
        EXPECT_EQ(CookieGenerator::GetRound(), static_cast<int>(i + 2));
        const Names& list = CookieGenerator::GetAttachCookieList();
        ASSERT_EQ(list.size(), expectedRows[i].size()) << "request " << i + 2;
        for (size_t k = 0; k < list.size(); ++k) {
            if (expectedRows[i][k] != "?") {
                EXPECT_EQ(list[k], expectedRows[i][k]);
            }
        }
    }
}

TEST_F(CookieGeneratorTest, MissionTableEndsItsSupplyAfterTheLastRow) {
    Generation("mission_gen_t", 2, {{"CookieB", "CookieC"}});
    GameTableBytes missions;
    // The flag tells whether a column holds text; the others hold numbers.
    missions.columns = {{"mission_id", false}, {"goal", false}, {"cookie_deta", true}, {"basket", true}};
    missions.rows = {{3, 8, std::string("mission_gen_t"), std::string("basket2")}};
    GM::Common::GameExtData::CreateGameExtTable("mission_data", missions.Bytes());
    // Mode and mission number must be set before Initialize, which uses them to choose the table.
    GM::InGame::InGame::m_IsMissionMode = true;
    GM::InGame::InGame::m_MissionNo = 3;

    gen.Initialize();
    ASSERT_TRUE(CookieGenerator::Request(false, 0));
    EXPECT_EQ(CookieGenerator::GetAttachCookieList(), (Names{"CookieB", "CookieC"}));
    CookieGenerator::Request(true, 0);
    // Past the last row the request is still accepted, but the list is empty. Callers have to look
    // at the count, not at the return value, to see that the supply has ended.
    ASSERT_TRUE(CookieGenerator::Request(false, 0));
    EXPECT_TRUE(CookieGenerator::GetAttachCookieList().empty());
    EXPECT_EQ(CookieGenerator::GetAttachCount(), 0);

    // A mission without a row of its own plays the endless table.
    GM::InGame::InGame::m_MissionNo = 9;
    gen.Initialize();
    CookieGenerator::Request(false, 0);
    EXPECT_EQ(CookieGenerator::GetAttachCookieList(), (Names{"CookieA", "CookieB"}));
}

TEST_F(CookieGeneratorTest, ChangeRequestKeepsLevelAndRoundAndCancelsUnplacedCookies) {
    gen.Initialize();
    CookieGenerator::Request(false, 0);
    ASSERT_EQ(CookieGenerator::GetAttachCount(), 2);
    // Unlike an ordinary request, a change request is accepted while cookies are waiting. The two
    // unplaced ones are replaced by three drawn for the change, not added to them.
    ASSERT_TRUE(CookieGenerator::Request(true, 3));
    EXPECT_EQ(CookieGenerator::GetAttachCookieList(), (Names{"CookieE", "CookieE", "CookieE"}));
    EXPECT_EQ(CookieGenerator::GetAttachCount(), 3);
    EXPECT_EQ(CookieGenerator::GetRound(), 1);
    EXPECT_EQ(CookieGenerator::GetGenerateLevel(), 1);
}

TEST_F(CookieGeneratorTest, PlacesOneCookieEveryTenFramesInSlotsThenHoldsOff) {
    gen.Initialize();
    gen.SetAttachPosY(5.5f);
    // Four cookies, one more than there are different slots, so the return to the first slot is
    // covered.
    Generation("cookie_gen_slots", 4, {{"CookieA", "CookieB", "CookieC", "CookieL"}});
    // The table in use is chosen at Initialize; swap it through a mission row.
    GameTableBytes missions;
    missions.columns = {{"mission_id", false}, {"cookie_deta", true}};
    missions.rows = {{1, std::string("cookie_gen_slots")}};
    GM::Common::GameExtData::CreateGameExtTable("mission_data", missions.Bytes());
    GM::InGame::InGame::m_IsMissionMode = true;
    GM::InGame::InGame::m_MissionNo = 1;
    // The second call is needed: the first one ran before the mission row existed and chose the
    // ordinary table.
    gen.Initialize();
    ASSERT_TRUE(CookieGenerator::Request(false, 0));
    EXPECT_TRUE(CookieGenerator::GenerateBusy());

    std::vector<int> placedAt;
    // The cookies come at about frames 0, 10, 20 and 30, and the hold-off of 120 ends near frame
    // 150, so 200 frames cover it all.
    for (int frame = 0; frame < 200; ++frame) {
        // Counting before and after the update ties each new cookie to the frame in which it was
        // placed.
        const size_t before = Made().size();
        gen.OnUpdate();
        if (Made().size() > before) placedAt.push_back(frame);
        // All four are placed by now, so only the hold-off can still keep the generator busy.
        if (frame == 45) {
            EXPECT_TRUE(CookieGenerator::GenerateBusy()) << "the hold-off runs 120 frame units";
        }
        eng::Engine::Get().Frame(1.0f / 60.0f);
    }
    ASSERT_EQ(placedAt.size(), 4u);
    EXPECT_EQ(placedAt[0], 0) << "the first cookie comes at once";
    for (size_t i = 1; i < placedAt.size(); ++i)
        EXPECT_NEAR(placedAt[i] - placedAt[i - 1], 10, 1);
    EXPECT_FALSE(CookieGenerator::GenerateBusy());

    const auto made = Made();
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0]->Name(), "CookieA");
    EXPECT_EQ(made[3]->Name(), "CookieL");
    // The middle, left and right in turn, then the middle again. Each cookie may land up to 0.3 to
    // either side of its slot.
    const float slots[] = {0.0f, -1.2f, 1.2f, 0.0f};
    for (size_t i = 0; i < made.size(); ++i) {
        // Fallen for a while: only x is still where it was placed, near its slot.
        EXPECT_LE(std::fabs(made[i]->GetTransform().Position().x - slots[i]), 0.3f + 1e-4f) << i;
        EXPECT_EQ(made[i]->Layer(), 0);
    }
    // Each placed cookie must play its sound once.
    int gens = 0;
    for (const auto& e : record.sound.events)
        gens += e == "play 3 button34";
    EXPECT_EQ(gens, 4);
}

TEST_F(CookieGeneratorTest, NewCookieStartsTwoAboveTheBoxWithTheSelectedSkin) {
    gen.Initialize();
    gen.SetAttachPosY(5.5f);
    struct Case {
        int skin;
        const char* asked;
        const char* made;
    };
    // Skin 1 adds _2 and skin 2 adds _3, while skin 0 leaves the name alone. A name that cannot be
    // made, or an empty one, gives plain CookieA whatever the skin.
    for (const Case& c :
         {Case{0, "CookieB", "CookieB"}, Case{1, "CookieB", "CookieB_2"}, Case{2, "CookieB", "CookieB_3"},
          Case{1, "CookieX", "CookieA"}, Case{2, "", "CookieA"}}) {
        GM::Common::GameData::SetSkinSelect(c.skin);
        eng::SceneObject* o = gen.Attach(nullptr, c.asked);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Name(), c.made) << "skin " << c.skin << " " << c.asked;
        // The start height is the attach position plus two: 5.5 + 2 = 7.5.
        EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 7.5f);
        EXPECT_FLOAT_EQ(o->GetTransform().Position().z, -0.01f);
    }
}

TEST_F(CookieGeneratorTest, CopyKeepsTheScreenPointAndGoesToThePlayField) {
    GM::InGame::InGameCamera camera;
    camera.Initialize();
    GM::InGame::InGameCamera::SetScale(2);
    GM::InGame::InGameCamera::SetPositionY(2);
    // Run after scale and position are set, so that the camera has taken them over before the
    // copy's place is worked out.
    camera.OnUpdate();
    gen.Initialize();
    eng::SceneObject* box = gen.Attach(nullptr, "CookieC");
    ASSERT_NE(box, nullptr);
    box->GetTransform().SetPosition({1.0f, 2.0f, -0.01f});
    // A turn that is not zero, so the test can see that the copy takes it over.
    box->GetTransform().SetRotation(30);
    Frame(); // its first frame
    auto* cookie = box->GetComponent<CookieBase>();
    ASSERT_NE(cookie, nullptr);

    // This only hands the cookie over. The next update makes the copy, and the frame after it
    // removes the original, which leaves one cookie in the scene.
    CookieGenerator::AttachCookie(cookie);
    gen.OnUpdate();
    Frame();
    ASSERT_EQ(Made().size(), 1u);
    eng::SceneObject* copy = Made()[0];
    // Compares addresses only; the original is gone by now and must not be read.
    EXPECT_NE(copy, box);
    EXPECT_EQ(copy->Name(), "CookieC");
    EXPECT_EQ(copy->Layer(), 9);
    EXPECT_EQ(copy->GetComponent<CookieBase>()->GetCookieStatus(), CookieBase::eSTATUS::IN_BASKET);
    // Size 5.12 + 2 centred at y 2: the main camera's (1, 2) sits at (1 x 7.12 / 5.12, 2 + 2 x 7.12 / 5.12).
    const float k = 7.12f / 5.12f;
    const eng::Vec3 p = copy->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f * k, 0.02f);
    EXPECT_NEAR(p.y, 2.0f + 2.0f * k, 0.05f); // one frame of fall
    EXPECT_NEAR(copy->GetTransform().Rotation(), 30, 0.5f);
}

} // namespace
