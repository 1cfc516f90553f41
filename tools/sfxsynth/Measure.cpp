/*
 * Turns a sound's samples into level and seam figures and checks a set of them against fixed
 * limits. Measure works on one sound and leaves its name and role to the caller; Report needs
 * both, because the role decides which rules apply. Report first takes the median RMS of the
 * effects, then compares each sound with it, so a sound's verdict depends on the others passed in
 * the same call.
 */
#include "tools/sfxsynth/Measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sfx {
namespace {

constexpr double kPeakLimitDb = -1.0;   // every sound peaks below this
constexpr double kEffectSpreadDb = 1.5; // effects' RMS from their median
constexpr double kMusicUnderDb = 6.0;   // music's RMS under the effects' median
constexpr double kMusicSpreadDb = 1.5;
constexpr double kMusicMinSeconds = 60;
constexpr double kMusicMaxSeconds = 120;
constexpr double kSilentEdge =
    0.01; // -40 dBFS, the coding noise of a lossy file: a one-shot starts and ends at silence

// Zero has no logarithm, so silence maps to -120, the same value an unmeasured sound starts with.
// Full scale 1.0 gives 0 dB and 0.5 gives about -6.02.
double ToDb(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -120;
}

// The buffer holds 255 characters and the terminator; snprintf cuts off longer text instead of
// overrunning.
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

} // namespace

const char* RoleName(Role role) {
    switch (role) {
    case Role::Quiet:
        return "quiet";
    case Role::Music:
        return "music";
    default:
        return "effect";
    }
}

// Any other text, the empty string included, counts as an effect, so a sound without a stored role
// is held to the effects' rules.
Role RoleFromName(const std::string& name) {
    if (name == "quiet") return Role::Quiet;
    if (name == "music") return Role::Music;
    return Role::Effect;
}

Measurement Measure(const Audio& audio, int sampleRate) {
    Measurement m;
    m.channels = audio.channels;
    const size_t frames = audio.Frames();
    const size_t channels = size_t(audio.channels);
    m.seconds = sampleRate > 0 ? double(frames) / sampleRate : 0;
    // Returns before the divisions and the first and last frame lookups below, which need at least
    // one frame; the levels stay at their -120 defaults.
    if (frames == 0) return m;
    double peak = 0, sum = 0;
    for (float s : audio.samples) {
        peak = std::max(peak, double(std::abs(s)));
        sum += double(s) * s;
    }
    m.peakDb = ToDb(peak);
    m.rmsDb = ToDb(std::sqrt(sum / double(audio.samples.size())));

    // Steps compare each sample with the one a frame earlier in the same channel, hence the stride
    // of `channels`; neighbours in the interleaved data belong to different channels.
    std::vector<float> steps;
    steps.reserve(audio.samples.size());
    for (size_t i = 1; i < frames; ++i)
        for (size_t c = 0; c < channels; ++c)
            steps.push_back(
                std::abs(audio.samples[i * channels + c] - audio.samples[(i - 1) * channels + c]));
    if (!steps.empty()) {
        // Takes the 99.9th percentile and not the maximum, so a few stray jumps don't raise the
        // limit. With 10001 steps the index is 9990. nth_element puts the right value there
        // without sorting the rest.
        auto at = steps.begin() + std::ptrdiff_t(double(steps.size() - 1) * 0.999);
        std::nth_element(steps.begin(), at, steps.end());
        m.stepLimit = *at;
    }
    for (size_t c = 0; c < channels; ++c) {
        double first = audio.samples[c], last = audio.samples[(frames - 1) * channels + c];
        m.seamJump = std::max(m.seamJump, std::abs(last - first));
        m.edgeLevel = std::max({m.edgeLevel, std::abs(first), std::abs(last)});
    }
    return m;
}

std::string Report(const std::vector<Measurement>& sounds, int& failures) {
    failures = 0;
    std::vector<double> effects;
    for (const Measurement& m : sounds)
        if (m.role == Role::Effect) effects.push_back(m.rmsDb);
    // Stays 0 when no sound is an effect, and the comparisons below then run against 0 dBFS.
    double median = 0;
    if (!effects.empty()) {
        std::sort(effects.begin(), effects.end());
        // An even count averages the two middle values: -20, -19, -17 and -16 give -18.
        median = effects.size() % 2 ? effects[effects.size() / 2]
                                    : (effects[effects.size() / 2 - 1] + effects[effects.size() / 2]) / 2;
    }

    std::string table = Format("%-16s %-6s %8s %3s %9s %9s %9s  %s\n", "sound", "role", "seconds", "ch",
                               "peak dB", "rms dB", "vs fx dB", "seam");
    std::string problems;
    auto fail = [&](const std::string& text) {
        problems += "FAIL " + text + "\n";
        ++failures;
    };
    for (const Measurement& m : sounds) {
        // Music is judged by its loop seam, and the other roles by how near silence they start and
        // end.
        const bool loops = m.role == Role::Music;
        // A looped sound's seam is clean when the jump from its end to its start is one it makes anyway.
        const bool seamClean = loops ? m.seamJump <= m.stepLimit : m.edgeLevel <= kSilentEdge;
        std::string seam = loops ? Format("loop jump %.4f (steps up to %.4f) %s", m.seamJump, m.stepLimit,
                                          seamClean ? "clean" : "CLICK")
                                 : Format("ends at %.4f %s", m.edgeLevel, seamClean ? "silent" : "CLICK");
        table += Format("%-16s %-6s %8.2f %3d %9.2f %9.2f %+9.2f  %s\n", m.name.c_str(), RoleName(m.role),
                        m.seconds, m.channels, m.peakDb, m.rmsDb, m.rmsDb - median, seam.c_str());
        // The limit itself fails: a peak of exactly -1.0 dBFS is reported.
        if (m.peakDb >= kPeakLimitDb)
            fail(Format("%s peaks at %.2f dBFS, not below %.1f", m.name.c_str(), m.peakDb, kPeakLimitDb));
        if (!seamClean)
            fail(m.name + (loops ? " clicks where it loops" : " does not start and end at silence"));
        if (m.role == Role::Effect && std::abs(m.rmsDb - median) > kEffectSpreadDb)
            fail(Format("%s is %+.2f dB from the effects' level (allowed %.1f)", m.name.c_str(),
                        m.rmsDb - median, kEffectSpreadDb));
        if (m.role == Role::Quiet && m.rmsDb > median)
            fail(m.name + " is marked quiet but is not under the effects");
        if (loops) {
            if (m.seconds < kMusicMinSeconds || m.seconds > kMusicMaxSeconds)
                fail(Format("%s lasts %.1f s, not %.0f..%.0f", m.name.c_str(), m.seconds, kMusicMinSeconds,
                            kMusicMaxSeconds));
            if (m.channels != 2) fail(m.name + " is not stereo");
            // With a median of -18 dBFS, music passes from -25.5 to -22.5, that is 4.5 to 7.5 dB
            // under the effects.
            if (std::abs(median - m.rmsDb - kMusicUnderDb) > kMusicSpreadDb)
                fail(Format("%s sits %.2f dB under the effects, not about %.0f", m.name.c_str(),
                            median - m.rmsDb, kMusicUnderDb));
        }
    }
    table += Format("effects' level (median RMS): %.2f dBFS\n", median);
    return table + problems;
}

} // namespace sfx
