#include "demodata/DemoEm0050.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoSounds.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace demodata {
namespace {

using namespace fixtures;

// Bone ids: 0 the hips, 1 the spine, 2-4 the chest, 6 the head, 9/11 and
// 15/17 the arms, 19 the hips' base, 21-23 and 26-28 the legs, 147 the
// blade, 153 the back piece, 154 and 158 the chest's points, 164 the beam.
// The head's bone stands low, at the hips' height (its helmet is drawn
// where it was, above the chest): the first damage volume, the one whose
// hits fill the stun meter, is a capsule from it to before the face, and
// there the player's strikes, which land below a unit, reach it.
constexpr cFigureBone kEm0050Bones[] = {
    {0, -1, 0.0f, 1.4f, 0.0f},    {1, 0, 0.0f, 1.8f, 0.0f},     {2, 1, 0.0f, 2.0f, 0.0f},
    {3, 1, 0.0f, 1.9f, -0.3f},    {4, 2, 0.0f, 2.4f, 0.0f},     {6, 4, 0.0f, kEm0050HeadBoneY, 0.1f},
    {9, 4, 0.7f, 2.4f, 0.0f},     {11, 9, 0.9f, 1.4f, 0.0f},    {15, 4, -0.7f, 2.4f, 0.0f},
    {17, 15, -0.9f, 1.4f, 0.0f},  {19, 0, 0.0f, 1.2f, 0.0f},    {21, 19, 0.35f, 1.2f, 0.0f},
    {22, 21, 0.35f, 0.6f, 0.0f},  {23, 22, 0.35f, 0.1f, 0.1f},  {26, 19, -0.35f, 1.2f, 0.0f},
    {27, 26, -0.35f, 0.6f, 0.0f}, {28, 27, -0.35f, 0.1f, 0.1f}, {147, 17, -0.9f, 1.2f, 0.4f},
    {153, 3, 0.0f, 2.0f, -0.5f},  {154, 4, 0.0f, 2.3f, 0.3f},   {158, 4, 0.0f, 2.2f, 0.3f},
    {164, 6, 0.0f, 2.8f, 0.4f},
};

constexpr cFigureBox kEm0050Boxes[kEm0050Meshes] = {
    {1, 0.0f, 1.8f, 0.0f, 0.45f, 0.5f, 0.3f},      // 0 the body
    {4, 0.0f, 2.3f, 0.25f, 0.3f, 0.2f, 0.08f},     // 1 the chest plate, calm
    {4, 0.0f, 2.3f, 0.27f, 0.32f, 0.22f, 0.08f},   // 2 the chest plate, active
    {3, 0.0f, 2.1f, -0.35f, 0.7f, 0.55f, 0.1f},    // 3 the back armour, wider than the body
    {6, 0.0f, 2.85f, 0.1f, 0.25f, 0.22f, 0.25f},   // 4 the helmet
    {15, -0.8f, 1.9f, 0.0f, 0.15f, 0.45f, 0.15f},  // 5 the right arm's plate
    {9, 0.8f, 1.9f, 0.0f, 0.15f, 0.45f, 0.15f},    // 6 the left arm's plate
    {26, -0.35f, 0.9f, 0.0f, 0.15f, 0.35f, 0.15f}, // 7 the right leg's plate
    {21, 0.35f, 0.9f, 0.0f, 0.15f, 0.35f, 0.15f},  // 8 the left leg's plate
    {3, 0.0f, 2.0f, -0.32f, 0.4f, 0.35f, 0.05f},   // 9 the back, broken
    {4, 0.0f, 2.3f, 0.22f, 0.25f, 0.15f, 0.05f},   // 10 the chest, calm, broken
    {4, 0.0f, 2.3f, 0.24f, 0.27f, 0.17f, 0.05f},   // 11 the chest, active, broken
    {9, 0.8f, 1.9f, 0.0f, 0.1f, 0.3f, 0.1f},       // 12 the left arm, broken
    {15, -0.8f, 1.9f, 0.0f, 0.1f, 0.3f, 0.1f},     // 13 the right arm, broken
    {21, 0.35f, 0.9f, 0.0f, 0.1f, 0.25f, 0.1f},    // 14 the left leg, broken
    {26, -0.35f, 0.9f, 0.0f, 0.1f, 0.25f, 0.1f},   // 15 the right leg, broken
    {6, 0.0f, 2.85f, 0.1f, 0.2f, 0.18f, 0.2f},     // 16 the helmet, broken
    {2, 0.0f, 2.0f, 0.0f, 0.2f, 0.2f, 0.2f},       // 17 the core
    {147, -0.9f, 1.2f, 0.6f, 0.05f, 0.05f, 0.4f},  // 18 the blade's glow
    {0, 0.0f, 1.6f, 0.2f, 0.45f, 0.6f, 0.15f},     // 19 the front half
    {0, 0.0f, 1.6f, -0.2f, 0.45f, 0.6f, 0.15f},    // 20 the back half
    {0, 0.25f, 1.6f, 0.0f, 0.22f, 0.9f, 0.3f},     // 21 the left half
    {0, -0.25f, 1.6f, 0.0f, 0.22f, 0.9f, 0.3f},    // 22 the right half
};

// The texture's two colours: the body's on the left, the back armour's
// on the right; every box at a texel's centre of one of them.
constexpr float kBodyUv[2] = {0.125f, 0.5f}, kArmourUv[2] = {0.875f, 0.5f};
constexpr int kArmourMesh = 3;

Bytes Em0050Texture()
{
    cDdsSpec spec;
    spec.width = spec.height = 4;
    Bytes dds = WriteDds(spec);
    for (int t = 0; t < 16; ++t)
        SetLE32(dds, 128 + 4 * static_cast<std::size_t>(t), t % 4 < 2 ? kEm0050Argb : kEm0050ArmourArgb);
    return WtbWriter({{dds, 0}}).bytes;
}

struct cEm0050Motion {
    const char* name;
    int frames;
    bool loop, sequence, strike;
    float forward;
    // The root's turn over the motion, radians (positive raises the yaw).
    float turn = 0.0f;
};
// The turns' quarter turn: the actions scale it to the angle they need.
constexpr float kEm0050QuarterTurn = 1.5707964f;
constexpr cEm0050Motion kEm0050Motions[] = {
    {"000", 60, true, false, false, 0.0f},  {"001", 70, false, true, false, 0.0f},
    {"010", 40, true, true, false, 0.05f},
    // The turns: 030/032 toward a lower yaw, 031/033 toward a higher one.
    {"030", 30, false, true, false, 0.0f, -kEm0050QuarterTurn}, {"031", 30, false, true, false, 0.0f, kEm0050QuarterTurn},
    {"032", 20, false, true, false, 0.0f, -kEm0050QuarterTurn}, {"033", 20, false, true, false, 0.0f, kEm0050QuarterTurn},
    {"040", 90, false, false, false, 0.0f},
    {"060", 50, false, true, true, 0.0f},   {"25b", 50, false, true, false, 0.0f},
    {"300", 40, false, true, true, 0.02f},  {"301", 40, false, true, false, 0.0f},
    {"302", 40, false, true, true, 0.08f},  {"306", 40, false, true, true, 0.0f},
    {"120", 60, false, true, false, 0.0f},  {"121", 60, false, true, false, 0.0f},
    {"122", 60, false, true, false, 0.0f},  {"123", 60, false, true, false, 0.0f},
    {"100", 40, false, true, false, 0.0f},  {"101", 40, false, true, false, 0.0f},
    {"102", 40, false, true, false, 0.0f},  {"103", 40, false, true, false, 0.0f},
    {"104", 30, false, false, false, 0.0f}, {"105", 30, false, false, false, 0.0f},
    {"106", 30, false, false, false, 0.0f}, {"107", 30, false, false, false, 0.0f},
    {"108", 30, false, true, false, 0.0f},  {"10f", 50, false, true, false, 0.0f},
    {"110", 30, false, true, false, 0.0f},  {"112", 60, true, true, false, 0.0f},
    {"113", 30, false, true, false, 0.0f},  {"115", 30, false, true, false, 0.0f},
    {"124", 60, true, false, false, 0.0f},  {"204", 40, false, true, false, 0.0f},
    {"303", 40, false, true, true, 0.0f},   {"050", 30, false, true, false, 0.0f},
    {"051", 30, false, true, false, 0.0f},  {"052", 30, false, true, false, 0.0f},
    {"053", 40, true, false, false, 0.0f},  {"109", 30, false, true, false, 0.0f},
    {"10a", 60, false, true, false, 0.0f},  {"10b", 30, false, true, false, 0.0f},
    {"10d", 40, true, false, false, 0.0f},  {"10e", 30, false, true, false, 0.0f},
    {"114", 20, false, false, false, 0.0f}, {"116", 20, false, true, false, 0.0f},
    {"117", 40, true, false, false, 0.0f},  {"118", 40, false, true, false, 0.0f},
};

// The cues the family plays.
const std::vector<std::uint32_t> kEm0050Cues = {26, 27, 28, 30, 31, 32, 35, 38, 40, 42, 43, 44,
                                          45, 47, 48, 49, 51, 62, 111, 114};

// The strikes' window: kind 1 on the blade, a sphere ahead of it.
SeqSpec Em0050Sequence(const cEm0050Motion& motion)
{
    SeqSpec s;
    if (motion.strike) {
        SeqWindowSpec w;
        w.start = 10.0f;
        w.end = float(motion.frames - 10);
        w.kind = 1;
        w.bone = 147;
        w.offset[2] = 0.5f;
        w.size[0] = 1.0f;
        w.damage = 100;
        s.windows.push_back(w);
    }
    return s;
}

// The fighting motions of the running demo (the tests' pack lacks them, so
// that their steps end at once): the dashes and circling steps, the
// charge, the beam and the other specials, the jump strikes, the holds'
// and the finisher's halves. Bit 6 windows where the actions read them,
// bit 3 the side steps' turning, strike windows of kind 1 on the blade.
struct cEm0050FightMotion {
    const char* name;
    int frames;
    bool loop, strike;
    float forward, sideways;
    float bit6From, bit6To;
};
constexpr float kNoBit = -1.0f;
constexpr cEm0050FightMotion kEm0050FightMotions[] = {
    {"253", 16, false, false, 0.0f, -0.12f, kNoBit, kNoBit}, {"257", 16, false, false, 0.0f, 0.12f, kNoBit, kNoBit},
    {"255", 20, false, false, 0.0f, -0.15f, 4.0f, 14.0f},    {"259", 20, false, false, 0.0f, 0.15f, 4.0f, 14.0f},
    {"256", 16, false, false, 0.0f, 0.0f, kNoBit, kNoBit},   {"25a", 16, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"020", 20, false, false, 0.2f, 0.0f, 4.0f, 16.0f},      {"021", 20, false, false, 0.2f, 0.0f, 4.0f, 16.0f},
    {"022", 20, false, false, -0.2f, 0.0f, 4.0f, 16.0f},     {"220", 20, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"200", 30, false, false, 0.05f, 0.0f, kNoBit, kNoBit},  {"201", 30, true, true, 0.25f, 0.0f, kNoBit, kNoBit},
    {"202", 30, false, true, 0.1f, 0.0f, kNoBit, kNoBit},    {"203", 40, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"210", 60, false, false, 0.0f, 0.0f, 20.0f, 50.0f},     {"230", 40, false, false, 0.0f, 0.0f, 15.0f, 30.0f},
    {"240", 30, false, true, 0.0f, 0.0f, kNoBit, kNoBit},    {"241", 30, false, true, 0.0f, 0.0f, kNoBit, kNoBit},
    {"250", 40, false, true, 0.0f, 0.0f, 10.0f, 30.0f},      {"002", 60, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"304", 40, false, true, 0.05f, 0.0f, kNoBit, kNoBit},   {"305", 40, false, true, 0.15f, 0.0f, kNoBit, kNoBit},
    {"541", 30, false, false, 0.0f, 0.0f, kNoBit, kNoBit},   {"542", 30, true, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"543", 30, true, false, 0.0f, 0.0f, kNoBit, kNoBit},    {"544", 40, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"545", 30, false, false, 0.0f, 0.0f, kNoBit, kNoBit},   {"54a", 30, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"54b", 30, true, false, 0.0f, 0.0f, kNoBit, kNoBit},    {"54c", 40, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"550", 30, false, false, 0.0f, 0.0f, kNoBit, kNoBit},   {"551", 30, true, false, 0.0f, 0.0f, kNoBit, kNoBit},
    {"552", 30, false, false, 0.0f, 0.0f, kNoBit, kNoBit},   {"553", 40, false, false, 0.0f, 0.0f, kNoBit, kNoBit},
};

struct cTakedownMotion {
    int number, frames;
};
constexpr cTakedownMotion kEm0050TakedownMotions[] = {{0x590, 30}, {0x591, 90}, {0x592, 40}};

} // namespace

std::vector<DatMember> Em0050FightMembers()
{
    std::vector<DatMember> members;
    char name[32];
    for (const cEm0050FightMotion& m : kEm0050FightMotions) {
        cEnemyMotionRow row{0x100, m.frames, m.loop, m.forward, 0, 0, 0};
        row.sideways = m.sideways;
        std::snprintf(name, sizeof name, "em0050_%s.mot", m.name);
        members.push_back({name, "mot", FamilyMotionImage(row)});
        SeqSpec seq = Em0050Sequence(cEm0050Motion{m.name, m.frames, m.loop, true, m.strike, m.forward});
        if (m.bit6From >= 0.0f) {
            SeqFlagWindowSpec w;
            w.start = m.bit6From;
            w.end = m.bit6To;
            w.a = 0x80000000u >> 6;
            seq.flagWindows.push_back(w);
        }
        if (m.sideways != 0.0f) {
            SeqFlagWindowSpec w;
            w.start = 0.0f;
            w.end = float(m.frames);
            w.a = 0x80000000u >> 3;
            seq.flagWindows.push_back(w);
        }
        std::snprintf(name, sizeof name, "em0050_%s_0.seq", m.name);
        members.push_back({name, "seq", WriteSeq(seq)});
    }
    // The player's halves of its takedown (302): the opening, the mash
    // (its end brings the blow) and the blow.
    for (const auto& [number, frames] : kEm0050TakedownMotions)
        AddMotionMembers(members, number, BareMotion(frames, false), WriteSeq(SeqSpec{}), 1);
    return members;
}

Bytes Em0050Model(const std::vector<int>& boneIds, int meshes)
{
    std::vector<cFigureBone> bones;
    for (const cFigureBone& b : kEm0050Bones)
        if (boneIds.empty() || std::find(boneIds.begin(), boneIds.end(), b.id) != boneIds.end())
            bones.push_back(b);
    float uvs[kEm0050Meshes][2];
    for (int i = 0; i < kEm0050Meshes; ++i) {
        const float* uv = i == kArmourMesh ? kArmourUv : kBodyUv;
        uvs[i][0] = uv[0], uvs[i][1] = uv[1];
    }
    return BoxFigure(bones, kEm0050Boxes, std::clamp(meshes, 0, kEm0050Meshes), "em0050_", uvs);
}

Bytes Em0050PackWith(Bytes model, const char* name)
{
    const std::string base = name;
    return BuildDat({{base + ".wmb", "wmb", std::move(model)}, {base + ".wtb", "wtb", Em0050Texture()}});
}

Bytes Em0050Pack()
{
    return Em0050PackWith(Em0050Model());
}

Bytes Em005fPack(bool motions, std::vector<DatMember> extra)
{
    Ef2Spec bank;
    bank.textures = {{0, SolidTexture(0xFFFFFFFFu)}};
    std::vector<cEffectLook> looks;
    for (int n : kEm0050ChargeEffects)
        looks.push_back({n, 255, kEm0050ChargeBone, {kEm0050ChargeAt[0], kEm0050ChargeAt[1], kEm0050ChargeAt[2]},
                         kEm0050ChargeRgb, 600});
    for (std::uint32_t key = 0; key <= 170; ++key)
        if (std::find(std::begin(kEm0050ChargeEffects), std::end(kEm0050ChargeEffects), int(key)) !=
            std::end(kEm0050ChargeEffects))
            bank.effects1.push_back(LookedEffect(int(key), looks));
        else
            bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{{"em0050.eff", "eff", BuildEf2(bank)}};
    if (Bytes cues = DemoSwishCueTable("em0050", kEm0050Cues); !cues.empty())
        members.push_back({"em0050.sdx", "sdx", std::move(cues)});
    if (motions) {
        char name[32];
        for (int i = 0; i < static_cast<int>(sizeof kEm0050Motions / sizeof kEm0050Motions[0]); ++i) {
            const cEm0050Motion& m = kEm0050Motions[i];
            cEnemyMotionRow row{i, m.frames, m.loop, m.forward, 0, 0, 0};
            row.turn = m.turn;
            std::snprintf(name, sizeof name, "em0050_%s.mot", m.name);
            const std::string motionName = name;
            if (std::any_of(extra.begin(), extra.end(), [&](const DatMember& x) { return x.name == motionName; }))
                continue;
            members.push_back({name, "mot", FamilyMotionImage(row)});
            if (m.sequence) {
                std::snprintf(name, sizeof name, "em0050_%s_0.seq", m.name);
                members.push_back({name, "seq", WriteSeq(Em0050Sequence(m))});
            }
        }
    }
    for (DatMember& x : extra)
        members.push_back(std::move(x));
    return BuildDat(members);
}

Bytes Wp0201Pack()
{
    const std::vector<cFigureBone> bone = {{0, -1, 0.0f, 0.0f, 0.0f}};
    constexpr cFigureBox kPlate[] = {{0, 0.0f, 0.0f, 0.0f, 0.12f, 0.12f, 0.04f}};
    return BuildDat({{"wp0201.wmb", "wmb", BoxFigure(bone, kPlate, 1, "plate")},
                     {"wp0201.wtb", "wtb", TextureImage()}});
}

EtbSetSpec Em0050Set()
{
    // The entry's own position and yaw (not the set's points): facing -z,
    // toward the start (the yaw in steps of 2 degrees).
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    constexpr float kFacingStart = 3.14159265f;
    constexpr std::int8_t kFacingStartSteps = 90;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0050Set);
    const D3DXVECTOR3 at(kEm0050At[0], kEm0050At[1], kEm0050At[2]);
    s.volumeA = TriggerSphere(at, kEm0050AreaRadius);
    s.volumeB = TriggerSphere(at, kEm0050ArmRadius);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20050;
    e.flags = kOwnPlacement;
    e.variant = 4;
    e.position = D3DXVECTOR3(kEm0050At[0], kEm0050At[1], kEm0050At[2]);
    e.yaw = kFacingStartSteps;
    e.euler[1] = kFacingStart;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0050At[0], kEm0050At[1], kEm0050At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

int Em0050TapFrame(int tap)
{
    const int string = tap / kEm0050StringTaps, within = tap % kEm0050StringTaps;
    return kEm0050FirstTap + (string * (kEm0050StringTaps + kEm0050StringGap) + within) * kEm0050TapStride;
}

std::string Em0050SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[128];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_PAD] %d %d 0 0 -1", kEm0050Set, kEm0050WalkFrom,
                  kEm0050WalkFrames);
    text += line;
    for (int i = 0; i < kEm0050Taps; ++i) {
        std::snprintf(line, sizeof line, ", %d %d %x 0 0", Em0050TapFrame(i), kEm0050TapFrames, kEm0050HandBit);
        text += line;
    }
    for (int d = 0; d < kEm0050DrawOuts; ++d) {
        const int away = kEm0050AwayFrom + d * kEm0050DrawOutStride;
        std::snprintf(line, sizeof line, ", %d %d 0 0 1", away, kEm0050AwayFrames);
        text += line;
        for (int i = 0; i < kEm0050BackPulls; ++i) {
            std::snprintf(line, sizeof line, ", %d %d 0 %.1f -1", away + kEm0050BackAfter + i * kEm0050PullStride,
                          kEm0050PullFrames, static_cast<double>(kEm0050BackSideways));
            text += line;
        }
    }
    return text + "\n";
}

std::string Em0050FinisherSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[128];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_GAUGE] %d\n[DEV_PAD] %d %d 0 0 -1", kEm0050Set,
                  kEm0050Gauge, kEm0050WalkFrom, kEm0050WalkFrames);
    text += line;
    for (int i = 0; i < kEm0050FinisherTaps; ++i) {
        std::snprintf(line, sizeof line, ", %d %d %x 0 0", Em0050TapFrame(i), kEm0050TapFrames, kEm0050HandBit);
        text += line;
    }
    for (int t = 0; t < kEm0050Takedowns; ++t)
        for (int i = 0; i < (t == 0 ? kEm0050FirstPrompts : kEm0050Prompts); ++i) {
            std::snprintf(line, sizeof line, ", %d %d %x 0 0",
                          kEm0050FirstPrompt + t * kEm0050TakedownStride + i * kEm0050PromptStride,
                          kEm0050PromptFrames, kEm0050PromptBits);
            text += line;
        }
    return text + "\n";
}

std::vector<cGameFile> DemoEm0050Files()
{
    const std::string settings = Em0050SettingsText(), finisher = Em0050FinisherSettingsText();
    return {{kEm0050PackPath, Em0050Pack()},
            {kEm005fPackPath, Em005fPack(true, Em0050FightMembers())},
            {kWp0201PackPath, Wp0201Pack()},
            {kEm0050SettingsName, Bytes(settings.begin(), settings.end())},
            {kEm0050FinisherSettingsName, Bytes(finisher.begin(), finisher.end())}};
}

} // namespace demodata
