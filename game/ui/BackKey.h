#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "framework/device/KelTouch.h"

#include <string>
#include <vector>

namespace GM::UI {

// What the back key does on one screen, set in its template. The touch manager hands the key to
// every receiver; of the screens that carry one, the one shown last takes it, and presses its
// button (a page's BACK, a card's close, the play screen's pause button), or posts its message once
// that button shows, or asks the platform whether to quit (the title). A button that is hidden or
// busy leaves the key unanswered: it never falls through to a screen below.
class BackKey : public KelTouch {
public:
    std::string m_Button;        // a button below the screen, by name
    std::string m_Key;           // posted instead of pressing m_Button ("" presses it)
    std::string m_Message = "1"; // the posted message's text
    bool m_ExitDialog = false;   // asks whether to quit the program

    static void DescribeFields(eng::FieldList<BackKey>& f);

    BackKey();
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                  float ty) override;

    // The screen that takes the back key now: the newest live one; null when none is shown.
    static BackKey* Current();
    // Does what the key does on this screen; false when its button could not answer.
    bool Act();
    // Forgets the screens (tests).
    static void ResetClassState();

private:
    static std::vector<eng::Handle<BackKey>> s_keys; // in the order they were made
    static long s_backFrame;                         // the frame the key was last pressed in
};

} // namespace GM::UI
