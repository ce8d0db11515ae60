/*
 * Empties cells and has the blocks around a cell refreshed through one function pointer, which all
 * cells share and which is null until install sets it.
 */
#include "world/map/MassData.h"

namespace {

MassData::LookRefresh lookRefresh = nullptr;

}  // namespace

MassData::~MassData() = default;

void MassData::notifyNeighbours() const
{
    for (const MassData* cell : neighbours) {
        if (cell && cell->block && lookRefresh) {
            lookRefresh(*cell->block);
        }
    }
}

// The cell's position and neighbour links stay.
void MassData::clearContents()
{
    coverCount = 0;
    coverAboveCount = 0;
    tileVariant = 0;
    tile = nullptr;
    blockType = 0;
    block = nullptr;
}

void MassData::install(LookRefresh refresh)
{
    lookRefresh = refresh;
}

MassData::LookRefresh MassData::installed()
{
    return lookRefresh;
}
