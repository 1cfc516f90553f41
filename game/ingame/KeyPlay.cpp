/*
 * Turns key presses into pointer events, so that the keyboard plays through the same input as a
 * finger. Each frame OnFrame reads the game through PlayQuery and then either carries the cookie
 * in hand or moves the pick among the box cookies. Space switches from picking to carrying, and
 * LetGo switches back. Positions are kept in layout pixels and turned into screen pixels only when
 * they are fed to Input or the focus ring.
 */
#include "game/ingame/KeyPlay.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusRing.h"
#include "game/ingame/Hand.h"
#include "game/ingame/PlayQuery.h"

#include <algorithm>
#include <cmath>

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(KeyPlay, "KeyPlay", KeyPlay);

namespace {
// The play area's pixels per layout pixel.
float LayoutScale() {
    // The height alone sets the scale, and x uses it too, so shapes keep their proportions.
    return eng::Screen::PlayArea().height / static_cast<float>(eng::AppConfig::kDefaultHeight);
}

eng::Vec2 ToScreen(eng::Vec2 layout) {
    const eng::Rect area = eng::Screen::PlayArea();
    return {area.x + layout.x * LayoutScale(), area.y + layout.y * LayoutScale()};
}

// Where a box cookie shows, in layout pixels from the top left.
eng::Vec2 BoxToLayout(eng::Vec3 boxPosition) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return {};
    const eng::Vec3 s = camera->WorldToScreenPoint(boxPosition);
    const eng::Rect area = eng::Screen::PlayArea();
    return {(s.x - area.x) / LayoutScale(), (s.y - area.y) / LayoutScale()};
}
} // namespace

// Lifts the pointer where it was last fed. Forgetting the pick makes the next one start again from
// the middle of the box.
void KeyPlay::LetGo() {
    eng::Input::FeedUp(ToScreen(m_pointer));
    m_holding = false;
    m_dropWhenDown = false;
    m_picked.Reset();
}

void KeyPlay::OnFrame() {
    using eng::Input;
    using eng::Key;
    const PlayQuery game = PlayQuery::Current();
    // This comes before the keys are taken, so they stay available to the menus. A cookie being
    // carried is let go first, so the pointer isn't left pressed; the ring's flag is cleared only
    // when no game is on show.
    if (!game.OnShow() || !game.AcceptsDrop() || Hand::IsPaused()) {
        if (m_holding) LetGo();
        if (!game.OnShow()) m_used = false;
        return;
    }
    const bool left = Input::TakeKey(Key::Left), right = Input::TakeKey(Key::Right);
    const bool space = Input::TakeKey(Key::Space);
    m_used = m_used || left || right || space;
    m_heldLeft = Input::KeyHeld(Key::Left) ? m_heldLeft + 1 : 0;
    m_heldRight = Input::KeyHeld(Key::Right) ? m_heldRight + 1 : 0;

    if (m_holding) {
        const eng::Handle<CookieBase> held = game.Held();
        // The count rises only while the hand is empty and starts again once it holds something,
        // so a cookie that slips out also gets 20 frames to be caught again.
        if (!held && ++m_frames > CatchFrames) { // the hand never took it, or it slipped out
            LetGo();
            return;
        }
        if (held) m_frames = 0;
        float dx = 0;
        if (left) dx -= Step;
        if (right) dx += Step;
        // A press moves 24 at once, and from the 13th frame held the key adds 6 a frame: 20 frames
        // make 24 + 8 * 6 = 72. Both keys together cancel out.
        if (m_heldLeft > RepeatAfter) dx -= Speed;
        if (m_heldRight > RepeatAfter) dx += Speed;
        // Goes down only, and the last step is cut to land on the line: from 300 the pointer moves
        // 14, 14 and 12 to reach 340.
        const float dy = std::clamp(CarryLine - m_pointer.y, 0.0f, LowerSpeed);
        if (dx != 0 || dy != 0) {
            m_pointer.x =
                std::clamp(m_pointer.x + dx, 0.0f, static_cast<float>(eng::AppConfig::kDefaultWidth));
            m_pointer.y += dy;
            Input::FeedMove(ToScreen(m_pointer));
        }
        // Let go in the box, a cookie would stay there: it goes once it is out.
        if (space) m_dropWhenDown = true;
        if (m_dropWhenDown && m_pointer.y >= CarryLine) LetGo();
        return;
    }

    // The box cookies from left to right on the screen.
    std::vector<PlayQuery::Cookie> box;
    const CookieBase* held = game.Held().Get();
    // A cookie already in the hand can still count as in the box, so it is left out of the choice.
    for (const PlayQuery::Cookie& c : game.BoxCookies())
        if (c.handle.Get() != held) box.push_back(c);
    std::sort(box.begin(), box.end(),
              [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    if (box.empty()) {
        m_picked.Reset();
        return;
    }
    int index = -1;
    // The pick is looked up by handle each frame, because the sorted positions shift as cookies
    // come and go. A pick that has left the box gives -1 and is chosen afresh.
    for (size_t i = 0; i < box.size(); ++i)
        if (box[i].handle.Get() == m_picked.Get()) index = static_cast<int>(i);
    const int last = static_cast<int>(box.size()) - 1;
    if (index < 0) { // nothing picked yet: the one nearest the middle, over the plate
        float best = 0;
        for (size_t i = 0; i < box.size(); ++i) {
            const float off =
                std::fabs(BoxToLayout(box[i].position).x - eng::AppConfig::kDefaultWidth / 2.0f);
            if (index < 0 || off < best) {
                index = static_cast<int>(i);
                best = off;
            }
        }
    } else if (left || right)
        index = std::clamp(index + (right ? 1 : 0) - (left ? 1 : 0), 0, last);
    m_picked = box[static_cast<size_t>(index)].handle;
    const eng::Vec2 at = BoxToLayout(box[static_cast<size_t>(index)].position);
    if (m_used) {
        const eng::Vec2 corner = ToScreen({at.x - RingSize / 2, at.y - RingSize / 2});
        const float size = RingSize * LayoutScale();
        eng::FocusRing::Show({corner.x, corner.y, size, size});
    }
    if (space) {
        m_pointer = at;
        // The pointer moves onto the cookie before it goes down, so the press starts there and not
        // at its old place.
        Input::FeedMove(ToScreen(at));
        Input::FeedDown(ToScreen(at));
        m_holding = true;
        m_dropWhenDown = false;
        m_frames = 0;
    }
}

} // namespace GM::InGame
