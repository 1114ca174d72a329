// The player's companions (et1000-et1003): the effect each carrier starts
// by room and variant, the follow at the creation height, the fixed point
// of et1002, and et1000 standing without its collision mesh.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et1000.h"
#include "esp/EspInstance.h"
#include "esp/EspRuntime.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace et1000_test {

// The word and bit the cases set to make their room count. With the bit clear, the case without a
// room expects what room 0x100 gives: bank 1, effect 253.
constexpr std::uint32_t kInRoomWord = 2, kInRoom = 0x1000;

// The live effects of the owner and number keyed to the object.
int LiveOn(std::uint32_t owner, int effect, const cObj* object)
{
    int n = 0;
    const EspCore& list = EspManager::Instances();
    // The walk below stops at End, so a null first node has to be answered here or the loop would
    // read through it.
    if (list.First() == nullptr)
        return 0;
    // The key is compared as the object's address and the object itself is not read, so the count
    // also works once the carrier has been released.
    for (const EspInstanceList::Node* e = list.First(); e != list.End(); e = e->next)
        if (e->instance != nullptr && e->instance->IsAlive() && e->instance->ownerId == owner &&
            e->instance->effectNumber == effect && e->instance->keyOwner == reinterpret_cast<std::uintptr_t>(object))
            ++n;
    return n;
}

struct Et1000Test : effectobj_test::cCoreFixture {
    // Holds the three effect numbers the cases expect. The manager is given a pointer to these
    // bytes, so they stay a member and last past TearDown.
    fixtures::Bytes effects = demodata::WeaponBank({0, 252, 253});
    // Set once the manager is initialised. googletest runs TearDown even after a fatal failure in
    // SetUp, and Shutdown must then be left out.
    bool espReady = false;

    void SetUp() override
    {
        // The base comes first, as the effect manager is given its env's heap. TearDown goes the
        // opposite way, with the manager shut down before the base.
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        EspManager::Init(&env.heap);
        espReady = true;
        // Both owners get the same bytes, so a carrier that picks the wrong bank still finds its
        // effect. LiveOn's owner check is what tells the two apart.
        for (std::uint32_t owner : {et1000::kCoreBank, et1000::kRoomZeroBank})
            EspManager::RegisterBank(owner, "core", effects.data(), static_cast<std::uint32_t>(effects.size()));
        SceneManager::ResetForTest();
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        GameFlags::ClearBits(kInRoomWord, kInRoom);
        gGameProgress.checkpoint.areaRoom = 0;
        SceneManager::ResetForTest();
        if (espReady)
            EspManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    et1000* Companion(std::uint32_t id, int variant = 0, D3DXVECTOR4 at = D3DXVECTOR4(0, 0, 0, 1))
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        spawn.position = at;
        return AsEt1000(ObjManager::Create(id, &spawn, -1));
    }
};

TEST_F(Et1000Test, TheCarriersEffectFollowsTheRoomAndTheVariant)
{
    struct Case {
        std::uint32_t id;
        int variant;
        int room; // -2: the challenge room's scene; -1: no room
        std::uint32_t bank;
        int effect;
    } cases[] = {
        {et1000::kFollowerId, 0, 0, et1000::kRoomZeroBank, 0}, {et1000::kFollowerId, 0, 0x100, 1, 253},
        {et1000::kFollowerId, 0, -1, 1, 253},                  {et1000::kFollowerId, 0, -2, 1, 252},
        {et1000::kFixedId, 0, 0, et1000::kRoomZeroBank, 0},    {et1000::kEt1003, 1, 0, 1, 252},
        {et1000::kEt1003, 2, 0, 1, 253},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the scene and the room bit left by the case before are
        // cleared first.
        SceneManager::ResetForTest();
        GameFlags::ClearBits(kInRoomWord, kInRoom);
        if (c.room >= 0) {
            GameFlags::SetBits(kInRoomWord, kInRoom);
            gGameProgress.checkpoint.areaRoom = c.room;
        } else if (c.room == -2) {
            SceneManager::SetEntryRoom(0xb00, 0);
        }
        et1000* e = Companion(c.id, c.variant);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(LiveOn(c.bank, c.effect, e), 1) << std::hex << c.id << " room " << c.room;
        EXPECT_EQ(e->IsActive(), 0);
        // Release must end the effect on its own. Retire follows only after the count, so it
        // cannot be what ended it.
        e->Release();
        EXPECT_EQ(LiveOn(c.bank, c.effect, e), 0) << "killed by its release";
        e->Retire();
    }
}

TEST_F(Et1000Test, TheFollowersKeepTheirHeightEt1002ItsPointAndEt1000StandsWithoutItsMesh)
{
    et0000* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    // The height 7 differs from the follower's 2, so a follower that copied the whole position
    // would show.
    player->Position() = D3DXVECTOR4(3, 7, 4, 1);
    gPlayer = player;
    et1000* follower = Companion(et1000::kFollowerId, 0, D3DXVECTOR4(0, 2, 0, 1));
    et1000* fixed = Companion(et1000::kFixedId, 0, D3DXVECTOR4(5, 5, 5, 1));
    et1000* mesh = Companion(et1000::kId);
    ASSERT_TRUE(follower != nullptr && fixed != nullptr && mesh != nullptr);
    EXPECT_EQ(mesh->meshRegistered, 0);
    for (cGameObj* o : {static_cast<cGameObj*>(follower), static_cast<cGameObj*>(fixed), static_cast<cGameObj*>(mesh)}) {
        // Activated first, so the 0 read after Update shows that the update switched the object
        // off.
        o->Activate();
        o->Update();
        EXPECT_EQ(o->IsActive(), 0);
    }
    EXPECT_FLOAT_EQ(follower->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(follower->Position().y, 2.0f);
    EXPECT_FLOAT_EQ(follower->Position().z, 4.0f);
    EXPECT_FLOAT_EQ(fixed->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(fixed->Position().y, -0.5f);
    EXPECT_FLOAT_EQ(fixed->Position().z, 7.0f);
}

} // namespace et1000_test
