#include "framework/draw/DrawText.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/Text3D.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "framework/resource/KelResObjectFont.h"

ENG_REGISTER_COMPONENT(DrawText);

// Shared by all texts; this reference keeps the font resource alive until it is replaced or reset.
std::shared_ptr<KelResObjectFont> DrawText::s_currentFontResource;

namespace {
eng::TextAnchor AnchorOf(DrawText::Align align) {
    switch (align) {
    case DrawText::Align::Left:
        return eng::TextAnchor::MiddleLeft;
    case DrawText::Align::TopLeft:
        return eng::TextAnchor::UpperLeft;
    case DrawText::Align::Right:
        return eng::TextAnchor::MiddleRight;
    default:
        return eng::TextAnchor::MiddleCenter;
    }
}

// Lines of a world text: 0 left, 1 centre, 2 right.
int LinesOf(DrawText::Align align) {
    switch (align) {
    case DrawText::Align::Center:
        return 1;
    case DrawText::Align::Right:
        return 2;
    default:
        return 0;
    }
}

eng::FontStyle FontStyleOf(DrawText::Style style) {
    switch (style) {
    case DrawText::Style::Bold:
        return eng::FontStyle::Bold;
    case DrawText::Style::BoldAndItalic:
        return eng::FontStyle::BoldAndItalic;
    case DrawText::Style::Italic:
        return eng::FontStyle::Italic;
    default:
        return eng::FontStyle::Normal;
    }
}

constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr int kDefaultFontSize = 100;
} // namespace

void DrawText::DescribeFields(eng::FieldList<DrawText>& f) {
    f.Add("_align", &DrawText::_align);
}

void DrawText::SetCurrentFontResource(std::shared_ptr<KelResObjectFont> fontResource) {
    s_currentFontResource = std::move(fontResource);
}

std::string DrawText::FontPath(bool tmp) {
    const KelResObjectFont* font = s_currentFontResource.get();
    if (!font) return "";
    const auto& asset = tmp ? font->ResourceFontTMPFont : font->ResourceFont;
    // The text kinds take content paths; the loaded file tells which one when it is packaged.
    if (asset) {
        const std::string root = eng::Resources::Root() + "/";
        if (asset->file.compare(0, root.size(), root) == 0) return asset->file.substr(root.size());
    }
    return font->IsResourcesFolder() ? "Resources/" + font->LoadName() : "";
}

// Makes only the object and this component. No text handle is set, so the text setters have
// nothing to change until one of the other creating functions fills it.
DrawText* DrawText::CreateDrawText() {
    eng::SceneObject* o = eng::Engine::Get().CreateObject("DrawText");
    return o->AddComponent<DrawText>();
}

DrawText* DrawText::CreateUI(eng::SceneObject* addObject, Align align) {
    DrawText* d = CreateDrawText();
    d->Object().AddComponent<eng::RectTransform>();
    auto* text = d->Object().AddComponent<eng::Text>();
    text->raycastTarget = false;
    d->Initialize(addObject, align);
    if (!s_currentFontResource) return d;
    text->font = FontPath(false);
    text->alignment = AnchorOf(align);
    text->text = "";
    text->color = kBlack;
    text->fontSize = kDefaultFontSize;
    text->lineSpacing = 1;
    text->fontStyle = eng::FontStyle::Normal;
    d->m_Text = text->GetHandle<eng::Text>();
    return d;
}

DrawText* DrawText::Create(eng::SceneObject* addObject, Align align) {
    DrawText* d = CreateDrawText();
    auto* text = d->Object().AddComponent<eng::Text3D>();
    d->Initialize(addObject, align);
    if (!s_currentFontResource) return d;
    text->font = FontPath(false);
    text->alignment = LinesOf(align);
    text->anchor = AnchorOf(align);
    text->text = "";
    text->color = kBlack;
    text->fontSize = kDefaultFontSize;
    text->characterSize = 0.1f;
    text->lineSpacing = 1;
    text->fontStyle = eng::FontStyle::Normal;
    d->m_TextMesh = text->GetHandle<eng::Text3D>();
    return d;
}

DrawText* DrawText::CreateTMP(eng::SceneObject* addObject, Align align, const std::string& /*canvasName*/) {
    DrawText* d = CreateDrawText();
    d->m_IsTMP = true;
    auto* text = d->Object().AddComponent<eng::TextMesh>();
    d->Initialize(addObject, align);
    d->m_BaseScale = 0.1f;
    d->SetLocalScale(1);
    d->_textMesh = text->GetHandle<eng::TextMesh>();
    if (!s_currentFontResource) return d;
    text->font = FontPath(true);
    text->alignment = AnchorOf(align);
    text->text = "";
    text->color = kBlack;
    text->fontSize = kDefaultFontSize;
    text->boxSize = {0, 0};
    text->lineSpacing = 1;
    text->fontStyle = eng::FontStyle::Normal;
    text->wordWrapping = false;
    return d;
}

void DrawText::Initialize(eng::SceneObject* addObject, Align align) {
    _align = align;
    if (addObject) {
        SetParent(addObject);
        const eng::Renderer* from = addObject->GetComponent<eng::Renderer>();
        // Finds only a renderer that is already on the object, so the text component must be added
        // before Initialize is called.
        eng::Renderer* to = Object().GetComponent<eng::Renderer>();
        // Taking over the parent's layer and order sorts the text together with the picture it
        // belongs to; both objects need a renderer for this.
        if (from && to) {
            to->SetSortingLayerName(from->SortingLayerName());
            to->SetOrderInLayer(from->OrderInLayer());
        }
    }
    KelGameObject::SetLocalPositionXYZ(0, 0, 0);
    // Calls the base version because the override would multiply by the m_BaseScale still held
    // from before; both factors are set to 1 right after.
    KelGameObject::SetLocalScale(1);
    m_BaseScale = 1;
    m_LocalScale = 1;
    _style = Style::Normal;
}

// The three kinds share the names of what the setters change.
template <class F> void DrawText::ForText(F&& f) {
    // Only the first live handle is used, and with none the call does nothing. The callable is
    // compiled for all three kinds, so it may use only members they all have.
    if (auto* t = _textMesh.Get())
        f(*t);
    else if (auto* t3 = m_TextMesh.Get())
        f(*t3);
    else if (auto* ui = m_Text.Get())
        f(*ui);
}

void DrawText::SetText(const std::string& text) {
    ForText([&](auto& t) { t.text = text; });
}

void DrawText::Visible(bool visible) {
    if (auto* t = _textMesh.Get())
        t->SetEnabled(visible);
    else if (auto* ui = m_Text.Get(); ui && !m_TextMesh)
        ui->SetEnabled(visible);
}

void DrawText::SetColorARGB(float a, float r, float g, float b) {
    // Alpha comes first in the arguments but last in eng::Color.
    ForText([&](auto& t) { t.color = eng::Color{r, g, b, a}; });
}

void DrawText::SetFontSize(int size) {
    ForText([&](auto& t) { t.fontSize = size; });
}

void DrawText::SetFontStyle(Style style) {
    // Remembered even when there is no text to style, so GetStyle returns the last request.
    _style = style;
    ForText([&](auto& t) { t.fontStyle = FontStyleOf(style); });
}

void DrawText::SetLineSpacing(float spacing) {
    ForText([&](auto& t) { t.lineSpacing = spacing; });
}

void DrawText::SetHOverflow(bool overFlow) {
    if (_textMesh || m_TextMesh) return;
    if (auto* ui = m_Text.Get())
        ui->horizontalOverflow = overFlow ? eng::Text::Overflow::Overflow : eng::Text::Overflow::Wrap;
}

void DrawText::SetLocalScale(float scale) {
    m_LocalScale = scale;
    // For crisp text the base is 0.1, so a scale of 2 sets the object to 0.2 while
    // GetLocalScaleValue still returns 2.
    KelGameObject::SetLocalScale(m_BaseScale * scale);
}

void DrawText::SetLocalPositionXYZ(float x, float y, float z) {
    KelGameObject::SetLocalPositionXYZ(x, y, z);
}

// Dropping the font with the class state keeps it from carrying over into later creations.
ENG_REGISTER_CLASS_STATE(DrawText, &DrawText::ResetClassState);
