#include "demodata/DemoFullBodyWeapons.h"
#include "demodata/DemoGun7Motions.h"
#include "demodata/DemoKick8Motions.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoCode18Looks.h"
#include "demodata/DemoCode18Motions.h"
#include "demodata/DemoCode6Motions.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoPlayer.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/motion/MotWriter.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

namespace demodata {
namespace {

// Every effect the families start: the pieces' 0-7, the holder's 0 and
// 30-33, the displays' 30 and 31; then the further effects.
// With looks, the looked effects draw (when shown).
fixtures::Bytes FullBodyBank(const std::vector<int>& more = {}, std::span<const cEffectLook> looks = {},
                             bool shown = true)
{
    std::vector<int> effects = {0, 1, 2, 3, 4, 5, 6, 7, 30, 31, 32, 33};
    for (int e : more)
        if (std::find(effects.begin(), effects.end(), e) == effects.end())
            effects.push_back(e);
    return looks.empty() ? WeaponBank(effects) : LookedWeaponBank(effects, looks, shown);
}

// How far above the hand bones the hand boxes of codes 7 and 15 sit.
constexpr float kHandBoxLift = 0.45f;

// A looping motion that holds bone 0 still (the links and the player's
// root move the weapon).
fixtures::Bytes FullBodyMotion()
{
    fixtures::MotSpec spec;
    spec.flags = 1;
    spec.frameCount = 60;
    spec.curves.push_back(fixtures::MotConstCurve(0, 5, 0.0f));
    return fixtures::WriteMot(spec);
}

// A model of the figure's skeleton with one small box per mesh on the bone.
fixtures::Bytes FullBodyModel(const std::vector<cWeaponMesh>& meshes)
{
    return WeaponPiecesModel(kPlayerBones, meshes, 0.12f);
}

fixtures::Bytes IdPack(const std::string& id, const std::vector<cWeaponMesh>& meshes,
                       std::vector<fixtures::DatMember> more = {})
{
    more.insert(more.begin(), {{id + ".wmb", "wmb", FullBodyModel(meshes)}, {id + ".wtb", "wtb", TextureImage()}});
    return fixtures::BuildDat(more);
}

// An object's cue table as its pack's member, when the sound writer can
// make one.
std::vector<fixtures::DatMember> SoundsOf(const std::string& id, fixtures::Bytes table)
{
    if (table.empty())
        return {};
    return {{id + ".sdx", "sdx", std::move(table)}};
}

std::vector<fixtures::DatMember> GunSetSounds()
{
    return SoundsOf("wp0002", DemoGunSetSoundTable());
}

// Six meshes on each of two bones (wp0002's hand or foot layout), beside
// the bones (x -+side, y drop) out of the figure's column.
std::vector<cWeaponMesh> TwelveMeshes(int first, int second, float side, float drop)
{
    std::vector<cWeaponMesh> out;
    for (int m = 0; m < 12; ++m)
        out.push_back({m < 6 ? first : second,
                       {m < 6 ? -side : side, drop + 0.15f * static_cast<float>(m % 6), 0.0f}});
    return out;
}

// A set pack: the motions of the names, the bank under its name (with the
// further effects), members.
fixtures::Bytes SetPack(const std::string& bank, const std::vector<std::string>& motions,
                        std::vector<fixtures::DatMember> members = {}, const std::vector<int>& moreEffects = {},
                        std::span<const cEffectLook> looks = {}, bool shown = true)
{
    for (const std::string& m : motions)
        members.push_back({m + ".mot", "mot", FullBodyMotion()});
    members.push_back({bank + ".eff", "eff", FullBodyBank(moreEffects, looks, shown)});
    return fixtures::BuildDat(members);
}

fixtures::DatMember PropModel(const std::string& prop, int meshes)
{
    std::vector<cWeaponMesh> list;
    for (int m = 0; m < meshes; ++m)
        list.push_back({0, {0.0f, 0.1f * static_cast<float>(m), -0.3f}});
    return {prop + ".wmb", "wmb", FullBodyModel(list)};
}

} // namespace

fixtures::Bytes Code6HandSetPack(bool muzzleShown)
{
    return SetPack("wp0002", {"wp0002_100"}, Code6HandMotionMembers(), Code6HandEffects(), kCode6MuzzleLooks,
                   muzzleShown);
}

fixtures::Bytes Code6FootSetPack(bool landingShown)
{
    return SetPack("wp0041", {"wp0002_160"}, Code6FootMotionMembers(), Code6FootEffects(), kCode6LandingLooks,
                   landingShown);
}

fixtures::Bytes Gun7HandSetPack(bool blowsShown)
{
    return SetPack("wp0004", {"wp0004_100"}, Gun7HandMotionMembers(), Gun7HandEffects(), kGun7HandLooks, blowsShown);
}

std::vector<cFullBodyPack> FullBodyWeaponPacks()
{
    std::vector<cFullBodyPack> packs;
    packs.push_back({"wp0002.dat", IdPack("wp0002", TwelveMeshes(2, 18, 0.9f, -0.3f), GunSetSounds())});
    packs.push_back({"wp0041.dat", IdPack("wp0041", TwelveMeshes(33, 48, 0.5f, -1.2f))});
    // Code 14's hand and foot objects: the same family, boxes a little wider.
    packs.push_back({"wp0036.dat", IdPack("wp0036", TwelveMeshes(2, 18, 1.0f, -0.3f))});
    packs.push_back({"wp0042.dat", IdPack("wp0042", TwelveMeshes(33, 48, 0.6f, -1.2f))});
    packs.push_back({"wp00a2.dat", SetPack("wp00a2", {"wp0002_000", "wp0002_004", "wp0002_005", "wp000f_000"},
                                           {PropModel("wp000f", 4),
                                            {"wp000f.wtb", "wtb", TextureImage()},
                                            {"wp000f.eff", "eff", FullBodyBank()}})});
    // With the player's motions of the set of codes 6 and 14.
    packs.push_back({"wp00ac.dat", Code6HandSetPack(true)});
    packs.push_back({"wp00ad.dat", Code6FootSetPack(true)});
    // The hand boxes sit above the hands: level with them they fall on the
    // figure's own box or out of the picture.
    packs.push_back(
        {"wp0004.dat", IdPack("wp0004", {{1, {-0.9f, kHandBoxLift, 0.0f}}, {7, {0.9f, kHandBoxLift, 0.0f}}})});
    packs.push_back({"wp0045.dat", IdPack("wp0045", {{13, {-0.5f, -1.2f, 0.0f}}, {19, {0.5f, -1.2f, 0.0f}}})});
    // Code 15's.
    packs.push_back(
        {"wp0037.dat", IdPack("wp0037", {{1, {-1.0f, kHandBoxLift, 0.0f}}, {7, {1.0f, kHandBoxLift, 0.0f}}})});
    packs.push_back({"wp0046.dat", IdPack("wp0046", {{13, {-0.6f, -1.2f, 0.0f}}, {19, {0.6f, -1.2f, 0.0f}}})});
    packs.push_back({"wp00a4.dat", SetPack("wp00a4", {"wp0004_000", "wp0004_004", "wp0004_001"},
                                           {PropModel("wp0010", 1), {"wp0010.wtb", "wtb", TextureImage()}})});
    // With the player's motions of codes 7 and 15 and their effects.
    packs.push_back({"wp00ae.dat", Gun7HandSetPack(true)});
    packs.push_back({"wp00af.dat", SetPack("wp0045", {"wp0004_120"}, Gun7FootMotionMembers(), Gun7FootEffects())});
    packs.push_back(
        {"wp0005.dat", IdPack("wp0005", {{2, {-0.5f, -1.2f, 0.0f}}, {2, {-0.5f, -1.0f, 0.0f}},
                                         {2, {-0.5f, -0.8f, 0.0f}}, {9, {0.5f, -1.2f, 0.0f}},
                                         {9, {0.5f, -1.0f, 0.0f}}, {9, {0.5f, -0.8f, 0.0f}}},
                                SoundsOf("wp0005", DemoSwishCueTable("wp0005", {kKick8FootCue})))});
    packs.push_back({"wp00a5.dat", Kick8WeaponPack({PropModel("wp000d", 4), {"wp000d.wtb", "wtb", TextureImage()}})});
    packs.push_back({"wp0034.dat", Code18HolderPack(true)});
    return packs;
}

fixtures::Bytes Code18HolderPack(bool looksShown)
{
    std::vector<fixtures::DatMember> holder = {
        {"wp0034.wmb", "wmb",
         FullBodyModel({{0, {-0.7f, 0.4f, -0.4f}}, {0, {0.7f, 0.4f, -0.4f}}, {0, {-0.7f, 0.0f, -0.4f}},
                        {0, {0.7f, 0.0f, -0.4f}}})},
        {"wp0034.wtb", "wtb", TextureImage()},
    };
    for (const char* bank : {"wp0049", "wp004a", "wp004b", "wp004c", "wp004e", "wp004f", "wp0050", "wp0051", "wp0052",
                             "wp0053"}) {
        holder.push_back({std::string(bank) + ".eff", "eff",
                          FullBodyBank(Code18BankEffects(bank), Code18BankLooks(bank), looksShown)});
    }
    fixtures::Bytes cues = Code18CueTable();
    if (!cues.empty())
        holder.push_back({"wp0034.sdx", "sdx", std::move(cues)});
    // The player's motions of hand code 18.
    for (fixtures::DatMember& m : Code18MotionMembers())
        holder.push_back(std::move(m));
    return SetPack("wp0034", {}, std::move(holder));
}

std::vector<cGameFile> DemoFullBodyWeaponFiles()
{
    std::vector<cGameFile> files;
    for (cFullBodyPack& p : FullBodyWeaponPacks())
        files.push_back({std::string("data/wp/") + p.name, std::move(p.bytes)});
    for (const auto& [name, code] : {std::pair{kCode14SettingsName, 14}, std::pair{kCode15SettingsName, 15}}) {
        const std::string n = std::to_string(code);
        const std::string text = BattleSettingsText() + "[DEV_HAND_CODE] " + n + "\n[DEV_FOOT_CODE] " + n + "\n";
        files.push_back({name, fixtures::Bytes(text.begin(), text.end())});
    }
    return files;
}

} // namespace demodata
