#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where the window was and how big, kept in the save folder between runs of the program.
struct WindowPlacement {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // What a window manager adds around the window: title bar and borders, in pixels.
    struct Frame {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    static constexpr const char* kFile = "window.json";

    std::optional<int> x, y; // none: centred
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // The placement kept in this file; none (with a log line for a broken one) when there is none.
    static std::optional<WindowPlacement> Read(const std::string& file);
    bool Write(const std::string& file) const;

    // This placement made to fit the displays there are now: at least the minimum size, no larger
    // than the display it is on with its frame (shrunk keeping its shape, so the play area still
    // fills it), and centred when its place is on no display any more.
    WindowPlacement FitTo(const std::vector<Rect>& displays, int minWidth, int minHeight,
                          const Frame& frame) const;
    WindowPlacement FitTo(const std::vector<Rect>& displays, int minWidth, int minHeight) const;
};

} // namespace eng
