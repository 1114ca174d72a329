// The child fan-out on fixture children.

#include "KitFixture.h"

#include "obj/ChildFanOut.h"

#include <vector>

namespace {

using kittest::KitTest;

// Outlives each fixture, so SetUp has to clear it or one test would see the tags of the one
// before.
std::vector<int> gDeactivated;

class cChild : public cGameObj {
public:
    int Init() override { return 1; }
    // Notes the tag, then calls the base so the object really is deactivated. Release reaches this
    // override, which is how its order becomes visible.
    void Deactivate() override
    {
        gDeactivated.push_back(tag);
        cGameObj::Deactivate();
    }
    void SetFreeze(float frames) override { frozen = frames; }
    int tag = 0;
    float frozen = 0.0f;
};

// The raw pointers let a test look at the children after the slots are cleared; KitTest keeps the
// objects until TearDown.
struct FanOutTest : KitTest {
    cObjRef a, b, c;
    cChild* ca = nullptr;
    cChild* cc = nullptr;
    void SetUp() override
    {
        KitTest::SetUp();
        gDeactivated.clear();
        ca = New<cChild>();
        cc = New<cChild>();
        ca->tag = 1;
        cc->tag = 3;
        a.Set(ca);
        c.Set(cc); // b stays empty
    }
};

TEST_F(FanOutTest, EachSettingReachesEveryLiveChildAndAnEmptySlotIsPassed)
{
    cChild* parent = New<cChild>();
    const auto fan = FanOut(a, b, c);
    fan.SetFreeze(12.0f);
    EXPECT_EQ(ca->frozen, 12.0f);
    EXPECT_EQ(cc->frozen, 12.0f);
    fan.SetSortKeyForced(5);
    // The object passed in is switched together with the children, so three flags change in one
    // call.
    fan.SetDisabled(*parent, 1);
    for (cObj* o : {static_cast<cObj*>(parent), static_cast<cObj*>(ca), static_cast<cObj*>(cc)})
        EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    fan.SetDisabled(*parent, 0);
    for (cObj* o : {static_cast<cObj*>(parent), static_cast<cObj*>(ca), static_cast<cObj*>(cc)})
        EXPECT_EQ(o->flags.load() & cObj::kFlagDisabled, 0u);
}

TEST_F(FanOutTest, ReleaseRetiresTheChildrenInSlotOrderAndClearsTheSlots)
{
    // Passed in reverse on purpose: the expected {3, 1} follows the argument order, while
    // FanOut(a, b, c) would give {1, 3}.
    FanOut(c, b, a).Release();
    EXPECT_EQ(gDeactivated, (std::vector<int>{3, 1}));
    EXPECT_TRUE(ca->IsRetired());
    EXPECT_TRUE(cc->IsRetired());
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(c.Get(), nullptr);
}

} // namespace
