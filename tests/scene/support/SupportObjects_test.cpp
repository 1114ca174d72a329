// The two object bases of the scene side on fixture packs: the target with
// 25 damage volumes and the gimmick that plays one of two motions from the
// point the other reached.

#include "model/ModelFixture.h"
#include "model/MotionTestSupport.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hit/ColGroupSets.h"
#include "hit/HitVolumeLists.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwThread.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/MotionPairGimmick.h"
#include "scene/MultiVolumeTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::DatMember;

// The game heaps (the motion cursors come from the scene heap), the model
// pools, the file registry, the damage list and the group sets.
struct SupportObjectTest : ::testing::Test {
    bool threads = ThreadStartup(kHwThreadCount) == 1;
    bool heaps = Hw::InitHeaps() == 1;
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(2));
    std::vector<Bytes> packs;

    void SetUp() override
    {
        ASSERT_TRUE(threads && heaps && env.ready);
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        ASSERT_EQ(scene->Create(16 << 20, Hw::GetRootHeap()), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        DmgWkList::Startup();
        ColGroupSets::Startup();
        motion_test::InitTables();
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        ColGroupSets::Shutdown();
        DmgWkList::Shutdown();
        FileRegistry::Destroy();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }
    // A pack image that lives as long as the test.
    const Bytes& Pack(const std::vector<DatMember>& members)
    {
        packs.push_back(fixtures::BuildDat(members));
        return packs.back();
    }
    void Register(const Bytes& pack, const char* name)
    {
        ASSERT_EQ(FileRegistry::Add(const_cast<std::uint8_t*>(pack.data()), static_cast<std::uint32_t>(pack.size()), name),
                  1);
    }
    template <typename T>
    T* Make(std::uint32_t id, const Bytes* ownPack = nullptr)
    {
        T* o = ObjNew<T>(&env.heap);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        if (ownPack != nullptr)
            o->ownPack.Set(ownPack->data(), static_cast<std::uint32_t>(ownPack->size()));
        o->buildContext = &ObjManager::BuildContext();
        return o;
    }
    std::vector<DatMember> Model(const std::string& name)
    {
        return {{name + ".wmb", "wmb", wmb.bytes, false}, {name + ".wtb", "wtb", bank.bytes, false}};
    }
};

// A stand-in attacker: an owner that answers the bones of the given object.
class cAttacker final : public cHitVolumeOwner {
public:
    explicit cAttacker(cGameObj* object) : object_(object) {}
    bool IsRetired() const override { return false; }
    bool HasBone(int boneId) const override { return object_->colOwner.HasBone(boneId); }
    const D3DXMATRIX* GetBoneMatrix(int boneId) const override { return object_->colOwner.GetBoneMatrix(boneId); }

private:
    cGameObj* object_;
};

constexpr std::uint32_t kTargetId = 0x60051;
constexpr std::uint32_t kBoardId = MultiVolumeTarget::kBoardId;

TEST_F(SupportObjectTest, TargetTakesTheBoardModelOrThePlaceholderAndStartsDisabled)
{
    Register(Pack(Model("et0000")), "core.dat");
    const struct {
        std::uint32_t id;
        int init;
    } cases[] = {{kTargetId, 1}, {kBoardId, 0}};
    for (const auto& c : cases) {
        auto* t = Make<MultiVolumeTarget>(c.id);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->Init(), c.init) << std::hex << c.id << ": the board needs its own pack";
        if (c.init == 1) {
            EXPECT_EQ(t->hp, 1);
            EXPECT_EQ(t->maxHp, 1);
            EXPECT_EQ(t->IsActive(), 0);
            EXPECT_EQ(t->flags.load() & (cObj::kFlagBodyPush | cObj::kFlagBackground), 0u);
            for (const cDmgWk& v : t->volumes)
                EXPECT_NE(v.flags & cDmgWk::kFlagExcluded, 0u);
            EXPECT_FALSE(t->hitRecord.hitThisFrame);
        }
        t->Destroy(true);
    }
    Register(Pack(Model("bm0100")), "bm0100.dat");
    auto* board = Make<MultiVolumeTarget>(kBoardId);
    EXPECT_EQ(board->Init(), 1);
    board->Destroy(true);
}

TEST_F(SupportObjectTest, TargetAppliesOnlyTheFirstStruckVolumeAndAPlayerHitFreezesIt)
{
    Register(Pack(Model("et0000")), "core.dat");
    auto* t = Make<MultiVolumeTarget>(kTargetId);
    auto* player = Make<MultiVolumeTarget>(kTargetId);
    ASSERT_EQ(t->Init(), 1);
    ASSERT_EQ(player->Init(), 1);
    t->SetVolumeSphere(3, -1, D3DXVECTOR4(0, 1, 0, 1), 0.5f);
    t->SetVolumeCapsule(7, 0, D3DXVECTOR4(0, 0, 0, 1), 0.5f, 2.0f);
    t->SetVolumeSphere(MultiVolumeTarget::kVolumeCount, -1, D3DXVECTOR4(0, 1, 0, 1), 0.5f);
    EXPECT_EQ(t->volumes[3].flags & cDmgWk::kFlagExcluded, 0u);
    EXPECT_EQ(t->volumes[7].flags & cDmgWk::kFlagExcluded, 0u);
    EXPECT_EQ(t->volumes[3].owner, t->volumes[7].owner);
    EXPECT_EQ(DmgWkList::Count(), 2);
    t->SetHp(10, -1);

    // Two volumes struck in one frame: the lower one counts.
    cAttacker other(player);
    t->volumes[7].SetHit(50, 3, D3DXVECTOR4(0, 0, 1, 0), D3DXVECTOR4(0, 0, 0, 1));
    t->volumes[3].SetHit(12, 2, D3DXVECTOR4(0, 0, 1, 0), D3DXVECTOR4(0, 0, 0, 1));
    t->volumes[3].attacker = &other;
    t->PreUpdate();
    EXPECT_EQ(t->hp, 8);
    EXPECT_TRUE(t->hitRecord.hitThisFrame);
    EXPECT_EQ(t->hitRecord.lastAttackType, 12);
    TimeScaleNode* clock = t->timeScaleHandle.GetNode();
    ASSERT_NE(clock, nullptr);
    EXPECT_FLOAT_EQ(clock->ownFrames, 0.0f) << "not the player's hit: no freeze";

    // The same from the player: type 12 is action group 2.
    gPlayer = player;
    t->PreUpdate();
    EXPECT_EQ(t->hp, 6);
    EXPECT_LT(clock->ownTarget, 0.5f);
    EXPECT_FLOAT_EQ(clock->ownFrames, 2.0f) << "frozen for the action group's frames";
    t->volumes[3].hit = 0;
    t->volumes[7].hit = 0;
    t->PreUpdate();
    EXPECT_FALSE(t->hitRecord.hitThisFrame);
    EXPECT_EQ(t->hp, 6);

    t->volumes[7].hit = 1;
    t->PreUpdate();
    t->PreUpdate();
    EXPECT_EQ(t->hp, 0);
    EXPECT_TRUE(t->hitRecord.dead);
    EXPECT_EQ(t->hitRecord.lastAttackType, 50) << "a dead target takes no more hits";

    t->AddAcceptType(MultiVolumeTarget::kAllVolumes, 9);
    t->AddRejectTypeBit(4, 11);
    EXPECT_EQ(t->volumes[0].IsAcceptType(9) + t->volumes[24].IsAcceptType(9), 2);
    EXPECT_EQ(t->volumes[4].IsRejectType(11), 1);
    EXPECT_EQ(t->volumes[5].IsRejectType(11), 0);
    t->SetTargetable();
    EXPECT_NE(t->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_FLOAT_EQ(t->aimFloatA, 2.5f);
    t->Destroy(true);
    player->Destroy(true);
    DmgWkList::Compact();
    EXPECT_EQ(DmgWkList::Count(), 0) << "the volumes leave the list with their object";
}

constexpr std::uint32_t kGimmickId = 0x50127;
constexpr int kFramesA = 40;
constexpr int kFramesB = 24;

Bytes Motion(int frames)
{
    return fixtures::WriteMot(motion_test::OneCurve(fixtures::MotConstCurve(0, 0, 1.0f), frames));
}

std::vector<DatMember> WithMotions(std::vector<DatMember> members, int count)
{
    const int frames[] = {kFramesA, kFramesB};
    for (int i = 0; i < count; ++i)
        members.push_back({"gm0127_" + std::to_string(i) + ".mot", "mot", Motion(frames[i]), false});
    return members;
}

TEST_F(SupportObjectTest, GimmickNeedsItsModelAndBothMotionsAndRestsAtTheEndOfB)
{
    const struct {
        bool model;
        int motions;
        int init;
    } cases[] = {{true, 2, 1}, {true, 1, 0}, {false, 2, 0}};
    for (const auto& c : cases) {
        const Bytes& pack = Pack(WithMotions(c.model ? Model("gm0127") : std::vector<DatMember>{}, c.motions));
        auto* g = Make<MotionPairGimmick>(kGimmickId, &pack);
        ASSERT_EQ(g->Init(), c.init) << c.model << " " << c.motions;
        if (c.init == 1) {
            EXPECT_EQ(g->motion.GetMotion(), g->motionB);
            EXPECT_FLOAT_EQ(g->motion.GetFrame(), static_cast<float>(kFramesB));
            EXPECT_EQ(g->motionState, MotionPairGimmick::kStateB);
            EXPECT_EQ(g->done, 1);
            EXPECT_EQ(g->mode, MotionPairGimmick::kIdle);
        }
        g->Destroy(true);
    }
}

TEST_F(SupportObjectTest, GimmickReversesFromTheMirroredFrameAndEndsDone)
{
    const Bytes& pack = Pack(WithMotions(Model("gm0127"), 2));
    auto* g = Make<MotionPairGimmick>(kGimmickId, &pack);
    ASSERT_EQ(g->Init(), 1);
    g->timeScale = 1.0f;
    g->SetAction(MotionPairGimmick::kStartB, 0, 0, 0);
    g->Update();
    EXPECT_FLOAT_EQ(g->motion.GetFrame(), 0.0f) << "B from its end mirrors to its start";
    EXPECT_EQ(g->mode, MotionPairGimmick::kPlaying);
    EXPECT_EQ(g->done, 0);
    for (int i = 0; i < 10; ++i)
        g->Update();
    const float reached = g->motion.GetFrame();
    EXPECT_FLOAT_EQ(reached, 10.0f);
    g->PlayA();
    EXPECT_EQ(g->motion.GetMotion(), g->motionA);
    EXPECT_FLOAT_EQ(g->motion.GetFrame(), kFramesA - reached) << "A starts where B's progress mirrors";
    EXPECT_EQ(g->motionState, MotionPairGimmick::kStateA);

    g->speed = 2.0f;
    int frames = 0;
    while (g->mode == MotionPairGimmick::kPlaying && frames < 100) {
        g->Update();
        ++frames;
    }
    EXPECT_EQ(g->done, 1);
    EXPECT_EQ(g->mode, MotionPairGimmick::kIdle);
    EXPECT_LE(frames, 6) << "the speed follows the time scale times the speed";

    g->motion.SetHoldFlags(1);
    g->PlayB();
    EXPECT_FLOAT_EQ(g->motion.GetFrame(), 0.0f) << "a held player starts at 0";
    g->Destroy(true);
}

TEST_F(SupportObjectTest, GimmickSwitchesItsGroupOnceTheFractionIsPlayed)
{
    constexpr int kRoom = 0x123;
    constexpr std::uint8_t kGroup = 40;
    ColGroupSet roomSet;
    roomSet.Init();
    roomSet.room = kRoom;
    ColGroupSets::Add(&roomSet);
    const Bytes& pack = Pack(WithMotions(Model("gm0127"), 2));
    auto* g = Make<MotionPairGimmick>(kGimmickId, &pack);
    ASSERT_EQ(g->Init(), 1);
    g->timeScale = 1.0f;
    g->switches[MotionPairGimmick::kStateA] = {MotionPairGimmick::kSwitchOff, kRoom, kGroup, 0.5f};
    ASSERT_EQ(ColGroupSets::IsRoomGroupEnabled(kRoom, kGroup), 1);
    g->motion.SetFrame(static_cast<float>(kFramesB));
    g->PlayA();
    ASSERT_FLOAT_EQ(g->motion.GetFrame(), kFramesA - kFramesB);
    int frame = 0;
    for (; frame < kFramesA && ColGroupSets::IsRoomGroupEnabled(kRoom, kGroup) == 1; ++frame) {
        g->PreUpdate();
        g->Update();
    }
    EXPECT_GE((kFramesA - kFramesB) + frame - 1, kFramesA / 2) << "not before half of A";
    EXPECT_LE((kFramesA - kFramesB) + frame - 1, kFramesA / 2 + 1);
    // From then on every frame; the hold word stops it.
    ColGroupSets::SetRoomGroupBit(kRoom, kGroup);
    g->PreUpdate();
    EXPECT_EQ(ColGroupSets::IsRoomGroupEnabled(kRoom, kGroup), 0);
    ColGroupSets::SetRoomGroupBit(kRoom, kGroup);
    g->motion.SetHoldFlags(1);
    g->PreUpdate();
    EXPECT_EQ(ColGroupSets::IsRoomGroupEnabled(kRoom, kGroup), 1);
    g->Destroy(true);
    ColGroupSets::Remove(&roomSet);
}

} // namespace
