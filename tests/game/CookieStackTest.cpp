/*
 * Runs the real cookie, plate and box templates through the engine. One test drops a column of
 * cookies on the plate and lets physics settle before comparing positions over a further second or
 * so of frames; the other builds the templates and checks for the parts the game relies on.
 */
#include "PlayFieldFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/InGame.h"

#include <cmath>

using GM::InGame::CookieBase;

namespace {

// What a player sees of the real templates: a column of cookies let go over the plate comes to
// rest on it, still, without sinking into the plate or into each other.
class CookieStackTest : public PlayFieldFixture {
protected:
    // Builds a cookie directly in the play field, bypassing the generator: it sets the status to
    // IN_BASKET itself and then assigns the layer.
    eng::SceneObject* Make(const std::string& id, eng::Vec2 at) {
        eng::SceneObject* o = KelResource::GetObject(id)->Instantiate(nullptr);
        o->GetTransform().SetPosition({at.x, at.y, -0.02f});
        o->GetComponent<CookieBase>()->SetStatus(CookieBase::eSTATUS::IN_BASKET);
        GM::InGame::InGame::SetLayer(o);
        return o;
    }
};

TEST_F(CookieStackTest, ColumnDroppedOnThePlateComesToRest) {
    eng::SceneObject* plate = KelResource::GetObject("basket2")->Instantiate(nullptr);
    ASSERT_NE(plate, nullptr);
    plate->GetTransform().SetPosition({0, -4, -0.01f});
    GM::InGame::InGame::SetLayer(plate);

    // Flat on flat, a round one on top: what a careful player builds.
    const char* kinds[] = {"CookieC", "CookieD", "CookieC", "CookieK", "CookieA"};
    // Handles are kept instead of raw pointers because a cookie that falls away may be destroyed;
    // its handle then tests false instead of dangling.
    std::vector<eng::Handle<eng::SceneObject>> column;
    float y = -3.0f;
    for (const char* k : kinds) {
        // Each cookie starts 0.02 further right and 1.3 higher than the one before, from (0, -3)
        // to (0.08, 2.2), so the column is slightly uneven and must come to rest by itself.
        column.push_back(Make(k, {0.02f * static_cast<float>(column.size()), y})->GetHandle());
        y += 1.3f;
        Frames(30); // one after the other, as a player drops them
    }
    Frames(300);
    // Positions are taken after 300 settling frames and compared 60 frames later. This catches
    // slow creep that a single speed reading could miss.
    std::vector<eng::Vec3> before;
    for (auto& o : column) {
        ASSERT_TRUE(o) << "a cookie fell off the plate";
        before.push_back(o->GetTransform().Position());
    }
    Frames(60);

    // The plate's centre is at y -4 and its surface 0.14 above that, at -3.86.
    const float plateTop = -4 + 0.14f;
    float lowest = 100;
    int settled = 0;
    for (size_t i = 0; i < column.size(); ++i) {
        auto* cookie = column[i]->GetComponent<CookieBase>();
        const eng::Vec3 p = column[i]->GetTransform().Position();
        EXPECT_LT(std::hypot(p.x - before[i].x, p.y - before[i].y), 0.01f) << kinds[i] << " still moves";
        EXPECT_LT(column[i]->GetComponent<eng::Rigidbody2D>()->Velocity().Length(), CookieBase::MoveSpeed);
        EXPECT_TRUE(cookie->IsFirstTouch());
        // Adds one for each cookie that counts as in the basket; the total must reach the five
        // that were dropped.
        settled += cookie->IsInBasket();
        lowest = std::min(lowest, p.y);
        // Nothing fell through: every cookie is above the plate's surface.
        EXPECT_GT(cookie->GetTopPositionY(), plateTop) << kinds[i];
    }
    EXPECT_GT(lowest, plateTop);
    EXPECT_EQ(settled, 5);
    EXPECT_EQ(GM::InGame::CookieManager::m_LostCount, 0);
}

} // namespace

namespace {

TEST_F(CookieStackTest, EveryPlayFieldTemplateBuildsWithItsParts) {
    eng::Log::ResetCounts();
    // Twelve kinds with three skins each make 36 templates, loaded by path straight from the
    // engine.
    for (char k = 'A'; k <= 'L'; ++k)
        for (const char* suffix : {"", "_2", "_3"}) {
            const std::string id = std::string("Cookie") + k + suffix;
            eng::SceneObject* o = eng::Engine::Get().Instantiate("Resources/Prefabs/Ingame/" + id);
            ASSERT_NE(o, nullptr) << id;
            EXPECT_EQ(o->Name(), id);
            EXPECT_NE(o->GetComponent<eng::Rigidbody2D>(), nullptr) << id;
            EXPECT_NE(o->GetComponent<eng::Collider2D>(), nullptr) << id;
            EXPECT_NE(o->GetComponent<CookieBase>(), nullptr) << id;
        }
    eng::SceneObject* box = eng::Engine::Get().Instantiate("Resources/Prefabs/Ingame/basket");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->FindChild(CookieBase::BoxAreaName), nullptr);
    // The box area has to be a trigger, since a solid collider would push cookies out instead of
    // reporting them inside.
    EXPECT_TRUE(box->FindChild(CookieBase::BoxAreaName)->GetComponent<eng::Collider2D>()->IsTrigger());
    EXPECT_NE(eng::Engine::Get().Instantiate("Resources/Prefabs/Ingame/basket2"), nullptr);
    EXPECT_NE(eng::Engine::Get().Instantiate("Resources/Prefabs/Ingame/finger"), nullptr);
    // Runs the new objects for two frames, so errors logged during their first updates are counted
    // along with those from loading.
    Frames(2);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

} // namespace
