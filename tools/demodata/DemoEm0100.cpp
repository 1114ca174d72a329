/*
 * Builds in memory the demo packs of a boss, its two heads, small parts and debris, plus a
 * settings text that stages a fight with it. The pack functions list named members (a box model, a
 * solid texture and, where needed, motions, sequences, cloths or collision) and hand them to
 * BuildDat; DemoEm0100Files pairs the boss's packs with their paths. The body's motions come from
 * two constant tables, expanded row by row. No state is kept between calls, but numbers must agree
 * across functions: cloths and attack windows name bones the figure builders create, and the
 * settings text names the set and object that Em0100Set places.
 */
#include "demodata/DemoEm0100.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/ColWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// Collects the skeleton group by group, then sorts it. Ids have gaps but are unique, and a bone's
// parent has a lower id than the bone itself, so after the sort a parent precedes its children.
// Keep this when adding a bone.
std::vector<cFigureBone> Em0100Bones()
{
    std::vector<cFigureBone> bones = {
        {0, -1, 0.0f, 6.0f, 0.0f},   {1, 0, 0.0f, 6.0f, 0.0f},    {2, 1, 3.0f, 5.0f, 0.0f},
        {3, 2, 4.0f, 2.0f, 0.0f},    {4, 3, 4.5f, 0.0f, 0.5f},    {15, 1, -3.0f, 5.0f, 0.0f},
        {16, 15, -4.0f, 2.0f, 0.0f}, {17, 16, -4.5f, 0.0f, 0.5f}, {38, 1, 1.5f, 8.0f, 2.0f},
        {40, 1, -1.5f, 8.0f, 2.0f},  {42, 1, 0.0f, 8.0f, 1.0f},   {43, 1, 0.0f, 6.0f, 3.0f},
    };
    // Each tail bone hangs on the one before, except the first, which hangs on the root: i = 0
    // gives bone 28 on 0 at z = -2, i = 1 gives 29 on 28 at z = -4, and i = 9 gives 37 on 36 at z
    // = -20.
    for (int i = 0; i < 10; ++i)
        bones.push_back({28 + i, i == 0 ? 0 : 27 + i, 0.0f, 6.0f, -2.0f - 2.0f * static_cast<float>(i)});
    // One pass adds a link to both necks, so the ids arrive as 46, 68, 47, 69, 48, 70. The first
    // links start from bones 38 and 40, the later ones from the link before.
    for (int i = 0; i < 3; ++i) {
        bones.push_back({46 + i, i == 0 ? 38 : 45 + i, 1.5f, 8.5f + 0.5f * static_cast<float>(i), 2.0f});
        bones.push_back({68 + i, i == 0 ? 40 : 67 + i, -1.5f, 8.5f + 0.5f * static_cast<float>(i), 2.0f});
    }
    // The cloth bones have to be in this figure because the .clp members from AddEm0100Cloths
    // refer to them by id.
    AddEm0100ClothBones(bones);
    std::sort(bones.begin(), bones.end(), [](const cFigureBone& a, const cFigureBone& b) { return a.id < b.id; });
    return bones;
}

constexpr cFigureBox kEm0100Boxes[] = {
    {1, 0.0f, 6.0f, 0.0f, 3.0f, 2.0f, 3.0f},   {3, 4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f},
    {16, -4.0f, 3.0f, 0.0f, 0.6f, 2.0f, 0.6f}, {30, 0.0f, 6.0f, -6.0f, 1.0f, 1.0f, 4.0f},
};

// A head: bones 0, 1, 3, 4, 5, 7 and 8 along its neck, one box on 7.
Bytes HeadFigure(const char* name)
{
    // Bones 20-23 carry the two cloths that AddHeadCloths writes: 20 and 22 hang on bone 5, 21 and
    // 23 on those. Both head packs use the two functions together, so a change to these ids has to
    // be made in both places.
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 0.0f, 1.0f},
                                            {3, 1, 0.0f, 0.0f, 2.0f},  {4, 3, 0.0f, 0.0f, 2.5f},
                                            {5, 3, 0.0f, 0.0f, 3.0f},  {7, 5, 0.0f, 0.0f, 3.5f},
                                            {8, 5, 0.0f, 0.0f, 4.0f},  {20, 5, 0.5f, 0.5f, 3.0f},
                                            {21, 20, 0.5f, 0.5f, 2.0f}, {22, 5, -0.5f, 0.5f, 3.0f},
                                            {23, 22, -0.5f, 0.5f, 2.0f}};
    constexpr cFigureBox kHeadBox[] = {{7, 0.0f, 0.0f, 3.5f, 0.8f, 0.8f, 1.0f}};
    return BoxFigure(bones, kHeadBox, 1, name);
}

// A head's two cloths, chains of two links back from bone 5 (bones 20-23),
// and the second's collision capsule.
void AddHeadCloths(std::vector<DatMember>& members, const std::string& name)
{
    // c = 0 starts "_0_0.clp" at bone 20 and c = 1 starts "_0_1.clp" at bone 22, so the two chains
    // share no bone.
    for (int c = 0; c < 2; ++c)
        members.push_back({name + "_0_" + std::to_string(c) + ".clp", "clp", WriteClp(ChainCloth(1, 2, 20 + 2 * c))});
    ClhSphere capsule;
    // The capsule runs between bones 5 and 8 of HeadFigure. Its member takes the stem "_0_1", the
    // same as the second cloth's.
    capsule.boneA = 5;
    capsule.boneB = 8;
    members.push_back({name + "_0_1.clh", "clh", WriteClh({capsule})});
}

// A motion with no travel and no flags. It yields only the .mot image; a caller that wants a
// sequence adds the .seq member itself.
Bytes BossMotion(int number, int frames, bool loop)
{
    return FamilyMotionImage(cEnemyMotionRow{number, frames, loop, 0.0f, 0, 0, 0});
}

// Sequence flag n is bit 31 - n of the flag word.
constexpr std::uint32_t Em0100Flag(int n)
{
    // Flag 0 is the top bit: n = 4 gives 0x08000000 and n = 6 gives 0x02000000. Keep n within
    // 0-31, since shifting a 32-bit value by 32 or more is undefined.
    return 0x80000000u >> n;
}

// Half of pi, in radians. Motion 024 takes it negative and 025 positive, so the pair turns
// opposite ways.
constexpr float kEm0100QuarterTurn = 1.5707964f;

// A motion of the boss's ground stance: its row (frames, travel, turn and
// the flags both sequences hold over [from, to)), the flags its second
// sequence holds besides over [from1, to1), and one attack window of a
// kind on a bone over [windowFrom, windowTo) (kind 0: none). Rows with no
// sequences are layers or plain motions.
struct cEm0100Motion {
    // Its sequences field decides how many .seq members Em0100GroundMembers writes; with 0, flags
    // or a window given in the row would go nowhere.
    cEnemyMotionRow row;
    // Written to the second sequence, or to the first where the row has just one. 000 has two, so
    // its flag 6 over frames 20-30 is in "_1" alone; 300 has one, so flags 2 and 4 join flag 6 in
    // "_0".
    std::uint32_t flags1 = 0;
    float from1 = 0.0f, to1 = 0.0f;
    // Unlike flags1, the window goes into each sequence of the motion. The bone has to be one that
    // Em0100Bones creates: 181, for instance, uses bone 30 of the tail.
    int windowKind = 0, windowBone = 0;
    float windowFrom = 0.0f, windowTo = 0.0f;
};

// The rows hold it up to their motion's last frame: over 34-40 of 40 in 049, 26-30 of 30 in 150,
// and all 30 frames of 180.
constexpr std::uint32_t kEm0100Cancel = Em0100Flag(4);

// The motions the ground actions play (idle, turns, strikes, sweeps, far
// attacks, the bite and the hold), with their layers.
const cEm0100Motion kEm0100GroundMotions[] = {
    {{0x000, 40, true, 0.0f, 0, 0, 0, 2}, Em0100Flag(6), 20.0f, 30.0f},
    {{0x006, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x020, 40, false, 0.0f, 0, 0, 0, 1}},
    {{0x021, 40, false, 0.0f, 0, 0, 0, 1}},
    {{0x022, 40, false, 0.2f, 0, 0, 0, 1}},
    {{0x026, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x027, 60, true, 0.0f, 0, 0, 0, 0}},
    {{0x028, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x029, 60, true, 0.0f, 0, 0, 0, 0}},
    {{0x02a, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x02b, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x02c, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x02d, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x02f, 60, false, 0.0f, 0, 0, 0, 1}},
    {{0x024, 30, false, 0.0f, kEm0100Cancel, 24.0f, 30.0f, 2, 0.0f, -kEm0100QuarterTurn}},
    {{0x025, 30, false, 0.0f, kEm0100Cancel, 24.0f, 30.0f, 2, 0.0f, kEm0100QuarterTurn}},
    {{0x049, 40, false, 0.0f, kEm0100Cancel, 34.0f, 40.0f, 2}, 0, 0, 0, 1, 3, 15.0f, 25.0f},
    {{0x04a, 40, false, 0.0f, 0, 0, 0, 2}, 0, 0, 0, 2, 4, 15.0f, 25.0f},
    {{0x04b, 40, false, 0.0f, 0, 0, 0, 2}, 0, 0, 0, 2, 17, 15.0f, 25.0f},
    {{0x04c, 50, false, 0.0f, Em0100Flag(3), 0.0f, 30.0f, 2}, 0, 0, 0, 1, 1, 25.0f, 35.0f},
    {{0x04d, 30, false, 0.0f, 0, 0, 0, 1}, 0, 0, 0, 5, 1, 10.0f, 20.0f},
    {{0x04e, 30, false, 0.0f, Em0100Flag(6), 12.0f, 13.0f, 2}, Em0100Flag(2), 5.0f, 10.0f},
    {{0x04f, 40, false, 0.0f, kEm0100Cancel, 34.0f, 40.0f, 2}, 0, 0, 0, 1, 16, 15.0f, 25.0f},
    {{0x050, 50, false, 0.0f, 0, 0, 0, 1}},
    {{0x051, 50, false, 0.0f, 0, 0, 0, 0}},
    {{0x052, 50, false, 0.0f, 0, 0, 0, 0}},
    {{0x053, 30, false, 0.0f, Em0100Flag(6), 15.0f, 16.0f, 1}},
    {{0x054, 20, true, 0.0f, 0, 0, 0, 0}},
    {{0x055, 30, false, 0.0f, Em0100Flag(6), 15.0f, 16.0f, 1}},
    {{0x05b, 50, false, 0.0f, 0, 0, 0, 0}},
    {{0x05c, 50, false, 0.0f, 0, 0, 0, 0}},
    {{0x061, 40, false, 0.0f, Em0100Flag(3), 0.0f, 20.0f, 2}},
    {{0x063, 40, false, 0.0f, Em0100Flag(6), 10.0f, 11.0f, 1}, Em0100Flag(4), 20.0f, 30.0f, 1, 1, 5.0f, 35.0f},
    {{0x150, 30, false, 0.0f, kEm0100Cancel, 26.0f, 30.0f, 2}},
    {{0x151, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x152, 25, false, 0.0f, Em0100Flag(2), 20.0f, 25.0f, 1}},
    {{0x153, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x154, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x155, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x156, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x157, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x158, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x159, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x15a, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x15b, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x15c, 30, false, 0.0f, 0, 0, 0, 2}},
    {{0x15e, 30, false, 0.0f, Em0100Flag(2), 20.0f, 21.0f, 1}},
    {{0x15f, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x160, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x162, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x163, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x164, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x166, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x167, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x168, 30, false, 0.0f, 0, 0, 0, 2}},
    {{0x169, 30, false, 0.0f, 0, 0, 0, 2}},
    {{0x173, 50, false, 0.3f, Em0100Flag(3), 0.0f, 20.0f, 2}, Em0100Flag(14), 20.0f, 35.0f, 8, 1, 20.0f, 35.0f},
    {{0x174, 30, false, 0.0f, 0, 0, 0, 2}},
    {{0x180, 30, false, 0.0f, Em0100Flag(3) | kEm0100Cancel, 0.0f, 30.0f, 2}},
    {{0x181, 20, false, 0.0f, 0, 0, 0, 1}, 0, 0, 0, 3, 30, 0.0f, 20.0f},
    {{0x182, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x183, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x184, 20, false, 0.0f, 0, 0, 0, 0}},
    {{0x185, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x186, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x187, 20, false, 0.0f, 0, 0, 0, 0}},
    {{0x188, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x189, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x18a, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x18b, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x18c, 40, false, 0.0f, Em0100Flag(2), 20.0f, 30.0f, 2}},
    {{0x18d, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x18e, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x18f, 30, false, 0.0f, 0, 0, 0, 0}},
    {{0x190, 40, false, 0.0f, 0, 0, 0, 1}, 0, 0, 0, 7, 1, 20.0f, 30.0f},
    {{0x191, 50, false, 0.3f, Em0100Flag(3), 0.0f, 20.0f, 2}, Em0100Flag(14), 20.0f, 35.0f},
    {{0x200, 40, false, 0.0f, Em0100Flag(2), 15.0f, 30.0f, 2}},
    {{0x330, 60, true, 0.0f, 0, 0, 0, 0}},
    {{0x331, 60, false, 0.0f, 0, 0, 0, 0}},
    {{0x332, 40, false, 0.0f, Em0100Flag(6), 10.0f, 11.0f, 1}, Em0100Flag(4), 30.0f, 30.0f},
    {{0x333, 40, false, 0.0f, 0, 0, 0, 0}},
    {{0x80c, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x80d, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x80e, 30, false, 0.0f, 0, 0, 0, 1}},
};

// The final stance, the linked sequences with the player and the
// staggers: 16e and 101 keep their place (flag 3), 300 wounds (6), ends the
// slow state (2) and strikes (4), the strike windows deal the player's
// damage on flag 6 (307 ends early on 2); struggle layers 302, 306, 30a.
const cEm0100Motion kEm0100FinalMotions[] = {
    {{0x007, 40, true, 0.0f, 0, 0, 0, 1}},
    {{0x070, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x071, 60, true, 0.0f, 0, 0, 0, 0}},
    {{0x072, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x073, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x074, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x101, 40, false, 0.0f, Em0100Flag(3), 0.0f, 40.0f, 1}},
    {{0x102, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x103, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x16a, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x16b, 30, false, 0.0f, 0, 0, 0, 2}},
    {{0x16c, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x16d, 30, false, 0.0f, 0, 0, 0, 2}},
    {{0x16e, 30, false, 0.0f, Em0100Flag(3), 0.0f, 30.0f, 2}},
    {{0x16f, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x170, 20, false, 0.0f, 0, 0, 0, 1}},
    {{0x171, 60, true, 0.0f, 0, 0, 0, 0}},
    {{0x172, 20, false, 0.0f, 0, 0, 0, 1}},
    {{0x300, 30, false, 0.0f, Em0100Flag(6), 5.0f, 6.0f, 1}, Em0100Flag(2) | Em0100Flag(4), 10.0f, 11.0f},
    {{0x301, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x302, 30, true, 0.0f, 0, 0, 0, 0}},
    {{0x303, 30, false, 0.0f, Em0100Flag(6), 10.0f, 11.0f, 1}},
    {{0x305, 30, false, 0.0f, Em0100Flag(30), 5.0f, 6.0f, 1}},
    {{0x306, 30, true, 0.0f, 0, 0, 0, 0}},
    {{0x307, 30, false, 0.0f, Em0100Flag(6), 10.0f, 11.0f, 1}, Em0100Flag(2), 20.0f, 21.0f},
    {{0x309, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x30a, 30, true, 0.0f, 0, 0, 0, 0}},
    {{0x30b, 30, false, 0.0f, Em0100Flag(6), 10.0f, 11.0f, 1}},
    {{0x310, 30, false, 0.0f, 0, 0, 0, 1}},
    {{0x311, 20, false, 0.0f, 0, 0, 0, 0}},
    {{0x312, 20, false, 0.0f, 0, 0, 0, 0}},
    {{0x313, 20, false, 0.0f, 0, 0, 0, 0}},
    {{0x314, 30, false, 0.0f, 0, 0, 0, 1}},
};

// A sequence of the motion: the row's flags, the second sequence's own,
// the attack window.
Bytes Em0100Sequence(const cEm0100Motion& m, int k)
{
    // A row with neither flags nor a window still gives a sequence, only with nothing added to it,
    // as 006 does.
    SeqSpec seq;
    // The row's own flags go in whichever k is asked for. 173 shows all three parts: both
    // sequences get flag 3 over 0-20 and the kind-8 window on bone 1 over 20-35, and only sequence
    // 1 gets flag 14 over 20-35.
    if (m.row.flagsA != 0)
        seq.flagWindows.push_back({m.row.from, m.row.to, m.row.flagsA, 0});
    // The release's flag-4 frame is in its first sequence: 332 has one.
    if (m.flags1 != 0 && (k == 1 || m.row.sequences == 1))
        seq.flagWindows.push_back({m.from1, m.to1, m.flags1, 0});
    // Kind 0 stands for no window here, so a row cannot ask for a window of that kind. The damage
    // and the size are the same for all rows; only kind, bone and frames come from the table.
    if (m.windowKind != 0) {
        SeqWindowSpec w;
        w.start = m.windowFrom;
        w.end = m.windowTo;
        w.kind = static_cast<std::int16_t>(m.windowKind);
        w.damage = 200;
        w.bone = static_cast<std::int16_t>(m.windowBone);
        w.size[0] = 2.0f;
        seq.windows.push_back(w);
    }
    return WriteSeq(seq);
}

// Turns each row into one .mot followed by as many .seq members as it asks for: 049, with two,
// gives em0100_049.mot, em0100_049_0.seq and em0100_049_1.seq, while 027, with none, gives the
// .mot alone.
std::vector<DatMember> Em0100GroundMembers()
{
    std::vector<DatMember> members;
    char name[32];
    // Joins the tables so that one loop serves both. Member names are made from the motion number,
    // so a number may appear only once across the two tables; a repeat would put two members of
    // the same name in the pack.
    std::vector<cEm0100Motion> rows(std::begin(kEm0100GroundMotions), std::end(kEm0100GroundMotions));
    rows.insert(rows.end(), std::begin(kEm0100FinalMotions), std::end(kEm0100FinalMotions));
    for (const cEm0100Motion& m : rows) {
        // Numbers are padded to three hex digits, so 0x6 becomes em0100_006.mot. The longest name
        // built here, a .seq, takes 17 characters with its terminator, which fits the buffer.
        std::snprintf(name, sizeof name, "em0100_%03x.mot", m.row.number);
        members.push_back({name, "mot", FamilyMotionImage(m.row)});
        for (int k = 0; k < m.row.sequences; ++k) {
            std::snprintf(name, sizeof name, "em0100_%03x_%d.seq", m.row.number, k);
            members.push_back({name, "seq", Em0100Sequence(m, k)});
        }
    }
    return members;
}

} // namespace

Bytes Em0100Pack()
{
    Ef2Spec bank;
    // The end is inclusive: keys 0-160 make 161 effects of one default entry each.
    for (std::uint32_t key = 0; key <= 160; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members = {
        {"em0100.wmb", "wmb",
         BoxFigure(Em0100Bones(), kEm0100Boxes, static_cast<int>(std::size(kEm0100Boxes)), "em0100_")},
        {"em0100.wtb", "wtb", SolidTexture(kEm0100Argb)},
        {"em0100.eff", "eff", BuildEf2(bank)}};
    AddEm0100Cloths(members);
    // The loop keeps the returned vector alive until it ends, so its members can be moved out
    // through a non-const reference instead of being copied.
    for (DatMember& m : Em0100GroundMembers())
        members.push_back(std::move(m));
    return BuildDat(members);
}

// c = 0, 1, 2 gives x = -2, 0, 2 and the bone pairs 50/51, 52/53 and 54/55. The first of a pair
// hangs on bone 1, the second on the first, 1.5 further back in z. Bones are only appended, so a
// caller that needs id order must sort afterwards, as Em0100Bones does.
void AddEm0100ClothBones(std::vector<cFigureBone>& bones)
{
    for (int c = 0; c < 3; ++c) {
        const float x = 2.0f * static_cast<float>(c - 1);
        bones.push_back({50 + 2 * c, 1, x, 4.0f, -2.0f});
        bones.push_back({51 + 2 * c, 50 + 2 * c, x, 4.0f, -3.5f});
    }
}

void AddEm0100Cloths(std::vector<DatMember>& members)
{
    char name[32];
    for (int c = 0; c < 3; ++c) {
        std::snprintf(name, sizeof name, "em0100_0_%d.clp", c);
        // The start bone and the two links have to match AddEm0100ClothBones: c = 2 starts at bone
        // 54 and ends at 55.
        members.push_back({name, "clp", WriteClp(ChainCloth(1, 2, 50 + 2 * c))});
    }
}

// Em0103Pack writes no motions of its own, so em0103_050.mot is carried here; dropping it would
// leave it out of both packs.
Bytes Em0102Pack()
{
    SeqSpec strike;
    SeqWindowSpec w;
    w.start = 0.0f;
    // The window covers frames 0-29 of the 30 in motion 061 and sits on bone 7, the one HeadFigure
    // puts its box on. Of this pack's motions only 061 gets a sequence.
    w.end = 29.0f;
    w.kind = 3;
    w.damage = 100;
    w.bone = 7;
    w.size[0] = 1.0f;
    strike.windows.push_back(w);
    std::vector<DatMember> members = {{"em0102.wmb", "wmb", HeadFigure("em0102_")},
                                      {"em0102.wtb", "wtb", SolidTexture(kEm0100Argb)},
                                      {"em0102_000.mot", "mot", BossMotion(0x000, 30, false)},
                                      {"em0102_001.mot", "mot", BossMotion(0x001, 30, false)},
                                      {"em0102_061.mot", "mot", BossMotion(0x061, 30, false)},
                                      {"em0102_061_0.seq", "seq", WriteSeq(strike)},
                                      {"em0102_050.mot", "mot", BossMotion(0x050, 30, false)},
                                      {"em0103_050.mot", "mot", BossMotion(0x050, 30, false)}};
    AddHeadCloths(members, "em0102");
    return BuildDat(members);
}

namespace {

// A small part: a box on bone 1 of a two-bone figure (bone `far` the
// carried piece's), its motions of 20 frames.
Bytes SmallPartPack(const char* name, int far, std::initializer_list<int> motions, std::initializer_list<int> withSeq,
                    const SeqSpec& seq = {})
{
    // The far bone hangs on bone 5 and joins a fixed list, so it must not be 0, 1 or 5; the
    // callers pass 60, 6 and 8.
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 0.0f, 1.0f},
                                            {5, 1, 0.0f, 0.0f, 2.0f}, {far, 5, 0.0f, 0.0f, 2.5f}};
    constexpr cFigureBox kBox[] = {{1, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f}};
    const std::string prefix = std::string(name) + "_";
    std::vector<DatMember> members = {{std::string(name) + ".wmb", "wmb", BoxFigure(bones, kBox, 1, prefix.c_str())},
                                      {std::string(name) + ".wtb", "wtb", SolidTexture(kEm0100Argb)}};
    char file[40];
    // Only number 000 loops. An empty list is allowed: em0105 and em0107 then hold just a model
    // and a texture.
    for (int n : motions) {
        std::snprintf(file, sizeof file, "%s_%03x.mot", name, n);
        members.push_back({file, "mot", BossMotion(n, 20, n == 0)});
    }
    // The same sequence is written for each number listed. Where the caller passes none, it is a
    // default SeqSpec, which is what em0104's four sequences are.
    for (int n : withSeq) {
        std::snprintf(file, sizeof file, "%s_%03x_0.seq", name, n);
        members.push_back({file, "seq", WriteSeq(seq)});
    }
    return BuildDat(members);
}

} // namespace

Bytes Em0101Pack()
{
    return SmallPartPack("em0101", 60, {0x000, 0x007, 0x010, 0x063, 0x16a, 0x16b, 0x190}, {});
}

Bytes Em0104Pack()
{
    // These numbers also occur in the body's ground table, but lengths differ: 061 lasts 40 frames
    // there and 20 here. Numbers in the second list need to be in the first as well, or their
    // sequences would have no motion beside them in the pack.
    return SmallPartPack("em0104", 6,
                         {0x000, 0x020, 0x021, 0x022, 0x026, 0x027, 0x028, 0x029, 0x02a, 0x061, 0x180, 0x181,
                          0x182, 0x183, 0x184, 0x185, 0x186, 0x187, 0x188},
                         {0x020, 0x021, 0x022, 0x026});
}

Bytes Em0107Pack()
{
    return SmallPartPack("em0107", 8, {}, {});
}

Bytes Em0105Pack()
{
    return SmallPartPack("em0105", 8, {}, {});
}

Bytes Em0106Pack()
{
    // Its strike's sequence sounds once, at frame 5.
    SeqSpec strike;
    // Frame 5 falls inside the 20 frames that SmallPartPack gives motion 000.
    strike.events = {{5.0f, 0, 0}};
    return SmallPartPack("em0106", 8, {0x000}, {0x000}, strike);
}

// Model and collision are built from the same two constants, so they stay aligned. With half size
// 3 and top 1.5, the box is centred at y = 0.75 with half height 0.75 and reaches from 0 to 1.5;
// the floor quad starts at (-3, 1.5, -3) and measures 6 by 6, which covers the box's top face
// exactly.
Bytes DebrisPack(const char* tag)
{
    const float h = kDebrisHalf, top = kDebrisTop;
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    const cFigureBox box[] = {{0, 0.0f, top / 2.0f, 0.0f, h, top / 2.0f, h}};
    const std::string prefix = std::string(tag) + "_";
    ColBlockSpec surface;
    AddColFloorQuad(surface, D3DXVECTOR3(-h, top, -h), 2.0f * h, 2.0f * h);
    return BuildDat({{std::string(tag) + ".wmb", "wmb", BoxFigure(bones, box, 1, prefix.c_str())},
                     {std::string(tag) + ".wtb", "wtb", SolidTexture(kEm0100Argb)},
                     {std::string(tag) + ".col", "col", BuildColContainer({BuildColBlock(surface)})}});
}

// Model, texture and cloths only; this head's motion 050 is in the pack that Em0102Pack builds, so
// the two belong together.
Bytes Em0103Pack()
{
    std::vector<DatMember> members = {{"em0103.wmb", "wmb", HeadFigure("em0103_")},
                                      {"em0103.wtb", "wtb", SolidTexture(kEm0100Argb)}};
    AddHeadCloths(members, "em0103");
    return BuildDat(members);
}

// One held pad input: the stick at (x, y), beginning at frame start and lasting the given number
// of frames.
struct cEm0100WalkStep {
    int start, frames;
    float x, y;
};
// Steps are in time order and do not overlap: the first holds frames 240-280, the next begins at
// 400, and the last ends at 1200 + 240 = 1440, ahead of the final stance at 1800. Short pushes
// along y alternate with 240-frame pushes along x, whose sign changes each time.
constexpr cEm0100WalkStep kEm0100Walk[] = {
    {240, 40, 0.0f, 1.0f}, {400, 240, 1.0f, 0.0f}, {700, 30, 0.0f, 1.0f},
    {800, 240, -1.0f, 0.0f}, {1100, 30, 0.0f, 1.0f}, {1200, 240, 1.0f, 0.0f},
};

EtbSetSpec Em0100Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0100Set);
    // The spheres share a centre at the origin, and both take in the boss at z = 20: radius 60 for
    // A and C, 40 for B.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    // Em0100SettingsText addresses its hit to this same id, so the two have to change together.
    e.objectId = 0x20100;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm0100At[0], kEm0100At[1], kEm0100At[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    // The set's point repeats the entry's position; both read kEm0100At, so moving that constant
    // moves both.
    s.points = {{D3DXVECTOR3(kEm0100At[0], kEm0100At[1], kEm0100At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0100SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[96];
    // The [DEV_PAD] line is left open because the loop below appends its steps to it.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_PAD]", kEm0100Set);
    text += line;
    // The player walks toward the boss and round it, nearer each time.
    for (std::size_t i = 0; i < std::size(kEm0100Walk); ++i) {
        const cEm0100WalkStep& w = kEm0100Walk[i];
        // The comma goes before each step but the first, giving "[DEV_PAD] 240 40 0 0 1, 400 240 0
        // 1 0" and so on with no trailing comma. The fixed 0 sits where Em0200TearOffSettingsText
        // puts its pad bits, so only the stick is used.
        std::snprintf(line, sizeof line, "%s %d %d 0 %g %g", i == 0 ? "" : ",", w.start, w.frames, w.x, w.y);
        text += line;
    }
    // After the ground fight the final stance where it stands, and a hit that
    // leaves it one hit point: it offers the final blow.
    std::snprintf(line, sizeof line, "\n[DEV_EM0100_FINAL] %d\n[DEV_HIT] %d %d %x\n", kEm0100FinalFrame,
                  kEm0100FinalHitFrame, kEm0100FinalHit, 0x20100u);
    // The leading line break closes the pad line. The hit lands at frame 2400, 600 frames after
    // the stance is set at 1800; for 149999 to leave one point, the boss must stand at exactly
    // 150000 then.
    text += line;
    return text;
}

std::vector<cGameFile> DemoEm0100Files()
{
    // Kept in a local so that begin() and end() below belong to the same string; two separate
    // calls would give iterators of different objects.
    const std::string settings = Em0100SettingsText();
    return {{kEm0100PackPath, Em0100Pack()},
            {kEm0102PackPath, Em0102Pack()},
            {kEm0103PackPath, Em0103Pack()},
            {kEm0101PackPath, Em0101Pack()},
            {kEm0104PackPath, Em0104Pack()},
            {kEm0107PackPath, Em0107Pack()},
            {kEm0105PackPath, Em0105Pack()},
            {kEm0106PackPath, Em0106Pack()},
            {kEm0100SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
