// Loudness and seam figures of a rendered or decoded sound, and the checks the game's sounds keep.
#pragma once

#include "tools/sfxsynth/Synth.h"

#include <string>
#include <vector>

namespace sfx {

enum class Role { Effect, Quiet, Music };

struct Measurement {
    std::string name;
    Role role = Role::Effect;
    double seconds = 0;
    int channels = 1;
    double peakDb = -120; // loudest sample, dBFS
    double rmsDb = -120;  // over the whole sound and every channel, dBFS
    double seamJump = 0;  // largest jump between the last and the first frame, any channel
    double stepLimit = 0; // a jump the sound itself makes often (99.9th percentile of its steps)
    double edgeLevel = 0; // louder of the first and the last sample
};

Measurement Measure(const Audio& audio, int sampleRate);

// The measurements as a table, then one line per broken rule; `failures` counts those lines.
std::string Report(const std::vector<Measurement>& sounds, int& failures);

// The recipe's role as written into its file ("effect", "quiet", "music") and back.
const char* RoleName(Role role);
Role RoleFromName(const std::string& name);

} // namespace sfx
