#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace eng {
class Collider2D;
}

namespace GM::InGame {

class CookieBase;
class InGame;

// What a player can read of the game on show, and nothing more: the plate, the cookies as they lie,
// the cookie in the hand, the counts, the change button's uses. It changes nothing. Answers are
// copies and handles; the collider pointers in them hold for the current frame only.
class PlayQuery {
public:
    // One live cookie, as it lies now.
    struct Cookie {
        eng::Handle<CookieBase> handle; // to tell the cookie again later, not to change it
        eng::Vec3 position;             // world: the box's space in the box, the play field's outside it
        float rotation = 0;             // degrees
        float scale = 1;                // lossy x scale
        const eng::Collider2D* collider = nullptr; // its first collider, if any
        bool inBox = false;
        bool moving = false;
    };
    // The plate the pile stands on (a mission's basket may have several colliders).
    struct Plate {
        std::vector<const eng::Collider2D*> colliders; // never empty
        eng::Rect bounds;                              // of every collider together, play-field world
        eng::Vec2 position;                            // play-field world
        float rotation = 0;                            // degrees
        float scale = 1;                               // lossy x scale
    };
    // A game's counts, as the records take them.
    struct Counts {
        bool mission = false;
        int missionNo = 0;
        int total = 0; // cookies counted in the game
        int score = 0;
        int lost = 0;
        int checkPointLevel = 0;
        bool cleared = false; // a mission's goal was reached
    };

    // The game on show (none on the title and the other screens).
    static PlayQuery Current();

    bool OnShow() const { return m_game.Get() != nullptr; }
    // The game is in play, not over, and no tutorial is on show: a cookie may be dropped.
    bool AcceptsDrop() const;
    bool GameOver() const;
    Counts GetCounts() const;
    int Lost() const;

    std::optional<Plate> GetPlate() const;
    // Every live cookie on an active object, in the order the cookie manager keeps them.
    std::vector<Cookie> Cookies() const;
    // The cookies of Cookies() that are in the box, without looking at the pile.
    std::vector<Cookie> BoxCookies() const;
    // The cookie still alive (on an active object or not); nothing once it is gone.
    std::optional<Cookie> Find(const eng::Handle<CookieBase>& cookie) const;
    // The cookie the hand holds; none when it holds nothing.
    eng::Handle<CookieBase> Held() const;
    // Uses left on the change button; 0 while it is hidden.
    int ChangesLeft() const;
    // How far the play field is zoomed out (0 at the start).
    float Zoom() const;
    // A play-field point on the screen, in pixels from the top left.
    eng::Vec2 FieldToScreen(eng::Vec2 world) const;

private:
    eng::Handle<InGame> m_game;
};

} // namespace GM::InGame
