// The player's orb list: orbs made beside the player by slot, their
// appearance effect, their owner, and every refusal.

#include "player/PlayerOrbList.h"

#include "effectobj/et0015.h"
#include "esp/EspCallEffect.h"
#include "file/ObjPackTables.h"
#include "obj/ObjTestSupport.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The orb with an Init that needs no files (its own comes with its class).
class cTestOrb : public et0015 {
public:
    // The list creates its orbs through the factory, so returning 0 from here is how a test makes
    // a creation fail.
    int Init() override { return failInit ? 0 : 1; }
    // Static because the list creates the orb itself and the test has no instance to configure
    // beforehand. SetUp puts it back to false, so a test that set it does not affect the next.
    static inline bool failInit = false;
};

cObj* CreateTestOrb(cObjHeap& heap)
{
    return ObjNew<cTestOrb>(heap.GetHeap());
}

// Both ids build the same test class, so a shield and a shot differ here by the id they were
// created with.
const ObjFactoryRow kOrbRows[] = {{et0015::kFirstId, CreateTestOrb, 9}, {et0015::kSecondId, CreateTestOrb, 9}};
// The table takes a bare pointer without a length, so -1 ends the ids.
const int kNoPackIds[] = {static_cast<int>(et0015::kFirstId), static_cast<int>(et0015::kSecondId), -1};

struct OrbListTest : ::testing::Test {
    objtest::cManagerEnv env;
    // A copy, so that replacing noPackIds leaves the original table alone. ObjPackTables is given
    // its address, which is why TearDown must set null before the fixture goes away.
    cObjPackTables tables = ObjPackTables::Get();
    cGameObj* player = nullptr;
    cGameObj* owner = nullptr;
    cPlayerOrbList list;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ObjFactorySetExtraRows(kOrbRows, std::size(kOrbRows));
        tables.noPackIds = kNoPackIds;
        ObjPackTables::Set(&tables);
        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        // The appearance and vanish effect calls are expected to carry this id as their owner.
        player->objId = 0x10000;
        // Turned a quarter about y (x goes to -z), standing at (10, 0, 0).
        D3DXMatrixRotationY(&player->Root().world, 1.5707964f);
        // The fourth row of a D3DX matrix is the translation. With the quarter turn, slot 0's
        // offset (1, -0.5, 1) lands at (11, -0.5, -1), so a placement that ignored the rotation or
        // the position would show.
        player->Root().world._41 = 10.0f;
        // The orbs' owner and the global player are the same object by default; the refusal test
        // varies them separately.
        owner = player;
        gPlayer = player;
        cTestOrb::failInit = false;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        player->Destroy(true);
        ObjPackTables::Set(nullptr);
    }
    // Where an offset of the player's root frame lies in the world.
    D3DXVECTOR3 AtPlayer(float x, float y, float z) const
    {
        const D3DXVECTOR3 offset(x, y, z);
        D3DXVECTOR3 out;
        // TransformCoord treats the offset as a point with w = 1, so the translation row is added
        // as well as the rotation.
        D3DXVec3TransformCoord(&out, &offset, &player->Root().world);
        return out;
    }
};

// Leaves w out, because b has none; the placement test checks w on its own.
void ExpectNear(const D3DXVECTOR4& a, const D3DXVECTOR3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST_F(OrbListTest, OrbsStandBesideThePlayerBySlotWithTheirEffect)
{
    // Offsets in the player's root frame for slots 0 to 4. Slots 5 to 9 are expected to reuse slot
    // 0's offset, which the index choice below reproduces.
    const float orb[5][3] = {{1, -0.5f, 1}, {-1, -0.5f, 1}, {1, -0.5f, -1}, {-1, -0.5f, -1}, {0, -0.5f, -1.5f}};
    for (int i = 0; i < 10; ++i) {
        const int effects = EspManager::EffectCallCount();
        // The last argument is added to the default capacity of 5, so an extra of 5 lets the loop
        // reach ten orbs. The kind alternates: even slots get the first id, odd slots the second.
        list.Add(owner, i % 2, 5);
        ASSERT_EQ(list.count, i + 1);
        auto* o = static_cast<cTestOrb*>(list.slots[i]);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->objId, i % 2 == 0 ? et0015::kFirstId : et0015::kSecondId);
        EXPECT_EQ(o->spawnWordA, static_cast<std::uint32_t>(i)) << "the slot index";
        EXPECT_EQ(o->GetOwner(), owner);
        const float* off = orb[i >= 1 && i <= 4 ? i : 0];
        ExpectNear(o->Position(), AtPlayer(off[0], off[1], off[2]), "orb");
        EXPECT_EQ(o->Position().w, 1.0f);
        ASSERT_EQ(EspManager::EffectCallCount(), effects + 1);
        const EspManager::cEffectCall& call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, 0x10000);
        EXPECT_EQ(call.effect, cPlayerOrbList::kAppearEffect);
        // Compares addresses: the effect has to be tied to the player's own time scale handle, not
        // to a copy with an equal value.
        EXPECT_EQ(call.timeScale, &player->timeScaleHandle);
        EXPECT_EQ(static_cast<std::uint32_t>(call.key), cPlayerOrbList::kEffectKey);
        EXPECT_EQ(call.keyOwner, nullptr);
        EXPECT_EQ(call.parent, nullptr);
        EXPECT_EQ(call.variant, 255);
        EXPECT_EQ(call.subVariant, 255);
        EXPECT_EQ(call.scale, 1.0f);
    }
    // The capacity plus the extra would allow 15 here, so this refusal comes from the ten slots.
    list.Add(owner, 0, 10);
    EXPECT_EQ(list.count, 10) << "ten at most, whatever the extra";
}

TEST_F(OrbListTest, RefusalsChangeNothing)
{
    for (int i = 0; i < 5; ++i)
        list.Add(owner, 0, 0);
    ASSERT_EQ(list.count, 5);
    const int effects = EspManager::EffectCallCount();
    // Run after each refused call. Besides the count, it checks that slot 5 stayed null and that
    // no effect was started, so a refusal halfway through cannot pass unnoticed.
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(list.count, 5) << what;
        EXPECT_EQ(list.slots[5], nullptr) << what;
        EXPECT_EQ(EspManager::EffectCallCount(), effects) << what;
    };
    list.Add(owner, 0, 0);
    unchanged("the sixth with the default capacity");
    // From here on the extra is 1, which leaves room for a sixth orb. Each refusal therefore comes
    // from the condition being tested and not from a full list.
    list.Add(owner, 2, 1);
    unchanged("kind 2");
    list.Add(nullptr, 0, 1);
    unchanged("no owner");
    gPlayer = nullptr;
    list.Add(owner, 0, 1);
    unchanged("no player");
    gPlayer = player;
    cGameObj* retired = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    // Sets the retired bit directly, so the object is still there to be passed as an owner and is
    // destroyed by hand below.
    retired->state.fetch_or(cObj::kStateRetired);
    list.Add(retired, 0, 1);
    unchanged("a retired owner");
    retired->Destroy(true);
    cTestOrb::failInit = true;
    list.Add(owner, 0, 1);
    unchanged("a failed creation");
    cTestOrb::failInit = false;
    // Has room and valid arguments, so it must succeed. It shows that the refusals left no hole
    // and no lasting state behind.
    list.Add(owner, 1, 1);
    EXPECT_EQ(list.count, 6) << "the next call fills the slot";
    EXPECT_NE(list.slots[5], nullptr);
}


// Kinds by letter: s = et0015 (shield), t = et0016 (shot).
void Fill(cPlayerOrbList& list, cGameObj* owner, const char* kinds)
{
    // Any letter other than s makes a shot. The extra of 10 lifts the default limit of 5, so
    // strings of up to ten letters fit.
    for (const char* k = kinds; *k != 0; ++k)
        list.Add(owner, *k == 's' ? 0 : 1, 10);
}

// Writes a null slot inside the count as '-', so a list that was not closed up after a removal
// fails the string comparison.
std::string KindsOf(const cPlayerOrbList& list)
{
    std::string out;
    for (int i = 0; i < list.count; ++i)
        out += list.slots[i] == nullptr ? '-' : list.slots[i]->objId == et0015::kFirstId ? 's' : 't';
    return out;
}

TEST_F(OrbListTest, AbsorbDamageSpendsOneShieldPerStartedHundred)
{
    struct Case {
        const char* kinds;
        int damage;
        int result;
        const char* left;
    };
    // The cost is the damage divided by 100, rounded up: 100 spends one shield, 101 two and 250
    // three. "tsts" has two shields for a cost of three, yet both go and the result is still 1; 0
    // comes back when there was no shield to spend. "stst" shows that the first shield goes first.
    const Case cases[] = {
        {"sssss", 1, 1, "ssss"},   {"sssss", 100, 1, "ssss"}, {"sssss", 101, 1, "sss"},
        {"sssss", 200, 1, "sss"},  {"sssss", 250, 1, "ss"},   {"tsts", 250, 1, "tt"},
        {"ttt", 500, 0, "ttt"},    {"", 100, 0, ""},          {"stst", 1, 1, "tst"},
    };
    for (const Case& c : cases) {
        cPlayerOrbList l;
        Fill(l, owner, c.kinds);
        // Taken before the damage, because spent orbs leave the slots and could not be found
        // through the list afterwards. They are still alive below, since they have yet to fade.
        std::vector<cObj*> before(l.slots, l.slots + l.count);
        EXPECT_EQ(l.AbsorbDamage(c.damage), c.result) << c.kinds << " " << c.damage;
        EXPECT_EQ(KindsOf(l), c.left) << c.kinds << " " << c.damage;
        for (cObj* o : before) {
            const bool kept = std::find(l.slots, l.slots + l.count, o) != l.slots + l.count;
            EXPECT_EQ(static_cast<et0015*>(o)->IsVanishing(), kept ? 0 : 1) << "spent orbs vanish";
            EXPECT_FALSE(o->IsRetired()) << "they fade first";
            if (!kept) {
                EXPECT_EQ(o->action, et0015::kActionVanish);
            }
        }
        l.RetireAll();
    }
}

TEST_F(OrbListTest, CapacityExtraAndTheTenthOrb)
{
    Fill(list, owner, "sssss");
    EXPECT_TRUE(list.IsFull());
    list.Add(owner, 0, 0);
    EXPECT_EQ(list.count, 5);
    list.Add(owner, 0, 1);
    EXPECT_EQ(list.count, 6) << "a sixth with extra 1";
    list.SetCapacity(20);
    EXPECT_FALSE(list.IsFull());
    // Six more on top of six would make twelve; the array's ten slots stop it although the
    // capacity is 20.
    Fill(list, owner, "ssssss");
    EXPECT_EQ(list.count, 10) << "never an eleventh";
    list.Clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 20) << "Clear keeps the capacity";
}

TEST_F(OrbListTest, DropsAndCompactKeepTheOrder)
{
    struct Case {
        void (cPlayerOrbList::*drop)();
        const char* left;
    };
    const Case cases[] = {
        {&cPlayerOrbList::DropAll, ""},
        {&cPlayerOrbList::DropShields, "ttt"},
        {&cPlayerOrbList::DropShots, "sss"},
    };
    for (const Case& c : cases) {
        cPlayerOrbList l;
        l.SetCapacity(10);
        Fill(l, owner, "ststst");
        cObj* first = l.slots[0];
        (l.*c.drop)();
        EXPECT_EQ(KindsOf(l), c.left);
        // The first orb is a shield, so it must be vanishing unless shields are what remains. For
        // DropAll the string is empty and its first character is the terminator, which also counts
        // as dropped.
        EXPECT_EQ(static_cast<et0015*>(first)->IsVanishing(), c.left[0] != 's' ? 1 : 0);
        l.RetireAll();
    }
    Fill(list, owner, "sts");
    cObj* a = list.slots[0];
    cObj* c = list.slots[2];
    // Makes a hole by hand: the count stays 3 while slot 1 is null, which is the state Compact has
    // to close.
    list.slots[1]->Retire();
    list.slots[1] = nullptr;
    list.Compact();
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.slots[0], a);
    EXPECT_EQ(list.slots[1], c);
    EXPECT_EQ(list.slots[2], nullptr);
    list.RetireAll();
    EXPECT_EQ(list.count, 0);
    EXPECT_TRUE(a->IsRetired());
    EXPECT_TRUE(c->IsRetired());
}

TEST_F(OrbListTest, DischargeSendsIdleShotsFiveFramesApartWithOneSound)
{
    std::vector<SoundSeCall> sounds;
    // The observer writes to the local vector by reference, so the previous one has to be restored
    // before this test returns.
    const SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& c) { sounds.push_back(c); });
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    target->Root().world._41 = 3.0f;
    target->Root().world._43 = -2.0f;
    D3DXVECTOR4 point;
    target->GetTargetPos(&point);

    list.Discharge(target);
    EXPECT_TRUE(sounds.empty()) << "nothing with an empty list";
    Fill(list, owner, "tstt");
    list.Discharge(target);
    // Expected delays for "tstt", with -1 for the shield that must stay. The delay grows by 5 for
    // each shot sent, not for each slot: the shot in slot 2 waits 5 frames, not 10.
    const int delays[] = {0, -1, 5, 10};
    for (int i = 0; i < 4; ++i) {
        auto* o = static_cast<et0015*>(list.slots[i]);
        EXPECT_EQ(o->IsFlying(), delays[i] >= 0) << i;
        if (delays[i] >= 0) {
            EXPECT_EQ(o->Delay(), delays[i]) << i;
            EXPECT_EQ(o->AimPoint().x, point.x);
            EXPECT_EQ(o->AimPoint().z, point.z);
        }
    }
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].bank, "pl0010");
    EXPECT_EQ(sounds[0].cue, cPlayerOrbList::kDischargeSound);
    EXPECT_EQ(sounds[0].object, player);
    list.Discharge(target);
    EXPECT_EQ(sounds.size(), 1u) << "flying orbs are not sent again";
    EXPECT_EQ(list.count, 4) << "fired orbs stay in the list";
    // A null target must be accepted without a crash; nothing more is checked for it.
    list.Discharge(nullptr);
    SoundSetSeObserver(previous);
    list.RetireAll();
    target->Destroy(true);
}

// Dismissed, an orb ends its glow, starts its vanish effect (key 1) and
// retires on its 60th update; a second dismissal changes nothing.
TEST_F(OrbListTest, AVanishingOrbFadesSixtyFramesThenRetires)
{
    for (std::uint32_t id : {et0015::kFirstId, et0015::kSecondId}) {
        auto* o = static_cast<et0015*>(ObjManager::Create(id, nullptr, -1));
        ASSERT_NE(o, nullptr);
        const int before = EspManager::EffectCallCount();
        o->Vanish();
        ASSERT_EQ(EspManager::EffectCallCount(), before + 1);
        // Copied rather than referenced, so the checks do not depend on what later calls record.
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, 0x10000);
        EXPECT_EQ(call.effect, id == et0015::kFirstId ? 93 : 96);
        EXPECT_EQ(call.key, 1);
        o->Vanish();
        EXPECT_EQ(EspManager::EffectCallCount(), before + 1);
        int frames = 0;
        // The limit of 100 makes an orb that does not retire fail the count below instead of
        // hanging the test.
        while (!o->IsRetired() && frames < 100) {
            o->Update();
            ++frames;
        }
        EXPECT_EQ(frames, 60);
    }
}

// The owner is a reference: it clears when the owner is deleted.
TEST_F(OrbListTest, AnOrbForgetsAnOwnerThatIsGone)
{
    auto* o = static_cast<et0015*>(ObjManager::Create(et0015::kFirstId, nullptr, -1));
    ASSERT_NE(o, nullptr);
    cGameObj* carrier = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    o->SetOwner(carrier);
    EXPECT_EQ(o->GetOwner(), carrier);
    carrier->Destroy(true);
    EXPECT_EQ(o->GetOwner(), nullptr);
    o->Retire();
}

// Needs no manager or player, as both objects live on the stack. A null argument is ignored, so an
// owner is not removed through SetOwner; the reference clears when the owner is deleted.
TEST(OrbClass, SetOwnerKeepsTheOwnerForANullOne)
{
    et0015 orb;
    cGameObj a;
    orb.SetOwner(nullptr);
    EXPECT_EQ(orb.GetOwner(), nullptr);
    orb.SetOwner(&a);
    orb.SetOwner(nullptr);
    EXPECT_EQ(orb.GetOwner(), &a);
}

} // namespace
