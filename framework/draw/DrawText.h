#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Text;
class Text3D;
class TextMesh;
} // namespace eng
class KelResObjectFont;

// A piece of text made from code: an object "DrawText" with one of the engine's three text kinds
// (UI text, world text, crisp world text), parented under a given object, and setters that reach
// whichever kind it holds.
class DrawText : public KelGameObject {
public:
    enum class Align : int32_t { Center = 0, Left = 1, TopLeft = 2, Right = 3 };
    enum class Style : int32_t { Bold = 0, BoldAndItalic = 1, Italic = 2, Normal = 3 };

    static void DescribeFields(eng::FieldList<DrawText>& f);

    // The font of every later creation; null leaves new texts unstyled.
    static void SetCurrentFontResource(std::shared_ptr<KelResObjectFont> fontResource);
    static const std::shared_ptr<KelResObjectFont>& GetCurrentFontResource() { return s_currentFontResource; }

    static DrawText* CreateDrawText();
    static DrawText* CreateUI(eng::SceneObject* addObject, Align align);
    static DrawText* Create(eng::SceneObject* addObject, Align align);
    static DrawText* CreateTMP(eng::SceneObject* addObject, Align align, const std::string& canvasName = "");

    void Initialize(eng::SceneObject* addObject, Align align);

    void SetText(const std::string& text);
    // The crisp text, else the UI text; a world text is hidden through its object instead.
    void Visible(bool visible);
    void SetColorARGB(float a, float r, float g, float b);
    void SetFontSize(int size);
    void SetFontStyle(Style style);
    void SetLineSpacing(float spacing);
    // UI text only: true lets lines run on past the box, false wraps them.
    void SetHOverflow(bool overFlow);
    void SetLocalScale(float scale) override;
    void SetLocalPositionXYZ(float x, float y, float z) override;

    Align GetAlign() const { return _align; }
    Style GetStyle() const { return _style; }
    bool IsTMP() const { return m_IsTMP; }
    float GetBaseScale() const { return m_BaseScale; }
    float GetLocalScaleValue() const { return m_LocalScale; }
    eng::Text* GetUIText() const { return m_Text.Get(); }
    eng::Text3D* GetText3D() const { return m_TextMesh.Get(); }
    eng::TextMesh* GetTextMesh() const { return _textMesh.Get(); }

    // Forgets the current font (tests).
    static void ResetClassState() { s_currentFontResource.reset(); }

private:
    // The content path of the current font for the plain kinds or the crisp kind.
    static std::string FontPath(bool tmp);
    // Runs `f` on the first kind present: crisp text, world text, UI text.
    template <class F> void ForText(F&& f);

    Align _align = Align::Center;
    Style _style = Style::Normal;
    eng::Handle<eng::Text> m_Text;
    eng::Handle<eng::Text3D> m_TextMesh;
    eng::Handle<eng::TextMesh> _textMesh;
    bool m_IsTMP = false;
    float m_BaseScale = 1;
    float m_LocalScale = 1;

    static std::shared_ptr<KelResObjectFont> s_currentFontResource;
};
