#include "RenderTestSupport.h"

#include <cstdlib>
#include <functional>

#include "engine/platform/DesktopScreens.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/DrawnTexts.h"
#include "engine/render/FontCache.h"

namespace {

// The stand-in screens drawn over a bare frame, from the game's own pages and pictures.
class DesktopScreensViewTest : public HeadlessRender {
protected:
    void SetUp() override {
        HeadlessRender::SetUp();
        eng::Resources::SetRoot(COOKIE_ASSET_DIR);
        eng::Resources::ClearCache();
        m_screens.MakeCurrent();
    }
    void TearDown() override {
        eng::SystemInfo::SetLanguageOverride("");
        eng::Engine::Get().Reset(); // the view lets go of its texts
        eng::FontCache::Clear();    // and every size they were drawn at holds an open face
        eng::Resources::ClearCache();
        HeadlessRender::TearDown();
    }
    // Pixels dark enough to be the strip's brown text, in columns [x0, x1) and rows [y0, y1).
    int DarkPixels(int x0, int x1, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += ((Pixel(x, y) >> 16) & 0xff) < 0xb0;
        return n;
    }

    double m_now = 0;
    eng::DesktopScreens m_screens{[this] { return m_now; }};
};

TEST_F(DesktopScreensViewTest, EveryTipOfTheBannerStaysInsideTheStripInBothLanguages) {
    MakeCamera("Main", 5.12f, {1, 1, 1, 1});
    m_screens.SetBanner(true);
    const eng::Rect strip = eng::DesktopScreens::kBanner;
    const int top = static_cast<int>(strip.y) + 6; // below the strip's top line
    const int bottom = static_cast<int>(strip.y + strip.height);
    for (const char* lang : {"en", "ja"}) {
        eng::SystemInfo::SetLanguageOverride(lang);
        std::string error;
        const eng::Value* pages = eng::Resources::LoadJson(eng::DesktopScreens::kPagesPath, error);
        ASSERT_NE(pages, nullptr) << error;
        const size_t tips = (*pages)[lang]["tips"].Size();
        ASSERT_GT(tips, 0u);
        for (size_t i = 0; i < tips; ++i) {
            m_now = static_cast<double>(i) * eng::DesktopScreens::kTipSeconds + 0.5;
            RunFrame();
            EXPECT_GT(DarkPixels(64, 560, top, bottom), 100) << lang << " tip " << i << " is drawn";
            EXPECT_EQ(DarkPixels(566, 576, top, bottom), 0)
                << lang << " tip " << i << " runs off the right edge";
        }
    }
}

// The cards draw over the frame outside every canvas; their texts still join the frame's record,
// named after the card, so the report shows what a player reads on them.
TEST_F(DesktopScreensViewTest, TheCardsTextsAreInTheFramesRecordUnderTheCardsName) {
    MakeCamera("Main", 5.12f, {1, 1, 1, 1});
    struct Case {
        const char* card;
        std::function<void()> open;
    };
    for (const Case& c : {Case{"DesktopScreens/quit", [this] { m_screens.OpenQuit(); }},
                          Case{"DesktopScreens/video", [this] { m_screens.ShowVideo(); }},
                          Case{"DesktopScreens/opened", [this] { m_screens.NoteOpenedInBrowser(); }}}) {
        c.open();
        RunFrame();
        int named = 0;
        for (const eng::DrawnTexts::Entry& e : eng::DrawnTexts::Frame()) {
            if (std::string(e.name) != c.card) continue;
            ++named;
            EXPECT_FALSE(e.text.empty()) << c.card;
            // Inside the card's frame, and in a colour that is no background's.
            EXPECT_GE(e.block.x, 0) << c.card << ": " << e.text;
            EXPECT_LE(e.block.x + e.block.width, 576) << c.card << ": " << e.text;
            EXPECT_GT(e.block.width * e.block.height, 100) << c.card << ": " << e.text;
            EXPECT_EQ(e.color.a, 1) << c.card << ": " << e.text;
        }
        EXPECT_GT(named, 0) << c.card << " drew no text of its own";
        m_screens.Close();
        m_now += 30; // the browser notice fades by then
    }
}

// The menus keep BACK at the bottom centre (260 x 90 around y 952): a card opened from a page must
// cover it with its panel, not leave it dimmed below the panel's edge.
TEST_F(DesktopScreensViewTest, TheCardsPanelCoversTheBottomButtonRowOfThePageBelow) {
    MakeCamera("Main", 5.12f, {1, 1, 1, 1}); // white: what the dim leaves of it is plain to find
    struct Case {
        const char* card;
        std::function<void()> open;
    };
    for (const Case& c : {Case{"leaderboard", [this] { m_screens.OpenLeaderboard({}); }},
                          Case{"achievements",
                               [this] {
                                   m_screens.OpenAchievements({{"a", true, "2026-01-01"}});
                               }},
                          Case{"interstitial", [this] { m_screens.ShowInterstitial(); }},
                          Case{"video", [this] { m_screens.ShowVideo(); }}}) {
        c.open();
        RunFrame();
        int dimmed = 0;
        for (int y = 907; y < 997; ++y)
            for (int x = 158; x < 418; ++x) {
                const uint32_t p = Pixel(x, y);
                // White under the card's dim (60 % of 0x2a1608) is a flat grey-brown the card never draws.
                const int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff),
                          b = static_cast<int>(p & 0xff);
                dimmed += std::abs(r - 127) < 10 && std::abs(g - 115) < 10 && std::abs(b - 107) < 10;
            }
        EXPECT_EQ(dimmed, 0) << c.card << ": the page's bottom row shows beside the panel";
        m_now += 30; // the interstitial may be closed by then
        m_screens.Close();
    }
}

TEST_F(DesktopScreensViewTest, AnInterstitialKeepsTheTipItOpenedWith) {
    m_now = 3;
    m_screens.ShowInterstitial();
    const int first = m_screens.SheetTipIndex(6);
    for (double t : {4.9, 5.1, 7.5, 8.9}) {
        m_now = t;
        EXPECT_EQ(m_screens.SheetTipIndex(6), first) << "at " << t << " s";
    }
    EXPECT_NE(m_screens.TipIndex(6), first) << "the banner's tip has moved on meanwhile";
    // The next showing brings the tip of its own moment.
    m_now = 10;
    m_screens.Advance();
    ASSERT_EQ(m_screens.Open(), eng::DesktopScreens::Sheet::None);
    m_now = 21;
    m_screens.ShowInterstitial();
    EXPECT_EQ(m_screens.SheetTipIndex(6), m_screens.TipIndex(6));
    EXPECT_NE(m_screens.SheetTipIndex(6), first);
}

} // namespace
