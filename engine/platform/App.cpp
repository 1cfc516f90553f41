#include "engine/platform/App.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopScreens.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/ReplaySession.h"
#include "engine/platform/Report.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/SaveFolderLock.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/FontCache.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

namespace eng {

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;

AppConfig s_config;
Options s_options;
long s_frames = 0;
int s_failStatus = 0;
InputScript s_script;
Uint64 s_last = 0;  // performance counter at the start of the last frame
double s_ticks = 1; // performance counter ticks a second

// The content beside the program (a build tree: bin/ and assets/), else where an install puts it
// (share/NAME/assets beside bin/, or the configured folder).
std::string DefaultAssetFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> places;
    if (!ec) {
        places.push_back(exe.parent_path().parent_path() / "assets");
        places.push_back(exe.parent_path().parent_path() / "share" / s_config.name / "assets");
    }
#ifdef COOKIE_CONTENT_DIR
    places.push_back(COOKIE_CONTENT_DIR);
#endif
    for (const auto& place : places)
        if (std::filesystem::is_directory(place / "Resources", ec)) return place.string();
    return places.empty() ? "assets" : places.front().string();
}

#ifndef __EMSCRIPTEN__
// Keeps a windowed game at its target frame rate; headless runs go as fast as they can.
void WaitForNextFrame() {
    if (s_options.headless || Time::TargetFrameRate() <= 0) return;
    double budget = 1.0 / Time::TargetFrameRate();
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - s_last) / s_ticks;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}
#endif

// A save folder given on the command line must be a folder the program can create and write in;
// otherwise a whole game would be played and nothing of it kept.
bool CheckDataDir(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "--data-dir " + dir + " is not a folder";
        return false;
    }
    fs::create_directories(dir, ec);
    // A probe of its own (made exclusively): a link planted under a fixed name is never written through.
    if (ec || !SafeFile::CanCreateIn(dir)) {
        error = "--data-dir " + dir + " cannot be created or written";
        return false;
    }
    return true;
}

// Two copies on one save folder would each overwrite the other's saves and replays: the second one
// says so and ends before it reads or writes anything there.
bool LockSaveFolder(int& status) {
    const std::string folder = ReplaySession::SaveFolder(s_options);
    if (folder.empty()) return true; // no save folder at all: nothing to share
    std::string error;
    switch (SaveFolderLock::Acquire(folder, error)) {
    case SaveFolderLock::Result::Held:
        return true;
    case SaveFolderLock::Result::Failed:
        // Saving will fail and say so on screen; the lock alone is no reason not to play.
        Log::Warn("save folder lock: " + error);
        return true;
    case SaveFolderLock::Result::Busy:
        break;
    }
    const std::string message = s_config.title + " is already running";
    std::fprintf(stderr, "%s: %s (save folder %s)\n", s_config.name.c_str(), message.c_str(), folder.c_str());
    if (!s_options.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, s_config.title.c_str(), message.c_str(),
                                 nullptr);
    status = App::kStatusFolderHeld;
    return false;
}
} // namespace

const AppConfig& App::Config() {
    return s_config;
}
void App::SetConfig(const AppConfig& config) {
    s_config = config;
}
const Options& App::GetOptions() {
    return s_options;
}
void App::SetOptions(const Options& options) {
    s_options = options;
}
long App::FramesRun() {
    return s_frames;
}
int App::FailStatus() {
    return s_failStatus;
}

void App::Fail(int status, const std::string& message) {
    if (s_failStatus != 0) return;
    s_failStatus = status;
    std::fprintf(stderr, "%s: %s\n", s_config.name.c_str(), message.c_str());
    Log::Error(message);
    Engine::Get().RequestQuit();
}

int App::Run(const AppConfig& config, int argc, char** argv) {
    int status = 0;
    if (!Start(config, argc, argv, status)) return status;
#ifdef __EMSCRIPTEN__
    // The page calls one frame per animation frame; the program never returns from here.
    emscripten_set_main_loop(
        [] {
            if (!Frame()) {
                emscripten_cancel_main_loop();
                Finish();
                EM_ASM({
                    if (Module.onProgramEnd) Module.onProgramEnd();
                });
            }
        },
        0, true);
    return 0;
#else
    while (Frame())
        WaitForNextFrame();
    return Finish();
#endif
}

bool App::Start(const AppConfig& config, int argc, char** argv, int& status) {
#ifdef SIGXFSZ
    // A file-size limit makes a write fail, handled as any failed write, instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::string error;
    s_config = config;
    s_frames = 0;
    s_failStatus = 0;
    s_options = Options();
    const char* name = s_config.name.c_str();
    if (!Options::Parse(argc, argv, s_options, error, s_config.options)) {
        std::fprintf(stderr, "%s: %s; try --help\n", name, error.c_str());
        status = kStatusUsage;
        return false;
    }
    if (s_options.help || s_options.version) {
        const std::string text =
            s_options.help ? Options::Usage(s_config) : s_config.name + " " + SystemInfo::AppVersion() + "\n";
        std::fputs(text.c_str(), stdout);
        status = 0;
        return false;
    }
    if (!ReplaySession::Begin(s_config, s_options, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        status = 2;
        return false;
    }
    Resources::SetRoot(s_options.assetDir.empty() ? DefaultAssetFolder() : s_options.assetDir);
    Random::Seed(s_options.seed ? *s_options.seed : static_cast<uint32_t>(std::time(nullptr)));
    if (!s_options.lang.empty()) SystemInfo::SetLanguageOverride(s_options.lang);

    s_script = InputScript();
    if (!s_options.script.empty() && !s_script.Load(s_options.script, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        status = kStatusUsage;
        return false;
    }
    if (!s_options.dataDir.empty() && !CheckDataDir(s_options.dataDir, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        status = kStatusUsage;
        return false;
    }

    if (!LockSaveFolder(status)) return false;

    if (!Window::Open(s_options.headless, error)) {
        SaveFolderLock::Release();
        std::fprintf(stderr, "%s: cannot open the window: %s\n", name, error.c_str());
        status = kStatusContent;
        return false;
    }

    Engine& engine = Engine::Get();
    if (!engine.LoadSceneNow(s_config.bootScene)) {
        SaveFolderLock::Release();
        std::fprintf(stderr, "%s: cannot load the boot scene \"%s\" from %s\n", name,
                     s_config.bootScene.c_str(), Resources::Root().c_str());
        engine.Reset();
        Window::Close();
        status = kStatusContent;
        return false;
    }
    if (s_failStatus != 0) { // the boot scene found something it cannot run without (said so already)
        SaveFolderLock::Release();
        engine.Reset();
        Window::Close();
        status = s_failStatus;
        return false;
    }
    s_ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    s_last = SDL_GetPerformanceCounter();
    return true;
}

bool App::Frame() {
    if (s_options.frames >= 0 && s_frames >= s_options.frames) return false;
    if (!Window::PollEvents()) return false;
    if (Window::InBackground()) {
        // Out of sight nothing moves, as on a phone; the first frame back is a short one.
        s_last = SDL_GetPerformanceCounter();
        return true;
    }
    s_script.Apply(s_frames);
    Input::BeginFrame();

    float dt = kHeadlessStep;
    if (!s_options.headless) {
        Uint64 now = SDL_GetPerformanceCounter();
        dt = std::clamp(static_cast<float>((now - s_last) / s_ticks), 0.0001f, 0.1f);
        s_last = now;
    }
    // The replay keeps (or gives back) the input as it came, before anything takes it.
    if (!ReplaySession::Frame(dt)) return false; // the replay has played its last frame
    // A page or ad of the desktop plug-in over the game takes the input first.
    if (DesktopScreens* screens = DesktopScreens::Current()) screens->TakeInput();
    Engine& engine = Engine::Get();
    // Headless, only the frames whose pixels are read are drawn.
    const bool drawAll = !s_options.headless || s_options.drawEveryFrame;
    const bool shotWanted = !s_options.screenshot.empty();
    engine.SetDrawing(drawAll || Screenshot::Pending() || (shotWanted && s_frames + 1 == s_options.frames),
                      shotWanted);
    engine.Frame(dt);
    ++s_frames;

    bool lastFrame = engine.QuitRequested() || s_frames == s_options.frames;
    for (const auto& file : Screenshot::TakeRequests())
        Window::SavePng(file);
    if (lastFrame && shotWanted) {
        if (!engine.FrameDrawn()) engine.Draw();
        Window::SavePng(s_options.screenshot);
    }
    Window::Present();
    return !engine.QuitRequested();
}

int App::Finish() {
    Engine& engine = Engine::Get();
    if (s_options.frames >= 0 && s_frames < s_options.frames && !s_options.screenshot.empty()) {
        if (!engine.FrameDrawn()) engine.Draw();
        Window::SavePng(s_options.screenshot); // closed early: still leave the picture asked for
    }

    int status = s_failStatus;
    if (!s_options.report.empty() && !Report::Write(s_options.report, s_frames) && status == 0)
        status = kStatusContent;
    engine.Reset();
    FontCache::Clear(); // every size a text was drawn at holds an open face
    Window::Close();
    SaveFolderLock::Release();
    ReplaySession::End();
    return status;
}

} // namespace eng

#ifdef __EMSCRIPTEN__
// The page (and its test) read the running program's report, as a headless run writes it at exit.
extern "C" EMSCRIPTEN_KEEPALIVE const char* app_report() {
    static std::string text;
    text = eng::Report::Build(eng::App::FramesRun()).Dump();
    return text.c_str();
}

// One section of that report ("" when there is none): cheap enough for the page to poll.
extern "C" EMSCRIPTEN_KEEPALIVE const char* app_section(const char* name) {
    static std::string text;
    eng::Value v = eng::Report::BuildSection(name);
    text = v.IsNull() ? std::string() : v.Dump();
    return text.c_str();
}

// The browser's back (the phone's back button) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void app_back() {
    eng::Input::FeedBack();
}

// Where the first active object of that name is on the canvas, in its pixels ("x y"), or "" when
// there is none: what a script's "tap NAME" presses.
extern "C" EMSCRIPTEN_KEEPALIVE const char* app_locate(const char* name) {
    static std::string text;
    text.clear();
    eng::Vec2 at;
    eng::SceneObject* target = eng::Engine::Get().FindObject(name);
    if (target && eng::Engine::Get().LocateOnScreen(*target, at))
        text = std::to_string(at.x) + " " + std::to_string(at.y);
    return text.c_str();
}
#endif
