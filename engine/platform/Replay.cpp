/*
 * Turns a recorded run into line-based text and reads it back. ToText writes header lines, a line
 * with the frame total, one line per run of equal frames and a closing "end"; Parse walks the same
 * lines and switches from header to frames once it has seen the total. A frame line leaves out the
 * surface size when it equals the previous line's, so frame lines make sense only in order. The
 * helpers come in writing and reading halves, and a change to one half needs the same change in
 * the other.
 */
#include "engine/platform/Replay.h"

#include "engine/core/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

namespace {
// Parse compares the whole first line with this text, so a change here makes it refuse replays
// written before.
constexpr std::string_view kReplayMagic = "replay 1";

// Nine significant digits read back as the same float (the browser's library has no float to_chars).
std::string ReplayNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// The letters are joined into one word, or "-" when no flag is set: the reader splits the line at
// spaces and expects the flags as its fourth word.
std::string ReplayFlags(const ReplayFrame& f) {
    std::string s;
    if (f.down) s += 'd';
    if (f.held) s += 'h';
    if (f.up) s += 'u';
    if (f.back) s += 'b';
    if (f.paused) s += 'p';
    return s.empty() ? "-" : s;
}

std::string ReplayHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: as a negative char, byte 0xE9 would give a negative index after
    // the shift. Here it gives 'e' and then '9'.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool ReplayFromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // A pair such as "4g" converts without an error but stops after one digit, so the end
        // position is checked too.
        if (ec != std::errc() || end != hex.data() + i + 2) return false;
        out += static_cast<char>(value);
    }
    return true;
}

// The words are views into `line`, usable only while its text lives. A '\r' separates like a
// space, so lines with Windows endings read the same.
std::vector<std::string_view> ReplayWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T> bool ReplayRead(std::string_view word, T& out) {
    auto [end, ec] = FromChars(word.data(), word.data() + word.size(), out);
    // The number must use up the word: "12x" is refused, not read as 12.
    return ec == std::errc() && end == word.data() + word.size();
}

// Overload resolution picks this over the template for a float. strtof needs a terminating zero,
// which a view does not promise, hence the copy; "nan", "inf" and overflowing numbers fail the
// finite test.
bool ReplayRead(std::string_view word, float& out) {
    if (word.empty() || word.size() > 40) return false;
    const std::string text(word);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Reads time step, x, y and flags, then the optional words in any order. Only the size is taken
// over from `previous`; missing keys mean none. "0.0166666675 120 300 dh *5" gives five frames
// with the pointer down and held at (120, 300).
bool ReadReplayFrame(const std::vector<std::string_view>& w, const ReplayFrame& previous, ReplayFrame& f,
                     long& count) {
    if (w.size() < 4) return false;
    f = ReplayFrame();
    f.width = previous.width;
    f.height = previous.height;
    if (!ReplayRead(w[0], f.dt) || !ReplayRead(w[1], f.position.x) || !ReplayRead(w[2], f.position.y))
        return false;
    if (w[3] != "-")
        for (char c : w[3]) {
            bool* flag = c == 'd'   ? &f.down
                         : c == 'h' ? &f.held
                         : c == 'u' ? &f.up
                         : c == 'b' ? &f.back
                         : c == 'p' ? &f.paused
                                    : nullptr;
            // Refuses an unknown letter and also a repeated one, such as "dd".
            if (!flag || *flag) return false;
            *flag = true;
        }
    count = 1;
    for (size_t i = 4; i < w.size(); ++i) {
        std::string_view word = w[i];
        if (word.starts_with('*')) {
            // "*0" is refused because playback counts on each run holding at least one frame.
            if (!ReplayRead(word.substr(1), count) || count < 1) return false;
        } else if (word.starts_with('k')) { // "kPRESSED/HELD", the key bits
            const size_t slash = word.find('/');
            if (slash == std::string_view::npos || !ReplayRead(word.substr(1, slash - 1), f.keys) ||
                !ReplayRead(word.substr(slash + 1), f.keysHeld))
                return false;
        } else if (size_t x = word.find('x'); x != std::string_view::npos) {
            if (!ReplayRead(word.substr(0, x), f.width) || !ReplayRead(word.substr(x + 1), f.height) ||
                f.width <= 0 || f.height <= 0 || f.width > Replay::kMaxSide || f.height > Replay::kMaxSide)
                return false;
        } else {
            return false;
        }
    }
    return true;
}
} // namespace

void Replay::Add(const ReplayFrame& frame) {
    // A run that has reached the counter's limit is followed by a new one, as one more step would
    // wrap its count to 0.
    if (!runs.empty() && runs.back().frame == frame && runs.back().count < UINT32_MAX)
        ++runs.back().count;
    else
        runs.push_back({frame, 1});
}

uint64_t Replay::FrameCount() const {
    uint64_t count = 0;
    for (const ReplayRun& run : runs)
        count += run.count;
    return count;
}

std::string Replay::ToText() const {
    std::string text = std::string(kReplayMagic) + "\n";
    text += "version " + version + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    if (!lang.empty()) text += "lang " + lang + "\n";
    for (const auto& [name, value] : options)
        text += "option " + name + (value.empty() ? "" : " " + value) + "\n";
    for (const auto& [name, value] : about)
        text += "about " + name + " " + value + "\n";
    // An empty file leaves no hex word after its time, which is why Parse accepts a "file" line of
    // three words as well as four.
    for (const ReplayFile& f : files)
        text += "file " + f.name + " " + std::to_string(f.modified) + " " + ReplayHex(f.bytes) + "\n";
    text += "frames " + std::to_string(FrameCount()) + "\n";
    // Starts with a size of 0 by 0, so the first frame writes its real size, which Parse insists
    // on.
    ReplayFrame previous;
    for (const ReplayRun& run : runs) {
        const ReplayFrame& f = run.frame;
        text += ReplayNumber(f.dt) + " " + ReplayNumber(f.position.x) + " " + ReplayNumber(f.position.y) +
                " " + ReplayFlags(f);
        if (f.keys || f.keysHeld) text += " k" + std::to_string(f.keys) + "/" + std::to_string(f.keysHeld);
        if (f.width != previous.width || f.height != previous.height)
            text += " " + std::to_string(f.width) + "x" + std::to_string(f.height);
        if (run.count > 1) text += " *" + std::to_string(run.count);
        text += "\n";
        previous = f;
    }
    return text + "end\n";
}

// Clears `out` first and fills it while reading, so after a failure it holds the part read so far
// and should not be used.
bool Replay::Parse(std::string_view text, Replay& out, std::string& error) {
    out = Replay();
    int number = 0;
    if (text.size() > kMaxBytes) {
        error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return false;
    }
    size_t pos = 0;
    // Stays -1 through the header. The "frames" line sets it, and from then on a line is either a
    // frame or "end", so header lines have to come before it.
    long expected = -1;
    uint64_t held = 0; // frames read so far
    bool ended = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (pos < text.size() && !ended) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (number == 1) {
            // This line is compared whole instead of being split into words, so its '\r' has to be
            // removed here.
            if (line.ends_with('\r')) line.remove_suffix(1);
            if (line != kReplayMagic)
                return fail("not a replay (it should begin with \"" + std::string(kReplayMagic) + "\")");
            continue;
        }
        auto w = ReplayWords(line);
        if (w.empty()) continue;
        std::string_view key = w[0];
        if (expected >= 0) {
            if (key == "end") {
                ended = true;
                break;
            }
            ReplayFrame f;
            long count = 0;
            if (!ReadReplayFrame(w, out.runs.empty() ? ReplayFrame() : out.runs.back().frame, f, count))
                return fail("not a frame (time step, x, y, flags, [" + std::to_string(kMaxSide) + "x" +
                            std::to_string(kMaxSide) + " at most], [*count])");
            // There is no earlier frame to take the size from, and a width of 0 shows that the
            // line gave none.
            if (out.runs.empty() && f.width <= 0) return fail("the first frame needs the screen size");
            // `held` cannot exceed `expected`, so the subtraction does not wrap. With 10 announced
            // and 8 read, "*3" is refused because 3 is more than 2. The total is capped at
            // kMaxFrames, so the count also fits the 32 bits below.
            if (static_cast<uint64_t>(count) > static_cast<uint64_t>(expected) - held)
                return fail("more frames than announced");
            out.runs.push_back({f, static_cast<uint32_t>(count)});
            held += static_cast<uint64_t>(count);
        } else if (key == "version" && w.size() == 2) {
            out.version = std::string(w[1]);
        } else if (key == "seed" && w.size() == 2) {
            if (!ReplayRead(w[1], out.seed)) return fail("bad seed");
        } else if (key == "lang" && w.size() == 2) {
            out.lang = std::string(w[1]);
        } else if (key == "option" && (w.size() == 2 || w.size() == 3)) {
            out.options.emplace_back(std::string(w[1]), w.size() == 3 ? std::string(w[2]) : "");
        } else if (key == "about" && w.size() == 3) {
            out.about.emplace_back(std::string(w[1]), std::string(w[2]));
        } else if (key == "file" && (w.size() == 3 || w.size() == 4)) {
            ReplayFile f;
            f.name = std::string(w[1]);
            // RestoreSaveFiles joins this name to its folder, and such a name would lead somewhere
            // other than to a file directly inside it.
            if (f.name.find('/') != std::string::npos || f.name == "." || f.name == "..")
                return fail("a saved file's name may not hold a folder");
            if (!ReplayRead(w[2], f.modified) || (w.size() == 4 && !ReplayFromHex(w[3], f.bytes)))
                return fail("bad saved file");
            out.files.push_back(std::move(f));
        } else if (key == "frames" && w.size() == 2) {
            if (!ReplayRead(w[1], expected) || expected < 0) return fail("bad frame count");
            if (static_cast<uint64_t>(expected) > kMaxFrames)
                return fail("more than " + std::to_string(kMaxFrames) + " frames");
        } else {
            return fail("unknown line \"" + std::string(line.substr(0, 40)) + "\"");
        }
    }
    if (out.version.empty()) return fail("no version line");
    if (!ended) return fail("the replay is cut short (no \"end\" line)");
    // "end" is recognised only after a "frames" line, so `expected` is no longer -1 here.
    if (held != static_cast<uint64_t>(expected))
        return fail("the replay holds " + std::to_string(held) + " frames, not " + std::to_string(expected));
    return true;
}

} // namespace eng
