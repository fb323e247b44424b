#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Linkwell::Sounds {
namespace {

constexpr double kTau = 6.283185307179586;

struct Buffer {
    int rate;
    std::vector<float> samples;
    Buffer(int sampleRate, double seconds)
        : rate(sampleRate), samples(static_cast<size_t>(std::ceil(seconds * sampleRate)), 0.0f) {}

    /// Adds a tone at `start` seconds: partials (frequency ratio, gain) of `freq`, a short attack
    /// and an exponential decay of `decay` seconds, cut off after `length` seconds. With `wrap`,
    /// what runs past the end continues at the start (a loop).
    void Tone(double start, double freq, double length, double decay, double gain,
              std::initializer_list<std::pair<double, double>> partials, double attack = 0.004,
              bool wrap = false) {
        auto n = static_cast<long long>(samples.size());
        auto first = static_cast<long long>(start * rate);
        auto count = static_cast<long long>(length * rate);
        // Oscillators and the decay advance by one multiplication a sample (no sin or exp in the
        // loop): a music loop of many notes is made in a few milliseconds.
        struct Osc {
            double re, im, stepRe, stepIm, gain;
        };
        std::vector<Osc> oscs;
        for (auto [ratio, g] : partials) {
            double w = kTau * freq * ratio / rate;
            oscs.push_back({1.0, 0.0, std::cos(w), std::sin(w), g});
        }
        double decayStep = std::exp(-1.0 / (decay * rate));
        double env = 1.0;
        auto attackSamples = static_cast<long long>(attack * rate);
        auto fadeFrom = count - static_cast<long long>(0.01 * rate);
        float* out = samples.data();
        for (long long i = 0; i < count; ++i) {
            long long at = first + i;
            if (at >= n) {
                if (!wrap) break;
                at -= n * (at / n);
            }
            double shape = env;
            // A short attack, and a short fade at the cut so the tail does not click.
            if (i < attackSamples)
                shape *= static_cast<double>(i) / static_cast<double>(attackSamples);
            if (i > fadeFrom)
                shape *= static_cast<double>(count - i) / static_cast<double>(count - fadeFrom);
            double v = 0;
            for (Osc& o : oscs) {
                v += o.gain * o.im;
                double re = o.re * o.stepRe - o.im * o.stepIm;
                o.im = o.re * o.stepIm + o.im * o.stepRe;
                o.re = re;
            }
            out[at] += static_cast<float>(v * shape * gain);
            env *= decayStep;
        }
    }

    void Normalize(float peak) {
        float m = 0;
        for (float s : samples)
            m = std::max(m, std::fabs(s));
        if (m <= 0) return;
        float k = peak / m;
        for (float& s : samples)
            s *= k;
    }

    /// Fades the first and last milliseconds so a one-shot starts and ends at silence.
    void FadeEnds(double seconds = 0.003) {
        auto n = std::min(samples.size(), static_cast<size_t>(seconds * rate));
        for (size_t i = 0; i < n; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(n);
            samples[i] *= k;
            samples[samples.size() - 1 - i] *= k;
        }
    }
};

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Engine::AudioClipPtr Click(int rate) {
    Buffer b(rate, 0.07);
    // A falling sine: a soft "tock" rather than a hard tick.
    for (size_t i = 0; i < b.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double phase = kTau * (700.0 * t + 500.0 * 0.01 * (1.0 - std::exp(-t / 0.01)));
        double env = std::exp(-t / 0.014) * std::min(1.0, t / 0.0015);
        b.samples[i] = static_cast<float>(env * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
    }
    b.Normalize(0.35f);
    b.FadeEnds();
    return Engine::AudioClip::FromSamples(TilePlaced, std::move(b.samples), rate);
}

Engine::AudioClipPtr Tap(int rate) {
    Buffer b(rate, 0.05);
    b.Tone(0, 620, 0.05, 0.009, 1.0, {{1, 1.0}, {2.9, 0.3}}, 0.001);
    b.Normalize(0.3f);
    b.FadeEnds();
    return Engine::AudioClip::FromSamples(ButtonClick, std::move(b.samples), rate);
}

Engine::AudioClipPtr Chime(int rate) {
    Buffer b(rate, 1.6);
    // C5 E5 G5 C6, a rising bell arpeggio.
    const double starts[] = {0.0, 0.09, 0.18, 0.3};
    const int notes[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        b.Tone(starts[i], Note(notes[i]), 1.6 - starts[i], 0.45, i == 3 ? 1.0 : 0.8,
               {{1, 1.0}, {2.0, 0.28}, {3.01, 0.1}, {4.2, 0.04}}, 0.005);
    b.Normalize(0.5f);
    b.FadeEnds();
    return Engine::AudioClip::FromSamples(LevelCompleted, std::move(b.samples), rate);
}

Engine::AudioClipPtr Sparkle(int rate) {
    Buffer b(rate, 1.1);
    // Quick high notes climbing a pentatonic scale, each a little shimmer.
    const int scale[] = {19, 21, 24, 26, 28, 31, 33, 36, 38, 40};
    std::uint32_t seed = 0x5EED1234u;
    auto jitter = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) - 0.5;
    };
    for (int i = 0; i < 10; ++i) {
        double start = i * 0.055 + 0.01 * jitter();
        if (start < 0) start = 0;
        b.Tone(start, Note(scale[i]), 0.45, 0.09, 0.6 + 0.2 * jitter(),
               {{1, 1.0}, {2.0, 0.2}, {5.4, 0.05}}, 0.002);
    }
    b.Normalize(0.42f);
    b.FadeEnds();
    return Engine::AudioClip::FromSamples(GiftAwarded, std::move(b.samples), rate);
}

Engine::AudioClipPtr Music(int rate) {
    // Am - F - C - G, four seconds each: a soft pad and slow plucked arpeggios. Notes that ring
    // past the end continue at the start, so the loop has no seam.
    constexpr double chordLength = 4.0;
    Buffer b(rate, chordLength * 4);
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-21, -14, -5}, {-14, -10, -7}};
    for (int c = 0; c < 4; ++c) {
        double t0 = c * chordLength;
        for (int k = 0; k < 3; ++k) {
            double f = Note(chords[c][k]);
            // The pad: a slow swell that fades into the next chord.
            b.Tone(t0, f, chordLength + 1.5, 2.2, 0.22, {{1, 1.0}, {2.0, 0.12}, {1.003, 0.6}}, 0.9,
                   true);
        }
        // The arpeggio: chord tones an octave up, on the beat (0.5 s).
        for (int step = 0; step < 8; ++step) {
            static const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
            double f = Note(chords[c][pattern[step]] + 12);
            b.Tone(t0 + step * 0.5, f, 1.4, 0.35, step % 4 == 0 ? 0.3 : 0.2,
                   {{1, 1.0}, {2.0, 0.25}, {3.0, 0.06}}, 0.006, true);
        }
    }
    // A gentle low-pass, run twice round the loop so its state matches at the seam.
    float y = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : b.samples) {
            y += 0.18f * (s - y);
            if (pass == 1) s = y;
        }
    b.Normalize(0.22f);
    return Engine::AudioClip::FromSamples(MusicLoop, std::move(b.samples), rate);
}

}  // namespace

const std::vector<std::string>& Ids() {
    static const std::vector<std::string> ids = {TilePlaced, LevelCompleted, GiftAwarded,
                                                 ButtonClick, MusicLoop};
    return ids;
}

Engine::AudioClipPtr Synthesize(const std::string& id, int sampleRate) {
    if (sampleRate < 8000) sampleRate = 8000;
    if (id == TilePlaced) return Click(sampleRate);
    if (id == LevelCompleted) return Chime(sampleRate);
    if (id == GiftAwarded) return Sparkle(sampleRate);
    if (id == ButtonClick) return Tap(sampleRate);
    if (id == MusicLoop) return Music(sampleRate);
    return nullptr;
}

}  // namespace Linkwell::Sounds
