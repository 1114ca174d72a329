// The model-only prop's set-up by id, the capture prop on the capture pool
// (its slot and shared use counted, its modes, disable and enable, its
// colour) and es0711's fan-out to its children.

#include "ScenePropFixture.h"

#include "hw/app/GameFlags.h"
#include "hw/graphic/HwScreen.h"
#include "prop/scene/cCapturePropObj.h"
#include "prop/scene/cScenePropObj.h"
#include "prop/scene/display/es0711.h"
#include "scene/CaptureTexturePool.h"

namespace sceneprop_test {

namespace {

struct ScenePropTest : ScenePropFixture {
    // A small frame: the capture slots are half of it.
    void SetUp() override
    {
        ScenePropFixture::SetUp();
        Hw::SetRenderSize(32, 16);
    }
    void TearDown() override
    {
        DestroyAll();
        EXPECT_EQ(CaptureTexturePool::UsedSlots(), 0);
        EXPECT_EQ(CaptureTexturePool::SharedUses(), 0);
        Hw::SetRenderSize(0, 0);
        ScenePropFixture::TearDown();
    }
};

} // namespace

TEST_F(ScenePropTest, InitSetsTheDrawLayerAndTimeScaleOfItsIds)
{
    struct cCase {
        std::uint32_t id;
        int layer;
        int layer14Word;
    };
    for (const cCase c : {cCase{0xb0009, 7, 0}, cCase{0xb0101, 7, 0}, cCase{0xb0005, 0, 0}, cCase{0xb0013, 14, 1},
                          cCase{0xb0119, 14, 1}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        auto* p = MakeReady<cScenePropObj>(c.id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetDrawLayer(), c.layer);
        EXPECT_EQ(p->GetLayer14Word(), c.layer14Word);
    }
    auto* slowed = MakeReady<cScenePropObj>(0xb009e);
    ASSERT_NE(slowed, nullptr);
    EXPECT_NE(slowed->timeScaleHandle.GetNode(), nullptr) << "bound to channel 3";
    // A model that does not load fails.
    auto* bare = Make<cScenePropObj>(0xb0009);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
}

TEST_F(ScenePropTest, ThirtyThreeCaptureProps_TheLastFailsAndTheCountsStay)
{
    std::vector<cCapturePropObj*> props;
    for (int i = 0; i < CaptureTexturePool::kSlots; ++i) {
        auto* p = MakeReady<cCapturePropObj>(0xb0019 + static_cast<std::uint32_t>(i % 4));
        ASSERT_NE(p, nullptr) << i;
        props.push_back(p);
    }
    EXPECT_EQ(CaptureTexturePool::UsedSlots(), 32);
    EXPECT_EQ(CaptureTexturePool::SharedUses(), 32);
    // Eight more fail and leave the counts as they were once destroyed.
    for (int i = 0; i < 8; ++i) {
        cCapturePropObj* extra = Make<cCapturePropObj>(0xb011c);
        ASSERT_NE(extra, nullptr);
        GiveMeshes(*extra, 2);
        EXPECT_EQ(extra->captureSlot, -1);
        EXPECT_EQ(extra->Init(), 0);
        objects.pop_back();
        extra->Destroy(true);
        EXPECT_EQ(CaptureTexturePool::UsedSlots(), 32);
        EXPECT_EQ(CaptureTexturePool::SharedUses(), 32);
    }
    // One gone frees a slot for the next.
    objects.erase(std::find(objects.begin(), objects.end(), props[5]));
    props[5]->Destroy(true);
    EXPECT_EQ(CaptureTexturePool::UsedSlots(), 31);
    EXPECT_EQ(CaptureTexturePool::SharedUses(), 31);
    EXPECT_NE(MakeReady<cCapturePropObj>(0xb001a), nullptr);
}

TEST_F(ScenePropTest, CaptureModesSetThePoolsWordAndDisableKeepsTheMode)
{
    auto* p = MakeReady<cCapturePropObj>(0xb0019);
    ASSERT_NE(p, nullptr);
    const int slot = p->captureSlot;
    EXPECT_EQ(CaptureTexturePool::GetCapture(slot), 0) << "starts frozen";
    EXPECT_EQ(p->GetDrawLayer(), 14);
    struct cCase {
        int mode;
        int capture;
        int shared;
    };
    for (const cCase c : {cCase{0, 1, 1}, cCase{1, 0, 0}, cCase{2, 0, 1}, cCase{0, 1, 1}, cCase{7, 1, 1}}) {
        SCOPED_TRACE(c.mode);
        cCapturePropObj::SetCaptureMode(p, c.mode);
        EXPECT_EQ(CaptureTexturePool::GetCapture(slot), c.capture);
        EXPECT_EQ(p->captureOn, c.capture);
        EXPECT_EQ(p->showShared, c.shared);
    }
    p->Disable();
    EXPECT_EQ(CaptureTexturePool::GetCapture(slot), 0);
    EXPECT_NE(p->flags.load() & cObj::kFlagDisabled, 0u);
    p->Enable();
    EXPECT_EQ(CaptureTexturePool::GetCapture(slot), 1) << "the mode comes back";

    // The mesh shows the texture the mode picks.
    p->PostUpdate();
    EXPECT_EQ(p->GetMesh(0)->DrawState()->overrideTexture, CaptureTexturePool::GetSharedTexture());
    cCapturePropObj::SetCaptureMode(p, 1);
    p->PostUpdate();
    EXPECT_EQ(p->GetMesh(0)->DrawState()->overrideTexture, CaptureTexturePool::GetTexture(slot));

    // The draw side copies the shared texture and each capturing slot.
    CaptureTexturePool::SetCopyFunc([](cTargetTexture*) { return 1; });
    EXPECT_EQ(CaptureTexturePool::CopyFrame(), 1);
    cCapturePropObj::SetCaptureMode(p, 0);
    EXPECT_EQ(CaptureTexturePool::CopyFrame(), 2);
    CaptureTexturePool::SetCopyFunc(nullptr);

    // Another object is left alone.
    auto* other = MakeReady<cScenePropObj>(0xb0009);
    ASSERT_NE(other, nullptr);
    cCapturePropObj::SetCaptureMode(other, 1);
}

TEST_F(ScenePropTest, OnlyEs011cKeepsItsColour)
{
    for (std::uint32_t id : {0xb0019u, 0xb001cu, 0xb011cu}) {
        auto* p = MakeReady<cCapturePropObj>(id);
        ASSERT_NE(p, nullptr);
        p->PostUpdate();
        const float want = id == cCapturePropObj::kOwnColourId ? 1.0f : 2.0f;
        EXPECT_FLOAT_EQ(p->GetMesh(0)->DrawState()->colour[0], want) << std::hex << id;
    }
}

TEST_F(ScenePropTest, Es0711PassesItsCommandsToTheChildrenItHas)
{
    auto* d = Make<es0711>(es0711::kId);
    ASSERT_NE(d, nullptr);
    GiveMeshes(*d, 2, "es0711");
    ASSERT_EQ(d->Init(), 1);
    EXPECT_EQ(d->GetDrawLayer(), 8);
    d->CreateChildren(); // no manager: none is made, nothing fails
    // Weapon 1 is missing; the other eight are there.
    std::vector<cGameObj*> kids;
    for (int i = 1; i < es0711::kLinks; ++i) {
        auto* k = MakeReady(0xb0005, 1);
        ASSERT_NE(k, nullptr);
        d->links[i].Set(k);
        kids.push_back(k);
    }
    d->Disable();
    EXPECT_NE(d->flags.load() & cObj::kFlagDisabled, 0u);
    for (cGameObj* k : kids)
        EXPECT_NE(k->flags.load() & cObj::kFlagDisabled, 0u);
    d->Enable();
    for (cGameObj* k : kids)
        EXPECT_EQ(k->flags.load() & cObj::kFlagDisabled, 0u);
    // Mesh settings reach the non-weapons only.
    d->SetMeshFloatPair(0.25f, 0.5f);
    for (int i = 1; i < es0711::kLinks; ++i)
        EXPECT_EQ(kids[static_cast<std::size_t>(i - 1)]->GetMesh(0)->DrawState()->floatPair[0] == 0.25f,
                  i >= es0711::kWeapons)
            << i;
    // Frozen while the pause bit is set.
    d->Position().x = 5.0f;
    GameFlags::SetBits(6, es0711::kPauseBit);
    d->PostUpdate();
    EXPECT_NE(d->Root().world._41, 5.0f);
    GameFlags::ClearBits(6, es0711::kPauseBit);
    d->PostUpdate();
    EXPECT_FLOAT_EQ(d->Root().world._41, 5.0f);
    // Its release retires every child.
    d->Release();
    for (cGameObj* k : kids)
        EXPECT_TRUE(k->IsRetired());
    for (const cObjRef& l : d->links)
        EXPECT_EQ(l.Get(), nullptr);
}

} // namespace sceneprop_test
