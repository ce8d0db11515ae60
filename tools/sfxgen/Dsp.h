// Small signal-processing pieces the effect recipes are built from:
// oscillators, filters and envelopes. All state is explicit, so a recipe is
// a pure function of its seed.
#pragma once

#include <cstdint>

namespace sfx {

constexpr double Pi = 3.14159265358979323846;

// A phase accumulator; frequency may change every sample.
class Oscillator {
public:
    // Advances by one sample at the given frequency and returns the phase in
    // [0, 1) before the step.
    double step(double frequency, double sampleRate);
    double sine(double frequency, double sampleRate);
    double square(double frequency, double sampleRate);  // odd harmonics 1, 3, 5: rounder than a hard square
    double saw(double frequency, double sampleRate);
    double triangle(double frequency, double sampleRate);

private:
    double phase_ = 0.0;
};

// One-pole low-pass; the high-pass is what the low-pass removes.
class OnePole {
public:
    double lowPass(double x, double cutoff, double sampleRate);
    double highPass(double x, double cutoff, double sampleRate);

private:
    double y_ = 0.0;
};

// Two-pole state-variable band-pass; damping 2 is broad, 0.1 rings.
class BandPass {
public:
    double process(double x, double centre, double damping, double sampleRate);

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

// exp(-t / tau) for t >= 0, else 0.
double decay(double t, double tau);
// A linear rise over attack seconds, then exp decay.
double attackDecay(double t, double attack, double tau);
// Exponential glide from a to b over duration seconds, then held at b.
double glide(double t, double a, double b, double duration);

} // namespace sfx
