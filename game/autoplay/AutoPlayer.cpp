#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Report.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/DropChooser.h"
#include "game/autoplay/PileSurface.h"
#include "game/ingame/PlayQuery.h"
#include "game/ingame/StartingPile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace GM {

ENG_REGISTER_SYSTEM(AutoPlayer);

using InGame::PlayQuery;

namespace {

eng::Value s_games = eng::Value::MakeArray();
int s_gamesEnded = 0;
bool s_reportAdded = false;
size_t s_mostHeld = 0; // the most bodies deep sleep held at once in the current game

constexpr int TapWait = 30;                 // frames for a tapped button to take effect
constexpr int StillFrames = 45;             // frames everything must stay still before the next drop
constexpr int GiveUpFrames = 600;           // frames of motion after which the player drops anyway
constexpr int PressFrames = 10;             // frames a press may take to catch the cookie
constexpr int CarryFrames = 240;            // frames a carry may take before the cookie is let go anyway
constexpr float CarrySpeed = 28;            // pixels per frame while carrying
constexpr float LowerSpeed = 3;             // pixels per frame on the last stretch down
constexpr float LowerFrom = 40;             // pixels above the release point where the slow stretch starts
constexpr int HoldFrames = 4;               // frames held still at the release point
constexpr float AimError = 0.01f;           // world units of aim error, at the plate
constexpr float AimErrorPerHeight = 0.002f; // more per world unit the pile has risen
constexpr float AimErrorPerDrop = 0.0004f;  // and per cookie let go in this game
constexpr float PlateTop = -3.8f;           // about the plate's top, play-field world
// A drop this awkward is worth a change of the box cookies: the best left ends a column or rolls.
constexpr float AwkwardCost = DropChooser::PointCost - 0.1f;
constexpr int DiscardUpTo = 1; // cookies lost so far up to which an awkward one may be thrown away

// Top-left pixels, as the pointer.
eng::Vec2 ToScreen(eng::Vec3 s) {
    return {s.x, s.y};
}
eng::Vec2 ToVec2(eng::Vec3 v) {
    return {v.x, v.y};
}

} // namespace

// Looks at the pile and the box like a player: reads the pile's surface off the cookies on the
// plate and lets the chooser weigh every box cookie, as it lies now, at every spot over the plate.
AutoPlayer::Plan AutoPlayer::Choose(bool movingToo) const {
    Plan plan;
    const PlayQuery game = PlayQuery::Current();
    // The game's plate, a mission's too: every collider of it is part of what the pile stands on.
    const std::optional<PlayQuery::Plate> plateSeen = game.GetPlate();
    if (!plateSeen) return plan;
    const eng::Rect plate = plateSeen->bounds;

    PileSurface surface;
    surface.Reset(plate.x - 3, plate.x + plate.width + 3);
    for (const eng::Collider2D* col : plateSeen->colliders)
        surface.Add(PileSurface::Outline(*col, plateSeen->position, plateSeen->rotation, plateSeen->scale));
    float pileX = 0; // the pile's weight, as the sum of its cookies' x
    int pileCount = 0;
    std::vector<PileSurface::Shape> shapes;
    std::vector<PlayQuery::Cookie> box;
    for (const PlayQuery::Cookie& c : game.Cookies()) {
        if (c.inBox) {
            if (c.collider && (!c.moving || movingToo)) {
                shapes.push_back(PileSurface::Outline(*c.collider, {0, 0}, c.rotation, 1.0f));
                box.push_back(c);
            }
            continue;
        }
        const eng::Vec2 at = ToVec2(c.position);
        if (at.y < plate.y - 0.5f) continue; // falling past the plate
        if (c.collider) surface.Add(PileSurface::Outline(*c.collider, at, c.rotation, c.scale));
        pileX += at.x;
        ++pileCount;
    }
    const DropChooser::Choice choice = DropChooser::Choose(plate, surface, pileX, pileCount, shapes);
    if (choice.cookie < 0) return plan;
    plan.cookie = box[choice.cookie].handle;
    plan.cookieAt = box[choice.cookie].position;
    plan.release = choice.release;
    plan.awkward = choice.awkward;
    plan.discard = choice.discard;
    if (choice.place >= 0) {
        plan.placeCookie = box[choice.place].handle;
        plan.placeCookieAt = box[choice.place].position;
        plan.placeRelease = choice.placeRelease;
    }
    return plan;
}

// The pile, the camera's zoom and the box cookies have all come to rest for a few frames.
bool AutoPlayer::FieldStill() {
    const PlayQuery game = PlayQuery::Current();
    const float zoom = game.Zoom();
    bool still = zoom == m_LastZoom;
    m_LastZoom = zoom;
    for (const PlayQuery::Cookie& c : game.Cookies())
        if (c.moving) still = false;
    m_StillFrames = still ? m_StillFrames + 1 : 0;
    m_BusyFrames = still ? 0 : m_BusyFrames + 1;
    // A cookie that keeps trembling must not stop the game: after a long wait, play on.
    return m_StillFrames >= StillFrames || m_BusyFrames >= GiveUpFrames;
}

eng::Value AutoPlayer::GameEntry() {
    const PlayQuery::Counts counts = PlayQuery::Current().GetCounts();
    eng::Value v = eng::Value::MakeObject();
    v.Set("mode", counts.mission ? "mission" : "endless");
    v.Set("mission", counts.missionNo);
    v.Set("total", counts.total);
    v.Set("score", counts.score);
    v.Set("lost", counts.lost);
    v.Set("checkPointLevel", counts.checkPointLevel);
    if (counts.mission) v.Set("cleared", counts.cleared);
    // On a --pile pile, whether deep sleep took hold of it.
    if (const int pile = InGame::StartingPile::Asked(); pile > 0) {
        v.Set("pile", pile);
        v.Set("mostHeld", static_cast<int>(s_mostHeld));
    }
    return v;
}

const eng::Value& AutoPlayer::Games() {
    return s_games;
}
int AutoPlayer::GamesEnded() {
    return s_gamesEnded;
}

void AutoPlayer::OnReset() {
    m_Step = Step::Look;
    m_Wait = 0;
    m_WasOver = false;
    m_Started = false;
    m_SinceGameOver = 0;
    m_Held.Reset();
    m_StillFrames = 0;
    m_Drops = 0;
    m_Changes = 0;
    m_HeldWasOver = false;
    s_mostHeld = 0;
}

namespace {
// A whole number of at least 1, as --autoplay=N and --autoplay-cookies=N take it (0 when it is none).
int WholeCount(std::string_view text) {
    int count = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    return ec == std::errc() && end == text.data() + text.size() && count >= 1 ? count : 0;
}
} // namespace

eng::AppOption AutoPlayer::CommandLineOption() {
    return {.name = "autoplay",
            .value = "N",
            .valueOptional = true,
            .help = "a built-in player plays N games (default 1), then the program quits",
            .accepts = [](std::string_view v) { return WholeCount(v) > 0; },
            .refusal = "--autoplay=N takes a number of games of at least 1",
            .replayed = false};
}

eng::AppOption AutoPlayer::CookieBudgetOption() {
    return {
        .name = "autoplay-cookies",
        .value = "N",
        .help =
            "with --autoplay: each game drops at most N cookies, then lets the rest fall beside the plate",
        .accepts = [](std::string_view v) { return WholeCount(v) > 0; },
        .refusal = "--autoplay-cookies=N takes a number of cookies of at least 1",
        .replayed = false};
}

int AutoPlayer::CookieBudget() {
    auto value = eng::App::GetOptions().Extra("autoplay-cookies");
    return value ? WholeCount(*value) : 0;
}

AutoPlayer::Plan AutoPlayer::ThrowAway(const Plan& chosen) {
    Plan plan;
    const std::optional<PlayQuery::Plate> plateSeen = PlayQuery::Current().GetPlate();
    if (!plateSeen || !chosen.cookie) return plan;
    const eng::Rect plate = plateSeen->bounds;
    // Well clear of the plate's edge: the pile never reaches out this far before the game ends.
    plan.cookie = chosen.cookie;
    plan.cookieAt = chosen.cookieAt;
    plan.release = {plate.x + plate.width + 2.0f, plate.y + plate.height + 0.8f};
    plan.discard = true;
    return plan;
}

int AutoPlayer::GamesAsked() {
    auto value = eng::App::GetOptions().Extra("autoplay");
    if (!value) return 0;
    return value->empty() ? 1 : WholeCount(*value);
}

// Every game's hand errs differently, the same way in every run with the same seed.
void AutoPlayer::NewGame() {
    m_Drops = 0;
    m_Rng = eng::App::GetOptions().seed.value_or(0) * 2654435761u +
            static_cast<uint32_t>(s_gamesEnded) * 40503u + 1u;
}

bool AutoPlayer::Active() {
    const int games = GamesAsked();
    if (games <= 0) return false;
    if (!m_Started) {
        m_Started = true;
        s_games = eng::Value::MakeArray();
        s_gamesEnded = 0;
        NewGame();
        if (!s_reportAdded) {
            s_reportAdded = true;
            eng::Report::AddSection("autoplay", [] {
                eng::Value v = eng::Value::MakeObject();
                v.Set("requested", GamesAsked());
                v.Set("games", s_games);
                return v;
            });
        }
    }
    return true;
}

void AutoPlayer::WatchGameOver() {
    const PlayQuery game = PlayQuery::Current();
    const bool over = game.GameOver();
    if (over && !m_WasOver) {
        s_games.Push(GameEntry());
        ++s_gamesEnded;
        m_SinceGameOver = 0;
        NewGame();
        eng::Log::Info("autoplay: game " + std::to_string(s_gamesEnded) + " over with " +
                       std::to_string(game.GetCounts().total) + " cookies");
    }
    m_WasOver = over;
}

bool AutoPlayer::TapIfShown(const char* name) {
    eng::SceneObject* o = eng::Engine::Get().FindObject(name);
    eng::Vec2 at;
    if (!o || !eng::Engine::Get().LocateOnScreen(*o, at)) return false;
    eng::Input::FeedMove(at);
    eng::Input::FeedDown(at);
    eng::Input::FeedUp(at);
    m_Step = Step::Tapped;
    m_Wait = TapWait;
    return true;
}

// A box cookie's middle on the screen, as the player sees it under the finger.
eng::Vec2 AutoPlayer::OnScreen(eng::Vec3 boxPosition) const {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return m_Pointer;
    return ToScreen(camera->WorldToScreenPoint(boxPosition));
}

// A person's aim: a little off, more so high up on the pile and as the game wears on.
float AutoPlayer::HandError(float releaseY) {
    const float height = std::max(releaseY - PlateTop, 0.0f);
    const float sigma = AimError + AimErrorPerHeight * height + AimErrorPerDrop * m_Drops;
    float sum = 0; // four uniforms: near enough to a bell curve
    for (int i = 0; i < 4; ++i) {
        m_Rng = m_Rng * 1664525u + 1013904223u;
        sum += static_cast<float>(m_Rng >> 8) / 16777216.0f;
    }
    return (sum - 2.0f) * 1.7320508f * sigma;
}

void AutoPlayer::StartPress(const Plan& plan) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera || !plan.cookie) return;
    m_Held = plan.cookie;
    m_Release = plan.release;
    if (!plan.discard) m_Release.x += HandError(plan.release.y);
    m_Pointer = ToScreen(camera->WorldToScreenPoint(plan.cookieAt));
    eng::Input::FeedMove(m_Pointer);
    eng::Input::FeedDown(m_Pointer);
    m_Frame = 0;
    m_Step = Step::Press;
}

void AutoPlayer::StepPress() {
    ++m_Frame;
    const eng::Handle<InGame::CookieBase> held = PlayQuery::Current().Held();
    if (held && held.Get() == m_Held.Get()) {
        m_Frame = 0;
        m_Step = Step::Carry;
        return;
    }
    if (m_Frame >= PressFrames || !m_Held) {
        // Missed it, or caught another one: let go inside the box and look again.
        eng::Input::FeedUp(m_Pointer);
        m_Step = Step::Look;
        m_Wait = 10;
    }
}

// Carries the cookie so that its middle reaches the release point: fast to a little above it, then
// slowly down, then still for a moment. The pointer is steered by where the cookie really is, so
// the grip offset does not matter.
void AutoPlayer::StepCarry() {
    ++m_Frame;
    const PlayQuery game = PlayQuery::Current();
    const std::optional<PlayQuery::Cookie> held = game.Find(m_Held);
    if (!held || !held->inBox) {
        eng::Input::FeedUp(m_Pointer);
        m_Step = Step::Look;
        m_Wait = 10;
        return;
    }
    const eng::Vec2 goal = game.FieldToScreen(m_Release);
    const eng::Vec2 grip = OnScreen(held->position) - m_Pointer;
    const eng::Vec2 target = goal - grip;
    const eng::Vec2 above{target.x, target.y - LowerFrom};
    const eng::Vec2 d = target - m_Pointer;
    eng::Vec2 next = m_Pointer;
    if (std::fabs(d.x) > 1.5f || d.y < -1.5f || d.y > LowerFrom + 1) {
        // Not yet over the spot, or below it: go to the point above it.
        const eng::Vec2 e = above - m_Pointer;
        const float len = e.Length();
        next = len <= CarrySpeed ? above : m_Pointer + e * (CarrySpeed / len);
        if (len <= CarrySpeed && std::fabs(d.x) <= 1.5f) m_Frame = std::min(m_Frame, CarryFrames - 60);
    } else if (d.y > 0.5f) {
        next = {target.x, m_Pointer.y + std::min(LowerSpeed, d.y)};
        m_Wait = HoldFrames;
    } else {
        next = target;
        if (--m_Wait <= 0 || m_Frame >= CarryFrames) {
            m_Pointer = next;
            eng::Input::FeedMove(next);
            LetGo();
            return;
        }
    }
    if (m_Frame >= CarryFrames) {
        LetGo();
        return;
    }
    m_Pointer = next;
    eng::Input::FeedMove(next);
}

void AutoPlayer::LetGo() {
    eng::Input::FeedUp(m_Pointer);
    ++m_Drops;
    m_Changes = 0;
    m_Held.Reset();
    m_Step = Step::Settle;
    m_Wait = 20;
    m_StillFrames = 0;
}

void AutoPlayer::TrackHeld() {
    // A replayed game's entry is taken here too, so this runs whether or not the player plays.
    const bool over = PlayQuery::Current().GameOver();
    if (m_HeldWasOver && !over) s_mostHeld = 0; // the next game
    m_HeldWasOver = over;
    if (const eng::PhysicsWorld* physics = eng::PhysicsWorld::Instance(); physics && !over)
        s_mostHeld = std::max(s_mostHeld, physics->HeldBodyCount());
}

void AutoPlayer::OnFrameEnd() {
    TrackHeld();
    if (!Active()) return;
    WatchGameOver();
    if (m_Step == Step::Quit) return;
    if (++m_SinceGameOver >= WatchdogFrames) {
        m_Step = Step::Quit;
        eng::App::Fail(eng::App::kStatusWatchdog, "autoplay: no game ended in " +
                                                      std::to_string(WatchdogFrames) +
                                                      " frames; the game is stuck");
        return;
    }
    if (m_Step == Step::Press) {
        StepPress();
        return;
    }
    if (m_Step == Step::Carry) {
        StepCarry();
        return;
    }
    const bool still = FieldStill();
    if (m_Wait > 0) {
        --m_Wait;
        return;
    }
    const int wanted = GamesAsked();
    if (s_gamesEnded >= wanted) {
        // The last game's record is saved once its finish banner offers the result.
        eng::SceneObject* b = eng::Engine::Get().FindObject("ButtonToResult");
        if (b) {
            m_Step = Step::Quit;
            eng::Engine::Get().RequestQuit();
        }
        return;
    }
    m_Step = Step::Look;
    const PlayQuery game = PlayQuery::Current();
    // A mission is played again in place; an endless game goes on through its result screen.
    if (TapIfShown("ButtonClose") || (game.GetCounts().mission && TapIfShown("ButtonRetry")) ||
        TapIfShown("ButtonRestart") || TapIfShown("ButtonToResult"))
        return;
    if (!game.OnShow()) {
        TapIfShown("ButtonStart");
        return;
    }
    if (!game.AcceptsDrop()) return;
    if (!still) return;
    Plan plan = Choose(m_BusyFrames >= GiveUpFrames);
    if (!plan.cookie) return;
    if (const int budget = CookieBudget(); budget > 0 && m_Drops >= budget) {
        // The game has had its cookies: it ends by its losses.
        plan = ThrowAway(plan);
        if (plan.cookie) StartPress(plan);
        return;
    }
    if (plan.awkward > AwkwardCost && m_Changes == 0 && game.ChangesLeft() > 0 &&
        TapIfShown("ChangeButton")) {
        ++m_Changes;
        return;
    }
    // One lost cookie loses a mission: nothing is ever thrown away there.
    if (plan.discard && (game.GetCounts().mission || game.Lost() > DiscardUpTo)) {
        // No room in the loss budget: place it as well as it goes.
        plan.discard = false;
        plan.cookie = plan.placeCookie;
        plan.cookieAt = plan.placeCookieAt;
        plan.release = plan.placeRelease;
    }
    StartPress(plan);
}

} // namespace GM
