// The event motion proxy es0030: its target table, the bind of its motion
// player to the target's model, es0036 and a held object that is not there,
// the forwarded event mode, a target gone mid-event, and its update category
// after every target's.

#include "ScenePropFixture.h"

#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/scene/es0030.h"

#include <map>

namespace sceneprop_test {

namespace {

// A proxy whose event holds the objects the test gives it.
class cTestProxy : public es0030 {
public:
    using es0030::es0030;
    // Keyed by the id the proxy asks for, not by the object's own. That lets one plain prop stand
    // for any target in the table.
    std::map<std::uint32_t, cGameObj*> event;
    cGameObj* player = nullptr;

protected:
    // An id that is not in the map gives null, which is how the tests present an event without the
    // target.
    cGameObj* FindEventObject(std::uint32_t id) const override
    {
        const auto it = event.find(id);
        return it != event.end() ? it->second : nullptr;
    }
    cGameObj* PlayerObject() const override { return player; }
};

// Outside the fixture because the reader installed in SetUp is a lambda without captures and
// cannot reach a fixture member.
cGameObj* gHeld = nullptr;

// Replaces the reader for held objects during each test. It belongs to the class and not to a
// proxy, so the previous one is saved and put back.
struct ProxyTest : ScenePropFixture {
    es0030::HeldObjectReader savedReader = nullptr;

    void SetUp() override
    {
        ScenePropFixture::SetUp();
        savedReader = es0030::GetHeldObjectReader();
        gHeld = nullptr;
        es0030::SetHeldObjectReader([](cGameObj&) { return gHeld; });
    }
    void TearDown() override
    {
        es0030::SetHeldObjectReader(savedReader);
        gHeld = nullptr;
        ScenePropFixture::TearDown();
    }
    cTestProxy* MakeProxy(std::uint32_t id)
    {
        // The factory table would make a plain es0030, so the test's subclass is made directly and
        // given the same id and build context that Make sets.
        cObj* o = ObjClassMakeAs<cTestProxy>(&ObjManager::Heap(), ObjClasses::es0030, nullptr);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // Recorded before Init, so a proxy whose Init fails is destroyed in teardown as well.
        objects.push_back(o);
        auto* p = static_cast<cTestProxy*>(o);
        return p->Init() == 1 ? p : nullptr;
    }
    // A target with a model of its own (a model-only prop).
    cGameObj* MakeTarget() { return MakeReady<cGameObj>(0xb0009, 2); }
};

using T = es0030;
// The expected rows, written out so that RowOf is checked against a separate copy. The target id
// counts only for the object and held kinds; the player and none rows carry 0.
constexpr es0030::cTargetRow kTable[] = {
    {0xb0030, T::kTargetPlayer, 0},       {0xb0031, T::kTargetObject, 0x21000}, {0xb0032, T::kTargetObject, 0xb0003},
    {0xb0034, T::kTargetObject, 0x10041}, {0xb0035, T::kTargetObject, 0xb0006}, {0xb0036, T::kTargetNone, 0},
    {0xb0037, T::kTargetObject, 0x10045}, {0xb0038, T::kTargetHeld, 0x10049},   {0xb0039, T::kTargetObject, 0xb0001},
    {0xb003a, T::kTargetHeld, 0x10050},   {0xb003b, T::kTargetObject, 0x10040}, {0xb003c, T::kTargetObject, 0x10034},
    {0xb003d, T::kTargetObject, 0x1004b}, {0xb003e, T::kTargetObject, 0x21001}, {0xb003f, T::kTargetObject, 0xb012e},
    {0xb0040, T::kTargetObject, 0x10042}, {0xb0041, T::kTargetObject, 0x10052}, {0xb0042, T::kTargetObject, 0xb000d},
    {0xb0043, T::kTargetObject, 0x1004f}, {0xb0044, T::kTargetObject, 0x21002}, {0xb0045, T::kTargetObject, 0x20500},
    {0xb1010, T::kTargetObject, 0xb1002}, {0xb1011, T::kTargetObject, 0xb1003}, {0xb1012, T::kTargetObject, 0xb1004},
    {0xb1013, T::kTargetObject, 0xb0054},
};

} // namespace

TEST_F(ProxyTest, EveryProxyBindsItsTableTargetAndMovesItsModelAndEs0036Never)
{
    // One target serves every row; it is entered below under whichever id the row names.
    cGameObj* target = MakeTarget();
    ASSERT_NE(target, nullptr);
    for (const es0030::cTargetRow& row : kTable) {
        const es0030::cTargetRow got = es0030::RowOf(row.proxy);
        EXPECT_EQ(got.kind, row.kind) << std::hex << row.proxy;
        EXPECT_EQ(got.target, row.target) << std::hex << row.proxy;
        cTestProxy* p = MakeProxy(row.proxy);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->flags.load() & es0030::kProxyMark, 0u) << "the event unit's mark";
        EXPECT_NE(p->motion.GetHoldFlags() & es0030::kMotionFlag, 0);
        // From the second row on gHeld is still set from the row before, so a held-kind proxy must
        // fail here because its figure is missing from the event, whatever the reader would
        // answer.
        EXPECT_EQ(p->BindTarget(), 0) << std::hex << row.proxy << ": nothing in the event";
        p->player = target;
        // For the held kind the same object plays both parts, the figure found in the event and
        // the thing it holds.
        if (row.kind == es0030::kTargetObject || row.kind == es0030::kTargetHeld)
            p->event[row.target] = target;
        gHeld = target;
        // The none kind must stay unbound even though a player and a held object are now on offer.
        const int want = row.kind == es0030::kTargetNone ? 0 : 1;
        ASSERT_EQ(p->BindTarget(), want) << std::hex << row.proxy;
        if (want == 0)
            continue;
        EXPECT_EQ(p->Target(), target) << std::hex << row.proxy;
        EXPECT_EQ(p->motion.GetModel(), static_cast<cModel*>(target)) << "its motions move the target's bones";
        EXPECT_EQ(p->forwardEventMode, row.kind == es0030::kTargetHeld ? 1 : 0) << std::hex << row.proxy;
    }
    // An id without a row binds the player.
    EXPECT_EQ(es0030::RowOf(0xb0033).kind, es0030::kTargetPlayer);
}

TEST_F(ProxyTest, Es0038WithoutAHeldObjectFailsAndWithOneForwardsTheEventMode)
{
    cGameObj* figure = MakeTarget();
    cGameObj* held = MakeTarget();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(held, nullptr);
    cTestProxy* p = MakeProxy(0xb0038);
    ASSERT_NE(p, nullptr);
    p->event[0x10049] = figure;
    // The figure is found but the reader gives null. The bind must fail outright and not fall back
    // to the figure itself.
    EXPECT_EQ(p->BindTarget(), 0) << "the figure holds nothing";
    EXPECT_FALSE(p->IsBound());
    EXPECT_EQ(p->motion.GetModel(), nullptr);
    gHeld = held;
    // The same proxy binds on a second try, so a failed bind leaves it usable.
    ASSERT_EQ(p->BindTarget(), 1);
    // The held object becomes the target; the figure only leads to it.
    EXPECT_EQ(p->Target(), held);
    p->EnterEventMode();
    EXPECT_TRUE(p->IsMode(cObj::kModeEvent));
    EXPECT_TRUE(held->IsMode(cObj::kModeEvent)) << "forwarded";
    p->LeaveEventMode();
    EXPECT_FALSE(held->IsMode(cObj::kModeEvent));
    // The player's proxy keeps its target's mode.
    cTestProxy* q = MakeProxy(0xb0030);
    ASSERT_NE(q, nullptr);
    q->player = figure;
    ASSERT_EQ(q->BindTarget(), 1);
    q->EnterEventMode();
    // Its forward flag is 0, as for every kind but the held one, so the mode change stops at the
    // proxy.
    EXPECT_FALSE(figure->IsMode(cObj::kModeEvent));
}

TEST_F(ProxyTest, ATargetGoneMidEventUnbindsTheProxyWhichRetires)
{
    cGameObj* target = MakeTarget();
    ASSERT_NE(target, nullptr);
    cTestProxy* p = MakeProxy(0xb0031);
    ASSERT_NE(p, nullptr);
    p->event[0x21000] = target;
    ASSERT_EQ(p->BindTarget(), 1);
    // A pre-update with a living target must keep the bind; this ties the unbinding below to the
    // target's retirement.
    p->PreUpdate();
    EXPECT_TRUE(p->IsBound());
    EXPECT_FALSE(p->IsRetired());
    // Only retired, not destroyed: the object stays in the fixture's list until teardown. The
    // proxy must let go on retirement alone.
    target->Retire();
    p->EnterEventMode();
    p->EventUpdate();
    EXPECT_FALSE(p->IsBound());
    EXPECT_EQ(p->motion.GetModel(), nullptr) << "no write into the gone target's bones";
    EXPECT_EQ(p->Target(), nullptr);
    EXPECT_TRUE(p->IsRetired());
}

// Its bone writes come after the target's own update: category 10 after
// every target's (the player's included).
TEST_F(ProxyTest, TheProxiesRunAfterEveryTarget)
{
    // Asked for separately, because the player's row has 0 as its target and the loop skips it.
    const std::int32_t playerCategory = ObjFactoryCategory(0x10000);
    for (const es0030::cTargetRow& row : kTable) {
        EXPECT_EQ(ObjFactoryCategory(row.proxy), es0030::kCategory) << std::hex << row.proxy;
        if (row.kind == es0030::kTargetObject || row.kind == es0030::kTargetHeld) {
            // Strictly lower: a target in the proxies' own category would not be certain to have
            // updated first.
            EXPECT_LT(ObjFactoryCategory(row.target), es0030::kCategory) << std::hex << row.target;
        }
    }
    EXPECT_LT(playerCategory, es0030::kCategory);
}

} // namespace sceneprop_test
