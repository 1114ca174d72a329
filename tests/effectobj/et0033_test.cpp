// The cut-scene prop et0033: its begin hook builds mesh 0's palettes for
// event 76 only and never for argument 1; its end hook gives them back
// whatever the event and argument.

#include "EffectFixture.h"

#include "effectobj/et0033.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"

#include <gtest/gtest.h>

namespace et0033_test {

// Loads one prop by hand and checks when the palettes of its mesh exist. BeginForEvent takes the
// event number as a parameter, so the cases need no running event, while OnEventBegin is tried
// with none running. The palette pool has to be started before the model is loaded and shut down
// after the prop is destroyed.
struct Et0033Test : effectobj_test::cCoreFixture {
    et0033* prop = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), et0033::kId);
        ASSERT_NE(o, nullptr);
        // The prop comes straight from the factory, so its id and build context are filled in here
        // before LoadModel.
        o->objId = et0033::kId;
        o->buildContext = &ObjManager::BuildContext();
        // Handed over before the checks that follow, so TearDown destroys the object even if one
        // of them stops the setup.
        own.push_back(o);
        prop = AsEt0033(o);
        ASSERT_NE(prop, nullptr);
        ASSERT_EQ(prop->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 1);
        ASSERT_NE(prop->GetMesh(et0033::kMesh), nullptr);
    }
    void TearDown() override
    {
        DestroyOwn();
        cPaletteTexturePool::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    int Ready() const { return prop->GetMesh(et0033::kMesh)->PalettesReady(); }
};

TEST_F(Et0033Test, TheBeginHookBuildsForEventSeventySixOnlyAndNeverForArgumentOne)
{
    struct cCase {
        int argument;
        int event;
        int built;
    };
    // Argument 2 builds and argument 1 does not, so the rule excludes 1 and does not demand 0.
    for (const cCase c : {cCase{0, 76, 1}, cCase{2, 76, 1}, cCase{1, 76, 0}, cCase{0, 75, 0}, cCase{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "argument " << c.argument << " event " << c.event);
        EXPECT_EQ(prop->BeginForEvent(c.argument, c.event), c.built);
        EXPECT_EQ(Ready(), c.built);
        prop->OnEventEnd(c.argument);
        EXPECT_EQ(Ready(), 0) << "the end hook gives them back";
    }
    // Outside any event the hook builds nothing.
    prop->OnEventBegin(0);
    EXPECT_EQ(Ready(), 0);
}

TEST_F(Et0033Test, TheEndHookReleasesWhateverItsArgument)
{
    for (int argument : {0, 1, 76}) {
        // Built afresh in each pass, as otherwise the check after the end hook would hold without
        // any release.
        ASSERT_EQ(prop->BeginForEvent(0, et0033::kEvent), 1);
        prop->OnEventEnd(argument);
        EXPECT_EQ(Ready(), 0) << argument;
    }
    prop->OnEventEnd(0);
    EXPECT_EQ(Ready(), 0) << "nothing to give back is no fault";
}

} // namespace et0033_test
