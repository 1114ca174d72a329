// The effect model object: created by its id, its frame does nothing of its
// own, and Bind keeps the particle instance with its three values.

#include "model/ModelFixture.h"

#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/catalogue/ef0000.h"

#include <gtest/gtest.h>

namespace {

// Creates the effect object by its id and checks that its frame calls leave its pose alone and
// that Bind stores what it is given. SetUp makes one object for each test and sets its id and
// build context, which come before any Init. Each test then casts it to ef0000, which also proves
// the factory's choice of class.
struct Ef0000 : ::testing::Test {
    model_test::cModelEnvironment env;
    cObj* object = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        object = ObjFactoryCreate(ObjManager::Heap(), 0x70000);
        ASSERT_NE(object, nullptr);
        object->objId = 0x70000;
        object->buildContext = &ObjManager::BuildContext();
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp stops early, so the object may still be null.
        if (object)
            object->Destroy(true);
    }
};

TEST_F(Ef0000, AnUnboundObjectNeverMoves)
{
    auto* o = dynamic_cast<ef0000*>(object);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Instance(), nullptr);
    ASSERT_EQ(o->Init(), 1);
    // Set after Init, so the values checked below come from here.
    o->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    o->Angles() = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        o->PreUpdate();
        o->Update();
        o->PostUpdate();
    }
    EXPECT_EQ(o->Position().x, 1.0f);
    EXPECT_EQ(o->Position().y, 2.0f);
    EXPECT_EQ(o->Position().z, 3.0f);
    EXPECT_EQ(o->Angles().y, 0.5f);
}

TEST_F(Ef0000, BindKeepsTheInstanceAndItsThreeValues)
{
    auto* o = dynamic_cast<ef0000*>(object);
    ASSERT_NE(o, nullptr);
    const int instance = 0;
    // The middle value fills all 32 bits and must come back unchanged.
    o->Bind(&instance, {7, 0xFFFFFFFFu, 42});
    EXPECT_EQ(o->Instance(), &instance);
    EXPECT_EQ(o->BoundValue(0), 7u);
    EXPECT_EQ(o->BoundValue(1), 0xFFFFFFFFu);
    EXPECT_EQ(o->BoundValue(2), 42u);
    // An index past the three values reads as 0.
    EXPECT_EQ(o->BoundValue(3), 0u);
}

} // namespace
