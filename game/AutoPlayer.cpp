/*
 * A state machine advanced once per frame by OnFrameEnd. Active() gates it on the autoplay option
 * and prepares a run, WatchGameOver() records results, and then at most one action starts: a
 * button tap or a drag. StartDrag picks a box cookie and asks DropPoint for the target, and
 * StepDrag moves the pointer there over the following frames. m_Wait spaces the actions out.
 * Results live in file statics, which the report section and the static getters read.
 */
#include "game/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Report.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Tutorial.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace GM {

ENG_REGISTER_SYSTEM(AutoPlayer);

using InGame::CookieBase;
using InGame::CookieManager;
using Game = InGame::InGame;

namespace {

// These three survive OnReset. The list and the count are emptied by the first Active() call after
// a reset, while s_reportAdded stays set.
eng::Value s_games = eng::Value::MakeArray();
int s_gamesEnded = 0;
bool s_reportAdded = false;

constexpr int DragFrames = 14;   // frames from the press to the release
constexpr int SettleFrames = 45; // at least this long between two drops
constexpr int TapWait = 30;      // frames for a tapped button to take effect


// Where an object's picture lies on the screen: its centre and half its width and height, pixels.
bool ScreenBox(const eng::SceneObject& o, eng::Vec2& centre, eng::Vec2& half) {
    // half is written only on full success, so a caller that ignores the result keeps its own
    // default size.
    if (!eng::Engine::Get().LocateOnScreen(o, centre))
        return false;
    const eng::SpriteRenderer* spr = o.GetComponentInChildren<eng::SpriteRenderer>();
    const eng::Camera* camera = eng::Camera::ForLayer(o.Layer());
    if (!spr || !camera)
        return false;
    const eng::Vec3 scale = spr->GetTransform().LossyScale();
    const float ppu = camera->View().pixelsPerUnit;
    const eng::Vec2 size = spr->PictureSize();
    // A picture 100 wide at scale 1, with 100 pixels per unit, gives 100 * 0.005 * 1 * 100 = 50
    // pixels to each side. fabs keeps the size positive for mirrored objects, whose scale is
    // negative.
    half = {std::fabs(size.x * 0.005f * scale.x) * ppu, std::fabs(size.y * 0.005f * scale.y) * ppu};
    return true;
}

} // namespace

// The lowest spot over the plate: round cookies settle in the dip between two below them, so the
// pile is built in layers across the plate rather than as one tower.
eng::Vec2 AutoPlayer::DropPoint(const CookieBase* pick) {
    // Works in screen pixels with y growing downwards, so a larger y is a lower spot. m_From must
    // already hold the press point, as the release height depends on it.
    const float w = static_cast<float>(eng::Screen::Width());
    const float h = static_cast<float>(eng::Screen::Height());
    eng::Vec2 plate{w * 0.5f, h * 0.88f}, plateHalf{w * 0.25f, 10};
    if (eng::SceneObject* basket = eng::Engine::Get().FindObject("basket2"))
        ScreenBox(*basket, plate, plateHalf);
    const float plateTop = plate.y - plateHalf.y;

    struct Piece {
        eng::Vec2 c, half;
    };
    std::vector<Piece> pile;
    for (CookieBase* c : CookieManager::m_Cookie) {
        // The picked cookie and those still in the box are not part of the pile and must not raise
        // its surface.
        if (!c || c == pick || c->GetCookieStatus() == CookieBase::eSTATUS::IN_BOX)
            continue;
        Piece p;
        if (ScreenBox(c->Object(), p.c, p.half))
            pile.push_back(p);
    }
    eng::Vec2 pickC, pickHalf{40, 40};
    ScreenBox(pick->Object(), pickC, pickHalf);
    const float r = std::max(pickHalf.x, 8.0f);

    float bestX = plate.x, bestTop = -1e9f, bestScore = -1e9f;
    // Keeps the drop off the very edge: a plate half of 144 with r = 40 leaves 120 to each side,
    // tried in 6-pixel steps. When the cookie is too wide for the plate the span is 0 and only the
    // middle is tried.
    const float span = std::max(plateHalf.x - r * 0.6f, 0.0f);
    for (float x = plate.x - span; x <= plate.x + span + 0.5f; x += 6.0f) {
        float top = plateTop;
        for (const Piece& p : pile) {
            const float dx = std::fabs(p.c.x - x);
            // Each piece counts as an ellipse widened by most of the dropped cookie's radius. With
            // p.half.x = 40 and r = 40 the reach is 72; at dx = 36, t is 0.5 and the surface lies
            // 0.87 of the half height above the piece's centre.
            const float reach = p.half.x + r * 0.8f;
            if (dx >= reach)
                continue;
            const float t = dx / reach;
            top = std::min(top, p.c.y - p.half.y * std::sqrt(std::max(1.0f - t * t, 0.0f)));
        }
        // Being 100 pixels off the middle costs 15, so a dip there must be over 15 pixels deeper
        // to win.
        const float score = top - std::fabs(x - plate.x) * 0.15f; // lower is better, then nearer the middle
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
            bestTop = top;
        }
    }
    // The release is 2.4 radii above the surface, but a high pile must not push it back up to the
    // box. max takes the lower of the two points on the screen.
    const float clearOfBox = m_From.y + pickHalf.y + h * 0.06f;
    return {bestX + Jitter(2.0f), std::max(clearOfBox, bestTop - r * 2.4f)};
}

namespace {
} // namespace

// Reads the live counters, so it has to run before another game changes them.
eng::Value AutoPlayer::GameEntry() {
    eng::Value v = eng::Value::MakeObject();
    v.Set("mode", Game::IsMissionMode() ? "mission" : "endless");
    v.Set("mission", Game::GetMissionNo());
    v.Set("total", CookieManager::GetTotalCookieCount().Get());
    v.Set("score", CookieManager::GetCookieTotalCost());
    v.Set("lost", CookieManager::m_LostCount);
    v.Set("checkPointLevel", CookieManager::GetCheckPointLevel());
    return v;
}

const eng::Value& AutoPlayer::Games() { return s_games; }
int AutoPlayer::GamesEnded() { return s_gamesEnded; }

// Clearing m_Started makes the next Active() call start a fresh run with a new seed and an empty
// list.
void AutoPlayer::OnReset() {
    m_Step = Step::Look;
    m_Wait = 0;
    m_WasOver = false;
    m_Started = false;
}

bool AutoPlayer::Active() {
    const int games = eng::App::GetOptions().autoplay;
    if (games <= 0)
        return false;
    if (!m_Started) {
        m_Started = true;
        // Unsigned arithmetic wraps, and the same seed gives the same sequence of jitters. Without
        // a seed option 1 is used.
        m_Rand = eng::App::GetOptions().seed.value_or(1) * 2654435761u + 1;
        s_games = eng::Value::MakeArray();
        s_gamesEnded = 0;
        if (!s_reportAdded) {
            s_reportAdded = true;
            // The lambda captures nothing and reads the statics when it is called, so it reports
            // the games finished by then and does not depend on this object.
            eng::Report::AddSection("autoplay", [] {
                eng::Value v = eng::Value::MakeObject();
                v.Set("requested", eng::App::GetOptions().autoplay);
                v.Set("games", s_games);
                return v;
            });
        }
    }
    return true;
}

// The top 24 bits give a fraction from 0 up to just under 1, stretched to -range up to just under
// range. A fraction of 0.25 with range 2 gives -1.
float AutoPlayer::Jitter(float range) {
    m_Rand = m_Rand * 1664525u + 1013904223u;
    return ((m_Rand >> 8) / 16777216.0f * 2.0f - 1.0f) * range;
}

void AutoPlayer::WatchGameOver() {
    const bool over = Game::Current() && Game::IsGameOver();
    // Acts only on the change to game over, so a game that stays over for many frames is counted
    // once. A missing game counts as not over, which arms the check for the next one.
    if (over && !m_WasOver) {
        s_games.Push(GameEntry());
        ++s_gamesEnded;
        eng::Log::Info("autoplay: game " + std::to_string(s_gamesEnded) + " over with " +
                       std::to_string(CookieManager::GetTotalCookieCount().Get()) + " cookies");
    }
    m_WasOver = over;
}

// Returns false without touching the step or the wait, so callers can chain names with || and stop
// at the first button found.
bool AutoPlayer::TapIfShown(const char* name) {
    eng::SceneObject* o = eng::Engine::Get().FindObject(name);
    eng::Vec2 at;
    if (!o || !eng::Engine::Get().LocateOnScreen(*o, at))
        return false;
    eng::Input::FeedMove(at);
    eng::Input::FeedDown(at);
    eng::Input::FeedUp(at);
    m_Step = Step::Tapped;
    m_Wait = TapWait;
    return true;
}

bool AutoPlayer::PileStill() const { return !CookieManager::IsMove(); }

void AutoPlayer::StartDrag() {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera)
        return;
    // The box cookie nearest the middle: the easiest one to pull out.
    CookieBase* pick = nullptr;
    float best = 1e9f;
    for (CookieBase* c : CookieManager::m_Cookie) {
        if (!c || c->GetCookieStatus() != CookieBase::eSTATUS::IN_BOX || !c->Object().ActiveInHierarchy())
            continue;
        // The middle is world x = 0: of cookies at -1.2 and 0.4 the second is taken. A tie keeps
        // the earlier one in the list.
        float d = std::fabs(c->GetTransform().Position().x);
        if (d < best) {
            best = d;
            pick = c;
        }
    }
    if (!pick)
        return;
    eng::Vec3 s = camera->WorldToScreenPoint(pick->GetTransform().Position());
    // Has to be set before DropPoint, which reads m_From.y.
    m_From = {s.x, s.y}; // top-left pixels, as the pointer
    m_To = DropPoint(pick);
    eng::Input::FeedMove(m_From);
    eng::Input::FeedDown(m_From);
    m_DragFrame = 0;
    m_Step = Step::Drag;
}

void AutoPlayer::StepDrag() {
    ++m_DragFrame;
    // Hold still for a few frames so the hand catches the cookie, then move.
    const int hold = 3;
    // Frames 1 to 3 stay at the start, frame 4 is 1/9 of the way and frame 12 arrives. The pointer
    // then rests on the target until the release on frame 14.
    float t = m_DragFrame <= hold ? 0.0f : std::min(1.0f, (m_DragFrame - hold) / float(DragFrames - hold - 2));
    eng::Vec2 p{m_From.x + (m_To.x - m_From.x) * t, m_From.y + (m_To.y - m_From.y) * t};
    eng::Input::FeedMove(p);
    if (m_DragFrame >= DragFrames) {
        eng::Input::FeedUp(p);
        ++m_Drops;
        m_Step = Step::Settle;
        m_Wait = SettleFrames;
    }
}

void AutoPlayer::OnFrameEnd() {
    if (!Active())
        return;
    // Runs before the early returns below, so a game over during a drag or a wait is still
    // recorded.
    WatchGameOver();
    if (m_Step == Step::Quit)
        return;
    if (m_Step == Step::Drag) {
        StepDrag();
        return;
    }
    if (m_Wait > 0) {
        --m_Wait;
        return;
    }
    const int wanted = eng::App::GetOptions().autoplay;
    // Checked before the taps, so no further game is started once enough have ended.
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
    if (TapIfShown("ButtonClose") || TapIfShown("ButtonRestart") || TapIfShown("ButtonToResult"))
        return;
    Game* game = Game::Current();
    if (!game) {
        TapIfShown("ButtonStart");
        return;
    }
    if (game->GetSeq() != Game::eSEQ::GAME_MAIN || Game::IsGameOver() || GM::Common::Tutorial::Busy())
        return;
    if (!PileStill())
        return;
    // The extra count after the tap moves m_Drops off the multiple of 9; otherwise the button
    // would be tapped again and again with no drop between.
    if (m_Drops > 0 && m_Drops % 9 == 0 && TapIfShown("ChangeButton")) {
        ++m_Drops;
        return;
    }
    StartDrag();
}

} // namespace GM
