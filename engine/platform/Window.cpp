#include "engine/platform/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

namespace {
SDL_Window* s_window = nullptr;
int s_headlessWidth = AppConfig::kDefaultWidth;
int s_headlessHeight = AppConfig::kDefaultHeight;
SDL_Renderer* s_renderer = nullptr;
SDL_Surface* s_surface = nullptr; // headless target
bool s_headless = false;
unsigned s_generation = 0;
bool s_paused = false; // last state sent, so repeated focus events pause once
int s_headlessOverrideWidth = 0; // a replay's surface size, 0 = the layout's
int s_headlessOverrideHeight = 0;
float s_pointerScale = 1; // window points to renderer pixels (high-density displays)

void UpdatePointerScale() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    s_pointerScale = 1;
    if (!s_window || !s_renderer)
        return;
    SDL_GetWindowSize(s_window, &ww, &wh);
    SDL_GetRendererOutputSize(s_renderer, &pw, &ph);
    if (ww > 0 && pw > 0)
        s_pointerScale = static_cast<float>(pw) / static_cast<float>(ww);
}

Vec2 PointerPixels(int x, int y) {
    return {static_cast<float>(x) * s_pointerScale, static_cast<float>(y) * s_pointerScale};
}

void SendPause(bool paused) {
    if (paused == s_paused)
        return;
    s_paused = paused;
    Engine::Get().SendAppPause(paused);
}

void UpdateScreenSize() {
    int w = s_headlessWidth, h = s_headlessHeight;
    if (s_renderer)
        SDL_GetRendererOutputSize(s_renderer, &w, &h);
    Screen::SetSize(w, h);
}
} // namespace

bool Window::Open(bool headless, std::string& error) {
    const AppConfig& config = App::Config();
    s_headless = headless;
    s_headlessWidth = s_headlessOverrideWidth > 0 ? s_headlessOverrideWidth : config.logicalWidth;
    s_headlessHeight = s_headlessOverrideHeight > 0 ? s_headlessOverrideHeight : config.logicalHeight;
    if (headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = SDL_GetError();
            return false;
        }
        s_surface = SDL_CreateRGBSurfaceWithFormat(0, s_headlessWidth, s_headlessHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        s_renderer = s_surface ? SDL_CreateSoftwareRenderer(s_surface) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1"); // the first finger drives the pointer
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); // the back key reaches the game
        s_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config.windowWidth, config.windowHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!s_window) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(s_window, config.logicalWidth * 3 / 8, config.logicalHeight * 3 / 8);
        s_renderer = SDL_CreateRenderer(s_window, -1, SDL_RENDERER_ACCELERATED);
        if (!s_renderer)
            s_renderer = SDL_CreateRenderer(s_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s_renderer) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_BLEND);
    ++s_generation;
    s_paused = false;
    UpdateScreenSize();
    UpdatePointerScale();
    return true;
}

void Window::Close() {
    if (s_renderer)
        SDL_DestroyRenderer(s_renderer);
    if (s_surface)
        SDL_FreeSurface(s_surface);
    if (s_window)
        SDL_DestroyWindow(s_window);
    s_renderer = nullptr;
    s_surface = nullptr;
    s_window = nullptr;
    SDL_Quit();
}

bool Window::IsOpen() { return s_renderer != nullptr; }
bool Window::IsHeadless() { return s_headless; }
bool Window::Paused() { return s_paused; }
void Window::SetPaused(bool paused) { SendPause(paused); }

void Window::SetHeadlessSize(int width, int height) {
    s_headlessOverrideWidth = width;
    s_headlessOverrideHeight = height;
}
SDL_Renderer* Window::Renderer() { return s_renderer; }
unsigned Window::Generation() { return s_generation; }

bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::FeedDown(PointerPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::FeedUp(PointerPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            Input::FeedMove(PointerPixels(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Input::FeedBack();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateScreenSize();
                UpdatePointerScale();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SendPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SendPause(false);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SendPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SendPause(false);
            break;
        default:
            break;
        }
    }
    return open;
}

void Window::Clear() {
    if (!s_renderer)
        return;
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
}

void Window::Present() {
    if (s_renderer && !s_headless)
        SDL_RenderPresent(s_renderer);
}

bool Window::SavePng(const std::string& file) {
    if (!s_renderer)
        return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(s_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok)
        Log::Error("cannot save the screenshot " + file + ": " + SDL_GetError());
    if (shot)
        SDL_FreeSurface(shot);
    return ok;
}

bool Window::ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) {
    width = height = 0;
    argb.clear();
    if (!s_renderer || SDL_GetRendererOutputSize(s_renderer, &width, &height) != 0)
        return false;
    argb.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(s_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) != 0) {
        argb.clear();
        width = height = 0;
        return false;
    }
    return true;
}

} // namespace eng
