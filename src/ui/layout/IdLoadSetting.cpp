/*
 * Holds constant rows that tell where each layout file is placed, keyed by kind and number
 * together. A row names a heap, a room whose load slot supplies one, or both. The room lists at
 * the top use the same row type and are reached through IdRoomSettingTable, so one search routine
 * can read either source. The tables carry no length: a kind or room of -1 closes each of them.
 */
#include "ui/layout/IdLoadSetting.h"

#include "hw/memory/HwHeapLayout.h"
#include "ui/layout/IdDataNames.h"

namespace {

// The heaps the rows name: the 160 and 180 MiB variable heaps, the 100 MiB
// one and its 8 MiB child, the 50 MiB variable heap (the layout default)
// and the last-created 50 MiB heap.
Hw::cHeap* const k160 = Hw::GetGameHeap(Hw::kHeapScroll);
// The rows copy these pointers when the file's constants are initialised, so a row keeps the heap
// that GetGameHeap gave at that moment.
Hw::cHeap* const k180 = Hw::GetGameHeap(Hw::kHeapObject);
Hw::cHeap* const k100 = Hw::GetGameHeap(Hw::kHeapCore);
Hw::cHeap* const k8 = Hw::GetGameHeap(Hw::kHeapCoreChild);
Hw::cHeap* const k50 = Hw::GetGameHeap(Hw::kHeapLayoutFile);
Hw::cHeap* const k50Last = Hw::GetGameHeap(Hw::kHeapScreens);

constexpr int kObj = kIdKindObject;
// No room has to be -1 because 0 is a room number in use: the title rows 0x0 and 0x1 name room
// 0x000.
constexpr int kNone = -1;

// With this list searched first, gauge 0x31 goes to the 160 MiB heap, while its built-in row names
// room 0x532. The closing row is needed in every list, since IdRoomSetting keeps just a pointer to
// the first row.
const IdLoadSetting kRoomF00[] = {{kIdKindGauge, 0x31, k160, kNone, 0}, {-1, 0, nullptr, kNone, 0}};
// Cockpit 0x30 has no row in the built-in table, so its placement comes from this list or the
// next, which differ in the heap: 160 MiB for room 0x300, 180 MiB for room 0x5a0.
const IdLoadSetting kRoom300[] = {{kIdKindCockpit, 0x30, k160, kNone, 0}, {-1, 0, nullptr, kNone, 0}};
const IdLoadSetting kRoom5a0[] = {{kIdKindCockpit, 0x30, k180, kNone, 0}, {-1, 0, nullptr, kNone, 0}};
// Sub-screens 0x900 and 0x901 have built-in rows that name room 0x000. This list and the three
// after it give the same two files the slot of their own room instead, here 0xa30.
const IdLoadSetting kRoomA30[] = {{kIdKindSubScreen, 0x900, nullptr, 0xa30, 0},
                                  {kIdKindSubScreen, 0x901, nullptr, 0xa30, 0},
                                  {-1, 0, nullptr, kNone, 0}};
const IdLoadSetting kRoomA50[] = {{kIdKindSubScreen, 0x900, nullptr, 0xa50, 0},
                                  {kIdKindSubScreen, 0x901, nullptr, 0xa50, 0},
                                  {-1, 0, nullptr, kNone, 0}};
const IdLoadSetting kRoomA70[] = {{kIdKindSubScreen, 0x900, nullptr, 0xa70, 0},
                                  {kIdKindSubScreen, 0x901, nullptr, 0xa70, 0},
                                  {-1, 0, nullptr, kNone, 0}};
const IdLoadSetting kRoomA80[] = {{kIdKindSubScreen, 0x900, nullptr, 0xa80, 0},
                                  {kIdKindSubScreen, 0x901, nullptr, 0xa80, 0},
                                  {-1, 0, nullptr, kNone, 0}};
// Title 0x500 is found in this list alone; the built-in title rows are 0x0 and 0x1.
const IdLoadSetting kRoom005[] = {{kIdKindTitle, 0x500, nullptr, 0x005, 0}, {-1, 0, nullptr, kNone, 0}};

} // namespace

// Numbers repeat between kinds (0x0 is used by the title, core, gauge and others), so a search has
// to compare both fields. A new row needs a pair not yet present and must stand above the closing
// row. Most rows fill either heap or room and leave the other null or -1, but some fill both, such
// as sub-screen 0x500 with the 160 MiB heap and room 0xf00.
const IdLoadSetting IdLoadSettingTable[] = {
    {kObj, 0x30101, k160, kNone, 0}, {kObj, 0x30103, k160, kNone, 0}, {kObj, 0x30105, k160, kNone, 0},
    {kObj, 0x30106, k160, kNone, 0}, {kObj, 0x30107, k160, kNone, 0}, {kObj, 0x30109, k160, kNone, 0},
    {kObj, 0x30126, k160, kNone, 0}, {kObj, 0x30128, k160, kNone, 0}, {kObj, 0x30150, k160, kNone, 0},
    {kObj, 0x30160, k160, kNone, 0}, {kObj, 0x30163, k160, kNone, 0}, {kObj, 0x30165, k160, kNone, 0},
    {kObj, 0x61100, nullptr, 0x110, 0}, {kObj, 0x61101, k180, kNone, 0}, {kObj, 0x61102, k160, kNone, 0},
    {kObj, 0x61103, nullptr, 0x200, 0}, {kObj, 0x61104, k160, kNone, 0}, {kObj, 0x61105, k160, kNone, 0},
    {kObj, 0x61106, k160, kNone, 0}, {kObj, 0x61107, k180, kNone, 0}, {kObj, 0x61108, nullptr, 0x400, 0},
    {kObj, 0x61109, k160, kNone, 0},
    {kIdKindSubScreen, 0x300, k50Last, kNone, 0}, {kIdKindSubScreen, 0x301, k50Last, kNone, 0},
    {kIdKindSubScreen, 0x302, k50Last, kNone, 0}, {kIdKindSubScreen, 0x101, k50Last, kNone, 0},
    {kIdKindSubScreen, 0x102, k50Last, kNone, 0}, {kIdKindSubScreen, 0x103, k50Last, kNone, 0},
    {kIdKindSubScreen, 0x104, k50Last, kNone, 0},
    {kIdKindGauge, 0x30, k180, kNone, 0}, {kIdKindGauge, 0x31, nullptr, 0x532, 0},
    {kIdKindMessage, 0x200, k160, kNone, 0},
    {kIdKindTitle, 0x0, nullptr, 0x000, 0}, {kIdKindTitle, 0x1, nullptr, 0x000, 0},
    {kIdKindResult, 0x500, k160, 0x000, 0}, {kIdKindResult, 0x800, k160, 0x000, 0},
    {kIdKindResult, 0x900, k160, kNone, 0},
    {kIdKindSubScreen, 0x39, k50, kNone, 0}, {kIdKindSubScreen, 0x500, k160, 0xf00, 0},
    {kIdKindSubScreen, 0x900, nullptr, 0x000, 0}, {kIdKindSubScreen, 0x901, nullptr, 0x000, 0},
    {kIdKindCockpit, 0x10, nullptr, 0xb00, 0}, {kIdKindCockpit, 0x11, nullptr, 0xb00, 0},
    {kIdKindCockpit, 0x20, nullptr, 0xc00, 0}, {kIdKindCockpit, 0x21, nullptr, 0xc00, 0},
    {kIdKindCockpit, 0x50, nullptr, 0x500, 0},
    {kIdKindChapter, 0x110, k160, kNone, 0}, {kIdKindChapter, 0x111, k160, kNone, 0},
    {kIdKindChapter, 0x112, k160, kNone, 0}, {kIdKindChapter, 0x700, k160, kNone, 0},
    {kIdKindCore, 0x0, k100, kNone, 0},
    {kIdKindGauge, 0x0, k100, kNone, 0}, {kIdKindGauge, 0x100, k8, kNone, 0},
    {kIdKindGauge, 0x101, k100, kNone, 0}, {kIdKindGauge, 0x200, k100, kNone, 0},
    {kIdKindGauge, 0x201, k100, kNone, 0}, {kIdKindGauge, 0x300, k8, kNone, 0},
    {kIdKindGauge, 0x301, k100, kNone, 0},
    {kIdKindActButton, 0x0, k100, kNone, 0}, {kIdKindCockpit, 0x0, k100, kNone, 0},
    {kIdKindDebug, 0x0, nullptr, 0x007, 0}, {kIdKindDebug, 0x1, k180, kNone, 0},
    {kIdKindDebug, 0x2, nullptr, 0x007, 0}, {kIdKindDebug, 0x3, k160, kNone, 0},
    {-1, 0, nullptr, kNone, 0},
};

// The rows pointer is null in the closing entry, so a reader has to test room for -1 before
// following it. The entries are not sorted by room, which rules out a binary search.
const IdRoomSetting IdRoomSettingTable[] = {
    {0xf00, kRoomF00}, {0x300, kRoom300}, {0x5a0, kRoom5a0}, {0xa30, kRoomA30}, {0xa50, kRoomA50},
    {0xa70, kRoomA70}, {0xa80, kRoomA80}, {0x005, kRoom005}, {-1, nullptr},
};
