/*
 * Answers two independent lookups from constant tables: the scenes of a chapter group, and the
 * unlock bit of a title. Groups whose titles and values rise in step are generated by TheatreRun,
 * while groups 3 and 5 are written out because their list order departs from the numbering. Group
 * hands out pointers into static arrays, which stay valid for the whole run and are not to be
 * freed.
 */
#include "ui/menu/TheatreSceneTable.h"

#include <array>

namespace TheatreSceneTable {
namespace {

// A run of titles from `first` with values from `value`.
template <std::size_t N>
constexpr std::array<cTheatreScene, N> TheatreRun(std::uint32_t first, std::int32_t value)
{
    // Entry i is first + i with value + i. For group 1, 19 entries from 0x2a800019 and 256 end at
    // title 0x2a80002b with value 274.
    std::array<cTheatreScene, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = {first + static_cast<std::uint32_t>(i), value + static_cast<std::int32_t>(i)};
    return r;
}

constexpr auto kTheatre0 = TheatreRun<24>(0x2a800001u, 0);
constexpr auto kTheatre1 = TheatreRun<19>(0x2a800019u, 256);
constexpr auto kTheatre2 = TheatreRun<5>(0x2a80002cu, 512);
// The order here is the list order: title 0x2a800033 with value 770 comes fifth, after 772. A
// scene's value therefore can't be worked out from its position.
constexpr cTheatreScene kTheatre3[12] = {
    {0x2a800031u, 768}, {0x2a800032u, 769}, {0x2a800034u, 771}, {0x2a800035u, 772},
    {0x2a800033u, 770}, {0x2a800036u, 773}, {0x2a800037u, 774}, {0x2a800038u, 775},
    {0x2a800039u, 776}, {0x2a80003au, 777}, {0x2a80003bu, 778}, {0x2a80003cu, 779}};
constexpr auto kTheatre4 = TheatreRun<6>(0x2a80003du, 1024);
// The values have gaps as well as a mixed order: 1291, 1292 and 1315 do not occur, so title and
// value shift against each other from 0x2a800066 on.
constexpr cTheatreScene kTheatre5[35] = {
    {0x2a800043u, 1280}, {0x2a800044u, 1281}, {0x2a800045u, 1282}, {0x2a800046u, 1283}, {0x2a800067u, 1317},
    {0x2a800048u, 1285}, {0x2a800049u, 1286}, {0x2a80004au, 1287}, {0x2a800047u, 1284}, {0x2a800052u, 1295},
    {0x2a800053u, 1296}, {0x2a800055u, 1298}, {0x2a800054u, 1297}, {0x2a800056u, 1299}, {0x2a80004du, 1290},
    {0x2a80004cu, 1289}, {0x2a80004bu, 1288}, {0x2a800051u, 1294}, {0x2a800050u, 1293}, {0x2a80005bu, 1304},
    {0x2a80005cu, 1305}, {0x2a800066u, 1316}, {0x2a80005du, 1306}, {0x2a80005eu, 1307}, {0x2a80005fu, 1308},
    {0x2a800063u, 1312}, {0x2a800062u, 1311}, {0x2a800064u, 1313}, {0x2a800065u, 1314}, {0x2a800059u, 1302},
    {0x2a800057u, 1300}, {0x2a800058u, 1301}, {0x2a800061u, 1310}, {0x2a80005au, 1303}, {0x2a800060u, 1309}};
constexpr auto kTheatre6 = TheatreRun<11>(0x2a800068u, 1536);
constexpr auto kTheatre7 = TheatreRun<18>(0x2a800073u, 1792);

} // namespace

const cTheatreScene* Group(int group, int* count)
{
    // Group 0 is set beforehand and the default case keeps it, so the result is never null and the
    // count always matches it.
    const cTheatreScene* s = kTheatre0.data();
    int n = static_cast<int>(kTheatre0.size());
    switch (group) {
    case 1: s = kTheatre1.data(), n = static_cast<int>(kTheatre1.size()); break;
    case 2: s = kTheatre2.data(), n = static_cast<int>(kTheatre2.size()); break;
    // The count is a literal here and for group 5, so it has to change together with the array's
    // size.
    case 3: s = kTheatre3, n = 12; break;
    case 4: s = kTheatre4.data(), n = static_cast<int>(kTheatre4.size()); break;
    case 5: s = kTheatre5, n = 35; break;
    case 6: s = kTheatre6.data(), n = static_cast<int>(kTheatre6.size()); break;
    case 7: s = kTheatre7.data(), n = static_cast<int>(kTheatre7.size()); break;
    default: break;
    }
    if (count != nullptr)
        *count = n;
    return s;
}

} // namespace TheatreSceneTable

// Returns a bit number, not a mask. 0 is a real answer, for titles 0x2a80000d to 0x2a80000f, so
// callers must compare with -1 instead of testing for zero.
int TheatreSceneUnlockBit(std::uint32_t t)
{
    struct cRange {
        std::uint32_t first, last;
        int bit;
    };
    // Both ends are inclusive and the ranges do not overlap, so their order has no effect.
    // 0x2a80000a falls in the third range and gives 3; 0x2a800019 falls in none and gives -1.
    static constexpr cRange kTheatreLocks[] = {
        {0x2a800007u, 0x2a800007u, 1},  {0x2a800008u, 0x2a800008u, 2},  {0x2a800009u, 0x2a80000au, 3},
        {0x2a80000bu, 0x2a80000bu, 4},  {0x2a80000cu, 0x2a80000cu, 5},  {0x2a80000du, 0x2a80000fu, 0},
        {0x2a800010u, 0x2a800012u, 6},  {0x2a800013u, 0x2a800013u, 7},  {0x2a800014u, 0x2a800014u, 8},
        {0x2a800015u, 0x2a800017u, 9},  {0x2a800018u, 0x2a800018u, 10}, {0x2a80001du, 0x2a80001du, 17},
        {0x2a80001fu, 0x2a800020u, 12}, {0x2a800021u, 0x2a800023u, 11}, {0x2a800024u, 0x2a800026u, 13},
        {0x2a800027u, 0x2a800027u, 14}, {0x2a800028u, 0x2a80002au, 15}, {0x2a80002bu, 0x2a80002bu, 16},
        {0x2a800040u, 0x2a800042u, 18}, {0x2a800072u, 0x2a800072u, 19}, {0x2a800084u, 0x2a800084u, 20},
    };
    for (const cRange& r : kTheatreLocks)
        if (t >= r.first && t <= r.last)
            return r.bit;
    return -1;
}
