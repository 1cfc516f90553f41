#include "engine/platform/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/UserFolders.h"
#include "engine/platform/WindowManager.h"
#include "engine/platform/WindowPlacement.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace eng {

namespace {
SDL_Window* s_window = nullptr;
int s_headlessWidth = AppConfig::kDefaultWidth;
int s_headlessHeight = AppConfig::kDefaultHeight;
SDL_Renderer* s_renderer = nullptr;
SDL_Surface* s_surface = nullptr; // headless target
bool s_headless = false;
unsigned s_generation = 0;
bool s_paused = false;       // last state sent, so repeated focus events pause once
bool s_focused = true;       // the window has the keyboard (until told otherwise)
bool s_hidden = false;       // minimised, hidden or in the background
WindowPlacement s_placement; // the windowed place and size, kept for the next run
// A window manager may put the window elsewhere than asked (frames, title bars) and report its
// place differently again; the first move after opening tells by how much, so a kept place opens
// at the same spot instead of creeping a title bar further every run.
int s_askedX = 0, s_askedY = 0;
bool s_biasKnown = false;
int s_biasX = 0, s_biasY = 0;
int s_headlessOverrideWidth = 0; // a replay's surface size, 0 = the layout's
int s_headlessOverrideHeight = 0;
float s_pointerScale = 1; // window points to renderer pixels (high-density displays)
// Full screen made by the program itself, where nothing on the desktop would: a borderless
// window covering its display.
bool s_covering = false;
bool s_frameFitted = false; // the window was fitted once to its display with its manager's frame
int s_minWidth = 0, s_minHeight = 0;

void UpdatePointerScale() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    s_pointerScale = 1;
    if (!s_window || !s_renderer) return;
    SDL_GetWindowSize(s_window, &ww, &wh);
    SDL_GetRendererOutputSize(s_renderer, &pw, &ph);
    if (ww > 0 && pw > 0) s_pointerScale = static_cast<float>(pw) / static_cast<float>(ww);
}

Vec2 PointerPixels(int x, int y) {
    return {static_cast<float>(x) * s_pointerScale, static_cast<float>(y) * s_pointerScale};
}

void SendPause(bool paused) {
    if (paused == s_paused) return;
    s_paused = paused;
    Engine::Get().SendAppPause(paused);
}

// The program is in the background while its window is hidden or has no focus, as a phone app is.
void UpdatePause() {
    SendPause(s_hidden || !s_focused);
}

// The window placement file in the config folder ("" when there is none); one that an earlier
// version kept in the save folder moves there.
std::string PlacementFile() {
    const std::string folder = UserFolders::ForRun(UserFolders::Kind::Config);
    if (folder.empty()) return "";
    UserFolders::MoveFromDataFolder(UserFolders::ForRun(UserFolders::Kind::Data), folder,
                                    WindowPlacement::kFile);
    return folder + "/" + WindowPlacement::kFile;
}

std::vector<WindowPlacement::Rect> UsableDisplays() {
    std::vector<WindowPlacement::Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

// The last placement, fitted to today's displays, or the program's first size, centred.
WindowPlacement FirstPlacement(const AppConfig& config, int minWidth, int minHeight) {
    WindowPlacement p;
    p.width = config.windowWidth;
    p.height = config.windowHeight;
    const std::string file = PlacementFile();
    if (auto kept = file.empty() ? std::nullopt : WindowPlacement::Read(file)) p = *kept;
    return p.FitTo(UsableDisplays(), minWidth, minHeight);
}

bool IsFullscreen() {
    return s_covering || (s_window && (SDL_GetWindowFlags(s_window) & SDL_WINDOW_FULLSCREEN));
}

// Notes the windowed place and size, which a full-screen window keeps for later.
void RememberPlacement() {
    if (!s_window || IsFullscreen() ||
        (SDL_GetWindowFlags(s_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(s_window, &x, &y);
    SDL_GetWindowSize(s_window, &s_placement.width, &s_placement.height);
    s_placement.x = x - s_biasX;
    s_placement.y = y - s_biasY;
}

// A window manager tells the size of its title bar and borders only once the window shows; a
// window that then sticks out of its display (the title bar pushing its bottom off) is fitted again.
void FitFrame() {
    if (s_frameFitted || !s_window || IsFullscreen() ||
        (SDL_GetWindowFlags(s_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        return;
    WindowPlacement::Frame f;
    if (SDL_GetWindowBordersSize(s_window, &f.top, &f.left, &f.bottom, &f.right) != 0 ||
        f.top + f.left + f.bottom + f.right <= 0)
        return;
    s_frameFitted = true;
    WindowPlacement now;
    int x = 0, y = 0;
    SDL_GetWindowPosition(s_window, &x, &y);
    SDL_GetWindowSize(s_window, &now.width, &now.height);
    now.x = x;
    now.y = y;
    const WindowPlacement fit = now.FitTo(UsableDisplays(), s_minWidth, s_minHeight, f);
    if (fit.width != now.width || fit.height != now.height)
        SDL_SetWindowSize(s_window, fit.width, fit.height);
    if (fit.x && fit.y && (*fit.x != x || *fit.y != y)) SDL_SetWindowPosition(s_window, *fit.x, *fit.y);
}

void NoteMove(int x, int y) {
    // A window opened full screen first moves to its display's corner, which tells nothing.
    if (!s_biasKnown && !IsFullscreen()) {
        s_biasKnown = true;
        s_biasX = x - s_askedX;
        s_biasY = y - s_askedY;
    }
    RememberPlacement();
}

// Full screen without a window manager: nothing frames or moves the window, so it is simply
// placed over its whole display.
void CoverDisplay() {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(s_window), 0), &r) != 0) {
        Log::Warn(std::string("cannot change to full screen: ") + SDL_GetError());
        return;
    }
    if (!s_biasKnown) { // a window no manager frames is where it was asked to be
        s_biasKnown = true;
        s_biasX = s_biasY = 0;
    }
    s_covering = true;
    SDL_SetWindowBordered(s_window, SDL_FALSE);
    SDL_SetWindowPosition(s_window, r.x, r.y);
    SDL_SetWindowSize(s_window, r.w, r.h); // the size event follows
    SDL_RaiseWindow(s_window);
}

void Uncover() {
    s_covering = false;
    SDL_SetWindowBordered(s_window, SDL_TRUE);
    SDL_SetWindowSize(s_window, s_placement.width, s_placement.height);
    if (s_placement.x && s_placement.y)
        SDL_SetWindowPosition(s_window, *s_placement.x + s_biasX, *s_placement.y + s_biasY);
    else
        SDL_SetWindowPosition(s_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void ToggleFullscreen() {
    if (!s_window) return;
    if (s_covering) {
        Uncover();
        return;
    }
    const bool full = SDL_GetWindowFlags(s_window) & SDL_WINDOW_FULLSCREEN;
    if (!full) RememberPlacement();
    if (!full && !WindowManager::TakesFullscreen(s_window)) {
        CoverDisplay();
        return;
    }
    if (SDL_SetWindowFullscreen(s_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warn(std::string("cannot change to full screen: ") + SDL_GetError());
}

std::optional<Key> KeyOf(const SDL_Keysym& k) {
    switch (k.sym) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_TAB:
        return (k.mod & KMOD_SHIFT) ? Key::TabBack : Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    default:
        return std::nullopt;
    }
}

// The game controllers plugged in, by joystick instance id.
std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> s_controllers;
// Which way the left stick leans now (-1, 0, 1 on each axis), so a lean feeds one press.
int s_stickX = 0, s_stickY = 0;

void OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warn(std::string("cannot open the game controller: ") + SDL_GetError());
        return;
    }
    s_controllers.emplace_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c);
}

void CloseController(SDL_JoystickID id) {
    for (auto it = s_controllers.begin(); it != s_controllers.end(); ++it)
        if (it->first == id) {
            SDL_GameControllerClose(it->second);
            s_controllers.erase(it);
            return;
        }
}

void CloseControllers() {
    for (auto& [id, c] : s_controllers)
        SDL_GameControllerClose(c);
    s_controllers.clear();
    s_stickX = s_stickY = 0;
}

void FeedControllerButton(Uint8 button, bool down) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        Input::FeedKey(Key::Space, down);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        Input::FeedKey(Key::Enter, down);
        break;
    case SDL_CONTROLLER_BUTTON_B:
        if (down) Input::FeedBack();
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        Input::FeedKey(Key::Left, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        Input::FeedKey(Key::Right, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        Input::FeedKey(Key::Up, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        Input::FeedKey(Key::Down, down);
        break;
    default:
        break;
    }
}

// The left stick as the d-pad: leaning past half way presses, coming back under a third lets go.
void FeedStick(Uint8 axis, Sint16 value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& lean = horizontal ? s_stickX : s_stickY;
    const int now = value > 16384 ? 1 : value < -16384 ? -1 : (std::abs(value) < 10923 ? 0 : lean);
    if (now == lean) return;
    const Key negative = horizontal ? Key::Left : Key::Up, positive = horizontal ? Key::Right : Key::Down;
    if (lean != 0) Input::FeedKey(lean < 0 ? negative : positive, false);
    if (now != 0) Input::FeedKey(now < 0 ? negative : positive, true);
    lean = now;
}

// The title in the player's language.
std::string WindowTitle(const AppConfig& config) {
    const std::string lang = SystemInfo::SystemLanguage();
    for (const auto& [code, title] : config.titles)
        if (code == lang) return title;
    return config.title;
}

// The window class is read when the video system starts; a class the user set stays.
void NameWindowClass(const AppConfig& config) {
    if (config.appId.empty()) return;
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
}

// The launcher's picture on the window, drawn at a size window managers show well.
void SetIcon(const AppConfig& config) {
    if (config.icon.empty()) return;
    constexpr int kIconSize = 128;
    const std::string file = Resources::Locate(config.icon);
    SDL_RWops* in = file.empty() ? nullptr : SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = nullptr;
    if (in && file.ends_with(".svg")) {
        icon = IMG_LoadSizedSVG_RW(in, kIconSize, kIconSize);
        SDL_RWclose(in);
    } else if (in) {
        icon = IMG_Load_RW(in, 1);
    }
    if (!icon) {
        Log::Warn("no window icon: cannot read " + config.icon +
                  (file.empty() ? "" : std::string(": ") + IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(s_window, icon);
    SDL_FreeSurface(icon);
}

void UpdateScreenSize() {
    int w = s_headlessWidth, h = s_headlessHeight;
    if (s_renderer) SDL_GetRendererOutputSize(s_renderer, &w, &h);
    Screen::SetSize(w, h);
}
} // namespace

namespace {
// True when the machine offers a graphics device to draw with. Without one the accelerated
// renderer is GL drawn on the processor, which maps a whole shader compiler (some 60 MB resident)
// to draw what SDL's own software renderer, the one headless runs use, draws as quickly.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 &&
            access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    return false;
#else
    return true;
#endif
}
} // namespace

bool Window::Open(bool headless, std::string& error) {
    const AppConfig& config = App::Config();
    s_headless = headless;
    s_headlessWidth = s_headlessOverrideWidth > 0 ? s_headlessOverrideWidth : config.logicalWidth;
    s_headlessHeight = s_headlessOverrideHeight > 0 ? s_headlessOverrideHeight : config.logicalHeight;
    Screen::SetLayout(config.logicalWidth, config.logicalHeight);
    if (headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = SDL_GetError();
            return false;
        }
        s_surface = SDL_CreateRGBSurfaceWithFormat(0, s_headlessWidth, s_headlessHeight, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        s_renderer = s_surface ? SDL_CreateSoftwareRenderer(s_surface) : nullptr;
    } else {
        NameWindowClass(config);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = SDL_GetError();
            return false;
        }
        // A game controller is welcome, not needed: without the subsystem the keys still work.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Info(std::string("no game controllers: ") + SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");       // the first finger drives the pointer
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); // the back key reaches the game
        const int minWidth = config.logicalWidth * 3 / 8, minHeight = config.logicalHeight * 3 / 8;
        s_minWidth = minWidth;
        s_minHeight = minHeight;
        s_frameFitted = false;
        s_placement = FirstPlacement(config, minWidth, minHeight);
        s_window =
            SDL_CreateWindow(WindowTitle(config).c_str(), s_placement.x.value_or(SDL_WINDOWPOS_CENTERED),
                             s_placement.y.value_or(SDL_WINDOWPOS_CENTERED), s_placement.width,
                             s_placement.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!s_window) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(s_window, minWidth, minHeight);
        SetIcon(config);
        SDL_GetWindowPosition(s_window, &s_askedX, &s_askedY);
        s_biasKnown = false;
        s_biasX = s_biasY = 0;
        RememberPlacement();
        if (s_placement.fullscreen) ToggleFullscreen();
        // A renderer asked for by name (SDL_RENDER_DRIVER) is SDL's to pick.
        const bool software = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGraphicsDevice();
        if (software) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); // present without GL too
            Log::Info("no graphics device: drawing with the software renderer");
        } else {
            s_renderer = SDL_CreateRenderer(s_window, -1, SDL_RENDERER_ACCELERATED);
        }
        if (!s_renderer) s_renderer = SDL_CreateRenderer(s_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s_renderer) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
    ++s_generation;
    s_paused = false;
    s_focused = true;
    s_hidden = false;
    UpdateScreenSize();
    UpdatePointerScale();
    return true;
}

void Window::Close() {
    if (s_window) {
        RememberPlacement();
        s_placement.fullscreen = IsFullscreen();
        const std::string file = PlacementFile();
        if (!file.empty() && !s_placement.Write(file))
            Log::Warn("cannot keep the window placement in " + file);
    }
    CloseControllers();
    if (s_renderer) SDL_DestroyRenderer(s_renderer);
    if (s_surface) SDL_FreeSurface(s_surface);
    if (s_window) SDL_DestroyWindow(s_window);
    s_renderer = nullptr;
    s_surface = nullptr;
    s_window = nullptr;
    s_covering = false;
    SDL_Quit();
}

bool Window::IsOpen() {
    return s_renderer != nullptr;
}
bool Window::IsHeadless() {
    return s_headless;
}
bool Window::Paused() {
    return s_paused;
}
bool Window::InBackground() {
    return s_hidden;
}
void Window::SetPaused(bool paused) {
    SendPause(paused);
}

void Window::SetHeadlessSize(int width, int height) {
    s_headlessOverrideWidth = width;
    s_headlessOverrideHeight = height;
}
void Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (s_window) {
        SDL_SetWindowSize(s_window, width, height); // the size event follows
        return;
    }
    if (!s_headless || !s_renderer) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Warn("cannot resize the offscreen surface to " + std::to_string(width) + " x " +
                  std::to_string(height) + ": " + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    SDL_DestroyRenderer(s_renderer);
    SDL_FreeSurface(s_surface);
    s_surface = surface;
    s_renderer = renderer;
    SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
    ++s_generation;
    s_headlessWidth = width;
    s_headlessHeight = height;
    UpdateScreenSize();
}

SDL_Renderer* Window::Renderer() {
    return s_renderer;
}
unsigned Window::Generation() {
    return s_generation;
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::FeedDown(PointerPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::FeedUp(PointerPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            Input::FeedMove(PointerPixels(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Input::FeedBack();
            else if (!e.key.repeat && e.key.keysym.sym == SDLK_F11)
                ToggleFullscreen();
            else if (auto key = KeyOf(e.key.keysym))
                Input::FeedKey(*key, true); // a held key repeats, as menus expect
            break;
        case SDL_KEYUP:
            if (auto key = KeyOf(e.key.keysym)) Input::FeedKey(*key, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            FeedControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            FeedStick(e.caxis.axis, e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            FitFrame();
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateScreenSize();
                UpdatePointerScale();
                RememberPlacement();
                break;
            case SDL_WINDOWEVENT_MOVED:
                NoteMove(e.window.data1, e.window.data2);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                s_focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                s_hidden = true;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_EXPOSED:
                s_hidden = false;
                UpdatePause();
                break;
            default:
                break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            s_hidden = e.type == SDL_APP_WILLENTERBACKGROUND;
            UpdatePause();
            break;
        default:
            break;
        }
    }
    return open;
}

void Window::Clear() {
    if (!s_renderer) return;
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
}

void Window::Present() {
    if (s_renderer && !s_headless) SDL_RenderPresent(s_renderer);
}

bool Window::SavePng(const std::string& file) {
    if (!s_renderer) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok =
        shot &&
        SDL_RenderReadPixels(s_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) Log::Error("cannot save the screenshot " + file + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

bool Window::ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) {
    width = height = 0;
    argb.clear();
    if (!s_renderer || SDL_GetRendererOutputSize(s_renderer, &width, &height) != 0) return false;
    argb.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(s_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) != 0) {
        argb.clear();
        width = height = 0;
        return false;
    }
    return true;
}

} // namespace eng
