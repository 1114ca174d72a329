// The markers the player feeds (et0014 at a contact, et001f at the lock-on
// target) and the follower marker et0019, on the core fixture with the
// player's and the core effect banks registered: which effect starts, when
// it is killed, faded or swapped, and where the marker stands.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0014.h"
#include "effectobj/et0019.h"
#include "effectobj/et001f.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <cmath>

namespace playermarkers_test {

// The player's bank is registered under this number, and the contact marker tests expect it back
// as the owner of the effect calls, so both sides must use the one constant.
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr std::uint32_t kCoreBank = 1;
// Only the top bit is set, which as a signed int reads -2147483648. The closing effect is expected
// with this key and without a key owner, while the other starts carry key 0 and the marker itself
// as key owner.
constexpr int kUnkeyed = static_cast<int>(0x80000000u);

struct PlayerMarkerTest : effectobj_test::cCoreFixture {
    // The list must cover the numbers the contact marker tests expect: 31 for kind 2, 75 for kind
    // 1, 82 for kinds 0 and 5, and 86 for the closing effect. Both banks are members rather than
    // locals of SetUp because RegisterBank is handed their address, and they have to outlive the
    // manager's Shutdown in TearDown.
    fixtures::Bytes playerBank = demodata::WeaponBank({31, 75, 82, 86, 94});
    fixtures::Bytes coreBank = demodata::WeaponBank({3});
    // Turns true only once EspManager::Init has returned. gtest runs TearDown even after a SetUp
    // that broke off early, and the flag keeps Shutdown from running without its Init.
    bool espReady = false;

    void SetUp() override
    {
        // The base fixture comes first, since the effect manager is started on a heap from its
        // environment.
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        EspManager::Init(&env.heap);
        espReady = true;
        EspManager::RegisterBank(kPlayerBank, "pl0000", playerBank.data(), static_cast<std::uint32_t>(playerBank.size()));
        EspManager::RegisterBank(kCoreBank, "core", coreBank.data(), static_cast<std::uint32_t>(coreBank.size()));
    }
    void TearDown() override
    {
        // The globals outlive a test, so they are reset here too, for a test that leaves early
        // through a failed ASSERT.
        gPlayer = nullptr;
        // The mask joins 0x80000000 and 0x40000000 of word 2; the follower test sets the second
        // one to hide its marker.
        GameFlags::ClearBits(2, 0xC0000000u);
        // Requests nobody has taken must not carry over: the lock-on queue test expects Pending()
        // to be exactly 0, not just unchanged.
        ObjCommandQueue::Clear();
        if (espReady)
            EspManager::Shutdown();
        // The objects go before the heaps their models were bound on.
        ObjManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // The calls one step made, and the last one.
    template <class F>
    int CallsOf(F&& step)
    {
        // The manager's counter keeps running, so only the difference counts. Calls made earlier,
        // such as the one a follower makes while it is being created, do not disturb the result.
        const int before = EspManager::EffectCallCount();
        step();
        return EspManager::EffectCallCount() - before;
    }
};

TEST_F(PlayerMarkerTest, TheContactMarkerSwapsKindsInOnePostUpdateAndClosesKindZeroOnce)
{
    auto* m = Make<et0014>(et0014::kId);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->IsActive(), 0);
    const D3DXVECTOR4 at(1.0f, 2.0f, 3.0f, 1.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    // One row is one frame: an optional Place, then a PostUpdate. The effect and key columns are
    // read only when calls is above 0, so the zeros in the other rows expect nothing. The order of
    // the rows matters, because each builds on the marker state the row before it left.
    struct Frame {
        bool placed;
        int kind;
        int calls;  // effect calls this PostUpdate
        int effect; // the last call's effect when calls > 0
        int key;
    } frames[] = {
        {true, 2, 1, 31, 0},         // the first placement starts kind 2
        {true, 2, 0, 0, 0},          // the same kind keeps its one instance
        {true, 1, 1, 75, 0},         // a new kind swaps the effect at once
        {false, 1, 0, 0, 0},         // kind 1 fades out: nothing new starts
        {true, 0, 1, 82, 0},         // kind 0
        {true, 0, 0, 0, 0},          //
        {false, 0, 1, 86, kUnkeyed}, // a missed frame after kind 0: the closing effect
        {false, 0, 0, 0, 0},         // once only
        {true, 5, 1, 82, 0},         // any other kind shows 82
    };
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(n++);
        if (f.placed)
            m->Place(at, up, f.kind);
        // PostUpdate runs in the frames without a Place too, because the missing placement is what
        // tells the marker to go. After kind 1 that makes no call, after kind 0 it makes one,
        // effect 86.
        EXPECT_EQ(CallsOf([&] { m->PostUpdate(); }), f.calls);
        if (f.calls > 0) {
            const EspManager::cEffectCall c = EspManager::LastEffectCall();
            EXPECT_EQ(c.owner, static_cast<int>(kPlayerBank));
            EXPECT_EQ(c.effect, f.effect);
            EXPECT_EQ(c.key, f.key);
            EXPECT_EQ(c.keyOwner, f.key == 0 ? static_cast<const void*>(m) : nullptr);
            EXPECT_EQ(c.parent, m);
        }
        EXPECT_EQ(m->markerOn, f.placed ? 1 : 0);
        // PostUpdate uses up the placement, so a marker that is to stay has to be placed again
        // each frame.
        EXPECT_EQ(m->placedThisFrame, 0);
    }
}

TEST_F(PlayerMarkerTest, TheContactMarkerStandsOnTheSurfaceAndSpins)
{
    auto* m = Make<et0014>(et0014::kId);
    ASSERT_NE(m, nullptr);
    const D3DXVECTOR3 wall(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The second row of the rotation is where the marker's own y axis ends up. For a wall
        // facing +x it must read (1, 0, 0), and a turn added on top of the last one would drift
        // away from that on the second pass.
        m->Place(D3DXVECTOR4(4.0f, 5.0f, 6.0f, 1.0f), wall, 2);
        const D3DXMATRIX& r = m->RotationMatrix();
        // Placing on the same wall again keeps the same rotation.
        EXPECT_NEAR(r._21, 1.0f, 1e-4f);
        EXPECT_NEAR(r._22, 0.0f, 1e-4f);
        EXPECT_NEAR(r._23, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(m->Position().x, 4.0f);
        EXPECT_FLOAT_EQ(m->Position().z, 6.0f);
        m->PostUpdate();
    }
    // The reference angle is taken after the loop. The next PostUpdate has no Place before it and
    // still adds one kSpin, so the spin does not depend on a placement.
    const float spun = m->GetBone(0)->rotation.y;
    m->PostUpdate();
    EXPECT_NEAR(m->GetBone(0)->rotation.y - spun, et0014::kSpin, 1e-5f);
    // With this bit of word 6 set, the angle must stay one kSpin past the reference; a second step
    // would make it two. The test clears the bit itself, since TearDown only resets bits of word
    // 2.
    GameFlags::SetBits(6, 0x10000000u);
    m->PostUpdate();
    GameFlags::ClearBits(6, 0x10000000u);
    EXPECT_NEAR(m->GetBone(0)->rotation.y - spun, et0014::kSpin, 1e-5f) << "paused: no spin";
}

// The pole spin's pose: its direction made unit, a zero one keeps the
// rotation (the aim right at the player), its mode the kind.
TEST_F(PlayerMarkerTest, APoseTurnsTheMarkerAlongItsDirectionAndAZeroDirectionKeepsTheTurn)
{
    auto* m = Make<et0014>(et0014::kId);
    ASSERT_NE(m, nullptr);
    // The direction has length 4, so made unit it is (0, 0, -1) and _23 reads -1; used as it is,
    // it would give -4.
    m->SetPose(D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, -4.0f, 0.0f), 1);
    EXPECT_NEAR(m->RotationMatrix()._23, -1.0f, 1e-4f) << "up along the direction";
    EXPECT_EQ(m->markerKind, 1);
    EXPECT_EQ(CallsOf([&] { m->PostUpdate(); }), 1);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 75);
    // Dividing by a zero length would fill the matrix with NaN. The turn therefore stays as the
    // first pose left it, while the position still moves on from x 1 to x 5.
    m->SetPose(D3DXVECTOR4(5.0f, 6.0f, 7.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1);
    EXPECT_NEAR(m->RotationMatrix()._23, -1.0f, 1e-4f) << "a zero direction keeps the turn";
    EXPECT_FALSE(std::isnan(m->RotationMatrix()._22));
    EXPECT_FLOAT_EQ(m->Position().x, 5.0f);
    EXPECT_EQ(CallsOf([&] { m->PostUpdate(); }), 0) << "the same kind keeps its instance";
    EXPECT_EQ(m->markerOn, 1);
}

TEST_F(PlayerMarkerTest, ThePlayersMarkerRequestIsPlacedAtThePostUpdateOnce)
{
    auto* m = Make<et0014>(et0014::kId);
    ASSERT_NE(m, nullptr);
    cGimmickTestPlayer player;
    gPlayer = &player;
    // The test never calls Place here. The marker reads the request from gPlayer during its own
    // PostUpdate, so the player only has to fill in these three fields beforehand.
    player.wallMarkerRequest.point = D3DXVECTOR4(7.0f, 8.0f, 9.0f, 1.0f);
    player.wallMarkerRequest.direction = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    player.wallMarkerRequest.kind = 2;
    EXPECT_EQ(CallsOf([&] { m->PostUpdate(); }), 1);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 31);
    EXPECT_EQ(m->markerOn, 1);
    EXPECT_FLOAT_EQ(m->Position().y, 8.0f);
    EXPECT_NEAR(m->RotationMatrix()._23, 1.0f, 1e-4f) << "up along the request's direction";
    // A kind of -1 stands for no request. Writing it back is what makes the next PostUpdate see
    // nothing to place and turn the marker off.
    EXPECT_EQ(player.wallMarkerRequest.kind, -1) << "taken";
    // No request the next frame: the marker goes.
    m->PostUpdate();
    EXPECT_EQ(m->markerOn, 0);
    // The player is a local object and is gone before TearDown runs, so the global pointer has to
    // be dropped here.
    gPlayer = nullptr;
}

TEST_F(PlayerMarkerTest, TheLockOnMarkerKeepsOneInstancePerTargetAndLetsAGoneTargetGo)
{
    auto* m = Make<et001f>(et001f::kId);
    auto* a = Make<et0000>(et0000::kId);
    auto* b = Make<et0000>(et0000::kId);
    ASSERT_TRUE(m != nullptr && a != nullptr && b != nullptr);
    a->Position() = D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f);
    b->Position() = D3DXVECTOR4(-3.0f, 0.0f, 2.0f, 1.0f);
    a->UpdateMatrices();
    b->UpdateMatrices();
    // Going from a straight to b costs one call, with no empty step between. Clearing the target
    // starts nothing, and b after the two null steps starts a new instance, although b was also
    // the last real target.
    struct Step {
        et0000* target;
        int calls;
    } steps[] = {{a, 1}, {a, 0}, {a, 0}, {b, 1}, {b, 0}, {nullptr, 0}, {nullptr, 0}, {b, 1}};
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        EXPECT_EQ(CallsOf([&] { m->SetTarget(s.target); }), s.calls);
        EXPECT_EQ(m->markerOn, s.target != nullptr ? 1 : 0);
        EXPECT_EQ(m->Target(), static_cast<cGameObj*>(s.target));
        if (s.calls > 0) {
            EXPECT_EQ(EspManager::LastEffectCall().owner, static_cast<int>(kCoreBank));
            EXPECT_EQ(EspManager::LastEffectCall().effect, et001f::kEffect);
        }
        if (s.target != nullptr) {
            D3DXVECTOR4 aim;
            s.target->GetTargetPos(&aim);
            // No camera in the fixture: nothing to pull toward.
            EXPECT_FLOAT_EQ(m->Position().x, aim.x);
            EXPECT_FLOAT_EQ(m->Position().z, aim.z);
        }
    }
    // The last step left b as the target. No Update runs between Retire and the check, so Target()
    // cannot simply hand back a pointer stored by SetTarget.
    b->Retire();
    EXPECT_EQ(m->Target(), nullptr) << "a retired target reads null at once";
}

TEST_F(PlayerMarkerTest, ThePlayersTargetReachesTheLockOnMarkerThroughItsQueue)
{
    auto* m = Make<et001f>(et001f::kId);
    auto* a = Make<et0000>(et0000::kId);
    ASSERT_TRUE(m != nullptr && a != nullptr);
    et001f::RequestTarget(m, a);
    EXPECT_EQ(m->Target(), nullptr) << "nothing until the marker's own Update";
    m->Update();
    EXPECT_EQ(m->Target(), a);
    EXPECT_EQ(m->markerOn, 1);
    // The receiver is an et0000, not a lock-on marker, so the request is dropped instead of
    // queued. The 0 also shows that the Update above took the first request out of the queue.
    et001f::RequestTarget(a, a);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "only a marker takes the request";
    // A null target is a real request, not an ignored one: it travels through the queue and clears
    // the marker.
    et001f::RequestTarget(m, nullptr);
    m->Update();
    EXPECT_EQ(m->Target(), nullptr);
    EXPECT_EQ(m->markerOn, 0);
    // The target goes between the request and the Update that takes it, so whether it still exists
    // has to be settled on delivery, not when the request is made.
    et001f::RequestTarget(m, a);
    a->Retire();
    m->Update();
    EXPECT_EQ(m->Target(), nullptr) << "a target retired since the request";
}

TEST_F(PlayerMarkerTest, TheFollowerWithoutAnOwnerStaysWhereItWasMadeAndWithOneSnapsThenFollows)
{
    auto* lone = Make<et0019>(et0019::kId);
    ASSERT_NE(lone, nullptr);
    // No Update has run yet, so the effect was started while the object was being made.
    EXPECT_EQ(EspManager::LastEffectCall().effect, et0019::kEffect);
    lone->Position() = D3DXVECTOR4(2.0f, 0.0f, 2.0f, 1.0f);
    for (int f = 0; f < 10; ++f) {
        lone->Update();
        lone->PostUpdate();
    }
    EXPECT_FLOAT_EQ(lone->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(lone->Position().z, 2.0f);
    EXPECT_EQ(lone->IsActive(), 1);

    auto* f = Make<et0019>(et0019::kId);
    auto* owner = Make<et0000>(et0000::kId);
    ASSERT_TRUE(f != nullptr && owner != nullptr);
    owner->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    owner->UpdateMatrices();
    f->SetOwner(owner);
    // Passing null does not drop the owner set just before: the Update below still snaps to it.
    f->SetOwner(nullptr);
    f->Update();
    // The snap request of Init: the orbit point over the owner.
    EXPECT_NEAR(f->Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(f->Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(f->Position().z, 1.5f, 1e-4f);
    // The snap request is 1 while pending and goes to 0 once used, so the second Update follows
    // the bone instead.
    EXPECT_EQ(f->parameter, 0);
    f->Update();
    const cModelNode* bone = owner->GetBone(0);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(f->Position().x, bone->world._41, 1e-4f) << "then at the owner's bone 0";
    EXPECT_NEAR(f->Position().z, bone->world._43, 1e-4f);
    EXPECT_NEAR(f->trail[0].z, 1.5f, 1e-4f) << "the trail keeps the last position";

    GameFlags::SetBits(2, 0x40000000u);
    f->Update();
    EXPECT_EQ(f->IsActive(), 0);
    EXPECT_EQ(f->parameter, 1) << "hidden: it snaps again when shown";
    GameFlags::ClearBits(2, 0x40000000u);
    // Showing the marker again starts its effect anew, hence the one call, and the renewed snap
    // request puts z back at 1.5.
    EXPECT_EQ(CallsOf([&] { f->Update(); }), 1);
    EXPECT_EQ(f->IsActive(), 1);
    EXPECT_NEAR(f->Position().z, 1.5f, 1e-4f);
    // The owner moves to x 20 before it retires, so a follower that still read it would leave x 10
    // and fail the check.
    owner->Position().x = 20.0f;
    owner->UpdateMatrices();
    owner->Retire();
    const D3DXVECTOR4 kept = f->Position();
    f->Update();
    EXPECT_FLOAT_EQ(f->Position().x, kept.x) << "a retired owner reads null: it stays";
}

} // namespace playermarkers_test
