#include "tools/sfxsynth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinAttack = 0.0005; // a zero attack would click
constexpr double kTailFade = 0.005;   // seconds faded out where a sound is cut or ends
constexpr double kReverbMaxTail = 4;  // seconds a reverb may ring past the last note
constexpr double kStartFade = 0.001;  // seconds faded in at the start of a one-shot sound
constexpr double kCeiling = 0.7943;   // -2 dBFS: no sample goes above it, with room for coding overshoot
constexpr double kKneeLevel = 0.6310; // -4 dBFS: the limiter leaves anything below it alone

// Smooths the jump of a square or saw edge (polynomial band-limited step) so they do not alias harshly.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Two-pole filter, low-pass or high-pass; a cutoff of 0 passes everything.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    bool on = false;

    Biquad(double cutoff, double q, bool high) {
        if (cutoff <= 0) return;
        on = true;
        cutoff = std::min(cutoff, kSampleRate * 0.45);
        double w = 2 * kPi * cutoff / kSampleRate;
        double alpha = std::sin(w) / (2 * q);
        double cw = std::cos(w);
        double a0 = 1 + alpha;
        b0 = (high ? 1 + cw : 1 - cw) / 2 / a0;
        b1 = (high ? -(1 + cw) : 1 - cw) / a0;
        b2 = b0;
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }
    double Run(double x) {
        if (!on) return x;
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

double EnvelopeLevel(const Voice& v, double t) {
    double attack = std::max(v.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    if (t < v.decay) {
        // Falls fast first and eases into the sustain level, as a struck or plucked sound does.
        double rest = 1.0 - t / v.decay;
        return v.sustain + (1.0 - v.sustain) * rest * rest;
    }
    return v.sustain;
}

// Adds one note into every channel of `mix`, each at its share of the voice's pan.
void RenderNote(const Note& note, uint32_t seed, std::vector<std::vector<float>>& mix) {
    const Voice& v = note.sound;
    double release = std::max(v.release, kMinAttack);
    size_t first = size_t(std::llround(note.start * kSampleRate));
    size_t count = size_t(std::ceil((note.held + release) * kSampleRate));
    for (auto& channel : mix)
        if (channel.size() < first + count) channel.resize(first + count, 0.0f);
    // Equal-power pan: the centre keeps the mono level in each channel's sum of squares.
    double gains[2] = {1, 0};
    if (mix.size() == 2) {
        double angle = (v.pan + 1) * kPi / 4;
        gains[0] = std::cos(angle) * std::sqrt(2.0);
        gains[1] = std::sin(angle) * std::sqrt(2.0);
    }

    Biquad filter(v.lowpass, v.resonance, false);
    Biquad highPass(v.highpass, 0.707, true);
    double heldLevel = EnvelopeLevel(v, note.held);
    double slide = note.freqEnd > 0 ? std::log(note.freqEnd / note.freq) : 0.0;
    double phase = 0, noise = 0;
    uint32_t rng = seed * 2654435761u + 12345u;
    auto nextNoise = [&rng] {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return double(rng) / 2147483648.0 - 1.0;
    };

    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double level = heldLevel;
        if (t < note.held) {
            level = EnvelopeLevel(v, t);
        } else {
            double rest = std::max(0.0, 1.0 - (t - note.held) / release);
            level *= rest * rest;
        }

        double semis = 0;
        if (v.dropTime > 0 && t < v.dropTime) semis += v.dropSemitones * (1.0 - t / v.dropTime);
        if (v.vibratoDepth > 0) semis += v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t);
        double freq = note.freq;
        if (slide != 0) freq *= std::exp(slide * std::min(t / note.held, 1.0));
        if (semis != 0) freq *= std::exp2(semis / 12.0);
        double dt = std::min(freq / kSampleRate, 0.5);

        double s = 0;
        switch (v.wave) {
        case Wave::Sine:
            s = std::sin(2 * kPi * phase);
            break;
        case Wave::Triangle:
            s = 1.0 - 4.0 * std::abs(phase - 0.5);
            break;
        case Wave::Square: {
            s = phase < v.duty ? 1.0 : -1.0;
            s += PolyBlep(phase, dt);
            double off = phase - v.duty;
            if (off < 0) off += 1.0;
            s -= PolyBlep(off, dt);
            break;
        }
        case Wave::Saw:
            s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Noise:
            // The pitch sets how often a new random value is drawn: high = hiss, low = rumble.
            if (i == 0) noise = nextNoise();
            s = noise;
            break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (v.wave == Wave::Noise) noise = nextNoise();
        }
        double out = highPass.Run(filter.Run(s)) * level * v.volume;
        for (size_t c = 0; c < mix.size(); ++c)
            mix[c][first + i] += float(out * gains[c]);
    }
}

// Feedback echo, ringing on past the end until it has fallen below -60 dB.
void Echo(const Recipe& recipe, std::vector<float>& mix) {
    if (recipe.echoDelay <= 0 || recipe.echoFeedback <= 0) return;
    size_t delay = std::max<size_t>(1, size_t(std::llround(recipe.echoDelay * kSampleRate)));
    double repeats = std::ceil(std::log(0.001) / std::log(recipe.echoFeedback));
    size_t tail = std::min<size_t>(size_t(repeats) * delay, size_t(10 * kSampleRate));
    mix.resize(mix.size() + tail, 0.0f);
    for (size_t i = delay; i < mix.size(); ++i)
        mix[i] += float(mix[i - delay] * recipe.echoFeedback);
}

// A small room: parallel damped comb filters into series all-pass filters per channel, the
// right channel's delays a little longer so the two sides differ. Every channel hears the mix
// of all, so a voice panned to one side still fills the room.
void Reverb(const Recipe& recipe, std::vector<std::vector<float>>& mix) {
    if (recipe.reverbMix <= 0) return;
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllPasses[] = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    constexpr double kInput = 0.015, kDamp = 0.35, kAllPassFeedback = 0.5;
    const double feedback = 0.7 + 0.28 * recipe.reverbSize;
    // Ring on past the end until the longest comb has fallen below -60 dB.
    size_t tail = size_t(std::ceil(std::log(0.001) / std::log(feedback))) * size_t(kCombs[7] + kSpread);
    tail = std::min(tail, size_t(kReverbMaxTail * kSampleRate));
    const size_t frames = mix[0].size() + tail;
    std::vector<float> input(frames, 0.0f);
    for (auto& channel : mix) {
        for (size_t i = 0; i < channel.size(); ++i)
            input[i] += float(channel[i] * kInput / double(mix.size()));
        channel.resize(frames, 0.0f);
    }
    for (size_t c = 0; c < mix.size(); ++c) {
        const int offset = c == 0 ? 0 : kSpread;
        std::vector<double> wet(frames, 0.0);
        for (int length : kCombs) {
            std::vector<double> line(size_t(length + offset), 0.0);
            size_t at = 0;
            double low = 0;
            for (size_t i = 0; i < frames; ++i) {
                double out = line[at];
                low = out * (1 - kDamp) + low * kDamp;
                line[at] = input[i] + low * feedback;
                wet[i] += out;
                if (++at == line.size()) at = 0;
            }
        }
        for (int length : kAllPasses) {
            std::vector<double> line(size_t(length + offset), 0.0);
            size_t at = 0;
            for (size_t i = 0; i < frames; ++i) {
                double delayed = line[at];
                line[at] = wet[i] + delayed * kAllPassFeedback;
                wet[i] = delayed - wet[i];
                if (++at == line.size()) at = 0;
            }
        }
        for (size_t i = 0; i < frames; ++i)
            mix[c][i] += float(wet[i] * recipe.reverbMix);
    }
}

// Brings the sound to exactly `length`: a looped one folds what rings past the end back onto
// the start, any other is cut with a short fade.
void Cut(const Recipe& recipe, std::vector<float>& mix) {
    if (recipe.length <= 0) return;
    size_t length = size_t(std::llround(recipe.length * kSampleRate));
    if (recipe.loop) {
        for (size_t i = length; i < mix.size(); ++i)
            mix[i % length] += mix[i];
    } else if (mix.size() > length) {
        size_t fade = std::min(length, size_t(kTailFade * kSampleRate));
        for (size_t i = 0; i < fade; ++i)
            mix[length - fade + i] *= float(1.0 - double(i + 1) / fade);
    }
    mix.resize(length, 0.0f);
}

// Soft knee above kKneeLevel that never reaches kCeiling, so a loudness-normalised sound with a
// sharp attack stays clear of full scale without being clipped flat.
double Limit(double x) {
    double a = std::abs(x);
    if (a <= kKneeLevel) return x;
    double room = kCeiling - kKneeLevel;
    double y = kKneeLevel + room * std::tanh((a - kKneeLevel) / room);
    return x < 0 ? -y : y;
}

// A one-shot sound starts and ends at silence, so it never clicks however it is cut.
void FadeEnds(Audio& audio) {
    size_t frames = audio.Frames();
    size_t in = std::min(frames / 2, size_t(kStartFade * kSampleRate));
    size_t out = std::min(frames / 2, size_t(kTailFade * kSampleRate));
    for (size_t i = 0; i < frames; ++i) {
        double g = 1;
        if (i < in)
            g = double(i) / double(in);
        else if (i + out >= frames)
            g = double(frames - 1 - i) / double(out);
        if (g < 1)
            for (int c = 0; c < audio.channels; ++c)
                audio.samples[i * size_t(audio.channels) + size_t(c)] *= float(g);
    }
}

double Rms(const std::vector<std::vector<float>>& mix, double scale) {
    double sum = 0;
    size_t n = 0;
    for (auto& channel : mix) {
        for (float s : channel) {
            double v = Limit(s * scale);
            sum += v * v;
        }
        n += channel.size();
    }
    return n > 0 ? std::sqrt(sum / double(n)) : 0;
}

// The gain that brings the limited mix to `target` RMS. Where the limiter bites, the level is
// found by halving the interval, as the loudest parts give up some of their peak.
double LevelScale(const std::vector<std::vector<float>>& mix, double target) {
    double plain = Rms(mix, 1);
    if (plain <= 0) return 1;
    double scale = target / plain;
    double peak = 0;
    for (auto& channel : mix)
        for (float s : channel)
            peak = std::max(peak, double(std::abs(s)));
    if (peak * scale <= kKneeLevel) return scale;
    double lo = scale, hi = scale * 16; // at most 24 dB of squeezing
    for (int i = 0; i < 24; ++i) {
        double mid = std::sqrt(lo * hi);
        (Rms(mix, mid) < target ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

Audio Render(const Recipe& recipe) {
    std::vector<std::vector<float>> mix(recipe.stereo ? 2 : 1);
    uint32_t seed = 1;
    for (const Note& note : recipe.notes)
        RenderNote(note, seed++, mix);
    size_t frames = 0;
    for (auto& channel : mix)
        frames = std::max(frames, channel.size());
    for (auto& channel : mix) {
        channel.resize(frames, 0.0f);
        Echo(recipe, channel);
    }
    Reverb(recipe, mix);
    for (auto& channel : mix)
        Cut(recipe, channel);

    double scale = std::pow(10.0, recipe.gainDb / 20.0);
    if (recipe.levelDb <= 0) {
        scale *= LevelScale(mix, std::pow(10.0, recipe.levelDb / 20.0));
    } else if (recipe.peakDb <= 0) {
        float peak = 0;
        for (auto& channel : mix)
            for (float s : channel)
                peak = std::max(peak, std::abs(s));
        if (peak > 0) scale *= std::pow(10.0, recipe.peakDb / 20.0) / peak;
    }

    Audio audio;
    audio.channels = int(mix.size());
    frames = mix[0].size();
    audio.samples.resize(frames * mix.size());
    for (size_t c = 0; c < mix.size(); ++c)
        for (size_t i = 0; i < frames; ++i)
            audio.samples[i * mix.size() + c] = float(Limit(mix[c][i] * scale));
    if (!recipe.loop) FadeEnds(audio);
    return audio;
}

} // namespace sfx
