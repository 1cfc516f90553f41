#include "engine/platform/App.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Report.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/FontCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace eng {

namespace {
Options s_options;
long s_frames = 0;

std::string DefaultAssetFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "assets";
    return (exe.parent_path().parent_path() / "assets").string();
}
} // namespace

const Options& App::GetOptions() { return s_options; }
void App::SetOptions(const Options& options) { s_options = options; }
long App::FramesRun() { return s_frames; }

int App::Run(int argc, char** argv) {
    std::string error;
    if (!Options::Parse(argc, argv, s_options, error)) {
        std::fprintf(stderr, "cookie-stack: %s\n%s", error.c_str(), Options::Usage());
        return 2;
    }
    if (s_options.help) {
        std::fputs(Options::Usage(), stdout);
        return 0;
    }
    Resources::SetRoot(s_options.assetDir.empty() ? DefaultAssetFolder() : s_options.assetDir);
    Random::Seed(s_options.seed ? *s_options.seed : static_cast<uint32_t>(std::time(nullptr)));
    if (!s_options.lang.empty())
        SystemInfo::SetLanguageOverride(s_options.lang);

    InputScript script;
    if (!s_options.script.empty() && !script.Load(s_options.script, error)) {
        std::fprintf(stderr, "cookie-stack: %s\n", error.c_str());
        return 2;
    }
    if (!Window::Open(s_options.headless, error)) {
        std::fprintf(stderr, "cookie-stack: cannot open the window: %s\n", error.c_str());
        return 1;
    }

    Engine& engine = Engine::Get();
    if (!engine.LoadSceneNow(kBootScene)) {
        std::fprintf(stderr, "cookie-stack: cannot load the boot scene \"%s\" from %s\n", kBootScene,
                     Resources::Root().c_str());
        engine.Reset();
        Window::Close();
        return 1;
    }

    const float headlessStep = 1.0f / 60.0f;
    const bool drawAll = !s_options.headless || s_options.drawEveryFrame;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    while (s_options.frames < 0 || s_frames < s_options.frames) {
        if (!Window::PollEvents())
            break;
        script.Apply(s_frames);
        Input::BeginFrame();

        float dt = headlessStep;
        if (!s_options.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::clamp(static_cast<float>((now - last) / ticks), 0.0001f, 0.1f);
            last = now;
        }
        // Headless, only the frames whose pixels are read are drawn.
        const bool shotWanted = !s_options.screenshot.empty();
        engine.SetDrawing(drawAll || Screenshot::Pending() || (shotWanted && s_frames + 1 == s_options.frames),
                          shotWanted);
        engine.Frame(dt);
        ++s_frames;

        bool last_frame = engine.QuitRequested() || s_frames == s_options.frames;
        for (const auto& file : Screenshot::TakeRequests())
            Window::SavePng(file);
        if (last_frame && shotWanted) {
            if (!engine.FrameDrawn())
                engine.Draw();
            Window::SavePng(s_options.screenshot);
        }
        Window::Present();
        if (engine.QuitRequested())
            break;

        if (!s_options.headless && Time::TargetFrameRate() > 0) {
            double budget = 1.0 / Time::TargetFrameRate();
            double spent = (SDL_GetPerformanceCounter() - last) / ticks;
            if (spent < budget)
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    if (s_options.frames >= 0 && s_frames < s_options.frames && !s_options.screenshot.empty()) {
        if (!engine.FrameDrawn())
            engine.Draw();
        Window::SavePng(s_options.screenshot); // closed early: still leave the picture asked for
    }

    int status = 0;
    if (!s_options.report.empty() && !Report::Write(s_options.report, s_frames))
        status = 1;
    engine.Reset();
    FontCache::Clear(); // every size a text was drawn at holds an open face
    Window::Close();
    return status;
}

} // namespace eng
