#include "engine/platform/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

// Xlib names its window type Window, as the engine names its own: its helpers stay outside eng.
#if defined(SDL_VIDEO_DRIVER_X11) && defined(COOKIE_X11)
namespace {
bool s_xError = false;

// A window named by a stale property may be gone: its error is an answer, not a fault.
int NoteXError(Display*, XErrorEvent*) {
    s_xError = true;
    return 0;
}

// The 32-bit values of a property of `owner`, empty when it has none of that type.
std::vector<unsigned long> Property(Display* display, ::Window owner, Atom name, Atom type) {
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, owner, name, 0, 1024, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        actualType == type && format == 32 && data) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

// True when a live EWMH window manager lists the full-screen state among what it supports: its
// check window names itself, as the rules ask, so a property left by one that quit does not count.
bool ManagerTakesFullscreen(Display* display) {
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XSync(display, False);
    s_xError = false;
    auto* previous = XSetErrorHandler(NoteXError);
    bool live = false;
    const auto manager = Property(display, root, check, XA_WINDOW);
    if (!manager.empty()) {
        const auto self = Property(display, static_cast<::Window>(manager.front()), check, XA_WINDOW);
        XSync(display, False);
        live = !s_xError && !self.empty() && self.front() == manager.front();
    }
    XSetErrorHandler(previous);
    if (!live) return false;
    for (unsigned long atom : Property(display, root, supported, XA_ATOM))
        if (atom == fullscreen) return true;
    return false;
}
} // namespace
#endif

namespace eng {

bool WindowManager::TakesFullscreen(SDL_Window* window) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11) && defined(COOKIE_X11)
    if (info.subsystem == SDL_SYSWM_X11) return ManagerTakesFullscreen(info.info.x11.display);
#endif
    return true;
}

} // namespace eng
