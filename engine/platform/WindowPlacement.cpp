/*
 * Keeps a window's position, size and full-screen flag as JSON between runs, and makes what was
 * kept fit the displays now connected. Reading accepts a size only when both sides are positive,
 * and a position only when both coordinates are there. Fitting works on a copy: it picks a home
 * display, shrinks the window to the room there, then moves it inside. A result without a position
 * leaves the centring to the caller.
 */
#include "engine/platform/WindowPlacement.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// A whole number of pixels that a window can have, or none.
std::optional<int> Pixels(const Value& v) {
    // The range check comes before the cast, since converting a double an int cannot hold is
    // undefined. NaN passes the comparison with 100000, so it needs the finite test.
    if (!v.IsNumber() || !std::isfinite(v.AsNumber()) || std::abs(v.AsNumber()) > 100000) return std::nullopt;
    return static_cast<int>(v.AsNumber());
}

// The right and bottom edges are outside, so x = 1920 belongs to the second of two 1920-wide
// displays side by side, not to both.
bool Inside(const WindowPlacement::Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    Value v;
    std::string error;
    auto broken = [&](const std::string& why) {
        Log::Warn("window placement " + file + " ignored: " + why);
        return std::nullopt;
    };
    if (!Value::Parse(text.str(), v, error)) return broken(error);
    if (!v.IsObject()) return broken("not an object");
    WindowPlacement p;
    auto width = Pixels(v["width"]), height = Pixels(v["height"]);
    if (!width || !height || *width <= 0 || *height <= 0) return broken("no size");
    p.width = *width;
    p.height = *height;
    p.x = Pixels(v["x"]);
    p.y = Pixels(v["y"]);
    // Half a position is dropped whole, as FitTo and Write use x and y only as a pair.
    if (!p.x || !p.y) p.x = p.y = std::nullopt;
    p.fullscreen = v["fullscreen"].AsBool(false);
    return p;
}

bool WindowPlacement::Write(const std::string& file) const {
    Value v = Value::MakeObject();
    if (x && y) {
        v.Set("x", *x);
        v.Set("y", *y);
    }
    v.Set("width", width);
    v.Set("height", height);
    v.Set("fullscreen", fullscreen);
    std::error_code ec;
    // The error code keeps a failure here from throwing; the result comes from the write below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    return SafeFile::WriteWhole(file, v.Dump(2) + "\n");
}

WindowPlacement WindowPlacement::FitTo(const std::vector<Rect>& displays, int minWidth, int minHeight) const {
    return FitTo(displays, minWidth, minHeight, Frame{});
}

WindowPlacement WindowPlacement::FitTo(const std::vector<Rect>& displays, int minWidth, int minHeight,
                                       const Frame& frame) const {
    WindowPlacement p = *this;
    p.width = std::max(p.width, minWidth);
    p.height = std::max(p.height, minHeight);
    const Rect* home = nullptr;
    // The display is chosen by a point halfway across the window and at most 16 pixels below its
    // top. An 800x600 window at (1800, 100) is tested at (2200, 116), so it belongs to a display
    // starting at x = 1920.
    if (p.x && p.y)
        for (const Rect& d : displays)
            if (Inside(d, *p.x + p.width / 2, *p.y + std::min(p.height / 2, 16))) home = &d;
    if (!home) {
        // Centred on the first display, which must hold it.
        p.x = p.y = std::nullopt;
        if (!displays.empty()) home = &displays.front();
    }
    if (home && home->width > 0 && home->height > 0) {
        // Never less than the minimum, even on a tiny display: std::clamp below needs its bounds
        // in order.
        const int roomW = std::max(home->width - frame.left - frame.right, minWidth);
        const int roomH = std::max(home->height - frame.top - frame.bottom, minHeight);
        if (p.width > roomW || p.height > roomH) {
            // One scale for both sides keeps the shape: 1600x1200 in a room of 1600x900 scales by
            // 0.75 to 1200x900. Only the minimum size can bend it.
            const double scale =
                std::min(static_cast<double>(roomW) / p.width, static_cast<double>(roomH) / p.height);
            p.width = std::clamp(static_cast<int>(p.width * scale), minWidth, roomW);
            p.height = std::clamp(static_cast<int>(p.height * scale), minHeight, roomH);
        }
        if (p.x && p.y) {
            const int left = home->x + frame.left, top = home->y + frame.top;
            // A window too big for the display has its upper bound raised to the left edge, so its
            // top left corner stays in view.
            p.x = std::clamp(*p.x, left, std::max(left, home->x + home->width - frame.right - p.width));
            p.y = std::clamp(*p.y, top, std::max(top, home->y + home->height - frame.bottom - p.height));
        }
    }
    return p;
}

} // namespace eng
