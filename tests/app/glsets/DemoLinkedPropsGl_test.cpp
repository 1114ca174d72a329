// The linked actions' objects on GL, on the demo game with packs of our
// own, each object a boxed model in a green texture nothing else of the
// demo uses: em0050's takedown prop (302's et0029), made where the paired
// motion's bone 1025 sets it beside the player; the et0024 object carried
// over the head (383), laid on the player's bone 4, which the carry's idle
// motion raises above the figure; and the em0000 mount under the player in
// the track ride (388), flattened to a slab wider than the rider. Each
// shows in green where it stands and not before the action.

#include "app/glsets/GreenObjectsGl.h"

#include "demodata/DemoEnemies.h"
#include "enemy/cScriptedPartner.h"
#include "enemy/em0000.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/node/cModelNode.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cObjList.h"

#include <cstdio>
#include <string>
#include <vector>

namespace linked_props_gl {

using demodata::cPicture;
using demodata::cPixelRect;

// The first room of stage 1: no soldiers, no tour.
constexpr char kSettings[] = "linked-props-settings.txt";
constexpr int kMinPropTexels = 80;
// The boxed model's middle above its root, and the pixels round its
// projection that are counted.
constexpr float kBoxMiddle = 0.8f;
constexpr int kPropRound = 60;
// Pixels round a point that must stay free of green.
constexpr int kClearRound = 30;

// 302: em0050's pack of the player's takedown motions, the prop et0029 and
// the prop's place in the opening (bone 1025, in the player's frame).
constexpr std::uint32_t kEm0050 = 0x20050, kEm0050Motions = 0x2005f, kTakedownProp = 0x60029;
constexpr float kPropPose[3] = {2.5f, 0.0f, 0.5f};
constexpr int kTakedownFrames = 3;

// 383: the carried object, its bone and the height the idle raises it to.
constexpr std::uint32_t kCarried = 0x60024;
constexpr int kOverheadBone = 4;
constexpr float kOverheadHeight = 3.2f, kFigureTop = 3.0f;
constexpr int kCarryFrames = 45;
// The carry's camera stands close: the object made small to show whole.
const D3DXVECTOR4 kCarriedScale(0.4f, 0.4f, 0.4f, 1.0f);

// 388: the mount and its slab.
// The mount, made as a soldier waiting to fight (entry kind 6, seen at once).
constexpr std::uint32_t kMount = 0x20000, kStandingSoldier = 6;
constexpr int kRideFrames = 10;
constexpr float kRideTravel = 1.5f;
constexpr int kAroundFeet = 120;
constexpr int kMinMountTexels = 150;
const D3DXVECTOR4 kSlab(3.0f, 0.25f, 3.0f, 1.0f);

// A still motion of 60 frames holding one bone at a translation.
fixtures::Bytes HoldingMotion(int bone, const float at[3])
{
    fixtures::MotSpec spec;
    spec.frameCount = 60;
    for (int channel = 0; channel < 3; ++channel)
        spec.curves.push_back(fixtures::MotConstCurve(bone, channel, at[channel]));
    return fixtures::WriteMot(spec);
}

class DemoLinkedPropsGl : public green_objects_gl::cGreenObjectsGl {};

TEST_F(DemoLinkedPropsGl, TheTakedownsPropShowsWhereTheMotionsBonePlacesIt)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kSettings);
    files.push_back({"data/em/em005f.dat",
                     fixtures::BuildDat({{"pl0010_590.mot", "mot", HoldingMotion(1025, kPropPose)},
                                         {"pl0010_590_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})}})});
    files.push_back({"data/et/et0029.dat", green_looks_gl::GreenBoxPack("et0029")});
    int frame = 0;
    cPicture before;
    pl0000* player = Begin(files, kSettings, {kEm0050Motions, kTakedownProp}, frame, before);
    if (IsSkipped())
        return;
    ASSERT_NE(player, nullptr);

    const D3DXVECTOR4& at = player->Position();
    cScriptedPartner* enemy = AddPartner(kEm0050, D3DXVECTOR4(at.x, at.y, at.z + 2.0f, 1.0f));
    ASSERT_NE(enemy, nullptr);
    player->EnterAction302(enemy);
    frame += kTakedownFrames;
    ASSERT_TRUE(PlayTo(1, frame - 1));
    EXPECT_TRUE(player->IsAction(0, 302));
    auto* prop = dynamic_cast<cGameObj*>(player->linkPropSlots[3]);
    ASSERT_NE(prop, nullptr) << "the prop made from its pack";
    // The prop stands at the bone's pose in the frame the player blends
    // toward (its opening placement).
    D3DXVECTOR3 offset;
    const D3DXVECTOR3 pose(kPropPose[0], kPropPose[1], kPropPose[2]);
    D3DXVec3TransformNormal(&offset, &pose, &player->baseMatrix);
    const D3DXVECTOR4& anchor = player->anchorPosition;
    const D3DXVECTOR3 placed(anchor.x + offset.x, anchor.y + offset.y, anchor.z + offset.z);
    EXPECT_NEAR(prop->Position().x, placed.x, 1e-3f);
    EXPECT_NEAR(prop->Position().y, placed.y, 1e-3f);
    EXPECT_NEAR(prop->Position().z, placed.z, 1e-3f);
    const D3DXVECTOR3 propAt(prop->Position().x, prop->Position().y, prop->Position().z);
    ASSERT_TRUE(PlayTo(1, frame));
    const cPicture opened = Presented();
    const int shown = NewGreenRound(opened, before, D3DXVECTOR3(propAt.x, propAt.y + kBoxMiddle, propAt.z), Scaled(kPropRound));
    // Mirrored to the player's other side the bone would be wrong.
    D3DXVECTOR3 mirrored;
    const D3DXVECTOR3 mirror(-kPropPose[0], kPropPose[1], kPropPose[2]);
    D3DXVec3TransformNormal(&mirrored, &mirror, &player->baseMatrix);
    const int across =
        NewGreenRound(opened, before, D3DXVECTOR3(anchor.x + mirrored.x, anchor.y + kBoxMiddle, anchor.z + mirrored.z),
                      Scaled(kPropRound));
    std::printf("302's prop at %.2f %.2f %.2f: %d green texels in its box, %d on the other side\n", propAt.x,
                propAt.y, propAt.z, shown, across);
    EXPECT_GE(shown, ScaledCount(kMinPropTexels));
    EXPECT_LT(across, ScaledCount(kMinPropTexels) / 4);
    player->SetAction(0, 0, 0, 0);
}

TEST_F(DemoLinkedPropsGl, TheCarriedObjectShowsOverTheHeadOnItsBone)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kSettings);
    const float raised[3] = {0.0f, kOverheadHeight, 0.0f};
    files.push_back({"data/et/et0024.dat", green_looks_gl::GreenBoxPack("et0024", {{"pl0010_00e.mot", "mot",
                                                                 HoldingMotion(kOverheadBone, raised)}})});
    int frame = 0;
    cPicture before;
    pl0000* player = Begin(files, kSettings, {kCarried}, frame, before);
    if (IsSkipped())
        return;
    ASSERT_NE(player, nullptr);
    const D3DXVECTOR4& at = player->Position();
    cGameObj* object = Make(kCarried, D3DXVECTOR4(at.x, at.y, at.z + 1.0f, 1.0f));
    ASSERT_NE(object, nullptr);
    object->Scale() = kCarriedScale;
    player->EnterAction383(object);
    ASSERT_TRUE(player->IsAction(0, 383));
    frame += kCarryFrames;
    ASSERT_TRUE(PlayTo(1, frame - 1));
    EXPECT_TRUE(player->IsAction(0, 383));
    EXPECT_EQ(player->step, 3) << "the carry's idle";
    EXPECT_EQ(object->IsAttached(), 1);
    const cModelNode* bone = player->GetBone(kOverheadBone);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 boneAt(bone->world._41, bone->world._42, bone->world._43);
    const D3DXVECTOR4& feet = player->Position();
    EXPECT_GT(boneAt.y - feet.y, kFigureTop) << "the bone above the figure";
    EXPECT_NEAR(object->Root().world._41, boneAt.x, 1e-3f);
    EXPECT_NEAR(object->Root().world._42, boneAt.y, 1e-3f);
    EXPECT_NEAR(object->Root().world._43, boneAt.z, 1e-3f);
    ASSERT_TRUE(PlayTo(1, frame));
    const cPicture carried = Presented();
    const int shown = NewGreenRound(carried, before, D3DXVECTOR3(boneAt.x, boneAt.y + kBoxMiddle * kCarriedScale.y, boneAt.z), Scaled(kPropRound));
    const int atFeet = NewGreenRound(carried, before, D3DXVECTOR3(feet.x, feet.y + 0.5f, feet.z), Scaled(kClearRound));
    std::printf("383's object on bone %d at height %.2f: %d green texels in its box, %d at the feet\n",
                kOverheadBone, boneAt.y - feet.y, shown, atFeet);
    EXPECT_GE(shown, ScaledCount(kMinPropTexels));
    EXPECT_LT(atFeet, ScaledCount(kMinPropTexels) / 4);
    player->SetAction(0, 0, 0, 0);
}

TEST_F(DemoLinkedPropsGl, TheMountShowsUnderThePlayerInTheTrackRide)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kSettings);
    set_looks_gl::ReplacePack(files, demodata::kSoldierPackPath,
                              fixtures::BuildDat({{"em0000.wmb", "wmb", demodata::SoldierModelImage()},
                                                  {"em0000.wtb", "wtb", green_looks_gl::GreenBank()},
                                                  {"em0000.exp", "exp", fixtures::WriteExp(fixtures::ExpSpec{})}}));
    int frame = 0;
    cPicture before;
    pl0000* player = Begin(files, kSettings, {kMount}, frame, before);
    if (IsSkipped())
        return;
    ASSERT_NE(player, nullptr);
    cGameObj* mount = Make(kMount, player->Position(), kStandingSoldier);
    ASSERT_NE(mount, nullptr);
    player->EnterAction388(mount);
    ASSERT_TRUE(player->IsAction(0, 388));
    // The soldier keeps its base scale every frame.
    auto* soldier = dynamic_cast<em0000*>(mount);
    ASSERT_NE(soldier, nullptr);
    soldier->Scale() = soldier->baseScale = kSlab;
    frame += kRideFrames;
    ASSERT_TRUE(PlayTo(1, frame - 1));
    EXPECT_TRUE(player->IsAction(0, 388));
    ASSERT_FALSE(mount->IsRetired());
    const D3DXVECTOR4 feet = player->Position();
    // The mount follows the rider's root, at most a frame's travel behind.
    EXPECT_NEAR(mount->Position().x, feet.x, kRideTravel) << "the mount under the rider";
    EXPECT_NEAR(mount->Position().z, feet.z, kRideTravel);
    ASSERT_TRUE(PlayTo(1, frame));
    const cPicture riding = Presented();
    const int shown = NewGreenRound(riding, before, D3DXVECTOR3(feet.x, feet.y + 0.5f, feet.z), Scaled(kAroundFeet));
    std::printf("388's mount: %d green texels round the rider's feet\n", shown);
    EXPECT_GE(shown, ScaledCount(kMinMountTexels));
    player->EndTrackRide();
}

} // namespace linked_props_gl
