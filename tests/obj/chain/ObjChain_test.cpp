// The object class chain: construction defaults, destruction order through
// both tables, self-clearing references, retirement, the spawn record and
// the event updates.

#include "obj/ObjSpawnInfo.h"
#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Shared by the destructors of cTracker and cDoubled. Tests compare the whole vector, so it has to
// be empty before each destruction under test: SetUp clears it, and a test with several routes
// clears it again for each.
std::vector<std::string> gLog;

// A member that writes its name when it is released, with whether the
// enemy effect handle of its owner is still alive then.
struct cTracker {
    std::string name;
    // Points at a handle in the cEnemyObj part of the owner. C++ destroys a class's own members
    // before its base parts, so a tracker inside cProbe still finds the handle alive and logs "+";
    // a null pointer logs "-".
    const EspHandle* ownerEffect = nullptr;
    ~cTracker() { gLog.push_back(name + (ownerEffect != nullptr && ownerEffect->IsValid() ? "+" : "-")); }
};

class cProbe : public cEnemyObj {
public:
    cProbe()
    {
        for (int i = 0; i < 2; ++i) {
            first[i].name = "first" + std::to_string(i);
            first[i].ownerEffect = &effect;
        }
        last.name = "last";
        last.ownerEffect = &effect;
    }
    // Counts the call and then forwards, so the object still goes through its ordinary release and
    // the counter only observes it.
    void Release() override
    {
        ++releases;
        cEnemyObj::Release();
    }
    void ApplyAttackRequest() override { ++attackRequests; }

    // Has no initializer and the constructor leaves it alone on purpose: whatever a test reads
    // here was in the memory before the constructor ran.
    std::uint32_t untouched[16];
    // The order of these two declarations is what the release test checks. Members go in reverse,
    // array elements too, so the log reads last, first1, first0.
    cTracker first[2];
    cTracker last;
    int releases = 0;
    int attackRequests = 0;
};

class cDoubled : public cGameObj {
public:
    ~cDoubled() override { gLog.push_back("doubled"); }
    // 7 differs from the 1 that a plain cGameObj answers, so a call through a base pointer shows
    // which override ran.
    int IsFinished() override { return 7; }
};

// A view double: its own table, no destructor of its own.
class cVariant : public cDoubled {
public:
    int IsDefeated() override { return 1; }
    std::uint32_t extra[8];
};

struct ObjChainTest : ::testing::Test {
    Hw::cHeapSystem heap;
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs on a heap that was
        // not created.
        ASSERT_EQ(heap.Create(8 << 20), 1);
        gLog.clear();
        // The current object is static state that outlives a test. Null means "outside a job",
        // where Retire releases at once.
        cObj::SetCurrentObject(nullptr);
    }
    void TearDown() override
    {
        cObj::SetCurrentObject(nullptr);
        // Every test has to give back all its objects, or this fails. It must come before Destroy,
        // while the heap can still be asked.
        EXPECT_EQ(heap.GetUsedSize(), 0u);
        heap.Destroy();
    }
};

TEST_F(ObjChainTest, NewObjectsCarryTheirClassFlagsAndDefaults)
{
    // The three are made back to back because the serial checks below expect consecutive numbers.
    cObj* plain = ObjNew<cObj>(&heap);
    cGameObj* game = ObjNew<cGameObj>(&heap);
    cEnemyObj* enemy = ObjNew<cEnemyObj>(&heap);
    ASSERT_TRUE(plain != nullptr && game != nullptr && enemy != nullptr);
    // Each class adds one bit to the flags of its base: 7, then 0x17, then 0x40017.
    const struct {
        cObj* object;
        std::uint32_t flags;
    } cases[] = {{plain, 7}, {game, 7 | 0x10}, {enemy, 7 | 0x10 | 0x40000}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.object->flags.load(), c.flags);
        EXPECT_EQ(c.object->state.load(), 0u);
        EXPECT_EQ(c.object->dropItem, -1);
        EXPECT_EQ(c.object->pinnedWorker, -1);
        EXPECT_EQ(c.object->spawnEntryWord, -1);
        EXPECT_EQ(c.object->fadeAlpha, 1.0f);
        EXPECT_EQ(c.object->mode, 0u);
    }
    EXPECT_EQ(game->serial, plain->serial + 1);
    EXPECT_EQ(enemy->serial, game->serial + 1);
    EXPECT_EQ(cObj::LastSerial(), enemy->serial);

    // The getter does not hand back the fadeAlpha field, which was just checked to be 1.0 on the
    // same object.
    EXPECT_FLOAT_EQ(plain->GetFadeAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(game->GetFadeAlpha(), 0.3f);
    game->SetOccludedAlpha(0.75f);
    EXPECT_FLOAT_EQ(game->GetOccludedAlpha(), 0.75f);
    EXPECT_FLOAT_EQ(plain->GetFadeStep(), 0.025f);
    EXPECT_EQ(game->currencyAmount, 30);
    EXPECT_EQ(game->contactRadii[0], 2.0f);
    EXPECT_EQ(game->contactRadii[1], 2.0f);
    EXPECT_EQ(game->waterHeight, game->Position().y);
    EXPECT_EQ(game->groundMeshNumber, -1);
    EXPECT_EQ(game->lastAttackerId, -1);
    EXPECT_EQ(game->aliveLink, 1u);
    EXPECT_EQ(game->oneShotPart, -2);
    EXPECT_EQ(game->IsFinished(), 1);
    EXPECT_EQ(game->MapSoundIndex(nullptr, 9), 9);
    EXPECT_EQ(enemy->layoutReference, -1);
    EXPECT_FLOAT_EQ(enemy->statusThreshold, 100.0f);
    EXPECT_EQ(enemy->SpecialReactionB(), 0);
    // The casts give the list a single element type; without them the braces mix three pointer
    // types and do not compile.
    for (cObj* o : {plain, static_cast<cObj*>(game), static_cast<cObj*>(enemy)})
        o->Destroy(true);
}

TEST_F(ObjChainTest, FieldsNoConstructorSetsReadZero)
{
    // Dirty the heap first so that only the fill can give zeros.
    void* dirty = heap.Alloc(sizeof(cProbe), 32, Hw::kAllocNormal);
    ASSERT_NE(dirty, nullptr);
    // A non-zero pattern over the full size of a cProbe. Freed right after, with nothing else
    // allocated by the test, it leaves dirty memory for ObjNew to build on.
    std::memset(dirty, 0xA5, sizeof(cProbe));
    Hw::Free(dirty);
    cProbe* probe = ObjNew<cProbe>(&heap);
    ASSERT_NE(probe, nullptr);
    for (const std::uint32_t w : probe->untouched)
        EXPECT_EQ(w, 0u);
    probe->Destroy(true);
}

TEST_F(ObjChainTest, HeapWithoutRoomGivesNoObject)
{
    // A heap of 1024 bytes inside the fixture's heap, too small for a cGameObj. The failed ObjNew
    // has to return null and leave the used size as it was.
    Hw::cHeapVariable small;
    ASSERT_EQ(small.Create(1024, &heap), 1);
    const std::size_t used = small.GetUsedSize();
    EXPECT_EQ(ObjNew<cGameObj>(&small), nullptr);
    EXPECT_EQ(small.GetUsedSize(), used);
    // Ends the inner heap before TearDown asks the outer one for its used size.
    small.Destroy();
}

TEST_F(ObjChainTest, MembersReleaseLastDeclaredFirstThenTheBaseParts)
{
    // The "+" on each entry says the base part outlived all the members, whichever way the
    // destruction was started.
    const std::vector<std::string> expected = {"last+", "first1+", "first0+"};
    // Through the primary table with the block freed, through the list base,
    // and with the block kept.
    for (int route = 0; route < 3; ++route) {
        gLog.clear();
        cProbe* probe = ObjNew<cProbe>(&heap);
        ASSERT_NE(probe, nullptr);
        // Taken while the object is alive, for the one route that keeps the block and looks at the
        // handle afterwards.
        const EspHandle* effect = &probe->effect;
        if (route == 0) {
            probe->Destroy(true);
        } else if (route == 1) {
            // Deleting through the list base must still reach cProbe's destructor and give the
            // block back to its heap. The log shows the first, the used size checked in TearDown
            // the second.
            Hw::cSyncList* list = probe;
            delete list;
        } else {
            const std::size_t used = heap.GetUsedSize();
            probe->Destroy(false);
            EXPECT_EQ(heap.GetUsedSize(), used) << "the block stays";
            EXPECT_EQ(effect->IsValid(), 0) << "the enemy effect handle was destroyed after the members";
            // Destroy(false) ends the object but leaves its memory to the caller, so the block has
            // to be freed by hand.
            Hw::Free(probe);
        }
        EXPECT_EQ(gLog, expected) << "route " << route;
    }
}

TEST_F(ObjChainTest, ReferenceClearsWhenItsObjectGoes)
{
    cGameObj* target = ObjNew<cGameObj>(&heap);
    cGameObj* other = ObjNew<cGameObj>(&heap);
    ASSERT_TRUE(target != nullptr && other != nullptr);
    // a and b stay on one target, so its list holds more than one reference when it goes. moved
    // leaves that list first and must survive the target's end.
    cObjRef a, b, moved;
    a.Set(target);
    b.Set(target);
    moved.Set(target);
    moved.Set(other);
    EXPECT_EQ(a.Get(), target);
    target->Destroy(true);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(a.GetList(), nullptr);
    EXPECT_EQ(moved.Get(), other) << "a reference moved on follows its new object only";
    {
        // Joins the list of other after moved and leaves it at the closing brace, so moved has to
        // be the head again.
        cObjRef shortLived;
        shortLived.Set(other);
    }
    EXPECT_EQ(other->GetHead(), &moved) << "a reference that ends leaves the object's list";
    other->Destroy(true);
    EXPECT_EQ(moved.Get(), nullptr);
}

TEST_F(ObjChainTest, DoubledVariantUsesItsBaseOperationsAndDestructor)
{
    cVariant* v = ObjNew<cVariant>(&heap);
    ASSERT_NE(v, nullptr);
    cGameObj* g = v;
    // Three calls through the same cGameObj pointer resolve at three depths: 7 comes from
    // cDoubled, 1 from cVariant, and 0 from the chain above, as neither class overrides
    // IsTargetable.
    EXPECT_EQ(g->IsFinished(), 7);
    EXPECT_EQ(g->IsDefeated(), 1);
    EXPECT_EQ(g->IsTargetable(), 0);
    for (const std::uint32_t w : v->extra)
        EXPECT_EQ(w, 0u);
    Hw::cSyncList* list = v;
    delete list;
    // Exactly one entry: cVariant's implicit destructor runs cDoubled's, once.
    EXPECT_EQ(gLog, std::vector<std::string>{"doubled"});
}

TEST_F(ObjChainTest, RetireReleasesOnceAndDefersOtherObjectsInAJob)
{
    cProbe* a = ObjNew<cProbe>(&heap);
    cProbe* b = ObjNew<cProbe>(&heap);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // The rows run in order on the same objects. The second needs the first to have retired a
    // already, and its count staying at 1 shows that a repeated Retire releases nothing.
    const struct {
        const char* name;
        cObj* current;
        cProbe* retired;
        int releasedAtOnce;
    } cases[] = {
        {"outside a job", nullptr, a, 1},
        {"twice", nullptr, a, 1},
        {"own object in its job", b, b, 1},
    };
    for (const auto& c : cases) {
        cObj::SetCurrentObject(c.current);
        c.retired->Retire();
        EXPECT_EQ(c.retired->releases, c.releasedAtOnce) << c.name;
        EXPECT_TRUE(c.retired->IsRetired()) << c.name;
        EXPECT_EQ(cObj::GetDeferredReleaseCount(), 0) << c.name;
    }
    EXPECT_NE(a->state.load() & cObj::kStateMotionReleased, 0u);

    cProbe* c = ObjNew<cProbe>(&heap);
    ASSERT_NE(c, nullptr);
    // With a as the current object, retiring c counts as reaching into another object from a job.
    // c is marked retired at once, but its Release waits in the deferred queue.
    cObj::SetCurrentObject(a);
    c->Retire();
    EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(c->releases, 0) << "another object in a job waits for the dispatcher";
    EXPECT_EQ(cObj::GetDeferredReleaseCount(), 1);
    // A second Retire must not queue the object again: the count stays 1, and so does the number
    // of releases after the queue has run.
    c->Retire();
    EXPECT_EQ(cObj::GetDeferredReleaseCount(), 1);
    cObj::SetCurrentObject(nullptr);
    cObj::RunDeferredReleases();
    EXPECT_EQ(c->releases, 1);
    EXPECT_EQ(c->aliveLink, 0u);
    EXPECT_EQ(cObj::GetDeferredReleaseCount(), 0);
    // Retiring releases what an object holds but does not free its block, so each still needs its
    // Destroy.
    for (cProbe* p : {a, b, c})
        p->Destroy(true);
}

TEST_F(ObjChainTest, RetireFromManyThreadsReleasesOnce)
{
    cProbe* p = ObjNew<cProbe>(&heap);
    ASSERT_NE(p, nullptr);
    // A starting gate: the threads spin on it until all six exist, which makes their Retire calls
    // overlap as closely as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([&] {
            while (!go.load()) {
            }
            p->Retire();
        });
    go = true;
    for (std::thread& t : threads)
        t.join();
    // releases is a plain int, so it is read only after every thread has been joined.
    EXPECT_EQ(p->releases, 1);
    p->Destroy(true);
}

TEST_F(ObjChainTest, SpawnRecordReachesTheObject)
{
    const struct {
        const char* name;
        std::uint8_t lightMode;
        std::uint8_t spawnFlagByte;
        std::uint8_t placementFlags;
        std::uint32_t lightMask;
        bool spawnFlag;
    } cases[] = {
        {"defaults", ObjSpawnInfo::kLightModeNone, 0, 0, 9, false},
        {"light mode 0", 0, 0, 0, 4, false},
        {"light mode 1", 1, 0, 0, 1, false},
        {"spawn flag byte", 255, 1, 0, 9, true},
        {"placement flags", 255, 0, 1, 9, false},
    };
    for (const auto& c : cases) {
        cGameObj* o = ObjNew<cGameObj>(&heap);
        ASSERT_NE(o, nullptr);
        // 9 is neither of the masks that light modes 0 and 1 produce (4 and 1), so finding it
        // afterwards proves that ApplyTo left the masks alone.
        o->SetLightMask(9);
        ObjSpawnInfo info;
        info.lightMode = c.lightMode;
        info.spawnFlagByte = c.spawnFlagByte;
        info.placementFlags = c.placementFlags;
        info.ApplyTo(*o);
        EXPECT_EQ(o->GetLightMask(), c.lightMask) << c.name;
        EXPECT_EQ(o->GetEventLightMask(), c.lightMask) << c.name;
        EXPECT_EQ((o->flags.load() & cObj::kFlagSpawnFlag) != 0, c.spawnFlag) << c.name;
        EXPECT_EQ(o->dropItem, -1) << c.name;
        EXPECT_EQ(o->GetDrawLayer(), 0) << c.name;
        EXPECT_EQ(o->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)) << c.name;
        EXPECT_EQ(o->Scale().x, 1.0f) << c.name;
        EXPECT_EQ(o->spawnEntryWord, -1) << "the manager copies the entry word";
        EXPECT_FALSE(o->placementLink.IsSet());
        o->Destroy(true);
    }

    cGameObj* o = ObjNew<cGameObj>(&heap);
    ASSERT_NE(o, nullptr);
    ObjSpawnInfo info;
    info.spawnKey = 11;
    info.variant = 2;
    info.spawnWordA = 3;
    info.spawnWordB = 4;
    info.spawnFlags = 0x10000000;
    info.spawnWordC = 5;
    info.dropItem = 0x90001;
    info.spawnByte = 6;
    info.drawLayer = 2;
    info.position = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    // Only one component of the angles and of the scale is changed: index 1 must arrive as y and
    // index 2 as z.
    info.angles[1] = 0.5f;
    info.scale[2] = 2.0f;
    D3DXMatrixRotationY(&info.rotation, 0.7f);
    int record = 0;
    // Any non-null address sets the placement link; the default records above left it unset.
    info.placementRecord = &record;
    info.ApplyTo(*o);
    EXPECT_EQ(o->spawnKey, 11u);
    EXPECT_EQ(o->variant, 2);
    EXPECT_EQ(o->spawnWordA + o->spawnWordB + o->spawnWordC, 12u);
    EXPECT_EQ(o->spawnFlags, 0x10000000u);
    EXPECT_EQ(o->dropItem, 0x90001);
    EXPECT_EQ(o->spawnByte, 6);
    EXPECT_EQ(o->GetDrawLayer(), 2);
    EXPECT_EQ(o->Position().z, 3.0f);
    EXPECT_EQ(o->Angles().y, 0.5f);
    EXPECT_EQ(o->Scale().z, 2.0f);
    EXPECT_TRUE(o->placementLink.IsSet());
    D3DXMATRIX product;
    // A matrix times its inverse is the identity, so this also catches an inverse that was not
    // renewed when the rotation was copied. The tolerance allows for float rounding.
    D3DXMatrixMultiply(&product, &o->RotationMatrix(), &o->InverseRotationMatrix());
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(product.m[r][col], r == col ? 1.0f : 0.0f, 1e-5f) << "inverse of the copied matrix";
    o->Destroy(true);
}

TEST_F(ObjChainTest, ActionStateKeepsTheModeByte)
{
    cObj* o = ObjNew<cObj>(&heap);
    ASSERT_NE(o, nullptr);
    // Only the low byte of the first argument is kept as the mode: 0x101 becomes 1. Each false
    // check below changes a single argument, so every one of them is shown to count.
    o->SetAction(0x101, 5, 2, 9);
    EXPECT_EQ(o->mode, 1u);
    EXPECT_TRUE(o->IsMode(1));
    EXPECT_TRUE(o->IsAction(1, 5));
    EXPECT_FALSE(o->IsAction(1, 4));
    EXPECT_FALSE(o->IsAction(0, 5));
    EXPECT_TRUE(o->IsActionStep(1, 5, 2));
    EXPECT_FALSE(o->IsActionStep(1, 5, 3));
    EXPECT_TRUE(o->IsActionStepParam(1, 5, 2, 9));
    EXPECT_FALSE(o->IsActionStepParam(1, 5, 2, 8));
    o->Destroy(true);
}

TEST_F(ObjChainTest, EventUpdateByActionNumber)
{
    // A motion object activates on action 0 only, a game object on 0 to 3, and action 3 alone also
    // applies the attack request. Action 4 does nothing to either.
    const struct {
        int action;
        bool motActivates;
        bool gameActivates;
        int attackRequests;
    } cases[] = {{0, true, true, 0}, {1, false, true, 0}, {2, false, true, 0}, {3, false, true, 1}, {4, false, false, 0}};
    for (const auto& c : cases) {
        cObjMot* mot = ObjNew<cObjMot>(&heap);
        cProbe* game = ObjNew<cProbe>(&heap);
        ASSERT_TRUE(mot != nullptr && game != nullptr);
        // New objects start active, so both are switched off first; otherwise an activation could
        // not be seen.
        mot->Deactivate();
        game->Deactivate();
        mot->SetAction(1, c.action, 0, 0);
        game->SetAction(1, c.action, 0, 0);
        mot->EventUpdate();
        game->EventUpdate();
        EXPECT_EQ(mot->IsActive() == 1, c.motActivates) << c.action;
        EXPECT_EQ(game->IsActive() == 1, c.gameActivates) << c.action;
        EXPECT_EQ(game->attackRequests, c.attackRequests) << c.action;
        EXPECT_EQ(mot->parameter, 0) << "the motion object keeps no mark";
        EXPECT_EQ(game->parameter, 1) << "the first event step leaves its mark";
        EXPECT_EQ(game->timeScale, c.action == 0 ? 1.0f : 0.0f) << c.action;
        // The mark is written on the first step only. With 5 already there, a second update must
        // not set it back to 1.
        game->parameter = 5;
        game->EventUpdate();
        EXPECT_EQ(game->parameter, 5);
        mot->Destroy(true);
        game->Destroy(true);
    }

    cGameObj* g = ObjNew<cGameObj>(&heap);
    ASSERT_NE(g, nullptr);
    // Action, step and parameter all start non-zero, so entering event mode is seen to clear them
    // as well as to set mode 1.
    g->SetAction(0, 7, 3, 2);
    g->EnterEventMode();
    EXPECT_TRUE(g->IsActionStepParam(1, 0, 0, 0));
    g->LeaveEventMode();
    EXPECT_TRUE(g->IsActionStepParam(0, 0, 0, 0));
    g->Destroy(true);
}

TEST_F(ObjChainTest, ShowDisableAndCollisionFlags)
{
    cGameObj* o = ObjNew<cGameObj>(&heap);
    ASSERT_NE(o, nullptr);
    o->Hide();
    EXPECT_EQ(o->IsShown(), 0);
    o->Show();
    EXPECT_EQ(o->IsShown(), 1);
    o->Disable();
    EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    o->Enable();
    o->EnableCollision();
    // Compared as a whole, 0x417: the hide and disable pairs must leave no bit behind, and
    // collision adds only 0x400.
    EXPECT_EQ(o->flags.load(), 7u | 0x10 | 0x400);
    o->DisableCollision();
    o->Deactivate();
    EXPECT_EQ(o->IsActive(), 0);
    o->Destroy(true);
}

} // namespace
