/*
 * Turns an object type number into a new layout object through a constant table that pairs numbers
 * with creator functions. Create walks it from the top and calls the first matching row's creator
 * on the caller's heap; LargestObject gives the size that fits whichever class a row makes.
 */
#include "ui/layout/IdWorkTypeTable.h"

#include "hw/memory/HwHeap.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/layout/cIdWorkCellEmitter.h"
#include "ui/layout/cIdWorkGlyph.h"
#include "ui/layout/cIdWorkGrid.h"
#include "ui/layout/cIdWorkModel.h"
#include "ui/layout/cIdWorkModelParticle.h"
#include "ui/layout/cIdWorkParticle.h"
#include "ui/layout/cIdWorkRadial.h"
#include "ui/layout/cIdWorkSmoothJitter.h"
#include "ui/layout/cIdWorkStrip.h"
#include "ui/layout/cIdWorkTexTransform.h"
#include "ui/layout/cIdWorkTrail.h"

#include <algorithm>

namespace IdWorkTypeTable {

namespace {

// Gives every class a creator of one signature, so all fit one table; T must derive from
// cIdWorkBase for the returned pointer to convert.
template <class T>
cIdWorkBase* CreateOf(Hw::cHeap* heap)
{
    return Hw::NewZeroed<T>(heap);
}

constexpr Creator kBase = CreateOf<cIdWorkBase>;

} // namespace

const cRow kTable[kRows] = {
    {0, kBase},
    {1, CreateOf<cIdWorkRadial>},
    {2, CreateOf<cIdWorkStrip>},
    {3, CreateOf<cIdWorkTexTransform>},
    {4, CreateOf<cIdWorkGrid>},
    {5, kBase},
    {6, CreateOf<cIdWorkModel>},
    {7, CreateOf<cIdWorkTrail>},
    {8, CreateOf<cIdWorkSmoothJitter>},
    {9, CreateOf<cIdWorkCellEmitter>},
    {10, kBase},   {11, kBase},   {12, kBase},   {13, kBase},   {14, kBase},   {15, kBase},
    {16, kBase},   {17, kBase},   {18, kBase},   {19, kBase},   {20, kBase},   {21, kBase},
    {22, kBase},   {23, kBase},   {24, kBase},   {25, kBase},   {26, kBase},   {27, kBase},
    {28, kBase},   {29, kBase},   {30, kBase},   {31, kBase},   {32, kBase},   {33, kBase},
    {34, kBase},   {35, kBase},   {36, kBase},   {37, kBase},   {38, kBase},   {39, kBase},
    {0xfd, CreateOf<cIdWorkModelParticle>},
    {0xfe, CreateOf<cIdWorkParticle>},
    {0xff, CreateOf<cIdWorkParticle>},
    {999, kBase},
    {kGlyphType, CreateOf<cIdWorkGlyph>},
};

std::size_t LargestObject()
{
    // The list is kept by hand: a class newly used in the table must be added here too, or the
    // result can fall short of its size.
    return std::max({sizeof(cIdWorkBase), sizeof(cIdWorkRadial), sizeof(cIdWorkStrip), sizeof(cIdWorkTexTransform),
                     sizeof(cIdWorkSmoothJitter), sizeof(cIdWorkCellEmitter), sizeof(cIdWorkParticle), sizeof(cIdWorkGrid), sizeof(cIdWorkTrail), sizeof(cIdWorkModel), sizeof(cIdWorkModelParticle),
                     sizeof(cIdWorkGlyph)});
}

cIdWorkBase* Create(Hw::cHeap* heap, std::uint32_t type)
{
    // Type 0xfe passes 41 rows and stops at the 42nd, a cIdWorkParticle; type 40 matches none and
    // gives null.
    for (const cRow& r : kTable)
        if (r.type == type)
            return r.create(heap);
    return nullptr;
}

} // namespace IdWorkTypeTable
