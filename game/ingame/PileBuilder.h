#pragma once

namespace GM::InGame {

// Puts a pile of play-field cookies on the plate of the running endless game at once, as the
// generator makes them when they leave the box: how the browser page measures a late game's
// frames without playing an hour. Low walls beside the plate keep the pile from spilling, and no
// check point is left to clear it.
class PileBuilder {
public:
    // Drops COUNT cookies in rows above the plate; false when no game is being played.
    static bool Build(int count);
};

} // namespace GM::InGame
