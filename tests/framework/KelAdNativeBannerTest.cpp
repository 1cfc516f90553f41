/*
 * Checks the banner that holds a place in the scene for a native ad and tells the ad plug-in where
 * that place is. A FakePlugin stands in for the plug-in, recording calls and returning the answers
 * a test sets. Make builds a banner, which starts in SEQ_LOADING, asks about the ad as frames run,
 * and then reports its rectangle while the ad is shown. Commands reach it through the KelMessage
 * board, and clicks through OnUIButtonClick. The line-break and picture helpers are static and are
 * tested without a banner.
 */
#include "FakePlugin.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Value.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/KelMessage.h"
#include "framework/draw/DrawText.h"
#include "framework/services/KelAd.h"
#include "framework/services/KelAdNativeBanner.h"
#include "framework/services/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using Types = KelAdNativeBanner::Types;

class KelAdNativeBannerTest : public ::testing::Test {
protected:
    KelAdNativeBannerTest() : m_plugin(FakePlugin::Install()) {
        KelAd::ResetClassState();
        KelAd::Initialize(576, 1024);
        KelMessage::Initialize();
        TextureCache::Instance().Clear();
        eng::Screen::SetSize(576, 1024);
        eng::SceneObject* cam = eng::Engine::Get().CreateObject("Main Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        m_camera = cam->AddComponent<eng::Camera>();
        // Half the view height is 5.12 units, so 10.24 units cover 1024 pixels and one unit is 100
        // pixels. The sprite positions below rely on this.
        m_camera->SetOrthographicSize(5.12f);
        m_camera->SetMain(true);
        m_canvas = eng::Engine::Get().CreateObject("MainCanvas");
        m_canvas->AddComponent<eng::Canvas>();
        m_canvas->AddComponent<eng::CanvasScaler>();
        // Forgets the calls made during set-up, so that a test counts only its own.
        m_plugin.calls.clear();
    }
    ~KelAdNativeBannerTest() override {
        // The scene goes first, so KelAd's state is cleared after the banners it lists.
        eng::Engine::Get().Reset();
        KelAd::ResetClassState();
        KelMessage::Initialize();
        TextureCache::Instance().Clear();
        eng::Textures::Clear();
        // One test enlarges the screen, and the size outlives the engine reset unless it is put
        // back.
        eng::Screen::SetSize(576, 1024);
    }
    // Builds a banner with its object switched off and activates it last, so that type, width,
    // background and position are all in place when the banner starts. A UI banner goes under the
    // canvas and needs a RectTransform, while a sprite banner has no parent.
    KelAdNativeBanner* Make(Types type, uint32_t width = 240, bool background = true, eng::Vec3 at = {}) {
        eng::SceneObject* o =
            eng::Engine::Get().CreateObject("Banner", type == Types::UI ? m_canvas : nullptr);
        o->SetActive(false);
        if (type == Types::UI) o->AddComponent<eng::RectTransform>()->position = at.XY();
        auto* b = o->AddComponent<KelAdNativeBanner>();
        b->_type = type;
        b->_displayWidth = width;
        b->_backGroundDisplay = background;
        o->GetTransform().SetLocalPosition(at);
        o->SetActive(true);
        return b;
    }
    static void Frame() { eng::Engine::Get().Frame(1.0f / 60); }
    // Searches from the newest call backwards. Without a report the result is empty and cannot
    // equal a Rect of four values, so a missing call fails the comparison.
    eng::PluginArgs LastRect() const {
        for (auto it = m_plugin.calls.rbegin(); it != m_plugin.calls.rend(); ++it)
            if (it->method == "KELAdNativeSetDispRect") return it->args;
        return {};
    }
    static eng::PluginArgs Rect(int x, int y, int w, int h) {
        return {int32_t(x), int32_t(y), int32_t(w), int32_t(h)};
    }

    // Must stay above m_plugin. Members are built in the order of declaration, so the fixture
    // exists before Install() runs, and it goes only after the destructor's body has finished.
    PluginFixture m_fixture;
    FakePlugin& m_plugin;
    eng::Camera* m_camera = nullptr;
    eng::SceneObject* m_canvas = nullptr;
};

TEST_F(KelAdNativeBannerTest, BuildsThePlaceOfTheAdsShape) {
    KelAdNativeBanner* b = Make(Types::UI, 600);
    // Height is width * 157 / 300, so 600 gives 314 and the 300 used further down gives 157.
    EXPECT_FLOAT_EQ(b->GetAdHeight(), 314);
    eng::SceneObject& o = b->Object();
    ASSERT_NE(o.FindChild("KelNaAdPTW"), nullptr);
    // The two markers stand half the size away from the centre: 600 / 2 = 300 along x and 314 / 2
    // = 157 along y.
    EXPECT_EQ(o.FindChild("KelNaAdPTW")->GetTransform().LocalPosition(), (eng::Vec3{300, 0, 0}));
    EXPECT_EQ(o.FindChild("KelNaAdPTH")->GetTransform().LocalPosition(), (eng::Vec3{0, 157, 0}));
    eng::SceneObject* square = b->GetPlaceholder();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->Name(), "square16");
    EXPECT_TRUE(square->ActiveSelf());
    // The picture is 16 pixels square and is stretched to the ad's size, here by 37.5 and 19.625.
    EXPECT_EQ(square->GetTransform().LocalScale(), (eng::Vec3{600 / 16.0f, 314 / 16.0f, 1}));
    // Slightly nearer to the camera, which stands at z = -10.
    EXPECT_FLOAT_EQ(square->GetTransform().LocalPosition().z, -0.01f);
    const eng::Image* image = square->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(eng::Textures::Get(image->sprite).width, 16);
    EXPECT_FALSE(eng::Textures::Get(image->sprite).placeholder);
    ASSERT_NE(b->GetTitleText(), nullptr);
    EXPECT_FALSE(b->GetTitleText()->Object().ActiveSelf());
    EXPECT_EQ(b->GetSeq(), KelAdNativeBanner::SEQ_LOADING);
    // Make never registers the banner, so it must have added itself to KelAd's list.
    EXPECT_EQ(KelAd::NativeBanners(), std::vector<KelAdNativeBanner*>{b});

    KelAdNativeBanner* hidden = Make(Types::Sprite, 240, false);
    // Without a background the square is still built, only switched off.
    EXPECT_FALSE(hidden->GetPlaceholder()->ActiveSelf());
    EXPECT_NE(hidden->GetPlaceholder()->GetComponent<eng::SpriteRenderer>(), nullptr);
    // Sprite markers are in the picture's world units.
    EXPECT_FLOAT_EQ(hidden->Object().FindChild("KelNaAdPTW")->GetTransform().LocalPosition().x, 1.2f);
}

TEST_F(KelAdNativeBannerTest, WaitsForTheAdThenReportsItsPlaceEveryFrame) {
    // While the plug-in is busy the banner must stay in SEQ_LOADING and report nothing, however
    // many frames pass.
    m_plugin.answers["KELAdMobNativeAdLoadBusy"] = true;
    // On the 576 x 1024 screen the centre is at 288 - 188 = 100 across and 512 - 300 = 212 down.
    // Divided by 100 and kept as whole numbers, place and size become 1, 2, 6 and 3.
    KelAdNativeBanner* b = Make(Types::UI, 600, true, {-188, 300, 0});
    Frame();
    Frame();
    EXPECT_EQ(b->GetSeq(), KelAdNativeBanner::SEQ_LOADING);
    EXPECT_EQ(m_plugin.Count("KELAdNativeSetDispRect"), 0u);

    m_plugin.answers["KELAdMobNativeAdLoadBusy"] = false;
    m_plugin.answers["KELAdMobNativeAdOk"] = true;
    // A single frame both moves the banner to SEQ_SHOW and sends the first rectangle.
    Frame();
    EXPECT_EQ(b->GetSeq(), KelAdNativeBanner::SEQ_SHOW);
    // Centre at screen (100, 212) in reference units, 600 x 314 wide, all over 100.
    EXPECT_EQ(LastRect(), Rect(1, 2, 6, 3));
    Frame();
    EXPECT_EQ(m_plugin.Count("KELAdNativeSetDispRect"), 2u);

    // The click is only noted here. The next frame turns it into SEQ_CLICKED, which lasts for one
    // frame, so IsOnClicked() has to be read within it.
    b->OnUIButtonClick();
    Frame();
    EXPECT_EQ(b->GetSeq(), KelAdNativeBanner::SEQ_CLICKED);
    EXPECT_TRUE(b->IsOnClicked());
    Frame();
    EXPECT_EQ(b->GetSeq(), KelAdNativeBanner::SEQ_SHOW);
    Frame();
    EXPECT_EQ(b->GetSeq(), KelAdNativeBanner::SEQ_SHOW); // the click was taken once
}

TEST_F(KelAdNativeBannerTest, PlaceIsTheSameOnALargerScreen) {
    m_plugin.answers["KELAdMobNativeAdOk"] = true;
    // Twice the reference size in both directions. A UI place is reported in reference units, so
    // the rectangle must not change.
    eng::Screen::SetSize(1152, 2048);
    Make(Types::UI, 600, true, {-188, 300, 0});
    Frame();
    EXPECT_EQ(LastRect(), Rect(1, 2, 6, 3));
}

TEST_F(KelAdNativeBannerTest, SpritePlaceInScreenPixels) {
    m_plugin.answers["KELAdMobNativeAdOk"] = true;
    // At 100 pixels per unit, (1, 2) lies at 288 + 100 = 388 across and 512 - 200 = 312 down.
    // Unlike a UI place, the centre is sent in full pixels and only the size is multiplied by
    // 0.01.
    Make(Types::Sprite, 240, true, {1, 2, 0});
    Frame();
    // Centre (388, 312) px; 240 x 125.6 px across, times 0.01.
    EXPECT_EQ(LastRect(), Rect(388, 312, 2, 1));
    // With a perspective camera the banner still reports, but with zeros throughout.
    m_camera->SetOrthographic(false);
    Frame();
    EXPECT_EQ(LastRect(), Rect(0, 0, 0, 0));
}

TEST_F(KelAdNativeBannerTest, NoAdEndsIdleAndNotBusy) {
    // No answer is set for busy or for ok, which the banner takes as loading finished without an
    // ad.
    KelAdNativeBanner* b = Make(Types::UI);
    Frame();
    EXPECT_EQ(b->GetSeq(), KelAdNativeBanner::SEQ_IDLE);
    EXPECT_FALSE(b->IsBusy());
}

TEST_F(KelAdNativeBannerTest, BoardMessagesReachThePlugInAndThePlaceholders) {
    KelAdNativeBanner* b = Make(Types::UI);
    KelMessage::SendMessage("NativeAdVisibleOff", "");
    Frame();
    // The banner takes a message off the board once it has acted on it.
    EXPECT_FALSE(KelMessage::ExistMessage("NativeAdVisibleOff"));
    EXPECT_FALSE(b->GetPlaceholder()->ActiveSelf());
    // Two messages wait for the same frame, and both must be handled in it.
    KelMessage::SendMessage("NativeAdVisibleOn", "");
    KelMessage::SendMessage("NativeAdRelease", "");
    Frame();
    EXPECT_TRUE(b->GetPlaceholder()->ActiveSelf());
    // One call for switching off and one for switching on.
    EXPECT_EQ(m_plugin.Count("KELAdNativeVisible"), 2u);
    EXPECT_EQ(m_plugin.Count("KELAdMobNativeRelease"), 1u);
    EXPECT_FALSE(KelMessage::ExistMessage("NativeAdRelease"));
}

TEST_F(KelAdNativeBannerTest, DestroyReleasesAndLoadsTheNextAd) {
    KelAdNativeBanner* b = Make(Types::UI);
    m_plugin.calls.clear();
    eng::Engine::Get().Destroy(&b->Object());
    Frame();
    const std::vector<std::string> methods = m_plugin.Methods();
    // Guards the iterator arithmetic below, which needs at least two entries.
    ASSERT_GE(methods.size(), 2u);
    // Only the last two calls are compared, since others may come before them. The old ad must be
    // released before the next one is loaded.
    std::vector<std::string> tail(methods.end() - 2, methods.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"KELAdMobNativeRelease", "KELAdMobNativeAdLoad"}));
    EXPECT_TRUE(KelAd::NativeBanners().empty());
    KelAd::NativeVisible(true); // no banner left to reach
}

TEST_F(KelAdNativeBannerTest, TemplateFieldsShapeThePlace) {
    eng::Value v;
    std::string error;
    ASSERT_TRUE(eng::Value::Parse(R"({"name": "Ad", "components": [{"type": "KelAdNativeBanner", "_type": 1,
        "_displayWidth": 300, "_backGroundDisplay": false}]})",
                                  v, error))
        << error;
    eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(v, "Ad.json", nullptr);
    ASSERT_NE(o, nullptr);
    auto* b = o->GetComponent<KelAdNativeBanner>();
    ASSERT_NE(b, nullptr);
    // The template's _type of 1 stands for Sprite.
    EXPECT_EQ(b->_type, Types::Sprite);
    EXPECT_FLOAT_EQ(b->GetAdWidth(), 300);
    // Height and hidden square follow the template's values, so the fields were set before the
    // place was built.
    EXPECT_FLOAT_EQ(b->GetAdHeight(), 157);
    ASSERT_NE(b->GetPlaceholder(), nullptr);
    EXPECT_FALSE(b->GetPlaceholder()->ActiveSelf());
}

TEST_F(KelAdNativeBannerTest, LineBreakAfterTheFirstCharacters) {
    // A break goes in only when text remains after it, so "abcd" with 4 stays whole. Length counts
    // characters and not bytes: the last but one text has three characters of three bytes each,
    // and with 2 the break falls after byte 6. A negative length changes nothing.
    const struct {
        std::string in;
        int len;
        std::string out;
    } cases[] = {
        {"abcdef", 4, "abcd\nef"},
        {"abcd", 4, "abcd"},
        {"abc", 4, "abc"},
        {"", 4, ""},
        {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", 2,
         "\xE3\x81\x82\xE3\x81\x84\n\xE3\x81\x86"}, // never mid-character
        {"abc", -1, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KelAdNativeBanner::SetCRString(c.in, c.len), c.out) << c.in << " / " << c.len;
}

TEST_F(KelAdNativeBannerTest, PicturesComeFromTheCacheOrFromBytes) {
    std::vector<std::string> got;
    // The callback also runs on failure, then with an empty name, so four calls must leave four
    // entries.
    auto keep = [&](const TextureCache::Picture& p) { got.push_back(p); };

    KelAdNativeBanner::LoadTexture("http://ad/a.png", 0, 0, {}, keep); // nothing to fetch
    // A picture needs four bytes per pixel: 2 * 2 * 4 = 16 fits exactly, while 4 x 4 would need
    // 64.
    KelAdNativeBanner::LoadTexture("http://ad/b.png", 2, 2, std::vector<uint8_t>(16, 200), keep);
    KelAdNativeBanner::LoadTexture("http://ad/c.png", 4, 4, std::vector<uint8_t>(16, 200), keep); // too few
    KelAdNativeBanner::LoadTexture("http://ad/d.png", -1, 4, std::vector<uint8_t>(16, 200), keep);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "");
    ASSERT_NE(got[1], "");
    EXPECT_EQ(eng::Textures::Get(got[1]).width, 2);
    EXPECT_FALSE(eng::Textures::Get(got[1]).placeholder);
    EXPECT_EQ(got[2], "");
    EXPECT_EQ(got[3], "");
    EXPECT_EQ(TextureCache::Instance().Count(), 0u); // pictures from bytes are not cached

    TextureCache::Instance().Put("http://ad/a.png", got[1]);
    // An empty name is not stored, so the count stays at 1 and a failed picture cannot pass for a
    // cached one.
    TextureCache::Instance().Put("http://ad/e.png", "");
    EXPECT_EQ(TextureCache::Instance().Count(), 1u);
    got.clear();
    // The same address as the first call, again without bytes, but now the cache has its picture.
    KelAdNativeBanner::LoadTexture("http://ad/a.png", 0, 0, {}, keep);
    EXPECT_EQ(got, std::vector<std::string>{TextureCache::Instance().Get("http://ad/a.png")});
    KelAdNativeBanner::LoadTexture("http://ad/x.png", 0, 0, {}, {}); // no callback: nothing breaks
}

} // namespace
