// sfxsynth RECIPE OUT.wav: renders a sound recipe (see README.md) to a 16-bit mono 44100 Hz WAV.
#include "tools/sfxsynth/Recipe.h"
#include "tools/sfxsynth/Synth.h"
#include "tools/sfxsynth/Wav.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxsynth RECIPE.txt OUT.wav\n");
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
    std::vector<float> samples = sfx::Render(recipe);
    if (!sfx::WriteFile(argv[2], sfx::EncodeWav(samples, sfx::kSampleRate))) {
        std::fprintf(stderr, "sfxsynth: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
