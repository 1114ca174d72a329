// The em0400 mount fight on the fixture player against a scripted partner:
// the counter's two forms (336), the outcomes em0400 writes into linkState,
// the landing (337) and em0080's fixed stand (334).

#include "FixturePlayerTest.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/cScriptedPartner.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/SeqWriter.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "ui/hud/HudFacade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace em0400_links_test {

// Motions of 20 frames in place.
fixtures::MotSpec ShortMotion()
{
    // Unlike a motion with root curves, this one leaves the player where the action puts it; 20
    // frames is also the length the frame limits in the tests are chosen against.
    fixtures::MotSpec spec = fixtures::SampleMotion(20, 0);
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1; });
    return spec;
}

// The counter 735 holds flag A30 (the top bit of word A) throughout.
fixtures::Bytes Em0400Pack(const std::vector<const char*>& numbers)
{
    std::vector<fixtures::DatMember> members;
    for (const char* n : numbers) {
        const std::string base = std::string("pl0010_") + n;
        fixtures::SeqSpec seq;
        // Shifting the top bit down by 30 gives 0x2, the bit of A30. The window from 0 to 19
        // covers all 20 frames, so the flag stands from the counter's first frame.
        if (base == "pl0010_735")
            seq.flagWindows.push_back({0.0f, 19.0f, 0x80000000u >> 30, 0u});
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(ShortMotion())});
        members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(seq)});
    }
    return fixtures::BuildDat(members);
}

// Registers the packs of em0400 and em0080 and places one partner at z = 2. The tests play
// em0400's part themselves: they write the partner's variant word or the player's linkState and
// watch which step and motion follow.
struct Em0400LinksTest : player_test::cFixturePlayerTest {
    fixtures::Bytes em0400, em0080;
    cScriptedPartner* e = nullptr;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        em0400 = Em0400Pack({"730", "731", "732", "735", "738", "720", "728", "729", "72a", "72b", "b0a", "b09", "c01", "c03",
                              "c1e"});
        em0080 = Em0400Pack({"000"});
        ASSERT_EQ(FileRegistry::Add(em0400.data(), static_cast<std::uint32_t>(em0400.size()), "em0400.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em0080.data(), static_cast<std::uint32_t>(em0080.size()), "em0080.dat"), 1);
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x20400;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        o->UpdateMatrices();
        // Held to the end of SetUp; the partner is fully set up before it enters the list.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        e = o;
    }
    void Frame()
    {
        p->mPadInput.pressed = 0;
        p->DispatchAction();
    }
    bool LayerPlays(int layer, const char* path) const
    {
        // Compares addresses and not contents: the layer has to play the very data that FindFile
        // returns for the path. A path that is not found gives false.
        std::uint32_t size = 0;
        const void* data = FindFile(path, &size);
        return data != nullptr && p->mMotionLayer[layer].GetMotion().Data() == data;
    }
    // Into the hang (step 3) of 336.
    void Hang()
    {
        // Enters 336 and steps it until the hang, with a limit of 100 frames; the outcome tests
        // start from here because linkState is written during the hang.
        p->EnterAction336(e);
        ASSERT_TRUE(p->IsAction(0, 336));
        for (int n = 0; p->step < 3 && n < 100; ++n)
            Frame();
        ASSERT_EQ(p->step, 3);
    }
};

TEST_F(Em0400LinksTest, TheCounterTakesItsFormFromTheVariantWord)
{
    struct cCase {
        std::uint32_t variant;
        int parameter;
        int motion;
    };
    // Variant 0 gives parameter 0 and motion 735, variant 1 gives parameter 1 and motion 738.
    for (const cCase& c : {cCase{0, 0, 0x735}, cCase{1, 1, 0x738}}) {
        SCOPED_TRACE(c.motion);
        e->word9 = c.variant;
        p->EnterAction336(e);
        ASSERT_TRUE(p->IsAction(0, 336));
        EXPECT_EQ(p->parameter, c.parameter);
        Frame();
        EXPECT_TRUE(p->IsPlayingMotion("em0400.dat", c.motion));
        if (c.parameter == 1) {
            EXPECT_EQ(p->companionModelA.Get(), nullptr) << "only companion B";
        }
        // The companions are let go after each form, so the check for an empty companion A is not
        // met by a leftover from the form before.
        p->ReleaseCompanionModels();
    }
}

// The counters' first frame: the overlay and the sub-motion of each form
// on their layers, and 335's partner as the HUD's target.
TEST_F(Em0400LinksTest, TheCountersStartTheirOverlayAndSubMotion)
{
    struct cCase {
        int action;
        std::uint32_t variant;
        const char* overlay;
        const char* sub;
    };
    // A null overlay means that the form's layer B is not checked.
    const cCase cases[] = {{335, 0, "em0400.dat\\pl0010_b0a.mot", "em0400.dat\\pl0010_c01.mot"},
                           {336, 0, "em0400.dat\\pl0010_b09.mot", "em0400.dat\\pl0010_c03.mot"},
                           {336, 1, nullptr, "em0400.dat\\pl0010_c1e.mot"}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.sub);
        // The HUD target is global, so it is cleared first; a target found after the frame was set
        // by this counter.
        HudSetTarget(nullptr);
        e->word9 = c.variant;
        if (c.action == 335)
            p->EnterAction335(e);
        else
            p->EnterAction336(e);
        ASSERT_TRUE(p->IsAction(0, c.action));
        Frame();
        EXPECT_TRUE(LayerPlays(pl0000::kLayerD, c.sub));
        EXPECT_EQ(p->layerDActive, 1);
        if (c.overlay != nullptr) {
            EXPECT_TRUE(LayerPlays(pl0000::kLayerB, c.overlay));
        }
        EXPECT_EQ(HudGetTarget(), c.action == 335 ? static_cast<const void*>(e) : nullptr);
        // Both values are zeroed after the start frame, so what is read next was written by the
        // second frame alone: 1 and 3 for 335, untouched for 336.
        CameraManager::MainCamera().adjustOffFrame = 0;
        p->linkModeWordB = 0;
        Frame();
        EXPECT_EQ(CameraManager::MainCamera().adjustOffFrame, c.action == 335 ? 1 : 0) << "335's first 580 frames";
        EXPECT_EQ(p->linkModeWordB, c.action == 335 ? 3 : 0);
        p->SetAction(0, 0, 0, 0);
        p->ReleaseCompanionModels();
    }
    // The last target may still be the partner, so the global pointer is cleared at the end.
    HudSetTarget(nullptr);
}

TEST_F(Em0400LinksTest, TheOutcomesFollowLinkStateWithoutRestartingTheirOwnMotion)
{
    // 2: the drop, ended by its motion although linkState stays 2.
    Hang();
    p->pairedHold.linkState = 2;
    int n = 0;
    // A drop restarted every frame by the standing linkState would run to the limit of 200. The
    // motions last 20 frames, so ending below 60 means it played through once.
    while (p->IsAction(0, 336) && n++ < 200) {
        Frame();
        if (p->IsAction(0, 336)) {
            EXPECT_EQ(p->step, 5);
            EXPECT_TRUE(p->IsPlayingMotion("em0400.dat", 0x728));
        }
    }
    EXPECT_LT(n, 60) << "the drop ran to its end once";
    EXPECT_FALSE(p->IsAction(0, 336));

    // 1: the fall, not restarted while linkState stays 1.
    Hang();
    p->pairedHold.linkState = 1;
    n = 0;
    while (p->IsAction(0, 336) && n++ < 200)
        Frame();
    EXPECT_LT(n, 60);
    EXPECT_TRUE(p->IsAction(0, 11) && p->parameter == 2) << "the fall";

    // 3: the climb restarts every frame until em0400 starts the landing.
    Hang();
    p->pairedHold.linkState = 3;
    // Eighty frames are four lengths of the pack's motions; still being in step 9 after them shows
    // that the climb does not end by itself.
    for (int i = 0; i < 80; ++i)
        Frame();
    EXPECT_TRUE(p->IsAction(0, 336));
    EXPECT_EQ(p->step, 9);
    // The partner moves to x = 5 before the landing, and the position is read before any frame, so
    // the entry itself does the placing.
    e->Position() = D3DXVECTOR4(5.0f, 1.0f, 2.0f, 1.0f);
    p->EnterAction337(e);
    ASSERT_TRUE(p->IsAction(0, 337));
    EXPECT_FLOAT_EQ(p->Position().x, 5.0f) << "at the partner";
    EXPECT_EQ(p->pairedHold.linkState, 0);
    n = 0;
    while (p->IsAction(0, 337) && n++ < 100)
        Frame();
    EXPECT_FALSE(p->IsAction(0, 337));
}

TEST_F(Em0400LinksTest, TheCounterVibratesOnItsFlagsAndTheLandingHandsTheLinkDamage)
{
    e->word9 = 0;
    p->EnterAction336(e);
    ASSERT_TRUE(p->IsAction(0, 336));
    const int before = p->vibrations;
    for (int n = 0; n < 3; ++n)
        Frame();
    EXPECT_GT(p->vibrations, before) << "flag A30 of the counter";
    p->ReleaseCompanionModels();
    // A value far from 10 is put in first, so reading 10 afterwards shows that the landing's entry
    // wrote it.
    p->pairedHold.linkDamage = 6000;
    p->EnterAction337(e);
    ASSERT_TRUE(p->IsAction(0, 337));
    EXPECT_EQ(p->pairedHold.linkDamage, 10);
}

TEST_F(Em0400LinksTest, TheHangWithoutItsPartnerEndsAtTheOrigin)
{
    Hang();
    // Moved off the origin before the partner is retired, so an x of 0 afterwards is a real move
    // and not the starting value.
    p->Position() = D3DXVECTOR4(3.0f, 3.0f, 3.0f, 1.0f);
    e->Retire();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(p->IsAction(0, 336));
    EXPECT_EQ(p->IsAttached(), 0);
    EXPECT_FLOAT_EQ(p->Position().x, 0.0f);
}

TEST_F(Em0400LinksTest, TheEm0080StandStartsAtItsFixedPoint)
{
    // Starts well away from the fixed point; y = 2 and z = -100 can then come only from the
    // action.
    p->Position() = D3DXVECTOR4(7.0f, 0.0f, 7.0f, 1.0f);
    p->EnterAction334();
    ASSERT_TRUE(p->IsAction(0, 334));
    Frame();
    EXPECT_TRUE(p->IsPlayingMotion("em0080.dat", 0x000));
    EXPECT_FLOAT_EQ(p->Position().y, 2.0f);
    EXPECT_FLOAT_EQ(p->Position().z, -100.0f);
    int n = 0;
    while (p->IsAction(0, 334) && n++ < 100)
        Frame();
    EXPECT_FALSE(p->IsAction(0, 334));
}

} // namespace em0400_links_test
