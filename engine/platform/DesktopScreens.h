#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// What the desktop plug-in shows in place of the platform's own screens: the game service's
// leaderboard and achievement pages and the house ads (a banner strip, an interstitial card and a
// rewarded video card). Only the state and the timing live here; DesktopScreensView draws them.
// A page or card is open (busy) until its close button or the back key closes it; while one is
// open it takes the pointer and the back key, so nothing below it sees them.
class DesktopScreens {
public:
    enum class Sheet { None, Leaderboard, Achievements, Interstitial, Video, Quit };

    // A button of the open sheet, in the reference frame.
    struct CardButton {
        std::string name;
        Rect rect;
    };

    struct ScoreRow {
        int64_t score = 0;
        std::string date; // "YYYY-MM-DD", "" when not known
    };
    struct AchievementRow {
        std::string id;
        bool earned = false;
        std::string date;
    };

    // Texts of the pages by language, the tips, and the list of every achievement of the service.
    static constexpr const char* kPagesPath = "Resources/Settings/DesktopPages";
    static constexpr double kInterstitialCloseAfter = 2.0; // seconds before the card may be closed
    static constexpr double kInterstitialSeconds = 6.0;    // an untouched card closes by itself
    static constexpr double kVideoSeconds = 5.0;           // a video watched this long rewards
    static constexpr double kTipSeconds = 5.0;             // the banner's tip changes this often
    static constexpr double kOpenedSeconds = 2.5;          // "Opened in your browser" stays this long
    // Layout, in the 576 x 1024 reference frame (origin top-left, y down).
    // The cards' panel reaches down over the bottom row of the page below (the menus' BACK sits
    // there), so no button of that page shows beside a card.
    static constexpr Rect kPanel{18, 70, 540, 944};
    static constexpr Rect kCloseButton{168, 842, 240, 84};
    // The quit card: a small panel with its two buttons side by side.
    static constexpr Rect kQuitPanel{78, 352, 420, 320};
    static constexpr Rect kQuitButton{108, 548, 170, 84};
    static constexpr Rect kStayButton{298, 548, 170, 84};
    static constexpr Rect kBanner{0, 960, 576, 64};

    // `seconds`: time since start.
    explicit DesktopScreens(std::function<double()> seconds);
    ~DesktopScreens();
    DesktopScreens(const DesktopScreens&) = delete;
    DesktopScreens& operator=(const DesktopScreens&) = delete;

    // The screens of the plug-in of this run, which the frame loop feeds and draws; null without.
    static DesktopScreens* Current();
    void MakeCurrent();

    // Off (--no-ads, or "ads": false in the build settings): banners and interstitials show
    // nothing and a rewarded video rewards at once.
    void SetAdsEnabled(bool enabled) { m_adsEnabled = enabled; }
    bool AdsEnabled() const { return m_adsEnabled; }

    void OpenLeaderboard(std::vector<ScoreRow> rows);
    void OpenAchievements(std::vector<AchievementRow> rows);
    void ShowInterstitial();
    void ShowVideo();
    // The quit card (the back key on the title): quit ends the program through `onQuit`.
    void OpenQuit();
    void SetQuitHandler(std::function<void()> onQuit) { m_onQuit = std::move(onQuit); }
    // The last quit card was left by its quit button.
    bool QuitChosen() const { return m_quitChosen; }
    void SetBanner(bool shown) { m_banner = shown; }

    // Ends what has run its time; called before every answer and every frame.
    void Advance();
    Sheet Open() const { return m_open; }
    bool IsOpen(Sheet s) const { return m_open == s; }
    bool BannerShown() const { return m_banner && m_adsEnabled; }
    // Non-zero once the last video was watched to the end.
    int VideoReward() const { return m_videoReward; }
    // Seconds since the open sheet opened.
    double Elapsed() const;
    bool CanClose() const;
    // As the close button or the back key: false (and nothing closed) when not allowed yet.
    bool Close();
    // The buttons the open sheet shows now (none while an interstitial cannot be closed yet); the
    // one that closes the sheet has "Close" in its name.
    std::vector<CardButton> Buttons() const;
    // The banner's tip of the moment, counting from 0; wraps at `count`.
    int TipIndex(int count) const;
    // The open sheet's tip: the one of the moment it opened, kept while it shows.
    int SheetTipIndex(int count) const;

    const std::vector<ScoreRow>& Scores() const { return m_scores; }
    const std::vector<AchievementRow>& Achievements() const { return m_achievements; }

    // Takes this frame's input while a sheet is open: a tap on one of its buttons (a press and a
    // release on the same one) or the back key closes it; the pointer and the key never reach what
    // lies below, nor does the rest of a press that began on a sheet.
    void TakeInput();
    // A page was handed to the browser: the game says so for a moment.
    void NoteOpenedInBrowser() { m_browserAt = m_seconds(); }
    bool OpenedNoticeShown() const { return m_browserAt >= 0 && m_seconds() - m_browserAt < kOpenedSeconds; }
    // A key was pressed while a sheet was open: the close button shows the keys' focus ring.
    bool KeyFocus() const { return m_keyFocus && m_open != Sheet::None; }
    // A screen pixel in the reference frame, for a window of `screen` pixels ("expand" scaling).
    static Vec2 ToReference(Vec2 pixel, Vec2 screen);

private:
    void OpenSheet(Sheet s);

    std::function<double()> m_seconds;
    bool m_adsEnabled = true;
    bool m_banner = false;
    Sheet m_open = Sheet::None;
    double m_openedAt = 0;
    int m_videoReward = 0;
    void Press(const std::string& button);

    std::string m_pressed;     // the button the pointer went down on, "" for none
    bool m_pressTaken = false; // a press that began on a sheet is held still
    bool m_quitChosen = false;
    std::function<void()> m_onQuit;
    bool m_keyFocus = false;
    double m_browserAt = -1; // when a page last went to the browser
    std::vector<ScoreRow> m_scores;
    std::vector<AchievementRow> m_achievements;
};

} // namespace eng
