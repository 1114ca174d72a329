// The shared kit on fixture classes over the demo's packs: bank holders.

#include "enemy/SoldierWorld.h"

#include "esp/EspBankTable.h"
#include "hw/debug/HwDebug.h"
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

} // namespace
