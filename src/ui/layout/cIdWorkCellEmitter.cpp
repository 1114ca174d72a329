#include "ui/layout/cIdWorkCellEmitter.h"

#include "ui/layout/IdNodeRecord.h"

void cIdWorkCellEmitter::UpdateEmitter()
{
    if (!playState.Test(IdPlayState::kEmitter)) {
        emittedCells = 0;
        return;
    }
    if (textureA.IsReady() == 0)
        LoadTexture();
    if (node == nullptr || emittedCells >= textureA.CellCount())
        return;
    const int count = EmissionDue();
    if (count <= 0)
        return;
    const auto cell = static_cast<std::uint8_t>(emittedCells);
    cellChannels[kCellA].cell = cell;
    node->Block(Idd::kBlockA)[IdPatternBlock::kFirstCell] = cell;
    SpawnEmission(count);
    ++emittedCells;
}
