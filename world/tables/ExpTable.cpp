#include "world/tables/ExpTable.h"

#include <algorithm>
#include <bit>

namespace {

constexpr double kFirstStep = 500.0;
// Each level's step is this much larger than the last; written as its bit
// pattern so the table is the same on every compiler.
const double kStepGrowth = std::bit_cast<double>(uint64_t{0x3FF003AADEBA68D2});

} // namespace

ExpTable::ExpTable()
{
    // Repeated multiplication, never a power: pow would round differently
    // and shift every later threshold.
    double step = kFirstStep;
    thresholds_[0] = 0;
    for (uint32_t i = 1; i < kLevelCount; ++i) {
        thresholds_[i] = thresholds_[i - 1] + static_cast<uint32_t>(step);
        step *= kStepGrowth;
    }
    thresholds_[kLevelCount - 1] = 0xFFFFFFFFu;
}

uint32_t ExpTable::levelOf(uint32_t experience) const
{
    const auto first = thresholds_.begin() + 1;
    const auto found = std::upper_bound(first, thresholds_.end(), experience);
    if (found == thresholds_.end()) {
        return kMaxLevel;
    }
    return static_cast<uint32_t>(found - thresholds_.begin());
}

void ExpTable::getProgress(uint32_t experience, uint32_t& level, uint32_t& inside, uint32_t& percent,
                           uint32_t& span) const
{
    level = levelOf(experience);
    if (level == kMaxLevel) {
        inside = 0;
        percent = 0;
        span = 0;
        return;
    }
    inside = experience - thresholds_[level - 1];
    span = thresholds_[level] - thresholds_[level - 1];
    percent = static_cast<uint32_t>(static_cast<double>(inside) / static_cast<double>(span) * 100.0);
}
