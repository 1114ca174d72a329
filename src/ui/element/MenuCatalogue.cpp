// MenuCatalogue: the constant tables and their lookups. Message ids other
// than those the menus are known to use are placeholders in their range,
// until the kind 4 message files that carry the texts are fixed.

#include "ui/element/MenuCatalogue.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressBits.h"
#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"

#include <iterator>

namespace MenuCatalogue {

namespace {

// Row order is the order in which owned weapons are listed, and row 0 is the fallback of most
// lookups. Codes are not row numbers: code 6 sits in row 4 with cell 5. Codes 10 and 11 share cell
// 11 and their messages, and code 12 has no row.
constexpr cWeaponCatalogueRow kWeapons[kWeaponRows] = {
    {0, 0, 3, {0x40000000, 0x4000001c, 0x40000000}, {0x4000000e, 0x4000002c, 0x4000000e}},
    {1, 1, 1, {0x40000001, 0x4000001d, 0x40000001}, {0x4000000f, 0x4000002d, 0x4000000f}},
    {2, 2, 1, {0x40000002, 0x4000001e, 0x40000002}, {0x40000010, 0x4000002e, 0x40000010}},
    {3, 3, 1, {0x40000003, 0x4000001f, 0x40000003}, {0x40000011, 0x4000002f, 0x40000011}},
    {6, 5, 3, {0x40000004, 0x40000020, 0x40000004}, {0x40000012, 0x40000030, 0x40000012}},
    {8, 4, 2, {0x40000005, 0x40000021, 0x40000005}, {0x40000013, 0x40000031, 0x40000013}},
    {7, 6, 3, {0x40000006, 0x40000022, 0x40000006}, {0x40000014, 0x40000032, 0x40000014}},
    {9, 7, 1, {0x40000007, 0x40000023, 0x40000007}, {0x40000015, 0x40000033, 0x40000015}},
    {17, 8, 1, {0x40000008, 0x40000024, 0x40000008}, {0x40000016, 0x40000034, 0x40000016}},
    {16, 9, 1, {0x40000009, 0x40000025, 0x40000009}, {0x40000017, 0x40000035, 0x40000017}},
    {18, 10, 2, {0x4000000a, 0x40000026, 0x4000000a}, {0x40000018, 0x40000036, 0x40000018}},
    {10, 11, 1, {0x4000002a, 0x4000002a, 0x4000002a}, {0x4000003a, 0x4000003a, 0x4000003a}},
    {11, 11, 1, {0x4000002a, 0x4000002a, 0x4000002a}, {0x4000003a, 0x4000003a, 0x4000003a}},
    {13, 13, 1, {0x4000000d, 0x40000029, 0x4000000d}, {0x4000001b, 0x40000039, 0x4000001b}},
    {14, 14, 1, {0x4000000e, 0x4000002a, 0x4000000e}, {0x4000001c, 0x4000003a, 0x4000001c}},
    {15, 15, 1, {0x4000000f, 0x4000002b, 0x4000000f}, {0x4000001d, 0x4000003b, 0x4000001d}},
};

// Each entry is a position, then a weapon code, so {1, 2} puts weapon 2 at position 1. Positions
// have gaps, and a weapon found in both lists has the same position in each, as weapon 7 at 3.
constexpr cWeaponSlotEntry kFirstSlots[] = {{0, 0}, {1, 2}, {2, 3}, {3, 7}, {5, 9}, {6, 6}};
constexpr cWeaponSlotEntry kSecondSlots[] = {{0, 0}, {3, 7}, {4, 8}, {6, 6}, {7, 18}};

// The last row, id 11, must stay last: it is listed by difficulty, while the eleven rows before it
// are listed by ownership. Ids are out of order (id 5 is in row 7), so rows are found by id.
constexpr cAccessoryCatalogueRow kAccessories[kAccessoryRows] = {
    {1, 0, 0x4000003c, 0x40000048}, {2, 1, 0x4000003d, 0x40000049}, {3, 2, 0x4000003e, 0x4000004a},
    {4, 3, 0x4000003f, 0x4000004b}, {6, 4, 0x40000040, 0x4000004c}, {7, 5, 0x40000041, 0x4000004d},
    {8, 6, 0x40000042, 0x4000004e}, {5, 7, 0x40000043, 0x4000004f}, {9, 8, 0x40000044, 0x40000050},
    {10, 9, 0x40000045, 0x40000051}, {12, 10, 0x40000046, 0x40000052}, {11, 11, 0x40000047, 0x40000053},
};

// Item numbers jump from 39 to 74 and are partly out of order, so a row is found by its item field
// and never by position. Cells do follow the rows: item 74 is in row 38 and has cell 38.
constexpr cItemCatalogueRow kItems[kItemRows] = {
    {0, 0, 0, 0x40000054, 0x40000084}, {1, 1, 0, 0x40000055, 0x40000085}, {2, 2, 0, 0x40000056, 0x40000086},
    {3, 3, 0, 0x40000057, 0x40000087}, {4, 4, 0, 0x40000058, 0x40000088}, {5, 5, 0, 0x40000059, 0x40000089},
    {6, 6, 0, 0x4000005a, 0x4000008a}, {7, 7, 0, 0x4000005b, 0x4000008b}, {8, 8, 0, 0x4000005c, 0x4000008c},
    {9, 9, 0, 0x4000005d, 0x4000008d}, {10, 10, 0, 0x4000005e, 0x4000008e}, {11, 11, 0, 0x4000005f, 0x4000008f},
    {13, 12, 0, 0x40000060, 0x40000090}, {12, 13, 0, 0x40000061, 0x40000091}, {15, 14, 0, 0x40000062, 0x40000092},
    {17, 15, 0, 0x40000063, 0x40000093}, {18, 16, 0, 0x40000055, 0x40000085}, {19, 17, 0, 0x40000055, 0x40000085},
    {20, 18, 0, 0x40000055, 0x40000085}, {21, 19, 0, 0x40000055, 0x40000085}, {22, 20, 0, 0x40000055, 0x40000085},
    {23, 21, 0, 0x40000055, 0x40000085}, {24, 22, 0, 0x40000055, 0x40000085}, {25, 23, 0, 0x40000055, 0x40000085},
    {26, 24, 0, 0x40000055, 0x40000085}, {27, 25, 0, 0x40000055, 0x40000085}, {28, 26, 0, 0x40000055, 0x40000085},
    {29, 27, 0, 0x40000055, 0x40000085}, {30, 28, 0, 0x40000055, 0x40000085}, {31, 29, 0, 0x40000055, 0x40000085},
    {32, 30, 0, 0x40000055, 0x40000085}, {33, 31, 0, 0x40000055, 0x40000085}, {34, 32, 0, 0x40000055, 0x40000085},
    {35, 33, 0, 0x40000055, 0x40000085}, {36, 34, 0, 0x40000055, 0x40000085}, {37, 35, 0, 0x40000055, 0x40000085},
    {38, 36, 0, 0x40000055, 0x40000085}, {39, 37, 0, 0x40000055, 0x40000085}, {74, 38, 0, 0x4000007a, 0x400000aa},
    {75, 39, 0, 0x4000007b, 0x400000ab}, {76, 40, 0, 0x4000007c, 0x400000ac}, {77, 41, 0, 0x4000007d, 0x400000ad},
    {78, 42, 0, 0x4000007e, 0x400000ae}, {79, 43, 0, 0x4000007f, 0x400000af}, {14, 44, 0, 0x40000080, 0x400000b0},
    {16, 45, 0, 0x40000081, 0x400000b1}, {82, 46, 0, 0x40000082, 0x400000b2}, {80, 47, 0, 0x40000083, 0x400000b3},
    {81, 48, 0, 0x40000084, 0x400000b4}, {69, 49, 2, 0x40000085, 0x400000b5}, {72, 50, 5, 0x40000086, 0x400000b6},
    {71, 51, 4, 0x40000087, 0x400000b7}, {73, 52, 6, 0x40000088, 0x400000b8}, {70, 53, 3, 0x40000089, 0x400000b9},
};

// Key 24 comes first because it is listed without an ownership test. The list of techniques
// therefore never runs empty, and row 0 is a sound fallback.
constexpr cTechniqueCatalogueRow kTechniques[kTechniqueRows] = {
    {24, 12, 0, {0x40000090, 0x400000a0, 0x40000090}, {0x400000b0, 0x400000c0, 0x400000b0}},
    {8, 0, 0, {0x40000091, 0x400000a1, 0x40000091}, {0x400000b1, 0x400000c1, 0x400000b1}},
    {10, 1, 0, {0x40000092, 0x400000a2, 0x40000092}, {0x400000b2, 0x400000c2, 0x400000b2}},
    {6, 2, 0, {0x40000093, 0x400000a3, 0x40000093}, {0x400000b3, 0x400000c3, 0x400000b3}},
    {7, 3, 0, {0x40000094, 0x400000a4, 0x40000094}, {0x400000b4, 0x400000c4, 0x400000b4}},
    {15, 4, 0, {0x40000095, 0x400000a5, 0x40000095}, {0x400000b5, 0x400000c5, 0x400000b5}},
    {18, 5, 0, {0x40000096, 0x400000a6, 0x40000096}, {0x400000b6, 0x400000c6, 0x400000b6}},
    {16, 6, 0, {0x40000097, 0x400000a7, 0x40000097}, {0x400000b7, 0x400000c7, 0x400000b7}},
    {13, 7, 0, {0x40000098, 0x400000a8, 0x40000098}, {0x400000b8, 0x400000c8, 0x400000b8}},
    {14, 8, 0, {0x40000099, 0x400000a9, 0x40000099}, {0x400000b9, 0x400000c9, 0x400000b9}},
    {4, 9, 0, {0x4000009a, 0x400000aa, 0x4000009a}, {0x400000ba, 0x400000ca, 0x400000ba}},
    {3, 10, 0, {0x4000009b, 0x400000ab, 0x4000009b}, {0x400000bb, 0x400000cb, 0x400000bb}},
    {23, 11, 0, {0x4000009c, 0x400000ac, 0x4000009c}, {0x400000bc, 0x400000cc, 0x400000bc}},
};

// Key and cell agree in each row, but the first five rows stand in the order 0, 3, 2, 4, 1, so a
// key must not be used as a row number.
constexpr cExtraItemCatalogueRow kExtraItems[kExtraItemRows] = {
    {0, 0, 0, 0x400000d0, 0x400000e0}, {3, 3, 0, 0x400000d3, 0x400000e3}, {2, 2, 0, 0x400000d2, 0x400000e2}, {4, 4, 0, 0x400000d4, 0x400000e4},
    {1, 1, 0, 0x400000d1, 0x400000e1}, {5, 5, 0, 0x400000d5, 0x400000e5}, {6, 6, 0, 0x400000d6, 0x400000e6}, {7, 7, 0, 0x400000d7, 0x400000e7},
    {8, 8, 0, 0x400000d8, 0x400000e8}, {9, 9, 0, 0x400000d9, 0x400000e9}, {10, 10, 0, 0x400000da, 0x400000ea}, {11, 11, 0, 0x400000db, 0x400000eb},
    {12, 12, 0, 0x400000dc, 0x400000ec}, {13, 13, 0, 0x400000dd, 0x400000ed},
};

// Rows run through even and odd indices in turn, so index 1 is in row 9. Lookups compare the index
// field for that reason.
constexpr cFileCatalogueRow kFiles0[] = {
    {0, 0, 0, 0, 0x40020000, 0x40021000, 0x60c00000},
    {2, 2, 0, 2, 0x40020002, 0x40021002, 0x60c02000},
    {4, 4, 0, 4, 0x40020004, 0x40021004, 0x60c04000},
    {6, 6, 0, 6, 0x40020006, 0x40021006, 0x60c06000},
    {8, 8, 0, 8, 0x40020008, 0x40021008, 0x60c08000},
    {10, 10, 0, 10, 0x4002000a, 0x4002100a, 0x60c0a000},
    {12, 12, 0, 12, 0x4002000c, 0x4002100c, 0x60c0c000},
    {14, 14, 0, 14, 0x4002000e, 0x4002100e, 0x60c0e000},
    {16, 16, 0, 16, 0x40020010, 0x40021010, 0x60c10000},
    {1, 1, 0, 1, 0x40020001, 0x40021001, 0x60c01000},
    {3, 3, 0, 3, 0x40020003, 0x40021003, 0x60c03000},
    {5, 5, 0, 5, 0x40020005, 0x40021005, 0x60c05000},
    {7, 7, 0, 7, 0x40020007, 0x40021007, 0x60c07000},
    {9, 9, 0, 9, 0x40020009, 0x40021009, 0x60c09000},
    {11, 11, 0, 11, 0x4002000b, 0x4002100b, 0x60c0b000},
    {13, 13, 0, 13, 0x4002000d, 0x4002100d, 0x60c0d000},
    {15, 15, 0, 15, 0x4002000f, 0x4002100f, 0x60c0f000},
    {17, 17, 0, 17, 0x40020011, 0x40021011, 0x60c11000},
    {18, 18, 0, 18, 0x40020012, 0x40021012, 0x60c12000},
    {20, 20, 0, 20, 0x40020014, 0x40021014, 0x60c14000},
    {22, 22, 0, 22, 0x40020016, 0x40021016, 0x60c16000},
    {24, 24, 0, 24, 0x40020018, 0x40021018, 0x60c18000},
    {26, 26, 0, 26, 0x4002001a, 0x4002101a, 0x60c1a000},
    {19, 19, 0, 19, 0x40020013, 0x40021013, 0x60c13000},
    {21, 21, 0, 21, 0x40020015, 0x40021015, 0x60c15000},
    {23, 23, 0, 23, 0x40020017, 0x40021017, 0x60c17000},
    {25, 25, 0, 25, 0x40020019, 0x40021019, 0x60c19000},
    {27, 27, 0, 27, 0x4002001b, 0x4002101b, 0x60c1b000},
};

// The eighth row repeats index 0, with the same unlock bit and messages but its own cell and
// layout. It is used only for variant 1 and must stay last, since GetFileRow takes it by position.
constexpr cFileCatalogueRow kFiles1[] = {
    {0, 0, 0, 0, 0x40040000, 0x40041000, 0x60600000},
    {1, 1, 0, 1, 0x40040001, 0x40041001, 0x60601000},
    {2, 2, 0, 2, 0x40040002, 0x40041002, 0x60602000},
    {3, 3, 0, 3, 0x40040003, 0x40041003, 0x60603000},
    {4, 4, 0, 4, 0x40040004, 0x40041004, 0x60604000},
    {5, 5, 0, 5, 0x40040005, 0x40041005, 0x60605000},
    {6, 6, 0, 6, 0x40040006, 0x40041006, 0x60606000},
    {0, 7, 0, 0, 0x40040000, 0x40041000, 0x60607000},
};

// The first column holds item numbers 40 to 67 here. Index and item do not run in step throughout:
// item 62 has index 27, and items 63 to 67 have 22 to 26.
constexpr cFileCatalogueRow kFiles2[] = {
    {40, 0, 0, 0, 0x40030000, 0x40031000, 0x60e00000},
    {41, 1, 0, 1, 0x40030001, 0x40031001, 0x60e01000},
    {42, 2, 0, 2, 0x40030002, 0x40031002, 0x60e02000},
    {43, 3, 0, 3, 0x40030003, 0x40031003, 0x60e03000},
    {44, 4, 0, 4, 0x40030004, 0x40031004, 0x60e04000},
    {45, 5, 0, 5, 0x40030005, 0x40031005, 0x60e05000},
    {46, 6, 0, 6, 0x40030006, 0x40031006, 0x60e06000},
    {47, 7, 0, 7, 0x40030007, 0x40031007, 0x60e07000},
    {48, 8, 0, 8, 0x40030008, 0x40031008, 0x60e08000},
    {49, 9, 0, 9, 0x40030009, 0x40031009, 0x60e09000},
    {50, 10, 0, 10, 0x4003000a, 0x4003100a, 0x60e0a000},
    {51, 11, 0, 11, 0x4003000b, 0x4003100b, 0x60e0b000},
    {52, 12, 0, 12, 0x4003000c, 0x4003100c, 0x60e0c000},
    {53, 13, 0, 13, 0x4003000d, 0x4003100d, 0x60e0d000},
    {54, 14, 0, 14, 0x4003000e, 0x4003100e, 0x60e0e000},
    {55, 15, 0, 15, 0x4003000f, 0x4003100f, 0x60e0f000},
    {56, 16, 0, 16, 0x40030010, 0x40031010, 0x60e10000},
    {57, 17, 0, 17, 0x40030011, 0x40031011, 0x60e11000},
    {58, 18, 0, 18, 0x40030012, 0x40031012, 0x60e12000},
    {59, 19, 0, 19, 0x40030013, 0x40031013, 0x60e13000},
    {60, 20, 0, 20, 0x40030014, 0x40031014, 0x60e14000},
    {61, 21, 0, 21, 0x40030015, 0x40031015, 0x60e15000},
    {62, 27, 0, 27, 0x4003001b, 0x4003101b, 0x60e1b000},
    {63, 22, 0, 22, 0x40030016, 0x40031016, 0x60e16000},
    {64, 23, 0, 23, 0x40030017, 0x40031017, 0x60e17000},
    {65, 24, 0, 24, 0x40030018, 0x40031018, 0x60e18000},
    {66, 25, 0, 25, 0x40030019, 0x40031019, 0x60e19000},
    {67, 26, 0, 26, 0x4003001a, 0x4003101a, 0x60e1a000},
};

// Cell bases step by 4, which leaves room for the base cell and one cell for each of up to three
// held pieces. The last row has no owning item, so the owned and usable tests both fail for it.
constexpr cWeaponPieceRow kPieces[kPieceRows] = {
    {0, 0, 0, 1, 18, {0, 0, 0, 0}, 0x40000100, 0x40000110, {0x40000120, 0x40000121, 0x40000122}},
    {2, 4, 1, 2, 20, {20, 21, 0, 0}, 0x40000101, 0x40000111, {0x40000123, 0x40000124, 0x40000125}},
    {2, 8, 2, 3, 22, {23, 24, 0, 0}, 0x40000102, 0x40000112, {0x40000126, 0x40000127, 0x40000128}},
    {3, 12, 3, 6, 25, {26, 27, 28, 0}, 0x40000103, 0x40000113, {0x40000129, 0x4000012a, 0x4000012b}},
    {3, 16, 4, 8, 29, {30, 31, 32, 0}, 0x40000104, 0x40000114, {0x4000012c, 0x4000012d, 0x4000012e}},
    {3, 20, 5, 7, 33, {34, 35, 36, 0}, 0x40000105, 0x40000115, {0x4000012f, 0x40000130, 0x40000131}},
    {0, 24, 6, 9, 37, {0, 0, 0, 0}, 0x40000106, 0x40000116, {0x40000132, 0x40000133, 0x40000134}},
    {0, 28, 7, 16, 38, {0, 0, 0, 0}, 0x40000107, 0x40000117, {0x40000135, 0x40000136, 0x40000137}},
    {0, 32, 8, 17, 39, {0, 0, 0, 0}, 0x40000108, 0x40000118, {0x40000138, 0x40000139, 0x4000013a}},
    {0, 36, 9, 18, -1, {0, 0, 0, 0}, 0x40000109, 0x40000119, {0x4000013b, 0x4000013c, 0x4000013d}},
};

constexpr int kSpecialFirst = 13, kSpecialLast = 15;
// Rows of kAccessories that go by ownership; the row at this number is the extra accessory.
constexpr int kOwnedAccessoryRows = 11;
constexpr int kExtraAccessoryDifficulty = 2;
constexpr int kExtraBitLast = 50;
// Names each of the ten codes in kPieces. A row added there needs its code here as well, or its
// weapon is never reported as unseen.
constexpr int kPieceSeenOrder[] = {1, 2, 3, 6, 18, 8, 7, 9, 16, 17};

// Null until SetSeenTest is called, and shared by all the unseen checks below.
SeenTest gSeenTest = nullptr;
constexpr int kFileSeenSet = 3;

// With no test installed the answer is 1, so the HasUnseen functions all report 0 instead of
// marking everything as new.
int Seen(int set, int bit)
{
    return gSeenTest != nullptr ? gSeenTest(set, bit) : 1;
}

// The result indexes the three-column name and text arrays, so a variant outside 0 to 2 is turned
// into 0.
int Variant()
{
    const int v = HudVariant::Get();
    return v >= 0 && v < 3 ? v : 0;
}

// A reference to the live progress record: ownership is read anew on each call, and a list
// position is good only until ownership changes.
const WeaponSetState& Weapons()
{
    return gGameProgress.weaponSets;
}

// The array is taken by reference so that its length comes from its type. The first matching row
// wins, and null leaves the choice of a default to the caller.
template <typename Row, int N, typename Key>
const Row* Find(const Row (&table)[N], Key key)
{
    for (const Row& row : table)
        if (key(row))
            return &row;
    return nullptr;
}

const cWeaponCatalogueRow* WeaponRow(int code)
{
    return Find(kWeapons, [code](const cWeaponCatalogueRow& r) { return r.code == code; });
}

bool IsSpecial(int code)
{
    return code >= kSpecialFirst && code <= kSpecialLast;
}

// One shared bit is enough: mask 1 lists rows with slotMask 1 or 3, mask 3 lists both kinds of
// slot, and mask 0 lists nothing. Counting, picking and indexing all use this test, which keeps
// their positions in agreement.
bool WeaponListed(const cWeaponCatalogueRow& row, int mask, int withSpecial)
{
    return Weapons().IsWeaponOwned(row.code) != 0 && (row.slotMask & mask) != 0 &&
           (withSpecial != 0 || !IsSpecial(row.code));
}

const cAccessoryCatalogueRow* AccessoryRow(int id)
{
    return Find(kAccessories, [id](const cAccessoryCatalogueRow& r) { return r.id == id; });
}

const cTechniqueCatalogueRow* TechniqueRow(int key)
{
    return Find(kTechniques, [key](const cTechniqueCatalogueRow& r) { return r.key == key; });
}

bool TechniqueListed(const cTechniqueCatalogueRow& row)
{
    // Key 24 skips the ownership test and is listed whatever the progress flags say.
    return row.key == 24 || cGameProgress::TestFlagSet3Owned(row.key) != 0;
}

const cTechniqueCatalogueRow* ListedTechnique(int n)
{
    // The counter drops only on listed rows, because && skips the decrement for the others. A
    // negative n never meets 0 and ends in null, as does one past the last listed row.
    for (const cTechniqueCatalogueRow& row : kTechniques)
        if (TechniqueListed(row) && n-- == 0)
            return &row;
    return nullptr;
}

const cExtraItemCatalogueRow* ExtraRow(int key)
{
    return Find(kExtraItems, [key](const cExtraItemCatalogueRow& r) { return r.key == key; });
}

const cWeaponPieceRow* PieceRow(int code)
{
    const cWeaponPieceRow* row = Find(kPieces, [code](const cWeaponPieceRow& r) { return r.code == code; });
    // An unknown code falls back to row 0, so the piece functions then answer for weapon 1 and
    // never see a null row.
    return row != nullptr ? row : &kPieces[0];
}

// The count given for kind 1 is 8 and includes the variant row; walks over the files use
// FileCount, which gives 7.
const cFileCatalogueRow* FileTable(int kind, int* rows)
{
    switch (kind) {
    case 0:
        *rows = kFileRows0;
        return kFiles0;
    case 1:
        *rows = kFileRows1;
        return kFiles1;
    case 2:
        *rows = kFileRows2;
        return kFiles2;
    default:
        *rows = 0;
        return nullptr;
    }
}

// The file row of an index inside the kind's count, else null.
const cFileCatalogueRow* FileRowIn(int kind, int index)
{
    // GetFileRow answers some row for any index, so the range is tested here first. This is what
    // lets the getters below return 0 for a bad kind or index.
    return index >= 0 && index < FileCount(kind) ? GetFileRow(kind, index) : nullptr;
}

} // namespace

// The accessors return the first row only; the matching row constants in the header give the
// lengths.
const cWeaponCatalogueRow* WeaponCatalogue() { return kWeapons; }
const cAccessoryCatalogueRow* AccessoryCatalogue() { return kAccessories; }
const cItemCatalogueRow* ItemCatalogue() { return kItems; }
const cTechniqueCatalogueRow* TechniqueCatalogue() { return kTechniques; }
const cExtraItemCatalogueRow* ExtraItemCatalogue() { return kExtraItems; }
const cFileCatalogueRow* FileCatalogue0() { return kFiles0; }
const cFileCatalogueRow* FileCatalogue1() { return kFiles1; }
const cFileCatalogueRow* FileCatalogue2() { return kFiles2; }
const cWeaponPieceRow* WeaponPieceTable() { return kPieces; }

const cWeaponSlotEntry* WeaponSlotLists(int list, int* rows)
{
    // Any list number but 1 means the first slot, so the row count is set on every path.
    if (list == 1) {
        *rows = static_cast<int>(std::size(kSecondSlots));
        return kSecondSlots;
    }
    *rows = static_cast<int>(std::size(kFirstSlots));
    return kFirstSlots;
}

void SetSeenTest(SeenTest test)
{
    // Passing null removes the test again, after which everything counts as seen.
    gSeenTest = test;
}

// ---- weapons

int CountOwnedWeapons(int mask, int withSpecial)
{
    // A negative mask has its high bits set, and -1 would match every row, so it is turned away
    // first. This is the one case that gives 0.
    if (mask < 0)
        return 0;
    int n = 0;
    for (const cWeaponCatalogueRow& row : kWeapons)
        n += WeaponListed(row, mask, withSpecial) ? 1 : 0;
    // At least 1 is reported, in step with GetOwnedWeapon, which answers row 0's code when nothing
    // is listed.
    return n > 0 ? n : 1;
}

// Here n is a position among the listed weapons, not a row. With weapons 0, 8 and 18 owned and
// mask 2, n = 1 passes row 0 and returns 8; n = 3 runs off the end and returns 0.
int GetOwnedWeapon(int n, int mask, int withSpecial)
{
    for (const cWeaponCatalogueRow& row : kWeapons)
        if (WeaponListed(row, mask, withSpecial) && n-- == 0)
            return row.code;
    return kWeapons[0].code;
}

// There are three outcomes: the position of a listed weapon, -1 for one that is owned but filtered
// out, and the number of listed weapons for one not owned or not in the table. With 0, 1 and 3
// owned and mask 1, code 3 gives 2 and code 2 gives 3.
int IndexOfOwnedWeapon(int mask, int code, int withSpecial)
{
    int position = 0;
    for (const cWeaponCatalogueRow& row : kWeapons) {
        const bool listed = WeaponListed(row, mask, withSpecial);
        if (row.code == code) {
            if (listed)
                return position;
            // Owned but not listed means that the mask or the special filter dropped it, which
            // callers can tell apart from not owned.
            if (Weapons().IsWeaponOwned(code) != 0)
                return -1;
        }
        position += listed ? 1 : 0;
    }
    return position;
}

// The cell is not the code: code 8 has cell 4. Unknown codes take row 0's cell.
int GetWeaponCell(int code)
{
    const cWeaponCatalogueRow* row = WeaponRow(code);
    return (row != nullptr ? row : &kWeapons[0])->cell;
}

int GetWeaponMask(int code)
{
    const cWeaponCatalogueRow* row = WeaponRow(code);
    // A code without a row, such as 12, counts as fitting both slots.
    return row != nullptr ? row->slotMask : 3;
}

std::uint32_t GetWeaponName(int code)
{
    const cWeaponCatalogueRow* row = WeaponRow(code);
    return (row != nullptr ? row : &kWeapons[0])->name[Variant()];
}

std::uint32_t GetWeaponText(int code)
{
    const cWeaponCatalogueRow* row = WeaponRow(code);
    return (row != nullptr ? row : &kWeapons[0])->text[Variant()];
}

int IsWeaponInSet(int set, int code)
{
    // Set 2 stands for both sets, so the loop covers 0 and 1; any other value checks that set
    // alone. Both weapons of a set are compared.
    const int firstSet = set == 2 ? 0 : set, lastSet = set == 2 ? 1 : set;
    for (int s = firstSet; s <= lastSet; ++s)
        if (Weapons().GetWeapon(s, 0) == code || Weapons().GetWeapon(s, 1) == code)
            return 1;
    return 0;
}

// Code 12 means that the kind has no special form; it matches no row of kWeapons. The other
// results are the codes that IsSpecial recognises.
int SpecialFormCode(int kind)
{
    switch (kind) {
    case 1:
        return 13;
    case 6:
        return 14;
    case 7:
        return 15;
    default:
        return 12;
    }
}

int HasSpecialForm(int kind)
{
    const int code = SpecialFormCode(kind);
    // The 12 is filtered out before the ownership query. The query's own value is passed on, so
    // test the result against 0.
    return code != 12 ? Weapons().IsWeaponOwned(code) : 0;
}

// Unlike CountOwnedWeapons, this can be 0, as no minimum is applied.
int CountSlotWeapons(int list)
{
    int rows = 0, n = 0;
    const cWeaponSlotEntry* entries = WeaponSlotLists(list, &rows);
    for (int i = 0; i < rows; ++i)
        n += Weapons().IsWeaponOwned(entries[i].code) != 0 ? 1 : 0;
    return n;
}

namespace {

// The n-th owned entry; n equal to the owned count gives row n, anything
// else row 0.
const cWeaponSlotEntry& SlotEntry(int list, int n)
{
    int rows = 0;
    const cWeaponSlotEntry* entries = WeaponSlotLists(list, &rows);
    // The walk counts down a copy, because n itself is compared with the owned count afterwards.
    int k = n;
    for (int i = 0; i < rows; ++i)
        if (Weapons().IsWeaponOwned(entries[i].code) != 0 && k-- == 0)
            return entries[i];
    // With weapons 0 and 2 owned in the first list, n = 2 equals the count and gives row 2, whose
    // weapon 3 is not owned yet. When all six are owned, n = 6 fails the row limit and gives row
    // 0.
    if (n == CountSlotWeapons(list) && n >= 0 && n < rows)
        return entries[n];
    return entries[0];
}

} // namespace

// Uses the same entry as GetSlotWeapon, so for equal list and n the position and the weapon belong
// together.
int GetSlotPosition(int list, int n)
{
    return SlotEntry(list, n).position;
}

int GetSlotWeapon(int list, int n)
{
    return SlotEntry(list, n).code;
}

// Only owned entries advance the position, which makes this the inverse of GetSlotWeapon for an
// owned weapon. With 0, 2 and 7 owned in the first list, code 7 gives 2, while the unowned code 3
// gives the count, 3.
int IndexOfSlotWeapon(int list, int code)
{
    int rows = 0, position = 0;
    const cWeaponSlotEntry* entries = WeaponSlotLists(list, &rows);
    for (int i = 0; i < rows; ++i) {
        if (Weapons().IsWeaponOwned(entries[i].code) == 0)
            continue;
        if (entries[i].code == code)
            return position;
        ++position;
    }
    return position;
}

int WeaponLabelPattern()
{
    return Variant() == 1 ? 971 : 303;
}

int WeaponLabelPattern2()
{
    return Variant() == 1 ? 972 : 410;
}

// The pattern comes from kind and variant, and for kind 0 also from the code; the cell within it
// comes from the weapon's row. Under variant 0, kind 0 with code 6 sets pattern 410 and cell 5.
void SetWeaponLabel(cHudWork* element, int part, int code, int kind)
{
    if (element == nullptr)
        return;
    // Kinds other than 0, 1 and 2 keep this pattern in every variant.
    int pattern = 303;
    if (kind == 0)
        pattern = code == 0 || code == 10 || code == 11 || code == 17 || code == 18 ? WeaponLabelPattern()
                                                                                    : WeaponLabelPattern2();
    else if (kind == 1)
        pattern = WeaponLabelPattern2();
    else if (kind == 2)
        pattern = Variant() == 1 ? 970 : 306;
    element->SetPartPattern(part, pattern, GetWeaponCell(code), 1, 0);
}

// ---- accessories

int IsAccessoryEquipped(int id)
{
    // Two accessories can be equipped at once, and either one counts.
    return Weapons().GetEquippedAccessory(0) == id || Weapons().GetEquippedAccessory(1) == id ? 1 : 0;
}

// Answers the table row, not the place among owned accessories, so the result is no n for
// GetOwnedAccessory. Id 5 gives 7 when owned; an unowned or unknown id gives 12, one past the last
// row.
int IndexOfOwnedAccessory(int id)
{
    for (int r = 0; r < kAccessoryRows; ++r)
        if (kAccessories[r].id == id)
            return Weapons().IsAccessoryOwned(id) != 0 ? r : kAccessoryRows;
    return kAccessoryRows;
}

int GetAccessoryCell(int id)
{
    const cAccessoryCatalogueRow* row = AccessoryRow(id);
    return (row != nullptr ? row : &kAccessories[0])->cell;
}

std::uint32_t GetAccessoryName(int id)
{
    const cAccessoryCatalogueRow* row = AccessoryRow(id);
    return (row != nullptr ? row : &kAccessories[0])->name;
}

std::uint32_t GetAccessoryText(int id)
{
    const cAccessoryCatalogueRow* row = AccessoryRow(id);
    return (row != nullptr ? row : &kAccessories[0])->text;
}

namespace {

bool ExtraAccessoryListed()
{
    // Difficulties below 2 list the extra accessory, whether or not the record has it as owned.
    return gGameProgress.difficulty < kExtraAccessoryDifficulty;
}

// Kept apart from the full count because the result is also the position at which the extra
// accessory is listed.
int CountOwnedFirstAccessories()
{
    int n = 0;
    for (int r = 0; r < kOwnedAccessoryRows; ++r)
        n += Weapons().IsAccessoryOwned(kAccessories[r].id) != 0 ? 1 : 0;
    return n;
}

} // namespace

int CountOwnedAccessories()
{
    return CountOwnedFirstAccessories() + (ExtraAccessoryListed() ? 1 : 0);
}

// Owned accessories come first and the extra one follows them. With three owned and difficulty 1,
// n = 0 to 2 gives those, n = 3 gives id 11, and n = 4 falls back to id 1.
int GetOwnedAccessory(int n)
{
    int k = n;
    for (int r = 0; r < kOwnedAccessoryRows; ++r)
        if (Weapons().IsAccessoryOwned(kAccessories[r].id) != 0 && k-- == 0)
            return kAccessories[r].id;
    if (ExtraAccessoryListed() && n == CountOwnedFirstAccessories())
        return kAccessories[kOwnedAccessoryRows].id;
    return kAccessories[0].id;
}

// ---- items

const cItemCatalogueRow* GetItemRow(int item)
{
    const cItemCatalogueRow* row = Find(kItems, [item](const cItemCatalogueRow& r) { return r.item == item; });
    // Never null, which is why the three getters below use the row without a test. Item 40, which
    // has no row, gets item 0's values.
    return row != nullptr ? row : &kItems[0];
}

int GetItemCell(int item) { return GetItemRow(item)->cell; }
std::uint32_t GetItemName(int item) { return GetItemRow(item)->name; }
std::uint32_t GetItemText(int item) { return GetItemRow(item)->text; }

// ---- techniques

int CountTechniques()
{
    // The result is at least 1, since key 24 is always listed.
    int n = 0;
    for (const cTechniqueCatalogueRow& row : kTechniques)
        n += TechniqueListed(row) ? 1 : 0;
    return n;
}

int GetTechnique(int n)
{
    const cTechniqueCatalogueRow* row = ListedTechnique(n);
    // An n out of range gives key 24, the first row.
    return (row != nullptr ? row : &kTechniques[0])->key;
}

int GetTechniqueCellByIndex(int n)
{
    const cTechniqueCatalogueRow* row = ListedTechnique(n);
    // The fallback here is row 0's cell, 12, while GetTechniqueCell answers 0 for an unknown key.
    return (row != nullptr ? row : &kTechniques[0])->cell;
}

int GetTechniqueCell(int key)
{
    const cTechniqueCatalogueRow* row = TechniqueRow(key);
    // The 0 for an unknown key is also the real cell of key 8, so it does not show that the lookup
    // failed.
    return row != nullptr ? row->cell : 0;
}

int GetTechniqueValue(int key)
{
    const cTechniqueCatalogueRow* row = TechniqueRow(key);
    return row != nullptr ? row->value : 0;
}

std::uint32_t GetTechniqueName(int key)
{
    const cTechniqueCatalogueRow* row = TechniqueRow(key);
    // An unknown key takes column 0 of the first row, whatever the variant.
    return row != nullptr ? row->name[Variant()] : kTechniques[0].name[0];
}

std::uint32_t GetTechniqueText(int key)
{
    const cTechniqueCatalogueRow* row = TechniqueRow(key);
    return row != nullptr ? row->text[Variant()] : kTechniques[0].text[0];
}

int HasUnseenTechnique()
{
    // Only listed techniques are checked, and the seen bit in set 0 is the technique's key, not
    // its row or position.
    for (const cTechniqueCatalogueRow& row : kTechniques)
        if (TechniqueListed(row) && Seen(0, row.key) == 0)
            return 1;
    return 0;
}

// ---- extra items

int GetExtraItemGroup(int key)
{
    const cExtraItemCatalogueRow* row = ExtraRow(key);
    return row != nullptr ? row->group : 0;
}

int GetExtraItemCell(int key)
{
    // Tested before the lookup because the table holds a single cell for each key. Under variant
    // 1, key 8 gives 15 instead of its row's 8.
    if (Variant() == 1 && key == 8)
        return 15;
    const cExtraItemCatalogueRow* row = ExtraRow(key);
    return row != nullptr ? row->cell : 0;
}

std::uint32_t GetExtraItemName(int key)
{
    const cExtraItemCatalogueRow* row = ExtraRow(key);
    // Names and texts fall back to row 0, while group and cell fall back to a plain 0.
    return (row != nullptr ? row : &kExtraItems[0])->name;
}

std::uint32_t GetExtraItemText(int key)
{
    const cExtraItemCatalogueRow* row = ExtraRow(key);
    return (row != nullptr ? row : &kExtraItems[0])->text;
}

// ---- files

int FileCount(int kind)
{
    // Kind 1 counts 7 although its table has 8 rows, as the variant row is another look of index 0
    // and no file of its own. An unknown kind has no files, so loops over it do nothing.
    return kind == 1 ? 7 : (kind == 0 || kind == 2 ? 28 : 0);
}

// Never null: an unknown kind gives the first row of kind 0, and an unknown index gives the first
// row of its own table. Callers that must notice a bad index go through FileRowIn.
const cFileCatalogueRow* GetFileRow(int kind, int index)
{
    int rows = 0;
    const cFileCatalogueRow* table = FileTable(kind, &rows);
    if (table == nullptr)
        return &kFiles0[0];
    // Must come before the search, which would stop at the ordinary row of index 0.
    if (kind == 1 && index == 0 && Variant() == 1)
        return &kFiles1[kFileRows1 - 1];
    for (int r = 0; r < FileCount(kind); ++r)
        if (table[r].index == index)
            return &table[r];
    return &table[0];
}

int GetFileUnlock(int kind, int index)
{
    const cFileCatalogueRow* row = FileRowIn(kind, index);
    // The 0 given out of range is also a real unlock bit in kinds 0 and 1, so check the index
    // against FileCount where the difference matters.
    return row != nullptr ? row->unlock : 0;
}

int GetFileCell(int kind, int index)
{
    const cFileCatalogueRow* row = FileRowIn(kind, index);
    return row != nullptr ? row->cell : 0;
}

int GetFileValue(int kind, int index)
{
    const cFileCatalogueRow* row = FileRowIn(kind, index);
    return row != nullptr ? row->value : 0;
}

std::uint32_t GetFileName(int kind, int index)
{
    const cFileCatalogueRow* row = FileRowIn(kind, index);
    // Out of range gives message 0, not the first row's name as the other tables do.
    return row != nullptr ? row->name : 0;
}

std::uint32_t GetFileText(int kind, int index)
{
    const cFileCatalogueRow* row = FileRowIn(kind, index);
    return row != nullptr ? row->text : 0;
}

std::uint32_t GetFileLayout(int kind, int index)
{
    const cFileCatalogueRow* row = FileRowIn(kind, index);
    // Kind 1, index 0 gives 0x60607000 under variant 1 and 0x60600000 otherwise, through the
    // special case in GetFileRow.
    return row != nullptr ? row->layout : 0;
}

int IsFileUnlocked(int kind, int index)
{
    const cFileCatalogueRow* row = FileRowIn(kind, index);
    if (row == nullptr)
        return 0;
    // Kind 2 is unlocked by its item being usable in the inventory; the other kinds have a bit in
    // the progress record, each in its own field. Index 27 of kind 2 therefore asks about item 62.
    if (kind == 2)
        return ItemIsUsable(row->unlock) != 0 ? 1 : 0;
    const std::uint32_t* bits = kind == 0 ? &gGameProgress.unlock3 : &gGameProgress.unlock4;
    return ProgressBits::Test(bits, 1, row->unlock) ? 1 : 0;
}

int IsFileSeen(int kind, int index)
{
    // The seen bit is the file index, not the unlock value: kind 2, index 0 tests bit 0 of set 5,
    // although its item is 40.
    return Seen(kFileSeenSet + kind, index);
}

int HasUnseenFile(int kind)
{
    // The unlock test runs first, so a locked file is never reported as unseen.
    for (int i = 0; i < FileCount(kind); ++i)
        if (IsFileUnlocked(kind, i) != 0 && IsFileSeen(kind, i) == 0)
            return 1;
    return 0;
}

// The search does not wrap. With files 0, 3 and 5 unlocked, 3 leads to 5 and 5 stays at 5;
// starting from -1 finds the first unlocked file, or gives -1 when there is none.
int NextUnlocked(int kind, int index)
{
    for (int i = index + 1; i < FileCount(kind); ++i)
        if (IsFileUnlocked(kind, i) != 0)
            return i;
    return index;
}

int PreviousUnlocked(int kind, int index)
{
    const int last = FileCount(kind) - 1;
    // A start beyond the end is pulled back to the last file: for kind 1, index 20 begins at 6. An
    // unknown kind makes last -1, so the loop is skipped and index comes back unchanged.
    for (int i = (index - 1 < last ? index - 1 : last); i >= 0; --i)
        if (IsFileUnlocked(kind, i) != 0)
            return i;
    return index;
}

int AnyUnlockedAfter(int kind, int index)
{
    // Relies on NextUnlocked giving its own start back when it finds nothing.
    return NextUnlocked(kind, index) != index ? 1 : 0;
}

int AnyUnlockedBefore(int kind, int index)
{
    return PreviousUnlocked(kind, index) != index ? 1 : 0;
}

// Maps an item to its index, as 62 to 27, and FileItemOfIndex maps it back. Both use -1 for no
// match, because 0 is a valid index.
int FileIndexOfItem(int item)
{
    for (const cFileCatalogueRow& row : kFiles2)
        if (row.unlock == item)
            return row.index;
    return -1;
}

int FileItemOfIndex(int index)
{
    const cFileCatalogueRow* row = FileRowIn(2, index);
    return row != nullptr ? row->unlock : -1;
}

// ---- weapon pieces

int IsPieceWeaponOwned(int code)
{
    const cWeaponPieceRow* row = PieceRow(code);
    // The -1 check comes first, so that the marker for no owning item is never passed to the
    // inventory as an item number.
    return row->owningItem != -1 && ItemGetCount(row->owningItem) > 0 ? 1 : 0;
}

int IsPieceWeaponUsable(int code)
{
    const cWeaponPieceRow* row = PieceRow(code);
    return row->owningItem != -1 && ItemIsUsable(row->owningItem) != 0 ? 1 : 0;
}

// Counts different pieces, not quantities: for weapon 6, two of item 26 and one of item 28 give 2.
int CountPieces(int code)
{
    const cWeaponPieceRow* row = PieceRow(code);
    // Rows with at most one extra piece always count 0, even if their piece list were filled in.
    if (row->extraPieces <= 1)
        return 0;
    int n = 0;
    // Unused places in the list hold 0, and the test for a positive number skips those and -1
    // alike.
    for (int piece : row->pieces)
        n += piece > 0 && ItemGetCount(piece) > 0 ? 1 : 0;
    return n;
}

int HasAnyPiece(int code)
{
    return CountPieces(code) > 0 ? 1 : 0;
}

int GetPieceLabelCell(int code)
{
    return PieceRow(code)->labelCell;
}

int GetPieceIconCell(int code)
{
    const cWeaponPieceRow* row = PieceRow(code);
    // A finished weapon shows the base cell, and so does one with no pieces held. For weapon 6 the
    // base is 12, so two pieces give 14.
    return IsPieceWeaponOwned(code) != 0 ? row->cellBase : row->cellBase + CountPieces(code);
}

std::uint32_t GetPieceMessage(int code)
{
    const cWeaponPieceRow* row = PieceRow(code);
    // Once the owning item is held, the weapon record decides: the description if it has the
    // weapon, otherwise only the name. The row's code is used so that an unknown code is judged as
    // weapon 1 throughout.
    if (IsPieceWeaponOwned(code) != 0)
        return Weapons().IsWeaponOwned(row->code) != 0 ? row->text : row->name;
    const int pieces = CountPieces(code);
    // Must be handled before the lookup below, where a count of 0 would index -1.
    if (pieces == 0)
        return kNoPieceMessage;
    // One piece reads entry 0, so weapon 2 with one piece gives 0x40000123. The list has room for
    // four pieces but only three messages, hence the cap at 3.
    return row->heldText[(pieces > 3 ? 3 : pieces) - 1];
}

int HasUnseenPieceWeapon()
{
    // A weapon counts when its item or any piece is held, its item is usable, and bit code of seen
    // set 1 is clear.
    for (int code : kPieceSeenOrder)
        if ((IsPieceWeaponOwned(code) != 0 || HasAnyPiece(code) != 0) && IsPieceWeaponUsable(code) != 0 &&
            Seen(1, code) == 0)
            return 1;
    return 0;
}

int AnyPieceReady()
{
    // Looks at usable items and held pieces only; seen bits play no part, so the answer stays 1
    // after the player has looked.
    for (const cWeaponPieceRow& row : kPieces)
        if (IsPieceWeaponUsable(row.code) != 0 || HasAnyPiece(row.code) != 0)
            return 1;
    return 0;
}

int HasUnseenExtraBit()
{
    // Bits are numbered from 1 to 50 inclusive, and the same number is used for the item bit and
    // for seen set 2.
    for (int n = 1; n <= kExtraBitLast; ++n)
        if (ItemTestExtraBit(n) != 0 && Seen(2, n) == 0)
            return 1;
    return 0;
}

} // namespace MenuCatalogue
