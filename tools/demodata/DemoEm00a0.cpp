/*
 * Builds the demo packs of em00a0 and its three smaller parts, em00a1 to em00a3, with the enemy
 * set and settings text that bring em00a0 into the room. Tables of bones, boxes and motion rows
 * are turned into pack members, and BuildDat joins these into one image per pack. The walker's
 * members come from Em00a0Members and the parts from Em00a0PartPack; both hand their motions to
 * AddEm00a0Rows. DemoEm00a0Files returns the four packs and the settings, while the pack without
 * collision is available separately.
 */
#include "demodata/DemoEm00a0.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/ColWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// Sequence flag n is bit 31 - n of its word.
constexpr std::uint32_t Em00a0FlagBit(int n)
{
    // Flag 3 is 0x10000000 and flag 6 is 0x02000000, so the beam motion 0x100, which combines
    // them, carries 0x12000000. n must be 0 to 31.
    return 0x80000000u >> n;
}

// The bones the walker's code reads, by id.
std::vector<cFigureBone> Em00a0Bones()
{
    // Each row gives id, parent id and position, with a parent listed ahead of its children. The
    // ids have gaps (9, 24, 32), so a bone's place in the list is not its id.
    return {
        {0, -1, 0.0f, 0.0f, 0.0f},  {1, 0, 0.0f, 3.0f, 0.0f},   {2, 1, 1.5f, 1.5f, 1.0f},  {3, 1, -1.5f, 1.5f, 1.0f},
        {4, 1, 1.5f, 1.5f, -3.0f},  {5, 1, 0.0f, 3.0f, -1.0f},  {6, 1, -1.5f, 1.5f, -3.0f}, {7, 2, 1.8f, 0.0f, 1.0f},
        {8, 3, -1.8f, 0.0f, 1.0f},  {9, 1, 0.0f, 2.0f, -6.0f},  {24, 1, 0.0f, 3.2f, 1.5f}, {32, 1, 0.0f, 3.6f, 2.2f},
        {33, 1, 0.0f, 3.6f, 2.0f},  {34, 1, 0.0f, 3.5f, -2.0f}, {36, 5, 0.4f, 4.0f, -2.5f}, {37, 5, -0.4f, 4.0f, -2.5f},
    };
}

// Meshes 0-3 the body (groups of the damage look), 4-15 the missiles in
// the tubes.
std::vector<cFigureBox> Em00a0Boxes()
{
    // A box's place in this vector is its mesh number, so the four body boxes must stay first and
    // in this order for the missiles to begin at mesh 4.
    std::vector<cFigureBox> boxes = {
        {1, 0.0f, 3.0f, -2.0f, 1.6f, 1.0f, 3.5f}, {1, 0.0f, 3.0f, -2.0f, 1.5f, 0.9f, 3.4f},
        {33, 0.0f, 3.6f, 2.2f, 0.6f, 0.5f, 0.8f}, {2, 1.5f, 0.8f, 0.5f, 0.3f, 0.8f, 0.3f},
    };
    constexpr float kZ[6] = {-1.1f, -1.76f, -2.44f, -3.15f, -3.82f, -4.51f};
    // Missiles come in pairs, one either side of the middle, that share a depth. k = 0 and 1
    // become meshes 4 and 5 at x 0.43 and -0.43, both at z -1.0 - 1.1 = -2.1; k = 11 becomes mesh
    // 15 at z -5.51.
    for (int k = 0; k < 12; ++k)
        boxes.push_back({5, k % 2 == 0 ? 0.43f : -0.43f, 5.8f, -1.0f + kZ[k / 2], 0.15f, 0.15f, 0.3f});
    return boxes;
}

// The motions its actions play: number, frames, loop, root travel a
// frame, flag bits over [from, to), sequences; the turns turn the root
// a little either way.
constexpr cEnemyMotionRow kEm00a0Motions[] = {
    {0x000, 60, true, 0.0f, 0, 0, 0, 1},
    {0x001, 60, true, 0.0f, 0, 0, 0, 1},
    {0x002, 60, true, 0.0f, 0, 0, 0, 1},
    {0x003, 400, false, 0.0f, 0, 0, 0, 1},
    {0x004, 40, true, 0.0f, 0, 0, 0, 1},
    {0x005, 40, true, 0.0f, 0, 0, 0, 1},
    {0x006, 60, false, 0.0f, 0, 0, 0, 1},
    {0x100, kEm00a0BeamFrames, false, 0.0f, Em00a0FlagBit(3) | Em00a0FlagBit(6), kEm00a0ScorchFrom, float(kEm00a0BeamFrames), 2},
    {0x101, 40, false, 0.0f, 0, 0, 0, 2},
    {0x102, 10, true, 0.0f, 0, 0, 0, 0},
    {0x103, 10, true, 0.0f, 0, 0, 0, 0},
    {0x200, 30, false, 0.0f, 0, 0, 0, 0},
    {0x201, 30, false, 0.0f, 0, 0, 0, 0},
    {0x202, 30, false, 0.0f, 0, 0, 0, 0},
    {0x203, 30, false, 0.0f, 0, 0, 0, 0},
    {0x204, 15, false, 0.0f, 0, 0, 0, 0},
};

// Writes a motion for each row, then as many sequences as the row asks for. Row 0x100 under prefix
// em00a0 gives em00a0_100.mot, em00a0_100_0.seq and em00a0_100_1.seq; a row with 0 sequences, such
// as 0x102, gives the motion alone.
void AddEm00a0Rows(std::vector<DatMember>& members, const char* prefix, const cEnemyMotionRow* rows, std::size_t n)
{
    char name[40];
    for (std::size_t i = 0; i < n; ++i) {
        const cEnemyMotionRow& row = rows[i];
        std::snprintf(name, sizeof name, "%s_%03x.mot", prefix, static_cast<unsigned>(row.number));
        members.push_back({name, "mot", FamilyMotionImage(row)});
        SeqSpec seq;
        // Of the rows in this program part only the beam motion 0x100 has flags; the others get
        // sequences without flag windows.
        if (row.flagsA != 0) {
            // The aim runs from its frame; the scorch (and the aim) from
            // the row's window to the end.
            seq.flagWindows.push_back({kEm00a0AimFrom, row.from, Em00a0FlagBit(3), 0});
            // The row's flags include flag 3 again, so the aim carries on across row.from where
            // the first window ends. Dropping it from the row would stop the aim as the scorch
            // begins.
            seq.flagWindows.push_back({row.from, row.to, row.flagsA, 0});
        }
        // The sequences of one row differ in name only, since the same seq is written each time.
        for (int k = 0; k < row.sequences; ++k) {
            std::snprintf(name, sizeof name, "%s_%03x_%d.seq", prefix, static_cast<unsigned>(row.number), k);
            members.push_back({name, "seq", WriteSeq(seq)});
        }
    }
}

Bytes Em00a0Effects(std::uint32_t count)
{
    Ef2Spec bank;
    // The end is inclusive: the walker's count of 44 gives keys 0 to 44, and a part's count of 4
    // gives keys 0 to 4.
    for (std::uint32_t key = 0; key <= count; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildEf2(bank);
}

// The deck one stands on: a floor quad over the body's top.
Bytes Em00a0Deck()
{
    ColBlockSpec spec;
    // The quad starts at x -1.6, z -5.5 and measures 3.2 by 7.0, reaching x 1.6 and z 1.5. That is
    // the top of the first body box: height 3.0 + 1.0 = 4.0 and depth -2.0 plus or minus 3.5. If
    // that box changes, these numbers must follow.
    AddColFloorQuad(spec, D3DXVECTOR3(-1.6f, 4.0f, -5.5f), 3.2f, 7.0f);
    return BuildColContainer({BuildColBlock(spec)});
}

std::vector<DatMember> Em00a0Members(bool collision)
{
    const std::vector<cFigureBox> boxes = Em00a0Boxes();
    std::vector<DatMember> members{
        {"em00a0.wmb", "wmb", BoxFigure(Em00a0Bones(), boxes.data(), static_cast<int>(boxes.size()), "em00a0_")},
        {"em00a0.wtb", "wtb", SolidTexture(kEm00a0Argb)},
        {"em00a0.eff", "eff", Em00a0Effects(44)}};
    // This member is the sole difference between the packs of Em00a0Pack and
    // Em00a0PackWithoutCollision.
    if (collision)
        members.push_back({"em00a0.col", "col", Em00a0Deck()});
    AddEm00a0Rows(members, "em00a0", kEm00a0Motions, std::size(kEm00a0Motions));
    return members;
}

// A small part: one box on bone 0 and its motions.
Bytes Em00a0PartPack(const char* name, std::uint32_t argb, const char* prefix, const std::vector<cEnemyMotionRow>& rows,
               bool effects)
{
    // Bone 1 carries no box; the part's single mesh is bound to bone 0.
    constexpr cFigureBone kBones[] = {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 0.0f, 0.5f}};
    constexpr cFigureBox kBox[] = {{0, 0.0f, 0.0f, 0.0f, 0.3f, 0.3f, 0.6f}};
    const std::string n = name;
    std::vector<DatMember> members{
        {n + ".wmb", "wmb", BoxFigure({std::begin(kBones), std::end(kBones)}, kBox, 1, name)},
        {n + ".wtb", "wtb", SolidTexture(argb)}};
    if (effects)
        members.push_back({n + ".eff", "eff", Em00a0Effects(4)});
    // Motions are named by prefix while the model, texture and effects are named by name. The two
    // may differ, as they do for em00a3.
    AddEm00a0Rows(members, prefix, rows.data(), rows.size());
    return BuildDat(members);
}

} // namespace

Bytes Em00a0Pack()
{
    return BuildDat(Em00a0Members(true));
}

Bytes Em00a0PackWithoutCollision()
{
    return BuildDat(Em00a0Members(false));
}

Bytes Em00a1Pack()
{
    std::vector<cEnemyMotionRow> rows;
    // Gives the same four motions under two bases: 000, 001, 004, 005 and 100, 101, 104, 105. Of
    // these only 001 and 101 have a sequence.
    for (int base : {0x000, 0x100}) {
        rows.push_back({base + 0x000, 30, true, 0.0f, 0, 0, 0, 0});
        rows.push_back({base + 0x001, 30, false, 0.0f, 0, 0, 0, 1});
        rows.push_back({base + 0x004, 20, false, 0.0f, 0, 0, 0, 0});
        rows.push_back({base + 0x005, 10, false, 0.0f, 0, 0, 0, 0});
    }
    return Em00a0PartPack("em00a1", kEm00a0Argb, "em00a1", rows, false);
}

Bytes Em00a2Pack()
{
    return Em00a0PartPack("em00a2", kEm00a2Argb, "em00a2",
                    {{0x000, 20, true, 0.0f, 0, 0, 0, 0}, {0x001, 10, false, 0.0f, 0, 0, 0, 0}}, true);
}

Bytes Em00a3Pack()
{
    // The motions keep the em00a1 prefix inside this pack, for example em00a1_002.mot. Their
    // numbers 002, 003 and 006 are ones that Em00a1Pack does not use, so no name occurs in both
    // packs.
    return Em00a0PartPack("em00a3", kEm00a0Argb, "em00a1",
                    {{0x002, 20, true, 0.0f, 0, 0, 0, 1},
                     {0x003, 20, true, 0.0f, 0, 0, 0, 0},
                     {0x006, 20, true, 0.0f, 0, 0, 0, 0}},
                    false);
}

EtbSetSpec Em00a0Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    // Number and group are both kEm00a0Set, the value Em00a0SettingsText writes out; changing one
    // side alone would arm a different set.
    s.number = s.group = static_cast<std::uint16_t>(kEm00a0Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x200a0;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm00a0At[0], kEm00a0At[1], kEm00a0At[2]);
    e.yaw = 90;
    // Half a turn, in radians.
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm00a0At[0], kEm00a0At[1], kEm00a0At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em00a0SettingsText()
{
    // The set line is added after the shared pickup settings for this room, which stay as they
    // are.
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[32];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm00a0Set);
    return text + line;
}

std::vector<cGameFile> DemoEm00a0Files()
{
    const std::string settings = Em00a0SettingsText();
    // The packs go under data/em, while the settings file has its bare name as its path.
    return {{kEm00a0PackPath, Em00a0Pack()},
            {"data/em/em00a1.dat", Em00a1Pack()},
            {"data/em/em00a2.dat", Em00a2Pack()},
            {"data/em/em00a3.dat", Em00a3Pack()},
            {kEm00a0SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
