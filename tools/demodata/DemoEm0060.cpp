#include "demodata/DemoEm0060.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoSounds.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

// A bone: its id, its parent's id (-1: the root) and where it stands; 5
// the head, 65-67 the weapon hands.
constexpr cFigureBone kEm0060Bones[] = {
    {0, -1, 0.0f, 1.2f, 0.0f},  {4, 0, 0.0f, 1.6f, 0.0f},   {5, 4, 0.0f, 2.0f, 0.1f},    {14, 0, 0.0f, 0.7f, 0.0f},
    {65, 0, 0.7f, 1.4f, 0.2f}, {66, 0, -0.7f, 1.4f, 0.2f}, {67, 0, 0.0f, 1.5f, -0.5f},
};

// Mesh n: a box on a bone (by id), its centre and half sizes.
constexpr cFigureBox kEm0060Boxes[kEm0060Meshes] = {
    {0, 0.0f, 1.2f, 0.0f, 0.45f, 0.4f, 0.3f},   {4, 0.0f, 1.7f, 0.0f, 0.3f, 0.2f, 0.25f},
    {5, 0.0f, 2.0f, 0.1f, 0.2f, 0.2f, 0.2f},    {14, 0.0f, 0.7f, 0.0f, 0.2f, 0.3f, 0.2f},
    {65, 0.7f, 1.4f, 0.2f, 0.15f, 0.15f, 0.3f}, {66, -0.7f, 1.4f, 0.2f, 0.15f, 0.15f, 0.3f},
    {67, 0.0f, 1.5f, -0.5f, 0.3f, 0.1f, 0.15f}, {0, 0.0f, 0.9f, -0.3f, 0.25f, 0.1f, 0.1f},
};

// The motions: number (as the member name spells it, in hex), frames,
// loop, the sequence's flag windows and the kinds of its strike windows (on
// bone 0, frames 2 to 20: a sphere 2.5 ahead of size 3.5, that reaches down
// to the player's parry sphere from where it hovers on appearing, some 4.7
// away). Seq bit 3 turns an attack, bit 6
// fires its shots or chains it, bit 4 lets a decision cut it short.
constexpr float kStrikeAhead = 2.5f, kStrikeRadius = 3.5f;
struct cEm0060Motion {
    int number, frames;
    bool loop;
    std::vector<SeqFlagWindowSpec> flags;
    std::vector<std::int16_t> strikes = {};
};
// Seq bit n of flag word A (bit 0 the word's top bit).
constexpr std::uint32_t SeqBit(int n)
{
    return 0x80000000u >> n;
}

const std::vector<cEm0060Motion>& Em0060Motions()
{
    constexpr std::uint32_t kTurn = SeqBit(3), kFire = SeqBit(6), kHidden = SeqBit(7), kNoHits = SeqBit(8);
    static const std::vector<cEm0060Motion> motions = {
        {0x000, 40, true, {}},
        {0x001, kEm0060AppearFrames, false, {{0.0f, 10.0f, kNoHits, 0}}},
        {0x002, 20, false, {}},
        {0x003, 20, false, {}},
        {0x004, kEm0060VanishFrames, false, {{0.0f, 20.0f, kNoHits, 0}, {10.0f, 20.0f, kHidden, 0}}},
        {0x005, 20, true, {}},
        {0x006, 20, false, {}},
        {0x020, 40, true, {}},
        {0x021, 20, false, {{5.0f, 15.0f, kFire, 0}}},
        {0x022, 30, false, {{0.0f, 20.0f, kFire, 0}}},
        {0x023, 20, false, {}},
        {0x050, 30, false, {}},
        {0x051, 20, false, {}},
        {0x052, 20, false, {}},
        {0x053, 20, false, {}},
        {0x054, 20, false, {}},
        {0x055, 20, false, {}},
        {0x060, 40, true, {}},
        {0x072, 20, false, {}},
        {0x100, 40, false, {{0.0f, 10.0f, kTurn, 0}, {12.0f, 30.0f, kFire, 0}}},
        {0x101, 40, false, {{10.0f, 14.0f, kFire, 0}}},
        {0x103, 30, false, {{0.0f, 10.0f, kTurn, 0}}, {0, 1}},
        {0x106, 30, false, {{0.0f, 10.0f, kTurn, 0}, {24.0f, 28.0f, kFire, 0}}, {2}},
        {0x107, 30, false, {{0.0f, 10.0f, kTurn, 0}}, {1}},
        {0x109, 60, false, {{10.0f, 50.0f, kFire, 0}}},
    };
    return motions;
}

const std::vector<std::uint32_t> kEm0060Cues = {2, 9, 10, 13, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 28, 29, 30, 32, 33};

} // namespace

Bytes Em0060Model(const std::vector<int>& boneIds)
{
    std::vector<cFigureBone> bones;
    for (const cFigureBone& b : kEm0060Bones)
        if (std::find(boneIds.begin(), boneIds.end(), b.id) != boneIds.end())
            bones.push_back(b);
    return BoxFigure(bones, kEm0060Boxes, kEm0060Meshes, "em0060_");
}

Bytes Em0060PackWith(Bytes model)
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 40; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{{"em0060.wmb", "wmb", std::move(model)},
                                   {"em0060.wtb", "wtb", SolidTexture(kEm0060Argb)},
                                   {"em0060.eff", "eff", BuildEf2(bank)}};
    if (Bytes cues = DemoSwishCueTable("em0060", kEm0060Cues); !cues.empty())
        members.push_back({"em0060.sdx", "sdx", std::move(cues)});
    char name[32];
    for (const cEm0060Motion& m : Em0060Motions()) {
        cEnemyMotionRow row{m.number, m.frames, m.loop, 0.0f, 0, 0, 0};
        std::snprintf(name, sizeof name, "em0060_%03x.mot", m.number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
        if (!m.flags.empty() || !m.strikes.empty()) {
            SeqSpec s;
            s.flagWindows = m.flags;
            for (std::int16_t kind : m.strikes) {
                SeqWindowSpec w;
                w.start = float(kEm0060StrikeFrom);
                w.end = float(kEm0060StrikeTo);
                w.kind = kind;
                w.bone = 0;
                w.offset[2] = kStrikeAhead;
                w.size[0] = kStrikeRadius;
                w.damage = 100;
                s.windows.push_back(w);
            }
            std::snprintf(name, sizeof name, "em0060_%03x_0.seq", m.number);
            members.push_back({name, "seq", WriteSeq(s)});
        }
    }
    return BuildDat(members);
}

Bytes Em0060Pack()
{
    return Em0060PackWith(Em0060Model());
}

EtbSetSpec Em0060Set()
{
    // The entry's own position and yaw (not the set's points): facing -z,
    // toward the start (the yaw in steps of 2 degrees).
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0060Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20060;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm0060At[0], kEm0060At[1], kEm0060At[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0060At[0], kEm0060At[1], kEm0060At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0060SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[32];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0060Set);
    return text + line;
}

std::vector<cGameFile> DemoEm0060Files()
{
    const std::string settings = Em0060SettingsText();
    return {{kEm0060PackPath, Em0060Pack()}, {kEm0060SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
