/*
 * Drives the tool through its public functions: recipe text goes into ParseRecipe, the notes into
 * Render, and the samples into the WAV and Ogg encoders or into Measure. Most tests write a small
 * recipe inline and compare the result with numbers that can be worked out from it, such as frame
 * counts at 44100 Hz or levels in dBFS. Two tests depend on the recipe files in COOKIE_SOUND_DIR,
 * and the Ogg round trip needs a writable temporary directory. The report rules are tested on
 * hand-made measurements, without any audio.
 */
#include "tools/sfxsynth/Measure.h"
#include "tools/sfxsynth/Ogg.h"
#include "tools/sfxsynth/Recipe.h"
#include "tools/sfxsynth/Synth.h"
#include "tools/sfxsynth/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Each byte is widened to uint32_t before the shift, because a plain uint8_t becomes a signed int
// and a top byte of 0x80 or more would not fit after shifting by 24. There is no bounds check, so
// the caller has to assert the buffer's size first.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Takes magnitudes, so a negative swing counts as much as a positive one; an empty vector gives 0.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(SfxRecipe, RefusesBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"voice\nwave sinus\ntone 440 0.1", 2, "unknown wave 'sinus'"},
        {"# comment\n\ntone 440 0.1", 3, "must follow a 'voice'"},
        {"voice\ntone 440", 2, "takes 2 to 3 value(s)"},
        {"voice\ntone abc 0.1", 2, "'abc' is not a number"},
        {"voice\nenv 0.1 0.1 1.5 0.1\ntone 440 0.1", 2, "outside"},
        {"voice\nnotes C4 H4 E4", 2, "'H4' is not a note name"},
        {"voice\nnotes C4:0 E4", 2, "bad length"},
        {"voice\nnotes C4 x0", 2, "bad repeat count"},
        {"voice\ntone 440 0.1\nfrobnicate 3", 3, "unknown command 'frobnicate'"},
        {"loop\nvoice\ntone 440 0.1", 1, "'loop' needs a 'length'"},
        {"voice\nwave sine\n", 3, "makes no sound"},
        {"voice\nat 119\ntone 440 5", 3, "past 120 seconds"},
        {"voice\ntempo 60\nnotes C4:64 x200", 3, "past 120 seconds"},
        {"voice\npan 1.5\ntone 440 0.1", 2, "outside"},
        {"level -20\npeak -6\nvoice\ntone 440 0.1", 1, "keep one"},
        {"level -0.5\nvoice\ntone 440 0.1", 1, "outside"},
    };
    for (const Case& c : cases) {
        sfx::Recipe recipe;
        sfx::ParseError error;
        EXPECT_FALSE(sfx::ParseRecipe(c.text, recipe, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        // The message is matched as a fragment, so the wording around it may change without
        // breaking the case.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " -> " << error.message;
    }
}

// C4 lies nine semitones below A4, so its frequency is 440 * 2^(-9/12) = 261.6256 Hz. Letter case
// does not matter, and a transpose of 12 either way doubles or halves the result.
TEST(SfxRecipe, NoteNames) {
    struct Case {
        const char* name;
        int transpose;
        double freq; // 0 = not a note
    } cases[] = {
        {"A4", 0, 440.0},     {"C4", 0, 261.6256}, {"c4", 0, 261.6256}, {"F#5", 0, 739.9888},
        {"Bb3", 0, 233.0819}, {"A4", 12, 880.0},   {"A4", -12, 220.0},  {"H4", 0, 0},
        {"C", 0, 0},          {"C10", 0, 0},       {"C#", 0, 0},        {"C4x", 0, 0},
    };
    for (const Case& c : cases) {
        double freq = 0;
        bool ok = sfx::NoteFrequency(c.name, c.transpose, freq);
        // Comparing the two conditions catches a bad name that is accepted as well as a good one
        // that is refused.
        EXPECT_EQ(ok, c.freq > 0) << c.name;
        if (ok) {
            EXPECT_NEAR(freq, c.freq, 0.01) << c.name;
        }
    }
}

TEST(SfxRecipe, SequencesFollowTempoChordsAndRepeats) {
    sfx::Recipe recipe;
    sfx::ParseError error;
    ASSERT_TRUE(sfx::ParseRecipe(
        "tempo 120 # two beats a second\nvoice\ngate 1\nnotes C4:1 r E4+G#4:0.5 x2 #x\n", recipe, error))
        << error.message;
    // Per repeat: C4 at 0 (0.5 s), rest (0.5 s, sticky length 1 beat), E4 and G4 together at 1.0 for 0.25 s.
    ASSERT_EQ(recipe.notes.size(), 6u);
    // A beat lasts 0.5 s at tempo 120, so one pass takes 0.5 + 0.5 + 0.25 = 1.25 s and the second
    // pass repeats the first three starts 1.25 s later. The rest adds time but no note, and the
    // two chord notes share a start.
    const double starts[] = {0, 1.0, 1.0, 1.25, 2.25, 2.25};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(recipe.notes[i].start, starts[i]) << i;
    // With gate 1 a note is held for its full length; the default gate of 0.9 would give 0.45 s
    // here.
    EXPECT_DOUBLE_EQ(recipe.notes[0].held, 0.5);
    EXPECT_DOUBLE_EQ(recipe.notes[1].held, 0.25);
    EXPECT_NEAR(recipe.notes[2].freq, 415.30, 0.01); // the sharp is not a comment
}

// The note rings for 0.3 s, 0.2 held plus 0.1 release, so the 0.5 s length makes Cut pad with
// silence instead of shortening.
TEST(SfxSynth, KnownRecipeMakesTheExpectedWav) {
    sfx::Recipe recipe;
    sfx::ParseError error;
    ASSERT_TRUE(sfx::ParseRecipe("length 0.5\npeak -6\nvoice\nenv 0.01 0.05 0.5 0.1\ntone 440 0.2 880\n",
                                 recipe, error))
        << error.message;
    sfx::Audio audio = sfx::Render(recipe);
    const std::vector<float>& samples = audio.samples;
    ASSERT_EQ(audio.channels, 1);
    ASSERT_EQ(samples.size(), 22050u);
    // 10^(-6/20) is 0.5012, which is below the limiter's knee at 0.6310, so the normalised peak
    // comes through unchanged.
    EXPECT_NEAR(Peak(samples), 0.5012, 0.001); // -6 dBFS
    EXPECT_EQ(samples.back(), 0.0f);           // silence after the release
    EXPECT_NE(samples[2205], 0.0f);            // sounding at 50 ms

    std::vector<uint8_t> wav = sfx::EncodeWav(audio, sfx::kSampleRate);
    // Asserted, not just expected, because the reads below index straight into the buffer.
    ASSERT_EQ(wav.size(), 44u + 22050u * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, eight bytes together.
    EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Read16(wav, 20), 1);      // PCM
    EXPECT_EQ(Read16(wav, 22), 1);      // mono
    EXPECT_EQ(Read32(wav, 24), 44100u); // rate
    EXPECT_EQ(Read16(wav, 34), 16);     // bits
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(Read32(wav, 40), 22050u * 2);
}

TEST(SfxSynth, LengthCutsOrFoldsTheTail) {
    // Without a length the sound lasts its held time plus release.
    sfx::Recipe recipe;
    sfx::ParseError error;
    ASSERT_TRUE(sfx::ParseRecipe("voice\nenv 0 0 1 0.1\ntone 441 0.1\n", recipe, error));
    // 0.1 s held plus 0.1 s release is 0.2 s, or 8820 frames.
    EXPECT_EQ(sfx::Render(recipe).samples.size(), 8820u);

    // A looped sound keeps exactly its length and what rings past the end comes back at the start.
    const char* looped = "length 1\nloop\nvoice\nwave triangle\nenv 0 0 1 0.5\nat 0.9\ntone 441 0.1\n";
    ASSERT_TRUE(sfx::ParseRecipe(looped, recipe, error));
    std::vector<float> loop = sfx::Render(recipe).samples;
    ASSERT_EQ(loop.size(), 44100u);
    float head = 0;
    // The looped note is held from 0.9 to 1.0 s, so its 0.5 s release lies wholly past the length.
    // Cut adds those samples back from index 0, and the first 4410 frames cover the loudest 0.1 s
    // of them.
    for (size_t i = 0; i < 4410; ++i)
        head = std::max(head, std::abs(loop[i]));
    EXPECT_GT(head, 0.05f);
}

TEST(SfxSynth, EveryGameRecipeRendersWithoutClipping) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(COOKIE_SOUND_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        ++count;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sfx::Recipe recipe;
        sfx::ParseError error;
        // Stops at the first recipe that fails to parse, naming the file and line, as there would
        // be nothing sound to render from it.
        ASSERT_TRUE(sfx::ParseRecipe(text.str(), recipe, error))
            << entry.path() << ":" << error.line << ": " << error.message;
        std::vector<float> samples = sfx::Render(recipe).samples;
        EXPECT_GT(samples.size(), 0u) << entry.path();
        float peak = Peak(samples);
        // Catches a recipe that parses and renders but is next to silent. The upper bound is
        // looser than the limiter's own ceiling of 0.7943.
        EXPECT_GT(peak, 0.05f) << entry.path();
        EXPECT_LT(peak, 0.99f) << entry.path(); // never at full scale
    }
    // Keeps the test from passing on an empty or wrong directory. It has to be updated whenever a
    // .txt recipe is added to or removed from that directory.
    EXPECT_EQ(count, 17);
}

TEST(SfxSynth, StereoPlacesEachVoiceByItsPan) {
    sfx::Recipe recipe;
    sfx::ParseError error;
    ASSERT_TRUE(sfx::ParseRecipe("stereo\nvoice\npan -1\ntone 440 0.1\nvoice\npan 0\nat 0.2\ntone 440 0.1\n",
                                 recipe, error))
        << error.message;
    sfx::Audio audio = sfx::Render(recipe);
    ASSERT_EQ(audio.channels, 2);
    float left = 0, right = 0, centreLeft = 0, centreRight = 0;
    // Frame 8820 is 0.2 s, where the second note begins. The first has ended by 0.15 s, release
    // included, so the two halves hold one note each and can be measured apart.
    for (size_t i = 0; i < audio.Frames(); ++i) {
        float l = std::abs(audio.samples[2 * i]), r = std::abs(audio.samples[2 * i + 1]);
        (i < 8820 ? left : centreLeft) = std::max(i < 8820 ? left : centreLeft, l);
        (i < 8820 ? right : centreRight) = std::max(i < 8820 ? right : centreRight, r);
    }
    EXPECT_GT(left, 0.1f);
    EXPECT_LT(right, 1e-6f);                                // hard left: nothing on the right
    EXPECT_NEAR(centreLeft, centreRight, 1e-4f);            // the centre is even
    // Pan -1 gives the left channel a gain of sqrt(2) and pan 0 gives both channels 1, hence the
    // ratio. The tolerance has to absorb the limiter: at the default volume of 0.5 the hard-left
    // peak of about 0.707 is over the knee and comes out near 0.70, while the centre peak of 0.5
    // is untouched.
    EXPECT_NEAR(centreLeft, left / std::sqrt(2.0f), 0.01f); // at equal power
}

TEST(SfxSynth, ReverbRingsOnAndHighPassRemovesTheLows) {
    // Returns the sample count and the peak from `from` seconds to the end; a start past the end
    // gives a peak of 0. The recipes are mono, so a sample index is also a frame index.
    // ASSERT_TRUE cannot be used inside, as it returns without a value.
    auto tailLevel = [](const char* text, double from) {
        sfx::Recipe recipe;
        sfx::ParseError error;
        EXPECT_TRUE(sfx::ParseRecipe(text, recipe, error)) << error.message;
        std::vector<float> samples = sfx::Render(recipe).samples;
        float peak = 0;
        for (size_t i = size_t(from * sfx::kSampleRate); i < samples.size(); ++i)
            peak = std::max(peak, std::abs(samples[i]));
        return std::pair(samples.size(), peak);
    };
    // The dry note ends at 0.15 s; with a room it still sounds half a second later.
    auto [dryLength, dryTail] = tailLevel("voice\nenv 0 0 1 0.05\ntone 440 0.1\n", 0.15);
    auto [wetLength, wetTail] = tailLevel("reverb 0.5 0.6\nvoice\nenv 0 0 1 0.05\ntone 440 0.1\n", 0.65);
    // An exact zero is right here: from 0.15 s on at most the last sample is left, and FadeEnds
    // multiplies that one by 0.
    EXPECT_EQ(dryTail, 0.0f);
    // Reverb extends the mix by the ring time of its longest comb, capped at four seconds, and
    // this recipe has no length to cut it back.
    EXPECT_GT(wetLength, dryLength + size_t(sfx::kSampleRate));
    EXPECT_GT(wetTail, 1e-3f);
    // A looped sound keeps its length: the room's tail comes back at the start.
    auto [loopLength, loopHead] =
        tailLevel("length 0.5\nloop\nreverb 0.5 0.6\nvoice\nat 0.3\ntone 440 0.1\n", 0.0);
    EXPECT_EQ(loopLength, size_t(sfx::kSampleRate / 2));

    // Measuring from 0.1 s skips the onset, where the attack itself contains higher frequencies
    // that get through the filter.
    auto [lowLength, lowPeak] = tailLevel("voice\nhighpass 4000\ntone 100 0.5\n", 0.1);
    auto [highLength, highPeak] = tailLevel("voice\nhighpass 4000\ntone 8000 0.5\n", 0.1);
    // A two-pole high-pass falls by about 12 dB per octave. 100 Hz is a fortieth of the cutoff, so
    // it is weakened roughly 1600 times, far beyond the factor of 100 asked for, while 8000 Hz
    // passes almost whole.
    EXPECT_LT(lowPeak, highPeak * 0.01f);
}

TEST(SfxSynth, LevelSetsTheRmsAndPeaksStayUnderTheCeiling) {
    // A spiky sound (short clicks in silence) pushed to a loud level: the RMS lands near the
    // target while the limiter keeps every sample under -2 dBFS.
    sfx::Recipe recipe;
    sfx::ParseError error;
    ASSERT_TRUE(sfx::ParseRecipe("level -12\nvoice\nenv 0.001 0.1 0.1 0.05\ntempo 300\nnotes C5:1 r:1 x10\n",
                                 recipe, error))
        << error.message;
    sfx::Audio audio = sfx::Render(recipe);
    sfx::Measurement m = sfx::Measure(audio, sfx::kSampleRate);
    // The limiter's curve approaches 0.7943, about -2.00 dBFS, without passing it, so this bound
    // leaves a hundredth of a dB for rounding.
    EXPECT_LT(m.peakDb, -1.99);
    EXPECT_NEAR(m.rmsDb, -12, 0.5);
    EXPECT_LT(m.edgeLevel, 0.002); // faded in and out

    ASSERT_TRUE(sfx::ParseRecipe("level -20\nvoice\nwave triangle\ntone 441 1\n", recipe, error));
    // A level of -20 dBFS is an RMS of 0.1. The triangle's peak then stays around 0.25, well below
    // the knee, so LevelScale returns its plain ratio without searching, and the tolerance can be
    // tighter than above.
    EXPECT_NEAR(sfx::Measure(sfx::Render(recipe), sfx::kSampleRate).rmsDb, -20,
                0.1); // no limiting below the knee
}

TEST(SfxOgg, RoundTripKeepsLengthChannelsLevelAndRole) {
    sfx::Recipe recipe;
    sfx::ParseError error;
    ASSERT_TRUE(sfx::ParseRecipe("stereo\nlength 1.5\nloop\nlevel -18\nvoice\npan -0.5\nwave triangle\n"
                                 "env 0.01 0.1 0.8 0.3\ntempo 120\nnotes C4 E4 G4\n",
                                 recipe, error))
        << error.message;
    sfx::Audio audio = sfx::Render(recipe);
    sfx::OggSettings settings;
    settings.bitrate = 64;
    settings.tags.emplace_back("ROLE", "music");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sfx::EncodeOgg(audio, settings, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("sfx_roundtrip_" + std::to_string(::getpid()) + ".ogg");
    ASSERT_TRUE(sfx::WriteFile(file.string(), bytes));

    sfx::Audio decoded;
    int rate = 0;
    std::vector<std::pair<std::string, std::string>> tags;
    ASSERT_TRUE(sfx::DecodeOgg(file.string(), decoded, rate, tags));
    std::filesystem::remove(file);
    EXPECT_EQ(rate, sfx::kSampleRate);
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.Frames(), audio.Frames()); // sample-exact, so a loop keeps its seam
    // Vorbis is lossy, so the level is compared within half a dB and the samples themselves are
    // not compared.
    EXPECT_NEAR(sfx::Measure(decoded, rate).rmsDb, -18, 0.5);
    EXPECT_NE(std::find(tags.begin(), tags.end(), std::pair<std::string, std::string>("ROLE", "music")),
              tags.end());

    std::vector<std::pair<std::string, std::string>> none;
    // A recipe is plain text, so the decoder has to refuse it by returning false.
    EXPECT_FALSE(sfx::DecodeOgg(COOKIE_SOUND_DIR "/kakon.txt", decoded, rate, none));
}

TEST(SfxMeasure, ReportFlagsEachBrokenRule) {
    // Builds a measurement with a fixed step limit of 0.05. For effects the last argument also
    // becomes the edge level, which is how a case breaks the silence rule; music gets a fixed edge
    // of 0.1, since a loop may start and end while sounding.
    auto sound = [](const char* name, sfx::Role role, double rms, double peak, double seconds, int channels,
                    double seam) {
        sfx::Measurement m;
        m.name = name;
        m.role = role;
        m.rmsDb = rms;
        m.peakDb = peak;
        m.seconds = seconds;
        m.channels = channels;
        m.seamJump = seam;
        m.edgeLevel = role == sfx::Role::Music ? 0.1 : seam;
        m.stepLimit = 0.05;
        return m;
    };
    using sfx::Role;
    std::vector<sfx::Measurement> good = {
        sound("a", Role::Effect, -18, -6, 0.3, 1, 0),     sound("b", Role::Effect, -19, -5, 0.2, 1, 0),
        sound("c", Role::Effect, -17.5, -4, 0.5, 1, 0),   sound("tick", Role::Quiet, -26, -12, 0.1, 1, 0),
        sound("song", Role::Music, -24, -4, 70, 2, 0.01),
    };
    // Starts at -1 so that the check for 0 fails if Report leaves the count unset.
    int failures = -1;
    std::string report = sfx::Report(good, failures);
    EXPECT_EQ(failures, 0) << report;

    // The expected distances follow from the middle effect level. With a at -15 the effects are
    // -19, -17.5 and -15, so a stands 2.50 dB above the middle one. In the unchanged set the
    // middle is -18, so a song at -19 sits 1.00 dB under it.
    struct Case {
        size_t index;
        sfx::Measurement changed;
        const char* message;
    } cases[] = {
        {0, sound("a", Role::Effect, -15, -6, 0.3, 1, 0), "a is +2.50 dB"},
        {1, sound("b", Role::Effect, -19, -0.5, 0.2, 1, 0), "b peaks at -0.50"},
        {2, sound("c", Role::Effect, -17.5, -4, 0.5, 1, 0.2), "c does not start and end at silence"},
        {3, sound("tick", Role::Quiet, -12, -3, 0.1, 1, 0), "tick is marked quiet"},
        {4, sound("song", Role::Music, -24, -4, 30, 2, 0.01), "song lasts 30.0 s"},
        {4, sound("song", Role::Music, -24, -4, 70, 1, 0.01), "song is not stereo"},
        {4, sound("song", Role::Music, -24, -4, 70, 2, 0.3), "song clicks where it loops"},
        {4, sound("song", Role::Music, -19, -4, 70, 2, 0.01), "song sits 1.00 dB under"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one broken sound from leaking into the next, so exactly one
        // failure is expected each time, even where the change also shifts the level the others
        // are compared with.
        std::vector<sfx::Measurement> sounds = good;
        sounds[c.index] = c.changed;
        report = sfx::Report(sounds, failures);
        EXPECT_EQ(failures, 1) << report;
        EXPECT_NE(report.find(std::string("FAIL ") + c.message), std::string::npos) << report;
    }
}

} // namespace
