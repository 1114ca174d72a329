#include "demodata/DemoWeaponCodes.h"

#include "demodata/DemoData.h"
#include "demodata/DemoGunMotions.h"
#include "demodata/DemoWp00a3Motions.h"
#include "demodata/DemoReachMotions.h"
#include "demodata/DemoWeapons.h"
#include "demodata/DemoWp0009Looks.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <cmath>
#include <span>
#include <utility>

namespace demodata {
namespace {

constexpr float kCodeTwoPi = 6.28318531f;
constexpr int kCodeTranslationX = 0;
constexpr int kCodeRotationX = 3;
constexpr int kNeutralFrames = 60;
constexpr int kCodedFrames = 30;
// The bone whose turn the weapons' motions carry.
constexpr int kSwingBone = 1;
// A skinned shader of the figure's layout whose alpha reaches the frame.
constexpr int kAfterimageShader = 68;
// wp0003's meshes 0 and 1 show while bones 28 and 30 stand at z 1.
constexpr int kShownFormBones[] = {28, 30};

// A motion of `frames` frames that turns the swing bone: a sway of
// `amplitude` radians over the loop, or a turn from 0 to `amplitude`.
fixtures::MotSpec SwingSpec(int frames, bool loop, float amplitude)
{
    fixtures::MotSpec spec;
    spec.flags = loop ? MotLayout::kFlagLoop : 0;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    std::vector<float> samples;
    for (int f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        samples.push_back(loop ? amplitude * std::sin(kCodeTwoPi * t) : amplitude * t);
    }
    // A channel group goes whole: the turn about z with x and y held at 0.
    spec.curves.push_back(fixtures::MotConstCurve(kSwingBone, kCodeRotationX, 0.0f));
    spec.curves.push_back(fixtures::MotConstCurve(kSwingBone, kCodeRotationX + 1, 0.0f));
    spec.curves.push_back(fixtures::MotFloatCurve(kSwingBone, kCodeRotationX + 2, samples));
    return spec;
}

fixtures::Bytes Swing(int frames, bool loop, float amplitude)
{
    return fixtures::WriteMot(SwingSpec(frames, loop, amplitude));
}

// A sequence of one speed range over the motion.
fixtures::Bytes PlainSequence(int frames)
{
    fixtures::SeqSpec spec;
    spec.ranges.push_back({0.0f, static_cast<float>(frames - 1), 1.0f});
    return fixtures::WriteSeq(spec);
}

// wp0003's motions hold its first two form bones out so meshes 0 and 1 show.
fixtures::Bytes FormSwing(int frames, bool loop, float amplitude)
{
    fixtures::MotSpec spec = SwingSpec(frames, loop, amplitude);
    for (int bone : kShownFormBones)
        for (int axis = 0; axis < 3; ++axis)
            spec.curves.push_back(fixtures::MotConstCurve(bone, kCodeTranslationX + axis, axis == 2 ? 1.0f : 0.0f));
    return fixtures::WriteMot(spec);
}

// An object's model, textures, (when given) its effect bank and (when not
// empty) its cue table.
// With looks, the looked effects draw (when shown).
fixtures::Bytes ObjectPack(const std::string& name, fixtures::Bytes model, const std::vector<int>& effects,
                           fixtures::Bytes cues = {}, std::span<const cEffectLook> looks = {}, bool shown = true)
{
    std::vector<fixtures::DatMember> members{{name + ".wmb", "wmb", std::move(model)},
                                             {name + ".wtb", "wtb", TextureImage()}};
    if (!effects.empty())
        members.push_back(
            {name + ".eff", "eff", looks.empty() ? WeaponBank(effects) : LookedWeaponBank(effects, looks, shown)});
    if (!cues.empty())
        members.push_back({name + ".sdx", "sdx", std::move(cues)});
    return fixtures::BuildDat(members);
}

// Code 3's weapon and its afterimage (on a translucent shader): every mesh
// the box beside the hand.
fixtures::Bytes WhipModel(int meshes, int shader)
{
    std::vector<cWeaponMesh> boxes(static_cast<std::size_t>(meshes),
                                   cWeaponMesh{kSwingBone, {kWhipBoxAt[0], kWhipBoxAt[1], kWhipBoxAt[2]}});
    return WeaponPiecesModel(kWhipBones, boxes, kWhipBoxHalf, shader);
}

std::string SettingsWith(const char* weapon)
{
    return DemoSettingsText() + HandWeaponSettingsLine(weapon);
}

} // namespace

std::string HandWeaponSettingsLine(const char* weapon)
{
    return std::string("[WEP_A_HAND] ") + weapon + "\n";
}

// A blade of four boxes above the right hand (mesh 3 scrolls its UVs).
fixtures::Bytes Wp0009Pack(const std::vector<int>& effects, bool glowsShown)
{
    std::vector<cWeaponMesh> blade;
    for (int m = 0; m < 4; ++m)
        blade.push_back({kSwingBone, {-0.9f, 0.4f * static_cast<float>(m), 0.0f}});
    return ObjectPack("wp0009", WeaponPiecesModel(2, blade, 0.2f), effects, Wp0009CueTable(), kWp0009GlowLooks,
                      glowsShown);
}

fixtures::Bytes Wp0009Pack()
{
    return Wp0009Pack(Wp0009BankEffects());
}

fixtures::Bytes Wp000aPack()
{
    return ObjectPack("wp000a", WeaponPiecesModel(2, {{kSwingBone, {0.9f, 0.0f, 0.0f}}}, 0.2f), {});
}

// The neutral motion, codes 1 and 11 with their sequences, code 2 and 12
// (which stays on its last frame); and the player's idle with this hand
// code (pl0010_030).
fixtures::Bytes Wp00a9Pack()
{
    std::vector<fixtures::DatMember> members = {{"wp0009_000.mot", "mot", Swing(kNeutralFrames, true, 0.2f)},
                               {"wp0009_001.mot", "mot", Swing(kCodedFrames, false, 1.5f)},
                               {"wp0009_001_0.seq", "seq", PlainSequence(kCodedFrames)},
                               {"wp0009_027.mot", "mot", Swing(kCodedFrames, false, -1.5f)},
                               {"wp0009_030.mot", "mot", Swing(kCodedFrames, false, 0.8f)},
                               {"wp0009_030_0.seq", "seq", PlainSequence(kCodedFrames)},
                               {"wp0009_00e.mot", "mot", Swing(kCodedFrames, false, 1.6f)},
                               {"wp0009_00e_0.seq", "seq", PlainSequence(kCodedFrames)},
                               {"pl0010_030.mot", "mot", MotionImage()}};
    // The player's motions of the set (its own idle above).
    for (fixtures::DatMember& m : GunMotionMembers())
        if (m.name != "pl0010_030.mot")
            members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

fixtures::Bytes Wp00aaPack()
{
    return fixtures::BuildDat({{"wp000a_000.mot", "mot", Swing(kNeutralFrames, true, 0.2f)},
                               {"wp000a_001.mot", "mot", Swing(kCodedFrames, false, 1.2f)}});
}

// Ten meshes (forms 0, 8 and 9; 7 hidden) on one box; the bank adds the
// catch's tether (7), the swing and throws (19, 26, 27) and the far
// catch's rise and flight (28, 29).
fixtures::Bytes Wp000bPack()
{
    return ObjectPack("wp000b", WhipModel(10, kShaderId), {0, 7, 17, 18, 19, 26, 27, 28, 29, 128});
}

// The neutral motion, codes 1, 7 (afterimages on; long) and 10 with its
// sequence; the afterimage's model and the worn prop's (mesh groups 1-2
// and 3-4 beside the right hand bone).
fixtures::Bytes Wp00abPack()
{
    std::vector<cWeaponMesh> prop;
    for (int m = 0; m < 5; ++m)
        prop.push_back({12, {-0.6f, -0.3f, 0.0f}});
    std::vector<fixtures::DatMember> members = {{"wp000b_000.mot", "mot", Swing(kNeutralFrames, true, 0.2f)},
                               {"wp000b_001.mot", "mot", Swing(kCodedFrames, false, 1.0f)},
                               {"wp000b_20b.mot", "mot", Swing(kWhipAfterimageFrames, false, 0.6f)},
                               {"wp000b_002.mot", "mot", Swing(kCodedFrames, false, -1.0f)},
                               {"wp000b_002_0.seq", "seq", PlainSequence(kCodedFrames)},
                               {"wp000c.wmb", "wmb", WhipModel(1, kAfterimageShader)},
                               {"wp000c.wtb", "wtb", TextureImage()},
                               {"wp000e.wmb", "wmb", WeaponPiecesModel(79, prop, 0.12f)},
                               {"wp000e.wtb", "wtb", TextureImage()}};
    // The player's motions of the set of hand code 3.
    for (fixtures::DatMember& m : ReachMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

// A two-handed weapon: mesh 0 beside the right hand (bone 0 on the
// player's bone 12), mesh 1 beside the left (bone 12 on the player's 18).
fixtures::Bytes Wp0003Pack()
{
    const std::vector<cWeaponMesh> ends = {{0, {-0.9f, 0.0f, 0.0f}}, {12, {0.9f, 0.0f, 0.0f}},
                                           {0, {-0.9f, 0.0f, 0.0f}}, {12, {0.9f, 0.0f, 0.0f}}};
    return ObjectPack("wp0003", WeaponPiecesModel(32, ends, 0.2f), {});
}

// The neutral motion, codes 1 and 13 (also 37), the weapon's effect bank
// and the worn prop above the head.
fixtures::Bytes Wp00a3Pack()
{
    std::vector<fixtures::DatMember> members = {
        {"wp0003_000.mot", "mot", FormSwing(kNeutralFrames, true, 0.2f)},
        {"wp0003_001.mot", "mot", FormSwing(kCodedFrames, false, 1.0f)},
        {"wp0003_105.mot", "mot", FormSwing(kCodedFrames, false, -1.0f)},
        // With the effects of the set's strings, flurry presses and charge.
        {"wp0003.eff", "eff", WeaponBank({0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 30, 31, 128})},
        {"wp0011.wmb", "wmb", WeaponPiecesModel(37, {{0, {0.0f, 3.3f, 0.0f}}}, 0.2f)},
        {"wp0011.wtb", "wtb", TextureImage()}};
    // The player's motions of the set of hand code 9.
    for (fixtures::DatMember& m : Wp00a3MotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

std::vector<cGameFile> DemoWeaponCodeFiles()
{
    std::vector<cGameFile> files = {
        {"data/wp/wp0009.dat", Wp0009Pack()}, {"data/wp/wp000a.dat", Wp000aPack()},
        {"data/wp/wp00a9.dat", Wp00a9Pack()}, {"data/wp/wp00aa.dat", Wp00aaPack()},
        {"data/wp/wp000b.dat", Wp000bPack()}, {"data/wp/wp00ab.dat", Wp00abPack()},
        {"data/wp/wp0003.dat", Wp0003Pack()}, {"data/wp/wp00a3.dat", Wp00a3Pack()},
    };
    for (const auto& [name, weapon] : {std::pair{kBladeSettingsName, "BLADE"}, std::pair{kWhipSettingsName, "WHIP"},
                                       std::pair{kNunchukSettingsName, "NUNCHUK"}}) {
        const std::string text = SettingsWith(weapon);
        files.push_back({name, fixtures::Bytes(text.begin(), text.end())});
    }
    return files;
}

} // namespace demodata
