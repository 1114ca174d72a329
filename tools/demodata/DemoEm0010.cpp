/*
 * Generates a drone enemy's demo data in memory: box models in two sizes, textures, motions with
 * sequences, effect banks, an enemy set and a settings text. Constant tables describe bones, boxes
 * and motions; Em0010Model turns the first two into a WMB image, and Em0013PackWith joins two such
 * images with the motions in one DAT. The header's placement table feeds both the set and the
 * scripted lines of the settings, so their ids agree. DemoEm0010Files gathers the results under
 * their paths.
 */
#include "demodata/DemoEm0010.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

// A bone of the drone: its id, its parent's id (-1: the root) and where it
// stands (small size; the large one is 1.6 times it). 0 the core, 6 the
// muzzle, 12-16 the fins, 17 the weapon's.
struct cDroneBone {
    int id, parent;
    float x, y, z;
};
// Positions are absolute, at the small size. Bones 6, 14 and 17 carry no box in kDroneBoxes.
constexpr cDroneBone kDroneBones[] = {
    {0, -1, 0.0f, 0.0f, 0.0f},   {6, 0, 0.0f, 0.0f, 0.6f},   {12, 0, 0.5f, 0.0f, 0.0f},
    {13, 12, 0.8f, -0.2f, 0.0f}, {14, 0, 0.0f, 0.4f, 0.0f},  {15, 0, -0.5f, 0.0f, 0.0f},
    {16, 15, -0.8f, -0.2f, 0.0f}, {17, 0, 0.0f, -0.4f, 0.2f},
};

// Mesh n: a box on a bone (by id), its centre and half sizes.
struct cDroneBox {
    int bone;
    float cx, cy, cz, hx, hy, hz;
};
// Centres are absolute like the bones' positions, not offsets from the bone: box 3 sits at x 0.85,
// beside bone 13 at x 0.8.
constexpr cDroneBox kDroneBoxes[kEm0010Meshes] = {
    {0, 0.0f, 0.0f, 0.0f, 0.3f, 0.3f, 0.3f},     {0, 0.0f, 0.0f, 0.0f, 0.42f, 0.25f, 0.45f},
    {12, 0.55f, 0.0f, 0.0f, 0.25f, 0.05f, 0.2f}, {13, 0.85f, -0.2f, 0.0f, 0.12f, 0.05f, 0.15f},
    {15, -0.55f, 0.0f, 0.0f, 0.25f, 0.05f, 0.2f}, {16, -0.85f, -0.2f, 0.0f, 0.12f, 0.05f, 0.15f},
};
constexpr float kLargeSize = 1.6f;
// The entry's own position and yaw (not the set's points).
constexpr std::uint16_t kDroneOwnPlacement = 0x2000;
constexpr float kDroneYawStep = 3.14159265f / 90.0f;

// A motion of the pack: its number, frames, loop, the sequences it has
// (bit k: "_k.seq") and whether they hold a touch window.
struct cDroneMotion {
    int number, frames;
    bool loop;
    std::uint32_t sequences;
    bool touch;
};
constexpr std::uint32_t kSeq6 = 1u << 6, kSeq7 = 1u << 7, kSeq8 = 1u << 8, kSeq9 = 1u << 9;
// The number goes into the member names and the bits choose the sequence files: 0x004 with bits 6,
// 7 and 8 yields em0010_004.mot and em0010_004_6.seq, _7 and _8.
constexpr cDroneMotion kDroneMotions[] = {
    {0x000, 60, false, kSeq7 | kSeq8 | kSeq9, false}, {0x001, 40, false, kSeq8 | kSeq9, true},
    {0x002, 50, false, kSeq7 | kSeq8 | kSeq9, false}, {0x004, 45, false, kSeq6 | kSeq7 | kSeq8, false},
    {0x005, 50, false, kSeq7 | kSeq9, true},          {0x007, 40, false, kSeq9, true},
    {0x008, 30, false, 0, false},                      {0x00d, 40, false, 0, false},
    {0x00e, 50, false, kSeq8 | kSeq9, false},          {0x010, 40, false, kSeq9, false},
    {0x01a, 40, false, 0, false},                      {0x020, 40, false, kSeq9, false},
    {0x021, 30, false, 0, false},                      {0x022, 40, false, kSeq9, false},
    {0x023, 40, false, 0, false},                      {0x024, 40, false, kSeq9, false},
    {0x025, 30, false, 0, false},
};

// The cues the actions play.
const std::vector<std::uint32_t> kDroneCues = {4, 7, 8, 14, 15, 20, 21, 22, 23, 24, 33, 39, 40, 45, 46, 49, 52};

void AddDroneBox(WmbModel& m, WmbBatch& batch, const cDroneBox& b, float size)
{
    const float h[3] = {b.hx * size, b.hy * size, b.hz * size};
    const float c[3] = {b.cx * size, b.cy * size, b.cz * size};
    AddBoxFaces(m, batch, c, h);
}

// Gives a motion without touch an empty spec, so its sequence files exist but hold no window. All
// sequences of one motion get the same content.
SeqSpec DroneSequence(const cDroneMotion& motion)
{
    SeqSpec s;
    if (motion.touch) {
        SeqWindowSpec w;
        w.start = 6.0f;
        // Six frames stay free at both ends: the 40-frame motion 0x001 is open from 6 to 34. A
        // touch motion needs more than 12 frames for the end to fall after the start.
        w.end = float(motion.frames - 6);
        w.kind = 0;
        w.bone = 0;
        w.size[0] = 0.8f;
        w.damage = 40;
        s.windows.push_back(w);
    }
    return s;
}

Bytes BankPack(const char* member)
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 50; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildDat({{member, "eff", BuildEf2(bank)}});
}

} // namespace

Bytes Em0010Model(bool large, const std::vector<int>& boneIds, int meshes)
{
    const float size = large ? kLargeSize : 1.0f;
    std::vector<cDroneBone> bones;
    // The kept bones follow the table's order, whatever order boneIds has; an id that the table
    // lacks is ignored.
    for (const cDroneBone& b : kDroneBones)
        if (std::find(boneIds.begin(), boneIds.end(), b.id) != boneIds.end())
            bones.push_back(b);
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    for (const cDroneBone& b : bones) {
        WmbBone w;
        w.id = b.id;
        // The parent is stored as an index into the kept bones, not as an id: with all bones kept,
        // bone 13's parent 12 is at index 2. A bone whose parent was left out becomes a root, and
        // its relative position then equals its absolute one.
        int parent = -1;
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i].id == b.parent)
                parent = static_cast<int>(i);
        w.parent = parent;
        const cDroneBone* p = parent >= 0 ? &bones[static_cast<std::size_t>(parent)] : nullptr;
        w.absolute[0] = b.x * size, w.absolute[1] = b.y * size, w.absolute[2] = b.z * size;
        // Scaled after the subtraction: bone 13 is 0.8 - 0.5 = 0.3 from bone 12 in x, or 0.48 at
        // the large size.
        w.relative[0] = (b.x - (p != nullptr ? p->x : 0.0f)) * size;
        w.relative[1] = (b.y - (p != nullptr ? p->y : 0.0f)) * size;
        w.relative[2] = (b.z - (p != nullptr ? p->z : 0.0f)) * size;
        m.bones.push_back(w);
    }
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    // The clamp keeps i inside kDroneBoxes: a request for 9 meshes gives 6, a negative one gives
    // none.
    for (int i = 0; i < std::clamp(meshes, 0, kEm0010Meshes); ++i) {
        const cDroneBox& b = kDroneBoxes[i];
        // The batch names its bone by index too. A box whose bone was left out falls back to the
        // first kept bone.
        int slot = 0;
        for (std::size_t k = 0; k < bones.size(); ++k)
            if (bones[k].id == b.bone)
                slot = static_cast<int>(k);
        WmbBatch batch;
        batch.hasBones = !bones.empty();
        if (batch.hasBones)
            batch.bones = {static_cast<std::uint8_t>(slot)};
        batch.vertexStart = static_cast<std::uint32_t>(m.vertices.size());
        AddDroneBox(m, batch, b, size);
        // The end is the index of the last vertex, not one past it. It has to be taken after the
        // box is added, and the start before.
        batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
        WmbMesh mesh;
        char name[24];
        std::snprintf(name, sizeof name, "drone%d", i);
        mesh.name = name;
        mesh.centre[0] = b.cx * size, mesh.centre[1] = b.cy * size, mesh.centre[2] = b.cz * size;
        // Half the box's diagonal, scaled, plus a fixed 0.5 that does not scale: mesh 0 gets about
        // 0.52 + 0.5 = 1.02 small and 0.83 + 0.5 = 1.33 large.
        mesh.radius = std::sqrt(b.hx * b.hx + b.hy * b.hy + b.hz * b.hz) * size + 0.5f;
        mesh.batches = {batch};
        m.meshes.push_back(mesh);
    }
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

Bytes Em0013PackWith(Bytes small, Bytes large, bool motions)
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 40; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{{"em0010.wmb", "wmb", std::move(small)},
                                   {"em0010.wtb", "wtb", SolidTexture(kEm0010Argb)},
                                   {"em0011.wmb", "wmb", std::move(large)},
                                   {"em0011.wtb", "wtb", SolidTexture(kEm0011Argb)},
                                   {"em0013.eff", "eff", BuildEf2(bank)}};
    if (Bytes cues = DemoSwishCueTable("em0013", kDroneCues); !cues.empty())
        members.push_back({"em0013.sdx", "sdx", std::move(cues)});
    if (motions) {
        char name[32];
        for (const cDroneMotion& m : kDroneMotions) {
            cEnemyMotionRow row{m.number, m.frames, m.loop, 0.0f, 0, 0, 0};
            std::snprintf(name, sizeof name, "em0010_%03x.mot", m.number);
            members.push_back({name, "mot", FamilyMotionImage(row)});
            for (int k = 0; k < 10; ++k) {
                if ((m.sequences & (1u << k)) == 0)
                    continue;
                std::snprintf(name, sizeof name, "em0010_%03x_%d.seq", m.number, k);
                members.push_back({name, "seq", WriteSeq(DroneSequence(m))});
            }
        }
    }
    return BuildDat(members);
}

Bytes Em0013Pack()
{
    return Em0013PackWith(Em0010Model(false), Em0010Model(true));
}

Bytes Em0010BankPack(std::uint32_t id)
{
    // 0x20010 has no case of its own; it and any unlisted id get the em0010 bank.
    switch (id) {
    case 0x20011: return BankPack("em0011.eff");
    case 0x20012: return BankPack("em0012.eff");
    default: return BankPack("em0010.eff");
    }
}

EtbSetSpec Em0010Set()
{
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0010Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 20.0f);
    s.volumeC = s.volumeA;
    std::vector<EtbEntrySpec> entries;
    for (const cEm0010Placement& p : kEm0010Placements) {
        EtbEntrySpec e;
        e.objectId = p.id;
        e.flags = kDroneOwnPlacement;
        e.variant = static_cast<std::uint8_t>(p.variant);
        e.position = D3DXVECTOR3(p.at[0], p.at[1], p.at[2]);
        e.yaw = p.yaw;
        // The yaw is stored twice from one value, as the step count and in radians: 90 steps give
        // pi, half a turn.
        e.euler[1] = static_cast<float>(p.yaw) * kDroneYawStep;
        entries.push_back(e);
    }
    EtbSameEntries(s, entries);
    s.points = {{D3DXVECTOR3(0, 0, 5), 90}};
    const auto all = static_cast<std::uint8_t>(entries.size());
    s.limits = {all, all, all, all, all};
    return s;
}

std::string Em0010SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[200];
    // Writes action 52 for 20012 at frame 900, then hits of 5000 at 1150 and 1160 for 20010 and at
    // 1170 for 20012. Text beyond the buffer would be cut off without notice, so line has to grow
    // with the format.
    std::snprintf(line, sizeof line,
                  "[DEV_ENEMY_SET] %d\n[DEV_OBJ_ACTION] %d %x %d\n[DEV_HIT] %d %d %x, %d %d %x, %d %d %x\n", kEm0010Set,
                  kEm0010StormFrame, kEm0010Placements[2].id, kEm0010StormAction, kEm0010KillFrame, kEm0010KillHit,
                  kEm0010Placements[0].id, kEm0010KillFrame + 10, kEm0010KillHit, kEm0010Placements[1].id,
                  kEm0010KillFrame + 20, kEm0010KillHit, kEm0010Placements[2].id);
    return text + line;
}

std::vector<cGameFile> DemoEm0010Files()
{
    const std::string settings = Em0010SettingsText();
    return {{kEm0013PackPath, Em0013Pack()},
            {"data/em/em0010.dat", Em0010BankPack(0x20010)},
            {"data/em/em0011.dat", Em0010BankPack(0x20011)},
            {"data/em/em0012.dat", Em0010BankPack(0x20012)},
            {kEm0010SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
