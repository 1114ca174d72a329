/*
 * Builds the demo files for one creature: its main pack, the packs of its five parts, an enemy set
 * that places it and a settings text that selects that set. Em00b0PackWith does the main assembly:
 * the tables of bones, boxes and motion rows become named members, and BuildDat joins them into
 * one image. DemoEm00b0Files gathers packs and settings under their paths; the set is not among
 * them and comes from Em00b0Set alone. Nothing is cached, so each call builds its data afresh.
 */
#include "demodata/DemoEm00b0.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm0100.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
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
        // The bones the parts write back: em00b2's 38, em00b4's 39 and 41,
        // em00b3's 40.
        {38, 1, 2.0f, 6.0f, 0.0f},   {39, 1, 0.0f, 6.0f, 0.0f},  {40, 1, -2.0f, 6.0f, 0.0f},
        {41, 1, 0.0f, 5.0f, 0.0f},
    };
    // Ten tail bones in a chain that starts at bone 0: i = 0 gives bone 28 under 0 at z -2, i = 1
    // gives 29 under 28 at z -4, and i = 9 ends it with 37 under 36 at z -20.
    for (int i = 0; i < 10; ++i)
        bones.push_back({28 + i, i == 0 ? 0 : 27 + i, 0.0f, 6.0f, -2.0f - 2.0f * static_cast<float>(i)});
    // The cloth bones go in before the sort so that they too land in id order; added after it,
    // they would sit at the end whatever their ids.
    AddEm0100ClothBones(bones);
    // The model lists its bones by id.
    std::sort(bones.begin(), bones.end(), [](const cFigureBone& a, const cFigureBone& b) { return a.id < b.id; });
    return bones;
}

// A box's place in this table is its mesh number, so a box put in earlier would shift meshes 5 and
// 6. The first number of a row is its bone, which Em00b0Bones has to supply.
constexpr cFigureBox kEm00b0Boxes[] = {
    {1, 0.0f, 6.0f, 0.0f, 3.0f, 2.0f, 3.0f},   {3, 4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f},
    {16, -4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f}, {30, 0.0f, 6.0f, -6.0f, 1.0f, 1.0f, 4.0f},
    {42, 0.0f, 8.5f, 1.0f, 1.0f, 0.6f, 1.0f},
    // Meshes 5 and 6, the two mesh groups: small, inside the body.
    {1, 0.0f, 6.0f, 0.0f, 0.5f, 0.5f, 0.5f},   {1, 0.0f, 6.0f, 0.0f, 0.4f, 0.4f, 0.4f},
};

// The motions its set-ups and actions reach: number, frames, loop (the
// idle); the turns turn the root a quarter (024 left, 025 right) and a half
// (04d).
constexpr cEnemyMotionRow kEm00b0Motions[] = {
    {0x000, 40, true, 0.0f, 0, 0, 0},  {0x008, 60, false, 0.0f, 0, 0, 0}, {0x020, 30, false, 0.0f, 0, 0, 0},
    {0x021, 40, false, 0.0f, 0, 0, 0}, {0x022, 30, false, 0.0f, 0, 0, 0}, {0x024, 20, false, 0.0f, 0, 0, 0, 1, 0.0f, -1.5707964f},
    {0x025, 20, false, 0.0f, 0, 0, 0, 1, 0.0f, 1.5707964f}, {0x028, 20, false, 0.0f, 0, 0, 0}, {0x029, 40, false, 0.0f, 0, 0, 0},
    {0x02a, 20, false, 0.0f, 0, 0, 0}, {0x049, 30, false, 0.0f, 0, 0, 0}, {0x04a, 30, false, 0.0f, 0, 0, 0},
    {0x04b, 30, false, 0.0f, 0, 0, 0}, {0x04c, 30, false, 0.0f, 0, 0, 0}, {0x04d, 30, false, 0.0f, 0, 0, 0, 1, 0.0f, 3.1415927f},
    {0x061, 30, false, 0.0f, 0, 0, 0}, {0x150, 20, false, 0.0f, 0, 0, 0}, {0x152, 20, false, 0.0f, 0, 0, 0},
    {0x153, 20, false, 0.0f, 0, 0, 0}, {0x15c, 20, false, 0.0f, 0, 0, 0}, {0x15e, 20, false, 0.0f, 0, 0, 0},
    {0x15f, 20, false, 0.0f, 0, 0, 0}, {0x168, 30, false, 0.0f, 0, 0, 0}, {0x169, 30, false, 0.0f, 0, 0, 0},
    {0x173, 30, false, 0.0f, 0, 0, 0}, {0x181, 20, false, 0.0f, 0, 0, 0}, {0x182, 20, false, 0.0f, 0, 0, 0},
    {0x191, 20, false, 0.0f, 0, 0, 0},
};

} // namespace

Bytes Em00b0Pack()
{
    return Em00b0PackWith({});
}

Bytes Em00b0PackWith(std::vector<DatMember> extra)
{
    // One effect for every key from 0 to 80, both ends included, each with a single default entry,
    // so a lookup by a key in that range has something to find.
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 80; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{
        {"em00b0.wmb", "wmb", BoxFigure(Em00b0Bones(), kEm00b0Boxes, static_cast<int>(std::size(kEm00b0Boxes)),
                                        "em00b0_")},
        {"em00b0.wtb", "wtb", SolidTexture(kEm00b0Argb)},
        {"em00b0.eff", "eff", BuildEf2(bank)}};
    AddEm0100Cloths(members);
    char name[32];
    for (const cEnemyMotionRow& row : kEm00b0Motions) {
        std::snprintf(name, sizeof name, "em0100_%03x.mot", row.number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
    }
    // These follow the standard members and keep the caller's order; extra is the function's own
    // copy, so they can be moved out of it.
    for (DatMember& m : extra)
        members.push_back(std::move(m));
    return BuildDat(members);
}

Bytes Em00b0PartPack(int n)
{
    // Bones 1, 3, 5 and 8 down the limb: the paired parts' volumes run along
    // them and their shots leave from 8; em00b1's from 3.
    constexpr cFigureBone kPartBones[] = {{0, -1, 0.0f, 0.0f, 0.0f},
                                          {1, 0, 0.0f, 0.0f, 1.0f},
                                          {3, 1, 0.0f, 0.0f, 2.0f},
                                          {5, 3, 0.0f, 0.0f, 3.0f},
                                          {8, 5, 0.0f, 0.0f, 4.0f}};
    constexpr cFigureBox kPartBox[] = {{0, 0.0f, 0.0f, 0.5f, 0.8f, 0.8f, 1.0f}};
    // The motions of each pack: its prefix and numbers.
    struct cPartMotions {
        const char* prefix;
        std::vector<int> numbers;
    };
    const cPartMotions motions[6] = {
        {"", {}}, {"em0101", {0x000, 0x063, 0x16a}}, {"em0102", {0x000, 0x001, 0x150, 0x151, 0x152, 0x153, 0x15c, 0x15d, 0x15e, 0x15f}}, {"", {}}, {"em0104", {0x000, 0x021}},
        {"", {}},
    };
    // Checked before motions[n] is read: the table has slots 0 to 5, and slot 0 is a filler that
    // lets n index it directly. A number out of range gives empty bytes, not an empty pack.
    if (n < 1 || n > 5)
        return {};
    const std::string name = "em00b" + std::to_string(n);
    std::vector<DatMember> members;
    members.push_back(
        {name + ".wmb", "wmb", BoxFigure({std::begin(kPartBones), std::end(kPartBones)}, kPartBox, 1, name.c_str())});
    members.push_back({name + ".wtb", "wtb", SolidTexture(kEm00b0Argb)});
    // Parts 3 and 5 have an empty list, so they get a model and a texture only, and their empty
    // prefix never reaches a file name. Motion 0 loops, the others play once, and all last 30
    // frames.
    for (int number : motions[n].numbers) {
        char member[32];
        std::snprintf(member, sizeof member, "%s_%03x.mot", motions[n].prefix, number);
        members.push_back({member, "mot", FamilyMotionImage(cEnemyMotionRow{number, 30, number == 0, 0.0f, 0, 0, 0})});
    }
    return BuildDat(members);
}

EtbSetSpec Em00b0Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm00b0Set);
    // The spheres are centred on the origin and hold the creature's place: (0, 6, 16) is about 17
    // units away, against radii of 60 and 40.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x200b0;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm00b0At[0], kEm00b0At[1], kEm00b0At[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm00b0At[0], kEm00b0At[1], kEm00b0At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em00b0SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[32];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm00b0Set);
    return text + line;
}

std::vector<cGameFile> DemoEm00b0Files()
{
    // Kept in a local because the two iterators below must come from the same string; two calls of
    // Em00b0SettingsText would give iterators into different objects.
    const std::string settings = Em00b0SettingsText();
    std::vector<cGameFile> files{{kEm00b0PackPath, Em00b0Pack()},
                                 {kEm00b0SettingsName, Bytes(settings.begin(), settings.end())}};
    for (int n = 1; n <= 5; ++n)
        files.push_back({"data/em/em00b" + std::to_string(n) + ".dat", Em00b0PartPack(n)});
    return files;
}

} // namespace demodata
