#include "demodata/DemoEm00b0.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "fixtures/Ef2Writer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// The bones: the body (0, 1), the two limbs (2-4, 15-17), the tail (28-37)
// and the part bones (42, 43).
std::vector<cFigureBone> Em00b0Bones()
{
    std::vector<cFigureBone> bones = {
        {0, -1, 0.0f, 6.0f, 0.0f},  {1, 0, 0.0f, 6.0f, 0.0f},    {2, 1, 3.0f, 5.0f, 0.0f},  {3, 2, 4.0f, 2.0f, 0.0f},
        {4, 3, 4.5f, 0.0f, 0.5f},   {15, 1, -3.0f, 5.0f, 0.0f},  {16, 15, -4.0f, 2.0f, 0.0f},
        {17, 16, -4.5f, 0.0f, 0.5f}, {42, 1, 0.0f, 8.0f, 1.0f},  {43, 1, 0.0f, 6.0f, 3.0f},
    };
    for (int i = 0; i < 10; ++i)
        bones.push_back({28 + i, i == 0 ? 0 : 27 + i, 0.0f, 6.0f, -2.0f - 2.0f * static_cast<float>(i)});
    // The model lists its bones by id.
    std::sort(bones.begin(), bones.end(), [](const cFigureBone& a, const cFigureBone& b) { return a.id < b.id; });
    return bones;
}

constexpr cFigureBox kEm00b0Boxes[] = {
    {1, 0.0f, 6.0f, 0.0f, 3.0f, 2.0f, 3.0f},   {3, 4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f},
    {16, -4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f}, {30, 0.0f, 6.0f, -6.0f, 1.0f, 1.0f, 4.0f},
    {42, 0.0f, 8.5f, 1.0f, 1.0f, 0.6f, 1.0f},
};

// The motions of the set-ups: number, frames, loop.
constexpr cEnemyMotionRow kEm00b0Motions[] = {
    {0x008, 60, false, 0.0f, 0, 0, 0},
    {0x021, 40, true, 0.0f, 0, 0, 0},
    {0x029, 40, false, 0.0f, 0, 0, 0},
};

} // namespace

Bytes Em00b0Pack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 80; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{
        {"em00b0.wmb", "wmb", BoxFigure(Em00b0Bones(), kEm00b0Boxes, static_cast<int>(std::size(kEm00b0Boxes)),
                                        "em00b0_")},
        {"em00b0.wtb", "wtb", SolidTexture(kEm00b0Argb)},
        {"em00b0.eff", "eff", BuildEf2(bank)}};
    char name[32];
    for (const cEnemyMotionRow& row : kEm00b0Motions) {
        std::snprintf(name, sizeof name, "em0100_%03x.mot", row.number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
    }
    return BuildDat(members);
}

Bytes Em00b0PartPack(int n)
{
    constexpr cFigureBone kPartBones[] = {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 0.0f, 1.0f}};
    constexpr cFigureBox kPartBox[] = {{0, 0.0f, 0.0f, 0.5f, 0.8f, 0.8f, 1.0f}};
    // The motions of each pack: its prefix and numbers.
    struct cPartMotions {
        const char* prefix;
        std::vector<int> numbers;
    };
    const cPartMotions motions[6] = {
        {"", {}}, {"em0101", {0x000, 0x063, 0x16a}}, {"em0102", {0x000, 0x001}}, {"", {}}, {"em0104", {0x000, 0x021}},
        {"", {}},
    };
    if (n < 1 || n > 5)
        return {};
    const std::string name = "em00b" + std::to_string(n);
    std::vector<DatMember> members;
    members.push_back(
        {name + ".wmb", "wmb", BoxFigure({std::begin(kPartBones), std::end(kPartBones)}, kPartBox, 1, name.c_str())});
    members.push_back({name + ".wtb", "wtb", SolidTexture(kEm00b0Argb)});
    for (int number : motions[n].numbers) {
        char member[32];
        std::snprintf(member, sizeof member, "%s_%03x.mot", motions[n].prefix, number);
        members.push_back({member, "mot", FamilyMotionImage(cEnemyMotionRow{number, 30, number == 0, 0.0f, 0, 0, 0})});
    }
    return BuildDat(members);
}

} // namespace demodata
