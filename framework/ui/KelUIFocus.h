#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

class KelUIButton;

// Walks the buttons of the screens on show with the keys or a game controller: the arrows move
// the focus to the nearest button that way, Tab and Shift+Tab go through them in reading order,
// Enter or Space presses the focused one as a click would. Only buttons a click would reach count
// (not those under a card or outside a scroll view's window). A new screen's focus starts on its
// main button, the first of the names in FocusSettingsPath that is on show. The ring shows once a
// key has been used, until the pointer is pressed somewhere else.
class KelUIFocus : public eng::Behaviour {
public:
    static constexpr const char* FocusSettingsPath = "Resources/Settings/Focus";

    // A button that can take the focus now: where it stands on the screen.
    struct Target {
        KelUIButton* button = nullptr;
        eng::Rect rect; // screen pixels, x/y the top-left corner
        eng::Vec2 centre;
        bool hit = false; // a click at its middle reaches it now (not scrolled out of view)
    };

    void OnCreate() override;
    // After every behaviour's frame, so play keys taken by the play field stay there.
    void OnAfterFrame() override;

    // The buttons that can take the focus, in reading order (rows top to bottom, then left to right).
    static std::vector<Target> Targets();
    // The index in `targets` an arrow leads to from `from` (dx, dy: -1, 0 or 1), or -1 for none.
    static int Nearest(const std::vector<Target>& targets, int from, int dx, int dy);
    // Whether a button name matches a pattern of the settings ("Button*_on": one '*', any run).
    static bool NameMatches(const std::string& pattern, const std::string& name);

    KelUIButton* Focused() const { return m_focus.Get(); }
    bool RingShown() const { return m_ringShown; }

private:
    int MainTarget(const std::vector<Target>& targets) const;

    std::vector<std::string> m_mainNames;
    eng::Handle<KelUIButton> m_focus;
    bool m_ringShown = false;
    bool m_pressPending = false; // Enter on a row being scrolled into view: pressed next frame
};
