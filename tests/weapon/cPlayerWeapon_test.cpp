// The weapon base: the motion-code protocol of the motion-driven families,
// the holder follow and the release of what a weapon keeps (its effects,
// its bank and its weapon-set pack objects).

#include "WeaponWorld.h"

#include "esp/EspBank.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"
#include "obj/ObjManager.h"
#include "weapon/cWeaponSetPack.h"
#include "weapon/wp0000.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::CountLive;

using weapon_world::Wp;

// Motions of `frames` frames that hold bone 1 at the angle.
fixtures::Bytes HoldMotion(int frames, float angle, bool loop)
{
    fixtures::MotSpec spec;
    spec.flags = loop ? 1 : 0;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.curves.push_back(fixtures::MotConstCurve(1, 5, angle));
    return fixtures::WriteMot(spec);
}

// A motion-driven weapon of two codes (0 neutral, 1 a short attack) whose
// code 1 follows up with code 0.
class cMotionWeapon : public cPlayerWeapon {
public:
    int Init() override { return 1; }
    void SetMotion(int code) override
    {
        ++calls;
        PlayMotionCode(code, code >= 0 && code < 2 ? &motions[code] : nullptr, 0.0f);
    }
    MotFile motions[2];
    int calls = 0;
};

struct PlayerWeaponTest : ::testing::Test {
    cWeaponWorld w;
    fixtures::Bytes neutral = HoldMotion(30, 0.0f, true);
    fixtures::Bytes attack = HoldMotion(4, 1.0f, false);
    cMotionWeapon* weapon = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        weapon = ObjNew<cMotionWeapon>(ObjManager::Heap().GetHeap());
        ASSERT_NE(weapon, nullptr);
        weapon->buildContext = &ObjManager::BuildContext();
        fixtures::Bytes& model = w.Keep(demodata::WeaponPiecesModel(4, {{1}}));
        fixtures::Bytes& tex = w.Keep(demodata::TextureImage());
        ASSERT_EQ(weapon->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
        weapon->motions[0] = MotFile::Make(neutral.data(), neutral.size());
        weapon->motions[1] = MotFile::Make(attack.data(), attack.size());
        weapon->Activate();
        weapon->AttachToBone(w.holder, 12);
        weapon->SetMotion(0);
    }
    void TearDown() override
    {
        if (weapon != nullptr) {
            weapon->Retire();
            weapon->Destroy(true);
        }
    }
    void Frame() { enemytest::cSoldierMaker::Step(*weapon); }
};

TEST_F(PlayerWeaponTest, ACodePastTheTableKeepsTheMotionButResetsTheCodeAndTheHoldWords)
{
    weapon->SetMotion(1);
    Frame();
    const std::uint8_t* playing = weapon->motion.GetMotion().Data();
    ASSERT_EQ(playing, weapon->motions[1].Data());
    weapon->returnRequest = 1;
    weapon->returnToNeutral = 1;
    weapon->motionEnded = 1;
    weapon->SetMotion(7);
    EXPECT_EQ(weapon->motionCode, 7);
    EXPECT_EQ(weapon->returnRequest, 0u);
    EXPECT_EQ(weapon->returnToNeutral, 0u);
    EXPECT_EQ(weapon->motionEnded, 0u);
    EXPECT_EQ(weapon->motion.GetMotion().Data(), playing);
}

TEST_F(PlayerWeaponTest, AFinishedMotionReturnsToNeutralUnlessTheHolderClearsAutoReturn)
{
    weapon->SetMotion(1);
    // The holder clears autoReturn every frame while it holds the motion:
    // the motion stays on its last frame.
    for (int i = 0; i < 10; ++i) {
        weapon->autoReturn = 0;
        Frame();
        EXPECT_EQ(weapon->motionCode, 1) << i;
    }
    EXPECT_EQ(weapon->motionEnded, 1u);
    EXPECT_EQ(weapon->motion.GetMotion().Data(), weapon->motions[1].Data());
    const float last = weapon->motion.GetFrame();
    weapon->autoReturn = 0;
    Frame();
    EXPECT_EQ(weapon->motion.GetFrame(), last) << "held on its last frame";
    // Left alone, the next frame plays the follow-up (code 0).
    Frame();
    EXPECT_EQ(weapon->motionCode, 0);
    EXPECT_EQ(weapon->motion.GetMotion().Data(), weapon->motions[0].Data());
}

TEST_F(PlayerWeaponTest, AReturnRequestPlaysNeutralOneFrameLater)
{
    weapon->SetMotion(1);
    weapon->returnRequest = 1;
    Frame();
    EXPECT_EQ(weapon->motionCode, 1);
    EXPECT_EQ(weapon->returnToNeutral, 1u);
    Frame();
    EXPECT_EQ(weapon->motionCode, 0);
    EXPECT_EQ(weapon->returnToNeutral, 0u);
}

TEST_F(PlayerWeaponTest, AnInactiveHolderStopsTheWeaponInItsPostUpdate)
{
    Frame();
    w.holder->Deactivate();
    weapon->PostUpdate();
    EXPECT_EQ(weapon->IsActive(), 0);
}

// The release of a wp0000 piece with two pack objects: its key-0 effects,
// its bank use and the packs (with their banks) go; the use counts come
// back to where they were.
TEST(PlayerWeaponRelease, ReleaseFreesEffectsTheBankAndThePackObjects)
{
    cWeaponWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.AddWeaponPack(Wp(0x00)));
    ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{"wp0002.eff", "eff", demodata::WeaponSetBank()}}), "wp00ac.dat"));
    auto* a = dynamic_cast<wp0000*>(w.Piece(Wp(0x00), 0, 12));
    auto* b = dynamic_cast<wp0000*>(w.Piece(Wp(0x00), 1, 18));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const EspBank* bank = EspManager::FindBank(Wp(0x00));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->useCount, 2) << "one bank, a use by each piece";
    ObjSpawnInfo spawn;
    spawn.Init();
    cObj* packA = w.Make(0x300ac, spawn);
    cObj* packB = w.Make(0x300a9, spawn);
    ASSERT_NE(packA, nullptr);
    ASSERT_NE(packB, nullptr);
    EXPECT_NE(dynamic_cast<cWeaponSetPack*>(packA), nullptr);
    EXPECT_EQ(packA->IsActive(), 0) << "a pack object deactivates itself";
    ASSERT_NE(EspManager::FindBank(0x30002), nullptr);
    a->packA.Set(packA);
    a->packB.Set(packB);
    a->PreUpdate();
    a->StartSpin();
    ASSERT_EQ(CountLive(Wp(0x00), 1), 1);
    ASSERT_EQ(CountLive(Wp(0x00), 20), 1);

    a->Retire();
    EXPECT_EQ(CountLive(Wp(0x00), 1), 0) << "the key-0 glow";
    EXPECT_EQ(CountLive(Wp(0x00), 20), 1) << "effects of no key stay";
    EXPECT_EQ(EspManager::FindBank(Wp(0x00))->useCount, 1);
    EXPECT_TRUE(packA->IsRetired());
    EXPECT_TRUE(packB->IsRetired());
    EXPECT_EQ(EspManager::FindBank(0x30002), nullptr) << "the pack's bank went with it";
    EXPECT_EQ(a->packA.Get(), nullptr);
    b->Retire();
    EXPECT_EQ(EspManager::FindBank(Wp(0x00)), nullptr);
}

TEST(PlayerWeaponRelease, APackObjectNeedsThePlaceholderModelAndKnowsItsBank)
{
    cWeaponWorld w;
    ASSERT_TRUE(w.ready);
    for (std::uint32_t id = cWeaponSetPack::kFirstId; id <= cWeaponSetPack::kLastId; ++id)
        EXPECT_EQ(cWeaponSetPack::IsPackId(id), id < 0x300a6 || id > 0x300a8 ? 1 : 0) << std::hex << id;
    const cWeaponSetPack::cBank* a3 = cWeaponSetPack::BankOf(0x300a3);
    ASSERT_NE(a3, nullptr);
    EXPECT_EQ(a3->owner, 0x30003u);
    EXPECT_STREQ(a3->file, "wp00a3.dat\\wp0003.eff");
    EXPECT_EQ(cWeaponSetPack::BankOf(0x300ab), nullptr);
    // A pack object without its pack registers no bank and holds none.
    ObjSpawnInfo spawn;
    spawn.Init();
    auto* pack = dynamic_cast<cWeaponSetPack*>(w.Make(0x300a3, spawn));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->bankHeld, 0u);
    EXPECT_EQ(EspManager::FindBank(0x30003), nullptr);
}

} // namespace

namespace {

// The linked bone copies the holder bone it names now: after a new holder,
// a link to another bone and the own model built again (the nodes the links
// found before are stale each time).
TEST_F(PlayerWeaponTest, BoneLinksFollowTheHolderAndBoneTheyNameNow)
{
    cGameObj* second = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(second, nullptr);
    second->buildContext = &ObjManager::BuildContext();
    fixtures::Bytes& model = w.Keep(demodata::WeaponPiecesModel(27, {{0}}));
    fixtures::Bytes& tex = w.Keep(demodata::TextureImage());
    ASSERT_EQ(second->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
    second->Activate();
    second->Position() = D3DXVECTOR4(5.0f, 0.0f, 0.0f, 1.0f);
    second->UpdateMatrices();
    ASSERT_EQ(weapon->AllocBoneLinks(1, ObjManager::Heap().GetHeap()), 1);
    ASSERT_NE(weapon->AddBoneLink(1, 12, nullptr), nullptr);
    const auto linked = [&](cGameObj* holder, int bone) {
        weapon->UpdateAttach();
        weapon->UpdateMatrices();
        weapon->ApplyBoneLinks(0);
        const cModelNode* own = weapon->GetBone(1);
        const cModelNode* from = holder->GetBone(bone);
        return own != nullptr && from != nullptr && std::memcmp(&own->world, &from->world, sizeof own->world) == 0;
    };
    EXPECT_TRUE(linked(w.holder, 12));
    weapon->AttachToBone(second, 12);
    EXPECT_TRUE(linked(second, 12));
    EXPECT_FALSE(linked(w.holder, 12));
    weapon->RemoveBoneLink(1, 1);
    ASSERT_NE(weapon->AddBoneLink(1, 18, nullptr), nullptr);
    EXPECT_TRUE(linked(second, 18));
    // The own model again: the link finds the new bone 1.
    fixtures::Bytes& own = w.Keep(demodata::WeaponPiecesModel(4, {{1}}));
    weapon->cModel::Release();
    ASSERT_EQ(weapon->cObjMot::LoadModel(own.data(), own.size(), tex.data(), tex.size()), 1);
    EXPECT_TRUE(linked(second, 18));
    // A link edited in place, and one given a source of its own.
    weapon->FindBoneLink(1)->parentBone = 12;
    EXPECT_TRUE(linked(second, 12));
    weapon->FindBoneLink(1)->source = w.holder;
    EXPECT_TRUE(linked(w.holder, 12));
    weapon->FindBoneLink(1)->source = nullptr;
    EXPECT_TRUE(linked(second, 12));
    weapon->FreeBoneLinks();
    second->Retire();
    second->Destroy(true);
}

} // namespace
