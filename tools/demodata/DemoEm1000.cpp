/*
 * Builds the family's packs, enemy sets and settings texts in memory and pairs them with their
 * paths for the caller to write. Motion tables run through Em100fMembersOf, which turns the rows
 * into motion and sequence members, and BuildDat then joins those into a pack. The settings texts
 * start from the pickup room's text and add a line that arms one set, then a pad script or
 * developer commands at fixed frames. Those frames are tied together: the duel's variants share
 * the strike timing of DuelStrikes, so moving its first frame or stride shifts what the commands
 * meet. No state is kept between calls, so the functions can be called in whatever order.
 */
#include "demodata/DemoEm1000.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoPlayer.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace demodata {

using namespace fixtures;

// The model name is the stem of the five members: "pl0010" gives "pl0010.wmb", "pl0010texA.wtb"
// and "pl0010_0_0.clp" among them. Both texture sets have the same colour, so a switch between
// them doesn't show. `model` must not be null, as a std::string is made from it.
Bytes Em1000BodyPack(const char* model)
{
    // em1002's and em1003's texture bones stand one unit ahead: their alpha
    // (the local depth) shows the first texture set. The first bone stands
    // at the body's middle, where the double is locked on, shot at and
    // bursts from.
    static constexpr int kTextureBones[] = {145, 146, 147};
    const std::string m(model);
    // Its expression, and a first cloth of two links hanging from bone 130.
    return BuildDat({{m + ".wmb", "wmb", ModelImage(kPlayerBones, kTextureBones, true)},
                     {m + ".wtb", "wtb", SolidTexture(kEm1000Argb)},
                     {m + "texA.wtb", "wtb", SolidTexture(kEm1000Argb)},
                     {m + ".exp", "exp", WriteExp(ExpSpec{})},
                     {m + "_0_0.clp", "clp", WriteClp(ChainCloth(1, 2, 130))}});
}

// A row lists motion, sequence, strong sequence, frames, loop, travel per frame, flag windows and
// strikes; what a row leaves out at its end takes the struct's default. Where a motion is named
// twice (47d and 119), the first row makes the motion and the second adds only its sequence, so
// both should give the same length.
std::vector<cEm1000Motion> Em1000Motions()
{
    // A string: strikes in its middle third (with the summon bit 6), the
    // chain bit, then the decision bit over its last frames.
    const auto string = [](const char* motion, const char* seq, const char* strong = nullptr) {
        // The flag windows below are fixed frames, while the attack window is worked out from this
        // length: 24 frames give a strike from 8 to 16. The chain bit opens at 14, before the
        // strike ends, and the decision follows from 20. A change of length needs new flag frames
        // too.
        constexpr int kFrames = 24;
        // A flag window is start, end, the word of window A and the word of window B. The bits
        // here go in A; the air strikes and the deflections put theirs in B.
        return cEm1000Motion{motion, seq, strong, kFrames, false, 0.02f,
                             {{10.0f, 12.0f, Em1000FlagBit(6), 0},
                              {14.0f, 20.0f, Em1000FlagBit(4), 0},
                              {20.0f, 23.0f, Em1000FlagBit(2), 0}},
                             true};
    };
    // An air strike has no root travel and no strong sequence. Its 20 frames put the attack window
    // at about 6.7 to 13.3, so the B flag, from 4 to 12, opens before it and closes within it.
    const auto air = [](const char* motion, const char* seq) {
        return cEm1000Motion{motion, seq, nullptr, 20, false, 0.0f, {{4.0f, 12.0f, 0, Em1000FlagBit(0)}}, true};
    };
    return {
        {"pl0010_000.mot", "em1000_000_0.seq", nullptr, kEm1000IdleFrames, true},
        {"pl0010_001.mot", "pl0010_001_4.seq", nullptr, kEm1000WalkFrames, true, 0.08f},
        {"pl0010_008.mot", "em1000_008_0.seq", nullptr, 30},
        {"pl0010_006.mot", nullptr, nullptr, 20, true},
        {"pl0010_007.mot", nullptr, nullptr, 15},
        {"pl0010_020.mot", "pl0010_020_0.seq", nullptr, 40},
        {"pl0010_01b.mot", "em1000_01b_0.seq", nullptr, 40, false, -0.1f},
        {"pl0010_052.mot", "em1000_052_0.seq", nullptr, 40, false, -0.1f},
        {"pl0010_053.mot", "em1000_053_0.seq", nullptr, 40, false, -0.1f},
        {"pl0010_018.mot", "em1000_018_0.seq", nullptr, 40, false, -0.1f},
        {"pl0010_004.mot", "em1000_004_0.seq", nullptr, 30, false, -0.1f},
        {"pl0010_011.mot", "em1000_011_0.seq", nullptr, 30, false, 0.0f, {}, true},
        {"pl0010_050.mot", nullptr, nullptr, 12},
        {"pl0010_051.mot", nullptr, nullptr, 12},
        {"pl0010_704.mot", "em1000_704_0.seq", nullptr, 30, false, 0.0f, {{20.0f, 30.0f, 0, Em1000FlagBit(1)}}},
        {"pl0010_705.mot", "em1000_705_0.seq", nullptr, 30, false, 0.0f, {{0.0f, 15.0f, 0, Em1000FlagBit(1)}}},
        {"pl0010_708.mot", "em1000_708_0.seq", nullptr, 30, false, 0.0f, {{0.0f, 15.0f, 0, Em1000FlagBit(1)}}},
        string("pl0010_1e3.mot", "em1000_1e3_0.seq"),
        string("pl0010_1c0.mot", "em1000_1c0_0.seq"),
        string("pl0010_1c1.mot", "em1000_1c1_0.seq"),
        string("pl0010_10d.mot", "em1000_10d_0.seq"),
        string("pl0010_107.mot", "em1000_107_0.seq"),
        string("pl0010_110.mot", "em1000_110_0.seq", "em1000_110_1.seq"),
        string("pl0010_111.mot", "em1000_111_0.seq"),
        string("pl0010_112.mot", "em1000_112_0.seq", "em1000_112_1.seq"),
        string("pl0010_113.mot", "em1000_113_0.seq"),
        string("pl0010_114.mot", "em1000_114_0.seq", "em1000_114_1.seq"),
        string("pl0010_115.mot", "em1000_115_0.seq"),
        string("pl0010_116.mot", "em1000_116_0.seq", "em1000_116_1.seq"),
        string("pl0010_117.mot", "em1000_117_0.seq"),
        string("pl0010_14a.mot", "em1000_14a_0.seq", "em1000_14a_1.seq"),
        string("pl0010_14b.mot", "em1000_14b_0.seq"),
        string("pl0010_14c.mot", "em1000_14c_0.seq", "em1000_14c_1.seq"),
        string("pl0010_239.mot", "em1000_239_0.seq"),
        string("pl0010_14d.mot", "em1000_14d_0.seq"),
        string("pl0010_108.mot", "em1000_108_0.seq"),
        string("pl0010_109.mot", "em1000_109_0.seq"),
        string("pl0010_158.mot", "em1000_158_0.seq"),
        string("pl0010_159.mot", "em1000_159_0.seq"),
        string("pl0010_15A.mot", "em1000_15a_0.seq"),
        string("pl0010_1c2.mot", "em1000_1c2_0.seq"),
        air("pl0010_1c3.mot", "em1000_1c3_0.seq"),
        air("pl0010_248.mot", "em1000_248_0.seq"),
        air("pl0010_1ca.mot", "em1000_1ca_0.seq"),
        air("pl0010_15b.mot", "em1000_15b_0.seq"),
        air("pl0010_15c.mot", "em1000_15c_0.seq"),
        air("pl0010_1cb.mot", "em1000_1cb_0.seq"),
        air("pl0010_13a.mot", "em1000_13a_0.seq"),
        air("pl0010_13b.mot", "em1000_13b_0.seq"),
        air("pl0010_138.mot", "em1000_138_0.seq"),
        air("pl0010_03a.mot", "em1000_03a_0.seq"),
        // the sword strings and finishers
        string("pl0010_160.mot", "em1000_160_0.seq"),
        string("pl0010_288.mot", "em1000_288_0.seq"),
        string("pl0010_162.mot", "em1000_162_0.seq"),
        string("pl0010_276.mot", "em1000_276_0.seq"),
        string("pl0010_277.mot", "em1000_277_0.seq"),
        string("pl0010_278.mot", "em1000_278_0.seq"),
        string("pl0010_1F2.mot", "em1000_1F2_0.seq"),
        string("pl0010_1F3.mot", "em1000_1F3_0.seq"),
        string("pl0010_27F.mot", "em1000_27F_0.seq"),
        string("pl0010_28B.mot", "em1000_28B_0.seq"),
        string("pl0010_168.mot", "pl0010_168_0.seq"),
        string("pl0010_16a.mot", "em1000_16a_0.seq"),
        // the summoned strikes (em1003's "_2" too) and the special, whose
        // windows turn it (bit 3), slow the player's world (5) and call the
        // late strike (25)
        {"pl0010_47d.mot", "em1000_47d_0.seq", "em1000_47d_1.seq", 30, false, 0.0f,
         {{12.0f, 14.0f, Em1000FlagBit(6), 0}, {18.0f, 24.0f, Em1000FlagBit(4), 0},
          {24.0f, 28.0f, Em1000FlagBit(2), 0}}},
        {"pl0010_47d.mot", "em1000_47d_2.seq", nullptr, 30, false, 0.0f, {{12.0f, 14.0f, Em1000FlagBit(6), 0}}},
        {"pl0010_119.mot", "em1000_119_0.seq", "em1000_119_1.seq", 30, false, 0.0f,
         {{12.0f, 14.0f, Em1000FlagBit(6), 0}, {18.0f, 24.0f, Em1000FlagBit(4), 0},
          {24.0f, 28.0f, Em1000FlagBit(2), 0}}},
        {"pl0010_119.mot", "em1000_119_2.seq", nullptr, 30, false, 0.0f, {{12.0f, 14.0f, Em1000FlagBit(6), 0}}},
        // the summoned copy's strike of kind 1 (et007a, and em1003's et0083)
        {"et0062_002.mot", "et007a_002_0.seq", nullptr, kDuelCopyFrames, false, 0.0f, {}, true},
        {"pl0010_470.mot", "em1000_470_0.seq", nullptr, 40, false, 0.0f,
         {{0.0f, 10.0f, Em1000FlagBit(3), 0},
          {10.0f, 14.0f, Em1000FlagBit(5), 0},
          {14.0f, 18.0f, Em1000FlagBit(6), 0},
          {24.0f, 26.0f, Em1000FlagBit(25), 0}}},
        // the recoil and the flinches; the knock-downs' window A bit 6
        // lets them get up early
        {"pl0010_404.mot", nullptr, nullptr, 20},
        {"pl0010_400.mot", nullptr, nullptr, 20},
        {"pl0010_401.mot", nullptr, nullptr, 20},
        {"pl0010_405.mot", nullptr, nullptr, 20},
        {"pl0010_406.mot", nullptr, nullptr, 20},
        {"pl0010_407.mot", nullptr, nullptr, 20},
        {"pl0010_434.mot", nullptr, nullptr, 20},
        {"pl0010_43c.mot", nullptr, nullptr, 20},
        {"pl0010_43d.mot", nullptr, nullptr, 20},
        {"pl0010_433.mot", "em1000_433_0.seq", nullptr, 30, false, 0.0f, {{24.0f, 30.0f, Em1000FlagBit(6), 0}}},
        {"pl0010_431.mot", "em1000_431_0.seq", nullptr, 30, false, -0.05f, {{24.0f, 30.0f, Em1000FlagBit(6), 0}}},
        {"pl0010_432.mot", "em1000_432_0.seq", nullptr, 30},
        // blown away (the flight), the fall, getting up
        {"pl0010_408.mot", nullptr, nullptr, 30, false, -0.05f},
        {"pl0010_40b.mot", nullptr, nullptr, 30, false, -0.05f},
        {"pl0010_409.mot", nullptr, nullptr, 20, true},
        {"pl0010_410.mot", nullptr, nullptr, 30},
        // the barrages: the draw, the held aim (looping), the close
        {"pl0010_100.mot", "em1000_100_0.seq", nullptr, 12},
        {"pl0010_200.mot", nullptr, nullptr, 30, true},
        {"pl0010_101.mot", nullptr, nullptr, 12},
        {"pl0010_04a.mot", "em1000_04a_0.seq", nullptr, 12},
        {"pl0010_049.mot", nullptr, nullptr, 30, true},
    };
}

namespace {

// An attack motion: the root travels as the family's do; bone 1 bends the
// column forward and back up over the motion, fullest in its middle.
Bytes StrikeMotionImage(const cEm1000Motion& m)
{
    // Bone -1 stands for the root. Channels 0 to 2 are its position and 3 to 5 a bone's rotation,
    // so the travel goes on channel 2 (z) and the lean on channel 3 (about x).
    constexpr int kRoot = -1, kRotationX = 3;
    constexpr float kPi = 3.14159265f;
    MotSpec spec;
    // The frame count is stored in 16 bits, so a length above 65535 would wrap and no longer match
    // the number of keys below.
    spec.frameCount = static_cast<std::uint16_t>(m.frames);
    std::vector<float> travel, lean;
    for (int f = 0; f < m.frames; ++f) {
        travel.push_back(m.forward * float(f));
        // Half a sine wave, so the figure starts and ends upright. With 24 frames the lean is 0 at
        // frame 0, about 0.698 radians at frames 11 and 12 and back to nearly 0 at frame 23. One
        // frame would divide by zero; IsFigureStrike keeps such motions out.
        lean.push_back(kEm1000StrikeLean * std::sin(kPi * float(f) / float(m.frames - 1)));
    }
    // The root's x and y are held at 0, so the figure moves only along z: 0.02 a frame comes to
    // 0.46 at the last of 24 frames.
    spec.curves.push_back(MotConstCurve(kRoot, 0, 0.0f));
    spec.curves.push_back(MotConstCurve(kRoot, 1, 0.0f));
    spec.curves.push_back(MotFloatCurve(kRoot, 2, travel));
    spec.curves.push_back(MotFloatCurve(1, kRotationX, lean));
    spec.curves.push_back(MotConstCurve(1, kRotationX + 1, 0.0f));
    spec.curves.push_back(MotConstCurve(1, kRotationX + 2, 0.0f));
    return WriteMot(spec);
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It
// leaves out "et0062_002.mot", which strikes but is played by the box copy and not by the figure.
// The length test guards the division in StrikeMotionImage.
bool IsFigureStrike(const cEm1000Motion& m)
{
    return m.strikes && std::string(m.motion).rfind("pl0010_", 0) == 0 && m.frames > 1;
}

} // namespace

// Members come out in the order of the rows, a motion before its sequences. The effect bank is not
// among them; a caller that needs one adds it.
std::vector<DatMember> Em100fMembersOf(const std::vector<cEm1000Motion>& motions, bool strikePoses)
{
    std::vector<DatMember> members;
    std::set<std::string> written;
    for (const cEm1000Motion& m : motions) {
        // A motion named again brings only another sequence of it.
        const cEnemyMotionRow row{0, m.frames, m.loop, m.forward, 0, 0, 0};
        // insert reports true only for a name not yet seen, so a motion is written once, from its
        // first row. Names are compared with their case: "1F2" and "1f2" would count as two
        // motions.
        if (written.insert(m.motion).second)
            members.push_back({m.motion, "mot",
                               strikePoses && IsFigureStrike(m) ? StrikeMotionImage(m) : FamilyMotionImage(row)});
        SeqSpec seq;
        // The flags are copied whether or not the row strikes, so a motion can raise flags without
        // an attack window, as the deflections do.
        seq.flagWindows = m.flags;
        if (m.strikes) {
            SeqWindowSpec w;
            // The middle third in fractions of a frame: 24 frames give 8 to 16, and the summoned
            // copy's 40 give about 13.3 to 26.7. The sequence uses its own row's length even when
            // an earlier row wrote the motion.
            w.start = float(m.frames) / 3.0f;
            w.end = 2.0f * float(m.frames) / 3.0f;
            w.kind = 0;
            // One unit up the figure, from the first bone at its middle.
            w.bone = 0;
            // The bone stands at half the figure's height, and taking that half away again leaves
            // the window one unit above the ground whatever the height is. A figure 1.8 high would
            // give an offset of 0.1.
            w.offset[1] = 1.0f - kFigureHeight * 0.5f;
            w.offset[2] = 0.8f;
            w.size[0] = 0.8f;
            w.damage = 100;
            seq.windows.push_back(w);
        }
        // The strong sequence gets the same content as the plain one, only under its own name.
        // Null names are skipped. Repeated sequence names are not filtered as motions are, so a
        // name used in two rows would be added twice.
        for (const char* name : {m.seq, m.strongSeq})
            if (name != nullptr)
                members.push_back({name, "seq", WriteSeq(seq)});
    }
    return members;
}

// Only motions and sequences; Em100fPack also puts in the bank.
Bytes Em100fPackOf(const std::vector<cEm1000Motion>& motions, bool strikePoses)
{
    return BuildDat(Em100fMembersOf(motions, strikePoses));
}

Bytes Em100fPack()
{
    // The strike poses are asked for here because they are off by default.
    std::vector<DatMember> members = Em100fMembersOf(Em1000Motions(), true);
    members.push_back(Em1000BankMember());
    return BuildDat(members);
}

std::vector<cEm1000Motion> Em1000RideMotions()
{
    // The common length of the ride's motions. The shot (0b6) has 40 frames instead, since its
    // flag window runs from 10 to 30 and would reach past the end of a 20-frame motion.
    constexpr int kFrames = 20;
    // The turn bit covers the motion from start to end, and both turns (0b3 and 0b5) share this
    // list, so a change here alters the two alike.
    const std::vector<fixtures::SeqFlagWindowSpec> turn = {{0.0f, float(kFrames), Em1000FlagBit(3), 0}};
    std::vector<cEm1000Motion> motions = {
        {"pl0010_0b0.mot", nullptr, nullptr, kFrames},
        {"pl0010_0b1.mot", nullptr, nullptr, kFrames},
        {"pl0010_0b3.mot", "em1000_0b3_0.seq", "em1000_0b3_1.seq", kFrames, false, 0.0f, turn},
        {"pl0010_0b4.mot", "em1000_0b4_1.seq", nullptr, kFrames},
        {"pl0010_0b5.mot", "em1000_0b5_0.seq", "em1000_0b5_1.seq", kFrames, false, 0.0f, turn},
        {"pl0010_0b6.mot", "em1000_0b6_0.seq", nullptr, 40, false, 0.0f, {{10.0f, 30.0f, Em1000FlagBit(6), 0}}},
        {"pl0010_0a3.mot", "em1000_0a3_0.seq", nullptr, kFrames, true},
        {"pl0010_0a4.mot", "em1000_0a4_0.seq", nullptr, kFrames},
        {"pl0010_0a5.mot", "em1000_0a5_0.seq", nullptr, kFrames},
        {"pl0010_0a6.mot", "em1000_0a6_0.seq", nullptr, kFrames, false, 0.0f, {}, true},
        {"pl0010_0a8.mot", "em1000_0a8_0.seq", nullptr, kFrames, true, 0.0f, {}, true},
        {"pl0010_0a9.mot", "em1000_0a9_0.seq", nullptr, kFrames, true, 0.0f, {}, true},
        {"pl0010_0ab.mot", nullptr, nullptr, kFrames, true},
        {"pl0010_0aa.mot", nullptr, nullptr, kFrames, true},
        {"pl0010_0ac.mot", nullptr, nullptr, kFrames},
    };
    static constexpr const char* kBike[] = {
        "es009d_001.mot", "es009d_002.mot", "es009d_003.mot", "es009d_004.mot", "es009d_005.mot", "es009d_006.mot",
        "es009d_007.mot", "es009d_009.mot", "es009d_00a.mot", "es009d_00b.mot", "es009d_010.mot", "es009d_011.mot",
        "es009d_013.mot", "es009d_014.mot", "es009d_015.mot", "es009d_016.mot"};
    // The bike's motions loop, have no sequence and don't move the root. The rows keep only the
    // name pointers, which stay valid because the names are string literals.
    for (const char* bike : kBike)
        motions.push_back({bike, nullptr, nullptr, kFrames, true});
    return motions;
}

Bytes Gm0026RidePack()
{
    std::vector<DatMember> members = {{"gm0026.wmb", "wmb", ModelImage(kPlayerBones, {})},
                                      {"gm0026.wtb", "wtb", SolidTexture(kEm1000Argb)}};
    // Strike poses stay off, so 0a6, 0a8 and 0a9 get their attack windows but no bend. The loop
    // keeps the returned list alive until it ends, which lets the members be moved out of it
    // instead of copied.
    for (DatMember& m : Em100fMembersOf(Em1000RideMotions()))
        members.push_back(std::move(m));
    return BuildDat(members);
}

DatMember Em1000BankMember()
{
    Ef2Spec spec;
    // The bound is inclusive: keys 0 to 20 make 21 effects, each with one default entry.
    for (std::uint32_t key = 0; key <= 20; ++key)
        spec.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return {"em1000.eff", "eff", BuildEf2(spec)};
}

Bytes Em100ePack()
{
    return BuildDat({});
}

EtbSetSpec Em1000Set()
{
    return Em1000SetOf(kEm1000Set, kEm1000At);
}

// The reference to an array of three makes the compiler refuse a point of another length. `number`
// must fit in 16 bits.
EtbSetSpec Em1000SetOf(int number, const float (&at)[3], std::uint32_t objectId, std::int8_t yaw)
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(number);
    // The spheres are centred on the room's origin, not on `at`, so moving the double doesn't move
    // them. The duel's point (-9, 0, 10) is about 13.5 units out, well inside both radii.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = objectId;
    e.flags = kOwnPlacement;
    e.variant = 1;
    e.param08 = 1;
    e.position = D3DXVECTOR3(at[0], at[1], at[2]);
    // A signed byte in 2-degree steps: 45 is a quarter turn and 90 a half turn.
    e.yaw = yaw;
    // The braces copy the entry, so its fields have to be set before this call; later changes to
    // `e` would not reach the set.
    EtbSameEntries(s, {e});
    // The set's point repeats the entry's place and yaw, so the two must be changed together.
    s.points = {{D3DXVECTOR3(at[0], at[1], at[2]), yaw}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em1000SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    // The line needs 19 characters with set 22 and at most 28 with the longest int. snprintf would
    // cut a longer one short rather than write past the buffer.
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm1000Set);
    return text + line;
}

std::vector<cGameFile> DemoEm1000Files()
{
    // Kept in a variable because the bytes are copied between begin and end, which must come from
    // the same string; two calls would give iterators of two different ones. The closing null is
    // not copied.
    const std::string settings = Em1000SettingsText();
    return {{kEm1003PackPath, Em1000BodyPack("pl0010")},
            {kEm100fPackPath, Em100fPack()},
            {kEm100ePackPath, Em100ePack()},
            {kEm1000SettingsName, Bytes(settings.begin(), settings.end())}};
}

EtbSetSpec DuelSet()
{
    return Em1000SetOf(kDuelSet, kDuelAt);
}

std::string DuelSettingsText()
{
    // Room and object ids are written in hex without a prefix, frames and actions in decimal:
    // "[DEV_PRELOAD] 191 60083", then "[DEV_OBJ_ACTION] 420 21003 30". Frame 420 falls among the
    // pad's strikes, which run from 130 to 714.
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_PRELOAD] %x %x\n[DEV_OBJ_ACTION] %d %x %d\n", kFamiliesRoom, kDuelCopyId,
                  kDuelSummonFrame, kDuelDoubleId, kDuelSummonAction);
    return DuelSettingsTextOf(kDuelSet, DuelPad()) + line;
}

std::string DuelEndSettingsText()
{
    char line[96];
    // The two commands order their values differently: the action takes frame, id, action ("90
    // 21003 46") and the hit takes frame, amount, id ("100 9999 21003"). Both come before the
    // first strike at frame 130.
    std::snprintf(line, sizeof line, "[DEV_OBJ_ACTION] %d %x %d\n[DEV_HIT] %d %d %x\n", kDuelEndDownFrame,
                  kDuelDoubleId, kDuelEndDownAction, kDuelEndHitFrame, kDuelEndHit, kDuelDoubleId);
    return DuelSettingsTextOf(kDuelSet, DuelStrikes(kDuelFirstStrike, kDuelStrikes)) + line;
}

std::string DuelDownSettingsText()
{
    char line[128];
    // %g drops trailing zeros, so the line reads "[DEV_ATTACK] 100 35 50 -5.96 1 9.3 1.5 1":
    // frame, type, power, the point, the radius and the filter. The pad's own strikes begin 30
    // frames later.
    std::snprintf(line, sizeof line, "[DEV_ATTACK] %d %d %d %g %g %g %g %d\n", kDuelDownStrikeFrame,
                  kDuelDownStrikeType, kDuelDownStrikePower, static_cast<double>(kDuelDownStrikeAt[0]),
                  static_cast<double>(kDuelDownStrikeAt[1]), static_cast<double>(kDuelDownStrikeAt[2]),
                  static_cast<double>(kDuelDownStrikeRadius), kDuelDownStrikeFilter);
    return DuelSettingsTextOf(kDuelSet, DuelStrikes(kDuelFirstStrike, kDuelStrikes)) + line;
}

std::string DuelCounterSettingsText()
{
    char line[32];
    std::snprintf(line, sizeof line, "[DIFFICULTY] %d\n", kDuelCounterDifficulty);
    // Twice the duel's strikes is 60, pressed from frame 130 to frame 1310.
    return DuelSettingsTextOf(kDuelSet, DuelStrikes(kDuelFirstStrike, kDuelCounterStrikes)) + line;
}

std::string DuelDeflectSettingsText()
{
    std::vector<cPadStep> pad;
    for (int i = 0; i < kDuelDeflectShots; ++i)
        pad.push_back({kDuelDeflectFirst + i * kDuelDeflectStride, 4, kDuelFireBit, 0.0f, 0.0f});
    return DuelSettingsTextOf(kDuelSet, pad);
}

std::vector<cPadStep> DuelStrikes(int first, int strikes)
{
    std::vector<cPadStep> steps;
    // A step is start frame, length, buttons and the stick's x and y. The button is down for 4 of
    // every 20 frames, so a stride of 4 or less would join the presses into one long hold. A count
    // of zero or less gives no steps.
    for (int i = 0; i < strikes; ++i)
        steps.push_back({first + i * kDuelStrikeStride, 4, kDuelStrikeBit, 0.0f, 0.0f});
    return steps;
}

std::vector<cPadStep> DuelPad()
{
    std::vector<cPadStep> steps = DuelStrikes(kDuelFirstStrike, kDuelStrikes);
    // One stride after the last strike: 130 + 30 * 20 = 730, while the last press starts at 710
    // and ends at 714.
    const int back = kDuelFirstStrike + kDuelStrikes * kDuelStrikeStride;
    steps.push_back({back, kDuelBackFrames, kDuelLockBit, 0.0f, -1.0f});
    for (int i = 0; i < kDuelShots; ++i) {
        // The shots start as the walk back ends, at 790, and follow 10 frames apart up to 880.
        const int at = back + kDuelBackFrames + i * kDuelShotStride;
        steps.push_back({at, 4, kDuelLockBit | kDuelFireBit, 0.0f, 0.0f});
        // Fills the rest of the stride with the lock-on alone, so fire is let go between shots but
        // the lock is held without a gap from 730 to 890. The stride must stay above 4, or this
        // length drops to zero or below.
        steps.push_back({at + 4, kDuelShotStride - 4, kDuelLockBit, 0.0f, 0.0f});
    }
    return steps;
}

std::string DuelSettingsTextOf(int set, const std::vector<cPadStep>& pad)
{
    // The room's text comes first, then the armed set, then the pad script; the duel's variants
    // append their commands after that.
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", set);
    return text + line + PadScriptText(pad);
}

Bytes DuelCopyPack()
{
    // The members carry the names et0062 and et007a although the pack's path says et0083, so they
    // must not be renamed to match the path.
    return BuildDat({{"et0062.wmb", "wmb", OneBoxModel("et0083_copy", kDuelCopyHalf, kDuelCopyHalf)},
                     {"et0062.wtb", "wtb", SolidTexture(kDuelCopyArgb)},
                     {"et007a.eff", "eff", LookedWeaponBank({0, 1}, {})}});
}

cEffectLook DuelMuzzleLook(int piece)
{
    // Beside the piece's box, outward (inside it the box would hide it).
    const cWeaponMesh& box = kWeaponSetMeshes[piece];
    // Pushes the flash away from the middle on the side where the box already is: with 0.6, a box
    // at x -0.5 flashes at -1.1 and one at 0.5 at 1.1. A box at exactly 0 goes to the positive
    // side. `piece` indexes the mesh table unchecked.
    const float out = box.at[0] < 0.0f ? -kDuelMuzzleOut : kDuelMuzzleOut;
    return {40 + piece, 255, box.bone, {box.at[0] + out, box.at[1], box.at[2]}, kDuelMuzzleRgb, kDuelMuzzleLife};
}

Bytes DuelMuzzleGunPack(bool shown)
{
    std::vector<cEffectLook> looks;
    for (int piece = 0; piece < 4; ++piece) {
        cEffectLook look = DuelMuzzleLook(piece);
        looks.push_back(look);
        // The list holds copies, so the same look can be changed and added again: piece 3 is drawn
        // for effect 43 and for effect 6, at the same place and in the same colour.
        look.effect = 2 * piece;
        looks.push_back(look);
    }
    return BuildDat({{kWeaponSetModel, "wmb", WeaponSetModel()},
                     {kWeaponSetTextures, "wtb", TextureImage()},
                     {kWeaponSetBank, "eff",
                      LookedWeaponBank({std::begin(kWeaponSetEffects), std::end(kWeaponSetEffects)}, looks, shown)},
                     {kWeaponSetCloth, "clp", WeaponSetCloth()}});
}

std::vector<cGameFile> DemoDuelFiles()
{
    // The double's own packs are not in this list; they come from DemoEm1000Files, so a duel needs
    // the files of both.
    const std::string settings = DuelSettingsText(), end = DuelEndSettingsText(), counter = DuelCounterSettingsText(),
                      down = DuelDownSettingsText(), deflect = DuelDeflectSettingsText();
    return {{kDuelCopyPackPath, DuelCopyPack()},
            {kDuelCounterSettingsName, Bytes(counter.begin(), counter.end())},
            {kDuelDeflectSettingsName, Bytes(deflect.begin(), deflect.end())},
            {kDuelSettingsName, Bytes(settings.begin(), settings.end())},
            {kDuelEndSettingsName, Bytes(end.begin(), end.end())},
            {kDuelDownSettingsName, Bytes(down.begin(), down.end())}};
}

} // namespace demodata
