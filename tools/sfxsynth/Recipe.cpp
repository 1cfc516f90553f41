/*
 * Parses a line-based text recipe into a list of timed notes and the settings for the whole sound.
 * ParseRecipe feeds a Parser one line at a time and then calls Finish for the rules that need the
 * whole text. Voice commands change a current voice, and each note takes a copy of it, so a
 * setting affects just the notes after it. A time cursor, moved by notes, rests and tones, places
 * each event. The first failure stores its line and message and ends the parse.
 */
#include "tools/sfxsynth/Recipe.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace sfx {
namespace {

// Longest sound a recipe may ask for; keeps a typo from allocating gigabytes.
constexpr double kMaxSeconds = 120.0;

// The words are views into `line`, not copies. Counting '\r' as a blank lets files with Windows
// line ends parse the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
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

std::optional<double> ToNumber(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so "1.5x" fails. from_chars also accepts "inf" and "nan",
    // which isfinite turns away before any range check sees them.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Holds the state carried from line to line. It writes straight into the caller's recipe and error
// through references, so both must outlive it.
class Parser {
public:
    Parser(Recipe& out, ParseError& error) : m_Out(out), m_Error(error) {}

    bool Line(int number, std::string_view line);
    bool Finish();

private:
    // Always returns false, so a caller can report and leave in one statement. The line stored is
    // m_Line, which must be right before the call.
    bool Fail(std::string message) {
        m_Error.line = m_Line;
        m_Error.message = std::move(message);
        return false;
    }
    // Reads argument `i` of the current line into `value`, checking lo <= value <= hi.
    bool Arg(size_t i, double lo, double hi, double& value);
    bool Count(size_t lo, size_t hi);
    bool NeedVoice();
    bool Notes();
    bool AddNote(double start, double held, double freq, double freqEnd);

    Recipe& m_Out;
    ParseError& m_Error;
    // Views into the recipe text, replaced on each line; word 0 is the command and its arguments
    // start at 1.
    std::vector<std::string_view> m_Words;
    int m_Line = 0;
    // Remembered because the checks in Finish run after the last line, yet should point at the
    // command that caused the trouble.
    int m_LoopLine = 0;
    int m_LevelLine = 0;
    // The tempo a new voice starts with. It can change only before the first 'voice' line, since
    // m_InVoice is never cleared.
    double m_GlobalTempo = 120;
    bool m_InVoice = false;
    Voice m_Voice;
    double m_Cursor = 0; // seconds where the current voice's next event starts
};

// Counts the arguments without the command word. It has to run before Arg, which indexes m_Words
// without a bounds check.
bool Parser::Count(size_t lo, size_t hi) {
    size_t n = m_Words.size() - 1;
    if (n >= lo && n <= hi) return true;
    std::string want = lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi);
    return Fail("'" + std::string(m_Words[0]) + "' takes " + want + " value(s), got " + std::to_string(n));
}

// Both bounds are allowed values, and `value` is left alone on failure.
bool Parser::Arg(size_t i, double lo, double hi, double& value) {
    auto number = ToNumber(m_Words[i]);
    if (!number) return Fail("'" + std::string(m_Words[i]) + "' is not a number");
    if (*number < lo || *number > hi)
        return Fail("'" + std::string(m_Words[0]) + "' value " + std::string(m_Words[i]) + " is outside " +
                    std::to_string(lo) + " .. " + std::to_string(hi));
    value = *number;
    return true;
}

// Voice settings made before the first 'voice' line would be lost, because that command starts
// from a default voice; so they are refused.
bool Parser::NeedVoice() {
    if (m_InVoice) return true;
    return Fail("'" + std::string(m_Words[0]) + "' must follow a 'voice' line");
}

// Bounds the held time only; the voice's release is not counted. A `freqEnd` of 0 means no end
// frequency was given, which cannot clash with a real one because 'tone' accepts 1 and up.
bool Parser::AddNote(double start, double held, double freq, double freqEnd) {
    if (start + held > kMaxSeconds)
        return Fail("the sound would run past " + std::to_string(int(kMaxSeconds)) + " seconds");
    Note note;
    note.sound = m_Voice;
    note.start = start;
    note.held = held;
    note.freq = freq;
    note.freqEnd = freqEnd;
    m_Out.notes.push_back(note);
    return true;
}

// Adds the notes of one line, going through the words once per repeat. It moves m_Cursor as it
// goes, so the next 'notes' or 'tone' line continues where this one ends.
bool Parser::Notes() {
    size_t last = m_Words.size();
    int repeats = 1;
    std::string_view tail = m_Words.back();
    // A last word such as "x3" is a repeat count only if a note stands before it: "notes C4 x3"
    // plays C4 three times, while in "notes x3" the word is read as a pitch and rejected.
    if (last > 2 && tail.size() > 1 && tail[0] == 'x') {
        auto n = ToNumber(tail.substr(1));
        if (!n || *n < 1 || *n > 256 || *n != std::floor(*n))
            return Fail("bad repeat count '" + std::string(tail) + "'");
        repeats = int(*n);
        --last;
    }
    // At tempo 120 a beat lasts 0.5 seconds.
    double beatSeconds = 60.0 / m_Voice.tempo;
    for (int r = 0; r < repeats; ++r) {
        // Starts at 1 again in each repeat, so every pass has the same lengths even when the line
        // ends on a different one.
        double beats = 1;
        for (size_t i = 1; i < last; ++i) {
            std::string_view word = m_Words[i];
            size_t colon = word.find(':');
            std::string_view pitch = word.substr(0, colon);
            // A length holds for the following words until another is given: in "C4:2 E4 G4:1"
            // both C4 and E4 last two beats.
            if (colon != std::string_view::npos) {
                auto n = ToNumber(word.substr(colon + 1));
                if (!n || *n <= 0 || *n > 64) return Fail("bad length in '" + std::string(word) + "'");
                beats = *n;
            }
            double seconds = beats * beatSeconds;
            if (pitch != "r") {
                // A chord is note names joined by '+', all starting together.
                size_t from = 0;
                // The `<=` lets a trailing '+' yield an empty last name, which NoteFrequency
                // refuses, so "C4+" is an error and not a plain C4.
                while (from <= pitch.size()) {
                    size_t plus = pitch.find('+', from);
                    std::string_view one =
                        pitch.substr(from, plus == std::string_view::npos ? plus : plus - from);
                    double freq = 0;
                    if (!NoteFrequency(one, m_Voice.transpose, freq))
                        return Fail("'" + std::string(one) + "' is not a note name (like C4, F#5, Bb3 or r)");
                    // The gate shortens the sound but not the step to the next note: one beat at
                    // tempo 120 with gate 0.8 is held for 0.4 seconds while the cursor moves 0.5.
                    if (!AddNote(m_Cursor, seconds * m_Voice.gate, freq, 0)) return false;
                    if (plus == std::string_view::npos) break;
                    from = plus + 1;
                }
            }
            // Moves once per word, after the whole chord, so its notes share a start. Rests take
            // this path too, which is why the time limit is checked again here.
            m_Cursor += seconds;
            if (m_Cursor > kMaxSeconds)
                return Fail("the sound would run past " + std::to_string(int(kMaxSeconds)) + " seconds");
        }
    }
    return true;
}

// Handles one line and returns false after recording an error. In each branch the checks run left
// to right and stop at the first failure, so Count guards the Arg calls and nothing is stored
// until all of them pass.
bool Parser::Line(int number, std::string_view line) {
    m_Line = number;
    // A comment starts at a '#' that begins a word; inside a word it is a sharp (F#4).
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line = line.substr(0, i);
            break;
        }
    }
    m_Words = SplitWords(line);
    if (m_Words.empty()) return true;
    std::string_view cmd = m_Words[0];
    double a = 0, b = 0, c = 0, d = 0;

    if (cmd == "length") {
        if (!Count(1, 1) || !Arg(1, 0.001, kMaxSeconds, a)) return false;
        m_Out.length = a;
    } else if (cmd == "loop") {
        if (!Count(0, 0)) return false;
        m_Out.loop = true;
        m_LoopLine = number;
    } else if (cmd == "peak") {
        if (!Count(1, 1) || !Arg(1, -60, 0, a)) return false;
        m_Out.peakDb = a;
    } else if (cmd == "level") {
        if (!Count(1, 1) || !Arg(1, -60, -1, a)) return false;
        m_Out.levelDb = a;
        m_LevelLine = number;
    } else if (cmd == "quiet") {
        if (!Count(0, 0)) return false;
        m_Out.quiet = true;
    } else if (cmd == "stereo") {
        if (!Count(0, 0)) return false;
        m_Out.stereo = true;
    } else if (cmd == "bitrate") {
        if (!Count(1, 1) || !Arg(1, 32, 320, a)) return false;
        m_Out.bitrate = int(a);
    } else if (cmd == "gain") {
        if (!Count(1, 1) || !Arg(1, -60, 24, a)) return false;
        m_Out.gainDb = a;
    } else if (cmd == "echo") {
        if (!Count(2, 2) || !Arg(1, 0.001, 2, a) || !Arg(2, 0, 0.9, b)) return false;
        m_Out.echoDelay = a;
        m_Out.echoFeedback = b;
    } else if (cmd == "reverb") {
        if (!Count(1, 2) || !Arg(1, 0, 4, a)) return false;
        // The size is optional; three words mean the command plus two values.
        b = 0.5;
        if (m_Words.size() == 3 && !Arg(2, 0, 1, b)) return false;
        m_Out.reverbMix = a;
        m_Out.reverbSize = b;
    } else if (cmd == "tempo") {
        if (!Count(1, 1) || !Arg(1, 1, 1000, a)) return false;
        // Inside a voice the tempo changes for that voice's following notes only; the next voice
        // goes back to the global one.
        if (m_InVoice)
            m_Voice.tempo = a;
        else
            m_GlobalTempo = a;
    } else if (cmd == "voice") {
        if (!Count(0, 0)) return false;
        m_InVoice = true;
        // Nothing carries over from the voice before except the global tempo, and the cursor
        // returns to 0, so voices sound together and not one after another.
        m_Voice = Voice();
        m_Voice.tempo = m_GlobalTempo;
        m_Cursor = 0;
    } else if (cmd == "wave") {
        if (!NeedVoice() || !Count(1, 1)) return false;
        std::string_view w = m_Words[1];
        if (w == "sine")
            m_Voice.wave = Wave::Sine;
        else if (w == "triangle")
            m_Voice.wave = Wave::Triangle;
        else if (w == "square")
            m_Voice.wave = Wave::Square;
        else if (w == "saw")
            m_Voice.wave = Wave::Saw;
        else if (w == "noise")
            m_Voice.wave = Wave::Noise;
        else
            return Fail("unknown wave '" + std::string(w) + "' (sine, triangle, square, saw, noise)");
    } else if (cmd == "duty") {
        if (!NeedVoice() || !Count(1, 1) || !Arg(1, 0.01, 0.99, a)) return false;
        m_Voice.duty = a;
    } else if (cmd == "volume") {
        if (!NeedVoice() || !Count(1, 1) || !Arg(1, 0, 4, a)) return false;
        m_Voice.volume = a;
    } else if (cmd == "env") {
        if (!NeedVoice() || !Count(4, 4) || !Arg(1, 0, 30, a) || !Arg(2, 0, 30, b) || !Arg(3, 0, 1, c) ||
            !Arg(4, 0, 30, d))
            return false;
        m_Voice.attack = a;
        m_Voice.decay = b;
        m_Voice.sustain = c;
        m_Voice.release = d;
    } else if (cmd == "lowpass") {
        if (!NeedVoice() || !Count(1, 2) || !Arg(1, 0, 20000, a)) return false;
        b = 0.707;
        if (m_Words.size() == 3 && !Arg(2, 0.1, 20, b)) return false;
        m_Voice.lowpass = a;
        m_Voice.resonance = b;
    } else if (cmd == "highpass") {
        if (!NeedVoice() || !Count(1, 1) || !Arg(1, 0, 20000, a)) return false;
        m_Voice.highpass = a;
    } else if (cmd == "vibrato") {
        if (!NeedVoice() || !Count(2, 2) || !Arg(1, 0, 50, a) || !Arg(2, 0, 12, b)) return false;
        m_Voice.vibratoRate = a;
        m_Voice.vibratoDepth = b;
    } else if (cmd == "pitchdrop") {
        if (!NeedVoice() || !Count(2, 2) || !Arg(1, -48, 48, a) || !Arg(2, 0, 10, b)) return false;
        m_Voice.dropSemitones = a;
        m_Voice.dropTime = b;
    } else if (cmd == "pan") {
        if (!NeedVoice() || !Count(1, 1) || !Arg(1, -1, 1, a)) return false;
        m_Voice.pan = a;
    } else if (cmd == "gate") {
        if (!NeedVoice() || !Count(1, 1) || !Arg(1, 0.01, 1, a)) return false;
        m_Voice.gate = a;
    } else if (cmd == "transpose") {
        if (!NeedVoice() || !Count(1, 1) || !Arg(1, -48, 48, a)) return false;
        // Arg accepts fractions, so 1.5 is refused here instead of being cut to 1 by the cast.
        if (a != std::floor(a)) return Fail("'transpose' takes whole semitones");
        m_Voice.transpose = int(a);
    } else if (cmd == "at") {
        if (!NeedVoice() || !Count(1, 1) || !Arg(1, 0, kMaxSeconds, a)) return false;
        // Sets an absolute time in seconds and may go backwards, so one voice can overlap its own
        // notes.
        m_Cursor = a;
    } else if (cmd == "tone") {
        if (!NeedVoice() || !Count(2, 3) || !Arg(1, 1, 22000, a) || !Arg(2, 0.0001, kMaxSeconds, b))
            return false;
        // Without a third value the end frequency stays 0. Unlike 'notes', a tone ignores the
        // gate: it is held for all of `b` seconds.
        c = 0;
        if (m_Words.size() == 4 && !Arg(3, 1, 22000, c)) return false;
        if (!AddNote(m_Cursor, b, a, c)) return false;
        m_Cursor += b;
    } else if (cmd == "notes") {
        if (!NeedVoice()) return false;
        if (m_Words.size() < 2) return Fail("'notes' needs at least one note");
        return Notes();
    } else {
        return Fail("unknown command '" + std::string(cmd) + "'");
    }
    return true;
}

// Checks the rules that span several lines, so the order of commands in the recipe doesn't matter
// to them.
bool Parser::Finish() {
    // The 'length' command accepts nothing under 0.001, so a length of 0 or less means none was
    // given.
    if (m_Out.loop && m_Out.length <= 0) {
        m_Line = m_LoopLine;
        return Fail("'loop' needs a 'length'");
    }
    // Both commands accept only values up to 0, so two values at or below 0 mean both were used.
    if (m_Out.levelDb <= 0 && m_Out.peakDb <= 0) {
        m_Line = m_LevelLine;
        return Fail("'level' and 'peak' both set the loudness; keep one");
    }
    if (m_Out.notes.empty()) {
        // No single command is to blame, so the error carries the number of the last line read.
        return Fail("the recipe makes no sound (no 'tone' or 'notes')");
    }
    return true;
}

} // namespace

// Reads a letter, an optional '#' or 'b', and an octave from 0 to 9. `freq` is written only on
// success.
bool NoteFrequency(std::string_view name, int transpose, double& freq) {
    if (name.size() < 2) return false;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = char(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // Only the second character can be an accidental, so "bb3" is B flat in octave 3 and "b3" is
    // plain B.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // Refuses a missing octave, as in "C#", and anything left after the digits.
    if (i == name.size() || ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9)
        return false;
    // A4 gives 5 * 12 + 9 = 69 and so 440 Hz; C4 gives 60, about 261.63 Hz. A flat C needs no
    // special case: Cb4 gives 59, the same as B3.
    int midi = (octave + 1) * 12 + semitone + transpose;
    freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Clears both outputs first, so nothing from an earlier call remains. After a failure `out` holds
// whatever was parsed before the bad line.
bool ParseRecipe(std::string_view text, Recipe& out, ParseError& error) {
    out = Recipe();
    error = ParseError();
    Parser parser(out, error);
    int number = 0;
    size_t pos = 0;
    // The `<=` gives even an empty text one line, and a text ending in a newline one more empty
    // line, which Line accepts. After the last line `pos` is one past the size, which ends the
    // loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (!parser.Line(number, text.substr(pos, end - pos))) return false;
        pos = end + 1;
    }
    return parser.Finish();
}

} // namespace sfx
