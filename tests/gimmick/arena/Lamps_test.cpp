// The switchable lamps: a lone gm0584 shows only its "_off_" meshes, then
// only its "_on_" ones (also through the tower room's LampOn and LampOff);
// gm0586 binds the "wtb" its parameter names (nothing past the pack's
// banks), scrolls mesh 2 backwards and unbinds the bank three updates after
// switching off; a ring without parameter makes no lamps, its lamps start
// within 5 frames of the hub's frame, and a holder hides its three rings
// and their 27 lamps.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/Gm05PadLampPacks.h"
#include "gimmick/LabTowerGimmicks.h"
#include "gimmick/gm05/Lamps.h"
#include "model/cModelMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lamps_test {

struct LampsTest : SmallGimmickTest {
    // A model of these meshes, `banks` "wtb" members and, when frames > 0,
    // a motion of that length.
    template <class T>
    T* Lamp(std::uint32_t id, const std::vector<const char*>& meshes, int banks = 1, int frames = 0,
            std::uint32_t parameter = 0, std::int32_t variant = 0, bool init = true)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        packs.push_back(fixtures::LampPack(meshes, model_test::TextureBank({0}).bytes, banks, frames));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        g->spawnWordA = parameter;
        g->variant = variant;
        if (init && g->Init() != 1)
            return nullptr;
        return g;
    }
    static std::vector<std::string> Shown(cObj& o)
    {
        std::vector<std::string> names;
        for (int i = 0; i < o.GetMeshCount(); ++i)
            if ((o.GetMesh(i)->GetFlags() & cModelMesh::kShown) != 0)
                names.push_back(o.GetMesh(i)->GetNameText());
        return names;
    }
};

TEST_F(LampsTest, ALoneLampShowsOnlyItsOffMeshesThenOnlyItsOnOnes)
{
    gm0584* l = Lamp<gm0584>(gm0584::kId, {"lamp_on_a", "lamp_off_a", "base", "lamp_on_b"});
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Shown(*l), std::vector<std::string>{"lamp_off_a"}) << "off from the start";
    LabLamps::LampOn(l);
    EXPECT_EQ(Shown(*l), (std::vector<std::string>{"lamp_on_a", "lamp_on_b"}));
    LabLamps::LampOff(l);
    EXPECT_EQ(Shown(*l), std::vector<std::string>{"lamp_off_a"});
}

TEST_F(LampsTest, TheTextureLampBindsItsParametersBankScrollsBackAndUnbindsThreeUpdatesAfter)
{
    // The model's own bank, then three to switch to: parameter 2 takes the
    // third of those (member index 3).
    gm0584* l = Lamp<gm0584>(gm0584::kTextureId, {"a", "b", "c"}, 4, 0, 2);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->UseTexture, 1u);
    EXPECT_EQ(l->OnTextureIndex, 3u);
    EXPECT_EQ(l->ScrollUv, 1u);
    l->SwitchOn();
    EXPECT_EQ(l->GetAltTextureBankBinding().GetData(), l->ownPack.FindByExt("wtb", 3)) << "the third bank";
    const float before = l->GetMesh(2)->GetUvScroll()[1];
    l->Update();
    const float after = l->GetMesh(2)->GetUvScroll()[1];
    EXPECT_NEAR(after - (after > before ? 1.0f : 0.0f), before - 0.1f, 1e-5f) << "0.1 back, wrapped into 0..1";
    EXPECT_GE(after, 0.0f);
    EXPECT_LE(after, 1.0f);
    l->SwitchOff();
    for (int u = 1; u <= 3; ++u) {
        EXPECT_NE(l->GetAltTextureBankBinding().GetData(), nullptr) << "bound before update " << u;
        l->Update();
    }
    EXPECT_EQ(l->GetAltTextureBankBinding().GetData(), nullptr);

    gm0584* past = Lamp<gm0584>(gm0584::kTextureId, {"a", "b", "c"}, 4, 0, 3);
    ASSERT_NE(past, nullptr);
    past->SwitchOn();
    EXPECT_EQ(past->GetAltTextureBankBinding().GetData(), nullptr) << "no bank past the pack's: nothing bound";
}

// Switched on within the three updates of a switch off (Init's too), the
// lamp stays on.
TEST_F(LampsTest, TheTextureLampSwitchedOnBeforeItsBankWasUnboundStaysOn)
{
    struct cCase {
        bool onceOnBefore;
        int updatesAfterOff;
    };
    for (const cCase c : {cCase{false, 0}, cCase{false, 2}, cCase{true, 0}, cCase{true, 1}}) {
        SCOPED_TRACE(c.updatesAfterOff + (c.onceOnBefore ? 10 : 0));
        gm0584* l = Lamp<gm0584>(gm0584::kTextureId, {"a", "b", "c"}, 2, 0, 0);
        ASSERT_NE(l, nullptr);
        if (c.onceOnBefore) {
            for (int u = 0; u < 4; ++u)
                l->Update();
            l->SwitchOn();
            l->SwitchOff();
        }
        for (int u = 0; u < c.updatesAfterOff; ++u)
            l->Update();
        l->SwitchOn();
        for (int u = 0; u < 4; ++u)
            l->Update();
        const void* on = l->ownPack.FindByExt("wtb", 1);
        EXPECT_EQ(l->GetAltTextureBankBinding().GetData(), on);
        for (int m = 0; m < l->GetMeshCount(); ++m)
            EXPECT_EQ(l->GetMesh(m)->DrawState()->alternateTextures, &l->GetAltTextureBankBinding()) << m;
    }
}

TEST_F(LampsTest, ARingWithoutParameterMakesNoLampsAndItsLampsStartNearItsFrame)
{
    gm0585* empty = Lamp<gm0585>(gm0585::kId, {"hub"}, 1, 60, 0);
    ASSERT_NE(empty, nullptr);
    empty->CreateChildren();
    for (gm0584* l : empty->Lamps)
        EXPECT_EQ(l, nullptr);

    gm0585* hub = Lamp<gm0585>(gm0585::kId, {"hub"}, 1, 60, 1, 1);
    ASSERT_NE(hub, nullptr);
    hub->PlayMotionAt(10.0f);
    const float hubFrame = hub->motion.GetFrame();
    for (int i = 0; i < 8; ++i) {
        gm0584* l = Lamp<gm0584>(gm0584::kId, {"lamp_on_"}, 1, 60, 0, 1);
        ASSERT_NE(l, nullptr);
        l->AttachToBone(hub, -1);
        l->Update();
        EXPECT_EQ(l->PhaseSet, 1u);
        EXPECT_GE(l->motion.GetFrame(), hubFrame);
        EXPECT_LE(l->motion.GetFrame(), hubFrame + gm0584::kPhaseSpread + 1.0f) << "its own step after the sync";
    }
}

TEST_F(LampsTest, HidingTheHolderHidesItsThreeRingsAndTheir27Lamps)
{
    gm0587* holder = Make<gm0587>(gm0587::kId);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->Init(), 1);
    std::vector<cObj*> all{holder};
    for (gm0585*& r : holder->Rings) {
        r = Lamp<gm0585>(gm0585::kId, {"hub"}, 1, 0, 1, 0, false);
        ASSERT_NE(r, nullptr);
        all.push_back(r);
        for (gm0584*& l : r->Lamps) {
            l = Lamp<gm0584>(gm0584::kId, {"lamp_on_"}, 1, 0, 0, 0, false);
            ASSERT_NE(l, nullptr);
            all.push_back(l);
        }
    }
    ASSERT_EQ(all.size(), 1u + 3u + 27u);
    holder->Hide();
    for (cObj* o : all)
        EXPECT_EQ(o->IsShown(), 0);
    holder->Show();
    holder->Disable();
    for (cObj* o : all) {
        EXPECT_EQ(o->IsShown(), 1);
        EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    }
    holder->Enable();
    holder->Deactivate();
    for (cObj* o : all)
        EXPECT_EQ(o->IsActive(), 0);
}

} // namespace lamps_test
