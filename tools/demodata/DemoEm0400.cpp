/*
 * Builds, in memory, the data packs of em0400 and the objects that go with it, its enemy set and
 * its settings texts. Each pack function lays out bones, boxes and a table of motion rows and
 * hands them to Em0400FamilyPack, which writes the model and texture and has Em0400Members turn
 * each row into one motion and two sequences. DemoEm0400Files runs most of the pack functions and
 * pairs their bytes with the paths they are stored under, beside the two settings files. The
 * functions share no mutable state, so they can be called in any order.
 */
#include "demodata/DemoEm0400.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/cExpressionCtrl.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// Flags count from the top bit of the word down: flag 2 is 0x20000000, flag 6 is 0x02000000. The
// argument must lie in 0-31, since a wider shift of a 32-bit value is undefined.
constexpr std::uint32_t Em0400Flag(int n)
{
    return 0x80000000u >> n;
}

// A motion of a pack: frames, loop, root travel and turn over its frames,
// the flags its sequences hold over [from, to), one attack window of a kind
// on a bone over the strike frames (kind 0: none).
struct cEm0400Motion {
    // The number is written in hexadecimal into the member names. The frame count must not be
    // zero, because the travel is divided by it.
    int number, frames;
    bool loop = false;
    // Both are totals in the table, but they are handled differently: the travel is divided down
    // to a per-frame step, while the turn is passed on whole.
    float forward = 0.0f, turn = 0.0f;
    std::uint32_t flags = 0;
    // These bound the flag words alone. An attack window ignores them and takes the strike frames
    // instead.
    float from = 0.0f, to = 0.0f;
    int windowKind = 0, windowBone = 0;
    // The second flag word over [from, to).
    std::uint32_t flagsB = 0;
};

// Writes three members for each row, in table order: the motion, then its sequences _0 and _1. A
// row with neither flags nor a window still gets both sequences, only with nothing in them.
std::vector<DatMember> Em0400Members(const char* prefix, const std::vector<cEm0400Motion>& motions)
{
    std::vector<DatMember> members;
    char name[40];
    for (const cEm0400Motion& m : motions) {
        // Three lowercase hex digits, so row 0x10d of em0400 becomes "em0400_10d.mot" and row
        // 0x005 "em0400_005.mot".
        std::snprintf(name, sizeof name, "%s_%03x.mot", prefix, m.number);
        // The row wants travel per frame: 0x209 moves 10 units over 20 frames, which gives 0.5,
        // and the wait 0x000 drifts 6 units over 60, which gives 0.1.
        cEnemyMotionRow row{m.number, m.frames, m.loop, m.forward / static_cast<float>(m.frames), 0, 0, 0};
        row.turn = m.turn;
        members.push_back({name, "mot", FamilyMotionImage(row)});
        // Both sequences are built from the same row, so they differ in name only and it does not
        // matter which of them is picked.
        for (int k = 0; k < 2; ++k) {
            SeqSpec seq;
            // Both words are tested because a row may use the second alone: the throw 0x117 leaves
            // the first at 0 and would otherwise lose its window.
            if (m.flags != 0 || m.flagsB != 0)
                seq.flagWindows.push_back({m.from, m.to, m.flags, m.flagsB});
            // The span comes from the strike constants, so rows such as 0x100 can leave their own
            // from and to at 0 and still strike. Damage and size are the same for each window
            // written here; only kind and bone come from the row.
            if (m.windowKind != 0) {
                SeqWindowSpec w;
                w.start = static_cast<float>(kEm0400StrikeFrom);
                w.end = static_cast<float>(kEm0400StrikeTo);
                w.kind = static_cast<std::int16_t>(m.windowKind);
                w.damage = 200;
                w.bone = static_cast<std::int16_t>(m.windowBone);
                w.size[0] = 8.0f;
                seq.windows.push_back(w);
            }
            std::snprintf(name, sizeof name, "%s_%03x_%d.seq", prefix, m.number, k);
            members.push_back({name, "seq", WriteSeq(seq)});
        }
    }
    return members;
}

// Members go in as model, texture, then the effect bank and expression if asked for, then the
// motions. The motion prefix may differ from the pack's own, for a pack whose motions carry
// another model's name; null means the two are the same.
Bytes Em0400FamilyPack(const char* prefix, const std::vector<cFigureBone>& bones, const std::vector<cFigureBox>& boxes,
           const std::vector<cEm0400Motion>& motions, bool bank, const char* motionPrefix = nullptr)
{
    char model[24], textures[24], figure[24];
    std::snprintf(model, sizeof model, "%s.wmb", prefix);
    std::snprintf(textures, sizeof textures, "%s.wtb", prefix);
    std::snprintf(figure, sizeof figure, "%s_", prefix);
    std::vector<DatMember> members = {
        {model, "wmb", BoxFigure(bones, boxes.data(), static_cast<int>(boxes.size()), figure)},
        {textures, "wtb", SolidTexture(kEm0400Argb)}};
    // The bank and expression names are fixed to em0400 whatever the prefix, so this is meant for
    // em0400's own pack, the one caller that passes true.
    if (bank) {
        Ef2Spec spec;
        // One default entry under each key from 0 to 160 inclusive, 161 effects in all, so a
        // lookup of a key in that range finds an effect.
        for (std::uint32_t key = 0; key <= 160; ++key)
            spec.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
        members.push_back({"em0400.eff", "eff", BuildEf2(spec)});
        // The expression: the head bone 97 a quarter unit along its x.
        ExpSpec expression;
        ExpRecordSpec r;
        r.bone = kEm0400ExpressionBone;
        r.channel = 0;
        r.program1 = {ExpConst(ExpOperand::kAdd, kEm0400ExpressionX)};
        expression.records = {r};
        members.push_back({"em0400.exp", "exp", WriteExp(expression)});
    }
    // With an empty motion table this adds nothing, and the pack ends after its model and texture,
    // as for em0401 and em040e.
    for (DatMember& m : Em0400Members(motionPrefix != nullptr ? motionPrefix : prefix, motions))
        members.push_back(std::move(m));
    return BuildDat(members);
}

// Half of pi, in radians: the turn of 0x10b over its whole length, and negated that of 0x10c.
constexpr float kEm0400QuarterTurn = 1.5707964f;

} // namespace

// The bones are appended in ascending id order, and a new one has to be slotted in at its place.
// The flag decides only whether bones 139-143 exist; boxes and motions are the same either way.
Bytes Em0400Pack(bool partBones)
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // A row along z through the body, 6 units apart: bone 1 at -18, bone 4 at 0, bone 7 at 18.
    for (int i = 1; i <= 7; ++i)
        bones.push_back({i, 0, 0.0f, 14.0f, 6.0f * static_cast<float>(i - 4)});
    // Four leg chains: 9-11, 13-15, 18-20 (and 23), 21-22.
    const int legs[4][3] = {{9, 10, 11}, {13, 14, 15}, {18, 19, 20}, {21, 22, 23}};
    const float legX[4] = {-14.0f, 14.0f, -14.0f, 14.0f}, legZ[4] = {14.0f, 14.0f, -14.0f, -14.0f};
    // Each joint names bone 0 as its parent, not the joint before it, so the offsets are measured
    // from the root. Going down a leg, x spreads by 0.3 of its start and y drops by 5: bones 13,
    // 14 and 15 stand at x 14, 18.2 and 22.4 and y 12, 7 and 2.
    for (int l = 0; l < 4; ++l)
        for (int j = 0; j < 3; ++j)
            bones.push_back({legs[l][j], 0, legX[l] * (1.0f + 0.3f * static_cast<float>(j)),
                             12.0f - 5.0f * static_cast<float>(j), legZ[l]});
    // Even steps go to the -x side and the first two to the front: 90 and 91 at z 20, 92 and 93 at
    // z -20.
    for (int i = 0; i < 4; ++i)
        bones.push_back({90 + i, 0, i % 2 == 0 ? -10.0f : 10.0f, 18.0f, i < 2 ? 20.0f : -20.0f});
    bones.push_back({96, 0, 0.0f, 18.0f, 24.0f});
    bones.push_back({97, 0, 0.0f, 20.0f, 28.0f});
    // The muzzle 99 and the homing muzzles 132-138.
    bones.push_back({99, 0, 0.0f, 22.0f, 26.0f});
    // Only the even ids exist: 132 and 134 share one spot on the -x side, 136 and 138 one on the
    // +x side.
    for (int b : {132, 134, 136, 138})
        bones.push_back({b, 0, b < 136 ? -8.0f : 8.0f, 24.0f, 0.0f});
    // Added here, between 138 and 200, to keep the ids ascending. Bone 139 is the one the windows
    // of 0x100, 0x101 and 0x108 name, and those rows are written whether or not the bone is
    // present.
    if (partBones) {
        bones.push_back({139, 0, 0.0f, 16.0f, 30.0f});
        bones.push_back({140, 0, -12.0f, 20.0f, 10.0f});
        bones.push_back({141, 0, 12.0f, 20.0f, 10.0f});
        bones.push_back({142, 0, -12.0f, 20.0f, -10.0f});
        bones.push_back({143, 0, 12.0f, 20.0f, -10.0f});
    }
    // The launch bones 200-209 (odd on the -x side) and the bomb bones
    // 211-217 (ids ascend).
    for (int b = 200; b <= 209; ++b)
        bones.push_back({b, 0, (b & 1) != 0 ? -16.0f : 16.0f, 20.0f, 4.0f * static_cast<float>(b - 204)});
    // 214 is skipped: 211-213 share a spot on the -x side, 215-217 one on the +x side.
    for (int b : {211, 212, 213, 215, 216, 217})
        bones.push_back({b, 0, b < 214 ? -6.0f : 6.0f, 22.0f, -12.0f});
    // One box for the body, one on the first joint of each leg and one on the head bone 97. The
    // other bones carry no mesh and serve as places to attach things.
    const std::vector<cFigureBox> boxes = {{0, 0.0f, 14.0f, 0.0f, 12.0f, 6.0f, 24.0f},
                                           {9, 0.0f, -5.0f, 0.0f, 2.0f, 7.0f, 2.0f},
                                           {13, 0.0f, -5.0f, 0.0f, 2.0f, 7.0f, 2.0f},
                                           {18, 0.0f, -5.0f, 0.0f, 2.0f, 7.0f, 2.0f},
                                           {21, 0.0f, -5.0f, 0.0f, 2.0f, 7.0f, 2.0f},
                                           {97, 0.0f, 0.0f, 2.0f, 5.0f, 4.0f, 5.0f}};
    const float walk = static_cast<float>(kEm0400WalkFrames), attack = static_cast<float>(kEm0400AttackFrames);
    // Rows are filled by position: number, frames, loop, travel, turn, flags, from, to, window
    // kind, window bone, second flag word. Trailing fields may be dropped, but a later one needs
    // the zeros before it spelled out, as in 0x100, where "1, 139" is a kind-1 window on bone 139.
    // Leaving out one zero shifts the rest into the wrong fields.
    return Em0400FamilyPack("em0400", bones, boxes,
                // The wait's root drifts (the wait stands still all the same).
                {{0x000, 60, true, 6.0f},
                 {0x10d, kEm0400WalkFrames, false, kEm0400WalkTravel},
                 {0x10e, kEm0400WalkFrames, false, -kEm0400WalkTravel},
                 {0x10b, kEm0400WalkFrames, false, 0.0f, kEm0400QuarterTurn},
                 {0x10c, kEm0400WalkFrames, false, 0.0f, -kEm0400QuarterTurn},
                 {0x100, kEm0400AttackFrames, false, 0.0f, 0.0f, 0, 0.0f, 0.0f, 1, 139},
                 {0x101, kEm0400AttackFrames, false, 0.0f, 0.0f, 0, 0.0f, 0.0f, 1, 139},
                 {0x108, kEm0400AttackFrames, false, 0.0f, 0.0f, 0, 0.0f, 0.0f, 2, 139},
                 {0x00c, 60, true},
                 {0x00d, 60, true},
                 {0x00e, 60, true},
                 {0x20a, 60, true},
                 {0x502, 60, true},
                 {0x900, 60, true},
                 {0x203, 20},
                 {0x204, 20},
                 {0x205, 20},
                 {0x206, 20},
                 {0x207, 20},
                 {0x208, 20, false, 0.0f, 0.0f, Em0400Flag(2), attack - 10.0f, walk},
                 // The burrowing: the dive, the travel loop, the emerge, the
                 // turn-and-sink, the surfacing 201/202.
                 {0x005, kEm0400DiveFrames},
                 {0x006, 60, true},
                 {0x007, kEm0400DiveFrames},
                 {0x008, kEm0400DiveFrames},
                 {0x201, 20},
                 {0x202, 20},
                 // The catches and the lunge's burst: the hold flag over the
                 // strike frames.
                 {0x102, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(6), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x103, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(6), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x116, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(6), kEm0400StrikeFrom, kEm0400StrikeTo},
                 // The layered attacks (the steer flag 3 over the strike
                 // frames) and their layers.
                 {0x126, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(3), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x128, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(3), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x11e, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(3), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x12a, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(3), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x113, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(3), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x114, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(3), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x127, kEm0400AttackFrames},
                 {0x129, kEm0400AttackFrames},
                 {0x11f, kEm0400AttackFrames},
                 {0x12b, kEm0400AttackFrames},
                 {0x11c, kEm0400AttackFrames},
                 {0x11d, kEm0400AttackFrames},
                 {0x10a, kEm0400AttackFrames},
                 // The aimed shot on flag 6; the throw launching parts
                 // (second word 0-9), bombs (10-15) and the homing volley
                 // (21) over the strike frames.
                 {0x110, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(6), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x117, kEm0400AttackFrames, false, 0.0f, 0.0f, 0, kEm0400StrikeFrom, kEm0400StrikeFrom + 1.0f, 0, 0,
                  kEm0400ThrowFlagsB},
                 {0x131, kEm0400AttackFrames},
                 {0x132, 20},
                 // The damage reaction's fall, the staggers.
                 {0x200, 20},
                 {0x209, 20, false, 10.0f},
                 {0x508, 20},
                 // The wall stage: the entry, the idles, the rubble and arm
                 // sequences (loops of kEm0400WallLoopFrames), the summons,
                 // the wall attacks (the shot and hold flag 6), the fall.
                 {0x30b, 20},
                 {0x009, 60, true},
                 {0x00a, 60, true},
                 {0x136, 20}, {0x137, 60, true}, {0x138, 20}, {0x139, 20},
                 {0x13a, kEm0400WallLoopFrames, true}, {0x13b, 20}, {0x13c, 20},
                 {0x13d, kEm0400WallLoopFrames, true}, {0x13e, 20}, {0x118, 20},
                 {0x119, kEm0400WallLoopFrames, true}, {0x11a, 20}, {0x120, 20},
                 {0x121, kEm0400WallLoopFrames, true}, {0x122, 20}, {0x13f, 20},
                 {0x140, kEm0400WallLoopFrames, true}, {0x141, 20}, {0x133, 20},
                 {0x134, kEm0400WallLoopFrames, true}, {0x135, 20},
                 {0x124, kEm0400AttackFrames}, {0x125, kEm0400AttackFrames},
                 {0x12d, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(6), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x12e, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(6), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x12c, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(6), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x210, 20}, {0x211, 20}, {0x212, 20},
                 // The mount's loop 001 (its branch flags 2 and 4 late),
                 // the branches, the ride (the strike 304's answer on flag
                 // 4 over the strike frames), the defeat.
                 {0x001, 180, false, 0.0f, 0.0f, Em0400Flag(2) | Em0400Flag(4), 170.0f, 171.0f},
                 {0x002, 20}, {0x003, 20}, {0x004, 20},
                 {0x410, 20}, {0x411, 20}, {0x301, 60, true}, {0x309, 60, true}, {0x302, 60, true},
                 {0x304, kEm0400AttackFrames, false, 0.0f, 0.0f, Em0400Flag(4), kEm0400StrikeFrom, kEm0400StrikeTo},
                 {0x305, 20}, {0x306, 20}, {0x308, 20}, {0x30a, 20},
                 {0x400, 20}, {0x401, 20}, {0x402, 20}},
                true);
}

// Bone 400 sits 3 units ahead of the root. Motions 0x016 and 0x017 raise flag 6 (0x02000000) from
// frame 20 to 22 of their 30.
Bytes Em0404Pack()
{
    return Em0400FamilyPack("em0404", {{0, -1, 0.0f, 0.0f, 0.0f}, {400, 0, 0.0f, 0.0f, 3.0f}},
                {{0, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 3.0f}},
                {{0x000, 60, true},
                 {0x016, 30, false, 0.0f, 0.0f, Em0400Flag(6), 20.0f, 22.0f},
                 {0x017, 30, false, 0.0f, 0.0f, Em0400Flag(6), 20.0f, 22.0f}},
                false);
}

Bytes Em0402Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // Each bone hangs on the one before, 2 units further along z, so bone 14, which carries the
    // window of 0x119, ends up 28 units from the root.
    for (int i = 1; i <= 14; ++i)
        bones.push_back({i, i - 1, 0.0f, 0.0f, 2.0f});
    return Em0400FamilyPack("em0402", bones, {{0, 0.0f, 0.0f, 4.0f, 3.0f, 3.0f, 6.0f}},
                            {{0x009, 60, true},
                             {0x118, 30},
                             {0x119, kEm0400AttackFrames, false, 0.0f, 0.0f, 0, 0.0f, 0.0f, 1, 14},
                             {0x11a, 20}},
                            false);
}

Bytes Em0403Pack()
{
    // The last argument names the motions after em0404, so this pack holds "em0404_102.mot" and
    // the like beside "em0403.wmb".
    return Em0400FamilyPack("em0403", {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 0.0f, 0.0f, 3.0f, 3.0f, 3.0f}},
                            {{0x000, 60, true}, {0x102, 20}, {0x103, 20}}, false, "em0404");
}

Bytes Em0406Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // An upright chain with 8 units between bones, which puts bone 5 at a height of 40. The kind-3
    // window of 0x001 rides on that tip, while the one box hangs on bone 2.
    for (int i = 1; i <= 5; ++i)
        bones.push_back({i, i - 1, 0.0f, 8.0f, 0.0f});
    return Em0400FamilyPack("em0406", bones, {{2, 0.0f, 0.0f, 0.0f, 4.0f, 20.0f, 4.0f}},
                            {{0x000, 20},
                             {0x001, kEm0406CircleFrames, false, 0.0f, 0.0f, 0, 0.0f, 0.0f, 3, 5},
                             {0x002, 20}},
                            false);
}

// Three motions of equal length, none looping, without flags or windows.
Bytes Em040aPack()
{
    return Em0400FamilyPack("em040a", {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f}},
                            {{0x000, kEm040aMotionFrames}, {0x001, kEm040aMotionFrames}, {0x002, kEm040aMotionFrames}},
                            false);
}

Bytes Em040ePack()
{
    return Em0400FamilyPack("em040e", {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 1.0f, 0.0f, 4.0f, 1.0f, 4.0f}}, {},
                            false);
}

EtbSetSpec Em0400Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0400Set);
    // The volumes are centred on the origin and not on the boss, so moving kEm0400At leaves them
    // where they are. A and C have radius 120, B the smaller 100.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 120.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 100.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20400;
    e.flags = kOwnPlacement;
    e.position = D3DXVECTOR3(kEm0400At[0], kEm0400At[1], kEm0400At[2]);
    // Facing the player's start (back along z).
    e.yaw = 90;
    // Half a turn in radians. It describes the same facing as the yaw above, so the two have to be
    // changed together.
    e.euler[1] = 3.1415927f;
    EtbSameEntries(s, {e});
    // The set's single point repeats the entry's position; both follow kEm0400At.
    s.points = {{D3DXVECTOR3(kEm0400At[0], kEm0400At[1], kEm0400At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

// Adds one line to the pickup demo's settings for the families room. No line break is put in front
// of it, so the text it extends has to end with one.
std::string Em0400SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0400Set);
    return text + line;
}

std::string BossArenaEm0400SettingsText(int firstAction)
{
    char line[64];
    // The boss is named by the hex digits of the entry's object id 0x20400, written without the
    // prefix. With the longest int the two lines take 47 characters, which fits the buffer with
    // its terminator.
    std::snprintf(line, sizeof line, "[DEV_BOSS] 20400\n[DEV_BOSS_ACTION] %d\n", firstAction);
    // The set line comes along from the plain settings, so the arena uses the same set and
    // placement and only adds the boss and its first action.
    return Em0400SettingsText() + line;
}

Bytes Em0401Pack()
{
    return Em0400FamilyPack("em0401", {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 4.0f}}, {},
                            false);
}

// em0406 and em040a are not in this list, so a caller that needs their packs has to store them
// itself.
std::vector<cGameFile> DemoEm0400Files()
{
    // Kept in named strings because the byte copies below take begin and end from the same object;
    // two separate calls would give iterators of two different strings. The copies hold the text
    // without a terminating zero.
    const std::string settings = Em0400SettingsText();
    const std::string arena = BossArenaEm0400SettingsText(kBossArenaEm0400Action);
    return {{kEm0400PackPath, Em0400Pack()},
            {kEm0401PackPath, Em0401Pack()},
            {kEm0402PackPath, Em0402Pack()},
            {kEm0403PackPath, Em0403Pack()},
            {kEm0404PackPath, Em0404Pack()},
            {kEm040ePackPath, Em040ePack()},
            {kEm0400SettingsName, Bytes(settings.begin(), settings.end())},
            {kBossArenaEm0400SettingsName, Bytes(arena.begin(), arena.end())}};
}

} // namespace demodata
