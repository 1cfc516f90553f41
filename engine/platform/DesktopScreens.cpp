/*
 * Holds at most one open sheet together with the time it opened, and from those two decides when
 * it closes, whether a video pays out and which buttons exist. Each opening goes through
 * OpenSheet, which stamps the time that Elapsed, Advance and CanClose measure from. TakeInput has
 * to run after Input has been filled for the frame and before anything below reads it, because it
 * ends by swallowing what the sheet took.
 */
#include "engine/platform/DesktopScreens.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

DesktopScreens*& CurrentSlot() {
    static DesktopScreens* s_current = nullptr;
    return s_current;
}

bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace

DesktopScreens::DesktopScreens(std::function<double()> seconds) : m_seconds(std::move(seconds)) {}

DesktopScreens::~DesktopScreens() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

DesktopScreens* DesktopScreens::Current() {
    return CurrentSlot();
}
void DesktopScreens::MakeCurrent() {
    CurrentSlot() = this;
}

void DesktopScreens::OpenSheet(Sheet s) {
    m_open = s;
    m_openedAt = m_seconds();
    // Forgets the button pressed on the previous sheet: sheets share the name ButtonClose, so the
    // release could otherwise close the new one.
    m_pressed.clear();
}

void DesktopScreens::OpenLeaderboard(std::vector<ScoreRow> rows) {
    m_scores = std::move(rows);
    OpenSheet(Sheet::Leaderboard);
}

void DesktopScreens::OpenAchievements(std::vector<AchievementRow> rows) {
    m_achievements = std::move(rows);
    OpenSheet(Sheet::Achievements);
}

void DesktopScreens::ShowInterstitial() {
    if (!m_adsEnabled || m_open != Sheet::None) return;
    OpenSheet(Sheet::Interstitial);
}

void DesktopScreens::ShowVideo() {
    if (m_open == Sheet::Video) return; // pressed again while playing: no restart
    if (!m_adsEnabled) {
        m_videoReward = 1;
        return;
    }
    if (m_open != Sheet::None) return;
    // Cleared as the video opens, so a reward from an earlier one cannot pass for this one's.
    m_videoReward = 0;
    OpenSheet(Sheet::Video);
}

void DesktopScreens::OpenQuit() {
    if (m_open != Sheet::None) return;
    m_quitChosen = false;
    OpenSheet(Sheet::Quit);
}

double DesktopScreens::Elapsed() const {
    return m_open == Sheet::None ? 0 : m_seconds() - m_openedAt;
}

void DesktopScreens::Advance() {
    const double t = Elapsed();
    if (m_open == Sheet::Interstitial && t >= kInterstitialSeconds) {
        m_open = Sheet::None;
    } else if (m_open == Sheet::Video && t >= kVideoSeconds) {
        m_videoReward = 1; // watched to the end
        m_open = Sheet::None;
    }
}

bool DesktopScreens::CanClose() const {
    if (m_open == Sheet::None) return false;
    return m_open != Sheet::Interstitial || Elapsed() >= kInterstitialCloseAfter;
}

bool DesktopScreens::Close() {
    // Runs the timers first, so a video at 5.1 s that no frame has ended yet still pays; Advance
    // then leaves nothing open and this returns false.
    Advance();
    if (!CanClose()) return false;
    // A video closed before its end earns nothing.
    m_open = Sheet::None;
    return true;
}

std::vector<DesktopScreens::CardButton> DesktopScreens::Buttons() const {
    switch (m_open) {
    case Sheet::None:
        return {};
    case Sheet::Quit:
        return {{"ButtonQuit", kQuitButton}, {"ButtonClose", kStayButton}};
    case Sheet::Interstitial:
        if (!CanClose()) return {};
        break;
    default:
        break;
    }
    return {{"ButtonClose", kCloseButton}};
}

void DesktopScreens::Press(const std::string& button) {
    if (button == "ButtonQuit") {
        // The sheet is gone before the handler runs, so the handler finds Open() at None.
        m_open = Sheet::None;
        m_quitChosen = true;
        if (m_onQuit) m_onQuit();
    } else {
        Close();
    }
}

int DesktopScreens::TipIndex(int count) const {
    if (count <= 0) return 0;
    // With three tips, 17 s gives step 3, which wraps to tip 0; the guard above keeps the modulo
    // off zero.
    return static_cast<int>(std::floor(m_seconds() / kTipSeconds)) % count;
}

int DesktopScreens::SheetTipIndex(int count) const {
    if (count <= 0) return 0;
    return static_cast<int>(std::floor(m_openedAt / kTipSeconds)) % count;
}

// Example: on 1152 x 2200 pixels the scale is min(2, 2.15) = 2 and the offset (0, 76), so pixel
// (576, 1100) becomes (288, 512).
Vec2 DesktopScreens::ToReference(Vec2 pixel, Vec2 screen) {
    const float scale = std::min(screen.x / 576.0f, screen.y / 1024.0f);
    if (scale <= 0) return pixel;
    const Vec2 offset{(screen.x - 576.0f * scale) / 2, (screen.y - 1024.0f * scale) / 2};
    return {(pixel.x - offset.x) / scale, (pixel.y - offset.y) / scale};
}

void DesktopScreens::TakeInput() {
    Advance();
    if (m_open == Sheet::None) {
        // The sheet went while a press that began on it was held: the rest of that press is its too.
        if (m_pressTaken) {
            // On the release frame this turns false, yet the Swallow below still eats that
            // release.
            m_pressTaken = Input::PointerHeld() && !Input::PointerUp();
            Input::Swallow();
        }
        return;
    }
    const Vec2 at = ToReference(Input::PointerPosition(),
                                {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    auto under = [&] {
        for (const CardButton& b : Buttons())
            if (Inside(b.rect, at)) return b.name;
        return std::string();
    };
    if (Input::AnyKeyPressed()) m_keyFocus = true;
    if (Input::PointerDown()) m_keyFocus = false;
    if (Input::BackPressed() || Input::KeyPressed(Key::Enter) || Input::KeyPressed(Key::Space)) {
        Close(); // the keys' focus is on the close button (the quit card's is STAY)
    } else if (Input::PointerDown()) {
        m_pressed = under();
        m_pressTaken = true;
    } else if (Input::PointerUp()) {
        const std::string pressed = std::move(m_pressed);
        m_pressed.clear();
        m_pressTaken = false;
        // A press on an interstitial before 2 s stored an empty name, so letting go after the
        // button has appeared closes nothing.
        if (!pressed.empty() && pressed == under()) Press(pressed);
    }
    Input::Swallow();
}

} // namespace eng
