// The object's frame: root placement and the parent's matrix, rotation keys
// past a turn, inherited alpha, the clocks' loop wrap, the reduced-HUD
// filter, and the accessors and track queries.

#include "WorkTestSupport.h"

#include "file/archive/ByteLoad.h"
#include "hw/app/AppGlobalFlags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using work_test::Bound;
using work_test::cNode;
using work_test::NodeWith;
using S = IdPlayState;

void Frame(cIdWorkBase& w)
{
    if (w.UpdateVisibility() != 0)
        w.Update();
    w.AdvanceFrame();
}

fixtures::IddNode AtPosition(float x, float y, std::uint32_t anchor = 0)
{
    fixtures::IddPositionBlockSpec c;
    c.base = {x, y, 0.0f, 0.0f};
    c.anchor = anchor;
    return NodeWith({{Idd::kBlockC, c.Image()}});
}

TEST(cIdWorkBaseUpdate, ARootIsPlacedAtTheScreenCentreFiveThousandDeepPlusItsPosition)
{
    const struct {
        float x, y;
        D3DXVECTOR4 position;
        float centredX, centredY;
    } cases[] = {
        {0.0f, 0.0f, {640.0f, 360.0f, -5000.0f, 1.0f}, 0.0f, 0.0f},
        {10.0f, 20.0f, {650.0f, 340.0f, -5000.0f, 1.0f}, 10.0f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        cNode n(AtPosition(c.x, c.y));
        auto w = Bound(n.record);
        Frame(*w);
        EXPECT_EQ(w->position.x, c.position.x);
        EXPECT_EQ(w->position.y, c.position.y);
        EXPECT_EQ(w->position.z, c.position.z);
        EXPECT_EQ(w->screenPosition.z, 0.0f);
        EXPECT_EQ(w->centredPosition.x, c.centredX);
        EXPECT_EQ(w->centredPosition.y, c.centredY);
        // The default scale (100, 100): the quad's corners 50 either side.
        EXPECT_FLOAT_EQ(w->corners[0].x, c.position.x - 50.0f);
        EXPECT_FLOAT_EQ(w->corners[3].x, c.position.x + 50.0f);
        EXPECT_FLOAT_EQ(std::fabs(w->corners[0].y - w->corners[3].y), 100.0f);
    }
}

TEST(cIdWorkBaseUpdate, AChildIsCarriedByItsParentsMatrixUnlessItKeepsItsOwnScale)
{
    fixtures::IddRotationBlockSpec quarter;
    quarter.base = {0.0f, 0.0f, 90.0f};
    fixtures::IddScaleBlockSpec big;
    big.base = {100.0f, 100.0f, 0.0f, 0.0f};
    fixtures::IddPositionBlockSpec at;
    at.base = {100.0f, 0.0f, 0.0f, 0.0f};
    cNode p(NodeWith({{Idd::kBlockC, at.Image()}, {Idd::kBlockE, quarter.Image()}, {Idd::kBlockD, big.Image()}}));
    cNode c(AtPosition(10.0f, 0.0f));
    auto parent = Bound(p.record);
    auto child = Bound(c.record);
    child->parent = parent.get();
    Frame(*parent);
    Frame(*child);
    // The parent turns its children a quarter turn about z at (740, 360).
    EXPECT_NEAR(child->screenPosition.x, 740.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(child->screenPosition.y - 360.0f), 10.0f, 1e-3f);
    EXPECT_EQ(child->screenPosition.z, 0.0f);
}

TEST(cIdWorkBaseUpdate, ALinearRotationKeyPastAWholeTurnIsLeftOutAndASmoothOneClamped)
{
    const struct {
        std::uint32_t interpolation;
        float key;
        float degrees;
    } cases[] = {
        {Idd::kTrackLinear, 400.0f, 10.0f},
        {Idd::kTrackLinear, 350.0f, 360.0f},
        {Idd::kTrackSmooth, 400.0f, 370.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        fixtures::IddRotationBlockSpec e;
        e.base = {0.0f, 0.0f, 10.0f};
        e.flags[2] = Idd::kTrackKeysOn | c.interpolation;
        e.keys[2] = {{c.key, 0}, {c.key, 10}};
        cNode n(NodeWith({{Idd::kBlockE, e.Image()}}));
        auto w = Bound(n.record);
        Frame(*w);
        EXPECT_NEAR(w->rotation.z, c.degrees * 0.017453292f, 1e-5f);
    }
}

fixtures::IddNode WithAlpha(float alpha, std::uint32_t alphaFlags = 0x04000000)
{
    fixtures::IddColorBlockSpec f;
    f.base = {255.0f, 255.0f, 255.0f, alpha};
    f.alphaFlags = alphaFlags;
    return NodeWith({{Idd::kBlockF, f.Image()}});
}

TEST(cIdWorkBaseUpdate, AChildsAlphaIsItsOwnTimesItsParentsAsAFraction)
{
    const struct {
        float parent, child;
        float value;
    } cases[] = {{255.0f, 128.0f, 128.0f}, {128.0f, 128.0f, 64.25f}, {255.0f, 300.0f, 300.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        cNode p(WithAlpha(c.parent)), k(WithAlpha(c.child));
        auto parent = Bound(p.record);
        auto child = Bound(k.record);
        child->parent = parent.get();
        Frame(*parent);
        Frame(*child);
        EXPECT_NEAR(child->alphaValue, c.value, 0.01f);
        EXPECT_NEAR(child->colour.w, c.value / 255.0f, 1e-4f);
        EXPECT_EQ(child->GetAlpha255(), c.child);
    }
    // Its own alpha flag keeps it from the parent's.
    cNode p(WithAlpha(128.0f)), k(WithAlpha(128.0f, 0x04000000 | 0x2000));
    auto parent = Bound(p.record);
    auto child = Bound(k.record);
    child->parent = parent.get();
    Frame(*parent);
    Frame(*child);
    EXPECT_EQ(child->alphaValue, 128.0f);
}

TEST(cIdWorkBaseUpdate, AFaintObjectIsInvisibleWhileItsClocksRun)
{
    cNode n(WithAlpha(0.003f * 255.0f));
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    Frame(*w);
    EXPECT_TRUE(w->playState.Has(S::kInvisible));
    EXPECT_EQ(w->scrollClock, 1.0f);
}

TEST(cIdWorkBaseUpdate, ALoopingChannelWrapsPastItsStartPlusLength)
{
    const struct {
        std::uint32_t first, last;
        float before, after;
    } cases[] = {{0, 30, 30.0f, 31.0f}, {10, 40, 40.0f, 51.0f}, {10, 40, 51.0f, 62.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        fixtures::IddScaleBlockSpec d;
        d.flags = Idd::kTrackKeysOn | Idd::kTrackLoop | Idd::kTrackLinear;
        d.keys = {{1.0f, c.first}, {2.0f, c.last}};
        cNode n(NodeWith({{Idd::kBlockD, d.Image()}}));
        auto w = Bound(n.record);
        w->SetPlayMode(cIdWorkBase::kPlay);
        w->scaleClock = c.before;
        w->AdvanceFrame();
        EXPECT_EQ(w->scaleClock, c.after);
    }
}

TEST(cIdWorkBaseUpdate, TheReducedHudKeepsWhatItsTableAllows)
{
    const struct {
        int kind, number, node;
        bool hideMark;
        int passes;
    } cases[] = {
        {0, 0, 52, false, 1}, {0, 0, 53, false, 0}, {0, 0, 405, false, 0}, {0, 0, 409, false, 1},
        {1, 0, 1, false, 0},  {5, 7, 1, false, 0},  {10, 0, 3, false, 0},  {3, 0, 0, false, 1},
        {3, 0, 1, false, 0},  {3, 16, 10, false, 1}, {3, 16, 12, false, 0}, {3, 32, 77, false, 1},
        {3, 512, 2, false, 1}, {3, 8, 0, false, 0}, {6, 1, 1, false, 1},  {6, 1, 1, true, 0},
    };
    for (bool reduced : {false, true}) {
        SetReducedHudFlag(reduced);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.kind << " " << c.number << " " << c.node);
            cIdWorkBase w;
            w.SetIds(c.kind, c.number, c.node);
            w.SetHideInReducedHud(c.hideMark ? 1 : 0);
            EXPECT_EQ(w.PassesDrawFilter(), reduced ? c.passes : 1);
        }
    }
    SetReducedHudFlag(false);
}

TEST(cIdWorkBaseUpdate, SettersAndResetsWriteTheOwnNode)
{
    fixtures::IddColorBlockSpec f;
    f.base = {255.0f, 128.0f, 0.0f, 300.0f};
    cNode n(NodeWith({{Idd::kBlockF, f.Image()}}));
    auto w = Bound(n.record);
    w->SetBaseRotation(3.14159265f, 0.0f, 0.0f);
    EXPECT_NEAR(w->GetShownBaseRotation().x, 180.0f, 1e-4f);
    w->SetRepeatU(3.0f);
    w->SetRepeatU(0.0f);
    EXPECT_EQ(w->GetRepeatU(), 3.0f);
    w->SetBaseScale(7.0f, 8.0f, 5.0f);
    EXPECT_EQ(w->GetBaseScale().z, 0.0f) << "z only for a depth object";
    EXPECT_EQ(w->GetBaseScale().x, 7.0f);
    w->ResetScaleFromFile();
    const D3DXVECTOR4 scale = w->GetBaseScale();
    EXPECT_EQ(scale.x, 100.0f);
    EXPECT_EQ(scale.y, 100.0f);
    EXPECT_EQ(scale.z, 0.0f);
    EXPECT_EQ(w->GetBaseColorARGB(), 0xFFFF8000u);
    w->SetBaseColor(-20.0f, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(w->GetBaseColorARGB(), 0x03000102u);
    w->ResetColorFromFile();
    EXPECT_EQ(w->GetBaseColorARGB(), 0xFFFF8000u);
    w->SetBasePosition(1.0f, 2.0f, 3.0f);
    w->AddBasePosition(1.0f, 1.0f);
    EXPECT_EQ(w->GetBasePosition().y, 3.0f);
    EXPECT_EQ(w->GetBasePosition().z, 3.0f);
    w->ResetPositionFromFile();
    EXPECT_EQ(w->GetBasePosition().x, 0.0f);
}

TEST(cIdWorkBaseUpdate, AnObjectWithoutKeysIsFinishedAndSetAllClocksSparesTheAlphaJitter)
{
    cNode n(AtPosition(0, 0));
    auto w = Bound(n.record);
    w->SetPlayMode(cIdWorkBase::kPlay);
    Frame(*w);
    EXPECT_EQ(w->IsFinished(), 1);
    EXPECT_EQ(w->IsAnyTrackKeysOn(), 0);

    fixtures::IddScaleBlockSpec d;
    d.flags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    d.keys = {{1.0f, 0}, {2.0f, 20}};
    cNode k(NodeWith({{Idd::kBlockD, d.Image()}}));
    auto keyed = Bound(k.record);
    keyed->SetPlayMode(cIdWorkBase::kPlay);
    Frame(*keyed);
    EXPECT_EQ(keyed->IsTrackRunning(cIdWorkBase::kScale), 1);
    EXPECT_EQ(keyed->IsFinished(), 0);
    keyed->jitterClocks[cIdWorkBase::kJitterAlpha] = 4.0f;
    const float position = keyed->positionClock;
    keyed->SetAllClocks(25.0f);
    EXPECT_EQ(keyed->scaleClock, 25.0f);
    EXPECT_EQ(keyed->positionClock, position) << "position keys are off";
    EXPECT_EQ(keyed->jitterClocks[cIdWorkBase::kJitterScaleX], 25.0f);
    EXPECT_EQ(keyed->jitterClocks[cIdWorkBase::kJitterAlpha], 4.0f);
    for (int i = 0; i < 30; ++i)
        Frame(*keyed);
    EXPECT_EQ(keyed->IsTrackEnded(cIdWorkBase::kScale), 1);
    EXPECT_EQ(keyed->IsFinished(), 1);
}

} // namespace

namespace {

// A root's position slot offset (y up) moves it and its children, also
// after its own base position was set.
TEST(cIdWorkBaseUpdate, ARootsSlotOffsetMovesItAndItsChildren)
{
    static const float offset[4] = {30.0f, -520.0f, 0.0f, 0.0f};
    cIdWorkBase::SetOffsetSource([](int index) { return index == 0 ? offset : nullptr; });
    cNode p(AtPosition(-440.0f, 300.0f));
    cNode c(AtPosition(0.0f, 0.0f));
    auto root = Bound(p.record);
    auto child = Bound(c.record);
    child->parent = root.get();
    for (int own = 0; own < 2; ++own) {
        SCOPED_TRACE(own);
        if (own != 0)
            root->SetBasePosition(-440.0f, 300.0f, 0.0f);
        root->SetPositionOffset(0);
        Frame(*root);
        Frame(*child);
        EXPECT_FLOAT_EQ(root->centredPosition.x, -410.0f);
        EXPECT_FLOAT_EQ(root->centredPosition.y, -220.0f);
        EXPECT_FLOAT_EQ(child->centredPosition.y, -220.0f);
        EXPECT_FLOAT_EQ(child->screenPosition.y, 580.0f);
    }
    cIdWorkBase::SetOffsetSource(nullptr);
}

} // namespace
