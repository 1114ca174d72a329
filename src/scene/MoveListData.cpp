#include "scene/BattleLookups.h"

// The move lists' data. Only the first list (no special weapon on hands or
// feet) is known so far, and of it only its opening; the other lists are
// empty until their data is written.

namespace MoveList {

namespace {

constexpr cMoveEntry kFirstList[] = {
    {36, -1},   {5, -1},    {7, -1},    {40, -1},   {46, -1},   {45, -1},   {47, -1},    {43, -1},   {9, -1},
    {11, -1},   {54, -1},   {48, -1},   {53, -1},   {13, -1},   {15, -1},   {18, -1},    {16, -1},   {22, -1},
    {17, -1},   {30, -1},   {29, -1},   {25, -1},   {5252, -1}, {5253, -1}, {5261, -1},  {5262, -1}, {5248, 8},
    {5274, 8},  {5249, 10}, {kEndCode, -1},
};
constexpr cMoveEntry kEmptyList[] = {{kEndCode, -1}};

} // namespace

const cMoveEntry* Get(int list)
{
    if (list < 0 || list >= kListCount)
        return nullptr;
    return list == 0 ? kFirstList : kEmptyList;
}

} // namespace MoveList
