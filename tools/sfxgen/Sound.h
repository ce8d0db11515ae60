// A mono sound being synthesised: float samples at a fixed rate, finished
// into 16-bit PCM peaking at a set level.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sfx {

class Sound {
public:
    static constexpr double SampleRate = 44100.0;

    explicit Sound(double seconds);

    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / SampleRate; }
    // Adds voice(t) for every sample from start seconds on, in time order.
    void add(const std::function<double(double t)>& voice, double start = 0.0);

    // Scales the peak to peakDb (dBFS), fades the first and last
    // milliseconds so the sound starts and ends without a click, and
    // rounds to 16 bits.
    std::vector<int16_t> finish(double peakDb) const;

private:
    std::vector<double> samples_;
};

} // namespace sfx
