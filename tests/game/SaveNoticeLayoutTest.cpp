/*
 * Puts the save notice over the title, play and result screens in both languages and compares
 * rectangles. Each screen and the notice are built from templates on one canvas, run until they
 * rest, then placed by the UI system. The notice's banner must lie within the screen and overlap
 * none of the smaller elements drawn on it.
 */
#include "PlayFieldFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIPlacement.h"
#include "engine/ui/UISystem.h"
#include "game/common/SaveNotice.h"

#include <string>
#include <vector>

namespace {

// The save notice over the screens it comes up on, all from their real templates.
class SaveNoticeLayoutTest : public PlayFieldFixture {};

struct LayoutBox {
    eng::Vec2 lo, hi;
};

LayoutBox LayoutBoxOf(const eng::UIPlacement& p) {
    return {p.centre - p.size * 0.5f, p.centre + p.size * 0.5f};
}

// The comparisons are strict, so boxes that only share an edge do not overlap: with x from 0 to 10
// and from 10 to 20, 10 < 10 is false.
bool Overlap(const LayoutBox& a, const LayoutBox& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

// Every drawn element of a screen but those that fill the whole screen (backgrounds and shades,
// which anything drawn over the screen lies on).
void CollectDrawn(eng::SceneObject* o, const eng::UISystem& ui, eng::Vec2 screen,
                  std::vector<std::pair<std::string, LayoutBox>>& out) {
    // An inactive object hides its whole subtree, so its children are skipped too; a disabled or
    // transparent graphic below drops only itself.
    if (!o->ActiveInHierarchy()) return;
    if (const eng::Graphic* g = o->GetComponent<eng::Graphic>(); g && g->Enabled() && g->color.a > 0) {
        eng::UIPlacement at;
        // Being smaller in one direction is enough to count: on a 600 x 1000 screen a 600 x 100
        // bar is kept and a 600 x 1000 shade is not.
        if (ui.Place(*o, at) && at.size.x * at.size.y > 0 && (at.size.x < screen.x || at.size.y < screen.y))
            out.emplace_back(o->Name(), LayoutBoxOf(at));
    }
    for (size_t i = 0; i < o->ChildCount(); ++i)
        CollectDrawn(o->Child(i), ui, screen, out);
}

TEST_F(SaveNoticeLayoutTest, TheNoticeCoversNothingOfTheTitlePlayOrResultScreenInEitherLanguage) {
    eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    auto* ui = eng::Engine::Get().GetSystem<eng::UISystem>();
    ASSERT_NE(ui, nullptr);
    for (const char* lang : {"", "_eng"}) {
        for (const char* page : {"Title/Title", "InGame/InGame", "Result/Result"}) {
            const std::string path = std::string("Resources/Prefabs/") + page + lang;
            eng::SceneObject* screen = eng::Engine::Get().Instantiate(path, canvas);
            ASSERT_NE(screen, nullptr) << path;
            eng::SceneObject* notice = eng::Engine::Get().Instantiate(
                std::string(GM::Common::SaveNotice::PrefabPath) + lang, canvas);
            ASSERT_NE(notice, nullptr) << lang;
            Frames(240); // openings and counting animations come to rest
            eng::UIPlacement whole, banner;
            ASSERT_TRUE(ui->Place(*screen, whole));
            eng::SceneObject* strip = notice->Find("Banner");
            ASSERT_NE(strip, nullptr);
            ASSERT_TRUE(ui->Place(*strip, banner));
            // The banner is measured rather than the notice's root object.
            const LayoutBox noticeBox = LayoutBoxOf(banner);
            const LayoutBox screenBox = LayoutBoxOf(whole);
            EXPECT_TRUE(noticeBox.lo.x >= screenBox.lo.x && noticeBox.hi.x <= screenBox.hi.x &&
                        noticeBox.lo.y >= screenBox.lo.y && noticeBox.hi.y <= screenBox.hi.y)
                << path << ": the notice leaves the screen";
            std::vector<std::pair<std::string, LayoutBox>> drawn;
            CollectDrawn(screen, *ui, whole.size, drawn);
            // With nothing collected the loop below would pass without testing anything.
            EXPECT_GE(drawn.size(), 5u) << path;
            for (const auto& [name, box] : drawn)
                EXPECT_FALSE(Overlap(noticeBox, box)) << path << ": the notice covers " << name;
            eng::Engine::Get().Destroy(notice);
            eng::Engine::Get().Destroy(screen);
            Frames(1);
        }
    }
}

} // namespace
