// The frame a player sees: a seeded endless game and a seeded mission, each played by the built-in
// player headless with every frame drawn. Probes among the engine's systems split each frame of
// play into its parts: the UI (layout and pointer), the physics step, drawing (every system's
// render phase), and the game logic (the rest: behaviours, animation, sound, the loop itself). The
// built-in player's own thinking is left out of the frame, as is the bench's. A bare Box2D world is
// cloned from the engine's bodies every second of play and takes the same fixed steps once the
// frame is over, outside its timing: the physics floor. The frame's own draw calls are kept on their
// way to SDL and replayed through SDL alone after it: the drawing floor. Each game runs in a
// process of its own, as the engine runs once a process.
#include "bench/BareClone.h"
#include "bench/Stats.h"
#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/ingame/InGame.h"
#include "game/ui/MissionStart.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

using bench::Percentile;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

constexpr int kCloneEvery = 60;        // frames between fresh clones of the engine's world
constexpr size_t kCheckFrame = 300;    // the frame of play whose replay is checked pixel by pixel
constexpr const char* kCookies = "20"; // each game's cookie budget for the built-in player

// One game the bench plays: its name in the printed lines and what it adds to the command line.
struct Game {
    const char* name;
    std::vector<const char*> args;
};
const Game kGames[] = {{"endless", {}}, {"mission3", {"--mission", "3"}}};

// One frame's figures.
struct FrameFigures {
    double frame = 0, ui = 0, physics = 0, logic = 0, draw = 0, box2d = 0, player = 0, sdl = 0;
    bool cloned = false; // the floor's clone took this frame's steps
};

// What the probes gather in the frame under way.
struct FrameProbe {
    bool started = false;
    bool playing = false; // the frame began on the play screen
    Clock::time_point frameStart, uiStart, physicsStart, renderStart, playerStart;
    double ui = 0, physics = 0, draw = 0, box2d = 0, player = 0, sdl = 0, overhead = 0;
    std::vector<float> steps; // the engine's fixed steps of this frame, for the clone to take
    std::unique_ptr<bench::BareClone> clone;
    int sinceClone = 0;
    bool cloneStepped = false; // the clone took this frame's steps
    std::vector<FrameFigures> frames;
};
FrameProbe s_probe;

// The frame's own draw calls, kept as the render phase makes them and replayed through SDL alone
// once the frame is over: the drawing floor. Textures made during the frame (text) are not
// remade in the replay; calls on a texture destroyed before the replay are left out of it.
struct DrawRecord {
    SDL_Texture* texture = nullptr;
    std::function<void()> replay;
};
struct DrawLog {
    bool recording = false;
    std::vector<DrawRecord> calls;
    std::unordered_set<SDL_Texture*> destroyed;
    long replayed = 0, skipped = 0; // over the whole game
    bool replayFaulty = false;      // the replay drew another picture than the frame's
};
DrawLog s_draws;

// SDL's own function of that name, behind the bench's.
template <typename F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Keep(SDL_Texture* texture, std::function<void()> replay) {
    if (s_draws.recording) s_draws.calls.push_back({texture, std::move(replay)});
}

std::optional<SDL_Rect> Copy(const SDL_Rect* r) {
    return r ? std::optional<SDL_Rect>(*r) : std::nullopt;
}
std::optional<SDL_FRect> Copy(const SDL_FRect* r) {
    return r ? std::optional<SDL_FRect>(*r) : std::nullopt;
}
template <typename T> const T* Ptr(const std::optional<T>& v) {
    return v ? &*v : nullptr;
}

// The picture on the renderer's current target, for checking the replay against the frame.
std::vector<Uint32> ReadPicture(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0) return {};
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return {};
    return pixels;
}

// Covers the whole target in magenta, so a replay that draws nothing cannot pass for the frame.
void Blot(SDL_Renderer* r) {
    Uint8 c[4] = {};
    SDL_Rect clip{};
    SDL_GetRenderDrawColor(r, &c[0], &c[1], &c[2], &c[3]);
    SDL_RenderGetClipRect(r, &clip);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, c[0], c[1], c[2], c[3]);
    SDL_RenderSetClipRect(r, SDL_RectEmpty(&clip) ? nullptr : &clip);
}

void ReplayDraws() {
    // Once a game, the replay is checked to draw the frame's own picture.
    const bool check = s_probe.frames.size() == kCheckFrame && !s_draws.calls.empty();
    const std::vector<Uint32> before = check ? ReadPicture(eng::Window::Renderer()) : std::vector<Uint32>();
    if (check) Blot(eng::Window::Renderer());
    const auto t = Clock::now();
    for (const DrawRecord& call : s_draws.calls)
        if (!call.texture || !s_draws.destroyed.count(call.texture)) {
            call.replay();
            ++s_draws.replayed;
        } else {
            ++s_draws.skipped;
        }
    s_probe.sdl += Ms(Clock::now() - t);
    if (check) {
        const std::vector<Uint32> after = ReadPicture(eng::Window::Renderer());
        size_t differ = 0;
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
            differ += before[i] != after[i];
        std::fprintf(stderr, "realgame: replay of frame %zu: %zu of %zu pixels differ from the frame's own\n",
                     kCheckFrame, differ, before.size());
        if (before.empty() || before.size() != after.size() || differ * 100 > before.size())
            s_draws.replayFaulty = true;
    }
    s_draws.calls.clear();
    s_draws.destroyed.clear();
}

bool Playing() {
    return GM::InGame::InGame::Current() != nullptr && eng::PhysicsWorld::Instance() &&
           eng::PhysicsWorld::Instance()->NativeWorld();
}

// First of all systems: a frame begins, and the previous one's figures are complete.
class ProbeFirst : public eng::System {
public:
    int Order() const override { return INT_MIN; }
    void OnFrameStart() override {
        const auto now = Clock::now();
        if (s_probe.started && s_probe.playing) {
            FrameFigures f;
            f.frame = Ms(now - s_probe.frameStart) - s_probe.box2d - s_probe.sdl - s_probe.player -
                      s_probe.overhead;
            f.ui = s_probe.ui;
            f.physics = s_probe.physics;
            f.draw = s_probe.draw;
            f.logic = std::max(0.0, f.frame - f.ui - f.physics - f.draw);
            f.box2d = s_probe.box2d;
            f.player = s_probe.player;
            f.sdl = s_probe.sdl;
            f.cloned = s_probe.cloneStepped;
            s_probe.frames.push_back(f);
        }
        s_probe.started = true;
        s_probe.playing = Playing();
        s_probe.ui = s_probe.physics = s_probe.draw = s_probe.box2d = s_probe.player = s_probe.sdl =
            s_probe.overhead = 0;
        s_probe.steps.clear();
        s_probe.cloneStepped = false;
        s_probe.frameStart = s_probe.uiStart = Clock::now();
    }
    void OnFixedStep(float) override { s_probe.physicsStart = Clock::now(); }
    void OnRender() override {
        s_draws.recording = s_probe.playing;
        s_probe.renderStart = Clock::now();
    }
};

// After the UI system and the focus ring have laid out and sent the frame's pointer events.
class ProbeAfterUI : public eng::System {
public:
    int Order() const override { return 120; }
    void OnFrameStart() override { s_probe.ui += Ms(Clock::now() - s_probe.uiStart); }
};

// Right after the physics world in the fixed step.
class ProbeAfterPhysics : public eng::System {
public:
    int Order() const override { return 1; }
    void OnFixedStep(float step) override {
        s_probe.physics += Ms(Clock::now() - s_probe.physicsStart);
        s_probe.steps.push_back(step);
    }
};

// Just before the built-in player, which runs at the frame's end.
class ProbeBeforePlayer : public eng::System {
public:
    int Order() const override { return 999; }
    void OnFrameEnd() override { s_probe.playerStart = Clock::now(); }
};

// The clone takes the frame's steps; every so often a fresh one is made from the engine's world,
// which keeps it holding the same bodies as cookies come and go.
void StepClone() {
    auto t = Clock::now();
    if (s_probe.clone) {
        for (float step : s_probe.steps)
            s_probe.clone->Step(step);
        const auto t2 = Clock::now();
        s_probe.box2d += Ms(t2 - t);
        s_probe.cloneStepped = true;
        t = t2;
    }
    if (!Playing()) {
        s_probe.clone.reset();
        s_probe.sinceClone = 0;
    } else if (s_probe.sinceClone++ % kCloneEvery == 0) {
        s_probe.clone =
            std::make_unique<bench::BareClone>(*eng::PhysicsWorld::Instance()->NativeWorld(), false);
        // A step of no time finds the contacts the engine's world already holds, outside the floor.
        s_probe.clone->Step(0);
    }
    s_probe.overhead += Ms(Clock::now() - t);
}

// Last of all systems.
class ProbeLast : public eng::System {
public:
    int Order() const override { return INT_MAX; }
    void OnRender() override {
        s_probe.draw += Ms(Clock::now() - s_probe.renderStart);
        s_draws.recording = false;
    }
    void OnFrameEnd() override {
        s_probe.player += Ms(Clock::now() - s_probe.playerStart);
        ReplayDraws();
        StepClone();
    }
};

ENG_REGISTER_SYSTEM(ProbeFirst);
ENG_REGISTER_SYSTEM(ProbeAfterUI);
ENG_REGISTER_SYSTEM(ProbeAfterPhysics);
ENG_REGISTER_SYSTEM(ProbeBeforePlayer);
ENG_REGISTER_SYSTEM(ProbeLast);

void PrintPart(const std::string& prefix, const char* part, const std::vector<double>& v) {
    std::printf("%s.%s.p50.ms: %.4f\n", prefix.c_str(), part, Percentile(v, 0.5));
    std::printf("%s.%s.p99.ms: %.4f\n", prefix.c_str(), part, Percentile(v, 0.99));
    std::printf("%s.%s.max.ms: %.4f\n", prefix.c_str(), part,
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
}

void Report(const Game& game) {
    const std::string prefix = std::string("frame.realgame.") + game.name;
    const std::vector<FrameFigures>& frames = s_probe.frames;
    std::vector<double> frame, ui, physics, logic, draw, box2d, player, sdl;
    double physicsCloned = 0, box2dCloned = 0, drawSum = 0, sdlSum = 0;
    for (const FrameFigures& f : frames) {
        frame.push_back(f.frame);
        ui.push_back(f.ui);
        physics.push_back(f.physics);
        logic.push_back(f.logic);
        draw.push_back(f.draw);
        player.push_back(f.player);
        sdl.push_back(f.sdl);
        drawSum += f.draw;
        sdlSum += f.sdl;
        if (!f.cloned) continue;
        box2d.push_back(f.box2d);
        physicsCloned += f.physics;
        box2dCloned += f.box2d;
    }
    std::fprintf(stderr,
                 "realgame: %s: %zu frames of play, %zu beside a clone; built-in player p50 %.4f ms; "
                 "%ld draw calls replayed, %ld left out (texture gone)\n",
                 game.name, frames.size(), box2d.size(), Percentile(player, 0.5), s_draws.replayed,
                 s_draws.skipped);
    PrintPart(prefix, "frame", frame);
    PrintPart(prefix, "physics", physics);
    PrintPart(prefix, "box2d", box2d);
    std::printf("%s.physics.ratio: %.3f\n", prefix.c_str(),
                box2dCloned > 0 ? physicsCloned / box2dCloned : 0.0);
    PrintPart(prefix, "logic", logic);
    PrintPart(prefix, "ui", ui);
    PrintPart(prefix, "draw", draw);
    PrintPart(prefix, "sdl", sdl);
    std::printf("%s.draw.ratio: %.3f\n", prefix.c_str(), sdlSum > 0 ? drawSum / sdlSum : 0.0);
    std::fflush(stdout);
}

// Plays one game in this process; false when it did not run to its end.
bool Play(const Game& game) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("cookie-bench-realgame-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string data = (dir / "D").string();
    const std::string assets = COOKIE_ASSET_DIR;
    std::vector<const char*> args = {
        "bench_realgame", "--headless",         "--seed",     "1",
        "--autoplay=1",   "--autoplay-cookies", kCookies,     "--draw-every-frame",
        "--no-plugin",    "--data-dir",         data.c_str(), "--assets",
        assets.c_str()};
    args.insert(args.end(), game.args.begin(), game.args.end());
    eng::AppConfig config; // the game's own
    config.name = "cookie-stack";
    config.dataFolder = "cookie-stack";
    config.logicalWidth = 576;
    config.logicalHeight = 1024;
    config.bootScene = "Boot";
    config.options.push_back(GM::AutoPlayer::CommandLineOption());
    config.options.push_back(GM::AutoPlayer::CookieBudgetOption());
    config.options.push_back(GM::UI::MissionStart::CommandLineOption());
    const int status = eng::App::Run(config, static_cast<int>(args.size()), const_cast<char**>(args.data()));
    fs::remove_all(dir);
    if (s_draws.replayFaulty) {
        std::fprintf(stderr, "realgame: %s: the draw calls replayed drew another picture\n", game.name);
        return false;
    }
    if (status != 0 || s_probe.frames.empty()) {
        std::fprintf(stderr, "realgame: %s: the game did not play (status %d, %zu frames of play)\n",
                     game.name, status, s_probe.frames.size());
        return false;
    }
    Report(game);
    return true;
}

} // namespace

// The render calls the engine makes, kept for the replay on their way to SDL.
extern "C" {
#define BENCH_REAL(name) static const auto real = Real<decltype(&name)>(#name)

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    BENCH_REAL(SDL_SetRenderTarget);
    Keep(nullptr, [=] { real(r, t); });
    return real(r, t);
}
int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    BENCH_REAL(SDL_RenderSetClipRect);
    Keep(nullptr, [=, c = Copy(rect)] { real(r, Ptr(c)); });
    return real(r, rect);
}
int SDL_RenderClear(SDL_Renderer* r) {
    BENCH_REAL(SDL_RenderClear);
    Keep(nullptr, [=] { real(r); });
    return real(r);
}
int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
    BENCH_REAL(SDL_SetRenderDrawColor);
    Keep(nullptr, [=] { real(r, red, green, blue, alpha); });
    return real(r, red, green, blue, alpha);
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
    BENCH_REAL(SDL_SetRenderDrawBlendMode);
    Keep(nullptr, [=] { real(r, mode); });
    return real(r, mode);
}
int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 red, Uint8 green, Uint8 blue) {
    BENCH_REAL(SDL_SetTextureColorMod);
    Keep(t, [=] { real(t, red, green, blue); });
    return real(t, red, green, blue);
}
int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 alpha) {
    BENCH_REAL(SDL_SetTextureAlphaMod);
    Keep(t, [=] { real(t, alpha); });
    return real(t, alpha);
}
int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
    BENCH_REAL(SDL_SetTextureBlendMode);
    Keep(t, [=] { real(t, mode); });
    return real(t, mode);
}
int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    BENCH_REAL(SDL_RenderCopy);
    Keep(t, [=, s = Copy(src), d = Copy(dst)] { real(r, t, Ptr(s), Ptr(d)); });
    return real(r, t, src, dst);
}
int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    BENCH_REAL(SDL_RenderCopyF);
    Keep(t, [=, s = Copy(src), d = Copy(dst)] { real(r, t, Ptr(s), Ptr(d)); });
    return real(r, t, src, dst);
}
int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
    BENCH_REAL(SDL_RenderCopyExF);
    const std::optional<SDL_FPoint> c = center ? std::optional<SDL_FPoint>(*center) : std::nullopt;
    Keep(t, [=, s = Copy(src), d = Copy(dst)] { real(r, t, Ptr(s), Ptr(d), angle, Ptr(c), flip); });
    return real(r, t, src, dst, angle, center, flip);
}
int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    BENCH_REAL(SDL_RenderFillRect);
    Keep(nullptr, [=, c = Copy(rect)] { real(r, Ptr(c)); });
    return real(r, rect);
}
int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    BENCH_REAL(SDL_RenderFillRectF);
    Keep(nullptr, [=, c = Copy(rect)] { real(r, Ptr(c)); });
    return real(r, rect);
}
int SDL_RenderFillRectsF(SDL_Renderer* r, const SDL_FRect* rects, int count) {
    BENCH_REAL(SDL_RenderFillRectsF);
    Keep(nullptr, [=, c = std::vector<SDL_FRect>(rects, rects + std::max(count, 0))] {
        real(r, c.data(), static_cast<int>(c.size()));
    });
    return real(r, rects, count);
}
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* vertices, int numVertices,
                       const int* indices, int numIndices) {
    BENCH_REAL(SDL_RenderGeometry);
    std::vector<SDL_Vertex> v(vertices, vertices + std::max(numVertices, 0));
    std::vector<int> i;
    if (indices) i.assign(indices, indices + std::max(numIndices, 0));
    Keep(t, [=, v = std::move(v), i = std::move(i)] {
        real(r, t, v.data(), static_cast<int>(v.size()), i.empty() ? nullptr : i.data(),
             static_cast<int>(i.size()));
    });
    return real(r, t, vertices, numVertices, indices, numIndices);
}
void SDL_DestroyTexture(SDL_Texture* t) {
    BENCH_REAL(SDL_DestroyTexture);
    if (!s_draws.calls.empty()) s_draws.destroyed.insert(t);
    real(t);
}

#undef BENCH_REAL
}

int main(int argc, char** argv) {
    // With no argument, each game runs in a child process of its own.
    if (argc > 1) {
        for (const Game& game : kGames)
            if (std::string(argv[1]) == game.name) return Play(game) ? 0 : 1;
        return 2;
    }
    bool ok = true;
    for (const Game& game : kGames) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            execl("/proc/self/exe", argv[0], game.name, static_cast<char*>(nullptr));
            _exit(127);
        }
        int child = 0;
        waitpid(pid, &child, 0);
        ok = ok && WIFEXITED(child) && WEXITSTATUS(child) == 0;
    }
    return ok ? 0 : 1;
}
