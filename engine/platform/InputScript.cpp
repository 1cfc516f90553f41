/*
 * Plays a text script of timed events into Input, so a run can be driven without a player. Load
 * reads the file and has Parse check the whole text before anything is played, then SetEvents
 * installs the list and rewinds. After that Apply is meant to be called with a rising frame count,
 * before Input::BeginFrame turns what was fed into state. Events run strictly in list order
 * through m_next, and m_delay shifts those still to come whenever a tap or wait has to hold the
 * script up.
 */
#include "engine/platform/InputScript.h"

#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Report.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace eng {

namespace {
// Kind::Wait uses the same limit. At 1/60 s a frame it comes to 30 seconds.
constexpr long kTapPatience = 1800; // frames a tap waits for its object before it is dropped
constexpr long kMaxResize = 8192;   // a surface side, in pixels

// The words are views into the line, so they live only as long as the text they were cut from. A
// carriage return counts as a blank, which lets scripts with CRLF line ends parse like the others.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// What a script's key or pad name presses: a key, or (none inside) the back key.
std::optional<std::optional<Key>> ScriptKey(std::string_view name) {
    // The two levels of optional keep two answers apart: an empty inner value is a known name that
    // means the back key, while an empty outer one, returned after the loop, is an unknown name.
    static const std::pair<std::string_view, std::optional<Key>> kKeys[] = {
        {"back", std::nullopt}, {"escape", std::nullopt}, {"left", Key::Left},
        {"right", Key::Right},  {"up", Key::Up},          {"down", Key::Down},
        {"tab", Key::Tab},      {"enter", Key::Enter},    {"space", Key::Space},
    };
    for (const auto& [n, key] : kKeys)
        if (n == name) return key;
    return std::nullopt;
}

// A game controller's buttons feed the keys as the window feeds them: A is Space, Start is
// Enter, B is the back key.
std::optional<std::optional<Key>> ScriptPad(std::string_view name) {
    static const std::pair<std::string_view, std::optional<Key>> kButtons[] = {
        {"a", Key::Space},     {"b", std::nullopt}, {"start", Key::Enter}, {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up},     {"down", Key::Down},
    };
    for (const auto& [n, key] : kButtons)
        if (n == name) return key;
    return std::nullopt;
}

// The number must use up the whole word: "12px" stops at the "p", short of the end, and is
// refused.
template <class T> bool Number(std::string_view w, T& out) {
    auto [end, ec] = FromChars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size();
}
} // namespace

bool InputScript::Parse(std::string_view text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    int lineNo = 0;
    long lastFrame = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line may lack a newline; the text then becomes empty, which ends the loop after
        // this line.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        ScriptEvent e;
        e.line = lineNo;
        if (!Number(w[0], e.frame) || e.frame < 0)
            return fail("expected a frame number, got \"" + std::string(w[0]) + "\"");
        // Equal frames are allowed and run in the order written. Apply looks only at the next
        // event, so one with an earlier frame would come late, behind those before it.
        if (e.frame < lastFrame)
            return fail("frame " + std::to_string(e.frame) + " comes before frame " +
                        std::to_string(lastFrame));
        lastFrame = e.frame;
        if (w.size() < 2) return fail("expected an event after the frame number");
        std::string_view verb = w[1];
        auto position = [&]() {
            // "inf" and "nan" read as numbers too, but point nowhere on the screen.
            if (w.size() != 4 || !Number(w[2], e.position.x) || !Number(w[3], e.position.y) ||
                !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
                return false;
            e.hasPosition = true;
            return true;
        };
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
            if (!position()) return fail(std::string(verb) + " takes two finite coordinates X Y");
        } else if (verb == "up") {
            e.kind = ScriptEvent::Kind::Up;
            if (w.size() != 2 && !position()) return fail("up takes nothing or two finite coordinates X Y");
        } else if (verb == "key" || verb == "pad") {
            e.kind = verb == "key" ? ScriptEvent::Kind::Key : ScriptEvent::Kind::Pad;
            // The word count is tested first, because w[2] exists only when there are three words.
            // The name is looked up here only to refuse a bad one; Apply looks it up again when
            // the event plays.
            const bool known =
                w.size() == 3 && (verb == "key" ? ScriptKey(w[2]) : ScriptPad(w[2])).has_value();
            if (!known)
                return fail(verb == "key"
                                ? "key takes one of back, escape, left, right, up, down, tab, enter, space"
                                : "pad takes one of a, b, start, left, right, up, down");
            e.text = w[2];
        } else if (verb == "tap" || verb == "wait" || verb == "screenshot" || verb == "report") {
            e.kind = verb == "tap"          ? ScriptEvent::Kind::Tap
                     : verb == "wait"       ? ScriptEvent::Kind::Wait
                     : verb == "screenshot" ? ScriptEvent::Kind::Screenshot
                                            : ScriptEvent::Kind::Report;
            if (w.size() != 3)
                return fail(std::string(verb) + " takes one " +
                            (verb == "tap" || verb == "wait" ? "object name" : "file name"));
            e.text = w[2];
        } else if (verb == "resize") {
            e.kind = ScriptEvent::Kind::Resize;
            long width = 0, height = 0;
            if (w.size() != 4 || !Number(w[2], width) || !Number(w[3], height) || width < 1 || height < 1 ||
                width > kMaxResize || height > kMaxResize)
                return fail("resize takes a width and a height in pixels, 1 to " +
                            std::to_string(kMaxResize));
            // The size shares the pointer's float fields. Whole numbers up to 8192 are exact in a
            // float, so Apply's cast back to int gives the same size.
            e.position = {static_cast<float>(width), static_cast<float>(height)};
        } else if (verb == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
            if (w.size() != 2) return fail("quit takes nothing");
        } else {
            return fail("unknown event \"" + std::string(verb) + "\"");
        }
        out.push_back(std::move(e));
    }
    return true;
}

bool InputScript::Load(const std::string& file, std::string& error) {
    // A folder opens as a stream on some systems and then reads as nothing at all.
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream ss;
    // Inserting an empty stream buffer sets the fail bit on the receiving stream, so an empty file
    // is not copied. It is no error: it parses as a script without events.
    if (in.peek() != std::ifstream::traits_type::eof()) ss << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + file;
        return false;
    }
    // Parsing goes into a local list, because Parse clears its output first and leaves it partly
    // filled on a fault. A failed Load therefore keeps the current script and its position.
    std::vector<ScriptEvent> events;
    if (!Parse(ss.str(), events, error)) {
        error = file + ": " + error;
        return false;
    }
    SetEvents(std::move(events));
    return true;
}

// All progress is reset along with the list; a delay left over from an earlier script would
// otherwise push every new event back by that many frames.
void InputScript::SetEvents(std::vector<ScriptEvent> events) {
    m_events = std::move(events);
    m_next = 0;
    m_delay = 0;
    m_tapWaited = 0;
    m_releasePending = false;
}

void InputScript::Apply(long frame) {
    // The release owed by last frame's tap goes out before any event, so a second tap due now
    // presses after the first has let go.
    if (m_releasePending) {
        Input::FeedUp(m_releaseAt);
        m_releasePending = false;
    }
    // An event is due once its frame plus the delay is reached, so events missed earlier catch up
    // here. Example: a tap at frame 100 whose object appears at frame 130 fails on frames 100 to
    // 129, which raises m_delay to 30. It presses at 130, and an event written for frame 105 plays
    // at 135, still 5 frames after the tap.
    while (m_next < m_events.size() && m_events[m_next].frame + m_delay <= frame) {
        const ScriptEvent& e = m_events[m_next];
        switch (e.kind) {
        case ScriptEvent::Kind::Down:
            Input::FeedMove(e.position);
            Input::FeedDown(e.position);
            break;
        case ScriptEvent::Kind::Move:
            Input::FeedMove(e.position);
            break;
        case ScriptEvent::Kind::Up:
            if (e.hasPosition) Input::FeedMove(e.position);
            // Without coordinates the release happens where the pointer stood at the last
            // BeginFrame.
            Input::FeedUp(e.hasPosition ? e.position : Input::PointerPosition());
            break;
        case ScriptEvent::Kind::Key:
        case ScriptEvent::Kind::Pad: {
            // A press and its release in one frame: the key counts as pressed once.
            const auto key = e.kind == ScriptEvent::Kind::Key ? ScriptKey(e.text) : ScriptPad(e.text);
            // Two tests for the two optionals: the name is known, and it stands for a key rather
            // than the back key.
            if (key && *key) {
                Input::FeedKey(**key, true);
                Input::FeedKey(**key, false);
            } else {
                Input::FeedBack();
            }
            break;
        }
        case ScriptEvent::Kind::Tap: {
            Vec2 at;
            SceneObject* target = Engine::Get().FindObject(e.text);
            if (!target || !Engine::Get().LocateOnScreen(*target, at)) {
                // Adding one to the delay makes this same event due again next frame. The 1800th
                // failed try gives up instead: the tap is dropped with a warning, later events go
                // on in this same frame, and the 1799 frames of delay stay.
                if (++m_tapWaited < kTapPatience) {
                    ++m_delay;
                    return; // this and every later event wait a frame
                }
                Log::Warn("script line " + std::to_string(e.line) + ": no object \"" + e.text + "\" to tap");
                m_tapWaited = 0;
                break;
            }
            m_tapWaited = 0;
            Input::FeedMove(at);
            Input::FeedDown(at);
            m_releasePending = true;
            m_releaseAt = at;
            // The tap must be stepped over here, since the return skips the increment at the end
            // of the loop; without it the same tap would press again next frame.
            ++m_next;
            return; // the release comes on the next frame
        }
        case ScriptEvent::Kind::Wait:
            // Existing is enough here, whereas a tap must also find its object on screen. The wait
            // counter can be shared because only the event at m_next ever waits, and it is cleared
            // when that event ends.
            if (!Engine::Get().FindObject(e.text)) {
                if (++m_tapWaited < kTapPatience) {
                    ++m_delay;
                    return; // this and every later event wait a frame
                }
                Log::Warn("script line " + std::to_string(e.line) + ": no object \"" + e.text + "\" came");
            }
            m_tapWaited = 0;
            break;
        case ScriptEvent::Kind::Screenshot:
            Screenshot::Request(e.text);
            break;
        case ScriptEvent::Kind::Resize:
            Window::Resize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
            break;
        case ScriptEvent::Kind::Report:
            Report::Write(e.text, frame); // as things stand after the frames run so far
            break;
        case ScriptEvent::Kind::Quit:
            Engine::Get().RequestQuit();
            break;
        }
        ++m_next;
    }
}

} // namespace eng
