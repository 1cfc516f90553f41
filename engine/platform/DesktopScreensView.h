#pragma once

#include "engine/core/System.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class TextRaster;
struct TextStyle;
class Value;

// Draws the desktop plug-in's screens (DesktopScreens) over everything else, in the game's look:
// its panel, buttons and trophy pictures, and texts from DesktopScreens::kPagesPath in the system
// language (Japanese for "ja", else English).
class DesktopScreensView : public System {
public:
    static constexpr int kOrder = 1000; // after the cameras and the UI canvases

    DesktopScreensView();
    ~DesktopScreensView() override;
    int Order() const override { return kOrder; }
    void OnRender() override;
    void OnReset() override;

private:
    // A text of the pages in the current language; the key itself when missing.
    std::string Text(const std::string& key) const;
    const Value* Pages() const;
    // Draws `text` centred in (or, align 0, left in) the reference rectangle.
    void DrawText(const std::string& text, float x, float y, float w, float h, int size, uint32_t rgb,
                  int align = 1, bool wrap = false);
    TextRaster& Raster(const std::string& key);
    // The largest text size up to `size` at which `text`, wrapped to `w`, fits `h` (reference
    // units); the smallest readable size when none does.
    int FitSize(const std::string& text, float w, float h, int size);
    TextStyle Style(int size, float wrapWidth) const;

    std::map<std::string, std::unique_ptr<TextRaster>> m_rasters; // kept across frames, by text and size
    float m_scale = 1;
    float m_offsetX = 0;
    float m_offsetY = 0;
    const char* m_card = "DesktopScreens"; // what the texts being drawn belong to
};

} // namespace eng
