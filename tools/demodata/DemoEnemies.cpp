#include "demodata/DemoEnemies.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoEnemyAttacks.h"
#include "demodata/DemoEnemyReactions.h"
#include "demodata/DemoLinkMotions.h"
#include "demodata/DemoReachMotions.h"
#include "demodata/DemoSounds.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "model/MotFile.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <utility>

namespace demodata {
namespace {

constexpr float kTwoPi = 6.28318531f;

// The skeleton: each bone's parent (-1: the root) and its place in the
// model, about 1.9 units tall standing on y = 0. The ids are what the
// class reads: 0 hips, 1-3 spine to chest (armour), 4-7 neck to the top of
// the head (7 the helmet), 8 the back (held prop), 9-17 the right arm (12
// the forearm, 14 the hand, 17 the hand's weapon), 18-24 the left arm (24
// the shield), 27-32 and 35-40 the legs, 47 the face; the others sit on
// the body for cloth and armour.
struct cBone {
    int parent;
    float x, y, z;
};
constexpr cBone kSkeleton[kSoldierBones] = {
    {-1, 0, 1.00f, 0},      {0, 0, 1.15f, 0},        {1, 0, 1.30f, 0},        {2, 0, 1.45f, 0},
    {3, 0, 1.60f, 0},       {4, 0, 1.65f, 0},        {5, 0, 1.72f, 0},        {6, 0, 1.88f, 0},
    {3, 0, 1.40f, -0.15f},  {3, 0.20f, 1.52f, 0},    {9, 0.28f, 1.48f, 0},    {10, 0.32f, 1.30f, 0},
    {11, 0.34f, 1.18f, 0},  {12, 0.36f, 1.05f, 0},   {13, 0.37f, 0.95f, 0},   {14, 0.37f, 0.88f, 0},
    {15, 0.37f, 0.84f, 0},  {14, 0.39f, 0.92f, 0.05f}, {3, -0.20f, 1.52f, 0}, {18, -0.28f, 1.48f, 0},
    {19, -0.32f, 1.30f, 0}, {20, -0.34f, 1.18f, 0},  {21, -0.36f, 1.05f, 0},  {22, -0.37f, 0.95f, 0},
    {23, -0.39f, 0.92f, 0.05f}, {3, 0.10f, 1.45f, 0.12f}, {3, -0.10f, 1.45f, 0.12f}, {0, 0.11f, 0.95f, 0},
    {27, 0.12f, 0.75f, 0},  {28, 0.12f, 0.52f, 0},   {29, 0.12f, 0.30f, 0},   {30, 0.12f, 0.08f, 0},
    {31, 0.12f, 0.02f, 0.12f}, {0, 0.15f, 1.00f, -0.08f}, {0, -0.15f, 1.00f, -0.08f}, {0, -0.11f, 0.95f, 0},
    {35, -0.12f, 0.75f, 0}, {36, -0.12f, 0.52f, 0},  {37, -0.12f, 0.30f, 0},  {38, -0.12f, 0.08f, 0},
    {39, -0.12f, 0.02f, 0.12f}, {0, 0, 0.98f, 0.12f}, {0, 0, 0.98f, -0.12f}, {3, 0.18f, 1.40f, 0.10f},
    {3, -0.18f, 1.40f, 0.10f}, {2, 0, 1.30f, 0.14f}, {2, 0, 1.30f, -0.14f}, {6, 0, 1.74f, 0.10f},
    {6, 0, 1.80f, 0.08f},
};

// A box skinned whole to one bone: its centre and half sizes.
struct cPiece {
    const char* name;
    int bone;
    float cx, cy, cz;
    float hx, hy, hz;
};
// The body, then the armour pieces (the last twelve).
constexpr cPiece kPieces[kSoldierMeshes] = {
    {"hips", 0, 0, 1.00f, 0, 0.17f, 0.09f, 0.11f},
    {"belly", 1, 0, 1.17f, 0, 0.15f, 0.09f, 0.10f},
    {"chest", 3, 0, 1.40f, 0, 0.19f, 0.12f, 0.12f},
    {"neck", 4, 0, 1.60f, 0, 0.05f, 0.05f, 0.05f},
    {"head", 6, 0, 1.74f, 0, 0.09f, 0.11f, 0.10f},
    {"upperarm_r", 10, 0.30f, 1.39f, 0, 0.05f, 0.10f, 0.05f},
    {"forearm_r", 12, 0.35f, 1.12f, 0, 0.04f, 0.09f, 0.04f},
    {"hand_r", 14, 0.37f, 0.92f, 0, 0.04f, 0.05f, 0.03f},
    {"upperarm_l", 19, -0.30f, 1.39f, 0, 0.05f, 0.10f, 0.05f},
    {"forearm_l", 21, -0.35f, 1.12f, 0, 0.04f, 0.09f, 0.04f},
    {"hand_l", 23, -0.37f, 0.92f, 0, 0.04f, 0.05f, 0.03f},
    {"thigh_r", 28, 0.12f, 0.74f, 0, 0.07f, 0.19f, 0.07f},
    {"shin_r", 30, 0.12f, 0.30f, 0, 0.05f, 0.20f, 0.05f},
    {"foot_r", 31, 0.12f, 0.04f, 0.05f, 0.05f, 0.04f, 0.11f},
    {"thigh_l", 36, -0.12f, 0.74f, 0, 0.07f, 0.19f, 0.07f},
    {"shin_l", 38, -0.12f, 0.30f, 0, 0.05f, 0.20f, 0.05f},
    {"foot_l", 39, -0.12f, 0.04f, 0.05f, 0.05f, 0.04f, 0.11f},
    {"face", 47, 0, 1.74f, 0.09f, 0.06f, 0.05f, 0.02f},
    {"pack", 8, 0, 1.38f, -0.16f, 0.13f, 0.14f, 0.05f},
    {"belt", 0, 0, 1.06f, 0, 0.18f, 0.03f, 0.12f},
    {"armour_chest", 3, 0, 1.42f, 0.09f, 0.20f, 0.11f, 0.04f},
    {"armour_back", 3, 0, 1.42f, -0.09f, 0.20f, 0.11f, 0.04f},
    {"armour_shoulder_r", 9, 0.24f, 1.55f, 0, 0.08f, 0.04f, 0.08f},
    {"armour_shoulder_l", 18, -0.24f, 1.55f, 0, 0.08f, 0.04f, 0.08f},
    {"armour_bracer_r", 12, 0.35f, 1.10f, 0, 0.05f, 0.06f, 0.05f},
    {"armour_bracer_l", 21, -0.35f, 1.10f, 0, 0.05f, 0.06f, 0.05f},
    {"armour_knee_r", 29, 0.12f, 0.52f, 0.05f, 0.06f, 0.05f, 0.03f},
    {"armour_knee_l", 37, -0.12f, 0.52f, 0.05f, 0.06f, 0.05f, 0.03f},
    {"armour_greave_r", 30, 0.12f, 0.28f, 0.04f, 0.06f, 0.12f, 0.03f},
    {"armour_greave_l", 38, -0.12f, 0.28f, 0.04f, 0.06f, 0.12f, 0.03f},
    {"armour_helmet", 7, 0, 1.84f, 0, 0.11f, 0.06f, 0.12f},
    {"armour_belt", 0, 0, 1.06f, 0.12f, 0.10f, 0.04f, 0.02f},
};
static_assert(kSoldierMeshes - kSoldierArmourMeshes == 20);

constexpr int kTextureSide = 64;
constexpr int kRotationX = 3, kRotationY = 4, kRotationZ = 5;
constexpr int kRootBone = -1, kTranslationX = 0, kTranslationZ = 2;
constexpr int kFaceBone = 47;

constexpr float kWalk = 0.05f, kRun = 0.12f, kShieldWalk = 0.04f, kSide = 0.04f, kBack = -0.04f;
constexpr float kQuarterTurn = 1.5707964f;
// The fall's sequence holds flag 14 (airborne) throughout.
constexpr std::uint32_t kAirborneFlag = 0x80000000u >> 14;

// The combat waits (000, 008), the idle and its turn (001, 002), the face
// (00f), the walk around (005, 006 and the armed and grade-3 sides 018,
// 019, 01a, 01b), the approach's walks and runs (010, 011, 016, 017, 01f),
// the back-offs (015, 01c, 01d), the fall (01e) and the turns on the spot
// (160 to the left, 161 to the right); the leap's crouch, flight and
// landing (012, 013, 014).
constexpr cEnemyMotionRow kMotionRows[] = {
    {0x000, 60, true, 0.0f, 0, 0, 0},
    {0x001, 40, false, 0.0f, 0, 0, 0},
    {0x002, 30, false, 0.0f, 0, 0, 0},
    {0x005, 40, true, 0.0f, 0, 0, 0, 2, -kSide},
    {0x006, 40, true, 0.0f, 0, 0, 0, 2, kSide},
    {0x008, 60, true, 0.0f, 0, 0, 0},
    {0x00f, 60, true, 0.0f, 0, 0, 0},
    {0x010, 40, true, kWalk, 0, 0, 0, 3},
    {0x011, 30, true, kRun, 0, 0, 0, 2},
    {0x012, 20, false, 0.0f, 0, 0, 0},
    {0x013, 30, true, 0.0f, kAirborneFlag, 0, 30},
    {0x014, 20, false, 0.0f, 0, 0, 0},
    {0x015, 50, false, kBack, 0, 0, 0},
    {0x016, 40, true, kWalk, 0, 0, 0},
    {0x017, 30, true, kRun, 0, 0, 0},
    {0x018, 40, true, 0.0f, 0, 0, 0, 1, -kSide},
    {0x019, 40, true, 0.0f, 0, 0, 0, 1, kSide},
    {0x01a, 40, true, 0.0f, 0, 0, 0, 1, -kSide},
    {0x01b, 40, true, 0.0f, 0, 0, 0, 1, kSide},
    {0x01c, 50, false, kBack, 0, 0, 0},
    {0x01d, 50, false, kBack, 0, 0, 0},
    {0x01e, 30, true, 0.0f, kAirborneFlag, 0, 30},
    {0x01f, 40, true, kShieldWalk, 0, 0, 0},
    {0x160, 30, false, 0.0f, 0, 0, 0, 1, 0.0f, kQuarterTurn},
    {0x161, 30, false, 0.0f, 0, 0, 0, 1, 0.0f, -kQuarterTurn},
};

// The six faces of a box, each a quad of its own (flat normals).
void AddBox(fixtures::WmbModel& m, fixtures::WmbBatch& batch, const cPiece& p)
{
    static constexpr int kAxes[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}};
    const float centre[3] = {p.cx, p.cy, p.cz};
    const float half[3] = {p.hx, p.hy, p.hz};
    for (int f = 0; f < 6; ++f) {
        const int n = kAxes[f][2], u = kAxes[f][0], v = kAxes[f][1];
        const float sign = (f % 2 == 0) ? 1.0f : -1.0f;
        const std::uint16_t first = static_cast<std::uint16_t>(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            const float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
            const float sv = (k >= 2) ? 1.0f : -1.0f;
            fixtures::WmbVertex vx;
            vx.position[n] = centre[n] + sign * half[n];
            vx.position[u] = centre[u] + su * half[u] * sign;
            vx.position[v] = centre[v] + sv * half[v];
            vx.normal[0] = vx.normal[1] = vx.normal[2] = 0.0f;
            vx.normal[n] = sign;
            vx.uv[0] = su > 0 ? 1.0f : 0.0f;
            vx.uv[1] = sv > 0 ? 1.0f : 0.0f;
            vx.bones[0] = 0;
            vx.weights[0] = 255;
            m.vertices.push_back(vx);
        }
        // Clockwise seen from outside.
        batch.indices.insert(batch.indices.end(), {first, static_cast<std::uint16_t>(first + 2),
                                                   static_cast<std::uint16_t>(first + 1), first,
                                                   static_cast<std::uint16_t>(first + 3),
                                                   static_cast<std::uint16_t>(first + 2)});
    }
}

} // namespace

std::span<const cEnemyMotionRow> EnemyMotionRows()
{
    return kMotionRows;
}

fixtures::Bytes SoldierModelImage(int bones, int meshes)
{
    fixtures::WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = fixtures::WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    for (int i = 0; i < bones && i < kSoldierBones; ++i) {
        const cBone& b = kSkeleton[i];
        fixtures::WmbBone w;
        w.id = i;
        w.parent = b.parent;
        w.absolute[0] = b.x;
        w.absolute[1] = b.y;
        w.absolute[2] = b.z;
        const cBone* p = b.parent >= 0 ? &kSkeleton[b.parent] : nullptr;
        w.relative[0] = b.x - (p != nullptr ? p->x : 0.0f);
        w.relative[1] = b.y - (p != nullptr ? p->y : 0.0f);
        w.relative[2] = b.z - (p != nullptr ? p->z : 0.0f);
        m.bones.push_back(w);
    }
    // The same material as the demo figure, on the soldier's texture.
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {fixtures::WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    // With fewer bones, the pieces of the missing ones ride on bone 0.
    const int count = static_cast<int>(m.bones.size());
    for (int i = 0; i < meshes && i < kSoldierMeshes; ++i) {
        const cPiece& p = kPieces[i];
        fixtures::WmbBatch batch;
        batch.hasBones = count > 0;
        if (batch.hasBones)
            batch.bones = {static_cast<std::uint8_t>(p.bone < count ? p.bone : 0)};
        batch.indices.clear();
        batch.vertexStart = static_cast<std::uint32_t>(m.vertices.size());
        AddBox(m, batch, p);
        batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
        fixtures::WmbMesh mesh;
        mesh.name = p.name;
        mesh.boundsKind = 0;
        mesh.centre[0] = p.cx;
        mesh.centre[1] = p.cy;
        mesh.centre[2] = p.cz;
        mesh.radius = std::sqrt(p.hx * p.hx + p.hy * p.hy + p.hz * p.hz) + 0.5f;
        mesh.batches = {batch};
        m.meshes.push_back(mesh);
    }
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return fixtures::WriteWmb(m).bytes;
}

fixtures::Bytes SoldierTextureImage()
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = kTextureSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    // Olive cloth with darker seams every eight pixels.
    constexpr std::size_t kPixels = 128;
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const bool seam = x % 8 == 0 || y % 8 == 0;
            const std::uint32_t argb = seam ? 0xFF3A4230u : 0xFF6B7A4Eu;
            fixtures::SetLE32(dds, kPixels + 4 * (std::size_t{static_cast<unsigned>(y)} * kTextureSide + x), argb);
        }
    }
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

namespace {
fixtures::Bytes SoldierPackWith(const fixtures::Bytes& textures)
{
    return fixtures::BuildDat({{"em0000.wmb", "wmb", SoldierModelImage()},
                               {"em0000.wtb", "wtb", textures},
                               {"em0000.exp", "exp", fixtures::WriteExp(fixtures::ExpSpec{})}});
}
} // namespace

fixtures::Bytes SoldierPack()
{
    return SoldierPackWith(SoldierTextureImage());
}

fixtures::Bytes SmallTextureSoldierPack()
{
    return SoldierPackWith(fixtures::WtbWriter({{fixtures::WriteDds(fixtures::cDdsSpec{}), 0}}).bytes);
}

fixtures::Bytes FamilyMotionImage(const cEnemyMotionRow& row)
{
    fixtures::MotSpec spec;
    spec.flags = row.loop ? MotLayout::kFlagLoop : 0;
    spec.frameCount = static_cast<std::uint16_t>(row.frames);
    // The root travels and turns evenly to the last frame; its groups are
    // read whole (x first), so a group that moves has all three channels.
    const auto rootCurve = [&](int channel, float perFrame) {
        if (perFrame == 0.0f) {
            spec.curves.push_back(fixtures::MotConstCurve(kRootBone, channel, 0.0f));
            return;
        }
        std::vector<float> v;
        for (int f = 0; f < row.frames; ++f)
            v.push_back(perFrame * float(f));
        spec.curves.push_back(fixtures::MotFloatCurve(kRootBone, channel, v));
    };
    if (row.forward != 0.0f || row.sideways != 0.0f) {
        rootCurve(kTranslationX, row.sideways);
        rootCurve(kTranslationX + 1, 0.0f);
        rootCurve(kTranslationZ, row.forward);
    }
    if (row.turn != 0.0f) {
        rootCurve(kRotationX, 0.0f);
        rootCurve(kRotationY, row.turn / float(row.frames - 1));
        rootCurve(kRotationZ, 0.0f);
    }
    // The spine breathes, the face motion turns the face bone a little.
    const int bones[] = {1, 2, 3};
    for (int bone : row.number == 0x00f ? std::span<const int>(&kFaceBone, 1) : std::span<const int>(bones)) {
        std::vector<float> samples;
        for (int f = 0; f < row.frames; ++f)
            samples.push_back(0.04f * std::sin(kTwoPi * float(f) / float(row.frames) - 0.5f * float(bone)));
        spec.curves.push_back(fixtures::MotConstCurve(bone, kRotationX, 0.0f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, kRotationX + 1, 0.0f));
        spec.curves.push_back(fixtures::MotFloatCurve(bone, kRotationZ, samples));
    }
    return fixtures::WriteMot(spec);
}

namespace {
// The strikes and the cue table.
std::vector<fixtures::DatMember> SoldiersOwnMembers()
{
    std::vector<fixtures::DatMember> extra = StrikeMembers();
    if (fixtures::Bytes cues = DemoEnemySoundBank(); !cues.empty())
        extra.push_back({"em0000.sdx", "sdx", std::move(cues)});
    return extra;
}
} // namespace

fixtures::Bytes SoldierFamilyPack()
{
    return FamilyPackWith(FamilyMotionTable(), SoldiersOwnMembers());
}

fixtures::Bytes FamilyPack() { return FamilyPackAdding({}); }

fixtures::Bytes FamilyPackAdding(std::span<const cEnemyMotionRow> added)
{
    std::vector<cEnemyMotionRow> rows = FamilyMotionTable();
    rows.insert(rows.end(), added.begin(), added.end());
    std::vector<fixtures::DatMember> extra = SoldiersOwnMembers();
    // The player's halves of the linked actions.
    for (fixtures::DatMember& m : LinkMotionMembers())
        extra.push_back(std::move(m));
    // The paired finisher of the long-reach weapon (560-562).
    for (fixtures::DatMember& m : ReachPairMotionMembers())
        extra.push_back(std::move(m));
    return FamilyPackWith(rows, std::move(extra));
}

fixtures::Bytes FamilyPack(std::span<const cEnemyMotionRow> rows, bool strikes)
{
    return FamilyPackWith(rows, strikes ? StrikeMembers() : std::vector<fixtures::DatMember>{});
}

fixtures::Bytes FamilyPackWith(std::span<const cEnemyMotionRow> rows, std::vector<fixtures::DatMember> extra)
{
    // With the strikes the bank holds the hit sparks 2 and 3, the idle puffs
    // 10 and 11, the wall slam 7, the ground impact 16, the vanish and
    // reappearance 18 and 26, the dead body's landing 33, the cut 37, the
    // movers' trail (100), drop landing (102) and leap (126), and the shots'
    // flights (12, 55, 75, 121 sent back), trail (39) and impacts (14, 77,
    // 114), the flights and impacts with their looks (kShotLooks), and the
    // ground strike's warning (112, et001b's, kWarningRingLooks).
    fixtures::Ef2Spec bank;
    if (!extra.empty()) {
        bank.textures = {LookTexture()};
        for (std::uint32_t key : {2u, 3u, 7u, 10u, 11u, 12u, 14u, 16u, 18u, 26u, 33u, 37u, 39u, 55u, 75u, 77u, 100u,
                                  102u, 112u, 114u, 121u, 126u}) {
            const bool looked = std::any_of(std::begin(kFamilyLooks), std::end(kFamilyLooks),
                                            [key](const cEffectLook& l) { return l.effect == static_cast<int>(key); });
            bank.effects1.push_back(looked ? LookedEffect(static_cast<int>(key), kFamilyLooks)
                                           : fixtures::Ef2Effect{key, {fixtures::Ef2Entry{}}});
        }
    }
    std::vector<fixtures::DatMember> members{{"em0000.eff", "eff", fixtures::BuildEf2(bank)}};
    char name[32];
    for (const cEnemyMotionRow& row : rows) {
        std::snprintf(name, sizeof name, "em0000_%03x.mot", row.number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
        fixtures::SeqSpec seq;
        if (row.flagsA != 0)
            seq.flagWindows.push_back({row.from, row.to, row.flagsA, 0});
        for (int k = 0; k < row.sequences; ++k) {
            std::snprintf(name, sizeof name, "em0000_%03x_%d.seq", row.number, k);
            members.push_back({name, "seq", fixtures::WriteSeq(seq)});
        }
    }
    for (fixtures::DatMember& m : extra)
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

std::vector<fixtures::DatMember> CoreEnemyMembers()
{
    return {{"et0000.wmb", "wmb", ModelImage()}, {"et0000.wtb", "wtb", TextureImage()}};
}

std::vector<cGameFile> DemoEnemyFiles()
{
    return {{kSoldierPackPath, SoldierPack()}, {kFamilyPackPath, FamilyPack()}};
}

} // namespace demodata
