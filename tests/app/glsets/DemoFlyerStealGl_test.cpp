// The flying mount and the stolen weapon on GL, on the demo game with packs
// of our own in a green texture nothing else of the demo uses: gm0033, a
// slab of boxes laid under the seat its mount routine puts the rider on,
// the player mounted through it (390); and wp0170, a box on its root, taken
// from a scripted em0060 by the weapon steal (303) and kept in the hand
// (bone 12). Each shows in green where it stands and not before.

#include "app/glsets/GreenObjectsGl.h"

#include "camera/CameraManager.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/gm0033.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <cstdio>
#include <string>
#include <vector>

namespace flyer_steal_gl {

using demodata::cPicture;

constexpr char kSettings[] = "flyer-steal-settings.txt";

// 390: the mount's plane keeps it at y 8 or above; it is made there, with
// the seat (its local point (0, 1.5, -8.2)) over the player's spot.
constexpr float kMountHeight = 8.0f;
constexpr int kFlyFrames = 20;
// The slab: three by three boxes whose tops meet the seat.
constexpr float kSlabHalf = 0.6f;
constexpr int kAroundFeet = 100;
constexpr int kMinMountTexels = 150;
// The rider stays on the seat while the mount does not fly.
constexpr float kSeatTolerance = 0.05f;
// The camera: this far behind the spot, this far above the seat.
constexpr float kEyeBehind = 14.0f, kEyeAbove = 3.0f;

// 303: the steal's motions and overlays in em0060's pack, each a still
// motion of ten frames (the flurry forty), the held weapon's box and its
// bone.
constexpr std::uint32_t kEm0060 = 0x20060, kWp0170 = 0x30170;
constexpr int kKeptBone = 12;
constexpr float kWeaponHalf = 0.3f;
constexpr int kStealFrameLimit = 400;
constexpr int kAroundHand = 40;
constexpr int kMinWeaponTexels = 60;

fixtures::Bytes MountPack()
{
    std::vector<demodata::cWeaponMesh> slab;
    for (int i = -1; i <= 1; ++i)
        for (int k = -1; k <= 1; ++k)
            slab.push_back({0, {2.0f * kSlabHalf * static_cast<float>(i), gm0033::kSeat[1] - kSlabHalf,
                                gm0033::kSeat[2] + 2.0f * kSlabHalf * static_cast<float>(k)}});
    return fixtures::BuildDat({{"gm0033.wmb", "wmb", demodata::WeaponPiecesModel(1, slab, kSlabHalf)},
                               {"gm0033.wtb", "wtb", green_looks_gl::GreenBank()}});
}

fixtures::Bytes WeaponPack()
{
    return fixtures::BuildDat({{"wp0170.wmb", "wmb", demodata::WeaponPiecesModel(1, {{0, {}}}, kWeaponHalf)},
                               {"wp0170.wtb", "wtb", green_looks_gl::GreenBank()}});
}

fixtures::Bytes StealPack()
{
    std::vector<fixtures::DatMember> members;
    auto still = [&](const char* number, int frames, bool seq) {
        fixtures::MotSpec spec;
        spec.frameCount = static_cast<std::uint16_t>(frames);
        const std::string base = std::string("pl0010_") + number;
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(spec)});
        if (seq)
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    };
    for (const char* n : {"690", "691", "692", "693", "696"})
        still(n, 10, true);
    still("694", 40, false);
    still("695", 40, false);
    for (const char* n : {"b13", "b14", "b15", "b16", "b18"})
        still(n, 10, false);
    return fixtures::BuildDat(members);
}

class DemoFlyerStealGl : public green_objects_gl::cGreenObjectsGl {};

TEST_F(DemoFlyerStealGl, TheFlyingMountShowsUnderTheMountedPlayersFeet)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kSettings);
    files.push_back({"data/gm/gm0033.dat", MountPack()});
    int frame = 0;
    cPicture before;
    pl0000* player = Begin(files, kSettings, {gm0033::kId}, frame, before);
    if (IsSkipped())
        return;
    ASSERT_NE(player, nullptr);
    const D3DXVECTOR4 spot = player->Position();
    const D3DXVECTOR4 above(spot.x - gm0033::kSeat[0], spot.y + kMountHeight, spot.z - gm0033::kSeat[2], 1.0f);
    gm0033* mount = gm0033::Of(Make(gm0033::kId, above));
    ASSERT_NE(mount, nullptr) << "the mount made from its pack";
    // Its set-up stands it at its rest (0, 200, 0): the stage moves it.
    mount->Position() = above;
    mount->UpdateMatrices();
    // The stage's camera stands still behind the rider, a little above
    // it (the mount aims along the line from the eye to the rider).
    const D3DXVECTOR4 eye(spot.x, spot.y + kMountHeight + kEyeAbove, spot.z + kEyeBehind, 1.0f);
    const D3DXVECTOR4 target(spot.x, spot.y + kMountHeight, spot.z, 1.0f);
    CameraManager::SetScriptViewOf(0, eye, target, nullptr);
    mount->MountRider(player);
    ASSERT_TRUE(player->IsAction(0, 390));
    EXPECT_EQ(player->FlyerMount(), mount);
    frame += kFlyFrames;
    ASSERT_TRUE(PlayTo(1, frame - 1));
    EXPECT_TRUE(player->IsAction(0, 390));
    EXPECT_EQ(player->step, 1) << "flying";
    ASSERT_FALSE(mount->IsRetired());
    EXPECT_GE(mount->Position().y, kMountHeight) << "the plane's floor";
    // The seat where the mount stands now, and the rider on it.
    const D3DXMATRIX& m = mount->Root().world;
    const D3DXVECTOR3 local(gm0033::kSeat[0], gm0033::kSeat[1], gm0033::kSeat[2]);
    D3DXVECTOR3 seat;
    D3DXVec3TransformCoord(&seat, &local, &m);
    const D3DXVECTOR4 feet = player->Position();
    EXPECT_NEAR(feet.x, seat.x, kSeatTolerance) << "the rider on the seat";
    EXPECT_NEAR(feet.y, seat.y, kSeatTolerance);
    EXPECT_NEAR(feet.z, seat.z, kSeatTolerance);
    ASSERT_TRUE(PlayTo(1, frame));
    const cPicture flying = Presented();
    const D3DXVECTOR3 under(seat.x, seat.y - kSlabHalf, seat.z);
    const int shown = NewGreenRound(flying, before, under, Scaled(kAroundFeet));
    const int earlier = GreenRound(before, under, Scaled(kAroundFeet));
    std::printf("390's mount at %.2f %.2f %.2f, rider at %.2f %.2f %.2f: %d green texels under the feet\n",
                mount->Position().x, mount->Position().y, mount->Position().z, feet.x, feet.y, feet.z, shown);
    EXPECT_GE(shown, ScaledCount(kMinMountTexels));
    EXPECT_LT(earlier, ScaledCount(kMinMountTexels) / 4) << "none under the player before";
    mount->Dismount(player);
    EXPECT_FALSE(player->IsAction(0, 390));
}

TEST_F(DemoFlyerStealGl, TheStolenWeaponShowsInTheKeepingHand)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kSettings);
    files.push_back({"data/em/em0060.dat", StealPack()});
    files.push_back({"data/wp/wp0170.dat", WeaponPack()});
    int frame = 0;
    cPicture before;
    pl0000* player = Begin(files, kSettings, {kEm0060, kWp0170}, frame, before);
    if (IsSkipped())
        return;
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->HeldObject(), nullptr);

    const D3DXVECTOR4& at = player->Position();
    cScriptedPartner* enemy = AddPartner(kEm0060, D3DXVECTOR4(at.x, at.y, at.z + 2.0f, 1.0f));
    ASSERT_NE(enemy, nullptr);
    player->EnterAction303(enemy);
    ASSERT_TRUE(player->IsAction(0, 303));
    cEnemyWeapon* stolen = nullptr;
    for (int n = 0; player->IsAction(0, 303) && n < kStealFrameLimit; ++n) {
        ASSERT_TRUE(PlayTo(1, ++frame));
        if (cEnemyWeapon* w = player->LinkWeapon())
            stolen = w;
    }
    EXPECT_FALSE(player->IsAction(0, 303)) << "the steal ran to its end";
    ASSERT_NE(stolen, nullptr) << "wp0170 made from its pack";
    ASSERT_EQ(player->HeldObject(), stolen) << "kept as the held object";
    EXPECT_EQ(stolen->action, cEnemyWeapon::kHeldByPlayer);
    ASSERT_TRUE(PlayTo(1, ++frame));
    const cModelNode* hand = player->GetBone(kKeptBone);
    ASSERT_NE(hand, nullptr);
    const D3DXVECTOR3 handAt(hand->world._41, hand->world._42, hand->world._43);
    // The weapon's root follows the hand bone, at its grip's offset.
    const D3DXVECTOR3 grip(stolen->gripA[0].x, stolen->gripA[0].y, stolen->gripA[0].z);
    D3DXVECTOR3 gripAt;
    D3DXVec3TransformCoord(&gripAt, &grip, &hand->world);
    EXPECT_NEAR(stolen->Root().world._41, gripAt.x, 1e-3f);
    EXPECT_NEAR(stolen->Root().world._42, gripAt.y, 1e-3f);
    EXPECT_NEAR(stolen->Root().world._43, gripAt.z, 1e-3f);
    ASSERT_TRUE(PlayTo(1, ++frame));
    const cPicture holding = Presented();
    const int shown = NewGreenRound(holding, before, gripAt, Scaled(kAroundHand));
    const int earlier = GreenRound(before, gripAt, Scaled(kAroundHand));
    std::printf("303's weapon on bone %d at %.2f %.2f %.2f: %d green texels round the hand\n", kKeptBone, handAt.x,
                handAt.y, handAt.z, shown);
    EXPECT_GE(shown, ScaledCount(kMinWeaponTexels));
    EXPECT_LT(earlier, ScaledCount(kMinWeaponTexels) / 4) << "none at the hand before the steal";
    const D3DXVECTOR4& feet = player->Position();
    EXPECT_LT(NewGreenRound(holding, before, D3DXVECTOR3(feet.x, feet.y, feet.z), Scaled(kAroundHand)), ScaledCount(kMinWeaponTexels) / 4)
        << "not on the root";
    player->SetAction(0, 0, 0, 0);
}

} // namespace flyer_steal_gl
