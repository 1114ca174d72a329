/*
 * Writes a rising cell index to both the live channel and the node's block A, then spawns, so
 * emissions due in the same frame share one cell.
 */
#include "ui/layout/cIdWorkCellEmitter.h"

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdNodeRecord.h"

void cIdWorkCellEmitter::UpdateEmitter()
{
    if (!playState.Test(IdPlayState::kEmitter)) {
        emittedCells = 0;
        return;
    }
    // An emitter is not drawn, so its texture is bound here.
    if (textureA.bound == 0) {
        const std::uint8_t* a = View(kCellA) != nullptr ? View(kCellA) : OwnBlock(Idd::kBlockA);
        RequestPatternTexture(textureA, a[IdPatternBlock::kTextureList], ByteLoad::LE16(a + IdPatternBlock::kPatternId));
    }
    // With three cells, the calls that spawn use 0, 1 and 2; later ones stop here until the
    // emitter bit drops.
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
