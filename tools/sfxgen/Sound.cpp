/*
 * Mixes voices into a buffer of doubles and turns a copy of it into 16-bit samples. The buffer's
 * length is fixed at construction, so a voice that runs longer is cut off. Values may exceed 1
 * while mixing, since finish scales them.
 */
#include "tools/sfxgen/Sound.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

constexpr double FadeInSeconds = 0.0005;
constexpr double FadeOutSeconds = 0.008;

} // namespace

Sound::Sound(double seconds) : samples_(static_cast<size_t>(std::lround(seconds * SampleRate)), 0.0)
{
}

void Sound::add(const std::function<double(double t)>& voice, double start)
{
    const auto first = static_cast<size_t>(std::lround(start * SampleRate));
    // A voice hears t from 0 at its own start; a start past the end adds nothing.
    for (size_t i = first; i < samples_.size(); ++i) {
        samples_[i] += voice(static_cast<double>(i - first) / SampleRate);
    }
}

std::vector<int16_t> Sound::finish(double peakDb) const
{
    std::vector<double> shaped = samples_;
    // At 44100 Hz this truncates to 22 samples, and the fade-out to 352.
    const auto fadeIn = static_cast<size_t>(FadeInSeconds * SampleRate);
    const auto fadeOut = static_cast<size_t>(FadeOutSeconds * SampleRate);
    for (size_t i = 0; i < shaped.size(); ++i) {
        double gain = 1.0;
        if (i < fadeIn) {
            gain = static_cast<double>(i) / static_cast<double>(fadeIn);
        }
        const size_t fromEnd = shaped.size() - 1 - i;
        if (fromEnd < fadeOut) {
            gain *= static_cast<double>(fromEnd) / static_cast<double>(fadeOut);
        }
        shaped[i] *= gain;
    }
    // The peak is taken after the fades, so a loud onset they reduce does not hold the rest down.
    double peak = 0.0;
    for (double s : shaped) {
        peak = std::max(peak, std::fabs(s));
    }
    // -1 dB gives 0.891, a top sample of 29204. Silence would divide by zero, so it gets scale 0.
    const double scale = peak > 0.0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
    std::vector<int16_t> pcm(shaped.size());
    for (size_t i = 0; i < shaped.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(shaped[i] * scale, -1.0, 1.0) * 32767.0));
    }
    return pcm;
}

} // namespace sfx
