/*
 * Builds a placeholder with marker children for a native ad, then runs a small state machine that
 * waits for the ad front to finish loading and afterwards reports where the place lies on screen.
 * OnCreate makes the children and registers the banner; OnFrame moves from loading to showing, or
 * to idle when no ad came. While showing, NativeDispSet turns the markers into screen points
 * through ScreenPoint and passes the resulting rectangle to KelAd. Children and components are
 * held through handles, which are checked before use because their targets may be gone.
 * Destruction releases the current ad and requests another.
 */
#include "framework/services/KelAdNativeBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/device/KelTouchButton.h"
#include "framework/draw/DrawText.h"
#include "framework/services/KelAd.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(KelAdNativeBanner);

namespace {
constexpr int kSquare = 16;
constexpr float kPixelsToUnits = 0.01f;

// Makes a 16 x 16 opaque white picture on the first call and returns its path; the reference stays
// valid because the string is static.
const std::string& PlaceholderPicture() {
    static const std::string path = [] {
        std::string p = KelAdNativeBanner::kPlaceholderPicture;
        eng::Textures::CreateFromPixels(p, kSquare, kSquare,
                                        std::vector<uint8_t>(kSquare * kSquare * 4, 255));
        return p;
    }();
    // Refilled after the picture cache was cleared.
    if (eng::Textures::Get(path).placeholder)
        eng::Textures::CreateFromPixels(path, kSquare, kSquare,
                                        std::vector<uint8_t>(kSquare * kSquare * 4, 255));
    return path;
}

// The search starts at the object itself and climbs through its parents; the nearest canvas found
// answers with its root canvas.
eng::Canvas* CanvasAbove(const eng::SceneObject& o) {
    for (const eng::SceneObject* p = &o; p; p = p->Parent())
        if (auto* c = p->GetComponent<eng::Canvas>()) return c->RootCanvas();
    return nullptr;
}

// The plug-in takes whole numbers; a value off any screen is held at the int range.
int ToInt(float v) {
    // NaN passes through clamp unchanged, and casting it to int is undefined, so non-finite values
    // become 0 first.
    if (!std::isfinite(v)) return 0;
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(v, -2.0e9f, 2.0e9f));
}

// The length in bytes of the first `chars` UTF-8 characters of `s`, or npos when it has no more.
size_t Utf8Prefix(const std::string& s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; n < chars; ++n) {
        if (i >= s.size()) return std::string::npos;
        ++i;
        // Bytes of the form 10xxxxxx continue a character, so they are skipped together with its
        // lead byte. Two three-byte characters therefore advance i by 6.
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
    }
    // A text of exactly `chars` characters also answers npos, because nothing would follow the
    // break.
    return i < s.size() ? i : std::string::npos;
}
} // namespace

void KelAdNativeBanner::DescribeFields(eng::FieldList<KelAdNativeBanner>& f) {
    f.Add("_type", &KelAdNativeBanner::_type)
        .Custom("_displayWidth",
                [](KelAdNativeBanner& b, const eng::Value& v, eng::FieldContext& ctx) {
                    // The field is unsigned, so a negative number has to be refused before the
                    // cast, which would wrap it into a huge width.
                    if (!v.IsNumber() || v.AsInt() < 0) return ctx.Fail("expected a width of 0 or more");
                    b._displayWidth = static_cast<uint32_t>(v.AsInt());
                    return true;
                })
        .Add("_backGroundDisplay", &KelAdNativeBanner::_backGroundDisplay);
}

void KelAdNativeBanner::OnCreate() {
    m_bUIButtonClick = m_bOnClicked = false;
    m_adWidth = static_cast<float>(_displayWidth);
    // The height follows from the 600 x 314 shape: a width of 240 gives 240 * 314 / 600 = 125.6.
    m_adHeight = m_adWidth * m_dmmHeight / m_dmmWidth;
    KelGameObject::SetLocalScale(1);
    const bool ui = _type == Types::UI;
    // The markers are in the placeholder's units: canvas units, or world units of its pixels.
    const float unit = ui ? 1 : kPixelsToUnits;

    eng::Engine& engine = eng::Engine::Get();
    eng::SceneObject* w = engine.CreateObject("KelNaAdPTW", &Object());
    // The object's origin is the centre of the place, so each marker sits half a side away. For a
    // width of 240 that is x = 120 in a canvas or 1.2 in the world.
    w->GetTransform().SetLocalPosition({m_adWidth / 2 * unit, 0, 0});
    m_gObjW = w->GetHandle();
    eng::SceneObject* h = engine.CreateObject("KelNaAdPTH", &Object());
    h->GetTransform().SetLocalPosition({0, m_adHeight / 2 * unit, 0});
    m_gObjH = h->GetHandle();

    eng::SceneObject* square = engine.CreateObject("square16", &Object());
    if (ui) {
        square->AddComponent<eng::RectTransform>();
        auto* image = square->AddComponent<eng::Image>();
        image->SetSprite(PlaceholderPicture());
        // The image takes the picture's own 16 x 16 size, which the scale set below relies on to
        // reach the ad's size.
        image->SetNativeSize();
    } else {
        auto* spr = square->AddComponent<eng::SpriteRenderer>();
        spr->SetSprite(PlaceholderPicture());
        // The placeholder takes the sorting layer of the sprite on this object or, failing that,
        // on its parent; with neither it keeps its default.
        const eng::SpriteRenderer* from = Object().GetComponent<eng::SpriteRenderer>();
        if (!from && Object().Parent()) from = Object().Parent()->GetComponent<eng::SpriteRenderer>();
        if (from) spr->SetSortingLayerName(from->SortingLayerName());
    }
    square->GetTransform().SetLocalPosition({0, 0, -0.01f});
    // The picture is 16 pixels a side, so a 240 x 125.6 place needs a scale of 15 by 7.85.
    square->GetTransform().SetLocalScale({m_adWidth / kSquare, m_adHeight / kSquare, 1});
    square->SetActive(false);
    // The handle is kept even when the placeholder starts hidden, so SetVisible can still switch
    // it on later.
    _nativeAdObj = square->GetHandle();

    auto* box = Object().AddComponent<eng::BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetTrigger(true);
    m_TouchCol = box->GetHandle<eng::BoxCollider2D>();
    if (auto* button = Object().GetComponent<KelTouchButton>())
        m_Button = button->GetHandle<KelTouchButton>();

    DrawText* title = ui ? DrawText::CreateUI(&Object(), DrawText::Align::TopLeft)
                         : DrawText::Create(&Object(), DrawText::Align::TopLeft);
    title->Visible(false);
    title->Object().SetActive(false); // a world text ignores Visible
    title->SetLineSpacing(0.8f);
    m_TitleText = title->GetHandle<DrawText>();

    if (_backGroundDisplay) square->SetActive(true);
    m_bBusy = true;
    // No load is started here; the loading state only waits for KelAd to stop being busy.
    m_Seq = SEQ_LOADING;
    // KelAd keeps the raw pointer, so OnDestroyed must take it out again; m_registered records
    // that there is something to remove.
    KelAd::AddKelAdNativeBanner(this);
    m_registered = true;
}

void KelAdNativeBanner::OnFrame() {
    switch (m_Seq) {
    case SEQ_LOADING:
        if (!KelAd::NativeAdLoadBusy()) {
            if (KelAd::NativeAdOk()) {
                // The rectangle goes out in the same frame the ad is found ready, not one frame
                // later.
                NativeDispSet();
                m_Seq = SEQ_SHOW;
            } else {
                m_bBusy = false;
                m_Seq = SEQ_IDLE;
            }
        }
        break;
    case SEQ_SHOW:
        NativeDispSet();
        if (OnClickButton()) {
            // OnClickButton only reads this flag, so it is cleared here; otherwise one UI click
            // would count again on each return to the show state.
            m_bUIButtonClick = false;
            m_bOnClicked = true;
            m_Seq = SEQ_CLICKED;
        }
        break;
    case SEQ_CLICKED:
        // The clicked state lasts a single frame, in which neither a click is read nor a rectangle
        // sent.
        m_Seq = SEQ_SHOW;
        break;
    default:
        break;
    }
    // Messages are handled in every state, idle included.
    TakeMessages();
}

void KelAdNativeBanner::TakeMessages() {
    if (KelMessage::GetMessage("NativeAdRelease")) KelAd::NativeRelease();
    if (KelMessage::GetMessage("NativeAdVisibleOff")) KelAd::NativeVisible(false);
    // Visible-on is looked at last, so it wins when both visibility messages are found in one
    // frame.
    if (KelMessage::GetMessage("NativeAdVisibleOn")) KelAd::NativeVisible(true);
}

void KelAdNativeBanner::OnDestroyed() {
    if (m_registered) KelAd::RemoveKelAdNativeBanner(this);
    m_registered = false;
    // The old ad is released before the next load is requested, so the release cannot hit the new
    // request.
    KelAd::NativeRelease();
    KelAd::NativeAdLoad();
}

void KelAdNativeBanner::SetVisible(bool visible) {
    if (eng::SceneObject* square = _nativeAdObj.Get()) square->SetActive(visible);
}

bool KelAdNativeBanner::OnClickButton() const {
    // The touch button is optional; without one, only clicks reported through OnUIButtonClick
    // count.
    const KelTouchButton* button = m_Button.Get();
    return (button && button->IsButtonUp()) || m_bUIButtonClick;
}

bool KelAdNativeBanner::ScreenPoint(eng::SceneObject& o, eng::Vec2& out) const {
    if (_type == Types::UI) {
        eng::Canvas* canvas = CanvasAbove(o);
        eng::Affine2 toCanvas;
        if (!canvas || !canvas->LocalToCanvas(o, toCanvas)) return false;
        const eng::Vec2 screen = canvas->CanvasToScreen(toCanvas.Apply({0, 0}));
        // In units of the default canvas's reference layout.
        const eng::SceneObject* main = KelSystem::GetCanvas("");
        const eng::Canvas* reference = main ? main->GetComponent<eng::Canvas>() : nullptr;
        float scale = (reference ? reference : canvas)->ScaleFactor();
        // Written as a negated comparison so that NaN as well as zero and negative factors fall
        // back to 1 before the division. With a factor of 2, a screen x of 480 becomes 240.
        if (!(scale > 0)) scale = 1;
        out = {screen.x / scale, screen.y / scale};
        return true;
    }
    // A world object is measured with the camera that draws its layer, or the main camera if there
    // is none; with no camera the point fails.
    const eng::Camera* camera = eng::Camera::ForLayer(o.Layer());
    if (!camera) camera = eng::Camera::Main();
    if (!camera) return false;
    out = camera->WorldToScreenPoint(o.GetTransform().Position()).XY();
    return true;
}

void KelAdNativeBanner::NativeDispSet() {
    const eng::Camera* main = eng::Camera::Main();
    eng::SceneObject* right = m_gObjW.Get();
    eng::SceneObject* top = m_gObjH.Get();
    eng::Vec2 p, r, t;
    if (!main || !main->Orthographic() || !right || !top || !ScreenPoint(Object(), p) ||
        !ScreenPoint(*right, r) || !ScreenPoint(*top, t)) {
        // If a marker, a point or an orthographic main camera is lacking, an empty rectangle
        // replaces the last one sent.
        KelAd::NativeSetDispRect(0, 0, 0, 0);
        return;
    }
    // The marker is only half a width from the centre, hence the doubling.
    const float width = (r.x - p.x) * 2 * kPixelsToUnits;
    // Screen y runs down, so the top edge has the smaller y.
    const float height = (p.y - t.y) * 2 * kPixelsToUnits;
    if (_type == Types::UI) {
        p.x *= kPixelsToUnits;
        p.y *= kPixelsToUnits;
    }
    KelAd::NativeSetDispRect(ToInt(p.x), ToInt(p.y), ToInt(width), ToInt(height));
}

// At most one break is inserted, however long the text. With crLen 16, a 20-character text splits
// into 16 and 4, while a 16-character one or a negative crLen returns the text unchanged.
std::string KelAdNativeBanner::SetCRString(const std::string& s, int crLen) {
    if (crLen < 0) return s;
    // Counted in characters, so a line break never splits one.
    const size_t at = Utf8Prefix(s, static_cast<size_t>(crLen));
    if (at == std::string::npos) return s;
    return s.substr(0, at) + "\n" + s.substr(at);
}

int KelAdNativeBanner::TitleLineLength() {
    // Any type other than ADFURI, NONE included, gets 24.
    return KelAd::NativeAdType() == KelAd::eADTYPE::ADFURI ? 16 : 24;
}

void KelAdNativeBanner::LoadTexture(const std::string& url, int imgWidth, int imgHeight,
                                    const std::vector<uint8_t>& imgByte, const TextureCallBack& callback) {
    // Every path answers before LoadTexture returns, so capturing by reference is sound; an empty
    // callback is allowed and skipped. An empty picture tells the caller there is none.
    auto answer = [&](const TextureCache::Picture& picture) {
        if (callback) callback(picture);
    };
    TextureCache::Picture cached = TextureCache::Instance().Get(url);
    if (!cached.empty()) return answer(cached);
    if (imgByte.empty()) {
        // Pictures come from the plug-in as bytes; nothing is fetched from outside.
        KelDebug::LogW("KelAdNativeBanner.LoadTexture: no picture for " + url);
        return answer({});
    }
    // One picture per address, refilled when the same address comes again.
    const std::string path = "Generated/KelAdNativeBanner/" + url;
    if (!eng::Textures::CreateFromPixels(path, imgWidth, imgHeight, imgByte)) {
        KelDebug::LogW("KelAdNativeBanner.LoadTexture: bad picture bytes for " + url);
        return answer({});
    }
    answer(path);
}
