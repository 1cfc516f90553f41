#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace eng {

// The ring around what the keys or a game controller would press next, drawn over the UI
// canvases. Whoever leads the focus shows it every frame it should be seen; a frame without a
// Show draws none.
class FocusRing : public System {
public:
    static constexpr int kOrder = 110; // after the UI system's layout of the frame

    FocusRing();
    ~FocusRing() override;
    int Order() const override { return kOrder; }
    void OnFrameStart() override;
    void OnReset() override;

    // Rings this screen rectangle (pixels, x/y the top-left corner) in this frame's drawing.
    static void Show(Rect screen);
    static bool Shown();
    static Rect Where();

private:
    void Draw() const;
    int m_pass = 0;
};

} // namespace eng
