#include "world/map/Forest.h"

Forest::~Forest() = default;

void Forest::generate(uint32_t seed)
{
    setSeed(seed);
    getRandom().seed(seed);
}
