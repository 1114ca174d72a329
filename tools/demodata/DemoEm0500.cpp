/*
 * Builds in memory the demo packs, enemy sets and settings texts for em0500, its large form
 * em0510, the strands and the small props. Motions are written as rows of a table; Em0500Members
 * turns each row into a .mot member and its .seq members, and BossPack joins these with the box
 * model, texture and optional extras into one pack. The public em0500 and em0510 pack functions
 * only choose BossPack's switches. DemoEm0500Files gathers the results as pairs of path and bytes,
 * leaving out the paired pack and em0508's, which are had by calling their own functions. Nothing
 * here keeps state between calls, so the functions can be called in any order.
 */
#include "demodata/DemoEm0500.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoSceneProps.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/cExpressionCtrl.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// Sequence flag n is bit 31 - n of the flag word.
constexpr std::uint32_t Em0500Flag(int n)
{
    // Flag 3 gives 0x10000000, flag 4 0x08000000 and flag 6 0x02000000. n must lie in 0-31, since
    // a shift by 32 or more is undefined.
    return 0x80000000u >> n;
}

// A motion: its frames and loop, the flags over [from, to), a window of a
// kind on a bone over the strike frames (kind 0: none), its sequences.
struct cEm0500Motion {
    // The rows are filled by position, so a new field belongs at the end, or every row that
    // reaches past it shifts. The number is printed as three hex digits: 0x09a becomes "_09a".
    int number, frames;
    bool loop = false;
    // Zero means no flag window is written, whatever from and to hold.
    std::uint32_t flags = 0;
    float from = 0.0f, to = 0.0f;
    // The damage window's frames are not taken from from and to: they are kEm0500StrikeFrom to
    // kEm0500StrikeTo (10 to 20) for every motion, so a motion with a window must be longer than
    // that.
    int windowKind = 0, windowBone = 0;
    // The number of .seq members, named _0, _1 and so on. Flags and damage windows live in those
    // members alone, so a row with 0 here loses both even when they are set.
    int sequences = 0;
    float sideways = 0.0f;
    // A second flag window.
    std::uint32_t flags2 = 0;
    float from2 = 0.0f, to2 = 0.0f;
};

// The length as a float, for windows counted back from the end: kEm0500Attack - 10 to
// kEm0500Attack is 30 to 40.
constexpr float kEm0500Attack = static_cast<float>(kEm0500AttackFrames);

// Writes the members in row order, each .mot followed by its sequences. A row {0x024, ..., 2}
// under the default prefix gives em0500_024.mot, em0500_024_0.seq and em0500_024_1.seq. The prefix
// lets the same motion number appear several times in one pack.
std::vector<DatMember> Em0500Members(const std::vector<cEm0500Motion>& motions, const char* prefix = "em0500")
{
    std::vector<DatMember> members;
    char name[40];
    for (const cEm0500Motion& m : motions) {
        std::snprintf(name, sizeof name, "%s_%03x.mot", prefix, m.number);
        members.push_back(
            {name, "mot", FamilyMotionImage(cEnemyMotionRow{m.number, m.frames, m.loop, 0.0f, 0, 0, 0, 1, m.sideways})});
        // Every sequence of a motion gets the same content; only the number at the end of its name
        // differs.
        for (int k = 0; k < m.sequences; ++k) {
            SeqSpec seq;
            if (m.flags != 0)
                seq.flagWindows.push_back({m.from, m.to, m.flags, 0});
            if (m.flags2 != 0)
                seq.flagWindows.push_back({m.from2, m.to2, m.flags2, 0});
            // The damage and size are the same for all motions; a row chooses only the kind and
            // the bone.
            if (m.windowKind != 0) {
                SeqWindowSpec w;
                w.start = static_cast<float>(kEm0500StrikeFrom);
                w.end = static_cast<float>(kEm0500StrikeTo);
                w.kind = static_cast<std::int16_t>(m.windowKind);
                w.damage = 120;
                w.bone = static_cast<std::int16_t>(m.windowBone);
                w.size[0] = 1.5f;
                seq.windows.push_back(w);
            }
            std::snprintf(name, sizeof name, "%s_%03x_%d.seq", prefix, m.number, k);
            members.push_back({name, "seq", WriteSeq(seq)});
        }
    }
    return members;
}

} // namespace

namespace {

// em0510's own motions: the moves, the blows (a kind-1 window on bone 10,
// flag 3 over frames 5-15, flag 6 over 20-21, flag 4 over the last ten),
// the rush (100 aims and drives under flags 3 and 6 over frames 5-30, 105
// holds them), the clash 101-104 and the overlays 900-904.
std::vector<cEm0500Motion> Em0510Motions()
{
    // Ends each blow: with 40 frames it is up from 30 to 40, well after the strike window has
    // closed at 20.
    const std::uint32_t leave = Em0500Flag(4);
    std::vector<cEm0500Motion> motions = {{0x000, 60, true}, {0x003, 60, true}, {0x020, 60, true},
                                          {0x021, 60, true}, {0x022, 60, true}, {0x023, 60, true},
                                          {0x001, 20, false, 0, 0, 0, 0, 0, 1}};
    // The second window raises flags 3 and 6 together from 20 to 21, starting where the damage
    // window ends.
    for (int n : {0x040, 0x041, 0x042, 0x043, 0x044, 0x045, 0x046, 0x047, 0x048})
        motions.push_back({n, kEm0500AttackFrames, false, leave, kEm0500Attack - 10.0f, kEm0500Attack, 1, 10, 2,
                           0.0f, Em0500Flag(3) | Em0500Flag(6), 20.0f, 21.0f});
    // Both flags in one word, 0x12000000, so they rise and fall together.
    const std::uint32_t drive = Em0500Flag(3) | Em0500Flag(6);
    motions.push_back({0x100, kEm0500AttackFrames, false, drive, 5.0f, 30.0f, 0, 0, 1});
    // The window spans all 60 frames of the loop, so the flags do not drop while it repeats.
    motions.push_back({0x105, 60, true, drive, 0.0f, 60.0f, 0, 0, 1});
    motions.push_back({0x106, 20, false, 0, 0, 0, 0, 0, 1});
    for (int n : {0x101, 0x103, 0x104})
        motions.push_back({n, kEm0500ScriptFrames, false, 0, 0, 0, 0, 0, 1});
    // Unlike 101, 103 and 104 this one has no sequence member, and neither do the overlays below.
    motions.push_back({0x102, kEm0500ScriptFrames});
    motions.push_back({0x900, 60});
    for (int n : {0x902, 0x903, 0x904})
        motions.push_back({n, 20});
    return motions;
}

// em0500's body and motions; the large form names its model, textures and
// bank em0510's, adds bones 12 and 153 (its prop's and weapon's) and
// em0510's own motions beside the copies.
Bytes BossPack(bool withExtras, bool large, bool withPaired = false)
{
    // The trunk 1-4 upward, two arms 8-11 and 14-17, two tails 20-22 and
    // 24-26; the strands' bones 70-90 round the waist (70-72 and 73-75 two
    // chains the body's cloths swing), 91 the beam's. Mesh 4, a box on bone
    // 1, is the one the timed state tints.
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // Positions are in model space, not relative to the parent: bone 4 stands at 2.4, not 0.6
    // above bone 3. Throughout the list each parent comes before its children and the numbers
    // rise.
    for (int i = 1; i <= 4; ++i)
        bones.push_back({i, i - 1, 0.0f, 0.6f * static_cast<float>(i), 0.0f});
    // Both arms hang from bone 3 and so share its height of 1.8; bone 10 ends up at x -1.5, where
    // its box is centred.
    for (int i = 8; i <= 11; ++i)
        bones.push_back({i, i == 8 ? 3 : i - 1, -0.5f - 0.5f * static_cast<float>(i - 8), 1.8f, 0.0f});
    if (large)
        bones.push_back({12, 4, 0.0f, 2.8f, 0.0f});
    for (int i = 14; i <= 17; ++i)
        bones.push_back({i, i == 14 ? 3 : i - 1, 0.5f + 0.5f * static_cast<float>(i - 14), 1.8f, 0.0f});
    for (int i = 20; i <= 22; ++i)
        bones.push_back({i, i == 20 ? 1 : i - 1, -0.3f, 0.6f - 0.3f * static_cast<float>(i - 20), -0.3f});
    for (int i = 24; i <= 26; ++i)
        bones.push_back({i, i == 24 ? 1 : i - 1, 0.3f, 0.6f - 0.3f * static_cast<float>(i - 24), -0.3f});
    for (int i = 70; i <= 90; ++i) {
        // Bones 71, 72, 74 and 75 hang from the bone before them; the other strand bones, 70 and
        // 73 included, hang from bone 1.
        const bool chained = (i > 70 && i <= 72) || (i > 73 && i <= 75);
        // The step is a 21st of a full turn in radians, which spaces the 21 bones evenly on a
        // circle of radius 0.7.
        const float a = 0.29919930f * static_cast<float>(i - 70);
        // The heights in a chain go 0.6, 0.2 and -0.2, while x and z still follow the circle. Bone
        // 71, for example, is at about x 0.21, y 0.2, z 0.67, so a chain slants round the waist as
        // it descends.
        bones.push_back({i, chained ? i - 1 : 1, 0.7f * std::sin(a), chained ? 0.6f - 0.4f * static_cast<float>(i == 72 || i == 75 ? 2 : 1) : 0.6f,
                         0.7f * std::cos(a)});
    }
    bones.push_back({91, 4, 0.0f, 2.4f, 0.3f});
    if (large)
        bones.push_back({153, 10, -1.8f, 1.8f, 0.0f});
    // The order counts: the box on bone 1 is entry 4 counted from 0, the mesh 4 named above. Add
    // new boxes after it.
    const std::vector<cFigureBox> boxes = {{2, 0.0f, 1.2f, 0.0f, 0.5f, 0.7f, 0.4f},
                                           {4, 0.0f, 2.5f, 0.0f, 0.3f, 0.3f, 0.3f},
                                           {10, -1.5f, 1.8f, 0.0f, 0.6f, 0.15f, 0.15f},
                                           {16, 1.5f, 1.8f, 0.0f, 0.6f, 0.15f, 0.15f},
                                           {1, 0.0f, 0.6f, 0.0f, 0.2f, 0.2f, 0.2f}};
    std::vector<DatMember> members = {
        {large ? "em0510.wmb" : "em0500.wmb", "wmb",
         BoxFigure(bones, boxes.data(), static_cast<int>(boxes.size()), large ? "em0510_" : "em0500_")},
        {large ? "em0510.wtb" : "em0500.wtb", "wtb", SolidTexture(kEm0500Argb)}};
    if (withExtras) {
        // The cloths start at bones 70 and 73 with three links each and must match the chains
        // parented above. Their names keep em0500 in the large form too, unlike the effect bank
        // and the expression.
        members.push_back({"em0500_0_0.clp", "clp", WriteClp(ChainCloth(1, 3, 70))});
        members.push_back({"em0500_0_1.clp", "clp", WriteClp(ChainCloth(1, 3, 73))});
        Ef2Spec spec;
        // The end is included, giving 65 effects with keys 0 to 64, each holding one default
        // entry.
        for (std::uint32_t key = 0; key <= 64; ++key)
            spec.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
        members.push_back({large ? "em0510.eff" : "em0500.eff", "eff", BuildEf2(spec)});
        // The expression: the beam bone 91 a quarter unit along its x.
        ExpSpec expression;
        ExpRecordSpec r;
        r.bone = kEm0500ExpressionBone;
        r.channel = 0;
        r.program1 = {ExpConst(ExpOperand::kAdd, kEm0500ExpressionX)};
        expression.records = {r};
        members.push_back({large ? "em0510.exp" : "em0500.exp", "exp", WriteExp(expression)});
    }
    const std::uint32_t leave = Em0500Flag(4);
    // Rows that stop before the sequence count get a .mot alone. The moves 022 and 023 differ only
    // in the sign of their sideways value.
    std::vector<cEm0500Motion> motions = {
        {0x000, 60, true},
        {0x001, 60, true},
        {0x002, 30, true},
        {0x003, 20},
        {0x004, kEm0500AttackFrames, false, leave, kEm0500Attack - 10.0f, kEm0500Attack, 1, 10, 1},
        {0x020, 60, true},
        {0x021, 60, true},
        {0x022, 60, true, 0, 0, 0, 0, 0, 0, -0.05f},
        {0x023, 60, true, 0, 0, 0, 0, 0, 0, 0.05f},
        {0x028, 30, true},
        {0x024, kEm0500AttackFrames, false, leave, kEm0500Attack - 10.0f, kEm0500Attack, 1, 10, 2},
    };
    // The stagger: slow motion at frame 5 (flag 6), the refill over its
    // last ten frames.
    const float stagger = static_cast<float>(kEm0500StaggerFrames);
    // With 100 frames, flag 4 is up from 90 to 100. No damage window is written, as the kind is 0.
    motions.push_back({0x09a, kEm0500StaggerFrames, false, leave, stagger - 10.0f, stagger, 0, 0, 1, 0.0f,
                       Em0500Flag(6), 5.0f, 6.0f});
    // The scripted actions: the grab kill, the phase shifts (133 and 144
    // long enough for their refill frames), the events and the struggles
    // (126 strikes under flag 6 over frames 5-6); the overlays 800-806.
    for (int n : {0x09b, 0x130, 0x140, 0x142, 0x143, 0x04a, 0x105, 0x108, 0x101, 0x103, 0x104, 0x106, 0x10b,
                  0x123, 0x124, 0x127})
        motions.push_back({n, kEm0500ScriptFrames});
    // These have a sequence member with neither flags nor damage windows: the file is there, but
    // it raises nothing.
    for (int n : {0x09c, 0x131, 0x132, 0x141, 0x049, 0x100, 0x120, 0x121, 0x122, 0x102, 0x109, 0x10a})
        motions.push_back({n, kEm0500ScriptFrames, false, 0, 0, 0, 0, 0, 1});
    motions.push_back({0x133, kEm0500ShiftFrames, false, 0, 0, 0, 0, 0, 1});
    motions.push_back({0x144, kEm0500ShiftFrames, false, 0, 0, 0, 0, 0, 1});
    motions.push_back({0x126, kEm0500ScriptFrames, false, Em0500Flag(6), 5.0f, 6.0f, 0, 0, 1});
    for (int n = 0x800; n <= 0x806; ++n)
        motions.push_back({n, kEm0500ScriptFrames});
    // 026 strikes with bone 16, on the arm at positive x; 025 and 027 use bone 10 on the other
    // arm.
    for (int n : {0x025, 0x026, 0x027})
        motions.push_back({n, kEm0500AttackFrames, false, leave, kEm0500Attack - 10.0f, kEm0500Attack, 1, n == 0x026 ? 16 : 10, 2});
    for (int n : {0x040, 0x041, 0x042, 0x043, 0x044, 0x04e, 0x058, 0x059})
        motions.push_back({n, kEm0500AttackFrames, false, leave, kEm0500Attack - 10.0f, kEm0500Attack, 1, 10,
                           n == 0x044 ? 1 : 2});
    // The long attacks: the beam aims (flag 3) and strikes (flag 6) over
    // frames 5-30, the rising shots and the sky rain's last strike fire
    // (flag 6) over frames 10-12.
    motions.push_back({0x053, kEm0500AttackFrames, false, Em0500Flag(3) | Em0500Flag(6), 5.0f, 30.0f, 1, 91, 1});
    // No damage window here, unlike the beam 053 above, whose window on bone 91 runs from 10 to 20
    // inside its flags' 5 to 30.
    motions.push_back({0x04b, kEm0500AttackFrames, false, Em0500Flag(6), 10.0f, 12.0f, 0, 0, 1});
    motions.push_back({0x048, kEm0500AttackFrames, false, Em0500Flag(6), 10.0f, 12.0f, 0, 0, 1});
    for (int n : {0x050, 0x046})
        motions.push_back({n, kEm0500AttackFrames, false, 0, 0, 0, 0, 0, 1});
    // The beam's aim layers (up, down).
    for (int n : {0x054, 0x055})
        motions.push_back({n, kEm0500AttackFrames});
    // The volley outlasts its nine shots (45 frames, then one every 5).
    motions.push_back({0x056, 100, false, 0, 0, 0, 0, 0, 1});
    for (int n : {0x051, 0x04c, 0x047})
        motions.push_back({n, 60, true});
    motions.push_back({0x052, 20});
    motions.push_back({0x04d, 20});
    for (int n : {0x080, 0x081, 0x082, 0x083, 0x084, 0x085, 0x086, 0x087, 0x088, 0x08a})
        motions.push_back({n, 30, false, 0, 0, 0, 0, 0, 1});
    for (DatMember& m : Em0500Members(motions))
        members.push_back(std::move(m));
    // The em0500 motions stay in the large pack. Both tables hold numbers such as 000 and 040, and
    // only the prefix keeps their names apart.
    if (large)
        for (DatMember& m : Em0500Members(Em0510Motions(), "em0510"))
            members.push_back(std::move(m));
    if (withPaired) {
        // These rows give neither loop nor sequences, so each number yields just one .mot.
        std::vector<cEm0500Motion> paired;
        for (int n : kEm0500PairedMotions)
            paired.push_back({n, kEm0500PairedFrames});
        for (DatMember& m : Em0500Members(paired, "pl0010"))
            members.push_back(std::move(m));
    }
    return BuildDat(members);
}

} // namespace

Bytes Em0500Pack(bool withExtras)
{
    // Without the extras the strand bones and all motions remain; only the cloths, the effect bank
    // and the expression go.
    return BossPack(withExtras, false);
}

Bytes Em0500PairedPack()
{
    return BossPack(true, false, true);
}

Bytes Em0510Pack()
{
    return BossPack(true, true);
}

Bytes Em0501Pack(int i, bool withCloth)
{
    char model[16], textures[16], figure[16], clp[20];
    // i counts from 0, so 0 is em0501 and 6 is em0507. An i of 7 would take the name em0508, which
    // belongs to another pack.
    const int id = 0x501 + i;
    std::snprintf(model, sizeof model, "em%04x.wmb", id);
    std::snprintf(textures, sizeof textures, "em%04x.wtb", id);
    std::snprintf(figure, sizeof figure, "em%04x_", id);
    std::snprintf(clp, sizeof clp, "em%04x_0_0.clp", id);
    // The links hang downward 0.4 apart. Bone 0 is the root and carries no box, which is why the
    // cloth below starts at bone 1.
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f},
                                            {1, 0, 0.0f, -0.4f, 0.0f},
                                            {2, 1, 0.0f, -0.8f, 0.0f},
                                            {3, 2, 0.0f, -1.2f, 0.0f}};
    const std::vector<cFigureBox> boxes = {{1, 0.0f, -0.4f, 0.0f, 0.05f, 0.2f, 0.05f},
                                           {2, 0.0f, -0.8f, 0.0f, 0.05f, 0.2f, 0.05f},
                                           {3, 0.0f, -1.2f, 0.0f, 0.05f, 0.2f, 0.05f}};
    std::vector<DatMember> members = {
        {model, "wmb", BoxFigure(bones, boxes.data(), static_cast<int>(boxes.size()), figure)},
        {textures, "wtb", SolidTexture(kEm0500Argb)}};
    if (withCloth)
        members.push_back({clp, "clp", WriteClp(ChainCloth(1, 3, 1))});
    return BuildDat(members);
}

Bytes Em0508Pack(float hideFrom)
{
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    const cFigureBox box{0, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f};
    std::vector<DatMember> members = {{"em0508.wmb", "wmb", BoxFigure(bones, &box, 1, "em0508_")},
                                      {"em0508.wtb", "wtb", SolidTexture(kEm0500Argb)},
                                      {"em0508_000.mot", "mot",
                                       FamilyMotionImage(cEnemyMotionRow{0, kEm0508Frames, false, 0.0f, 0, 0, 0})}};
    SeqSpec seq;
    // Frame 0 counts as a real start; only a negative value leaves the window out. A hideFrom of
    // 12 raises flag 7 from 12 to 30. Keep it below kEm0508Frames, where the window ends.
    if (hideFrom >= 0.0f)
        seq.flagWindows.push_back({hideFrom, static_cast<float>(kEm0508Frames), Em0500Flag(7), 0});
    // Written even when no window was added, so the motion has its sequence in both cases.
    members.push_back({"em0508_000_0.seq", "seq", WriteSeq(seq)});
    return BuildDat(members);
}

EtbSetSpec Em0500Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0500Set);
    // The enemy's point, 14 units from the centre, lies within both the 80 and the 60 unit sphere.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 80.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    // The hex digits are the ones the boss arena's settings write as "20500".
    e.objectId = 0x20500;
    e.flags = kOwnPlacement;
    e.position = D3DXVECTOR3(kEm0500At[0], kEm0500At[1], kEm0500At[2]);
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0500At[0], kEm0500At[1], kEm0500At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0500SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    // The set number is written in decimal, and the closing newline lets a caller append further
    // lines, as the boss arena's text does.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0500Set);
    return text + line;
}

EtbSetSpec Em0510Set()
{
    // Starts from em0500's set, so the volumes, the point, the limits and the placement flag
    // follow any change made there.
    EtbSetSpec s = Em0500Set();
    s.number = s.group = static_cast<std::uint16_t>(kEm0510Set);
    // Each list holds its own em0500 entry, so all of them must be changed; a list left out would
    // still name em0500.
    for (auto& list : s.entries)
        for (EtbEntrySpec& e : list)
            e.objectId = 0x20510;
    return s;
}

std::string Em0510SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0510Set);
    return text + line;
}

std::string BossArenaEm0500SettingsText(bool large, int firstAction)
{
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_BOSS] %s\n[DEV_BOSS_ACTION] %d\n", large ? "20510" : "20500", firstAction);
    // The set chosen here and the object named in the line both come from large, which keeps the
    // two in agreement.
    return (large ? Em0510SettingsText() : Em0500SettingsText()) + line;
}

Bytes Es0024Pack()
{
    return DemoScenePropPack("es0024", 0xFF9070B0u);
}

std::vector<cGameFile> DemoEm0500Files()
{
    // Kept in a named string because begin() and end() below must come from the same object; two
    // separate calls would give iterators into two different strings.
    const std::string settings = Em0500SettingsText();
    const std::string settings510 = Em0510SettingsText();
    std::vector<cGameFile> files = {{kEm0500PackPath, Em0500Pack()}};
    // Gives em0501.dat to em0503.dat, each with its cloth, as withCloth is left at its default.
    for (int i = 0; i < kEm0500StrandPacks; ++i) {
        char path[24];
        std::snprintf(path, sizeof path, "data/em/em%04x.dat", 0x501 + i);
        files.push_back({path, Em0501Pack(i)});
    }
    files.push_back({kEm0500SettingsName, Bytes(settings.begin(), settings.end())});
    files.push_back({kEm0510PackPath, Em0510Pack()});
    files.push_back({"data/es/es0024.dat", Es0024Pack()});
    files.push_back({kEm0510SettingsName, Bytes(settings510.begin(), settings510.end())});
    struct cArena {
        const char* name;
        bool large;
        int action;
    };
    // The two em0510 rows differ in file name and first action only, 22 and 23.
    for (const cArena& a : {cArena{kBossArenaEm0500SettingsName, false, kBossArenaEm0500Action},
                            cArena{kBossArenaEm0510SettingsName, true, kBossArenaEm0510Action},
                            cArena{kBossArenaEm0510BeamSettingsName, true, kBossArenaEm0510BeamAction}}) {
        const std::string text = BossArenaEm0500SettingsText(a.large, a.action);
        files.push_back({a.name, Bytes(text.begin(), text.end())});
    }
    return files;
}

} // namespace demodata
