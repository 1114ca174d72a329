// The shared kit on fixture classes over the demo's packs: bank holders
// and the stun marker.

#include "enemy/SoldierWorld.h"

#include "effectobj/et0012.h"
#include "esp/EspBankTable.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjFactoryTable.h"
#include "obj/StunMarker.h"
#include "obj/cBankHolderObj.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enemytest::cSoldierPacks;
using enemytest::cSoldierWorld;

// Holders of the family's bank under an owner of their own; each test its
// own class (a class reports once).
template <int N>
class cFixtureHolder : public cBankHolderObj {
public:
    static constexpr std::uint32_t kOwner = 0x2ff00;
    static inline const cBankHolderSpec kSpec{"fixture", kOwner, "em000e.dat\\em0000.eff", "fixture"};

protected:
    const cBankHolderSpec& HolderSpec() const override { return kSpec; }
};

template <int N>
cFixtureHolder<N>* NewHolder()
{
    auto* h = ObjNew<cFixtureHolder<N>>(ObjManager::Heap().GetHeap());
    if (h != nullptr)
        h->buildContext = &ObjManager::BuildContext();
    return h;
}

void Done(cBankHolderObj* h)
{
    h->Release();
    h->Destroy(true);
}

TEST(BankHolderKit, TwoHoldersShareOneCountedBankAndReleasingOneKeepsIt)
{
    cSoldierWorld world;
    ASSERT_TRUE(world.ready);
    auto* a = NewHolder<0>();
    auto* b = NewHolder<0>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->Init(), 1);
    ASSERT_EQ(b->Init(), 1);
    EXPECT_EQ(a->bankRegistered, 1);
    EXPECT_EQ(b->bankRegistered, 1);
    EXPECT_EQ(a->IsActive(), 0) << "a holder deactivates itself";
    Done(a);
    EXPECT_EQ(EspManager::HasBank(cFixtureHolder<0>::kOwner), 1) << "the other holder still uses it";
    Done(b);
    EXPECT_EQ(EspManager::HasBank(cFixtureHolder<0>::kOwner), 0);
}

TEST(BankHolderKit, AFailedInitIsReportedOnceForTheClass)
{
    cSoldierPacks p;
    p.core = fixtures::BuildDat({{"other.bin", "bin", fixtures::Bytes(16, 1)}});
    cSoldierWorld world(p);
    ASSERT_TRUE(world.ready);
    // The class's report words as at program start (a repeat of the test).
    cFixtureHolder<1>::kSpec.noModelReported.store(false);
    cFixtureHolder<1>::kSpec.noBankReported.store(false);
    Hw::cDebugCapture capture;
    for (int i = 0; i < 2; ++i) {
        auto* h = NewHolder<1>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->Init(), 0);
        EXPECT_EQ(h->bankRegistered, 0);
        Done(h);
    }
    EXPECT_EQ(EspManager::HasBank(cFixtureHolder<0>::kOwner), 0);
    const std::string text = capture.Text();
    const std::string line = "[fixture] *** core.dat\\et0000.wmb does not load: no fixture is made";
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << text;
}

// The marker as an object that needs no files (the generic et0012 loads
// a model the test packs do not hold), made through the factory's extra row.
class cFixtureMarker : public cGameObj {
public:
    int Init() override { return 1; }
};

cObj* CreateMarker(cObjHeap& heap)
{
    return ObjNew<cFixtureMarker>(heap.GetHeap());
}

struct cMarkerRow {
    ObjFactoryRow row{StunMarker::kMarkerId, CreateMarker, 9};
    cMarkerRow() { ObjFactorySetExtraRows(&row, 1); }
    ~cMarkerRow() { ObjFactorySetExtraRows(nullptr, 0); }
};

// A stunned fixture owner: the marker is made and started once, follows
// 2 up the owner's up axis, goes when the stun ends; made again for a new
// stun, it goes with its owner's release.
TEST(StunMarkerKit, MadeOnNeedFollowsTheOwnerAndGoesAtTheEndOrWithTheOwner)
{
    cSoldierWorld world;
    ASSERT_TRUE(world.ready);
    cMarkerRow markers;
    cGameObj* owner = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(owner, nullptr);
    owner->Position() = D3DXVECTOR4(1.0f, 0.0f, 2.0f, 1.0f);
    cObjRef slot;
    const int starts = et0012::StartCount();
    StunMarker::Update(*owner, slot, true);
    cObj* marker = slot.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->objId, StunMarker::kMarkerId);
    EXPECT_EQ(et0012::StartCount(), starts + 1) << "started by the effect objects' hook";
    owner->Position().x = 3.0f;
    StunMarker::Update(*owner, slot, true);
    EXPECT_EQ(slot.Get(), marker) << "one marker for the stun";
    EXPECT_EQ(et0012::StartCount(), starts + 1);
    EXPECT_FLOAT_EQ(marker->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(marker->Position().y, 2.0f);
    StunMarker::Update(*owner, slot, false);
    EXPECT_TRUE(marker->IsRetired());
    EXPECT_EQ(slot.Get(), nullptr);
    owner->Destroy(true);
}

TEST(StunMarkerKit, ASoldierRetiredWhileStunnedTakesItsMarkerWithIt)
{
    cSoldierWorld world;
    ASSERT_TRUE(world.ready);
    cMarkerRow markers;
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    e->stunTimer = 30.0f;
    e->UpdateStunMarker();
    cObj* marker = e->stunFxObj.Get();
    ASSERT_NE(marker, nullptr);
    e->Retire();
    EXPECT_TRUE(marker->IsRetired());
}

} // namespace
