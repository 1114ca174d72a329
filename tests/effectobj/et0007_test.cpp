// The self-animating room piece et0007 on the demo pack: its two motions
// alternate without end, each start firing its own effect once; its fades
// follow the sequences' flags and, with none, fall to 0 within ten frames
// and hide meshes 0-3; without its pack it is not made, and says so.

#include "EffectFixture.h"
#include "ShotRoom.h"

#include "demodata/DemoEt0007.h"
#include "effectobj/et0007.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace et0007_test {

// Runs the piece by hand against a pack registered in memory, with the effect manager started but
// no room or hit lists. A test adds its pack first and makes the piece second, because the piece
// is not made without one. The piece holds a use of its effect bank until it is destroyed, so
// TearDown destroys it before shutting the manager down.
struct Et0007Test : effectobj_test::cCoreFixture {
    fixtures::Bytes pack;
    bool espReady = false;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        EspManager::Init(&env.heap);
        espReady = true;
    }
    void TearDown() override
    {
        DestroyOwn();
        if (espReady)
            EspManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    void AddPack(fixtures::Bytes bytes)
    {
        // The registry is handed a pointer, so the bytes move into the fixture and outlive this
        // call.
        pack = std::move(bytes);
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "et0007.dat"), 1);
    }
    // A missing mesh also counts as 0, so a test that expects hidden meshes has to check the mesh
    // count first.
    static int Shown(et0007& o, int mesh)
    {
        cModelMesh* m = o.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0 ? 1 : 0;
    }
    static void Step(et0007& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
};

TEST_F(Et0007Test, TheTwoMotionsAlternateEachStartFiringItsEffectOnce)
{
    AddPack(demodata::Et0007Pack());
    et0007* o = MakeOwn<et0007>(et0007::kId);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(EspManager::HasBank(et0007::kId), 1) << "its own bank registered";
    std::vector<int> effects;
    // Read after the piece is made, so only calls from the steps below are recorded.
    int calls = EspManager::EffectCallCount();
    float glowPeak = 0.0f;
    // Four rounds of both motions plus 8 spare frames give about eight starts, comfortably over
    // the six required.
    for (int f = 0; f < 4 * (demodata::kEt0007Frames[0] + demodata::kEt0007Frames[1]) + 8; ++f) {
        Step(*o);
        glowPeak = std::max(glowPeak, o->glowAlpha);
        if (EspManager::EffectCallCount() != calls) {
            calls = EspManager::EffectCallCount();
            const EspManager::cEffectCall c = EspManager::LastEffectCall();
            EXPECT_EQ(c.owner, static_cast<int>(et0007::kId));
            EXPECT_EQ(c.parent, o);
            effects.push_back(c.effect);
        }
    }
    ASSERT_GE(effects.size(), 6u);
    for (std::size_t i = 0; i < effects.size(); ++i)
        EXPECT_EQ(effects[i], static_cast<int>(i % 2)) << i;
    // Motion 0 goes first and so gets the odd one: seven effects mean four starts of motion 0 and
    // three of motion 1.
    EXPECT_EQ(o->starts[0], static_cast<int>((effects.size() + 1) / 2));
    EXPECT_EQ(o->starts[1], static_cast<int>(effects.size() / 2));
    EXPECT_FLOAT_EQ(glowPeak, 1.0f) << "flag 6 raises the glow 0.1 a frame for ten frames";
    // The scrolled meshes follow their bones.
    const cModelNode* bone = o->GetBone(18);
    ASSERT_NE(bone, nullptr);
    EXPECT_FLOAT_EQ(o->uvOffsets[0][0], 1.0f - bone->translation.x);
    EXPECT_FLOAT_EQ(o->uvOffsets[0][1], 1.0f - bone->translation.y);
    // Destroyed here, ahead of TearDown, so that the bank's release can be checked while the
    // manager still runs; o must not be used afterwards.
    DestroyOwn();
    EXPECT_EQ(EspManager::HasBank(et0007::kId), 0) << "its use of the bank given back";
}

TEST_F(Et0007Test, WithNoFlagsTheFadesFallToZeroWithinTenFramesAndMeshesZeroToThreeGo)
{
    AddPack(demodata::Et0007ModelOnlyPack());
    et0007* o = MakeOwn<et0007>(et0007::kId);
    ASSERT_NE(o, nullptr);
    ASSERT_GE(o->GetMeshCount(), 5);
    Step(*o);
    // Set after a first step, so exactly ten steps of falling are measured from 1.
    o->glowAlpha = o->glowLevel = o->partAlpha = 1.0f;
    // All five are shown first, so a 0 at the end means the piece hid them and not that they began
    // hidden.
    for (int m = 0; m < 5; ++m)
        o->ShowMesh(m);
    for (int f = 0; f < 10; ++f)
        Step(*o);
    EXPECT_FLOAT_EQ(o->glowAlpha, 0.0f);
    EXPECT_FLOAT_EQ(o->partAlpha, 0.0f);
    // Losing 0.05 a frame against the glow's 0.1, the level is still near 0.5 after ten frames.
    EXPECT_GT(o->glowLevel, 0.0f) << "the level falls at half the rate";
    for (int m = 0; m < 5; ++m)
        EXPECT_EQ(Shown(*o, m), 0) << m;
    EXPECT_EQ(o->starts[0], 1) << "a piece whose motion never plays starts it once";
    EXPECT_EQ(o->starts[1], 0);
}

TEST_F(Et0007Test, WithoutItsPackNoPieceIsMadeAndTheMessageSaysWhy)
{
    // The capture must exist before the attempt, or the message would be missed.
    Hw::cDebugCapture capture;
    EXPECT_EQ(MakeOwn<et0007>(et0007::kId), nullptr);
    EXPECT_NE(capture.Text().find("[et0007] "), std::string::npos) << capture.Text();
}

} // namespace et0007_test
