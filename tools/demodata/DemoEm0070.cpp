#include "demodata/DemoEm0070.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPadScript.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>

namespace demodata {
namespace {

// The skeleton: a spine (0-6, 6 the head), arms (11-15 and 18-22, 23 the
// weapon hand, 7 above the head), legs (24-29 and 32-36), the back
// pieces' bones 81 and 82 and the aim bone 93.
cFigureBone BoneOf(int id)
{
    if (id <= 6)
        return {id, id - 1, 0.0f, 1.0f + 0.25f * static_cast<float>(id), 0.0f};
    if (id <= 10)
        return {id, 6, 0.0f, 2.8f, 0.0f};
    if (id <= 17)
        return {id, id == 11 ? 5 : id - 1, 0.4f + 0.2f * static_cast<float>(id - 11), 2.0f, 0.0f};
    if (id <= 23)
        return {id, id == 18 ? 5 : id - 1, -0.4f - 0.2f * static_cast<float>(id - 18), 2.0f, 0.0f};
    if (id <= 31)
        return {id, id == 24 ? 0 : id - 1, 0.3f, 1.0f - 0.15f * static_cast<float>(id - 24), 0.0f};
    if (id <= 36)
        return {id, id == 32 ? 0 : id - 1, -0.3f, 1.0f - 0.2f * static_cast<float>(id - 32), 0.0f};
    if (id == 81 || id == 82)
        return {id, 3, id == 81 ? 0.3f : -0.3f, 1.9f, -0.4f};
    return {id, 0, 0.0f, 1.5f, 0.0f};
}

// Mesh n sits on a bone of its armour group: body 0-2 the chest, 3-8 and
// 15-20, 25-28, 33-38 the back pieces' plates, 9-14 and 29-32 the arms,
// 39-45 the head and shoulders.
int MeshBone(int n)
{
    if (n <= 2 || n == 44)
        return 4;
    if (n <= 5 || (n >= 15 && n <= 19 && n % 2 == 1) || n == 25 || n == 26 || n == 33 || n == 35 || n == 37)
        return 81;
    if (n <= 8 || (n >= 16 && n <= 20) || n == 27 || n == 28 || n == 34 || n == 36 || n == 38)
        return 82;
    if (n <= 11 || n == 29 || n == 30)
        return 13;
    if (n <= 14 || n == 31 || n == 32)
        return 20;
    if (n >= 39)
        return 6;
    return n <= 24 ? 3 : 27;
}

struct cEm0070MotionRow {
    char pack;
    int number;
    bool loop;
    // Units a frame the root walks ahead over 40 frames and its turn over
    // them (radians); both 0 a still motion.
    float forward = 0.0f;
    float turn = 0.0f;
    // The walk's two sequences ("_0", "_1"): the choice (flag A4) in the
    // cycle's last ten frames.
    bool walkSequences = false;
};
constexpr float kQuarterTurn = 1.5707964f;
constexpr int kAttackFrames = 40;
constexpr int kPlayerPairedFrames = 20;
// Flag n of a word is its bit 31 - n.
constexpr std::uint32_t Em0070SeqFlag(int n)
{
    return 0x80000000u >> n;
}

// The one table of the holders' motions; later actions add their rows.
constexpr cEm0070MotionRow kMotionRows[] = {
    {'f', 0x000, true}, {'f', 0x002, true}, {'f', 0x003, true}, {'f', 0x02b, true}, {'e', 0x010, true},
    // Idle without the weapon, the walk cycles and their turn layers, the
    // four turns.
    {'e', 0x03a, true}, {'e', 0x040, false, 0.06f, 0.0f, true}, {'e', 0x041, false, 0.06f, 0.0f, true},
    {'e', 0x042, true}, {'e', 0x043, true}, {'e', 0x044, true}, {'e', 0x045, true},
    {'e', 0x050, false, 0.0f, -kQuarterTurn}, {'e', 0x051, false, 0.0f, kQuarterTurn},
    {'e', 0x052, false, 0.0f, -kQuarterTurn}, {'e', 0x053, false, 0.0f, kQuarterTurn},
    // The threat, the fall, the landing, the jump's three parts, the roar.
    {'e', 0x001, false}, {'e', 0x02d, true}, {'e', 0x02f, false}, {'e', 0x054, false}, {'e', 0x055, true},
    {'e', 0x056, false}, {'e', 0x340, false},
    // The entrances B (the rush) and C.
    {'e', 0x02c, false}, {'e', 0x02a, false},
    // The warp out and in.
    {'e', 0x033, false}, {'e', 0x034, false},
    // The attacks' turn layers and the sky strikes' held middle.
    {'f', 0x075, true}, {'f', 0x076, true}, {'e', 0x078, true}, {'e', 0x079, true}, {'e', 0x081, true},
    {'e', 0x082, true}, {'e', 0x07d, false},
    // The stun's starts, loop, hit and recovery; the heavy hits; the flinches.
    {'e', 0x100, false}, {'e', 0x101, false}, {'e', 0x102, false}, {'e', 0x103, true}, {'e', 0x108, false},
    {'e', 0x119, false}, {'e', 0x105, false}, {'e', 0x117, false}, {'e', 0x113, false}, {'e', 0x114, false},
    {'e', 0x115, false}, {'e', 0x116, false},
    // The knock-away and its slam, the slide, the caught ending.
    {'e', 0x107, false}, {'e', 0x214, true}, {'e', 0x230, false},
    // The grab's four reaches and their lifts.
    {'e', 0x600, false}, {'e', 0x601, false}, {'e', 0x602, false}, {'e', 0x603, false}, {'e', 0x604, false},
    {'e', 0x605, false}, {'e', 0x607, false}, {'e', 0x608, false},
    // The hold's seizing and struggle, its balance layer and its endings 3.
    {'e', 0x60e, false}, {'e', 0x606, true}, {'e', 0x60b, true}, {'e', 0x60a, false},
    // The armour-loss pieces: falling, burning and split.
    {'e', 0x136, false}, {'e', 0x137, false}, {'e', 0x138, false}, {'e', 0x139, false}, {'e', 0x13a, false},
    {'e', 0x13b, false}, {'e', 0x13c, false}, {'e', 0x13d, false}, {'e', 0x203, false}, {'e', 0x204, false},
    {'e', 0x21a, false}, {'e', 0x21b, false},
    // The fusion's waits, failure and the partners' motions.
    {'e', 0x326, true}, {'e', 0x32e, false}, {'e', 0x328, false}, {'e', 0x329, true}, {'e', 0x32b, false},
    {'e', 0x32c, true}, {'e', 0x32f, false}, {'e', 0x330, false}, {'e', 0x332, false}, {'e', 0x333, false},
    // The paired throw and the prop mash: the waits and the blows.
    {'e', 0x200, false}, {'e', 0x201, false}, {'e', 0x202, true}, {'e', 0x205, false}, {'e', 0x210, false},
    {'e', 0x211, true}, {'e', 0x213, false}, {'e', 0x214, false}, {'e', 0x215, false}, {'e', 0x216, false},
    {'e', 0x217, true}, {'e', 0x218, false}, {'e', 0x219, false}, {'e', 0x220, false}, {'e', 0x221, false},
    {'e', 0x222, false},
};

// The set pieces' motions with one "_0.seq": 40 frames with a flag window
// over frames 10-30 (the ending's self-damage and the display's rage, A6;
// the fusion's drawing in, B18; the growth, A6).
struct cFlaggedRow {
    int number;
    std::uint32_t a, b;
};
constexpr cFlaggedRow kFlaggedRows[] = {
    {0x609, Em0070SeqFlag(6), 0}, {0x324, Em0070SeqFlag(6), 0}, {0x325, 0, 0},
    {0x327, 0, Em0070SeqFlag(18)}, {0x334, Em0070SeqFlag(6), 0}, {0x32a, 0, Em0070SeqFlag(18)},
    {0x32d, 0, Em0070SeqFlag(18)},
};

// The attacks: 40 frames, a little forward, with the sequences they play
// (bit k: "_k.seq"). Each sequence turns toward the player (flag A3) in
// frames 0-20, strikes with the hand (a window on bone 23) in 10-24 under
// armour (A17) and the offer window (A22), sparks (A6) there, opens the
// cancel (A2) in 28-36, and marks its variant k as flag A(48 + k).
struct cAttackRow {
    char pack;
    int number;
    std::uint32_t sequences;
};
constexpr cAttackRow kAttackRows[] = {
    {'f', 0x070, 0xf}, {'f', 0x071, 0xf}, {'e', 0x077, 0x1}, {'e', 0x087, 0x7}, {'e', 0x07a, 0x3},
    {'e', 0x072, 0xf}, {'e', 0x073, 0xf}, {'e', 0x074, 0xf}, {'e', 0x07b, 0x1}, {'e', 0x07c, 0x1},
    {'e', 0x07e, 0x1}, {'e', 0x083, 0x3}, {'e', 0x084, 0x3}, {'e', 0x085, 0x3}, {'e', 0x086, 0x3},
    {'e', 0x118, 0x1},
};

// The knock-away: its body strikes (flag A2) over frames 5-30 of 40, the
// frames its slam is tested in.
fixtures::Bytes KnockAwaySequence()
{
    fixtures::SeqSpec s;
    s.flagWindows.push_back({5.0f, 30.0f, Em0070SeqFlag(2), 0});
    return fixtures::WriteSeq(s);
}

fixtures::Bytes AttackSequence(int variant)
{
    fixtures::SeqSpec s;
    fixtures::SeqWindowSpec w;
    w.start = 10.0f;
    w.end = 24.0f;
    w.kind = 0;
    w.bone = 23;
    w.size[0] = 1.2f;
    w.damage = 60;
    s.windows.push_back(w);
    s.flagWindows.push_back({0.0f, 20.0f, Em0070SeqFlag(3), 0});
    s.flagWindows.push_back({10.0f, 24.0f, Em0070SeqFlag(17) | Em0070SeqFlag(22) | Em0070SeqFlag(6), 0});
    s.flagWindows.push_back({28.0f, 36.0f, Em0070SeqFlag(2), 0});
    s.flagWindows.push_back({0.0f, float(kAttackFrames), 0, Em0070SeqFlag(16 + variant)});
    return fixtures::WriteSeq(s);
}

} // namespace

std::vector<int> Em0070BoneIds()
{
    std::vector<int> ids;
    for (int i = 0; i <= 36; ++i)
        ids.push_back(i);
    ids.insert(ids.end(), {81, 82, 93});
    return ids;
}

fixtures::Bytes Em0070Model(const std::vector<int>& boneIds)
{
    std::vector<cFigureBone> bones;
    for (int id : boneIds)
        bones.push_back(BoneOf(id));
    cFigureBox boxes[kEm0070Meshes];
    for (int n = 0; n < kEm0070Meshes; ++n) {
        const cFigureBone b = BoneOf(MeshBone(n));
        const float spread = 0.02f * static_cast<float>(n % 5);
        boxes[n] = {b.id, b.x, b.y + spread, b.z, 0.22f, 0.18f, 0.2f};
    }
    return BoxFigure(bones, boxes, kEm0070Meshes, "em0070_");
}

fixtures::Bytes Em0070Pack(const char* name, fixtures::Bytes model)
{
    const std::string n(name);
    return fixtures::BuildDat({{n + ".wmb", "wmb", std::move(model)}, {n + ".wtb", "wtb", SolidTexture(kEm0070Argb)}});
}

fixtures::Bytes Em007xPack(char letter)
{
    std::vector<fixtures::DatMember> members;
    if (letter == 'f')
        members.push_back({"em0070.eff", "eff", WeaponBank({0, 1})});
    for (const cEm0070MotionRow& row : kMotionRows) {
        if (row.pack != letter)
            continue;
        char member[32];
        std::snprintf(member, sizeof member, "em0070_%03x.mot", row.number);
        const bool moves = row.forward != 0.0f || row.turn != 0.0f;
        members.push_back({member, "mot",
                           moves ? FamilyMotionImage({row.number, kAttackFrames, row.loop, row.forward, 0, 0.0f, 0.0f,
                                                      1, 0.0f, row.turn})
                                 : pickup_demo::StillMotion(row.loop)});
        if (row.walkSequences)
            for (int k = 0; k < 2; ++k) {
                std::snprintf(member, sizeof member, "em0070_%03x_%d.seq", row.number, k);
                fixtures::SeqSpec walk;
                walk.flagWindows.push_back({30.0f, float(kAttackFrames), Em0070SeqFlag(4), 0});
                members.push_back({member, "seq", fixtures::WriteSeq(walk)});
            }
    }
    if (letter == 'e')
        for (const cFlaggedRow& row : kFlaggedRows) {
            char member[32];
            std::snprintf(member, sizeof member, "em0070_%03x.mot", row.number);
            members.push_back(
                {member, "mot", FamilyMotionImage({row.number, kAttackFrames, false, 0.0f, 0, 0.0f, 0.0f})});
            std::snprintf(member, sizeof member, "em0070_%03x_0.seq", row.number);
            fixtures::SeqSpec flagged;
            flagged.flagWindows.push_back({10.0f, 30.0f, row.a, row.b});
            members.push_back({member, "seq", fixtures::WriteSeq(flagged)});
        }
    // The player's side of the paired throw (304) from the demo player's
    // set: the opening, the first pull, the mash and the throw, still poses
    // of kPlayerPairedFrames with an empty sequence each.
    if (letter == 'e')
        for (int number = 0x570; number <= 0x573; ++number) {
            char member[32];
            std::snprintf(member, sizeof member, "pl0010_%03x.mot", static_cast<unsigned>(number));
            members.push_back({member, "mot", FamilyMotionImage({number, kPlayerPairedFrames, false, 0.0f, 0, 0.0f, 0.0f})});
            std::snprintf(member, sizeof member, "pl0010_%03x_0.seq", static_cast<unsigned>(number));
            members.push_back({member, "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
        }
    if (letter == 'e') {
        members.push_back({"em0070_106.mot", "mot", FamilyMotionImage({0x106, kAttackFrames, false, 0.05f, 0, 0.0f, 0.0f})});
        members.push_back({"em0070_106_0.seq", "seq", KnockAwaySequence()});
    }
    for (const cAttackRow& row : kAttackRows) {
        if (row.pack != letter)
            continue;
        char member[32];
        std::snprintf(member, sizeof member, "em0070_%03x.mot", row.number);
        members.push_back({member, "mot", FamilyMotionImage({row.number, kAttackFrames, false, 0.02f, 0, 0.0f, 0.0f})});
        for (int k = 0; k < 4; ++k)
            if ((row.sequences & (1u << k)) != 0) {
                std::snprintf(member, sizeof member, "em0070_%03x_%d.seq", row.number, k);
                members.push_back({member, "seq", AttackSequence(k)});
            }
    }
    return fixtures::BuildDat(members);
}

fixtures::Bytes Em0070HeadPack(const char* name)
{
    const std::string n(name);
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    const cFigureBox boxes[2] = {{0, 0.0f, 0.25f, 0.0f, 0.3f, 0.3f, 0.3f}, {0, 0.0f, 0.25f, 0.0f, 0.32f, 0.2f, 0.32f}};
    return fixtures::BuildDat({{n + ".wmb", "wmb", BoxFigure(bones, boxes, 2, "head_")},
                               {n + ".wtb", "wtb", SolidTexture(kEm0070HeadArgb)}});
}

fixtures::EtbSetSpec Em0070Set()
{
    // The entries' own positions and yaws (not the set's points): facing -z,
    // toward the start (the yaw in steps of 2 degrees).
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    constexpr std::uint32_t kIds[5] = {0x20070, 0x20070, 0x20073, 0x20073, 0x20073};
    fixtures::EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0070Set);
    s.volumeA = fixtures::TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = s.volumeA;
    s.volumeC = s.volumeA;
    std::vector<fixtures::EtbEntrySpec> entries;
    for (int i = 0; i < 5; ++i) {
        fixtures::EtbEntrySpec e;
        e.objectId = kIds[i];
        e.flags = kOwnPlacement;
        e.variant = 1;
        e.position = D3DXVECTOR3(kEm0070At[i][0], kEm0070At[i][1], kEm0070At[i][2]);
        e.yaw = 90;
        e.euler[1] = 3.14159265f;
        entries.push_back(e);
        s.points.push_back({e.position, 0});
    }
    fixtures::EtbSameEntries(s, entries);
    s.limits = {5, 5, 5, 5, 5};
    return s;
}

std::string Em0070StrikeScript()
{
    std::vector<cPadStep> pad;
    for (int i = 0; i < kEm0070Strikes; ++i) {
        const int at = kEm0070FirstStrike + i * kEm0070StrikeStride;
        pad.push_back({at, 4, kEm0070StrikeBit, 0.0f, 0.0f});
        pad.push_back({at + kEm0070StrikeStride / 2, 2, kEm0070PromptBits, 0.0f, 0.0f});
    }
    return PadScriptText(pad);
}

std::string Em0070SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[32];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0070Set);
    return text + line + Em0070StrikeScript();
}

fixtures::EtbSetSpec Em0070FinisherSet()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    fixtures::EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0070FinisherSet);
    s.volumeA = fixtures::TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = s.volumeA;
    s.volumeC = s.volumeA;
    fixtures::EtbEntrySpec e;
    e.objectId = 0x20070;
    e.flags = kOwnPlacement;
    e.variant = 1;
    e.position = D3DXVECTOR3(kEm0070FinisherAt[0], kEm0070FinisherAt[1], kEm0070FinisherAt[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    fixtures::EtbSameEntries(s, {e});
    s.points = {{e.position, 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0070FinisherSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[128];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_HIT] %d %d %x\n", kEm0070FinisherSet, kEm0070WearFrame,
                  kEm0070WearHit, 0x20070u);
    return text + line + Em0070StrikeScript();
}

std::vector<cGameFile> DemoEm0070Files()
{
    const std::string settings = Em0070SettingsText();
    const std::string finisher = Em0070FinisherSettingsText();
    return {{"data/em/em0070.dat", Em0070Pack()},
            {"data/em/em0073.dat", Em0070Pack("em0073")},
            {"data/em/em007e.dat", Em007xPack('e')},
            {"data/em/em007f.dat", Em007xPack('f')},
            {"data/wp/wp0141.dat", Em0070HeadPack("wp0141")},
            {"data/wp/wp0143.dat", Em0070HeadPack("wp0143")},
            {kEm0070SettingsName, fixtures::Bytes(settings.begin(), settings.end())},
            {kEm0070FinisherSettingsName, fixtures::Bytes(finisher.begin(), finisher.end())}};
}

} // namespace demodata
