/*
 * Builds the whole move table at compile time and answers lookups in the combo tree. Build lays
 * the columns of the hand lists and of the foot lists over the 80 pairings of hand block, foot
 * block and ground or air half, then writes the exception cells over them and fills the block at
 * 5120 from its own two lists. A later write replaces an earlier one, so the exceptions must come
 * after the shared lists. The static assertions check the tree and the number of filled cells, so
 * a slip in the data stops the build.
 */
#include "player/PlayerMoveTable.h"

#include <cstddef>

namespace {

// move code -> action (parameter p, step s).
struct cEntry {
    // The offset inside a 64-cell half, 4 x node + column: code 9 is node 2, column 1. In an entry
    // of kExceptions it is not read, since the row's own codes give the offsets.
    int code;
    int action;
    // The parameter comes before the step here, the reverse of cPlayerMove: {16, 100, 0, 4} is
    // action 100 with parameter 0 and step 4.
    int p = 0;
    int s = 0;
    bool keep = false;
};

// The lists differ in length, so they are passed as pointer and count. The arrays behind them must
// have static storage.
struct cList {
    const cEntry* entries;
    std::size_t count;
};

template <std::size_t N>
constexpr cList L(const cEntry (&a)[N])
{
    return {a, N};
}

// Four plain hand presses walk nodes 0, 1, 2, 3 and give codes 0, 4, 8, 12. A paused hand press at
// node 2 goes to node 14 instead, so that string gives 0, 4, 9, 56, 60 and then ends on next 0.
constexpr cComboCell kTree[PlayerComboTree::kNodes][PlayerComboTree::kColumns] = {
    {{1, 0}, {0, 1}, {6, 2}, {0, 3}},      {{2, 4}, {0, 5}, {9, 6}, {0, 7}},
    {{3, 8}, {14, 9}, {10, 10}, {0, 11}},  {{4, 12}, {0, 13}, {12, 14}, {0, 15}},
    {{5, 16}, {0, 17}, {0, 18}, {0, 19}},  {{0, 20}, {0, 21}, {0, 22}, {0, 23}},
    {{0, 24}, {0, 25}, {7, 26}, {0, 27}},  {{0, 28}, {0, 29}, {8, 30}, {0, 31}},
    {{0, 32}, {0, 33}, {0, 34}, {0, 35}},  {{0, 36}, {0, 37}, {0, 38}, {0, 39}},
    {{0, 40}, {0, 41}, {11, 42}, {0, 43}}, {{0, 44}, {0, 45}, {0, 46}, {0, 47}},
    {{0, 48}, {0, 49}, {13, 50}, {0, 51}}, {{0, 52}, {0, 53}, {0, 54}, {0, 55}},
    {{15, 56}, {0, 57}, {0, 58}, {0, 59}}, {{0, 60}, {0, 61}, {0, 62}, {0, 63}},
};

// Also keeps next within the 16 nodes. The codes are written out by hand in the tree, for instance
// 56 at node 14, column 0, and the lists below rely on them.
constexpr bool TreeCodesAreFourNPlusC()
{
    for (int n = 0; n < PlayerComboTree::kNodes; ++n)
        for (int c = 0; c < PlayerComboTree::kColumns; ++c)
            if (kTree[n][c].moveCode != 4 * n + c || kTree[n][c].next < 0 || kTree[n][c].next >= PlayerComboTree::kNodes)
                return false;
    return true;
}
static_assert(TreeCodesAreFourNPlusC());

// ---- hand tables by hand block (0, 640, ... 4480), ground then air
constexpr cEntry kH0G[] = {{0, 55}, {4, 55, 1}, {5, 57, 1}, {8, 55, 2}, {9, 63}, {12, 55, 3}, {13, 58}, {16, 67},
                           {17, 63}, {25, 57, 1}, {29, 58}, {36, 61}, {37, 57, 1}, {40, 58}, {45, 57, 1}, {48, 58},
                           {53, 58}};
// A code that a list leaves out stays an empty cell: 5 and 9 have a ground entry in this block but
// none in the air.
constexpr cEntry kH0A[] = {{0, 56}, {4, 56, 1}, {8, 56, 2}, {12, 56, 3}, {16, 68}, {40, 58}, {48, 58}};
// The string through node 14 shows here: codes 9, 56 and 60 are action 97 with parameters 0, 1 and
// 2.
constexpr cEntry kH1G[] = {{0, 95},     {4, 95, 1}, {5, 102},  {8, 95, 2},  {9, 97},  {12, 95, 3}, {13, 108},
                           {16, 100, 0, 4}, {17, 102}, {25, 102}, {29, 103}, {36, 106}, {37, 102}, {40, 103},
                           {45, 102},   {48, 103},  {53, 103}, {56, 97, 1}, {57, 102}, {60, 97, 2}, {61, 102}};
constexpr cEntry kH1A[] = {{0, 96},  {4, 96, 1}, {8, 96, 2}, {9, 98},    {12, 96, 3}, {13, 109},
                           {16, 101, 0, 4}, {40, 103}, {48, 103}, {56, 98, 1}, {60, 98, 2}};
constexpr cEntry kH2G[] = {{0, 116}, {4, 116, 1}, {5, 119},  {8, 116, 2}, {9, 118}, {25, 119},
                           {29, 58}, {36, 61},    {40, 58},  {45, 119},   {48, 58}, {53, 58}};
constexpr cEntry kH2A[] = {{0, 117}, {4, 117, 1}, {8, 117, 2}, {40, 58}, {48, 58}};
constexpr cEntry kH3G[] = {{0, 129},  {4, 129, 1}, {5, 119}, {8, 129, 2}, {9, 119},  {12, 129, 3}, {13, 119},
                           {25, 119}, {29, 58},    {36, 61}, {40, 58},    {45, 119}, {48, 58},     {53, 58}};
constexpr cEntry kH3A[] = {{0, 130}, {4, 130, 1}, {8, 130, 2}, {12, 130, 3}, {40, 58}, {48, 58}};
constexpr cEntry kH4G[] = {{0, 132},  {4, 132, 1}, {5, 155},  {8, 132, 2}, {9, 158},  {13, 155}, {25, 155},
                           {29, 161}, {36, 160},   {37, 155}, {40, 161},   {45, 155}, {48, 161}, {53, 161}};
constexpr cEntry kH4A[] = {{0, 133}, {4, 133, 1}, {8, 133, 2}, {9, 159}, {40, 161}, {48, 161}};
constexpr cEntry kH5G[] = {{0, 138},  {4, 138, 1}, {5, 155},  {8, 138, 2}, {9, 164},  {12, 138, 3},
                           {13, 161}, {16, 147},   {17, 164}, {25, 155},   {29, 161}, {36, 160},
                           {37, 155}, {40, 161},   {45, 155}, {48, 161},   {53, 161}};
constexpr cEntry kH5A[] = {{0, 139}, {4, 139, 1}, {8, 139, 2}, {12, 139, 3}, {16, 148}, {40, 161}, {48, 161}};
constexpr cEntry kH6G[] = {{0, 165},  {4, 165, 1}, {5, 57, 1}, {8, 165, 2}, {9, 165, 4},  {25, 57, 1}, {29, 58},
                           {36, 174}, {37, 57, 1}, {40, 58},   {45, 57, 1}, {48, 58}, {53, 58}};
constexpr cEntry kH6A[] = {{0, 166}, {4, 166, 1}, {8, 166, 2}, {40, 58}, {48, 58}};
constexpr cEntry kH7G[] = {{0, 195},  {4, 195, 1}, {5, 210, 1}, {8, 195, 2}, {9, 203},     {12, 195, 3},
                           {13, 205}, {16, 197},   {17, 58},    {25, 210, 1}, {29, 58},    {36, 207},
                           {37, 210, 1}, {40, 58}, {45, 210, 1}, {48, 58},    {53, 58}};
constexpr cEntry kH7A[] = {{0, 196},  {4, 196, 1}, {8, 196, 2}, {9, 204}, {12, 196, 3},
                           {13, 206}, {16, 198},   {40, 58},    {48, 58}};

constexpr int kHandBlocks = 8;
constexpr int kHandBlockSpan = 640;
// The row number times 640 is the hand block and the second index is 0 for ground, 1 for air, so
// the order of rows and columns is part of the data.
constexpr cList kHand[kHandBlocks][2] = {
    {L(kH0G), L(kH0A)}, {L(kH1G), L(kH1A)}, {L(kH2G), L(kH2A)}, {L(kH3G), L(kH3A)},
    {L(kH4G), L(kH4A)}, {L(kH5G), L(kH5A)}, {L(kH6G), L(kH6A)}, {L(kH7G), L(kH7A)},
};

// ---- foot tables by foot block (0, 128, 256, 384, 512)
constexpr cEntry kF0G[] = {{2, 78},  {6, 79},  {7, 70},  {10, 90},    {11, 80},    {14, 89},    {15, 87},
                           {18, 87}, {22, 83}, {26, 78, 1}, {30, 78, 2}, {42, 77}, {43, 71},   {46, 81},
                           {47, 71}, {50, 89, 1}, {54, 89, 2}};
constexpr cEntry kF0A[] = {{2, 82},  {6, 82},  {10, 93}, {14, 92},    {15, 91},
                           {18, 91}, {22, 84}, {50, 92, 1}, {54, 92, 2}};
constexpr cEntry kF1G[] = {{2, 137},  {6, 141},  {7, 70},       {10, 151},    {11, 142},    {14, 150},
                           {15, 149}, {18, 149}, {22, 145},     {26, 137, 1}, {30, 137, 2}, {42, 140},
                           {43, 71},  {46, 143}, {47, 71},      {50, 150, 1}, {54, 150, 2}};
// Foot block 256 differs from 128 in its first column only.
constexpr cEntry kF2G[] = {{2, 136},  {6, 141},  {7, 70},       {10, 151},    {11, 142},    {14, 150},
                           {15, 149}, {18, 149}, {22, 145},     {26, 136, 1}, {30, 136, 2}, {42, 140},
                           {43, 71},  {46, 143}, {47, 71},      {50, 150, 1}, {54, 150, 2}};
constexpr cEntry kF1A[] = {{2, 144},  {6, 144},  {10, 154}, {14, 153},     {15, 152},
                           {18, 152}, {22, 146}, {50, 153, 1}, {54, 153, 2}};
constexpr cEntry kF3G[] = {{2, 169},  {6, 173},  {7, 70},       {10, 175},    {11, 80},     {14, 179},
                           {15, 87},  {18, 87},  {22, 83},      {26, 169, 1}, {30, 169, 2}, {31, 169, 3},
                           {42, 177}, {43, 71},  {46, 178},     {47, 71},     {50, 179, 1}, {54, 179, 2}};
constexpr cEntry kF3A[] = {{2, 82},  {6, 82},  {10, 176}, {14, 180},     {15, 91},
                           {18, 91}, {22, 84}, {50, 180, 1}, {54, 180, 2}};
constexpr cEntry kF4G[] = {{2, 183},  {6, 193},  {7, 70},       {10, 187},    {11, 194},    {14, 190},
                           {15, 87},  {18, 87},  {22, 83},      {26, 183, 1}, {30, 183, 2}, {34, 183, 3},
                           {42, 188}, {43, 71},  {46, 189, 0, 0, true}, {47, 71}, {50, 190, 1}, {54, 190, 2}};
constexpr cEntry kF4A[] = {{2, 82},  {6, 82},  {10, 191}, {14, 192},     {15, 91},
                           {18, 91}, {22, 84}, {50, 192, 1}, {54, 192, 2}};

constexpr int kFootBlocks = 5;
// The row number times 128 is the foot block. Block 256 has its own ground list but shares the air
// list of block 128.
constexpr cList kFoot[kFootBlocks][2] = {
    {L(kF0G), L(kF0A)}, {L(kF1G), L(kF1A)}, {L(kF2G), L(kF1A)}, {L(kF3G), L(kF3A)}, {L(kF4G), L(kF4A)},
};

// ---- hand block 5120, all columns
constexpr cEntry kOwnG[] = {{0, 215},  {2, 243},     {4, 215, 1},  {5, 225},     {6, 227},  {8, 215, 2},
                            {9, 222},  {10, 231},    {14, 233},    {26, 243, 1}, {30, 243, 2}, {36, 238},
                            {42, 231, 0, 2}, {46, 231, 0, 4}, {56, 222, 1}, {60, 222, 2}};
constexpr cEntry kOwnA[] = {{0, 216},  {2, 244},     {4, 216, 1},  {5, 226},     {6, 228},  {8, 216, 2},
                            {9, 223},  {10, 231},    {14, 234},    {26, 244, 1}, {30, 244, 2}, {36, 238},
                            {42, 231, 0, 2}, {46, 231, 0, 4}, {56, 223, 1}, {60, 223, 2}};

// ---- cells that differ from the two tables
constexpr int kAll = -1;
constexpr int kBoth = -1;
// One row covers every combination of its hand blocks, foot blocks, halves and codes. A list that
// fills its array needs no -1, as with the five hand blocks of a code 33 row.
struct cException {
    int handBlocks[5];  // -1 ends the list
    int footBlock;      // kAll: every foot block
    int air;            // 0 ground, 1 air, kBoth
    int codes[2];       // -1 ends the list
    cEntry entry;       // action -1: no entry
};
// The first two rows empty cells that the tree cannot reach: node 4 is entered by code 12 alone
// and node 5 by code 16 alone. Hand blocks 1280, 2560 and 3840 have no code 12 and so lose 18
// (node 4, foot); these and 1920 have no code 16 and so lose 22 (node 5, foot). The row for codes
// 26 and 30 drops the parameters 1 and 2 that kF2G gives action 136.
constexpr cException kExceptions[] = {
    {{1280, 2560, 3840, -1, -1}, kAll, kBoth, {18, -1}, {18, -1}},
    {{1280, 1920, 2560, 3840, -1}, kAll, kBoth, {22, -1}, {22, -1}},
    {{2560, -1, -1, -1, -1}, 512, 0, {11, -1}, {11, 80}},
    {{1920, -1, -1, -1, -1}, 256, 0, {26, 30}, {0, 136}},
    {{0, 1280, 1920, 3840, 4480}, 512, 0, {33, -1}, {33, 58}},
    {{640, -1, -1, -1, -1}, 512, 0, {33, -1}, {33, 103}},
    {{2560, 3200, -1, -1, -1}, 512, 0, {33, -1}, {33, 161}},
    {{1280, -1, -1, -1, -1}, 0, 1, {25, -1}, {25, 119}},
};

// Step and parameter are narrowed to 8 bits, so a list value must stay within -128 to 127.
constexpr cPlayerMove Cell(const cEntry& e)
{
    cPlayerMove m;
    m.action = static_cast<std::int16_t>(e.action);
    m.step = static_cast<std::int8_t>(e.s);
    m.parameter = static_cast<std::int8_t>(e.p);
    m.keepParameter = e.keep;
    return m;
}

// Writes one list over the 64-cell half that starts at base. The hand lists hold columns 0 and 1
// and the foot lists columns 2 and 3, so two calls on the same base never write the same cell.
constexpr void Apply(std::array<cPlayerMove, PlayerMoveTable::kIndices>& t, int base, const cList& list, bool hand,
                     bool foot)
{
    for (std::size_t i = 0; i < list.count; ++i) {
        const cEntry& e = list.entries[i];
        // Code 10 is 4 x 2 + 2, a foot column; code 9 is a hand column.
        const bool handColumn = e.code % 4 < 2;
        if ((handColumn && hand) || (!handColumn && foot))
            t[static_cast<std::size_t>(base + e.code)] = Cell(e);
    }
}

constexpr std::array<cPlayerMove, PlayerMoveTable::kIndices> Build()
{
    // Each cell starts with action -1, which Present reads as no entry.
    std::array<cPlayerMove, PlayerMoveTable::kIndices> t{};
    for (int h = 0; h < kHandBlocks; ++h)
        for (int f = 0; f < kFootBlocks; ++f)
            for (int air = 0; air < 2; ++air) {
                // Hand block 640, foot block 128 and the air half give base 832; code 9 then lands
                // on index 841, which kH1A makes action 98.
                const int base = h * kHandBlockSpan + f * PlayerMoveTable::kFootBlockSpan + air * PlayerMoveTable::kAirHalf;
                Apply(t, base, kHand[h][air], true, false);
                Apply(t, base, kFoot[f][air], false, true);
            }
    for (const cException& x : kExceptions)
        for (int hb : x.handBlocks) {
            // Leaves this row's hand block loop only; the next exception still runs.
            if (hb < 0)
                break;
            for (int f = 0; f < kFootBlocks; ++f) {
                const int fb = f * PlayerMoveTable::kFootBlockSpan;
                if (x.footBlock != kAll && x.footBlock != fb)
                    continue;
                for (int air = 0; air < 2; ++air) {
                    if (x.air != kBoth && x.air != air)
                        continue;
                    for (int code : x.codes) {
                        if (code < 0)
                            break;
                        // The code 33 row for hand block 0 and foot block 512 writes index 545,
                        // giving action 58.
                        const auto index = static_cast<std::size_t>(hb + fb + air * PlayerMoveTable::kAirHalf + code);
                        t[index] = x.entry.action < 0 ? cPlayerMove{} : Cell(x.entry);
                    }
                }
            }
        }
    // This block has one ground and one air half and takes no foot block: 5120 + 128 is already
    // past the last index, 5244, where At returns the empty cell.
    Apply(t, PlayerMoveTable::kOwnTableBlock, L(kOwnG), true, true);
    Apply(t, PlayerMoveTable::kOwnTableBlock + PlayerMoveTable::kAirHalf, L(kOwnA), true, true);
    return t;
}

constexpr std::array<cPlayerMove, PlayerMoveTable::kIndices> kCells = Build();

// Counts the cells that hold an action, for the assertion below. A new hand entry normally adds
// five, one for each foot block, so the expected number changes with the lists.
constexpr int Filled()
{
    int n = 0;
    for (const cPlayerMove& m : kCells)
        n += m.Present() ? 1 : 0;
    return n;
}
static_assert(Filled() == 1932);
// Index 5244 is 5120 + 64 + 60, the last entry of kOwnA, so the array ends on a cell in use.
static_assert(kCells[PlayerMoveTable::kIndices - 1].Present());

} // namespace

// Set at compile time, so code that runs during static initialisation can already read it.
constinit const std::array<cPlayerMove, PlayerMoveTable::kIndices> PlayerMoveTable::cells = kCells;

const cComboCell& PlayerComboTree::Cell(unsigned node, int column)
{
    // Out-of-range arguments wrap instead of reading past the tree: node 17 reads node 1, and
    // column -1 becomes 4294967295, whose remainder by 4 is 3.
    return kTree[node % kNodes][static_cast<unsigned>(column) % kColumns];
}

