// The real game frame over piles of 100, 400, 1000 and 2000 cookies. The game itself runs headless
// from a script (title, start, the first tutorial closed, a pointer resting on the play field), and
// the pile is made of play-field cookies as the generator makes them, so the cookie manager counts
// them, the zoom follows the pile and the UI runs as in play. Probes among the engine's systems time
// the physics step and the drawing inside each frame; bare Box2D worlds cloned from the engine's
// bodies (same shapes, friction, damping, mass, walls, layer filter) are stepped inside the same
// frames, after the game's own work so they stay out of its timing. Each pile is timed asleep and
// during landings (one cookie dropped on top). The headline lines run with deep sleep off, so both
// worlds solve the same bodies; a second run with it on prints the same lines as deepsleep.*.
#include "bench/BareClone.h"
#include "bench/Stats.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/App.h"
#include "framework/resource/KelResource.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieGenerator.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::Median;
using bench::Percentile;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

constexpr int kSizes[] = {100, 400, 1000, 2000};
constexpr float kScale = 0.45f;    // cookies made smaller so 2000 fit a container of a few screens
constexpr float kHalfWidth = 6.0f; // the container's inner half width, world units
constexpr float kFloorTop = -4.3f; // just under the plate
constexpr int kBatch = 100;        // cookies dropped at once while the pile grows
constexpr int kSettleLimit = 2400; // frames a batch may take to come to rest
constexpr int kAsleepRounds = 5;
constexpr int kAsleepFrames = 60;
constexpr int kDrawFrames = 60;
constexpr int kLandings = 3;
constexpr int kLandingLimit = 900; // frames a landing may take until the pile sleeps again

using bench::BareClone;

// What the probes gather in the frame under way.
struct FrameProbe {
    Clock::time_point frameStart;
    std::vector<float> steps; // the engine's fixed steps of this frame, for the clones to take
    bool started = false;
    double physics = 0;  // the engine's fixed steps
    double bare = 0;     // the clone stepped beside them
    double awake = 0;    // the clone kept awake
    double render = 0;   // the render phase
    double overhead = 0; // the bench's own work, left out of the frame
    Clock::time_point physicsStart, renderStart;
    bool forceDraw = false;
    std::unique_ptr<BareClone> clone, awakeClone;
};
FrameProbe s_probe;
const char* s_prefix = ""; // "deepsleep." in the run with deep sleep on

// One frame's figures, handed to the driver when the next frame begins.
struct FrameFigures {
    double frame = 0, physics = 0, bare = 0, awake = 0, render = 0;
};

// With BENCH_PERF_CTL=CTL,ACK naming the fifos of `perf record -D -1 --control fifo:CTL,ACK`, a
// profile covers only the landing frames on 2000 cookies with deep sleep off (or, with
// BENCH_PERF_PHASE=asleep, the frames over that pile asleep).
void PerfControl(const char* phase, const char* command) {
    const char* env = std::getenv("BENCH_PERF_CTL");
    const char* wanted = std::getenv("BENCH_PERF_PHASE");
    if (!env || *s_prefix || std::string(wanted ? wanted : "landing") != phase) return;
    const std::string fifos = env;
    const size_t comma = fifos.find(',');
    if (std::FILE* ctl = std::fopen(fifos.substr(0, comma).c_str(), "w")) {
        std::fprintf(ctl, "%s\n", command);
        std::fclose(ctl);
    }
    if (comma == std::string::npos) return;
    if (std::FILE* ack = std::fopen(fifos.substr(comma + 1).c_str(), "r")) {
        char line[16];
        if (!std::fgets(line, sizeof line, ack)) std::fprintf(stderr, "frame: no answer from perf\n");
        std::fclose(ack);
    }
}

class Driver;
Driver* s_driver = nullptr;

double Sum(const std::vector<FrameFigures>& f, double FrameFigures::*m) {
    double s = 0;
    for (const FrameFigures& x : f)
        s += x.*m;
    return s;
}

// Runs the phases: reach the play screen, grow the pile batch by batch, and at each size time it
// asleep, drawn, and through a few landings.
class Driver {
public:
    void FrameDone(const FrameFigures& f) {
        if (m_recording) m_frames.push_back(f);
    }

    void AtFrameEnd() {
        const auto t0 = Clock::now();
        Step();
        s_probe.overhead += Ms(Clock::now() - t0);
    }

    bool ok = true;

private:
    enum class Phase { Start, Grow, Settle, Asleep, Draw, Drop, Landing, Done };

    eng::PhysicsWorld& World() { return *eng::PhysicsWorld::Instance(); }
    b2World& Native() { return *World().NativeWorld(); }

    void Step() {
        ++m_frame;
        switch (m_phase) {
        case Phase::Start:
            StepStart();
            break;
        case Phase::Grow:
            StepGrow();
            break;
        case Phase::Settle:
            StepSettle();
            break;
        case Phase::Asleep:
            StepAsleep();
            break;
        case Phase::Draw:
            StepDraw();
            break;
        case Phase::Drop:
            StepDrop();
            break;
        case Phase::Landing:
            StepLanding();
            break;
        case Phase::Done:
            break;
        }
    }

    void StepStart() {
        using GM::InGame::InGame;
        InGame* game = InGame::Current();
        if (m_frame > 6000) {
            Fail("the play screen never started");
            return;
        }
        if (m_frame < 320 || !game || game->GetSeq() != InGame::eSEQ::GAME_MAIN ||
            eng::Engine::Get().FindObject("ButtonClose"))
            return;
        // This late in an endless game no check point is left to clear the pile.
        GM::InGame::CookieManager::_checkPointCount.Set(-1);
        eng::SceneObject* field = InGame::GetGameObject();
        const float height = 80;
        auto wall = [&](eng::Vec2 centre, eng::Vec2 size) {
            eng::SceneObject* o = eng::Engine::Get().CreateObject("BenchWall", field);
            o->GetTransform().SetPosition({centre.x, centre.y, 0});
            o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
            InGame::SetLayer(o);
        };
        wall({0, kFloorTop - 0.5f}, {2 * kHalfWidth + 1, 1});
        wall({-kHalfWidth - 0.25f, kFloorTop + height / 2}, {0.5f, height});
        wall({kHalfWidth + 0.25f, kFloorTop + height / 2}, {0.5f, height});
        m_phase = Phase::Grow;
    }

    // A play-field cookie as the generator makes one from a box cookie that left the box.
    eng::SceneObject* MakeCookie(eng::Vec2 at, float degrees) {
        const auto& kinds = GM::InGame::CookieGenerator::GetAllCookies();
        const std::string name = kinds.empty() ? "CookieA" : kinds[m_made % kinds.size()];
        auto tmpl = KelResource::GetObject(name);
        eng::SceneObject* o = tmpl ? tmpl->Instantiate(nullptr) : nullptr;
        if (!o) {
            Fail("no cookie template " + name);
            return nullptr;
        }
        o->SetName(name);
        o->GetTransform().SetLocalScale({kScale, kScale, 1});
        o->GetTransform().SetPosition({at.x, at.y, -0.02f});
        o->GetTransform().SetRotation(degrees);
        if (auto* cb = o->GetComponent<GM::InGame::CookieBase>())
            cb->SetStatus(GM::InGame::CookieBase::eSTATUS::IN_BASKET);
        GM::InGame::InGame::SetLayer(o);
        ++m_made;
        return o;
    }

    float Rand() {
        m_seed = m_seed * 1664525u + 1013904223u;
        return static_cast<float>(m_seed >> 8) / static_cast<float>(1 << 24);
    }

    // The top of a cookie's outline, worked out from its transform as the bench always has, so
    // the pile it builds does not depend on how the engine rounds a collider's bounds.
    static float OutlineTop(GM::InGame::CookieBase& cookie) {
        const eng::Transform& t = cookie.GetTransform();
        const auto* poly = cookie.Object().GetComponent<eng::PolygonCollider2D>();
        if (!poly || poly->Points().empty()) return cookie.GetTopPositionY();
        const bool root = cookie.Object().Parent() == nullptr;
        const eng::Vec2 position = t.LocalPosition().XY();
        const eng::Vec3 scale = t.LocalScale();
        const float angle = root ? t.LocalRotation() * eng::kDegToRad : 0;
        const float cs = std::cos(angle), sn = std::sin(angle);
        auto toWorld = [&](eng::Vec2 local) {
            if (!root) return t.TransformPoint(local);
            const eng::Vec2 q{local.x * scale.x, local.y * scale.y};
            return eng::Vec2{q.x * cs - q.y * sn, q.x * sn + q.y * cs} + position;
        };
        const std::vector<eng::Vec2>& points = poly->Points();
        float lo = toWorld(poly->Offset() + points[0]).y, hi = lo;
        for (size_t i = 1; i < points.size(); ++i) {
            const float y = toWorld(poly->Offset() + points[i]).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        return lo + (hi - lo);
    }

    float PileTop() {
        float top = kFloorTop;
        for (GM::InGame::CookieBase* c : GM::InGame::CookieManager::m_Cookie)
            if (c->GetCookieStatus() != GM::InGame::CookieBase::eSTATUS::IN_BOX)
                top = std::max(top, OutlineTop(*c));
        return top;
    }

    void StepGrow() {
        const int target = kSizes[m_size];
        const int count = std::min(kBatch, target - m_made);
        const float top = PileTop();
        const int perRow = static_cast<int>(2 * kHalfWidth / 0.6f);
        for (int i = 0; i < count; ++i) {
            const float x = -kHalfWidth + 0.4f + (i % perRow) * 0.6f + Rand() * 0.1f;
            const float y = top + 0.8f + (i / perRow) * 0.6f;
            MakeCookie({x, y}, Rand() * 360);
        }
        m_wait = 0;
        m_phase = Phase::Settle;
    }

    bool Resting() { return World().AwakeBodyCount() == 0 && !GM::InGame::CookieManager::IsMove(); }

    void StepSettle() {
        if (++m_wait > kSettleLimit) {
            std::fprintf(stderr, "frame: batch at %d cookies still moving after %d frames\n", m_made, m_wait);
        } else if (m_wait < 30 || !Resting()) {
            return;
        }
        if (m_made < kSizes[m_size]) {
            m_phase = Phase::Grow;
            return;
        }
        m_counted = GM::InGame::CookieManager::GetTotalCookieCount().Get();
        std::fprintf(stderr, "frame: pile of %d settled, %d counted, %zu bodies, %zu contacts, frame %ld\n",
                     m_made, m_counted, World().BodyCount(), World().ContactCount(), m_frame);
        s_probe.clone = std::make_unique<BareClone>(Native(), false);
        m_frames.clear();
        m_recording = true;
        m_wait = 0;
        if (kSizes[m_size] == 2000) PerfControl("asleep", "enable");
        m_phase = Phase::Asleep;
    }

    void StepAsleep() {
        if (m_wait % 30 == 0)
            std::fprintf(stderr, "  asleep frame %d: engine %zu awake %zu held\n", m_wait,
                         World().AwakeBodyCount(), World().HeldBodyCount());
        if (++m_wait < kAsleepRounds * kAsleepFrames) return;
        std::fprintf(stderr, "frame: pile%d asleep: bare clone %d contacts; engine %zu held, %zu awake\n",
                     kSizes[m_size], s_probe.clone->Contacts(), World().HeldBodyCount(),
                     World().AwakeBodyCount());
        if (kSizes[m_size] == 2000) PerfControl("asleep", "disable");
        m_asleep = m_frames;
        m_frames.clear();
        m_wait = 0;
        s_probe.forceDraw = true;
        m_phase = Phase::Draw;
    }

    void StepDraw() {
        if (++m_wait < kDrawFrames) return;
        s_probe.forceDraw = false;
        m_drawn = m_frames;
        m_frames.clear();
        m_recording = false;
        s_probe.clone.reset();
        m_landing.clear();
        m_landings = 0;
        m_phase = Phase::Drop;
        m_wait = -1;
    }

    void StepDrop() {
        // Drop, then give the new cookie two frames to take its scale and its first-frame set-up
        // before the clones are made, so both worlds hold the same bodies.
        if (m_wait < 0) {
            MakeCookie({(Rand() - 0.5f) * kHalfWidth, PileTop() + 1.0f}, Rand() * 360);
            m_wait = 0;
            return;
        }
        if (++m_wait < 2) return;
        s_probe.clone = std::make_unique<BareClone>(Native(), false);
        if (kSizes[m_size] == 2000) {
            s_probe.awakeClone = std::make_unique<BareClone>(Native(), true);
            PerfControl("landing", "enable");
        }
        m_frames.clear();
        m_recording = true;
        m_wait = 0;
        m_phase = Phase::Landing;
    }

    void StepLanding() {
        ++m_wait;
        if (m_wait % 30 == 0)
            std::fprintf(stderr, "  landing frame %d: engine %zu awake %zu held\n", m_wait,
                         World().AwakeBodyCount(), World().HeldBodyCount());
        if (m_wait < 30 || (m_wait < kLandingLimit && !Resting())) return;
        std::fprintf(stderr, "frame: pile%d landing %d over after %d frames (bare clone: %d of %d awake)\n",
                     kSizes[m_size], m_landings + 1, m_wait, s_probe.clone->AwakeBodies(),
                     s_probe.clone->Bodies());
        if (kSizes[m_size] == 2000) PerfControl("landing", "disable");
        m_landing.insert(m_landing.end(), m_frames.begin(), m_frames.end());
        m_frames.clear();
        m_recording = false;
        s_probe.clone.reset();
        s_probe.awakeClone.reset();
        if (++m_landings < kLandings) {
            m_phase = Phase::Drop;
            m_wait = -1;
            return;
        }
        Report();
        if (++m_size == static_cast<int>(std::size(kSizes))) {
            m_phase = Phase::Done;
            eng::Engine::Get().RequestQuit();
            return;
        }
        m_phase = Phase::Grow;
    }

    void Report() {
        const int n = kSizes[m_size];
        std::vector<double> asleepFrames, landingFrames;
        for (const FrameFigures& f : m_asleep)
            asleepFrames.push_back(f.frame);
        for (const FrameFigures& f : m_landing)
            landingFrames.push_back(f.frame);
        auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        const double asleepPhysics = Sum(m_asleep, &FrameFigures::physics),
                     asleepBare = Sum(m_asleep, &FrameFigures::bare);
        const double awakePhysics = Sum(m_landing, &FrameFigures::physics),
                     awakeBare = Sum(m_landing, &FrameFigures::bare);
        std::fprintf(
            stderr,
            "frame: pile%d physics asleep %.4f ms, bare %.4f ms a frame; landing %.4f ms, bare %.4f ms "
            "over %zu frames\n",
            n, asleepPhysics / m_asleep.size(), asleepBare / m_asleep.size(), awakePhysics / m_landing.size(),
            awakeBare / m_landing.size(), m_landing.size());
        std::printf("%splayfield.pile%d.counted: %d\n", s_prefix, n, m_counted);
        std::printf("%splayfield.asleep%d.ratio: %.3f\n", s_prefix, n, ratio(asleepPhysics, asleepBare));
        std::printf("%splayfield.awake%d.ratio: %.3f\n", s_prefix, n, ratio(awakePhysics, awakeBare));
        std::printf("%sframe.pile%d.ms: %.4f\n", s_prefix, n, Median(asleepFrames));
        std::printf("%sframe.pile%d.landing_p90.ms: %.4f\n", s_prefix, n, Percentile(landingFrames, 0.9));
        std::vector<double> draws;
        for (const FrameFigures& f : m_drawn)
            draws.push_back(f.render);
        std::printf("%sframe.pile%d.draw.ms: %.4f\n", s_prefix, n, Median(draws));
        if (n == 2000) {
            const double whole = Sum(m_landing, &FrameFigures::frame);
            const double awake = Sum(m_landing, &FrameFigures::awake);
            std::fprintf(
                stderr,
                "frame: pile2000 landing frame %.4f ms, bare world %.4f ms, kept awake %.4f ms a frame\n",
                whole / m_landing.size(), awakeBare / m_landing.size(), awake / m_landing.size());
            // The whole frame (engine and game, drawing aside) against Box2D's step of the same bodies.
            std::printf("%sscale.pile2000.landing.ratio: %.3f\n", s_prefix, ratio(whole, awakeBare));
        }
        std::fflush(stdout);
    }

    void Fail(const std::string& why) {
        std::fprintf(stderr, "frame: %s\n", why.c_str());
        ok = false;
        m_phase = Phase::Done;
        eng::Engine::Get().RequestQuit();
    }

    Phase m_phase = Phase::Start;
    long m_frame = 0;
    int m_size = 0;
    int m_made = 0; // pile cookies made, dropped ones included
    int m_counted = 0;
    int m_wait = 0;
    int m_landings = 0;
    unsigned m_seed = 2024;
    bool m_recording = false;
    std::vector<FrameFigures> m_frames, m_asleep, m_drawn, m_landing;
};

// First of all systems: a frame begins; the previous one's figures are complete.
class ProbeFirst : public eng::System {
public:
    int Order() const override { return INT_MIN; }
    void OnFrameStart() override {
        const auto now = Clock::now();
        if (s_probe.started && s_driver) {
            FrameFigures f;
            f.frame = Ms(now - s_probe.frameStart) - s_probe.bare - s_probe.awake - s_probe.overhead;
            f.physics = s_probe.physics;
            f.bare = s_probe.bare;
            f.awake = s_probe.awake;
            f.render = s_probe.render;
            s_driver->FrameDone(f);
        }
        s_probe.started = true;
        s_probe.frameStart = now;
        s_probe.physics = s_probe.bare = s_probe.awake = s_probe.render = s_probe.overhead = 0;
        s_probe.steps.clear();
        if (s_probe.forceDraw) eng::Engine::Get().SetDrawing(true);
    }
    void OnFixedStep(float) override { s_probe.physicsStart = Clock::now(); }
};

// Right after the physics world in the fixed step: its time; the clones take the step at the end.
class ProbeAfterPhysics : public eng::System {
public:
    int Order() const override { return 1; }
    void OnFixedStep(float step) override {
        s_probe.physics += Ms(Clock::now() - s_probe.physicsStart);
        s_probe.steps.push_back(step);
    }
};

// The clones take the frame's steps once the game is done with it.
void StepClones() {
    for (float step : s_probe.steps) {
        auto t = Clock::now();
        if (s_probe.clone) {
            s_probe.clone->Step(step);
            const auto t2 = Clock::now();
            s_probe.bare += Ms(t2 - t);
            t = t2;
        }
        if (s_probe.awakeClone) {
            s_probe.awakeClone->Step(step);
            s_probe.awake += Ms(Clock::now() - t);
        }
    }
    s_probe.steps.clear();
}

// Between the UI (which draws through the render system's passes) and the render system.
class ProbeBeforeRender : public eng::System {
public:
    int Order() const override { return 150; }
    void OnRender() override { s_probe.renderStart = Clock::now(); }
};

// Last of all systems: the render phase is over; the driver takes its turn.
class ProbeLast : public eng::System {
public:
    int Order() const override { return INT_MAX; }
    void OnRender() override { s_probe.render += Ms(Clock::now() - s_probe.renderStart); }
    void OnFrameEnd() override {
        StepClones();
        if (s_driver) s_driver->AtFrameEnd();
    }
};

ENG_REGISTER_SYSTEM(ProbeFirst);
ENG_REGISTER_SYSTEM(ProbeAfterPhysics);
ENG_REGISTER_SYSTEM(ProbeBeforeRender);
ENG_REGISTER_SYSTEM(ProbeLast);

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const bool deepSleep = argc > 1 && std::string(argv[1]) == "--deep-sleep";
    if (deepSleep) s_prefix = "deepsleep.";
    const fs::path dir = fs::temp_directory_path() / ("cookie-bench-frame-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "play.txt").string();
    // Start, close the first tutorial, then rest the pointer on the play field, as a player would.
    std::ofstream(script) << "20 tap ButtonStart\n200 tap ButtonClose\n240 move 288 760\n250 move 290 762\n";
    const std::string data = (dir / "D").string();
    const std::string assets = COOKIE_ASSET_DIR;
    std::vector<const char*> args = {"bench_frame",  "--headless", "--seed",      "1",
                                     "--data-dir",   data.c_str(), "--no-plugin", "--script",
                                     script.c_str(), "--assets",   assets.c_str()};
    if (!deepSleep) args.push_back("--no-deep-sleep");
    Driver driver;
    s_driver = &driver;
    eng::AppConfig config; // the game's own
    config.name = "cookie-stack";
    config.dataFolder = "cookie-stack";
    config.logicalWidth = 576;
    config.logicalHeight = 1024;
    config.bootScene = "Boot";
    eng::AppOption noDeepSleep;
    noDeepSleep.name = "no-deep-sleep";
    config.options.push_back(noDeepSleep);
    const int status = eng::App::Run(config, static_cast<int>(args.size()), const_cast<char**>(args.data()));
    s_driver = nullptr;
    fs::remove_all(dir);
    if (status != 0 || !driver.ok) return 1;
    if (deepSleep) return 0;
    // The deep-sleep figures come from a process of their own: the engine runs once a process.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", argv[0], "--deep-sleep", static_cast<char*>(nullptr));
        _exit(127);
    }
    int child = 0;
    waitpid(pid, &child, 0);
    return WIFEXITED(child) && WEXITSTATUS(child) == 0 ? 0 : 1;
}
