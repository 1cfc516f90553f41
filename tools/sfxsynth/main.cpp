// sfxsynth RECIPE OUT.ogg|OUT.wav: renders a sound recipe (see README.md) at 44100 Hz.
// sfxsynth --measure FILE.ogg...: prints each sound's length, level and seam, and the rules they break.
#include "tools/sfxsynth/Measure.h"
#include "tools/sfxsynth/Ogg.h"
#include "tools/sfxsynth/Recipe.h"
#include "tools/sfxsynth/Synth.h"
#include "tools/sfxsynth/Wav.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// One undecodable file ends the run with 1 before a report is printed, since the report is built
// from the complete list of sounds.
int MeasureFiles(int count, char** paths) {
    std::vector<sfx::Measurement> sounds;
    for (int i = 0; i < count; ++i) {
        sfx::Audio audio;
        int rate = 0;
        std::vector<std::pair<std::string, std::string>> tags;
        if (!sfx::DecodeOgg(paths[i], audio, rate, tags)) {
            std::fprintf(stderr, "sfxsynth: %s is not a readable Ogg Vorbis file\n", paths[i]);
            return 1;
        }
        sfx::Measurement m = sfx::Measure(audio, rate);
        m.name = std::filesystem::path(paths[i]).stem().string();
        // The key is matched exactly, case included. If the tag occurs twice the later one wins;
        // without it the role stays as Measure left it.
        for (const auto& [key, value] : tags)
            if (key == "ROLE") m.role = sfx::RoleFromName(value);
        sounds.push_back(m);
    }
    int failures = 0;
    std::fputs(sfx::Report(sounds, failures).c_str(), stdout);
    return failures == 0 ? 0 : 1;
}

// Looping is tested first, so a recipe that is both looped and quiet is tagged as music.
sfx::Role RoleOf(const sfx::Recipe& recipe) {
    if (recipe.loop) return sfx::Role::Music;
    return recipe.quiet ? sfx::Role::Quiet : sfx::Role::Effect;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the argument count check: "--measure" with a single file also gives argc 3
    // and would be taken for a recipe and its output.
    if (argc >= 2 && std::string(argv[1]) == "--measure") return MeasureFiles(argc - 2, argv + 2);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: sfxsynth RECIPE.txt OUT.ogg|OUT.wav\n       sfxsynth --measure FILE.ogg...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "sfxsynth: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    sfx::Recipe recipe;
    sfx::ParseError error;
    if (!sfx::ParseRecipe(text.str(), recipe, error)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], error.line, error.message.c_str());
        return 1;
    }
    sfx::Audio audio = sfx::Render(recipe);
    const std::string out = argv[2];
    std::vector<uint8_t> bytes;
    // The match is case-sensitive: any other ending, "OUT.WAV" included, takes the Ogg branch. The
    // recipe's bitrate and role are used in that branch alone.
    if (out.ends_with(".wav")) {
        bytes = sfx::EncodeWav(audio, sfx::kSampleRate);
    } else {
        sfx::OggSettings settings;
        settings.bitrate = recipe.bitrate;
        settings.tags.emplace_back("ROLE", sfx::RoleName(RoleOf(recipe)));
        if (!sfx::EncodeOgg(audio, settings, bytes)) {
            std::fprintf(stderr, "%s: the encoder refuses %d channel(s) at bitrate %d\n", argv[1],
                         audio.channels, recipe.bitrate);
            return 1;
        }
    }
    // The output is opened, and so truncated, only after parsing, rendering and encoding have
    // succeeded; an earlier failure leaves an existing file as it was.
    if (!sfx::WriteFile(out, bytes)) {
        std::fprintf(stderr, "sfxsynth: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
