// SoundSynth: DSP helpers (oscillators, seeded noise, one-pole and resonant filters, envelopes) and the
// recipes of the named clips. Everything is deterministic: the same name always gives the same samples.
//
// [SECTION] Helpers
// [SECTION] Voice      syllables of a formant voice for the radio and announcer lines
// [SECTION] Recipes    one function per clip
// [SECTION] Table      names, loop flags, output gain
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::synth {

namespace {

// [SECTION] Helpers ----------------------------------------------------------------------------------------

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kRate = static_cast<float>(kSynthRate);

using Samples = std::vector<float>;

// A fraction of a sample at the end is cut off, not rounded up.
Samples Silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }
// Negative times become index 0, because converting a negative float to an unsigned type is
// undefined.
size_t IndexOf(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }

// A small linear congruential generator: white noise in [-1, 1], the same for the same seed.
class Noise {
public:
    // The multiplication spreads neighbouring seeds far apart, so recipes can use seeds such as 1,
    // 2 and 3 and still get different noise.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The shift keeps the upper 24 bits, which a float holds exactly. They run from 0 to
        // 16777215, so the result starts at -1 and stays just below 1; the vowel choice in Voice
        // relies on that upper bound.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    // Maps -1 to lo and 0 to the midpoint: Uniform(0.07, 0.16) gives 0.115 for a raw value of 0.
    float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// One-pole low-pass: smooths towards the input with a cut-off in Hz.
class LowPass {
public:
    explicit LowPass(float cutoffHz) { SetCutoff(cutoffHz); }
    // The coefficient goes from 0 at 0 Hz, where the output stands still, towards 1 at high
    // cut-offs, where it follows the input. The filter's state is left alone, so the cut-off may
    // change on every sample, as in Explosion.
    void SetCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / kRate); }
    float Run(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1.0f, y_ = 0.0f;
};

// Two-pole resonator (band-pass) for formants and ringing partials.
class Resonator {
public:
    Resonator(float hz, float bandwidthHz) { Tune(hz, bandwidthHz); }
    // The bandwidth sets the pole radius r: a narrower band brings r closer to 1 and rings longer,
    // and any positive bandwidth keeps r below 1, so the ringing dies out. The input gain 1 - r
    // offsets the build-up of a narrow band. The past outputs survive a retune, which lets Voice
    // change vowels and Whoosh glide without resetting the filter.
    void Tune(float hz, float bandwidthHz) {
        float r = std::exp(-kPi * bandwidthHz / kRate);
        b1_ = 2.0f * r * std::cos(kTwoPi * hz / kRate);
        b2_ = -r * r;
        gain_ = 1.0f - r;
    }
    float Run(float x) {
        float y = gain_ * x + b1_ * y1_ + b2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b1_ = 0, b2_ = 0, gain_ = 1, y1_ = 0, y2_ = 0;
};

// Oscillators of a phase in cycles.
float Sine(float phase) { return std::sin(kTwoPi * phase); }
// Rises from -1 at the start of a cycle towards 1 at its end; phase 0.25 gives -0.5. Taking off
// the floor lets callers pass a phase that grows without limit.
float Saw(float phase) { return 2.0f * (phase - std::floor(phase)) - 1.0f; }
// The duty is the share of the cycle spent at +1, so 0.15 gives a narrow pulse.
float Square(float phase, float duty = 0.5f) { return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f; }
// Starts a cycle at -1, crosses 0 at phase 0.25 and peaks at 1 at phase 0.5.
float Triangle(float phase) { return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f; }

// A quick attack then an exponential fall with time constant `decay` seconds.
float Hit(float t, float attack, float decay) {
    // Returning 0 before the start lets a recipe delay a hit by shifting its time, as Crash does
    // with Hit(t - 0.22, ...).
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    // The curve is 1 at the end of the attack and about 0.37 one decay time later.
    return std::exp(-(t - attack) / decay);
}

// Rise over `attack`, hold, fall over `release` before `length`.
float Gate(float t, float length, float attack, float release) {
    if (t < 0.0f || t > length) return 0.0f;
    float g = 1.0f;
    if (t < attack) g = t / attack;
    // Taking the minimum keeps the envelope continuous when attack and release overlap. With
    // length 0.4 and release 0.02, t = 0.39 gives 0.01 / 0.02 = 0.5.
    if (t > length - release) g = std::min(g, (length - t) / release);
    return g;
}

// Adds `tone(t)` over [start, start + length) of `out`, t counted from `start`.
void AddAt(Samples& out, float start, float length, const std::function<float(float)>& tone) {
    // The end is clipped to the buffer, so a note that runs past it is cut, and a start beyond it
    // adds nothing.
    size_t from = IndexOf(start), to = std::min(out.size(), IndexOf(start + length));
    // Samples are added, so overlapping notes mix. The tone is called once per sample in time
    // order, which lets lambdas capture a Noise by reference and draw from it as they go.
    for (size_t i = from; i < to; ++i) out[i] += tone(TimeOf(i - from));
}

// A decaying note: sine with a touch of its octave.
void Note(Samples& out, float start, float hz, float length, float decay, float level) {
    AddAt(out, start, length, [=](float t) {
        return level * Hit(t, 0.004f, decay) * (Sine(hz * t) + 0.3f * Sine(2.0f * hz * t));
    });
}

// A short click of filtered noise and a ping, used by the click and typing recipes.
void Tick(Samples& out, float start, uint32_t seed, float pingHz, float level) {
    Noise n(seed);
    // Capturing n by reference works because AddAt finishes with the lambda before Tick returns.
    AddAt(out, start, 0.03f, [&](float t) {
        return level * (0.7f * n.Next() * Hit(t, 0.0005f, 0.003f) +
                        0.5f * Sine(pingHz * t) * Hit(t, 0.0005f, 0.008f));
    });
}

// Equal temperament with note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 is 880 Hz and
// 57 is 220 Hz.
float MidiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// [SECTION] Voice ------------------------------------------------------------------------------------------

struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kVowels[] = {{730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010},
                             {570, 840, 2410},  {300, 870, 2240},  {660, 1720, 2410}};

// Callers fill this by position in braces, as in {110, 6, true, -0.2f, 1.1f}, so reordering the
// fields changes what those values mean.
struct VoiceStyle {
    float pitch = 120.0f;  // Hz of the voice
    int syllables = 5;
    bool radio = false;      // police radio: narrow band, a little distortion, squelch at both ends
    float contour = -0.25f;  // pitch change over the phrase (fraction)
    float rate = 1.0f;       // syllables faster (>1) or slower
};

// Speech-like babble: a glottal pulse through three formant resonators, a vowel per syllable, consonant
// bursts of noise between them.
Samples Voice(uint32_t seed, const VoiceStyle& style) {
    Noise rng(seed);
    std::vector<float> lengths;
    float total = 0.15f;
    // The syllable lengths are drawn before any sound is made, because the buffer size and the
    // pitch contour both need the total length. A rate of 2 would halve each syllable.
    for (int s = 0; s < style.syllables; ++s) {
        lengths.push_back(rng.Uniform(0.13f, 0.22f) / style.rate);
        total += lengths.back();
        if (rng.Next() > 0.55f) total += 0.06f;  // a short pause between words
    }
    total += 0.25f;
    Samples out = Silence(total);
    Noise noise(seed + 7), pauses(seed);
    // The lead-in of 0.08 s leaves room for the opening squelch tick of the radio style, which
    // lasts 0.03 s. The phase is kept outside the loop so that the pulse carries on from one
    // syllable to the next.
    float phase = 0.0f, at = 0.08f;
    // These tunings are placeholders: each syllable retunes all three before the first sample is
    // run.
    Resonator r1(500, 80), r2(1500, 120), r3(2500, 160);
    for (int s = 0; s < style.syllables; ++s) {
        // The raw value is mapped to 0..1 and scaled by 5.999, so the index lies between 0 and 5
        // and fits the six vowels. A change in the size of kVowels needs a matching factor.
        const Vowel& v = kVowels[static_cast<size_t>((rng.Next() * 0.5f + 0.5f) * 5.999f)];
        float len = lengths[static_cast<size_t>(s)];
        float stress = rng.Uniform(0.85f, 1.15f);
        r1.Tune(v.f1, 90);
        r2.Tune(v.f2, 130);
        r3.Tune(v.f3, 180);
        size_t from = IndexOf(at), to = std::min(out.size(), IndexOf(at + len));
        for (size_t i = from; i < to; ++i) {
            float local = TimeOf(i - from);
            float phrase = TimeOf(i) / total;
            // Pitch drifts with the position in the whole phrase. At 120 Hz, stress 1 and contour
            // -0.25, the middle of the phrase is at 120 * 0.875 = 105 Hz, before a 5.5 Hz vibrato
            // of 3 percent.
            float f0 = style.pitch * stress * (1.0f + style.contour * phrase) *
                       (1.0f + 0.03f * Sine(5.5f * TimeOf(i)));
            // Adding up the phase keeps the waveform continuous while f0 changes; multiplying f0
            // by time would make it jump.
            phase += f0 / kRate;
            float glottal = Saw(phase) * 0.6f + Square(phase, 0.15f) * 0.4f;
            // The burst fades to nothing over the first 35 ms, and voicing begins at 20 ms, so the
            // two overlap for 15 ms. Noise is drawn only during the burst.
            float consonant = local < 0.035f ? noise.Next() * 0.8f * (1.0f - local / 0.035f) : 0.0f;
            float voiced = local >= 0.02f ? glottal : 0.0f;
            float env = Gate(local, len, 0.02f, 0.04f);
            // The envelope shapes the input of the resonators, not their output, so the formants
            // ring on for a moment as the pulse fades.
            float x = voiced * env;
            // The consonant is added past both the resonators and the envelope, which leaves it as
            // plain noise.
            out[i] += 3.0f * r1.Run(x) + 2.2f * r2.Run(x) + 1.2f * r3.Run(x) + consonant * 0.3f;
        }
        at += len;
        if (pauses.Next() > 0.55f) at += 0.06f;
    }
    if (style.radio) {
        // Narrow the band (about 300 Hz .. 3 kHz), clip a little, and add the squelch clicks.
        LowPass low(3000), rumble(300);
        Noise hiss(seed + 99);
        for (size_t i = 0; i < out.size(); ++i) {
            // Subtracting a 300 Hz low-pass from the signal removes what lies below, which
            // together with the 3 kHz low-pass leaves a band. The tanh then holds peaks within 1:
            // an input of 0.4 becomes tanh(1), about 0.76. The hiss is added after the clipping
            // and runs on through the pauses.
            float x = low.Run(out[i]);
            x -= rumble.Run(x);
            x = std::tanh(2.5f * x) + 0.03f * hiss.Next();
            out[i] = x;
        }
        Tick(out, 0.0f, seed + 1, 1800, 0.6f);
        // Starting 0.12 s before the end leaves room for the whole 0.03 s tick.
        Tick(out, total - 0.12f, seed + 2, 1500, 0.6f);
    }
    return out;
}

// [SECTION] Recipes ----------------------------------------------------------------------------------------

Samples PhoneRing() {
    // Two bursts of a 440 + 480 Hz bell tone trembling at 20 Hz, then a pause: one ring cycle of 3 s.
    Samples out = Silence(3.0f);
    for (float start : {0.0f, 0.6f}) {
        AddAt(out, start, 0.4f, [](float t) {
            // The square wave is mapped to 0 or 1, which switches the tone on for 25 ms and off
            // for 25 ms, eight times in a 0.4 s burst.
            float tremble = 0.5f + 0.5f * Square(20.0f * t);
            return Gate(t, 0.4f, 0.005f, 0.02f) * tremble * 0.5f * (Sine(440.0f * t) + Sine(480.0f * t));
        });
    }
    return out;
}

Samples Siren(float seconds, float low, float high, float sweeps) {
    // A wail between `low` and `high` Hz; the mean frequency keeps a whole number of cycles per loop.
    Samples out = Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        // The cosine starts each sweep at `low`, reaches `high` halfway and returns. With 650 to
        // 1300 Hz and one sweep in 2.4 s, the top comes at 1.2 s.
        float hz = 0.5f * (low + high) - 0.5f * (high - low) * std::cos(kTwoPi * sweeps * t / seconds);
        // The phase is the running sum of the frequency. Using hz * t instead would bend the pitch
        // wrongly, since hz changes with t.
        phase += hz / kRate;
        // The overtones use multiples of the same phase, so they stay locked to the wail as it
        // glides.
        out[i] = Sine(phase) + 0.35f * Sine(2.0f * phase) + 0.15f * Triangle(3.0f * phase);
    }
    return out;
}

Samples Gunshot(uint32_t seed, float cutoff, float tail) {
    Samples out = Silence(0.45f);
    Noise n(seed);
    LowPass lp(cutoff);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        // `cutoff` sets how bright the crack is and `tail` how long it lasts: the table's first
        // shot has 3500 Hz and 0.05 s, the enemy's is duller and longer with 2200 Hz and 0.07 s.
        float crack = lp.Run(n.Next()) * Hit(t, 0.0008f, tail);
        // The extra phase term makes the thump start at 73 Hz and settle at 65 Hz within a few
        // hundredths of a second.
        float thump = 0.8f * Sine(65.0f * t + 8.0f * t * std::exp(-t / 0.02f)) * Hit(t, 0.001f, 0.07f);
        out[i] = 1.4f * crack + thump;
    }
    return out;
}

Samples Explosion() {
    Samples out = Silence(2.2f);
    Noise n(11), crackle(12);
    LowPass body(500), deep(120);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        // The blast darkens as it fades: the cut-off starts at 2000 Hz, is near 860 Hz after 0.15
        // s and approaches 200 Hz. This replaces the constructor's 500 Hz from the first sample
        // on.
        body.SetCutoff(200.0f + 1800.0f * std::exp(-t / 0.15f));
        // One noise value feeds both filters, so boom and rumble move together as one blast.
        float x = n.Next();
        float boom = 1.6f * body.Run(x) * Hit(t, 0.006f, 0.55f);
        float rumble =
            2.5f * deep.Run(x) * Hit(t, 0.05f, 0.9f) + 0.6f * Sine(38.0f * t) * Hit(t, 0.01f, 0.5f);
        float c = crackle.Next();
        // Only values above 0.985 pass, under one percent of the samples, and scaling by 40 turns
        // them into sparse pops of up to about 0.6.
        float pops = (c > 0.985f ? (c - 0.985f) * 40.0f : 0.0f) * Hit(t, 0.05f, 0.4f);
        out[i] = boom + rumble + pops;
    }
    return out;
}

Samples EngineLoop() {
    // 60 Hz firing with harmonics and a little exhaust noise; played faster through the source's pitch as the
    // rpm climbs.
    Samples out = Silence(1.05f);
    Noise n(21);
    LowPass exhaust(700);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        float pulse = 0.6f + 0.4f * Sine(30.0f * t);
        // At 30, 60 and 120 Hz, each tone completes whole cycles in one second. CloseLoop takes
        // 0.05 s off the 1.05 s buffer, so the tail it blends in is in phase with the start. A new
        // frequency here should also be a whole number of hertz.
        float tone = 0.55f * Saw(60.0f * t) + 0.35f * Sine(120.0f * t) + 0.2f * Square(30.0f * t, 0.3f);
        out[i] = pulse * tone + 0.5f * exhaust.Run(n.Next());
    }
    return out;
}

Samples Click() {
    Samples out = Silence(0.05f);
    Tick(out, 0.0f, 31, 2200, 1.0f);
    return out;
}

Samples Alarm() {
    // Alternating 880 / 660 Hz beeps, 0.25 s each: a 2 s cycle.
    Samples out = Silence(2.0f);
    for (int k = 0; k < 8; ++k) {
        float hz = (k % 2 == 0) ? 880.0f : 660.0f;
        // Each beep lasts 0.22 s of its 0.25 s slot, which leaves a short gap before the next.
        AddAt(out, k * 0.25f, 0.22f, [hz](float t) {
            return Gate(t, 0.22f, 0.005f, 0.01f) * (0.7f * Square(hz * t) + 0.3f * Sine(hz * t));
        });
    }
    return out;
}

Samples PickupChime() {
    Samples out = Silence(0.6f);
    // Three rising notes, each starting 0.07 s after the last while the earlier ones still ring.
    // The last ends at 0.59 s, just inside the buffer.
    Note(out, 0.0f, MidiHz(84), 0.5f, 0.15f, 0.6f);
    Note(out, 0.07f, MidiHz(88), 0.5f, 0.15f, 0.6f);
    Note(out, 0.14f, MidiHz(91), 0.45f, 0.2f, 0.7f);
    return out;
}

Samples Crash() {
    Samples out = Silence(1.5f);
    Noise n(41), glass(42);
    LowPass lp(2200);
    const float partials[] = {233.0f, 587.0f, 1177.0f, 1893.0f};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        float x = n.Next();
        // The same filtered noise is struck twice: a second hit at half strength follows after
        // 0.22 s.
        float bang = 1.5f * lp.Run(x) * (Hit(t, 0.002f, 0.12f) + 0.5f * Hit(t - 0.22f, 0.002f, 0.1f));
        float ring = 0.0f;
        // Higher partials die sooner, with decay times of 0.5, 0.25, 0.17 and 0.125 s. Their
        // frequencies are not multiples of the lowest, which makes the ring sound like metal
        // rather than a note.
        for (int p = 0; p < 4; ++p) ring += Sine(partials[p] * t) * Hit(t, 0.002f, 0.5f / (1.0f + p));
        float g = glass.Next();
        // About 1.5 percent of the samples exceed 0.97; they become isolated spikes that begin
        // 0.05 s after the impact.
        float shards = (g > 0.97f ? g * 0.5f : 0.0f) * Hit(t - 0.05f, 0.01f, 0.3f);
        out[i] = bang + 0.25f * ring + shards;
    }
    return out;
}

Samples Scream(float basePitch, float seconds, uint32_t seed) {
    // A gliding, trembling voice through two formants: up quickly, then down as the breath runs out.
    Samples out = Silence(seconds);
    Noise breath(seed);
    Resonator f1(850, 150), f2(1700, 250);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        float rise = std::min(1.0f, t / 0.18f);
        // `seconds` must be above 0.18, the length of the rise, or this division breaks down.
        float fall = std::max(0.0f, (t - 0.18f) / (seconds - 0.18f));
        // With a base of 600 Hz the pitch climbs to 960 Hz at 0.18 s, then falls, slowly at first,
        // to 510 Hz at the end; the tremble moves it by 4 percent either way.
        float hz = basePitch * (1.0f + 0.6f * rise - 0.75f * fall * fall) * (1.0f + 0.04f * Sine(6.5f * t));
        phase += hz / kRate;
        float x = Saw(phase) * Gate(t, seconds, 0.04f, seconds * 0.35f);
        // The breath noise bypasses the formants and has its own gate with a release of 0.3 s,
        // while the voice fades over the last 35 percent.
        out[i] = 3.0f * f1.Run(x) + 2.0f * f2.Run(x) + 0.08f * breath.Next() * Gate(t, seconds, 0.04f, 0.3f);
    }
    return out;
}

Samples CashRegister() {
    Samples out = Silence(0.6f);
    Tick(out, 0.0f, 51, 3000, 0.8f);
    Note(out, 0.02f, 1975.5f, 0.5f, 0.12f, 0.5f);
    Note(out, 0.09f, 2637.0f, 0.5f, 0.2f, 0.6f);
    return out;
}

Samples Sweep(float seconds, float fromHz, float toHz, float decay) {
    Samples out = Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        // The glide covers equal musical intervals in equal times: from 250 to 700 Hz, the
        // midpoint is about 418 Hz, not 475. Both frequencies must be above zero.
        float hz = fromHz * std::pow(toHz / fromHz, t / seconds);
        phase += hz / kRate;
        out[i] = (Sine(phase) + 0.2f * Square(phase)) * Hit(t, 0.01f, decay);
    }
    return out;
}

Samples PowerUp() {
    Samples out = Silence(0.95f);
    for (int k = 0; k < 12; ++k) {
        // Twelve whole-tone steps climb from note 60 to note 82. One starts every 0.06 s but lasts
        // 0.2 s, so neighbours overlap.
        float hz = MidiHz(60 + k * 2);
        AddAt(out, k * 0.06f, 0.2f, [hz](float t) {
            return Hit(t, 0.003f, 0.07f) *
                   (0.5f * Square(hz * t) + 0.5f * Sine(hz * t * (1.0f + 0.01f * Sine(7 * t))));
        });
    }
    return out;
}

Samples RobotTransform() {
    Samples out = Silence(1.3f);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        // The pitch drops two octaves over the clip: 800 Hz at the start, 400 Hz at 0.65 s and 200
        // Hz at the end.
        float hz = 800.0f * std::pow(0.25f, t / 1.3f);
        phase += hz / kRate;
        // A 400 Hz square wave switched on and off 12 times a second, kept low at 0.15 under the
        // main tone.
        float servo = (0.5f + 0.5f * Square(12.0f * t)) * Square(400.0f * t) * 0.15f;
        out[i] = 0.45f * Saw(phase) * Gate(t, 1.3f, 0.02f, 0.3f) + servo * Gate(t, 1.3f, 0.05f, 0.2f);
    }
    Noise n(61);
    // Three clanks share one noise generator, so each gets different noise. The last starts at 1.1
    // s and just fills the buffer.
    for (float at : {0.3f, 0.7f, 1.1f}) {
        AddAt(out, at, 0.2f, [&](float t) {
            return Hit(t, 0.001f, 0.05f) *
                   (0.8f * n.Next() + 0.6f * Sine(1450.0f * t) + 0.4f * Sine(2310.0f * t));
        });
    }
    return out;
}

Samples Typing() {
    Samples out = Silence(2.1f);
    Noise rng(71);
    float at = 0.02f;
    uint32_t seed = 72;
    // Keys fall 0.07 to 0.16 s apart, each with its own noise seed. The last starts before 2.0 s,
    // so its 0.03 s tick fits in the 2.1 s buffer.
    while (at < 2.0f) {
        Tick(out, at, seed++, rng.Uniform(1800, 2600), rng.Uniform(0.5f, 0.9f));
        at += rng.Uniform(0.07f, 0.16f);
    }
    return out;
}

Samples Punch() {
    Samples out = Silence(0.3f);
    Noise n(81);
    LowPass lp(900);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        // A 90 Hz thud that lasts a little longer than the filtered noise of the smack.
        out[i] = Sine(90.0f * t) * Hit(t, 0.002f, 0.05f) + 1.2f * lp.Run(n.Next()) * Hit(t, 0.001f, 0.03f);
    }
    return out;
}

Samples Whoosh(float seconds, uint32_t seed) {
    Samples out = Silence(seconds);
    Noise n(seed);
    Resonator band(500, 400);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        float u = t / seconds;
        // The half sine moves the band from 400 Hz up to 2200 Hz in the middle and back, and also
        // shapes the loudness, so the sound is brightest where it is loudest and silent at its
        // ends.
        band.Tune(400.0f + 1800.0f * std::sin(kPi * u), 500.0f);
        out[i] = 3.0f * band.Run(n.Next()) * std::sin(kPi * u);
    }
    return out;
}

Samples CityAmbient() {
    // Distant traffic: brown noise, a hum that swells and fades, and a far horn now and then.
    Samples out = Silence(6.3f);
    Noise n(91);
    LowPass brown(180), air(1200);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        float x = n.Next();
        // Phases are in cycles, so Sine(t / 3) repeats every 3 s and moves the traffic level
        // between 0.4 and 1.0.
        float traffic = 2.0f * brown.Run(x) * (0.7f + 0.3f * Sine(t / 3.0f));
        out[i] = traffic + 0.08f * air.Run(x) + 0.12f * Sine(82.0f * t) * (0.5f + 0.5f * Sine(t / 6.3f));
    }
    AddAt(out, 2.4f, 0.5f, [](float t) {
        return 0.12f * Gate(t, 0.5f, 0.03f, 0.1f) * (Square(349.0f * t) + Square(440.0f * t));
    });
    return out;
}

Samples ChaseMusic() {
    // 150 beats per minute, eight beats: a driving bass in eighths over a kick and a hi-hat.
    const float beat = 0.4f;
    // The extra 0.05 s is what CloseLoop removes, which brings the loop back to eight beats, 3.2
    // s, and keeps the rhythm steady across the repeat.
    Samples out = Silence(8 * beat + 0.05f);
    const int bass[] = {33, 33, 45, 33, 36, 36, 48, 36, 31, 31, 43, 31, 28, 28, 40, 28};
    for (int k = 0; k < 16; ++k) {
        float hz = MidiHz(bass[k]);
        AddAt(out, k * beat / 2, beat / 2, [hz, beat](float t) {
            // The square runs at half the frequency, an octave under the saw. The gate closes
            // within the half beat, so bass notes do not overlap.
            return 0.45f * Gate(t, beat / 2, 0.005f, 0.03f) * (Saw(hz * t) + 0.5f * Square(hz * 0.5f * t));
        });
    }
    Noise n(101);
    for (int k = 0; k < 8; ++k) {
        AddAt(out, k * beat, 0.25f, [](float t) {
            // The added phase makes the kick start near 250 Hz and drop towards 50 Hz: the term 6
            // * (1 - exp(-t / 0.03)) begins with a slope of 200 cycles per second.
            return 0.9f * Sine(50.0f * t + 6.0f * (1.0f - std::exp(-t / 0.03f))) * Hit(t, 0.002f, 0.08f);
        });
        // The hi-hat sits halfway between kicks, and the shared noise makes each stroke differ
        // slightly.
        AddAt(out, k * beat + beat / 2, 0.06f,
              [&](float t) { return 0.25f * n.Next() * Hit(t, 0.001f, 0.015f); });
    }
    return out;
}

Samples MenuMusic() {
    // Four chords (A minor, F, C, G), 1.6 s each, as a soft arpeggio over a pad.
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    Samples out = Silence(6.45f);
    for (int c = 0; c < 4; ++c) {
        float start = c * 1.6f;
        for (int k = 0; k < 8; ++k) {
            // The three chord notes rise, repeat an octave higher, then begin again. For the first
            // chord that gives 57, 60, 64, 69, 72, 76, 57, 60.
            int note = chords[c][k % 3] + (k >= 3 && k < 6 ? 12 : 0);
            // Notes come every 0.2 s and last 0.6 s, so they ring into each other and into the
            // next chord. The final ones are cut by the end of the buffer.
            Note(out, start + k * 0.2f, MidiHz(note), 0.6f, 0.25f, 0.25f);
        }
        for (int k = 0; k < 3; ++k) {
            // The pad plays the same chord an octave lower, fading in and out over 0.3 s so that
            // chord changes are soft.
            float hz = MidiHz(chords[c][k] - 12);
            AddAt(out, start, 1.6f,
                  [hz](float t) { return 0.08f * Gate(t, 1.6f, 0.3f, 0.3f) * Triangle(hz * t); });
        }
    }
    return out;
}

Samples Fanfare(const std::vector<int>& notes, float step, float hold) {
    // Four notes with step 0.14 and hold 0.6 give 1.26 s: the last starts at 0.42 s and ends at
    // 1.02 s, and silence follows.
    Samples out = Silence(step * static_cast<float>(notes.size()) + hold + 0.1f);
    for (size_t k = 0; k < notes.size(); ++k) {
        bool last = k + 1 == notes.size();
        float len = last ? hold : step;
        float hz = MidiHz(notes[k]);
        AddAt(out, step * static_cast<float>(k), len, [=](float t) {
            // The last note also sinks from full level towards 0.6 while it is held; the others
            // stay level.
            return Gate(t, len, 0.01f, 0.05f) * (0.45f * Square(hz * t, 0.3f) + 0.55f * Sine(hz * t)) *
                   (last ? (0.6f + 0.4f * std::exp(-t / 0.3f)) : 1.0f);
        });
    }
    return out;
}

Samples BellTone() {
    Samples out = Silence(0.8f);
    AddAt(out, 0.0f, 0.8f, [](float t) {
        return Hit(t, 0.002f, 0.3f) *
               (Sine(1760.0f * t) + 0.5f * Sine(2640.0f * t) + 0.2f * Sine(4217.0f * t));
    });
    return out;
}

Samples MessageBlip() {
    Samples out = Silence(0.35f);
    Note(out, 0.0f, MidiHz(79), 0.15f, 0.05f, 0.6f);
    // The second note, seven semitones higher, starts 0.03 s before the first one ends.
    Note(out, 0.12f, MidiHz(86), 0.2f, 0.07f, 0.6f);
    return out;
}

Samples Footstep() {
    Samples out = Silence(0.15f);
    Noise n(111);
    LowPass lp(1500);
    // A single burst of dull noise that is almost gone after 0.1 s.
    for (size_t i = 0; i < out.size(); ++i) out[i] = 1.5f * lp.Run(n.Next()) * Hit(TimeOf(i), 0.002f, 0.025f);
    return out;
}

Samples OfficerDown() {
    Samples chirp = Siren(0.6f, 700, 1400, 1.0f);
    Samples voice = Voice(60, {110, 6, true, -0.2f, 1.1f});
    // The buffer is 0.1 s longer than the chirp, which leaves a short silence before the voice is
    // appended. Make normalises both together, so the factor 0.4 sets the chirp's level against
    // the voice.
    Samples out = Silence(0.7f);
    for (size_t i = 0; i < chirp.size(); ++i) out[i] = 0.4f * chirp[i] * Gate(TimeOf(i), 0.6f, 0.02f, 0.1f);
    out.insert(out.end(), voice.begin(), voice.end());
    return out;
}

// [SECTION] Table ------------------------------------------------------------------------------------------

struct Recipe {
    const char* name;
    bool loop;    // cross-fade the end into the start
    float level;  // peak after normalising (0..1)
    std::function<Samples()> make;
};

VoiceStyle Radio(int syllables) { return {115.0f, syllables, true, -0.25f, 1.0f}; }
VoiceStyle Announcer(int syllables) { return {150.0f, syllables, false, -0.3f, 0.9f}; }

// The table is built on the first call and kept for the rest of the run. Lookups take the first
// match, so a second entry with the same name would not be reached.
const std::vector<Recipe>& Table() {
    static const std::vector<Recipe> table = {
        {"phone_ring", true, 0.8f, PhoneRing},
        {"police_siren", true, 0.8f, [] { return Siren(2.4f, 650.0f, 1300.0f, 1.0f); }},
        {"short_siren", false, 0.8f, [] { return Siren(0.9f, 700.0f, 1500.0f, 2.0f); }},
        {"gunshot", false, 0.95f, [] { return Gunshot(1, 3500.0f, 0.05f); }},
        {"enemy_gunshot", false, 0.9f, [] { return Gunshot(2, 2200.0f, 0.07f); }},
        {"explosion", false, 0.95f, Explosion},
        {"engine_loop", true, 0.7f, EngineLoop},
        {"click", false, 0.6f, Click},
        {"alarm", true, 0.7f, Alarm},
        {"pickup", false, 0.8f, PickupChime},
        {"crash", false, 0.9f, Crash},
        {"scream", false, 0.8f, [] { return Scream(600.0f, 1.3f, 3); }},
        {"death_male", false, 0.8f, [] { return Scream(220.0f, 1.0f, 4); }},
        {"death_female", false, 0.8f, [] { return Scream(480.0f, 1.1f, 5); }},
        {"surrender", false, 0.8f,
         [] {
             // The positive contour makes the pitch rise like a plea, from 210 Hz towards about
             // 283 Hz, where the other voices fall.
             return Voice(70, {210.0f, 4, false, 0.35f, 1.2f});
         }},
        {"voice_wanted_1", false, 0.85f, [] { return Voice(1, Radio(5)); }},
        {"voice_wanted_2", false, 0.85f, [] { return Voice(2, Radio(6)); }},
        {"voice_wanted_3", false, 0.85f, [] { return Voice(3, Radio(7)); }},
        {"voice_wanted_4", false, 0.85f, [] { return Voice(4, Radio(8)); }},
        {"voice_wanted_5", false, 0.85f, [] { return Voice(5, Radio(9)); }},
        {"voice_wanted_end", false, 0.85f, [] { return Voice(50, Radio(5)); }},
        {"officer_down", false, 0.85f, OfficerDown},
        {"voice_menu", false, 0.85f, [] { return Voice(100, Announcer(6)); }},
        {"voice_welcome", false, 0.85f, [] { return Voice(101, Announcer(4)); }},
        {"voice_select_robot", false, 0.85f, [] { return Voice(102, Announcer(5)); }},
        {"voice_select_car", false, 0.85f, [] { return Voice(103, Announcer(5)); }},
        {"voice_robot_selected", false, 0.85f, [] { return Voice(104, Announcer(6)); }},
        {"voice_car_selected", false, 0.85f, [] { return Voice(105, Announcer(6)); }},
        {"cash", false, 0.8f, CashRegister},
        {"jump", false, 0.7f, [] { return Sweep(0.3f, 250.0f, 700.0f, 0.1f); }},
        {"power_up", false, 0.7f, PowerUp},
        {"robot_transform", false, 0.8f, RobotTransform},
        {"typing", true, 0.6f, Typing},
        {"punch", false, 0.9f, Punch},
        {"rope_throw", false, 0.7f, [] { return Whoosh(0.45f, 121); }},
        {"footstep", false, 0.5f, Footstep},
        {"city_ambient", true, 0.5f, CityAmbient},
        {"chase_music", true, 0.7f, ChaseMusic},
        {"menu_music", true, 0.6f, MenuMusic},
        {"mission_start", false, 0.8f,
         [] {
             return Fanfare({67, 72, 76, 79}, 0.14f, 0.6f);
         }},
        {"complete", false, 0.8f,
         [] {
             return Fanfare({72, 76, 79, 84}, 0.12f, 0.7f);
         }},
        {"startup", false, 0.8f,
         [] {
             return Fanfare({60, 64, 67, 72, 76}, 0.18f, 0.8f);
         }},
        {"bell", false, 0.7f, BellTone},
        {"message", false, 0.7f, MessageBlip},
    };
    return table;
}

// Cross-fade over the last `fade` seconds into the start, then drop them: the loop point is seamless.
void CloseLoop(Samples& s, float fade) {
    size_t n = IndexOf(fade);
    // Clips no longer than two fades are left as they are, so the start and the tail being blended
    // never overlap.
    if (s.size() <= 2 * n) return;
    size_t body = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 the weight is 0, so the first sample becomes s[body], the one that followed the
        // new last sample before the cut. That makes the wrap continuous. Halfway through the fade
        // both sides count equally, and after it the clip is unchanged.
        s[i] = s[i] * w + s[body + i] * (1.0f - w);
    }
    s.resize(body);
}

}  // namespace

bool Knows(const std::string& name) {
    return std::any_of(Table().begin(), Table().end(), [&](const Recipe& r) { return name == r.name; });
}

std::vector<std::string> Recipes() {
    std::vector<std::string> names;
    for (const Recipe& r : Table()) names.emplace_back(r.name);
    return names;
}

// Renders a clip by name as one channel of 16-bit samples. For an unknown name it returns false
// and leaves `out` untouched; otherwise the old contents are replaced.
bool Make(const std::string& name, std::vector<int16_t>& out) {
    auto it = std::find_if(Table().begin(), Table().end(), [&](const Recipe& r) { return name == r.name; });
    if (it == Table().end()) return false;
    Samples s = it->make();
    // The loop is closed before the peak is measured, because the blend changes samples and drops
    // the tail.
    if (it->loop) CloseLoop(s, 0.05f);
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Recipes may mix at any loudness, since this scales the highest peak to the table's level: a
    // peak of 2.0 with level 0.8 gives a gain of 0.4. A silent clip gets gain 0 instead of a
    // division by zero.
    float gain = peak > 1e-6f ? it->level / peak : 0.0f;
    out.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return true;
}

}  // namespace engine::synth
