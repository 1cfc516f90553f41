#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One line of an input script: "FRAME down X Y", "FRAME move X Y", "FRAME up [X Y]",
// "FRAME key NAME" (back, escape, left, right, up, down, tab, enter, space), "FRAME pad BUTTON"
// (a, b, start, left, right, up, down), "FRAME tap NAME", "FRAME wait NAME", "FRAME screenshot FILE",
// "FRAME resize W H", "FRAME report FILE", "FRAME quit". '#' starts a comment.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Pad, Tap, Wait, Screenshot, Resize, Report, Quit };
    long frame = 0;
    Kind kind = Kind::Quit;
    Vec2 position; // a pointer's place, or a resize's width and height
    bool hasPosition = false;
    std::string text; // key name, object name or file
    int line = 0;
};

// Plays an input script into the engine's input, frame by frame.
class InputScript {
public:
    // Events must come in frame order; a fault names the line.
    static bool Parse(std::string_view text, std::vector<ScriptEvent>& out, std::string& error);
    bool Load(const std::string& file, std::string& error);
    void SetEvents(std::vector<ScriptEvent> events);

    // Feeds the events due at this frame (0-based count of frames begun). A tap waits, with every
    // later event, until an active object of that name can be located on screen; a wait, until
    // an active object of that name exists.
    void Apply(long frame);
    bool Finished() const { return m_next >= m_events.size() && !m_releasePending; }

private:
    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
    long m_delay = 0;     // frames added by taps that waited
    long m_tapWaited = 0; // frames the current tap has waited
    bool m_releasePending = false;
    Vec2 m_releaseAt;
};

} // namespace eng
