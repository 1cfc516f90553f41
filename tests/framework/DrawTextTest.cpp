/*
 * Checks that DrawText gives one set of calls to three kinds of text: UI text, world text and text
 * mesh. A test creates a kind through CreateUI, Create or CreateTMP, uses the shared setters and
 * reads the component behind it. The current font belongs to the class and not to a single text,
 * so the fixture sets it before each test and resets it afterwards. It has to be set before a UI
 * or world text is created, because without it those two ignore their setters.
 */
#include "framework/draw/DrawText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/Text3D.h"
#include "engine/render/TextMesh.h"
#include "framework/resource/KelResObjectFont.h"
#include "framework/resource/KelResource.h"

#include <gtest/gtest.h>

namespace {

using Align = DrawText::Align;
using Style = DrawText::Style;

class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        KelResource::ClearForTest();
        // The font must be registered before the next line looks it up by the same group and name.
        KelResource::AddResObjectFontWithGroup("FONT", "main", "Resources/Fonts/MainFont");
        DrawText::SetCurrentFontResource(KelResource::GetFontObject("FONT", "main"));
    }
    void TearDown() override {
        // The texts go before the class state and the font registry they were made with.
        eng::Engine::Get().Reset();
        DrawText::ResetClassState();
        KelResource::ClearForTest();
        eng::Log::SetQuiet(false);
    }
};

TEST_F(DrawTextTest, EachKindGetsTheDefaultsAndTheAlignment) {
    using A = eng::TextAnchor;
    // Line alignment follows only the horizontal side: 0 for left, 1 for centre, 2 for right.
    // TopLeft therefore shares 0 with Left, although their anchors differ.
    struct Case {
        Align align;
        A anchor;
        int lines; // world text line alignment
    } cases[] = {{Align::Center, A::MiddleCenter, 1},
                 {Align::Left, A::MiddleLeft, 0},
                 {Align::TopLeft, A::UpperLeft, 0},
                 {Align::Right, A::MiddleRight, 2}};
    const eng::Color black{0, 0, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        DrawText* ui = DrawText::CreateUI(nullptr, c.align);
        // The getters can return null, so the test must stop here before the pointer is used.
        ASSERT_NE(ui->GetUIText(), nullptr);
        EXPECT_EQ(ui->Object().Name(), "DrawText");
        EXPECT_EQ(ui->GetUIText()->alignment, c.anchor);
        EXPECT_EQ(ui->GetUIText()->fontSize, 100);
        EXPECT_EQ(ui->GetUIText()->color, black);
        EXPECT_EQ(ui->GetUIText()->font, "Resources/Fonts/MainFont");
        EXPECT_FALSE(ui->GetUIText()->raycastTarget);

        DrawText* w = DrawText::Create(nullptr, c.align);
        ASSERT_NE(w->GetText3D(), nullptr);
        EXPECT_EQ(w->GetText3D()->anchor, c.anchor);
        EXPECT_EQ(w->GetText3D()->alignment, c.lines);
        // World text carries its factor of 0.1 in the character size and leaves the transform
        // alone. A text mesh carries the same factor in its local scale.
        EXPECT_FLOAT_EQ(w->GetText3D()->characterSize, 0.1f);
        EXPECT_EQ(w->GetText3D()->fontSize, 100);
        EXPECT_EQ(w->GetText3D()->color, black);

        DrawText* m = DrawText::CreateTMP(nullptr, c.align);
        ASSERT_NE(m->GetTextMesh(), nullptr);
        EXPECT_TRUE(m->IsTMP());
        EXPECT_EQ(m->GetTextMesh()->alignment, c.anchor);
        // A box of zero size goes with wrapping switched off, as it has no width to break lines
        // at.
        EXPECT_EQ(m->GetTextMesh()->boxSize, (eng::Vec2{0, 0}));
        EXPECT_FALSE(m->GetTextMesh()->wordWrapping);
        EXPECT_EQ(m->GetTextMesh()->color, black);
        EXPECT_EQ(m->GetStyle(), Style::Normal);
    }
}

TEST_F(DrawTextTest, TextMeshScaleIsATenthOfTheGivenScale) {
    DrawText* m = DrawText::CreateTMP(nullptr, Align::Center);
    EXPECT_FLOAT_EQ(m->GetTransform().LocalScale().x, 0.1f);
    // A scale of 2 is stored as 2 * 0.1 = 0.2 on x and y, while GetLocalScaleValue() turns it back
    // into the caller's 2. Code that reads the transform directly sees the smaller number.
    m->SetLocalScale(2);
    EXPECT_FLOAT_EQ(m->GetTransform().LocalScale().x, 0.2f);
    EXPECT_FLOAT_EQ(m->GetTransform().LocalScale().y, 0.2f);
    EXPECT_FLOAT_EQ(m->GetLocalScaleValue(), 2);
    DrawText* w = DrawText::Create(nullptr, Align::Center);
    // A world text takes the scale as given.
    w->SetLocalScale(2);
    EXPECT_FLOAT_EQ(w->GetTransform().LocalScale().x, 2);
}

TEST_F(DrawTextTest, SettersReachTheKindMade) {
    DrawText* ui = DrawText::CreateUI(nullptr, Align::Left);
    DrawText* w = DrawText::Create(nullptr, Align::Left);
    DrawText* m = DrawText::CreateTMP(nullptr, Align::Left);
    for (DrawText* d : {ui, w, m}) {
        d->SetText("Hello");
        // Arguments run alpha, red, green, blue. The half alpha therefore ends up last in the
        // colour checked below.
        d->SetColorARGB(0.5f, 1, 0.25f, 0);
        d->SetFontSize(42);
        d->SetLineSpacing(0.8f);
        d->SetFontStyle(Style::BoldAndItalic);
    }
    // Generic because the three components are different types. It needs only that they name these
    // fields alike.
    auto check = [](const auto& t) {
        EXPECT_EQ(t.text, "Hello");
        EXPECT_EQ(t.color, (eng::Color{1, 0.25f, 0, 0.5f}));
        EXPECT_EQ(t.fontSize, 42);
        EXPECT_FLOAT_EQ(t.lineSpacing, 0.8f);
        EXPECT_EQ(t.fontStyle, eng::FontStyle::BoldAndItalic);
    };
    check(*ui->GetUIText());
    check(*w->GetText3D());
    check(*m->GetTextMesh());

    // The UI text starts out bold and italic from the loop above, so each entry is a real change,
    // and Normal at the end shows that a style can be taken off again.
    const std::pair<Style, eng::FontStyle> styles[] = {{Style::Bold, eng::FontStyle::Bold},
                                                       {Style::Italic, eng::FontStyle::Italic},
                                                       {Style::Normal, eng::FontStyle::Normal}};
    for (auto [style, font] : styles) {
        ui->SetFontStyle(style);
        EXPECT_EQ(ui->GetUIText()->fontStyle, font);
        EXPECT_EQ(ui->GetStyle(), style);
    }
}

TEST_F(DrawTextTest, VisibleAndOverflowOnlyWhereTheyApply) {
    DrawText* ui = DrawText::CreateUI(nullptr, Align::Center);
    DrawText* w = DrawText::Create(nullptr, Align::Center);
    DrawText* m = DrawText::CreateTMP(nullptr, Align::Center);
    // Visible switches the component of a UI text or text mesh and leaves the object active. On a
    // world text the call has no effect on the component.
    ui->Visible(false);
    w->Visible(false);
    m->Visible(false);
    EXPECT_FALSE(ui->GetUIText()->Enabled());
    EXPECT_TRUE(w->GetText3D()->Enabled()); // hide a world text through its object
    EXPECT_FALSE(m->GetTextMesh()->Enabled());
    m->Visible(true);
    EXPECT_TRUE(m->GetTextMesh()->Enabled());

    // True lets a long line run on, false wraps it. Only the UI text has this setting.
    ui->SetHOverflow(true);
    EXPECT_EQ(ui->GetUIText()->horizontalOverflow, eng::Text::Overflow::Overflow);
    ui->SetHOverflow(false);
    EXPECT_EQ(ui->GetUIText()->horizontalOverflow, eng::Text::Overflow::Wrap);
    w->SetHOverflow(true); // nothing to change, nothing breaks
    m->SetHOverflow(true);
}

TEST_F(DrawTextTest, WithoutAFontOnlyTheTextMeshTakesSetters) {
    // Takes away the font set in SetUp. The creation calls still have to return usable objects.
    DrawText::SetCurrentFontResource(nullptr);
    DrawText* ui = DrawText::CreateUI(nullptr, Align::Center);
    DrawText* w = DrawText::Create(nullptr, Align::Center);
    DrawText* m = DrawText::CreateTMP(nullptr, Align::Center);
    // The getter gives null although the component exists on the object, so the checks below fetch
    // it from the object itself.
    EXPECT_EQ(ui->GetUIText(), nullptr);
    EXPECT_EQ(w->GetText3D(), nullptr);
    // The same call must be harmless on the two texts without a font and still reach the text
    // mesh.
    for (DrawText* d : {ui, w, m})
        d->SetText("x");
    EXPECT_EQ(ui->Object().GetComponent<eng::Text>()->text, "");
    EXPECT_EQ(w->Object().GetComponent<eng::Text3D>()->text, "");
    EXPECT_EQ(m->GetTextMesh()->text, "x");
    // The text mesh also keeps its scale of a tenth without a current font.
    EXPECT_FLOAT_EQ(m->GetTransform().LocalScale().x, 0.1f);
}

TEST_F(DrawTextTest, ParentedWithTheParentsDrawOrder) {
    eng::SceneObject* card = eng::Engine::Get().CreateObject("Card");
    // With the parent away from the origin, local and world position differ, so both can be
    // checked.
    card->GetTransform().SetPosition({1, 2, 0});
    auto* spr = card->AddComponent<eng::SpriteRenderer>();
    spr->SetOrderInLayer(7);
    DrawText* w = DrawText::Create(card, Align::Center);
    EXPECT_EQ(w->Object().Parent(), card);
    EXPECT_EQ(w->GetTransform().LocalPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(w->GetTransform().Position(), (eng::Vec3{1, 2, 0}));
    // Draw order and sorting layer are taken from the parent's SpriteRenderer, so the text is
    // sorted together with the card.
    EXPECT_EQ(w->GetText3D()->OrderInLayer(), 7);
    EXPECT_EQ(w->GetText3D()->SortingLayerName(), spr->SortingLayerName());
    // The position is relative to the parent: 1 + 0.5 = 1.5 in the world.
    w->SetLocalPositionXYZ(0.5f, 0, 0);
    EXPECT_FLOAT_EQ(w->GetTransform().Position().x, 1.5f);
}

} // namespace
