// The effect calls: the look-up by owner and number, the placement matrix,
// the call forms' defaults, the call record every level inherits, the key,
// effect and flag stops and their persistence rule, the full pool, and the
// calls for weapon objects.

#include "EspTestSupport.h"
#include "esp/EspBankReads.h"
#include "obj/EspHandle.h"
#include "esp/EspRoot.h"
#include "esp/EspTypeTable.h"
#include "hw/math/HwMatrix.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/EspLocks.h"
#include "obj/cGameObj.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace esp_test;
using EspManager::kNoOwner;

// The owner number the tests here register their default bank under. 0x20031, one above it, is the
// number used where a row needs an owner that has no bank.
constexpr std::uint32_t kOwner = 0x20030;
// RegisterDefault writes this bit into the 32-bit word at offset 0x000 of an emitter entry. The
// particle that entry emits then answers IsPersistent with a nonzero value, which is what makes it
// outlive a stop that does not ask for all.
constexpr std::uint32_t kPersistent = 0x8000;

bool Near(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    // The sixteen elements are walked row by row, so i = 13 is m[3][1], the y of the translation.
    // The tolerance is absolute, which suits the small numbers these tests place effects at.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i / 4][i % 4] - b.m[i / 4][i % 4]) > 1e-5f)
            return false;
    return true;
}

D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// Relies on a call putting its root first on the handle. An empty handle, or one whose first
// instance is of another type, gives null, so callers must assert on the result before reading it.
// The type check is what makes the downcast valid.
EspRoot* RootOf(const EspHandle& handle)
{
    EspInstance* first = handle.First();
    return first != nullptr && first->typeId == kEspTypeRoot ? static_cast<EspRoot*>(first) : nullptr;
}

// A call held at the probe (after its root started, before it is listed)
// until the test lets it go.
struct cHeldCall {
    // Goes up once per call that reaches the probe, so the test can tell that the call is really
    // inside and not merely scheduled.
    std::atomic<int> arrived{0};
    std::atomic<bool> go{false};
};
// A global, because the probe is a plain function that receives only the call's two arguments and
// has no other way to reach the test's state. It outlives a test, so SetUp has to reset it.
cHeldCall gHeld;

void HoldCall(std::uint32_t, int)
{
    // Arrival is announced before the wait starts. In the other order the test would wait for an
    // arrival that could not come until it had let the call go.
    gHeld.arrived.fetch_add(1);
    while (!gHeld.go.load())
        std::this_thread::yield();
}

// Lets the held call go when the test leaves, before its futures wait.
struct cLetGo {
    // Must be declared after the future of the held call. Locals are destroyed in reverse order,
    // so the flag is raised first; otherwise a failed ASSERT would leave the test blocked in that
    // future's destructor, since a future from std::async waits for its task.
    ~cLetGo() { gHeld.go = true; }
};

// Waits (a generous 30 s) until the test holds.
template <typename Test>
bool WaitUntil(Test test)
{
    // The condition is tested before the clock is read, so one that already holds returns true at
    // once. Running out of time gives false instead of hanging, and the caller asserts on that.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!test()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class EspCallEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        // The test framework builds a new fixture for each test, but gHeld is global and still has
        // the values TearDown or the last test left in it.
        gHeld.arrived = 0;
        gHeld.go = false;
    }
    void TearDown() override
    {
        // The probe is taken out first so that later calls no longer enter HoldCall; raising the
        // flag then frees a thread that may still be spinning there.
        EspManager::SetCallProbe(nullptr);
        gHeld.go = true;
    }

    // Effects 0-3: one emission of one particle each (effect 1's particle is
    // persistent, effect 2 keeps emitting, effect 3 starts its emitter late);
    // 255 has a particle type 7, 256 (key 0 of the second table) type 9.
    void RegisterDefault()
    {
        // The same entry as effect 0 with the persistent bit added, so a test that starts effects
        // 0 and 1 together gets two particles that differ in that one respect.
        Ef2Entry persistent = Emitting(0, 1, 1, 0);
        Param32(persistent, 0x000, kPersistent);
        Ef2Spec spec;
        // Effect 2 differs from effect 0 in the third argument, 0 instead of 1, and that is what
        // keeps it emitting. The numbers leave a gap from 4 to 254, which the look-up test uses
        // for a missing effect.
        spec.effects1 = {Effect(0, {Emitting(0, 1, 1, 0)}), Effect(1, {persistent}), Effect(2, {Emitting(0, 1, 0, 0)}),
                         Effect(3, {Entry(0, 50)}), Effect(255, {Entry(7, 50)})};
        // Numbers from 256 up are looked up in this table under the number less 256, so key 0
        // answers to 256, while 257 would need key 1 and fails.
        spec.effects2 = {Effect(0, {Entry(9, 50)})};
        fx.Register(kOwner, "em0030", spec);
    }

    cEffectSystem fx;
    // ownerA and ownerB are never read or written. Their addresses serve as two distinct key
    // owners.
    int ownerA = 0;
    int ownerB = 0;
};

TEST_F(EspCallEffectTest, NumbersBelow256UseTheFirstTableTheOthersTheSecond)
{
    RegisterDefault();
    struct cRow {
        std::uint32_t owner;
        int effect;
        int result;
        int rootEntryType; // -1: no root
    };
    // kNoOwner answers 1 whatever the effect number, even 9999, but starts nothing, so a result of
    // 1 does not by itself promise a root. An owner without a bank, a gap in the table and a
    // negative number answer 0.
    const cRow rows[] = {
        {kNoOwner, 0, 1, -1},  {kNoOwner, 9999, 1, -1}, {0x20031, 255, 0, -1}, {kOwner, 255, 1, 7},
        {kOwner, 256, 1, 9},   {kOwner, 257, 0, -1},    {kOwner, 4, 0, -1},    {kOwner, -1, 0, -1},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.owner << std::dec << " effect " << row.effect);
        // Taken anew for each row, because roots started by earlier rows may still be in the pool.
        const int listed = EspManager::Instances().Count();
        EspHandle handle;
        EXPECT_EQ(EspManager::CallEffect(&handle, row.owner, row.effect, nullptr, nullptr, nullptr, nullptr, 0,
                                         &ownerA, 0),
                  row.result);
        EspRoot* root = RootOf(handle);
        if (row.rootEntryType < 0) {
            EXPECT_EQ(handle.Count(), 0);
            EXPECT_EQ(EspManager::Instances().Count(), listed) << "a failed call leaves the pool unchanged";
            continue;
        }
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->definition.Entry(0).Type(), row.rootEntryType);
        // The root keeps the number the caller gave, 256, and not the key 0 it was found under in
        // the second table.
        EXPECT_EQ(root->effectNumber, row.effect);
    }

    struct cQuery {
        std::uint32_t owner;
        int effect;
        int index;
        int has;       // HasEffect
        int entryType; // GetEmitterEntry: -1 none
    };
    // The two queries answer different questions. An index past the last entry, or a negative one,
    // gives no entry although the effect exists. For 256 it is the reverse: HasEffect answers 0,
    // yet GetEmitterEntry finds the entry of type 9 in the second table.
    const cQuery queries[] = {
        {kOwner, 255, 0, 1, 7},    {kOwner, 255, 1, 1, -1},   {kOwner, 255, -1, 1, -1}, {kOwner, 256, 0, 0, 9},
        {kOwner, 300, 0, 0, -1},   {kNoOwner, 255, 0, 0, -1}, {0x20031, 0, 0, 0, -1},
    };
    for (const cQuery& q : queries) {
        SCOPED_TRACE(testing::Message() << std::hex << q.owner << std::dec << " effect " << q.effect << " index "
                                        << q.index);
        EXPECT_EQ(EspManager::HasEffect(q.owner, q.effect), q.has);
        // The view starts at an address that is not null, so that a failed look-up which left it
        // untouched would be told apart from one that cleared it. The bytes there are no emitter
        // entry and must not be read as one.
        Ef2::EmitterEntry entry(reinterpret_cast<const std::uint8_t*>(&queries));
        EXPECT_EQ(EspManager::GetEmitterEntry(&entry, q.owner, q.effect, q.index), q.entryType >= 0 ? 1 : 0);
        if (q.entryType >= 0)
            EXPECT_EQ(entry.Type(), q.entryType);
        else
            EXPECT_FALSE(entry) << "the out view is cleared";
    }
}

TEST_F(EspCallEffectTest, PlacementScalesThenRotatesThenTranslates)
{
    RegisterDefault();
    const D3DXVECTOR3 at(1, 2, 3);
    const D3DXVECTOR3 zero(0, 0, 0);
    const D3DXVECTOR3 turnY(0, std::numbers::pi_v<float> / 2, 0);
    // Three different angles, because turning about the axes in another order would then give a
    // different matrix. The quarter turn about one axis could not show that.
    const D3DXVECTOR3 tilt(0.1f, 0.2f, 0.3f);
    // Builds the expected matrix independently of the call. Direct3D matrices act on row vectors,
    // so the leftmost factor applies first: scale, then X, Y and Z rotation, then translation.
    // With the position (1, 2, 3) and a scale of 2 the translation stays (1, 2, 3); translating
    // before scaling would give (2, 4, 6).
    const auto expect = [](float s, const D3DXVECTOR3* r, const D3DXVECTOR3* p) {
        D3DXMATRIX m, x, y, z, t;
        D3DXMatrixScaling(&m, s, s, s);
        if (r != nullptr) {
            D3DXMatrixRotationX(&x, r->x);
            D3DXMatrixRotationY(&y, r->y);
            D3DXMatrixRotationZ(&z, r->z);
            m = m * x * y * z;
        }
        D3DXMatrixTranslation(&t, p ? p->x : 0, p ? p->y : 0, p ? p->z : 0);
        return D3DXMATRIX(m * t);
    };
    struct cRow {
        const char* what;
        const D3DXVECTOR3* position;
        const D3DXVECTOR3* rotation;
        float scale;
    };
    // A null rotation and a rotation of zero must give the same placement, and so must a null
    // position and the origin, which is why the expectation replaces a missing position by zeros.
    const cRow rows[] = {
        {"nothing", nullptr, nullptr, 1.0f},        {"zero rotation", nullptr, &zero, 1.0f},
        {"position", &at, nullptr, 1.0f},           {"scaled position", &at, nullptr, 2.0f},
        {"a quarter turn", nullptr, &turnY, 1.0f}, {"all three", &at, &tilt, 2.0f},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        EspHandle handle;
        // The scale is the last argument, so the ones before it have to be spelled out. 255, 0, no
        // followed object and 255 are the values the short call forms fill in.
        ASSERT_EQ(EspManager::CallEffect(&handle, kOwner, 3, nullptr, nullptr, row.position, row.rotation, 0, &ownerA,
                                         0, 255, 0, nullptr, 255, row.scale),
                  1);
        const EspRoot* root = RootOf(handle);
        ASSERT_NE(root, nullptr);
        const D3DXMATRIX want = expect(row.scale, row.rotation, row.position);
        EXPECT_TRUE(Near(root->callMatrix, want));
        // At the start the follow matrix equals the call matrix. They part only when a followed
        // object moves, which OnlyObjectsThatAcceptEffectsAreFollowed checks.
        EXPECT_TRUE(Near(root->followMatrix, want));
        EXPECT_EQ(root->callScale, row.scale);
    }

    // The matrix forms take the matrix as it is; the scale is only recorded.
    D3DXMATRIX given;
    // A rotation together with a translation of 5, called with a scale of 2. If the scale were
    // multiplied in, the rotation part would double and the comparison would fail.
    D3DXMatrixRotationZ(&given, 0.7f);
    given._41 = 5;
    // A null matrix stands for the identity, so such a call places its effect at the origin.
    const D3DXMATRIX* matrices[] = {nullptr, &given};
    for (const D3DXMATRIX* matrix : matrices) {
        EspHandle handle;
        ASSERT_EQ(EspManager::CallEffectMatrix(&handle, kOwner, 3, nullptr, nullptr, matrix, nullptr, 0, &ownerA, 0,
                                               255, 0, nullptr, 255, 2.0f),
                  1);
        ASSERT_NE(RootOf(handle), nullptr);
        EXPECT_TRUE(Near(RootOf(handle)->callMatrix, matrix != nullptr ? given : Identity()));
        EXPECT_EQ(RootOf(handle)->callScale, 2.0f);
    }
}

TEST_F(EspCallEffectTest, CallFormsFillTheirDefaults)
{
    RegisterDefault();
    EspHandle handle;
    cGameObj parent;
    cGameObj follow;
    const D3DXVECTOR3 at(1, 0, 0);
    D3DXMATRIX matrix;
    // This matrix moves along z and the position given to CallEffectAt moves along x, so a form
    // that recorded the wrong placement could not pass by chance.
    D3DXMatrixTranslation(&matrix, 0, 0, 4);
    D3DXMATRIX moved;
    D3DXMatrixTranslation(&moved, 1, 0, 0);
    const D3DXMATRIX none = Identity();
    TimeScaleHandle* clock = &GlobalTimeScaleHandles[1];
    using namespace EspManager;
    struct cRow {
        const char* what;
        std::function<int()> call;
        const EspHandle* handle;
        const cObj* parent;
        const cObj* follow;
        int subVariant;
        D3DXMATRIX placement;
    };
    // The rows pass the same owner, effect, clock, key, key owner and flags, so those checks are
    // shared by the loop. The columns hold what differs: the handle, parent, followed object,
    // sub-variant and placement a form either takes from its caller or has to fill in, with 255
    // for a sub-variant nobody gave.
    const cRow rows[] = {
        {"OnObject", [&] { return CallEffectOnObject(kOwner, 3, clock, &parent, 4, &ownerA, 0x4); }, nullptr, &parent,
         nullptr, 255, none},
        {"OnHandle", [&] { return CallEffectOnHandle(&handle, kOwner, 3, clock, &parent, 4, &ownerA, 0x4); }, &handle,
         &parent, nullptr, 255, none},
        {"OnObjectSub", [&] { return CallEffectOnObjectSub(kOwner, 3, 6, clock, &parent, 4, &ownerA, 0x4); }, nullptr,
         &parent, nullptr, 6, none},
        {"OnHandleSub", [&] { return CallEffectOnHandleSub(&handle, kOwner, 3, 6, clock, &parent, 4, &ownerA, 0x4); },
         &handle, &parent, nullptr, 6, none},
        {"At", [&] { return CallEffectAt(kOwner, 3, clock, &at, nullptr, 4, &ownerA, 0x4); }, nullptr, nullptr,
         nullptr, 255, moved},
        {"MatrixDefault", [&] { return CallEffectMatrixDefault(kOwner, 3, clock, &matrix, 4, &ownerA, 0x4); }, nullptr,
         nullptr, nullptr, 255, matrix},
        {"MatrixAttach", [&] { return CallEffectMatrixAttach(kOwner, 3, clock, &matrix, &follow, 4, &ownerA, 0x4); },
         nullptr, nullptr, &follow, 255, matrix},
        {"MatrixOnHandle",
         [&] { return CallEffectMatrixOnHandle(&handle, kOwner, 3, clock, &matrix, 4, &ownerA, 0x4); }, &handle,
         nullptr, nullptr, 255, matrix},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The count keeps running from row to row, so only the difference across one call means
        // anything.
        const int before = EffectCallCount();
        ASSERT_EQ(row.call(), 1);
        EXPECT_EQ(EffectCallCount(), before + 1);
        // A copy of the record, so the checks below all look at the same call.
        const cEffectCall c = LastEffectCall();
        EXPECT_EQ(c.owner, static_cast<int>(kOwner));
        EXPECT_EQ(c.effect, 3);
        EXPECT_EQ(c.handle, row.handle);
        EXPECT_EQ(c.timeScale, clock);
        EXPECT_EQ(c.parent, row.parent);
        EXPECT_EQ(c.follow, row.follow);
        EXPECT_EQ(c.key, 4);
        EXPECT_EQ(c.keyOwner, &ownerA);
        EXPECT_EQ(c.flags, 0x4u);
        EXPECT_EQ(c.variant, 255);
        EXPECT_EQ(c.seed, 0);
        EXPECT_EQ(c.subVariant, row.subVariant);
        EXPECT_EQ(c.scale, 1.0f);
        EXPECT_TRUE(Near(c.matrix, row.placement));
        // The matrix record has to agree as well, even for the forms that were given a position or
        // no placement at all.
        EXPECT_TRUE(Near(LastEffectMatrixCall().matrix, row.placement));
    }
    const int before = EffectCallCount();
    // Both calls answer 1 and leave the count alone: CallEffectNoOp even with a registered owner
    // and a known effect, CallEffect because the owner is kNoOwner.
    EXPECT_EQ(CallEffectNoOp(kOwner, 3, clock, &parent, 6), 1);
    EXPECT_EQ(CallEffect(nullptr, kNoOwner, 3, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(EffectCallCount(), before) << "neither names an owner";
    // The instances started above refer to the handle and objects local to this test, so they are
    // killed before those go out of scope.
    KillAll();
}

TEST_F(EspCallEffectTest, EveryLevelCarriesTheCallRecord)
{
    RegisterDefault();
    EspHandle handle;
    TimeScaleHandle clock;
    // The clock gets its own node at normal speed, so the node comparison below can tell it from a
    // global clock.
    BindClock(clock, 1.0f);
    cGameObj follow;
    // Effect 2 is used because it keeps emitting: its root and emitter are still alive when the
    // levels are counted, where those of effect 0 would have finished.
    ASSERT_EQ(EspManager::CallEffect(&handle, kOwner, 2, &clock, nullptr, nullptr, nullptr, 9, &ownerA, 0x04, 255,
                                     1234, &follow, 255, 1.5f),
              1);
    EspRoot* root = RootOf(handle);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->seedSum, 1234u) << "a given seed is used as it is";
    // The caller passed 0x04 only. The call adds kFollowLinked itself once it has accepted the
    // followed object.
    EXPECT_EQ(root->CallFlags(), 0x04u | EspCall::kFollowLinked);
    cEffectSystem::Frame();
    cEffectSystem::Frame();
    const std::vector<EspInstance*> all = cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive(); });
    int levels[3] = {};
    for (const EspInstance* i : all) {
        SCOPED_TRACE(i->typeId);
        // Slot 0 counts roots, slot 1 emitters and slot 2 whatever is neither, which here means
        // the particles.
        ++levels[i->typeId == kEspTypeRoot ? 0 : i->typeId == kEspTypeEmitter ? 1 : 2];
        EXPECT_EQ(i->ownerId, kOwner);
        EXPECT_EQ(i->effectNumber, 2);
        EXPECT_EQ(i->key, 9);
        EXPECT_EQ(i->keyOwner, reinterpret_cast<std::uintptr_t>(&ownerA));
        EXPECT_EQ(i->handle, &handle);
        EXPECT_EQ(i->callScale, 1.5f);
        // kFollowLinked is masked out because it is set by the system and not by the caller.
        // Whether a level really follows the object is checked through Follow() on the next line.
        EXPECT_EQ(i->CallFlags() & ~EspCall::kFollowLinked, 0x04u);
        EXPECT_EQ(i->Follow(), &follow);
        // An instance has a time scale reference of its own, so the shared node is compared and
        // not the handle's address.
        EXPECT_EQ(i->timeScaleRef.GetNode(), clock.GetNode());
    }
    EXPECT_EQ(levels[0], 1);
    EXPECT_EQ(levels[1], 1);
    EXPECT_EQ(levels[2], 2) << "one particle at each update";
    // One root, one emitter and two particles make four, and the handle must know all four.
    EXPECT_EQ(handle.Count(), static_cast<int>(all.size())) << "every level is chained on the handle";
    EspManager::KillAll();
}

TEST_F(EspCallEffectTest, KeyStopsSparePersistentInstancesUnlessAllAreAsked)
{
    RegisterDefault();
    // Does not look at the owner. That is enough here, because effect 1, the one with the
    // persistent particle, is started for ownerA alone.
    const auto persistent = [](const EspInstance& i) { return i.IsAlive() && i.IsPersistent() != 0; };
    struct cRow {
        const char* what;
        int key;
        const void* owner;
        int all;
        int normalLeft;     // of ownerA: its roots and its plain particle
        int persistentLeft; // its persistent particle
    };
    // Before the stop ownerA has, under key 5, the roots of effects 0 and 1
    // and one particle of each (the emitters finished at their emission).
    const cRow rows[] = {
        {"key and owner", 5, &ownerA, 0, 0, 1},
        {"all of them", 5, &ownerA, 1, 0, 0},
        {"another key", 6, &ownerA, 1, 3, 1},
        {"another owner", 5, &ownerB, 1, 3, 1},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        for (int effect : {0, 1})
            ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, effect, nullptr, nullptr, nullptr, nullptr, 5, &ownerA, 0),
                      1);
        // ownerB uses the same key 5, so a stop that compared keys and forgot the owner would be
        // caught.
        ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, nullptr, nullptr, 5, &ownerB, 0), 1);
        EspManager::Update(); // the particles exist; the emitters finished
        const int otherBefore = cEffectSystem::CountOf(&ownerB);
        // The answer is 1 for key 6 too, which selects nothing, so the return value does not say
        // whether an instance was reached.
        EXPECT_EQ(EspManager::KillByKey(row.key, row.owner, row.all), 1);
        const int persistentLeft = static_cast<int>(cEffectSystem::Listed(persistent).size());
        EXPECT_EQ(persistentLeft, row.persistentLeft);
        EXPECT_EQ(cEffectSystem::CountOf(&ownerA) - persistentLeft, row.normalLeft);
        EXPECT_EQ(cEffectSystem::CountOf(&ownerB), row.owner == &ownerB ? 0 : otherBefore);
        // KillAll marks the instances dead and the frame removes them, so the next row starts from
        // an empty pool and its counts hold.
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

// The key stops are asked for every frame by objects on the workers: one
// for a key and owner no instance has must not queue on the manager lock.
// The counts behind that answer follow the instances: the call's levels
// (which copy the key) are counted, and destroyed ones uncounted.
TEST_F(EspCallEffectTest, AKeyStopWithNothingToSelectTakesNoLockAndTheCountsFollowTheInstances)
{
    RegisterDefault();
    // Walks the listed instances and compares both key and owner. It is the slow, direct count
    // that KeyGroupCount is measured against.
    const auto keyed = [](int key, const void* owner) {
        const auto o = reinterpret_cast<std::uintptr_t>(owner);
        return static_cast<int>(
            cEffectSystem::Listed([=](const EspInstance& i) { return i.key == key && i.keyOwner == o; }).size());
    };
    const auto counted = [](int key, const void* owner) {
        return EspInstance::KeyGroupCount(key, reinterpret_cast<std::uintptr_t>(owner));
    };
    ASSERT_EQ(counted(5, &ownerA), 0);
    for (int effect : {0, 1})
        ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, effect, nullptr, nullptr, nullptr, nullptr, 5, &ownerA, 0), 1);
    EspManager::Update(); // the particles, which copy the call's key
    // Two roots and two particles at least. Emitters that have finished but are not yet reclaimed
    // may add to the number.
    ASSERT_GE(keyed(5, &ownerA), 4);
    // The count may be higher than what is listed but never lower: a stop that trusted a count too
    // low would skip instances it has to reach.
    EXPECT_GE(counted(5, &ownerA), keyed(5, &ownerA));
    EXPECT_EQ(counted(5, nullptr), 0) << "owner 0 is never counted";

    // Held on this thread: a stop with something to select waits for it,
    // one with nothing returns at once.
    const auto stopsWhileHeld = [](const std::function<void()>& stops) {
        EspLocks::Manager().Enter();
        // The stops run on a second thread because the lock is held by this one, and only a
        // different thread can show whether they queue on it.
        auto done = std::async(std::launch::async, stops);
        const bool returned = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // The lock is given up before the future is collected. If a stop did queue, get() with the
        // lock still held would never return; this way the outcome is already in `returned` and
        // the test fails instead of hanging.
        EspLocks::Manager().Leave();
        done.get();
        return returned;
    };
    EspManager::KillByKey(5, &ownerA, 1);
    // The count follows destruction and not the kill, so the frame is needed before the count can
    // be expected to reach 0.
    cEffectSystem::Frame(); // the killed ones reclaimed and destroyed
    EXPECT_EQ(keyed(5, &ownerA), 0);
    EXPECT_EQ(counted(5, &ownerA), 0);
    EXPECT_TRUE(stopsWhileHeld([this] {
        EspManager::KillByKey(5, &ownerA, 1);
        EspManager::EndByKey(10.0f, 5, &ownerA, 1);
        EspManager::SetOverrideByKey(5, &ownerA, 1, 0, 0, 0, 0);
    }));

    // A stop with an instance to select still reaches it.
    ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 5, &ownerA, 0), 1);
    // Here the two numbers must be equal: effect 3 has just been called and no update has run, so
    // there is no finished or half-made level to blur the count.
    EXPECT_EQ(counted(5, &ownerA), keyed(5, &ownerA));
    EspManager::KillByKey(5, &ownerA, 1);
    EXPECT_EQ(static_cast<int>(cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive(); }).size()), 0);
    cEffectSystem::Frame();
    EXPECT_EQ(counted(5, &ownerA), 0);
}

TEST_F(EspCallEffectTest, EndsKeepTheShorterEndAndZeroCancels)
{
    Ef2Entry own = Emitting(0, 1, 1, 0);
    // Only effect 1 carries this byte. An end of length 0 means "cancel" for effect 0, but for
    // effect 1 it falls back to the 7 written here.
    Param8(own, 0x153, 7); // the record's own fade length
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Emitting(0, 1, 1, 0)}), Effect(1, {own})};
    fx.Register(kOwner, "em0030", spec);
    using Stop = std::function<int(float)>;
    const Stop byKey = [&](float f) { return EspManager::EndByKey(f, 5, &ownerA, 0); };
    const Stop byEffect = [&](float f) { return EspManager::EndByEffect(f, kOwner, 0, 0); };
    // Effect 2 is not in the bank, so this stop selects nothing and the particle must stay as it
    // was.
    const Stop otherEffect = [&](float f) { return EspManager::EndByEffect(f, kOwner, 2, 0); };
    struct cRow {
        const char* what;
        int effect;
        Stop first;
        float a;
        Stop second;
        float b;
        float length; // the particle's end length after both
        bool aliveAfter40;
    };
    // Ends of 20 then 30 leave 20, and 40 then 30 leave 30: the shorter one wins in either order.
    // 20 then 0 leaves 0, no end at all, and the particle lives on. With the record's own length
    // both zeros turn into 7. A length of 0 in a row thus goes with a particle still alive after
    // the updates.
    const cRow rows[] = {
        {"a shorter end stays", 0, byKey, 20, byKey, 30, 20, false},
        {"a longer end is cut", 0, byKey, 40, byKey, 30, 30, false},
        {"0 cancels", 0, byKey, 20, byKey, 0, 0, true},
        {"by effect", 0, byEffect, 40, byEffect, 10, 10, false},
        {"another effect", 0, otherEffect, 10, otherEffect, 10, 0, true},
        {"the record's own length", 1, byKey, 0, byKey, 0, 7, false},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, row.effect, nullptr, nullptr, nullptr, nullptr, 5, &ownerA, 0),
                  1);
        // Three frames let the emitter emit and finish, and let the finished root and emitter be
        // reclaimed, so exactly one instance is left to watch.
        for (int i = 0; i < 3; ++i)
            cEffectSystem::Frame();
        const auto particles = cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive(); });
        ASSERT_EQ(particles.size(), 1u) << "root and emitter are gone, the particle lives on";
        EspInstance* p = particles[0];
        EXPECT_EQ(row.first(row.a), 1);
        EXPECT_EQ(row.second(row.b), 1);
        EXPECT_EQ(p->endLength, row.length);
        // Forty updates outlast the longest end in the table, 30. Update is called instead of
        // Frame because Frame also reclaims the dead, and p must still be readable for the check
        // that follows.
        for (int i = 0; i < 40; ++i)
            EspManager::Update();
        EXPECT_EQ(p->IsAlive(), row.aliveAfter40);
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(EspCallEffectTest, FlagStopsAndOverridesSelectTheirInstances)
{
    RegisterDefault();
    using namespace EspManager;
    struct cRow {
        std::uint32_t flag;
        int (*stop)();
    };
    // Each stop is paired with the flag it is meant to select by.
    const cRow rows[] = {{0x02, KillFlagged02}, {0x04, KillFlagged04}, {0x80, KillFlagged80}, {0x100, KillFlagged100}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.flag);
        EspHandle flagged, plain;
        ASSERT_EQ(CallEffect(&flagged, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, row.flag), 1);
        // The second effect carries the other flags under test and lacks just this row's. For 0x02
        // the mask comes to 0x1c5. A stop that looked at a wrong bit, or at any flag at all, would
        // kill this one too.
        ASSERT_EQ(CallEffect(&plain, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, 0x1ff & ~row.flag & ~0x38u),
                  1);
        EXPECT_EQ(row.stop(), 1);
        // A kill takes the instance off its handle at once, without waiting for the reclaim, so no
        // frame is needed before this check.
        EXPECT_EQ(flagged.Count(), 0);
        EXPECT_EQ(plain.Count(), 1);
        KillAll();
        cEffectSystem::Frame();
    }

    EspHandle a, b;
    ASSERT_EQ(CallEffect(&a, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 8, &ownerA, 0), 1);
    ASSERT_EQ(CallEffect(&b, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 8, &ownerB, 0), 1);
    // The third argument is the mode and the last four are the values, so the value at index 3 is
    // 4. Root b has the same key and another owner and must keep mode 0.
    EXPECT_EQ(SetOverrideByKey(8, &ownerA, 3, 1, 2, 3, 4), 1);
    EXPECT_EQ(a.First()->overrideMode, 3);
    EXPECT_EQ(a.First()->overrideValues[3], 4.0f);
    EXPECT_EQ(b.First()->overrideMode, 0);
    // The delay comes first and the length second. EndAll looks at neither key nor owner, so both
    // roots get the same end.
    EXPECT_EQ(EndAll(4, 12), 1);
    for (const EspHandle* h : {&a, &b}) {
        EXPECT_EQ(h->First()->endLength, 12.0f);
        EXPECT_EQ(h->First()->endDelay, 4.0f);
    }
    KillAll();
    EXPECT_EQ(a.Count() + b.Count(), 0);
}

TEST_F(EspCallEffectTest, OnlyObjectsThatAcceptEffectsAreFollowed)
{
    RegisterDefault();
    cObj plain;
    cGameObj game;
    struct cRow {
        const char* what;
        cObj* follow;
        bool linked;
    };
    // A plain cObj is turned down quietly: the call still answers 1 and the effect starts, just
    // without a link. A caller cannot learn this from the result.
    const cRow rows[] = {{"none", nullptr, false}, {"a plain object", &plain, false}, {"a game object", &game, true}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        EspHandle handle;
        const D3DXVECTOR3 at(1, 2, 3);
        ASSERT_EQ(EspManager::CallEffect(&handle, kOwner, 3, nullptr, nullptr, &at, nullptr, 0, &ownerA, 0, 255, 0,
                                         row.follow),
                  1);
        EspRoot* root = RootOf(handle);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ((root->CallFlags() & EspCall::kFollowLinked) != 0, row.linked);
        EXPECT_EQ(root->Follow(), row.linked ? row.follow : nullptr);
        // Set in every row, so the unlinked rows prove that a moving object they were not linked
        // to has no effect on them.
        game.move.SetDelta(D3DXVECTOR4(0.5f, 0, -1, 1));
        cEffectSystem::Frame();
        cEffectSystem::Frame();
        // Two frames add the delta twice. Linked, x goes from 1 to 1 + 2 * 0.5 = 2 and z from 3 to
        // 3 - 2 = 1; unlinked, they stay at 1 and 3.
        EXPECT_FLOAT_EQ(root->followMatrix._41, row.linked ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(root->followMatrix._43, row.linked ? 1.0f : 3.0f);
        EXPECT_EQ(root->callMatrix._41, 1.0f) << "the call matrix never moves";
        handle.KillAll(1);
    }
}

TEST_F(EspCallEffectTest, AFullPoolRefusesCallsUntilTheReclaim)
{
    RegisterDefault();
    std::vector<EspInstance*> filler;
    // Fills the list with bare instances instead of calls, which reaches the exact capacity
    // without involving banks or emitters.
    while (EspManager::Instances().Count() < EspManager::kInstanceCapacity) {
        EspInstance* i = EspManager::AllocInstance(0, 1);
        ASSERT_NE(i, nullptr) << "the effect heap holds every instance the list does";
        filler.push_back(i);
    }
    // The reserve flag gives no way past the limit of the list itself: with no place left, both
    // calls are refused.
    for (std::uint32_t flags : {0u, EspCall::kUseReserve})
        EXPECT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, flags), 0);
    // Frees one place in principle, but the dead instance still occupies it. The call right after
    // fails, and the same call after Reclaim succeeds.
    filler.back()->Kill();
    EXPECT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, 0), 0)
        << "a killed instance holds its place until the reclaim";
    EspManager::Reclaim();
    EXPECT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, 0), 1);
    EspManager::KillAll();
    EspManager::Reclaim();
    // The filler is killed and reclaimed like any other instance, so the pool ends empty.
    EXPECT_EQ(EspManager::Instances().Count(), 0);
}

TEST_F(EspCallEffectTest, ObjectCallsChooseMatrixOrParentByTheFirstEntry)
{
    Ef2Entry atMatrix = Entry(0, 50);
    // With 0xFE in this byte of its first entry, an object call places the effect by the matrix.
    // The same entry without it makes the object the parent.
    Put8(atMatrix, 0x00d, 0xFE);
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Entry(0, 50)}), Effect(1, {atMatrix}), Effect(2, {})};
    fx.Register(kOwner, "em0030", spec);
    cGameObj object;
    D3DXMATRIX matrix;
    D3DXMatrixTranslation(&matrix, 4, 5, 6);
    struct cRow {
        std::uint32_t owner;
        int effect;
        int result;
        bool atMatrix;
    };
    // Effect 2 exists but has no entries, so there is no first entry to decide by and the call
    // answers 0, just like the missing effect 9. kNoOwner again answers 1 and starts nothing.
    const cRow rows[] = {{kOwner, 0, 1, false}, {kOwner, 1, 1, true}, {kOwner, 2, 0, false},
                         {kOwner, 9, 0, false}, {kNoOwner, 0, 1, false}, {0x20031, 0, 0, false}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.owner << std::dec << " effect " << row.effect);
        EspHandle handle;
        EXPECT_EQ(EspManager::CallEffectForObject(&handle, row.owner, row.effect, nullptr, &matrix, &object, 3, &ownerA,
                                                  0x04),
                  row.result);
        EspRoot* root = RootOf(handle);
        if (row.result == 0 || row.owner == kNoOwner) {
            EXPECT_EQ(root, nullptr);
            continue;
        }
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Parent(), row.atMatrix ? nullptr : &object);
        // Exactly one of the two placements is used. With a parent the given matrix is ignored and
        // the call matrix is the identity; at the matrix there is no parent.
        EXPECT_TRUE(Near(root->callMatrix, row.atMatrix ? matrix : Identity()));
        // The object is followed in both cases, even where it is not the parent.
        EXPECT_EQ(root->Follow(), &object);
        // kHadParent is left out of the comparison because the two cases differ in whether they
        // have a parent. kForObject and kFollowLinked are added by the call to the caller's 0x04.
        EXPECT_EQ(root->CallFlags() & ~EspCall::kHadParent,
                  0x04u | EspCall::kForObject | EspCall::kFollowLinked);
        EXPECT_EQ(root->variant, 255);
        EXPECT_EQ(root->subVariant, 255);
        handle.KillAll(1);
    }
}

TEST_F(EspCallEffectTest, TheLastReleaseOfABankKillsItsEffects)
{
    RegisterDefault();
    Ef2Spec spec;
    spec.effects1 = {Effect(3, {Entry(0, 50)})};
    const Bytes& block = fx.Register(0x20040, "em0040", spec);
    // A second registration of the same block under the same owner. It counts as another use of
    // the bank, so two releases are needed before the bank goes.
    EspManager::RegisterBank(0x20040, "em0040", block.data(), block.size());
    EspHandle mine, other;
    ASSERT_EQ(EspManager::CallEffect(&mine, 0x20040, 3, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, 0), 1);
    ASSERT_EQ(EspManager::CallEffect(&other, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, 0), 1);
    EXPECT_EQ(EspManager::ReleaseBank(0x20040, 0), 1);
    EXPECT_EQ(mine.Count(), 1) << "one use is left";
    EXPECT_EQ(EspManager::ReleaseBank(0x20040, 0), 1);
    EXPECT_EQ(mine.Count(), 0);
    EXPECT_EQ(other.Count(), 1);
    // The owner number is still valid as a number, but without a bank the call is refused, as for
    // an owner never registered.
    EXPECT_EQ(EspManager::CallEffect(&mine, 0x20040, 3, nullptr, nullptr, nullptr, nullptr, 0, &ownerA, 0), 0);
    EspManager::KillAll();
}

// Five workers call every frame: a call takes no lock that another thread
// may hold for long. While this thread holds the manager lock (as a key
// stop, a bank change or a room switch does), calls, look-ups and object
// calls on another thread run to their end.
// Threads of five slots call at once: every call is counted, and the record
// is the latest call of any slot, the one that ended last.
TEST_F(EspCallEffectTest, TheCallRecordIsTheLatestCallOfAnySlot)
{
    RegisterDefault();
    constexpr int kSlots = 5, kCalls = 40;
    const int before = EspManager::EffectCallCount();
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int slot = 0; slot < kSlots; ++slot)
        threads.emplace_back([&, slot] {
            Hw::SetThreadSlot(slot);
            // The threads wait here for each other, so that their calls overlap instead of running
            // one thread after another.
            ready.fetch_add(1);
            while (ready.load() < kSlots)
                std::this_thread::yield();
            for (int i = 0; i < kCalls; ++i)
                EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, nullptr, nullptr, slot * 1000 + i, &ownerA,
                                       0);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(EspManager::EffectCallCount() - before, kSlots * kCalls);
    const int lastKey = EspManager::LastEffectCall().key;
    // Within one slot the calls are in order, so whichever call ended last overall must be the
    // last one of its slot, number 39. Any other remainder would mean the record had kept an older
    // call.
    EXPECT_EQ(lastKey % 1000, kCalls - 1) << "a slot's last call";
    EXPECT_LT(lastKey / 1000, kSlots);
    const auto callOn = [this](int slot, int key) {
        std::thread([&] {
            Hw::SetThreadSlot(slot);
            EspManager::CallEffect(nullptr, kOwner, 1, nullptr, nullptr, nullptr, nullptr, key, &ownerB, 0);
        }).join();
    };
    // One call at a time, each on a thread that has ended before the next starts, so the latest is
    // known. Slot 2 comes before slot 0, so a record picked by the highest slot number would show
    // the wrong key.
    for (const auto& [slot, key] : {std::pair{Hw::kThreadSlotOther, 7}, std::pair{2, 8}, std::pair{0, 9}}) {
        callOn(slot, key);
        EXPECT_EQ(EspManager::LastEffectCall().key, key);
        EXPECT_EQ(EspManager::LastEffectMatrixCall().key, key);
        EXPECT_EQ(EspManager::LastEffectCall().effect, 1);
    }
    EspManager::KillAll();
    EspManager::Reclaim();
}

// The object phases on the "MoveJob" slots: twenty objects (their serials
// a shuffle of their places) each start one effect in each of two phases,
// on one slot or shared among five as the workers share them. The calls
// wait in their slots' lists: counted, found by their handles and by the
// stops, not listed; the splice lists each once, ordered by the object's
// serial and then by the phase, so the list and the serials are the same
// either way.
class EspWaitingCallsTest : public EspCallEffectTest {
protected:
    static constexpr int kObjects = 20, kPhases = 2;

    void SetUp() override
    {
        EspCallEffectTest::SetUp();
        RegisterDefault();
        // 7 and 20 have no common factor, so i * 7 % 20 takes each value from 0 to 19 once.
        // Objects 0, 1, 2 and 3 get the serials 100, 107, 114 and 101: unique, and not in the
        // order of their places.
        for (int i = 0; i < kObjects; ++i)
            objects[i].serial = static_cast<std::uint32_t>(100 + (i * 7) % kObjects);
    }
    // Each phase's objects stepped on `slots` threads, each taking the next.
    void RunPhases(int slots)
    {
        for (int phase = 0; phase < kPhases; ++phase) {
            // The shared counter hands each object to exactly one thread, and which thread that is
            // changes from run to run. The threads are joined before the next phase starts, so no
            // call of phase 1 overlaps one of phase 0.
            std::atomic<int> next{0};
            std::vector<std::thread> threads;
            for (int slot = 0; slot < slots; ++slot)
                threads.emplace_back([&, slot, phase] {
                    Hw::SetThreadSlot(slot);
                    for (int i = next.fetch_add(1); i < kObjects; i = next.fetch_add(1)) {
                        // The splice orders calls by the serial of the object current at the call,
                        // so it has to be set before the call. It is cleared afterwards so that
                        // nothing later on this thread is put down to the object.
                        cObj::SetCurrentObject(&objects[i]);
                        EXPECT_EQ(EspManager::CallEffect(&handles[i], kOwner, 3, nullptr, nullptr, nullptr, nullptr,
                                                         KeyOf(i, phase), &ownerA, 0),
                                  1);
                        cObj::SetCurrentObject(nullptr);
                    }
                });
            for (std::thread& t : threads)
                t.join();
        }
    }
    // Gives the 40 calls the keys 0 to 39 without a repeat: object 3 in phase 1 has key 7.
    static int KeyOf(int object, int phase) { return object * kPhases + phase; }
    // The keys of the listed roots of ownerA in the order of their serials.
    std::vector<int> KeysBySerial() const
    {
        std::vector<std::pair<std::uint32_t, int>> roots;
        const EspCore& list = EspManager::Instances();
        // Dead roots are included as long as they are listed, and waiting calls are not, so the
        // result depends on whether a splice or a reclaim has run.
        for (const EspInstanceList::Node* n = list.First(); n != list.End(); n = n->next)
            if (n->instance->typeId == kEspTypeRoot && n->instance->keyOwner == reinterpret_cast<std::uintptr_t>(&ownerA))
                roots.emplace_back(n->instance->serial, n->instance->key);
        // Sorted by the instance's own serial, which shows the order the splice gave out and not
        // merely the order of the nodes in the list.
        std::sort(roots.begin(), roots.end());
        std::vector<int> keys;
        for (const auto& root : roots)
            keys.push_back(root.second);
        return keys;
    }
    static void Clear()
    {
        // A kill only marks the instances. The reclaim then removes them, which is what brings the
        // list back to empty for the next part of a test.
        EspManager::KillAll();
        EspManager::Reclaim();
    }

    cObj objects[kObjects];
    EspHandle handles[kObjects];
};

TEST_F(EspWaitingCallsTest, CallsOnFiveSlotsAreListedOnceInTheOrderOfOneSlot)
{
    // By the objects' serials, each object's phases in turn.
    std::vector<int> expected;
    // Serial 100 is object 0, so the order starts with its keys 0 and 1; serial 101 is object 3,
    // so 6 and 7 follow. The list is worked out once, and both slot counts below must match it.
    for (std::uint32_t serial = 100; serial < 100 + kObjects; ++serial)
        for (int i = 0; i < kObjects; ++i)
            if (objects[i].serial == serial)
                for (int phase = 0; phase < kPhases; ++phase)
                    expected.push_back(KeyOf(i, phase));
    // One slot gives the reference order. Five slots take the objects in an unpredictable order
    // and must still end up with the same list.
    for (const int slots : {1, 5}) {
        SCOPED_TRACE(slots);
        const int listed = EspManager::Instances().Count();
        const int calls = EspManager::EffectCallCount();
        RunPhases(slots);
        EXPECT_EQ(EspManager::EffectCallCount() - calls, kObjects * kPhases);
        // All 40 calls are waiting at this point, with one slot as well as with five.
        EXPECT_EQ(EspManager::WaitingCount(), kObjects * kPhases);
        EXPECT_EQ(EspManager::Instances().Count(), listed) << "nothing listed before the splice";
        for (const EspHandle& handle : handles)
            EXPECT_EQ(handle.Count(), kPhases) << "each call is found by its handle at once";
        EspManager::SpliceCalls();
        EXPECT_EQ(EspManager::WaitingCount(), 0);
        EXPECT_EQ(EspManager::Instances().Count(), listed + kObjects * kPhases);
        EXPECT_EQ(KeysBySerial(), expected);
        EspManager::SpliceCalls();
        EXPECT_EQ(EspManager::Instances().Count(), listed + kObjects * kPhases) << "a second splice lists none";
        Clear();
        EXPECT_EQ(EspManager::Instances().Count(), 0);
    }
}

// A stop reaches the calls that wait: the killed ones are listed dead and
// go at the reclaim.
TEST_F(EspWaitingCallsTest, AStopKillsTheCallsThatWait)
{
    RunPhases(5);
    // Key 7, the second call of object 3; the next line stops key 22, the first call of object 11.
    // One from each phase is taken, from two different objects.
    EspManager::KillByKey(KeyOf(3, 1), &ownerA, 0);
    EspManager::KillByKey(KeyOf(11, 0), &ownerA, 0);
    // Killed calls stay in their waiting lists, so the number waiting does not drop.
    EXPECT_EQ(EspManager::WaitingCount(), kObjects * kPhases);
    // No splice is called first: the reclaim lists the waiting calls itself and drops the two dead
    // ones, which leaves 38.
    EspManager::Reclaim();
    EXPECT_EQ(EspManager::Instances().Count(), kObjects * kPhases - 2);
    EXPECT_EQ(handles[3].Count(), 1);
    EXPECT_EQ(handles[11].Count(), 1);
    const std::vector<int> keys = KeysBySerial();
    for (const int gone : {KeyOf(3, 1), KeyOf(11, 0)})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), gone), 0);
    Clear();
}

// More calls in one phase than a slot's list holds: the rest are listed at
// once, and every call is listed once after the splice.
TEST_F(EspWaitingCallsTest, CallsBeyondASlotsWaitingListAreListedAtOnce)
{
    constexpr int kCalls = 300;
    std::thread([this] {
        Hw::SetThreadSlot(2);
        for (int i = 0; i < kCalls; ++i)
            EXPECT_EQ(EspManager::CallEffect(nullptr, kOwner, 3, nullptr, nullptr, nullptr, nullptr, i, &ownerA, 0), 1);
    }).join();
    const int waiting = EspManager::WaitingCount();
    // The two bounds together show that some calls waited and some did not, without tying the test
    // to the size of a slot's list. If that size grew to 300 or more, the second check would fail
    // and kCalls would have to grow.
    EXPECT_GT(waiting, 0);
    EXPECT_LT(waiting, kCalls);
    EXPECT_EQ(EspManager::Instances().Count(), kCalls - waiting);
    EspManager::SpliceCalls();
    std::vector<int> keys = KeysBySerial();
    // Sorted by key because the order between calls listed at once and calls that waited is not
    // under test. What counts is that 0 to 299 appear once each.
    std::sort(keys.begin(), keys.end());
    ASSERT_EQ(keys.size(), std::size_t{kCalls});
    for (int i = 0; i < kCalls; ++i)
        EXPECT_EQ(keys[static_cast<std::size_t>(i)], i);
    Clear();
}

// A list all but full: five slots calling at once get exactly its room, and
// the room a slot holds for calls it never makes is not lost.
TEST_F(EspWaitingCallsTest, AFullListRefusesTheExcessOfFiveSlots)
{
    // Five slots make 100 calls for 30 places, so 70 must be refused.
    constexpr int kRoom = 30, kCallsEach = 20;
    // Each slot holds places for its next calls.
    RunPhases(5);
    EspManager::SpliceCalls();
    EXPECT_GT(EspManager::Instances().Held(), 0);
    std::vector<EspInstance*> filler;
    // Stops 30 short of the capacity. Places held by the slots must be given back if the filling
    // needs them, otherwise AllocInstance would fail before this point.
    while (EspManager::Instances().Count() < EspManager::kInstanceCapacity - kRoom) {
        EspInstance* i = EspManager::AllocInstance(0, 1);
        ASSERT_NE(i, nullptr) << "the places the slots hold are given back to a creation that needs them";
        filler.push_back(i);
    }
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    for (int slot = 0; slot < 5; ++slot)
        threads.emplace_back([&, slot] {
            Hw::SetThreadSlot(slot);
            // A call answers 1 or 0, so the sum is the number of calls that got a place.
            for (int i = 0; i < kCallsEach; ++i)
                made += EspManager::CallEffect(nullptr, kOwner, 3, nullptr, nullptr, nullptr, nullptr, i, &ownerB, 0);
        });
    for (std::thread& t : threads)
        t.join();
    // Exactly 30: fewer would mean that places were lost in a slot's holding, more that the limit
    // was passed while the slots raced.
    EXPECT_EQ(made.load(), kRoom);
    EXPECT_EQ(EspManager::CallEffect(nullptr, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 0, &ownerB, 0), 0);
    EspManager::SpliceCalls();
    EXPECT_EQ(EspManager::Instances().Count(), EspManager::kInstanceCapacity);
    // Checked after the splice, when the calls that were waiting have become listed instances and
    // the list is full to its capacity.
    EXPECT_EQ(EspManager::Instances().HasRoom(), 0);
    Clear();
    EXPECT_EQ(EspManager::Instances().Count(), 0);
}

// The roots' blocks the reclaim frees wait in the slots' caches for the
// next calls: the free room counts them, so a call and its reclaim leave it
// as it was, and calls on every slot take them.
TEST_F(EspCallEffectTest, ReclaimedRootsServeTheNextCallsAndCountAsFreeRoom)
{
    RegisterDefault();
    // The reference is taken before the first call, when no reclaimed root of this test is cached
    // yet.
    const std::size_t free = EspManager::EffectHeapFree();
    // The first round takes blocks from the heap. The later ones run with the blocks that the
    // previous reclaim left in the caches, so a block counted twice or forgotten would show as a
    // drift.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> threads;
        for (int slot = 0; slot < 5; ++slot)
            threads.emplace_back([&, slot] {
                Hw::SetThreadSlot(slot);
                for (int i = 0; i < 8; ++i)
                    EXPECT_EQ(EspManager::CallEffect(nullptr, kOwner, 3, nullptr, nullptr, nullptr, nullptr, i, &ownerA,
                                                     0),
                              1);
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_LT(EspManager::EffectHeapFree(), free);
        EspManager::KillAll();
        EspManager::Reclaim();
        // The cached blocks have to count as free. If only the heap itself were counted, the
        // number would fall short by the 40 roots just reclaimed.
        EXPECT_EQ(EspManager::EffectHeapFree(), free) << round;
        EXPECT_EQ(EspManager::Instances().Count(), 0);
    }
}

TEST_F(EspCallEffectTest, CallsAndLookUpsRunWhileAnotherThreadHoldsTheManagerLock)
{
    RegisterDefault();
    EspHandle handle;
    cGameObj object;
    EspLocks::Manager().Enter();
    auto done = std::async(std::launch::async, [&] {
        // The five steps answer 1 each: two calls, the two look-ups and the bank found. The sum of
        // 5 checked below therefore proves that each of them succeeded, not merely that it
        // returned.
        int started = EspManager::CallEffect(&handle, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 4, &ownerA, 0);
        started += EspManager::CallEffectForObject(nullptr, kOwner, 0, nullptr, nullptr, &object, 4, &ownerA, 0);
        Ef2::EmitterEntry entry;
        return started + EspManager::HasEffect(kOwner, 255) + EspManager::GetEmitterEntry(&entry, kOwner, 0, 0) +
               (EspManager::FindBank(kOwner) != nullptr ? 1 : 0);
    });
    const bool returned = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Given up before anything is checked or collected, so that a call which did wait for the lock
    // can finish and the test reports it instead of hanging.
    EspLocks::Manager().Leave();
    EXPECT_TRUE(returned) << "a call waited for the manager lock";
    EXPECT_EQ(done.get(), 5);
    EXPECT_EQ(handle.Count(), 1);
    EXPECT_EQ(cEffectSystem::CountOf(&ownerA), 2);
    // Calls and look-ups announce that they read a bank. One left open would make a later release
    // of that bank wait for good.
    EXPECT_EQ(EspManager::BankReadsUnderWay(), 0);
    EspManager::KillAll();
}

// A release of the bank a call on another thread is starting an effect of
// waits for that call, then kills the root it listed; a look-up made while
// the release waits waits in turn and finds the bank gone.
TEST_F(EspCallEffectTest, ABankReleaseWaitsForACallUnderWayThenKillsItsRoot)
{
    RegisterDefault();
    EspHandle handle;
    // Set before the call is started, otherwise the call could run past the probe before it is in
    // place.
    EspManager::SetCallProbe(HoldCall);
    auto call = std::async(std::launch::async, [&] {
        return EspManager::CallEffect(&handle, kOwner, 3, nullptr, nullptr, nullptr, nullptr, 4, &ownerA, 0);
    });
    // Declared after `call`, so that it is destroyed before it. A failed ASSERT below then frees
    // the held thread before the future waits for it.
    const cLetGo letGo;
    ASSERT_TRUE(WaitUntil([] { return gHeld.arrived.load() == 1; }));
    // The held call is already inside HoldCall and stays there. Taking the probe out keeps later
    // calls from being held as well.
    EspManager::SetCallProbe(nullptr);
    EXPECT_EQ(EspManager::BankReadsUnderWay(), 1);
    EXPECT_EQ(cEffectSystem::CountType(kEspTypeRoot), 0) << "the held root is not listed yet";

    std::atomic<bool> releaseDone{false};
    auto release = std::async(std::launch::async, [&] {
        const int released = EspManager::ReleaseBank(kOwner, 0);
        releaseDone = true;
        return released;
    });
    // A second guard is needed because `release` was declared after the first one and would be
    // destroyed before it. Its destructor waits for the release, which waits for the held call, so
    // the flag has to be raised earlier still.
    const cLetGo letGoFirst;
    // Either outcome ends the wait: the release is seen waiting, or it has wrongly finished. The
    // next line tells the two apart, so a failure shows up at once and not after the 30 seconds.
    ASSERT_TRUE(WaitUntil([&] { return releaseDone.load() || EspManager::BankChangesWaiting() == 1; }));
    EXPECT_FALSE(releaseDone.load()) << "the release did not wait for the call";
    // No ASSERT follows that could leave the test between here and the line that lets the call go,
    // so this future needs no guard of its own.
    auto lookUp = std::async(std::launch::async, [] { return EspManager::HasEffect(kOwner, 3); });

    gHeld.go = true;
    EXPECT_EQ(call.get(), 1);
    // The result shows that the release succeeded after its wait. It can get there only once the
    // call has listed its root and closed its read of the bank, which is why that root is among
    // those it kills.
    EXPECT_EQ(release.get(), 1);
    EXPECT_EQ(lookUp.get(), 0);
    EXPECT_EQ(EspManager::HasBank(kOwner), 0);
    EXPECT_EQ(handle.Count(), 0) << "the root listed by the call was killed with the bank";
    EXPECT_EQ(cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive(); }).size(), 0u);
    // Neither a read nor a waiting change may be left over, or the next use of the banks would be
    // held up.
    EXPECT_EQ(EspManager::BankReadsUnderWay(), 0);
    EXPECT_EQ(EspManager::BankChangesWaiting(), 0);
}

} // namespace
