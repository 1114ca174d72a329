#include "demodata/DemoPlayer.h"

#include "demodata/DemoBlades.h"
#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoClones.h"
#include "demodata/DemoCode6Motions.h"
#include "demodata/DemoCoins.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoGunMotions.h"
#include "demodata/DemoGun7Motions.h"
#include "demodata/DemoKick8Motions.h"
#include "demodata/DemoHandMotions.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoKickMotions.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoSpecials.h"
#include "demodata/DemoSummonedBodies.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/FixtureCache.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <iterator>

#include <cmath>
#include <cstdio>
#include <vector>

#include <string>
#include <utility>
#include <vector>

namespace demodata {

fixtures::Bytes PlayerWeaponPack()
{
    return WeaponSetPack();
}

fixtures::Bytes AccessoryDisplayPack()
{
    // Bones 1, 10, 30 and 31 follow the wearer's 10, 16, 29 and 31 (all at
    // the demo figure's middle); a hanging bone below each carries a cloth.
    const float middle = kFigureHeight * 0.5f;
    std::vector<fixtures::WmbBone> bones;
    const auto bone = [&](int id, int parent, float y, float z) {
        fixtures::WmbBone b;
        b.id = id;
        b.parent = parent;
        b.absolute[1] = y;
        b.absolute[2] = z;
        if (parent >= 0) {
            b.relative[1] = y - bones[static_cast<std::size_t>(parent)].absolute[1];
            b.relative[2] = z - bones[static_cast<std::size_t>(parent)].absolute[2];
        }
        bones.push_back(b);
    };
    bone(0, -1, 0.0f, 0.0f);
    for (int id : kAccessoryBones)
        bone(id, 0, middle, 0.0f);
    for (int c = 0; c < kAccessoryCloths; ++c)
        bone(kAccessoryHangingBone + c, 1 + c, middle - kAccessoryDrop, 0.0f);
    fixtures::WmbModel m = BoxFrameModel(bones);
    // Mesh 0 (display mode 0): a band round the wearer's middle on the
    // first hanging bone, so that its cloth swings it; mesh 1 (mode 1): a
    // badge in front on bone 30.
    const float band[3] = {0.0f, middle - kAccessoryDrop, 0.0f};
    const float bandHalf[3] = {kAccessoryBandHalf, 0.15f, kAccessoryBandHalf};
    const float badge[3] = {0.0f, middle, kAccessoryBandHalf};
    const float badgeHalf[3] = {0.25f, 0.25f, 0.08f};
    m.meshes.clear();
    m.meshes.push_back(BoxMeshOn(m, "it0360_band", 1 + static_cast<int>(std::size(kAccessoryBones)), band, bandHalf));
    m.meshes.push_back(BoxMeshOn(m, "it0360_badge", 3, badge, badgeHalf));
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    std::vector<fixtures::DatMember> members = {{"it0360.wmb", "wmb", fixtures::WriteWmb(m).bytes},
                                                {"it0360.wtb", "wtb", SolidTexture(kAccessoryArgb)}};
    for (int c = 0; c < kAccessoryCloths; ++c) {
        fixtures::ClpSpec spec;
        fixtures::ClpPoint point;
        point.own = static_cast<std::uint16_t>(kAccessoryHangingBone + c);
        point.parent = static_cast<std::uint16_t>(kAccessoryBones[c]);
        point.offset[1] = -kAccessoryDrop;
        spec.points.push_back(point);
        members.push_back({"it0360_0_" + std::to_string(c) + ".clp", "clp", fixtures::WriteClp(spec)});
    }
    return fixtures::BuildDat(members);
}

fixtures::Bytes PlayerEffectBank() { return LookedWeaponBank({kTetherEffect, kCoinGlintEffect}, kTetherLooks); }

fixtures::Bytes PlayerCostumePack() { return PlayerCostumePackWith(PlayerEffectBank()); }

fixtures::Bytes PlayerCostumePackWith(const fixtures::Bytes& effectBank)
{
    // The costume's carrier bones of meshes 0 and 3 stand one unit ahead:
    // their depth (the meshes' alpha) keeps the figure shown in its own
    // texture.
    static constexpr int kCarrierBones[] = {145, 147};
    const fixtures::Bytes bank = fixtures::BuildEf2(fixtures::Ef2Spec{});
    std::vector<fixtures::DatMember> members{{"pl0010.wmb", "wmb", ModelImage(kPlayerBones, kCarrierBones)},
                                             {"pl0010.wtb", "wtb", TextureImage()},
                                             {"pl0010.exp", "exp", fixtures::WriteExp(fixtures::ExpSpec{})},
                                             {"pl0010texA.wtb", "wtb", TextureImage()},
                                             {"pl0000.eff", "eff", effectBank},
                                             {"wp0080.eff", "eff", bank}};
    if (fixtures::Bytes voice = DemoPlayerVoiceBank(); !voice.empty())
        members.push_back({"pl0000.sdx", "sdx", std::move(voice)});
    // The delayed clones' model.
    for (fixtures::DatMember& m : CloneModelMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

namespace {

// The dodges, the parry and its counter, the guard push-back and the damage
// block's motions, all on the demo motion.
constexpr const char* kDamageMotions[] = {
    "018", "019", "01a", "01b", "052", "053", "004", "011", "10e", "400", "401", "402", "403", "404", "405",
    "406", "407", "408", "409", "40a", "40b", "40c", "40d", "410", "411", "413", "415", "416", "417", "418",
    "419", "41a", "41b", "41c", "41d", "420", "421", "426", "42d", "42e", "42f", "430", "434", "43c", "43d",
    "43e", "43f", "41e", "41f", "42a", "540", "68d", "68e", "7f3"};

// The dodges' chain window (flag A 5): from their eighth frame an evade
// press chains, and a second press of the double tap steps into the body
// form.
constexpr const char* kDodgeMotions[] = {"018", "019", "01a", "01b", "052", "053"};
constexpr float kDodgeChainFrom = 8.0f;

constexpr float kTwoPi = 6.28318531f;
constexpr int kSwayBones = 3;
constexpr int kRotationZ = 5;
constexpr int kRootBone = -1;
constexpr int kTranslationY = 1;
constexpr int kTranslationZ = 2;

// One movement motion: its number, frames, whether it loops, the root's
// travel per frame forward and up, and the flag-A bits its sequence holds
// over the window [from, to) (none without bits).
struct cDemoMotion {
    int number;
    int frames;
    bool loop;
    float forward;
    float up;
    std::uint32_t flagsA;
    float from, to;
};

constexpr std::uint32_t FlagA(int bit) { return 0x80000000u >> bit; }

// Walk, run and the lock-on gaits move the root; the teeter's recovery
// window (flag A 2) and the ledge climb's landing window (flag A 6) are
// in their sequences.
constexpr cDemoMotion kDemoMotions[] = {
    {0x001, 40, true, 0.05f, 0.0f, FlagA(6), 0, 20},
    {0x002, 30, true, 0.0f, 0.0f, 0, 0, 0},
    {0x003, 30, true, 0.16f, 0.0f, FlagA(6), 0, 15},
    {0x005, 30, false, 0.0f, 0.0f, 0, 0, 0},
    {0x006, 40, true, 0.0f, 0.0f, 0, 0, 0},
    {0x007, 40, false, 0.0f, 0.0f, 0, 0, 0},
    {0x008, 30, false, 0.0f, 0.0f, 0, 0, 0},
    {0x009, 30, false, 0.0f, 0.0f, 0, 0, 0},
    {0x010, 60, true, 0.0f, 0.0f, 0, 0, 0},
    {0x012, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x013, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x01c, 40, true, 0.04f, 0.0f, 0, 0, 0},
    {0x01d, 40, true, -0.04f, 0.0f, 0, 0, 0},
    {0x020, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x021, 40, true, 0.04f, 0.0f, 0, 0, 0},
    {0x022, 40, true, 0.04f, 0.0f, 0, 0, 0},
    {0x023, 30, false, 0.0f, 0.0f, 0, 0, 0},
    {0x024, 30, false, 0.0f, 0.0f, 0, 0, 0},
    {0x025, 30, false, 0.0f, 0.0f, 0, 0, 0},
    {0x026, 40, false, 0.03f, 0.06f, FlagA(6), 30, 40},
    {0x02c, 12, false, 0.0f, 0.0f, 0, 0, 0},
    {0x02e, 12, false, 0.0f, 0.0f, 0, 0, 0},
    {0x03b, 40, false, 0.0f, 0.0f, 0, 0, 0},
    {0x03d, 40, true, 0.0f, 0.0f, 0, 0, 0},
    {0x047, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x048, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x049, 30, true, 0.0f, 0.0f, 0, 0, 0},
    {0x04a, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x04b, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x04e, 20, false, 0.0f, 0.0f, 0, 0, 0},
    {0x0d0, 40, false, 0.0f, 0.0f, 0, 0, 0},
    {0x0d1, 60, false, 0.0f, 0.0f, 0, 0, 0},
    {0x409, 40, true, 0.0f, 0.0f, 0, 0, 0},
    {0x427, 60, false, 0.0f, 0.0f, FlagA(2) | FlagA(5), 10, 50},
    {0x428, 30, false, 0.05f, -0.05f, 0, 0, 0},
    {0x429, 30, false, -0.02f, 0.0f, FlagA(2) | FlagA(4), 15, 30},
    // The accessory release: its flag A 6 window releases the accessories.
    {kAccessoryMotionNumber, 40, false, 0.0f, 0.0f, FlagA(6), 10, 30},
};

struct cCarrierPose {
    int bone;
    float at[3];
};
constexpr cCarrierPose kCarrierPoses[] = {{148, {0.0f, 0.2f, 1.0f}}, {149, {0.0f, 0.0f, 0.0f}}};

// The costume part's carrier bones, after the figure's: 148 shows the
// ribbon's rows (its v 1 - y, its alpha z), 149 keeps the glow meshes off
// (alpha z 0).
void AddCarrierPoses(fixtures::MotSpec& spec)
{
    for (const cCarrierPose& c : kCarrierPoses)
        for (int k = 0; k < 3; ++k)
            spec.curves.push_back(fixtures::MotConstCurve(c.bone, k, c.at[k]));
}

// The sway of the idle on the figure's bones, with the root's travel.
fixtures::Bytes MovementMotionImage(const cDemoMotion& m)
{
    fixtures::MotSpec spec;
    spec.flags = m.loop ? MotLayout::kFlagLoop : 0;
    spec.frameCount = static_cast<std::uint16_t>(m.frames);
    // The records go by bone: the root's first.
    if (m.forward != 0.0f || m.up != 0.0f) {
        std::vector<float> z, y;
        for (int f = 0; f < m.frames; ++f) {
            z.push_back(m.forward * float(f));
            y.push_back(m.up * float(f));
        }
        spec.curves.push_back(fixtures::MotConstCurve(kRootBone, 0, 0.0f));
        spec.curves.push_back(fixtures::MotFloatCurve(kRootBone, kTranslationY, y));
        spec.curves.push_back(fixtures::MotFloatCurve(kRootBone, kTranslationZ, z));
    }
    for (int bone = 1; bone < kSwayBones; ++bone) {
        std::vector<float> samples;
        for (int f = 0; f < m.frames; ++f)
            samples.push_back(0.2f * std::sin(kTwoPi * float(f) / float(m.frames) - 0.6f * float(bone - 1)));
        spec.curves.push_back(fixtures::MotConstCurve(bone, kRotationZ - 2, 0.0f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, kRotationZ - 1, 0.0f));
        spec.curves.push_back(fixtures::MotFloatCurve(bone, kRotationZ, samples));
    }
    AddCarrierPoses(spec);
    return fixtures::WriteMot(spec);
}

// The idle of the demo model with the carrier bones.
fixtures::Bytes IdleMotionImage()
{
    fixtures::MotSpec spec = MotionSpec();
    AddCarrierPoses(spec);
    return fixtures::WriteMot(spec);
}

// The footfalls of the walk (entries 0 and 1: left and right step) and the
// run (2 and 3: the louder steps), one foot at each half of the loop.
std::vector<fixtures::SeqEventSpec> FootfallEvents(int number)
{
    constexpr std::uint32_t kFootfallTable = static_cast<std::uint32_t>(kPlayerCueTable);
    if (number == kWalkMotion)
        return {{10.0f, kFootfallTable, 0}, {30.0f, kFootfallTable, 1}};
    if (number == kRunMotion)
        return {{7.0f, kFootfallTable, 2}, {22.0f, kFootfallTable, 3}};
    return {};
}

// A rest motion of a layer: one bone of the figure's middle held still, so
// the layer runs without moving what the main motion moves.
fixtures::Bytes LayerRestImage(int bone)
{
    fixtures::MotSpec spec;
    spec.flags = MotLayout::kFlagLoop;
    spec.frameCount = 60;
    for (int k = kRotationZ - 2; k <= kRotationZ; ++k)
        spec.curves.push_back(fixtures::MotConstCurve(bone, k, 0.0f));
    return fixtures::WriteMot(spec);
}

// Layers A (the accessory pose), C (the face) and D (the secondary
// motions); layer B rests without a motion.
constexpr struct {
    const char* name;
    int bone;
} kLayerRests[] = {{"pl0010_910.mot", 3}, {"pl0010_922.mot", 4}, {"pl0010_c00.mot", 5}};

fixtures::Bytes WritePlayerMotionPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", IdleMotionImage()}};
    for (const auto& r : kLayerRests)
        members.push_back({r.name, "mot", LayerRestImage(r.bone)});
    char name[32];
    for (const cDemoMotion& m : kDemoMotions) {
        std::snprintf(name, sizeof(name), "pl0010_%03x.mot", m.number);
        members.push_back({name, "mot", MovementMotionImage(m)});
        fixtures::SeqSpec seq;
        if (m.flagsA != 0)
            seq.flagWindows.push_back({m.from, m.to, m.flagsA, 0});
        seq.events = FootfallEvents(m.number);
        if (seq.flagWindows.empty() && seq.events.empty())
            continue;
        std::snprintf(name, sizeof(name), "pl0010_%03x_0.seq", m.number);
        members.push_back({name, "seq", fixtures::WriteSeq(seq)});
    }
    for (fixtures::DatMember& m : HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : KickMotionMembers())
        members.push_back(std::move(m));
    // The rushes of the set of codes 6 and 14.
    for (fixtures::DatMember& m : Code6SharedMotionMembers())
        members.push_back(std::move(m));
    // The first string hit of the set of hand codes 2 and 16.
    for (fixtures::DatMember& m : GunOwnMotionMembers())
        members.push_back(std::move(m));
    // The foot string kicks of foot weapon code 8.
    for (fixtures::DatMember& m : Kick8OwnMotionMembers())
        members.push_back(std::move(m));
    // The own-pack moves of codes 7 and 15 the other sets do not bring.
    for (fixtures::DatMember& m : Gun7OwnMotionMembers()) {
        bool had = false;
        for (const fixtures::DatMember& o : members)
            had = had || o.name == m.name;
        if (!had)
            members.push_back(std::move(m));
    }
    // The held weapon's pick-up and spin.
    for (fixtures::DatMember& m : PickupOwnMotionMembers())
        members.push_back(std::move(m));
    // The summoned bodies' motions.
    AddSummonedBodyMotions(members);
    // The special props' kinds.
    for (fixtures::DatMember& m : SpecialsPlayerMembers())
        members.push_back(std::move(m));
    // The summoned blades' model.
    for (fixtures::DatMember& m : BladeModelMembers())
        members.push_back(std::move(m));
    if (fixtures::Bytes effects = DemoPlayerEffectBank(); !effects.empty())
        members.push_back({"pl0010.sdx", "sdx", std::move(effects)});
    for (const char* n : kDodgeMotions) {
        fixtures::SeqSpec seq;
        seq.flagWindows.push_back({kDodgeChainFrom, static_cast<float>(kMotionFrames), FlagA(5), 0});
        members.push_back({std::string("pl0010_") + n + "_0.seq", "seq", fixtures::WriteSeq(seq)});
    }
    for (const char* n : kDamageMotions) {
        const std::string member = std::string("pl0010_") + n + ".mot";
        bool moving = false;
        for (const fixtures::DatMember& had : members)
            moving = moving || had.name == member;
        if (!moving)
            members.push_back({member, "mot", MotionImage()});
    }
    return fixtures::BuildDat(members);
}

} // namespace

fixtures::Bytes PlayerMotionPack()
{
    return fixtures::MadeOnce([] { return WritePlayerMotionPack(); });
}

} // namespace demodata
