// Levels from cumulative experience: threshold i is the experience at which
// level i ends and level i + 1 begins. Levels run from 1 to 9999; the last
// threshold is the saturated experience counter, so only that amount reaches
// level 9999.
#pragma once

#include <array>
#include <cstdint>

class ExpTable {
public:
    static constexpr uint32_t kLevelCount = 9999;
    static constexpr uint32_t kMaxLevel = kLevelCount;

    ExpTable();

    uint32_t threshold(uint32_t i) const { return i < kLevelCount ? thresholds_[i] : thresholds_[kLevelCount - 1]; }

    // The smallest level L from 1 to 9998 with experience below threshold L;
    // 9999 when there is none.
    uint32_t levelOf(uint32_t experience) const;

    // The level, the experience gained inside it, the share of the level done
    // (percent, truncated) and the level's span; level 9999 gives 0, 0, 0.
    void getProgress(uint32_t experience, uint32_t& level, uint32_t& inside, uint32_t& percent,
                     uint32_t& span) const;

private:
    std::array<uint32_t, kLevelCount> thresholds_{};
};
