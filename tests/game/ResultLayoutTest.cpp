#include "PlayFieldFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UIPlacement.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/KelUIButton.h"

#include <string>
#include <vector>

namespace {

// The result screen from its real templates, opened and left to finish its animations.
class ResultLayoutTest : public PlayFieldFixture {};

// The board picture (500 x 640, stretched) draws its dashed stitching up to 28 units in at the
// sides and 36 at the bottom; a button must stay inside it, not sit on the line.
constexpr float kStitchInsetX = 28.0f / 500.0f;
constexpr float kStitchInsetY = 36.0f / 640.0f;

bool InsideStitching(const eng::UIPlacement& inner, const eng::UIPlacement& board) {
    const eng::Vec2 inset{board.size.x * kStitchInsetX, board.size.y * kStitchInsetY};
    const eng::Vec2 lo = inner.centre - inner.size * 0.5f, hi = inner.centre + inner.size * 0.5f;
    const eng::Vec2 olo = board.centre - board.size * 0.5f + inset;
    const eng::Vec2 ohi = board.centre + board.size * 0.5f - inset;
    return lo.x >= olo.x && lo.y >= olo.y && hi.x <= ohi.x && hi.y <= ohi.y;
}

void CollectButtons(eng::SceneObject* o, std::vector<eng::SceneObject*>& out) {
    if (o->GetComponent<KelUIButton>()) out.push_back(o);
    for (size_t i = 0; i < o->ChildCount(); ++i)
        CollectButtons(o->Child(i), out);
}

TEST_F(ResultLayoutTest, EveryButtonOfTheResultScreenLiesInsideItsBoardsStitching) {
    // A button hanging below the board would cover the play screen's bottom row; one on the
    // stitching reads as part of the frame.
    eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    auto* ui = eng::Engine::Get().GetSystem<eng::UISystem>();
    ASSERT_NE(ui, nullptr);
    for (const char* path : {"Resources/Prefabs/Result/Result", "Resources/Prefabs/Result/Result_eng"}) {
        eng::SceneObject* screen = eng::Engine::Get().Instantiate(path, canvas);
        ASSERT_NE(screen, nullptr) << path;
        Frames(240);
        eng::SceneObject* board = screen->Find("Board");
        ASSERT_NE(board, nullptr) << path;
        eng::UIPlacement boardAt;
        ASSERT_TRUE(ui->Place(*board, boardAt));
        std::vector<eng::SceneObject*> buttons;
        CollectButtons(screen, buttons);
        EXPECT_GE(buttons.size(), 3u) << path;
        for (eng::SceneObject* b : buttons) {
            eng::UIPlacement at;
            ASSERT_TRUE(ui->Place(*b, at)) << b->Name();
            EXPECT_GT(at.size.x * at.size.y, 0) << path << " " << b->Name();
            EXPECT_TRUE(InsideStitching(at, boardAt))
                << path << " " << b->Name() << " is on or past the stitching";
        }
        eng::Engine::Get().Destroy(screen);
        Frames(1);
    }
}

} // namespace
