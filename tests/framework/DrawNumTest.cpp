/*
 * Checks how DrawNum lays out a number as a row of digit pictures, using real templates on disk.
 * The fixture writes one texture and ten digit templates into a temporary folder and makes it the
 * resource root, then puts the old root back. A test calls Register first to choose which digits
 * have a picture, creates a DrawNum, gives it a number and reads the slots back through Digits().
 * ExpectRow compares those slots as pairs of name and local x. The resource registry, the caches
 * and the engine are shared by the whole process, so they are emptied between tests.
 */
#include "framework/draw/DrawNum.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "framework/resource/KelResource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Digit templates "n0".."n9", each a red 50-pixel-wide picture, registered in group "NUM".
class DrawNumTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        m_oldRoot = eng::Resources::Root();
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process use the same path in turn, so TearDown has to remove it.
        m_root = fs::temp_directory_path() / ("drawnum_" + std::to_string(::getpid()));
        Write("Resources/Textures/digit.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="80">
                <rect width="50" height="80" fill="#fff"/></svg>)");
        for (int d = 0; d <= 9; ++d)
            Write("Resources/Prefabs/Num/n" + std::to_string(d) + ".json",
                  R"({"name": "n)" + std::to_string(d) +
                      R"(", "components": [{"type": "SpriteRenderer",
                        "sprite": "Resources/Textures/digit", "color": [1, 0, 0, 1]}]})");
        eng::Resources::SetRoot(m_root.string());
        // The caches are emptied after the root changes, so nothing found under the old root can
        // answer for the same relative path.
        eng::Resources::ClearCache();
        eng::Textures::Clear();
        KelResource::ClearForTest();
    }
    void TearDown() override {
        // Scene objects go first, before the registry and textures they were built from are
        // emptied.
        eng::Engine::Get().Reset();
        KelResource::ClearForTest();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
        eng::Textures::Clear();
        fs::remove_all(m_root);
        eng::Log::SetQuiet(false);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((m_root / rel).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(m_root / rel) << text;
    }
    // Registers and loads the digit templates of `digits`.
    static void Register(const std::string& digits = "0123456789") {
        // A digit left out of the string still has its file but no registry entry, which is how a
        // test makes a picture missing.
        for (char c : digits)
            KelResource::AddResObjectWithGroup("NUM", std::string("n") + c,
                                               std::string("Resources/Prefabs/Num/n") + c);
        KelResource::LoadGroup("NUM");
    }
    // Name and local x of every slot; "-" for an empty one.
    static std::vector<std::pair<std::string, float>> Row(const DrawNum& n) {
        std::vector<std::pair<std::string, float>> out;
        // An empty slot is a null pointer. Its x of 0 is filled in here and is not a position the
        // row worked out.
        for (eng::SceneObject* o : n.Digits())
            out.emplace_back(o ? o->Name() : "-", o ? o->GetTransform().LocalPosition().x : 0);
        return out;
    }
    static void ExpectRow(const DrawNum& n, const std::vector<std::pair<std::string, float>>& want) {
        auto got = Row(n);
        // Stops before the loop could index past the shorter list. It leaves only this helper, so
        // the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, want[i].first) << "slot " << i;
            EXPECT_NEAR(got[i].second, want[i].second, 1e-5f) << "slot " << i;
        }
    }

    fs::path m_root;
    std::string m_oldRoot;
};

// The zero picture is 50 pixels wide and gives 0.5, so 100 pixels make one unit. No template is
// registered under the prefix "none", which leaves the default of 0.1.
TEST_F(DrawNumTest, DigitWidthComesFromTheZeroPicture) {
    Register();
    EXPECT_FLOAT_EQ(DrawNum::Create(nullptr, "n", DrawNum::eALIGN::CENTER)->GetDigitWidth(), 0.5f);
    EXPECT_FLOAT_EQ(DrawNum::Create(nullptr, "none", DrawNum::eALIGN::CENTER)->GetDigitWidth(), 0.1f);
}

TEST_F(DrawNumTest, RowPositionsByAlignment) {
    Register();
    using A = DrawNum::eALIGN;
    // With a width of 0.5, three centred digits start at -(3 - 1) / 2 * 0.5 = -0.5. Left alignment
    // puts the first centre half a width in, at 0.25, and right alignment puts the last one at
    // -0.25. For 1234 in three places the first slot is left with 1234 / 100 = 12, which is no
    // single digit.
    struct Case {
        A align;
        int64_t num;
        uint32_t maxDigit; // 0: SetNum
        std::vector<std::pair<std::string, float>> row;
    } cases[] = {
        {A::CENTER, 0, 0, {{"n0", 0}}},
        {A::LEFT, 0, 0, {{"n0", 0.25f}}},
        {A::RIGHT, 0, 0, {{"n0", -0.25f}}},
        {A::CENTER, 120, 0, {{"n1", -0.5f}, {"n2", 0}, {"n0", 0.5f}}},
        {A::LEFT, 120, 0, {{"n1", 0.25f}, {"n2", 0.75f}, {"n0", 1.25f}}},
        {A::RIGHT, 120, 0, {{"n1", -1.25f}, {"n2", -0.75f}, {"n0", -0.25f}}},
        {A::CENTER, 7, 3, {{"n0", -0.5f}, {"n0", 0}, {"n7", 0.5f}}},
        {A::LEFT, 7, 3, {{"n0", 0.25f}, {"n0", 0.75f}, {"n7", 1.25f}}},
        // More digits than the fixed count: the leading quotient has no picture.
        {A::CENTER, 1234, 3, {{"-", 0}, {"n3", 0}, {"n4", 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.align)) + ": " + std::to_string(c.num) + "/" +
                     std::to_string(c.maxDigit));
        // Alignment is given at creation, and setting the number already shown would keep the old
        // row, so each case gets its own DrawNum.
        DrawNum* n = DrawNum::Create(nullptr, "n", c.align);
        if (c.maxDigit)
            n->SetNumMaxDigitFillZero(c.num, c.maxDigit);
        else
            n->SetNum(c.num);
        // The number is kept whole even when the row has too few places for it, as with 1234 in
        // three.
        EXPECT_EQ(n->GetNum(), c.num);
        ExpectRow(*n, c.row);
        // Digits must hang under the DrawNum's own object, since the x values above are relative
        // to it.
        for (eng::SceneObject* o : n->Digits()) {
            if (o) {
                EXPECT_EQ(o->Parent(), &n->Object());
            }
        }
    }
}

TEST_F(DrawNumTest, MissingDigitsLeaveGapsAndKeepTheSpacing) {
    Register("12");
    DrawNum* n = DrawNum::Create(nullptr, "n", DrawNum::eALIGN::CENTER);
    // The slots stand at -0.1, 0 and 0.1. The missing last digit still takes up its place,
    // otherwise "n1" would move to -0.05.
    n->SetNum(120);
    // Without "n0" the width stays the default 0.1.
    ExpectRow(*n, {{"n1", -0.1f}, {"n2", 0}, {"-", 0}});
}

TEST_F(DrawNumTest, SameNumberKeepsTheRowEvenWithANewDigitCount) {
    Register();
    eng::Engine::Get().Frame(1.0f / 60);
    DrawNum* n = DrawNum::Create(nullptr, "n", DrawNum::eALIGN::CENTER);
    n->SetNumMaxDigitFillZero(7, 3);
    // A copy of the slot pointers, so the comparison below also notices a row rebuilt with the
    // same look.
    auto before = n->Digits();
    n->SetNum(7);
    EXPECT_EQ(n->Digits(), before);
    EXPECT_EQ(n->GetDigit(), 3u);

    n->SetNum(8); // a new number rebuilds; the old digits go at the end of the frame
    eng::Engine::Get().Frame(1.0f / 60);
    ExpectRow(*n, {{"n8", 0}});
    // A single child shows that the three old digits were destroyed and not just dropped from the
    // slot list.
    EXPECT_EQ(n->Object().ChildCount(), 1u);
}

TEST_F(DrawNumTest, ColourReachesCurrentDigitsOnly) {
    Register();
    DrawNum* n = DrawNum::Create(nullptr, "n", DrawNum::eALIGN::CENTER);
    n->SetColorARGB(1, 0, 1, 0); // before the first number: nothing to colour
    n->SetNum(12);
    for (eng::SceneObject* o : n->Digits())
        EXPECT_EQ(o->GetComponent<eng::SpriteRenderer>()->GetColor(), (eng::Color{1, 0, 0, 1}));
    // Alpha comes first in the call but last in eng::Color, so (0.5, 0, 0, 1) reads back as {0, 0,
    // 1, 0.5}.
    n->SetColorARGB(0.5f, 0, 0, 1);
    for (eng::SceneObject* o : n->Digits())
        EXPECT_EQ(o->GetComponent<eng::SpriteRenderer>()->GetColor(), (eng::Color{0, 0, 1, 0.5f}));
    // New digits come from their templates and are red again. A caller who wants another colour
    // has to set it after each change of number.
    n->SetNum(3);
    EXPECT_EQ(n->Digits()[0]->GetComponent<eng::SpriteRenderer>()->GetColor(), (eng::Color{1, 0, 0, 1}));
}

TEST_F(DrawNumTest, ParentedUnderTheGivenObjectAtItsDrawOrder) {
    Register();
    eng::SceneObject* panel = eng::Engine::Get().CreateObject("Panel");
    // The panel stands away from the origin, so a local position of zero shows that the row sits
    // on its parent.
    panel->GetTransform().SetPosition({3, 4, 0});
    panel->AddComponent<eng::SpriteRenderer>()->SetOrderInLayer(6);
    DrawNum* n = DrawNum::Create(panel, "n", DrawNum::eALIGN::LEFT);
    EXPECT_EQ(n->Object().Parent(), panel);
    EXPECT_EQ(n->GetTransform().LocalPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(panel->GetComponent<eng::SpriteRenderer>()->OrderInLayer(), 6);
    // The digits are made only now, after Create, and still take the panel's order of 6.
    n->SetNum(5);
    EXPECT_EQ(n->Digits()[0]->GetComponent<eng::SpriteRenderer>()->OrderInLayer(), 6);
}

TEST_F(DrawNumTest, ExtremeNumbersAndDigitCountsStayBounded) {
    Register();
    DrawNum* n = DrawNum::Create(nullptr, "n", DrawNum::eALIGN::CENTER);
    // The count fits in uint32_t but is cut to kMaxDigits. The number stays at the right end, so
    // the last slot is "n5".
    n->SetNumMaxDigitFillZero(5, 4000000000u);
    EXPECT_EQ(n->GetDigit(), DrawNum::kMaxDigits);
    EXPECT_EQ(n->Digits().back()->Name(), "n5");
    // The magnitude of INT64_MIN is one more than int64_t can hold, so plain negation would
    // overflow. Divided by 10^12 it leaves 9223372 for the first slot.
    n->SetNum(INT64_MIN); // magnitude past 10^12: 13 places, the leading one without a picture
    EXPECT_EQ(n->GetDigit(), 13u);
    // Here the first slot is left with a single 9, so all 13 places can have a picture.
    n->SetNum(9999999999999); // 13 nines
    EXPECT_EQ(n->GetDigit(), 13u);
    EXPECT_EQ(n->Digits().front()->Name(), "n9");
}

} // namespace

namespace {

TEST_F(DrawNumTest, TemplateFieldsSetTheRow) {
    Register();
    Write("Resources/Prefabs/Score.json", R"({"name": "Score", "components": [{"type": "DrawNum",
        "m_BaseNumImage": "n", "m_Align": 1, "m_OrderInLayer": 4, "m_MaxDigit": 2}]})");
    // Drops whatever was cached before Score.json was written.
    eng::Resources::ClearCache();
    eng::SceneObject* o = eng::Engine::Get().Instantiate("Resources/Prefabs/Score");
    ASSERT_NE(o, nullptr);
    DrawNum* n = o->GetComponent<DrawNum>();
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->GetDigitWidth(), 0.5f);
    // NumDisp takes its digit count from m_MaxDigit, so 3 becomes "03". An m_Align of 1 gives the
    // left-aligned positions 0.25 and 0.75.
    n->NumDisp(3); // the template's fixed digit count
    ExpectRow(*n, {{"n0", 0.25f}, {"n3", 0.75f}});
    EXPECT_EQ(n->Digits()[1]->GetComponent<eng::SpriteRenderer>()->OrderInLayer(), 4);
}

} // namespace
