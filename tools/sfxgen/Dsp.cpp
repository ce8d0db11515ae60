/*
 * Produces samples one call at a time for oscillators and filters, which keep state between calls,
 * and for envelopes, which depend on time alone. The oscillator shapes share one phase and the two
 * OnePole outputs share y_, so one object serves one voice and is called once per sample.
 */
#include "tools/sfxgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {

double Oscillator::step(double frequency, double sampleRate)
{
    const double phase = phase_;
    phase_ += frequency / sampleRate;
    // Wrapping keeps the fraction: 0.95 plus a step of 0.1 becomes 0.05.
    phase_ -= std::floor(phase_);
    return phase;
}

double Oscillator::sine(double frequency, double sampleRate)
{
    return std::sin(2.0 * Pi * step(frequency, sampleRate));
}

double Oscillator::square(double frequency, double sampleRate)
{
    const double p = 2.0 * Pi * step(frequency, sampleRate);
    return (std::sin(p) + std::sin(3.0 * p) / 3.0 + std::sin(5.0 * p) / 5.0) * 0.9;
}

double Oscillator::saw(double frequency, double sampleRate)
{
    return 2.0 * step(frequency, sampleRate) - 1.0;
}

double Oscillator::triangle(double frequency, double sampleRate)
{
    const double p = step(frequency, sampleRate);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double OnePole::lowPass(double x, double cutoff, double sampleRate)
{
    const double a = 1.0 - std::exp(-2.0 * Pi * cutoff / sampleRate);
    y_ += a * (x - y_);
    return y_;
}

double OnePole::highPass(double x, double cutoff, double sampleRate)
{
    return x - lowPass(x, cutoff, sampleRate);
}

double BandPass::process(double x, double centre, double damping, double sampleRate)
{
    // Chamberlin's filter is stable while f stays well below 1.
    const double f = std::min(2.0 * std::sin(Pi * centre / sampleRate), 1.2);
    // The low state moves first, on the previous band value; high and then band build on that new
    // low.
    low_ += f * band_;
    const double high = x - low_ - damping * band_;
    band_ += f * high;
    return band_;
}

double decay(double t, double tau)
{
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double attackDecay(double t, double attack, double tau)
{
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    // The decay starts from 1 at t == attack, exactly where the rise ends.
    return std::exp(-(t - attack) / tau);
}

double glide(double t, double a, double b, double duration)
{
    const double u = std::clamp(t / duration, 0.0, 1.0);
    // Equal times give equal pitch ratios: 300 to 700 passes about 458 halfway. Both ends must be
    // non-zero and of one sign.
    return a * std::pow(b / a, u);
}

} // namespace sfx
