/*
 * Builds in memory what the demo needs to show an em0080: a pack with its model, texture, effects
 * and reactions, a second pack with its moves and their sequences, the placement of one such
 * enemy, and a settings text that scripts the fight. DemoEm0080Files gathers the packs and the
 * text as named files. Em0080Set is not part of that list and meets the settings only through
 * kEm0080Set and the object id 0x20080. The small helpers each make one motion or sequence image,
 * and the frame constants they share keep a motion's length and its flag windows in step.
 */
#include "demodata/DemoEm0080.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoSounds.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <algorithm>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

// A bone: its id, its parent's id (-1: the root) and where it stands.
constexpr cFigureBone kEm0080Bones[] = {
    {0, -1, 0.0f, 1.0f, 0.0f},   {1, 0, 0.0f, 1.1f, 0.0f},    {2, 1, 0.0f, 1.3f, 0.0f},    {3, 2, 0.0f, 1.5f, 0.0f},
    {4, 3, 0.0f, 1.7f, 0.0f},    {5, 4, 0.0f, 1.85f, 0.0f},   {6, 3, 0.0f, 1.5f, -0.2f},   {7, 3, 0.15f, 1.55f, 0.0f},
    {8, 7, 0.25f, 1.55f, 0.0f},  {9, 8, 0.35f, 1.45f, 0.0f},  {10, 9, 0.45f, 1.3f, 0.0f},  {11, 10, 0.5f, 1.15f, 0.0f},
    {12, 11, 0.55f, 1.05f, 0.1f}, {13, 3, -0.15f, 1.55f, 0.0f}, {14, 13, -0.25f, 1.55f, 0.0f},
    {15, 14, -0.35f, 1.45f, 0.0f}, {16, 15, -0.45f, 1.3f, 0.0f}, {17, 16, -0.5f, 1.15f, 0.0f},
    {18, 17, -0.55f, 1.05f, 0.1f}, {19, 0, 0.12f, 0.95f, 0.0f}, {20, 19, 0.12f, 0.75f, 0.0f},
    {21, 20, 0.12f, 0.45f, 0.0f}, {22, 21, 0.12f, 0.1f, 0.05f}, {23, 0, -0.12f, 0.95f, 0.0f},
    {24, 23, -0.12f, 0.75f, 0.0f}, {25, 24, -0.12f, 0.45f, 0.0f}, {26, 25, -0.12f, 0.1f, 0.05f},
};

// Mesh n: the body (0, 19, and its worn and half forms 14-18), the coat
// (1 and 6; worn 8 and 9) and the four sleeves and legs (2-5; worn 10-13),
// the hair (7).
constexpr cFigureBox kEm0080Boxes[kEm0080Meshes] = {
    {2, 0.0f, 1.3f, 0.0f, 0.22f, 0.3f, 0.14f},    {3, 0.0f, 1.5f, 0.05f, 0.25f, 0.12f, 0.16f},
    {9, 0.4f, 1.4f, 0.0f, 0.08f, 0.15f, 0.08f},   {15, -0.4f, 1.4f, 0.0f, 0.08f, 0.15f, 0.08f},
    {20, 0.12f, 0.6f, 0.0f, 0.09f, 0.25f, 0.09f}, {24, -0.12f, 0.6f, 0.0f, 0.09f, 0.25f, 0.09f},
    {1, 0.0f, 1.05f, 0.05f, 0.24f, 0.1f, 0.16f},  {5, 0.0f, 1.85f, 0.0f, 0.12f, 0.12f, 0.12f},
    {3, 0.0f, 1.5f, 0.0f, 0.2f, 0.1f, 0.12f},     {1, 0.0f, 1.05f, 0.0f, 0.2f, 0.08f, 0.12f},
    {9, 0.4f, 1.4f, 0.0f, 0.06f, 0.12f, 0.06f},   {15, -0.4f, 1.4f, 0.0f, 0.06f, 0.12f, 0.06f},
    {20, 0.12f, 0.6f, 0.0f, 0.07f, 0.22f, 0.07f}, {24, -0.12f, 0.6f, 0.0f, 0.07f, 0.22f, 0.07f},
    {2, 0.0f, 1.3f, 0.0f, 0.2f, 0.28f, 0.12f},    {2, 0.0f, 1.45f, 0.0f, 0.2f, 0.12f, 0.12f},
    {2, 0.0f, 1.15f, 0.0f, 0.2f, 0.12f, 0.12f},   {2, 0.1f, 1.3f, 0.0f, 0.1f, 0.28f, 0.12f},
    {2, -0.1f, 1.3f, 0.0f, 0.1f, 0.28f, 0.12f},   {4, 0.0f, 1.7f, 0.0f, 0.06f, 0.08f, 0.06f},
};

// The sound table's entries (the cues its frame plays).
const std::vector<std::uint32_t> kEm0080Cues = {2, 10, 21, 49, 77, 78, 79, 95, 119};

// The number passed here has to agree with the hex digits in the member's name, which the callers
// write separately; nothing here compares the two. The forward value is the root's travel in units
// a frame, so motion 031 with 0.05 over 30 frames covers about 1.5 units a cycle, and a negative
// value moves the root backwards.
Bytes MotionOf(int number, int frames, bool loop, float forward = 0.0f)
{
    return FamilyMotionImage(cEnemyMotionRow{number, frames, loop, forward, 0, 0, 0});
}

// A sequence without windows (the walks' and runs').
Bytes PlainSeq()
{
    // A default SeqSpec still yields a full member for the pack, one that sets no flags and opens
    // no strike window.
    return WriteSeq(SeqSpec{});
}

// The dodges' sequence: flag 4 (the chain to the next move) over its last
// frames.
Bytes WaveSeq()
{
    SeqSpec s;
    s.flagWindows = {{kEm0080WaveFrom, kEm0080WaveFrom + 2.0f, 0x80000000u >> 6, 0}};
    return WriteSeq(s);
}

// A string's part: the strike on the right hand (bone 12) over its window,
// with these flag windows.
Bytes StrikeSeq(std::vector<SeqFlagWindowSpec> flags = {})
{
    // The flag windows and the strike window are separate lists. With the default argument the
    // sequence only strikes, and flags that are passed in change neither the timing nor the damage
    // of the hit.
    SeqSpec s;
    s.flagWindows = std::move(flags);
    SeqWindowSpec w;
    // One pair of frames serves every strike, while the motions differ in length: most users last
    // kEm0080StringFrames, but 19a lasts 30 frames. Moving the window later has to respect the
    // shorter of the two, or the strike would run past the end of its motion.
    w.start = kEm0080StrikeFrom;
    w.end = kEm0080StrikeTo;
    w.kind = 1;
    // Bone 12 ends the arm chain 3, 7, 8, 9, 10, 11, 12 of kEm0080Bones. A model built from a
    // shorter id list without it has no such bone for this window to follow.
    w.bone = 12;
    w.offset[2] = 0.5f;
    w.size[0] = 0.8f;
    w.damage = 100;
    s.windows.push_back(w);
    return WriteSeq(s);
}

// The set piece's pose (em0080_001_1): flag 6 from kEm0080PoseFireFrom to
// kEm0080PoseFireTo.
Bytes PoseSeq()
{
    SeqSpec s;
    // Flag n is 0x80000000 shifted right by n, so flag 6 is 0x02000000. The last value of the row
    // is the second flag word, which stays 0 here.
    s.flagWindows = {{kEm0080PoseFireFrom, kEm0080PoseFireTo, 0x80000000u >> 6, 0}};
    return WriteSeq(s);
}

// The finisher's blow (205): flag 6 from kEm0080BlowFrom for two frames,
// flag 2 from kEm0080KillFrom to the end.
Bytes FinisherSeq()
{
    SeqSpec s;
    // The blow and the kill are two windows, so each can be moved alone. The kill's window (flag
    // 2, 0x20000000) ends at kEm0080FinisherFrames, the same constant that gives motion 205 its
    // length, so a longer motion keeps the flag set up to its new end.
    s.flagWindows = {{kEm0080BlowFrom, kEm0080BlowFrom + 2.0f, 0x80000000u >> 6, 0},
                     {kEm0080KillFrom, float(kEm0080FinisherFrames), 0x80000000u >> 2, 0}};
    return WriteSeq(s);
}

// Shared by both variants (_0 and _1) of the dodges 018 to 01b. The window opens at
// kEm0080DodgeChainFrom and closes with the motion, since kEm0080DodgeFrames is also the length of
// those four motions; the start has to stay below that length for the window to cover anything.
Bytes DodgeSeq()
{
    SeqSpec s;
    // Flags count from the most significant bit.
    s.flagWindows = {{kEm0080DodgeChainFrom, float(kEm0080DodgeFrames), 0x80000000u >> 4, 0}};
    return WriteSeq(s);
}

} // namespace

// An empty id list means the whole skeleton, not a figure without bones. Otherwise the list works
// as a filter: ids not in the table are ignored and a repeated id still gives one bone.
Bytes Em0080Model(const std::vector<int>& boneIds)
{
    std::vector<cFigureBone> bones;
    // Walking the table rather than the caller's list keeps the table's order, in which a parent
    // stands before its children. The ids {2, 0, 1} therefore give the bones 0, 1, 2. A kept bone
    // still names its parent from the table, even when that parent was filtered out.
    for (const cFigureBone& b : kEm0080Bones)
        if (boneIds.empty() || std::find(boneIds.begin(), boneIds.end(), b.id) != boneIds.end())
            bones.push_back(b);
    // The boxes are not filtered along with the bones: all kEm0080Meshes are passed, so mesh
    // numbers stay the same for a shortened skeleton, and some boxes may then name a bone that is
    // not in the list.
    return BoxFigure(bones, kEm0080Boxes, kEm0080Meshes, "em0080_");
}

// Takes the model as a parameter so that the rest of the pack can be built around a different one,
// for example a model with fewer bones. The argument is by value and is moved into the pack.
Bytes Em0080PackWith(Bytes model)
{
    Ef2Spec bank;
    // The upper bound is included, so the bank holds 62 effects, one for each key from 0 to 61
    // without a gap, each with a single default entry.
    for (std::uint32_t key = 0; key <= 61; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    // The model is moved from here, so it must not be read further down. Several motions carry the
    // pl0010 prefix while their sequences carry em0080: pl0010_007.mot goes with em0080_007_0.seq.
    // The prefix is part of the key, which is why pl0010_000 and em0080_000 can both be present.
    std::vector<DatMember> members{{"em0080.wmb", "wmb", std::move(model)},
                                   {"em0080.wtb", "wtb", SolidTexture(kEm0080Argb)},
                                   {"em0080.eff", "eff", BuildEf2(bank)},
                                   {"pl0010_000.mot", "mot", MotionOf(0x000, 40, true)},
                                   {"em0080_000.mot", "mot", MotionOf(0x000, 40, true)},
                                   {"em0080_002.mot", "mot", MotionOf(0x002, 40, true)},
                                   {"em0080_001.mot", "mot", MotionOf(0x001, 30, false)},
                                   {"em0080_001_2.seq", "seq", PlainSeq()},
                                   // The set piece's pose: flag 6 over its
                                   // middle (48's line waves).
                                   {"em0080_001_1.seq", "seq", PoseSeq()},
                                   {"pl0010_006.mot", "mot", MotionOf(0x006, 20, true)},
                                   {"pl0010_007.mot", "mot", MotionOf(0x007, 15, false)},
                                   {"em0080_007_0.seq", "seq", PlainSeq()},
                                   {"pl0010_008.mot", "mot", MotionOf(0x008, 15, false)}};
    // The reactions and downs: each motion kEm0080ReactFrames long; the
    // heavy ones with a plain sequence.
    for (int n : {0x400, 0x401, 0x404, 0x405, 0x406, 0x407, 0x408, 0x409, 0x40b, 0x410, 0x421, 0x42c, 0x431, 0x432,
                  0x433, 0x434, 0x437, 0x438, 0x439, 0x43a, 0x43b, 0x43c, 0x43d}) {
        // The longest name formed here, such as "em0080_431_0.seq", takes 16 characters and the
        // terminator, so 24 are enough for three-digit numbers.
        char name[24];
        std::snprintf(name, sizeof name, "pl0010_%03x.mot", static_cast<unsigned>(n));
        members.push_back({name, "mot", MotionOf(n, kEm0080ReactFrames, false)});
        // Of the numbers listed, 431, 432 and 433 get a sequence. For 431 the loop adds
        // pl0010_431.mot and then em0080_431_0.seq; for 434 it adds the motion alone.
        if (n >= 0x431 && n <= 0x433) {
            std::snprintf(name, sizeof name, "em0080_%03x_0.seq", static_cast<unsigned>(n));
            members.push_back({name, "seq", PlainSeq()});
        }
    }
    // An empty result leaves the member out altogether instead of storing a cue table of zero
    // length, so the pack is still built without its sounds.
    if (Bytes cues = DemoSwishCueTable("em0080", kEm0080Cues); !cues.empty())
        members.push_back({"em0080.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

// The pack with the full skeleton, since Em0080Model is called with its default ids.
Bytes Em0080Pack()
{
    return Em0080PackWith(Em0080Model());
}

// The second pack complements the first, and the two divide some numbers between them:
// em0080_001_0.seq is here, while em0080_001_1.seq and em0080_001_2.seq are in the pack of
// Em0080PackWith. A new member should be checked against both lists.
Bytes Em008fPack()
{
    // A number alone does not identify a motion here: pl0010_100 is a gun draw and em0080_100 a
    // set change, and 004, 101 and 200 also occur under both prefixes. Among the string parts,
    // 1c1, 190 and 197 add flag 4 from kEm0080StringCutFrom to the end of the motion, and both
    // variants of 14a set the top bit of the second flag word for exactly the frames of the
    // strike. Dodges 018 and 01b move back by 0.08 units a frame; 019 and 01a stay in place.
    return BuildDat({{"em0080_004.mot", "mot", MotionOf(0x004, 30, false)},
                     {"pl0010_19a.mot", "mot", MotionOf(0x19a, 30, false)},
                     {"pl0010_001.mot", "mot", MotionOf(0x001, 30, true, 0.05f)},
                     {"em0080_001_0.seq", "seq", PlainSeq()},
                     {"pl0010_040.mot", "mot", MotionOf(0x040, 40, true)},
                     {"pl0010_031.mot", "mot", MotionOf(0x031, 30, true, 0.05f)},
                     {"em0080_031_0.seq", "seq", PlainSeq()},
                     {"pl0010_032.mot", "mot", MotionOf(0x032, 24, true, 0.12f)},
                     {"em0080_032_0.seq", "seq", PlainSeq()},
                     {"em0080_032_1.seq", "seq", PlainSeq()},
                     {"pl0010_018.mot", "mot", MotionOf(0x018, kEm0080DodgeFrames, false, -0.08f)},
                     {"pl0010_019.mot", "mot", MotionOf(0x019, kEm0080DodgeFrames, false)},
                     {"pl0010_01a.mot", "mot", MotionOf(0x01a, kEm0080DodgeFrames, false)},
                     {"pl0010_01b.mot", "mot", MotionOf(0x01b, kEm0080DodgeFrames, false, -0.08f)},
                     {"em0080_018_0.seq", "seq", DodgeSeq()},
                     {"em0080_018_1.seq", "seq", DodgeSeq()},
                     {"em0080_019_0.seq", "seq", DodgeSeq()},
                     {"em0080_019_1.seq", "seq", DodgeSeq()},
                     {"em0080_01a_0.seq", "seq", DodgeSeq()},
                     {"em0080_01a_1.seq", "seq", DodgeSeq()},
                     {"em0080_01b_0.seq", "seq", DodgeSeq()},
                     {"em0080_01b_1.seq", "seq", DodgeSeq()},
                     {"em0080_003.mot", "mot", MotionOf(0x003, kEm0080VanishFrames, false)},
                     {"em0080_003_0.seq", "seq", PlainSeq()},
                     {"em0080_005.mot", "mot", MotionOf(0x005, kEm0080VanishFrames, false)},
                     {"em0080_005_0.seq", "seq", PlainSeq()},
                     {"em0080_106.mot", "mot", MotionOf(0x106, kEm0080WaveFrames, false)},
                     {"em0080_106_0.seq", "seq", WaveSeq()},
                     {"em0080_107.mot", "mot", MotionOf(0x107, kEm0080WaveFrames, false)},
                     {"em0080_107_0.seq", "seq", WaveSeq()},
                     {"pl0010_004.mot", "mot", MotionOf(0x004, kEm0080EvadeFrames, false)},
                     {"em0080_004_1.seq", "seq", PlainSeq()},
                     {"pl0010_011.mot", "mot", MotionOf(0x011, kEm0080StanceFrames, false)},
                     {"em0080_011_0.seq", "seq", PlainSeq()},
                     {"pl0010_050.mot", "mot", MotionOf(0x050, kEm0080DeflectFrames, false)},
                     {"pl0010_051.mot", "mot", MotionOf(0x051, kEm0080DeflectFrames, false)},
                     {"em0080_100.mot", "mot", MotionOf(0x100, kEm0080SetChangeFrames, false)},
                     {"em0080_101.mot", "mot", MotionOf(0x101, kEm0080SetChangeFrames, false)},
                     {"em0080_102.mot", "mot", MotionOf(0x102, kEm0080SetChangeFrames, false)},
                     {"em0080_103.mot", "mot", MotionOf(0x103, kEm0080SetChangeFrames, false)},
                     {"em0080_104.mot", "mot", MotionOf(0x104, kEm0080SetChangeFrames, false)},
                     {"em0080_105.mot", "mot", MotionOf(0x105, kEm0080SetChangeFrames, false)},
                     {"em0080_100_0.seq", "seq", PlainSeq()},
                     {"em0080_101_0.seq", "seq", PlainSeq()},
                     {"em0080_102_0.seq", "seq", PlainSeq()},
                     {"em0080_103_0.seq", "seq", PlainSeq()},
                     {"em0080_104_0.seq", "seq", PlainSeq()},
                     {"em0080_105_0.seq", "seq", PlainSeq()},
                     {"pl0010_1c0.mot", "mot", MotionOf(0x1c0, kEm0080StringFrames, false, 0.02f)},
                     {"pl0010_1c1.mot", "mot", MotionOf(0x1c1, kEm0080StringFrames, false)},
                     {"pl0010_14f.mot", "mot", MotionOf(0x14f, kEm0080StringFrames, false)},
                     {"pl0010_150.mot", "mot", MotionOf(0x150, kEm0080StringFrames, false)},
                     {"pl0010_14a.mot", "mot", MotionOf(0x14a, kEm0080StringFrames, false)},
                     {"pl0010_14b.mot", "mot", MotionOf(0x14b, kEm0080StringFrames, false)},
                     {"pl0010_158.mot", "mot", MotionOf(0x158, kEm0080StringFrames, false)},
                     {"pl0010_159.mot", "mot", MotionOf(0x159, kEm0080StringFrames, false)},
                     {"pl0010_15a.mot", "mot", MotionOf(0x15a, kEm0080StringFrames, false)},
                     {"em0080_1c0_0.seq", "seq", StrikeSeq()},
                     {"em0080_1c0_1.seq", "seq", StrikeSeq()},
                     {"em0080_1c1_0.seq", "seq",
                      StrikeSeq({{kEm0080StringCutFrom, float(kEm0080StringFrames), 0x80000000u >> 4, 0}})},
                     {"em0080_14f_0.seq", "seq", StrikeSeq()},
                     {"em0080_150_0.seq", "seq", StrikeSeq()},
                     {"em0080_14a_0.seq", "seq",
                      StrikeSeq({{kEm0080StrikeFrom, kEm0080StrikeTo, 0, 0x80000000u}})},
                     {"em0080_14a_1.seq", "seq",
                      StrikeSeq({{kEm0080StrikeFrom, kEm0080StrikeTo, 0, 0x80000000u}})},
                     {"em0080_14b_0.seq", "seq", StrikeSeq()},
                     {"em0080_158_0.seq", "seq", StrikeSeq()},
                     {"em0080_158_1.seq", "seq", StrikeSeq()},
                     {"em0080_159_0.seq", "seq", StrikeSeq()},
                     {"em0080_15a_0.seq", "seq", StrikeSeq()},
                     {"em0080_15a_1.seq", "seq", StrikeSeq()},
                     {"pl0010_160.mot", "mot", MotionOf(0x160, kEm0080StringFrames, false)},
                     {"pl0010_162.mot", "mot", MotionOf(0x162, kEm0080StringFrames, false)},
                     {"pl0010_164.mot", "mot", MotionOf(0x164, kEm0080StringFrames, false)},
                     {"pl0010_166.mot", "mot", MotionOf(0x166, kEm0080StringFrames, false)},
                     {"pl0010_287.mot", "mot", MotionOf(0x287, kEm0080StringFrames, false)},
                     {"pl0010_190.mot", "mot", MotionOf(0x190, kEm0080StringFrames, false)},
                     {"pl0010_197.mot", "mot", MotionOf(0x197, kEm0080StringFrames, false)},
                     {"em0080_160_0.seq", "seq", StrikeSeq()},
                     {"em0080_162_0.seq", "seq", StrikeSeq()},
                     {"em0080_164_0.seq", "seq", StrikeSeq()},
                     {"em0080_166_0.seq", "seq", StrikeSeq()},
                     {"em0080_287_0.seq", "seq", StrikeSeq()},
                     {"em0080_190_0.seq", "seq", StrikeSeq({{kEm0080StringCutFrom, float(kEm0080StringFrames), 0x80000000u >> 4, 0}})},
                     {"em0080_190_1.seq", "seq", StrikeSeq({{kEm0080StringCutFrom, float(kEm0080StringFrames), 0x80000000u >> 4, 0}})},
                     {"em0080_197_0.seq", "seq", StrikeSeq({{kEm0080StringCutFrom, float(kEm0080StringFrames), 0x80000000u >> 4, 0}})},
                     {"em0080_19a_0.seq", "seq", StrikeSeq()},
                     {"pl0010_180.mot", "mot", MotionOf(0x180, kEm0080StringFrames, false)},
                     {"pl0010_038.mot", "mot", MotionOf(0x038, kEm0080StringFrames, false)},
                     {"pl0010_186.mot", "mot", MotionOf(0x186, kEm0080StringFrames, false)},
                     {"pl0010_188.mot", "mot", MotionOf(0x188, kEm0080StringFrames, false)},
                     {"pl0010_189.mot", "mot", MotionOf(0x189, kEm0080StringFrames, false)},
                     {"em0080_180_0.seq", "seq", StrikeSeq()},
                     {"em0080_180_1.seq", "seq", StrikeSeq()},
                     {"em0080_038_0.seq", "seq", PlainSeq()},
                     {"em0080_186_0.seq", "seq", StrikeSeq()},
                     {"em0080_188_0.seq", "seq", StrikeSeq()},
                     {"em0080_189_0.seq", "seq", StrikeSeq()},
                     {"pl0010_100.mot", "mot", MotionOf(0x100, kEm0080GunDrawFrames, false)},
                     {"pl0010_200.mot", "mot", MotionOf(0x200, 40, true)},
                     {"pl0010_101.mot", "mot", MotionOf(0x101, kEm0080GunDrawFrames, false)},
                     {"pl0010_185.mot", "mot", MotionOf(0x185, kEm0080StringFrames, false)},
                     {"pl0010_289.mot", "mot", MotionOf(0x289, kEm0080StringFrames, true)},
                     {"pl0010_28a.mot", "mot", MotionOf(0x28a, kEm0080StringFrames, false)},
                     {"em0080_185_0.seq", "seq", PlainSeq()},
                     {"em0080_185_1.seq", "seq", PlainSeq()},
                     {"em0080_28a_0.seq", "seq", StrikeSeq()},
                     {"em0080_28a_1.seq", "seq", StrikeSeq()},
                     // The get-ups, the finisher's motions (205's blow at
                     // flag 6, the kill at flag 2), the halves and the hold.
                     {"pl0010_411.mot", "mot", MotionOf(0x411, kEm0080ReactFrames, false)},
                     {"pl0010_412.mot", "mot", MotionOf(0x412, kEm0080ReactFrames, false)},
                     {"em0080_411_0.seq", "seq", PlainSeq()},
                     {"em0080_412_0.seq", "seq", PlainSeq()},
                     {"em0080_200.mot", "mot", MotionOf(0x200, kEm0080ReactFrames, false)},
                     {"em0080_201.mot", "mot", MotionOf(0x201, kEm0080ReactFrames, false)},
                     {"em0080_202.mot", "mot", MotionOf(0x202, kEm0080ReactFrames, false)},
                     {"em0080_203.mot", "mot", MotionOf(0x203, kEm0080ReactFrames, true)},
                     {"em0080_204.mot", "mot", MotionOf(0x204, kEm0080ReactFrames, true)},
                     {"em0080_205.mot", "mot", MotionOf(0x205, kEm0080FinisherFrames, false)},
                     {"em0080_200_0.seq", "seq", PlainSeq()},
                     {"em0080_201_0.seq", "seq", PlainSeq()},
                     {"em0080_202_0.seq", "seq", PlainSeq()},
                     {"em0080_203_0.seq", "seq", PlainSeq()},
                     {"em0080_205_0.seq", "seq", FinisherSeq()},
                     {"em0080_300.mot", "mot", MotionOf(0x300, kEm0080HalfFrames, false)},
                     {"em0080_301.mot", "mot", MotionOf(0x301, kEm0080HalfFrames, false)},
                     {"em0080_302.mot", "mot", MotionOf(0x302, kEm0080HalfFrames, false)},
                     {"em0080_303.mot", "mot", MotionOf(0x303, kEm0080HalfFrames, false)},
                     {"em0080_304.mot", "mot", MotionOf(0x304, kEm0080ReactFrames, true)},
                     // The player's side of the finisher (its 306): the
                     // opening, the two paired motions, the struggle and its
                     // layer, the blow.
                     {"pl0010_619.mot", "mot", MotionOf(0x619, kEm0080ReactFrames, false)},
                     {"pl0010_61a.mot", "mot", MotionOf(0x61a, kEm0080ReactFrames, false)},
                     {"pl0010_61b.mot", "mot", MotionOf(0x61b, kEm0080ReactFrames, false)},
                     {"pl0010_61c.mot", "mot", MotionOf(0x61c, kEm0080ReactFrames, true)},
                     {"pl0010_61d.mot", "mot", MotionOf(0x61d, kEm0080ReactFrames, true)},
                     {"pl0010_61e.mot", "mot", MotionOf(0x61e, kEm0080FinisherFrames, false)},
                     {"pl0010_619_0.seq", "seq", PlainSeq()},
                     {"pl0010_61a_0.seq", "seq", PlainSeq()},
                     {"pl0010_61b_0.seq", "seq", PlainSeq()},
                     {"pl0010_61e_0.seq", "seq", PlainSeq()},
                     // The wave throw (11): longer than its 30-frame delay.
                     {"pl0010_020.mot", "mot", MotionOf(0x020, kEm0080ThrowFrames, false)},
                     {"em0080_020_0.seq", "seq", PlainSeq()}});
}

// Describes a set with a single entry, so the entry, the point and the limits all have to speak of
// one enemy.
EtbSetSpec Em0080Set()
{
    // The entry's own position and yaw (not the set's points): facing -z,
    // toward the start.
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    // The settings text arms the set by this same constant, so the number must not be written out
    // separately in either place.
    s.number = s.group = static_cast<std::uint16_t>(kEm0080Set);
    // The three volumes are centred on the origin and not on the enemy, so moving kEm0080At does
    // not move them. The middle one is smaller, with a radius of 40 against 60.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20080;
    e.flags = kOwnPlacement;
    e.variant = 0;
    // Its start flags (sign-extended): no copies of itself (bit 31) and no
    // fall test (bit 30), so the worn-down rival is the set's only member.
    e.param0b = -128;
    e.position = D3DXVECTOR3(kEm0080At[0], kEm0080At[1], kEm0080At[2]);
    // The yaw counts in steps of 2 degrees, so 90 means 180 degrees, the same half turn that the
    // next line gives in radians. Both have to change together.
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    // The braces copy the entry as it is now, so its fields must all be filled in before this
    // call; a later change to e would not reach the set.
    EtbSameEntries(s, {e});
    // The point repeats the entry's position, although the placement flag makes the entry use its
    // own, so the set still has one point for its one entry.
    s.points = {{D3DXVECTOR3(kEm0080At[0], kEm0080At[1], kEm0080At[2]), 0}};
    // Each limit equals the number of entries, just as the set of five em0070 and em0073 figures
    // uses 5 throughout.
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

// Starts from the shared settings of the room and appends the lines of this fight. Nothing is put
// between the two, so the room's text has to end with its own line break.
std::string Em0080SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    // Large enough for the header below: its fixed text with the id takes 61 characters, and three
    // numbers of at most 11 characters bring it to 94. The loop then reuses the buffer for one
    // pair of presses at a time.
    char line[128];
    // The gauge kept full (the finisher's offer wants 400), the rival worn
    // down by one hit, and the player striking it and taking the offer's
    // prompt (kind 2: Y and B together) in turns.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_GAUGE] 400\n[DEV_HIT] %d %d %x\n[DEV_PAD] ", kEm0080Set,
                  kEm0080WearFrame, kEm0080WearHit, 0x20080u);
    // The text now ends inside the [DEV_PAD] line, so whatever follows has to stay on that line
    // until the final line break.
    text += line;
    // Each pass adds two presses: a blow held for 4 frames and, half a stride later, the prompt
    // held for 2. With a stride of 40, a blow at frame 140 would be followed by the prompt at 160
    // and the next blow at 180. Half a stride has to be more than 4 frames, or no released frame
    // is left between the two.
    for (int i = 0; i < kEm0080Strikes; ++i) {
        const int at = kEm0080FirstStrike + i * kEm0080StrikeStride;
        // The separator goes in front of every pair but the first, so the list neither begins nor
        // ends with a comma. The buttons are written in hex without a prefix, as is the object id
        // in the header above.
        std::snprintf(line, sizeof line, "%s%d 4 %x 0 0, %d 2 %x 0 0", i == 0 ? "" : ", ", at, kEm0080StrikeBit,
                      at + kEm0080StrikeStride / 2, kEm0080PromptBits);
        text += line;
    }
    // This line break closes the [DEV_PAD] line, which the loop leaves open.
    return text + "\n";
}

// Builds everything anew on each call and returns it by value, so the caller owns the files and
// nothing is cached between calls.
std::vector<cGameFile> DemoEm0080Files()
{
    // Kept in a variable because the byte copy below needs a begin and an end from the same
    // string; two separate calls would give iterators into two different ones. The copy holds the
    // characters alone, with no terminating zero.
    const std::string settings = Em0080SettingsText();
    return {{kEm0080PackPath, Em0080Pack()},
            {kEm008fPackPath, Em008fPack()},
            {kEm0080SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
