// The layout model objects: the companion made through the event list,
// switched on and off and retired; the companion's id making none; a
// failed companion skipping every operation; the light operations acting
// only with a light.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ic0001.h"
#include "obj/cIcObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how a layout object makes, switches, moves and retires its companion, and how it treats
// an attached light. An extra factory row builds the companions and lists each one in
// gIcCompanions, while a light-return hook collects released lights in gIcReturned. The tests read
// these globals to see what happened behind the object's own calls. SetUp clears them and installs
// the row, the hook and the pack tables, so Init and then CreateChildren can run on anything Make
// returns.
std::vector<cObj*> gIcCompanions;
// Result of the companion's Init, read when Init runs. A test that wants a failure must set 0
// before CreateChildren.
int gIcCompanionInit = 1;
std::vector<cIcLight*> gIcReturned;

class cIcCompanion : public cGameObj {
public:
    int Init() override { return gIcCompanionInit; }
};

// While this row is installed, id 0xD00F0 builds the small companion class above. Without it, the
// same id builds an ic0001.
ObjFactoryRow gIcCompanionRows[] = {{0xD00F0,
                                     [](cObjHeap& heap) -> cObj* {
                                         cObj* o = ObjNew<cIcCompanion>(heap.GetHeap());
                                         gIcCompanions.push_back(o);
                                         return o;
                                     },
                                     9}};

struct cIcObjTest : ::testing::Test {
    model_test::cModelEnvironment env;
    std::vector<cObj*> objects;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    std::vector<fixtures::Bytes> packs;
    std::vector<int> noPack = {0xD0001, 0xD0002, 0xD00F0, -1};
    // Its address is handed to ObjPackTables, so it has to live until TearDown sets the tables
    // back to null.
    cObjPackTables tables;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        gIcCompanions.clear();
        gIcReturned.clear();
        gIcCompanionInit = 1;
        // Starts from the current tables, so that the list of ids without packs is the one entry
        // that differs.
        tables = ObjPackTables::Get();
        tables.noPackIds = noPack.data();
        ObjPackTables::Set(&tables);
        ObjFactorySetExtraRows(gIcCompanionRows, 1);
        cIcObj::SetLightReturn([](cIcLight* l) { gIcReturned.push_back(l); });
    }
    void TearDown() override
    {
        // Removed before the objects are destroyed, so nothing in Destroy can add to gIcReturned.
        cIcObj::SetLightReturn(nullptr);
        for (cObj* o : objects)
            o->Destroy(true);
        // Companions are not in the objects list, because Make did not create them. The manager's
        // lists are purged after the owners are gone.
        ObjManager::PurgeAllLists();
        ObjFactorySetExtraRows(nullptr, 0);
        ObjPackTables::Set(nullptr);
    }
    ic0001* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        objects.push_back(o);
        auto* ic = dynamic_cast<ic0001*>(o);
        if (ic != nullptr) {
            packs.push_back(fixtures::BuildDat({{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}}));
            ic->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        }
        return ic;
    }
};

TEST_F(cIcObjTest, EveryIdButTheCompanionsMakesOneCompanionAndRetiresIt)
{
    for (std::uint32_t id : {0xD0001u, 0xD0002u}) {
        SCOPED_TRACE(id);
        // Cleared in each pass, so the count of 1 below belongs to this id alone.
        gIcCompanions.clear();
        ic0001* ic = Make(id);
        ASSERT_NE(ic, nullptr);
        ASSERT_EQ(ic->Init(), 1);
        EXPECT_EQ(ic->Position().x, 0.0f);
        // The light tests build on this z of 10 when they add their offsets.
        EXPECT_EQ(ic->Position().z, 10.0f);
        ic->CreateChildren();
        ASSERT_EQ(gIcCompanions.size(), 1u);
        cObj* companion = gIcCompanions[0];
        EXPECT_EQ(ic->GetCompanion(), companion);
        ic->DeactivateCompanion();
        EXPECT_EQ(companion->flags.load() & cObj::kFlagActive, 0u);
        ic->ActivateCompanion();
        EXPECT_NE(companion->flags.load() & cObj::kFlagActive, 0u);
        // Release retires the companion and drops the link, but the companion can still be read
        // afterwards.
        ic->Release();
        EXPECT_TRUE(companion->IsRetired());
        EXPECT_EQ(ic->GetCompanion(), nullptr);
    }
}

TEST_F(cIcObjTest, TheCompanionsIdMakesNoneAndItsReleaseLeavesOthersAlone)
{
    ic0001* owner = Make(0xD0001);
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(owner->Init(), 1);
    owner->CreateChildren();
    ASSERT_EQ(gIcCompanions.size(), 1u);
    // With the row gone, the next Make gets an ic0001 that carries the companion's own id.
    ObjFactorySetExtraRows(nullptr, 0);
    ic0001* own = Make(0xD00F0);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->Init(), 1);
    own->CreateChildren();
    EXPECT_EQ(gIcCompanions.size(), 1u);
    EXPECT_EQ(own->GetCompanion(), nullptr);
    // Having no companion itself, this object must leave the first owner's companion and link as
    // they are.
    own->Release();
    EXPECT_FALSE(gIcCompanions[0]->IsRetired());
    EXPECT_FALSE(owner->IsRetired());
    EXPECT_EQ(owner->GetCompanion(), gIcCompanions[0]);
}

TEST_F(cIcObjTest, AFailedCompanionSkipsEveryOperation)
{
    gIcCompanionInit = 0;
    ic0001* ic = Make(0xD0001);
    ASSERT_NE(ic, nullptr);
    ASSERT_EQ(ic->Init(), 1);
    ic->CreateChildren();
    EXPECT_EQ(ic->GetCompanion(), nullptr);
    cIcLight light;
    ic->light = &light;
    const float offset[3] = {1.0f, 2.0f, 3.0f}, colour[3] = {0.5f, 0.25f, 1.0f};
    ic->DeactivateCompanion();
    ic->ActivateCompanion();
    ic->SetLightOffset(offset);
    ic->SetLightColor(colour);
    // The offset is added to the object's position: z is 10 + 3 = 13, and w is taken over from the
    // object.
    EXPECT_EQ(light.position, D3DXVECTOR4(1.0f, 2.0f, 13.0f, ic->Position().w)) << "the light alone moves";
    EXPECT_EQ(light.colour, D3DXVECTOR4(0.5f, 0.25f, 1.0f, 1.0f));
    // The light goes back through the hook even though there is no companion, and the pointer to
    // this local is cleared.
    ic->Release();
    ASSERT_EQ(gIcReturned.size(), 1u);
    EXPECT_EQ(gIcReturned[0], &light);
    EXPECT_EQ(ic->light, nullptr);
}

TEST_F(cIcObjTest, LightOperationsActOnlyWithALight)
{
    ic0001* ic = Make(0xD0001);
    ASSERT_NE(ic, nullptr);
    ASSERT_EQ(ic->Init(), 1);
    ic->CreateChildren();
    ASSERT_EQ(gIcCompanions.size(), 1u);
    cObj* companion = gIcCompanions[0];
    const D3DXVECTOR4 before = companion->Position();
    const float offset[3] = {1.0f, 2.0f, 3.0f}, colour[3] = {0.5f, 0.25f, 1.0f};
    ic->SetLightOffset(offset);
    ic->SetLightColor(colour);
    ic->SetLightParam(4.0f);
    EXPECT_EQ(companion->Position(), before) << "no light: nothing moves";
    cIcLight light;
    ic->light = &light;
    // A copy of the owner's y would give the companion 4, so the 2 expected below is a different
    // value.
    ic->Scale() = D3DXVECTOR4(2.0f, 4.0f, 6.0f, 1.0f);
    ic->SetLightOffset(offset);
    ic->SetLightParam(4.0f);
    // The companion follows the light's place, again 10 + 3.
    EXPECT_EQ(companion->Position().z, 13.0f);
    EXPECT_EQ(companion->Scale().y, 2.0f);
    EXPECT_EQ(light.param, 4.0f);
    // Release is not called here, so the local light is detached by hand before TearDown destroys
    // the object.
    ic->light = nullptr;
}

TEST_F(cIcObjTest, TheCompanionLinkClearsWhenTheCompanionGoes)
{
    ic0001* ic = Make(0xD0001);
    ASSERT_NE(ic, nullptr);
    ASSERT_EQ(ic->Init(), 1);
    ic->CreateChildren();
    ASSERT_EQ(gIcCompanions.size(), 1u);
    // Deleting an object tells its back references; the same call here.
    static_cast<Hw::cSyncList*>(gIcCompanions[0])->ReleaseAll();
    EXPECT_EQ(ic->GetCompanion(), nullptr);
    // With the link already cleared, switching on and releasing must both cope with having no
    // companion.
    ic->ActivateCompanion();
    ic->Release();
}

} // namespace
