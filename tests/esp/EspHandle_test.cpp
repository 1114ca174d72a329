// Effect handles: what their kills, ends and destruction reach (persistent
// instances by the flag), the part-number override for later instances, and
// the chain's own rules (dead instances are not linked, killed ones leave).

#include "EspTestSupport.h"
#include "obj/EspHandle.h"

#include <functional>

namespace {

using namespace esp_test;

// Each test calls effects of one registered bank on an EspHandle and compares the handle's chain
// with what the effect system still counts. SetUp registers the bank, StartParticles brings effect
// 0 to a known pair of particles, and a test then acts on the handle or on a linked instance. What
// happens at once is read from the chain through anchor and its next links; what takes time is
// read after further calls of cEffectSystem::Frame.
constexpr std::uint32_t kOwner = 0x20030;

class EspHandleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        // Effect 0: one plain and one persistent particle that live on;
        // effect 1: a root alone for a while; effect 2 attaches its particle
        // to the special part 224 (or the handle's part).
        Ef2Entry persistent = Emitting(0, 1, 1, 0);
        // The two entries of effect 0 differ in this one bit of the parameter word, so a different
        // fate of the two particles comes from it alone.
        Param32(persistent, 0x000, 0x8000);
        Ef2Spec spec;
        spec.effects1 = {Effect(0, {Emitting(0, 1, 1, 0), persistent}), Effect(1, {Entry(0, 50)}),
                         Effect(2, {Emitting(0, 1, 1, 0)})};
        fx.Register(kOwner, "em0030", spec);
    }
    void TearDown() override
    {
        EspManager::KillAll();
        cEffectSystem::Frame();
    }

    // Effect 0 on the handle, run until only its two particles are left.
    void StartParticles(EspHandle& handle)
    {
        ASSERT_EQ(EspManager::CallEffectOnHandle(&handle, kOwner, 0, nullptr, nullptr, 0, &tag, 0), 1);
        // A failed ASSERT in this helper returns from the helper only; the calling test goes on
        // with whatever the handle holds.
        for (int i = 0; i < 3; ++i)
            cEffectSystem::Frame();
        ASSERT_EQ(handle.Count(), 2);
    }
    static int Persistent(const EspHandle& handle)
    {
        // The sum is a count as long as IsPersistent returns 0 or 1. The walk starts behind the
        // anchor, which carries no instance of its own, and ends at the null link.
        int n = 0;
        for (const EspLinkNode* node = handle.anchor.next; node != nullptr; node = node->next)
            n += node->instance->IsPersistent();
        return n;
    }

    cEffectSystem fx;
    // Only the address matters: the calls pass it along, and CountOf(&tag) finds their instances
    // by it.
    int tag = 0;
};

TEST_F(EspHandleTest, KillsEndsAndDestructionReachPersistentInstancesByTheFlag)
{
    struct cRow {
        const char* what;
        std::function<void(EspHandle&)> act;
        int chainedAfter;     // at once
        int persistentAfter;  // of those
        float plainEnd;       // end length of the plain particle, when still chained
        int aliveAfter40;     // particles alive 40 frames later
        bool valid;
    };
    // The second argument of EndAll and the argument of KillAll decide whether persistent
    // instances are included. An end of 10 leaves both particles chained at first; after 40 frames
    // the sparing form has one left and the full form none.
    const cRow rows[] = {
        {"kill, sparing", [](EspHandle& h) { h.KillAll(0); }, 1, 1, 0, 1, true},
        {"kill everything", [](EspHandle& h) { h.KillAll(1); }, 0, 0, 0, 0, true},
        {"end, sparing", [](EspHandle& h) { h.EndAll(10, 0); }, 2, 1, 10, 1, true},
        {"end everything", [](EspHandle& h) { h.EndAll(10, 1); }, 2, 1, 10, 0, true},
        {"an end of 0 ends nothing", [](EspHandle& h) { h.EndAll(0, 1); }, 2, 1, 0, 2, true},
        {"an end of 0 cancels one",
         [](EspHandle& h) {
             // The second call sets the end lengths back to 0, so both particles are still alive
             // after 40 frames.
             h.EndAll(10, 1);
             h.EndAll(0, 1);
         },
         2, 1, 0, 2, true},
        {"destroy", [](EspHandle& h) { EXPECT_EQ(h.Destroy(), 1); }, 0, 0, 0, 0, false},
        {"destroy twice", [](EspHandle& h) { h.Destroy(); EXPECT_EQ(h.Destroy(), 0); }, 0, 0, 0, 0, false},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        EspHandle handle;
        StartParticles(handle);
        // The pointers are collected before the act because killed particles can no longer be
        // reached through the chain. They are read again before the next frame runs.
        const std::vector<EspInstance*> particles = cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive(); });
        row.act(handle);
        EXPECT_EQ(handle.Count(), row.chainedAfter);
        EXPECT_EQ(Persistent(handle), row.persistentAfter);
        for (const EspInstance* p : particles) {
            if (p->IsPersistent() == 0 && p->IsAlive()) {
                EXPECT_EQ(p->endLength, row.plainEnd);
            }
        }
        EXPECT_EQ(handle.IsValid(), row.valid ? 1 : 0);
        for (int i = 0; i < 40; ++i)
            cEffectSystem::Frame();
        EXPECT_EQ(cEffectSystem::CountOf(&tag), row.aliveAfter40);
        EXPECT_EQ(handle.Count(), row.aliveAfter40) << "the dead leave the chain";
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(EspHandleTest, ADestroyedOrGoneHandleLeavesNothingPointingAtIt)
{
    // The handle is allocated on the heap so that its destructor runs in the middle of the test.
    // No frame follows the delete, so the destructor itself has to take the particles out of the
    // count.
    auto* handle = new EspHandle;
    StartParticles(*handle);
    delete handle; // the owner went without destroying it
    EXPECT_EQ(cEffectSystem::CountOf(&tag), 0);

    EspHandle kept;
    ASSERT_EQ(EspManager::CallEffectOnHandle(&kept, kOwner, 1, nullptr, nullptr, 0, &tag, 0), 1);
    EspInstance* root = kept.First();
    ASSERT_NE(root, nullptr);
    root->Kill();
    EXPECT_EQ(kept.Count(), 0) << "a kill leaves the chain at once";
    kept.Link(root);
    EXPECT_EQ(kept.Count(), 0) << "a dead instance is not linked";

    ASSERT_EQ(EspManager::CallEffectOnHandle(&kept, kOwner, 1, nullptr, nullptr, 0, &tag, 0), 1);
    // Unlike the part number, an override reaches an instance that is already linked. The first
    // argument is the mode and the other four fill the values, so index 2 holds 3.
    kept.SetOverride(2, 1, 2, 3, 4);
    EXPECT_EQ(kept.First()->overrideMode, 2);
    EXPECT_EQ(kept.First()->overrideValues[2], 3.0f);
    kept.Destroy();
    kept.Init();
    EXPECT_EQ(kept.IsValid(), 1);
    EXPECT_EQ(kept.Count(), 0);
}

TEST_F(EspHandleTest, APartNumberReachesOnlyLaterInstances)
{
    EspHandle handle;
    ASSERT_EQ(EspManager::CallEffectOnHandle(&handle, kOwner, 2, nullptr, nullptr, 0, &tag, 0), 1);
    cEffectSystem::Frame();
    handle.SetPartNo(236);
    ASSERT_EQ(EspManager::CallEffectOnHandle(&handle, kOwner, 2, nullptr, nullptr, 0, &tag, 0), 1);
    cEffectSystem::Frame();
    std::vector<int> parts;
    // Instances of other types are passed over. The expected order, 224 before 236, also requires
    // the older instance to come first in the chain.
    for (const EspLinkNode* node = handle.anchor.next; node != nullptr; node = node->next)
        if (node->instance->typeId == 0)
            parts.push_back(node->instance->partNo);
    EXPECT_EQ(parts, (std::vector<int>{224, 236}));
    EXPECT_EQ(handle.partNo, 236);
    EXPECT_NE(handle.flags & EspHandle::kFlagPartNo, 0u);
}

} // namespace
