// A parsed sound recipe: global mix settings plus every note of every voice, in time order
// of writing. The text format is described in README.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sfx {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Sound settings of a voice; each note keeps a copy of the settings it was written under.
struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5;        // square pulse width, 0..1
    double volume = 0.5;      // linear level
    double attack = 0.005;    // seconds
    double decay = 0.05;      // seconds
    double sustain = 0.7;     // level 0..1
    double release = 0.05;    // seconds
    double lowpass = 0;       // cutoff in Hz, 0 = off
    double resonance = 0.707; // filter Q
    double highpass = 0;      // cutoff in Hz, 0 = off
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones
    double dropSemitones = 0; // each note starts this much higher and falls to its pitch
    double dropTime = 0;      // seconds the fall takes
    double gate = 0.9;        // fraction of a sequenced note that is held
    double tempo = 120;       // beats per minute for note sequences
    int transpose = 0;        // semitones added to note names
    double pan = 0;           // place in a stereo field, -1 left .. 1 right
};

struct Note {
    Voice sound;
    double start = 0;   // seconds
    double held = 0;    // seconds before the release begins
    double freq = 440;  // Hz at the start
    double freqEnd = 0; // Hz at the end of the held part, 0 = no slide
};

struct Recipe {
    double length = 0;    // seconds, 0 = until the last tail ends
    bool loop = false;    // fold what rings past `length` back onto the start
    double peakDb = 1;    // normalise the loudest sample to this dBFS; above 0 = no normalising
    double gainDb = 0;    // extra gain after normalising
    double echoDelay = 0; // seconds, 0 = no echo
    double echoFeedback = 0;
    double reverbMix = 0;    // wet level of the room, 0 = none
    double reverbSize = 0.5; // 0 small and short .. 1 large and long
    double levelDb = 1;      // normalise the RMS level to this dBFS; above 0 = no normalising
    bool quiet = false;      // an effect meant to sound under the others (a soft tick)
    bool stereo = false;     // two channels, each voice placed by its `pan`
    int bitrate = 0;         // OGG nominal kbit/s, 0 = the encoder's quality default
    std::vector<Note> notes;
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Reads `text` into `out`. On failure returns false and fills `error` with the first bad line.
bool ParseRecipe(std::string_view text, Recipe& out, ParseError& error);

// Frequency of a note name such as "C4", "F#5" or "Bb3" (A4 = 440 Hz), shifted by `transpose`
// semitones; false when the name is not a note.
bool NoteFrequency(std::string_view name, int transpose, double& freq);

} // namespace sfx
