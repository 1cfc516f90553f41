#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/KelGameObject.h"
#include "framework/services/TextureCache.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DrawText;
class KelTouchButton;
namespace eng {
class BoxCollider2D;
} // namespace eng

// Reserves the place of a native ad: a placeholder of the ad's shape, and once the plug-in has an
// ad, the place's screen rectangle sent to it every frame. The plug-in draws the ad itself.
class KelAdNativeBanner : public KelGameObject {
public:
    enum class Types : int32_t { UI = 0, Sprite = 1 };
    enum : int { SEQ_IDLE = 0, SEQ_LOADING = 10, SEQ_SHOW = 20, SEQ_CLICKED = 30 };
    using TextureCallBack = std::function<void(const TextureCache::Picture&)>;

    static constexpr const char* kPlaceholderPicture = "Generated/KelAdNativeBanner/square16";

    // Editor fields.
    Types _type = Types::UI;
    uint32_t _displayWidth = 240;
    bool _backGroundDisplay = true;

    static void DescribeFields(eng::FieldList<KelAdNativeBanner>& f);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Shows or hides the placeholder.
    void SetVisible(bool visible);
    // A UI button over the place reports its click here.
    void OnUIButtonClick() { m_bUIButtonClick = true; }
    bool OnClickButton() const;
    // Sends the place's screen rectangle to the plug-in.
    void NativeDispSet();

    // `s` with one line break after its first `crLen` characters when it is longer.
    static std::string SetCRString(const std::string& s, int crLen);
    // Line length of the title for the serving network.
    static int TitleLineLength();
    // The cached picture of `url`, else one built from `imgByte` (RGBA32, imgWidth x imgHeight);
    // without bytes there is nothing to fetch here and the callback gets none.
    static void LoadTexture(const std::string& url, int imgWidth, int imgHeight,
                            const std::vector<uint8_t>& imgByte, const TextureCallBack& callback);

    int GetSeq() const { return m_Seq; }
    bool IsBusy() const { return m_bBusy; }
    bool IsOnClicked() const { return m_bOnClicked; }
    float GetAdWidth() const { return m_adWidth; }
    float GetAdHeight() const { return m_adHeight; }
    eng::SceneObject* GetPlaceholder() const { return _nativeAdObj.Get(); }
    DrawText* GetTitleText() const { return m_TitleText.Get(); }

private:
    // A point of `o` on the screen, in the units the rectangle is measured in.
    bool ScreenPoint(eng::SceneObject& o, eng::Vec2& out) const;
    void TakeMessages();

    float m_dmmWidth = 600;
    float m_dmmHeight = 314;
    float m_adWidth = 240;
    float m_adHeight = 240 * 314 / 600.0f;
    float m_adFuriScale = 0.44444445f; // kept for the second network's layout
    float m_adFuriOfsY = 32;
    eng::Handle<eng::SceneObject> _nativeAdObj;
    eng::Handle<eng::SceneObject> m_gObjW; // the place's right edge
    eng::Handle<eng::SceneObject> m_gObjH; // the place's top edge
    eng::Handle<eng::BoxCollider2D> m_TouchCol;
    eng::Handle<KelTouchButton> m_Button;
    bool m_bUIButtonClick = false;
    bool m_bOnClicked = false;
    eng::Handle<DrawText> m_TitleText;
    eng::Handle<DrawText> m_PRText;
    int m_Seq = SEQ_IDLE;
    bool m_bBusy = true;
    bool m_registered = false;
};
