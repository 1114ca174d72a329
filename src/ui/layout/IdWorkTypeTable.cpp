#include "ui/layout/IdWorkTypeTable.h"

#include "hw/memory/HwHeap.h"
#include "ui/layout/cIdWorkBase.h"

namespace IdWorkTypeTable {

namespace {

cIdWorkBase* CreateBase(Hw::cHeap* heap)
{
    return Hw::NewZeroed<cIdWorkBase>(heap);
}

} // namespace

const cRow kTable[kRows] = {
    {0, CreateBase},    {1, CreateBase},    {2, CreateBase},    {3, CreateBase},    {4, CreateBase},
    {5, CreateBase},    {6, CreateBase},    {7, CreateBase},    {8, CreateBase},    {9, CreateBase},
    {10, CreateBase},   {11, CreateBase},   {12, CreateBase},   {13, CreateBase},   {14, CreateBase},
    {15, CreateBase},   {16, CreateBase},   {17, CreateBase},   {18, CreateBase},   {19, CreateBase},
    {20, CreateBase},   {21, CreateBase},   {22, CreateBase},   {23, CreateBase},   {24, CreateBase},
    {25, CreateBase},   {26, CreateBase},   {27, CreateBase},   {28, CreateBase},   {29, CreateBase},
    {30, CreateBase},   {31, CreateBase},   {32, CreateBase},   {33, CreateBase},   {34, CreateBase},
    {35, CreateBase},   {36, CreateBase},   {37, CreateBase},   {38, CreateBase},   {39, CreateBase},
    {0xfd, CreateBase}, {0xfe, CreateBase}, {0xff, CreateBase}, {999, CreateBase},
};

cIdWorkBase* Create(Hw::cHeap* heap, std::uint32_t type)
{
    for (const cRow& r : kTable)
        if (r.type == type)
            return r.create(heap);
    return nullptr;
}

} // namespace IdWorkTypeTable
