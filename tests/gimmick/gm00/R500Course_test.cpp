// Room r500's pieces on packs of our own (fixtures::R500PiecesPacks), made
// by the object manager: a course of four missiles (two at a mark, two
// aimless) and one mount and dismount of the riding ship, read back from
// the classes' "[gm003d]" and "[gm0033]" lines; the ship's one copy and
// its escort following the ride; the bike plays its motion types from its pack.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "camera/CameraManager.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/gm0033.h"
#include "obj/ObjSpawnInfo.h"
#include "gimmick/gm00/gm0026.h"
#include "gimmick/gm00/gm003d.h"
#include "gimmick/gm00/gm003e.h"
#include "gimmick/gm00/gm0042.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kIds[] = {gm0026::kId, gm0033::kId, gm003d::kId, gm003d::kCompanionId};

int Count(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

struct R500CourseTest : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    gimmicktest::cNamedPacks named;
    cGimmickTestPlayer mark;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        std::vector<test::cObjectPackFiles::cOwnPack> own;
        for (auto& [id, bytes] : fixtures::R500PiecesPacks())
            own.push_back({id, bytes});
        ASSERT_TRUE(packs.Start(kIds, own));
        // The sound companion's placeholder model.
        named.Start();
        named.Add("core.dat", {{"et0000.wmb", "wmb", wmb.bytes, false}, {"et0000.wtb", "wtb", bank.bytes, false}});
    }
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        if (packs.started)
            packs.StopAfterObjects({gm0026::kId, gm0033::kId, gm003d::kId, gm003d::kCompanionId}, &env.heap);
        named.Stop();
        Hw::ClearDefaultHeap();
        SmallGimmickTest::TearDown();
    }
    template <class T>
    static T* Create(std::uint32_t id)
    {
        return dynamic_cast<T*>(ObjManager::Create(id, nullptr, -1));
    }
};

TEST_F(R500CourseTest, FourMissilesFlyTheCourseAndTheShipIsMountedAndLeftOnce)
{
    Hw::cDebugCapture log;
    gm0033* ship = Create<gm0033>(gm0033::kId);
    ASSERT_NE(ship, nullptr);
    player.hp = 100;
    ship->Mount(&player);
    EXPECT_EQ(ship->mounted, 1u);
    ship->PreUpdate();
    ship->Update();
    ship->PostUpdate();
    ship->Dismount(&player);
    EXPECT_EQ(ship->mounted, 0u);

    mark.Position() = D3DXVECTOR4(0.0f, 60.0f, 250.0f, 1.0f);
    mark.hp = 100;
    std::vector<gm003d*> missiles;
    for (int i = 0; i < 4; ++i) {
        auto* m = Create<gm003d>(gm003d::kId);
        ASSERT_NE(m, nullptr) << i << log.Text();
        EXPECT_NE(dynamic_cast<gm0042*>(m->companion.Get()), nullptr) << "its sound companion " << i;
        m->Position() = D3DXVECTOR4(static_cast<float>(i) * 4.0f, 50.0f, 0.0f, 1.0f);
        m->Launch(i < 2 ? &mark : nullptr, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        missiles.push_back(m);
    }
    for (int frame = 0; frame < 400; ++frame)
        for (gm003d* m : missiles)
            if (m->explosions == 0) {
                m->PreUpdate();
                m->Update();
                m->PostUpdate();
            }
    for (gm003d* m : missiles)
        EXPECT_EQ(m->explosions, 1);

    const std::string& text = log.Text();
    EXPECT_EQ(Count(text, "[gm0033] rider mounted"), 1) << text;
    EXPECT_EQ(Count(text, "[gm0033] rider dismounted"), 1);
    EXPECT_EQ(Count(text, "[gm003d] launched at a target"), 2);
    EXPECT_EQ(Count(text, "[gm003d] launched aimless"), 2);
    EXPECT_EQ(Count(text, "[gm003d] explodes"), 4);
}

// A ship the manager makes makes one escort and one distant copy, the copy
// as variant 3 (its action 4) with nothing of its own; it stands at the
// camera's eye until its action places it.
TEST_F(R500CourseTest, AShipMakesOneCopyAndTheCopyMakesNothing)
{
    gm0033* ship = Create<gm0033>(gm0033::kId);
    ASSERT_NE(ship, nullptr);
    int ships = 0;
    while (ObjManager::FindByIdIndex(gm0033::kId, ships) != nullptr)
        ++ships;
    EXPECT_EQ(ships, 2) << "the ship and its copy";
    int escorts = 0;
    while (ObjManager::FindByIdIndex(gm0033::kEscortId, escorts) != nullptr)
        ++escorts;
    EXPECT_EQ(escorts, 1);
    auto* copy = gm0033::Of(ship->companion.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->variant, gm0033::kCopyVariant);
    EXPECT_EQ(copy->isCompanion, 1);
    EXPECT_EQ(copy->action, gm0033::kActionCopy);
    EXPECT_EQ(copy->companion.Get(), nullptr);
    EXPECT_EQ(copy->escort.Get(), nullptr);
    const D3DXVECTOR4& eye = CameraManager::GetEye(0);
    EXPECT_FLOAT_EQ(copy->Position().x, eye.x);
    EXPECT_FLOAT_EQ(copy->Position().y, eye.y);
    EXPECT_FLOAT_EQ(copy->Position().z, eye.z);
    EXPECT_EQ(ship->Companion(), copy) << "kept";

    // The escort is the ride follower: on the player's ride at height 0,
    // with the low-ride cue while the ride is at 110 or below.
    auto* escort = dynamic_cast<gm003e*>(ship->escort.Get());
    ASSERT_NE(escort, nullptr);
    EXPECT_EQ(escort->action, gm003e::kActionRide);
    const cObjPlayerHooks saved = ObjPlayerHooks();
    cObjPlayerHooks hooks = saved;
    static cObj* ridden = nullptr;
    ridden = ship;
    hooks.riddenObject = [] { return ridden; };
    SetObjPlayerHooks(hooks);
    ship->Position() = D3DXVECTOR4(5.0f, 90.0f, -70.0f, 1.0f);
    ship->Angles().y = 1.25f;
    escort->Update();
    escort->PostUpdate();
    SetObjPlayerHooks(saved);
    ridden = nullptr;
    EXPECT_EQ(escort->Position(), D3DXVECTOR4(5.0f, 0.0f, -70.0f, 1.0f));
    EXPECT_EQ(escort->Angles().y, 1.25f);
    EXPECT_EQ(escort->low, 1) << "a ride at 90";

    // A ship placed with spawn key 1 brings nothing of its own.
    ObjSpawnInfo keyed;
    keyed.Init();
    keyed.spawnKey = 1;
    auto* bare = gm0033::Of(ObjManager::Create(gm0033::kId, &keyed, -1));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->escort.Get(), nullptr);
    EXPECT_EQ(bare->pilot.Get(), nullptr);
    EXPECT_EQ(bare->companion.Get(), nullptr);
}

TEST_F(R500CourseTest, TheBikePlaysEachMotionTypeFromItsPack)
{
    Hw::cDebugCapture log;
    auto* bike = Create<gm0026>(gm0026::kId);
    ASSERT_NE(bike, nullptr);
    ASSERT_NE(bike->GetBone(3), nullptr) << "a wheel";
    ASSERT_NE(bike->GetBone(5), nullptr) << "the other";
    for (std::uint32_t type = 0; type <= 13; ++type) {
        SCOPED_TRACE(type);
        bike->PlayMotion(type);
        EXPECT_EQ(bike->motionType, type);
        bike->PreUpdate();
        bike->Update();
        bike->PostUpdate();
    }
    EXPECT_FALSE(log.Contains("[gm0026] motion")) << log.Text();
}

} // namespace
