/*
 * Answers null for every index, so callers must check before reading.
 */
#include "ui/HudOffsetTable.h"

namespace HudOffsetTable {

const float* Get(int)
{
    return nullptr;
}

} // namespace HudOffsetTable
