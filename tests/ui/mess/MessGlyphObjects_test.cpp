// A text player with the layout runtime running: each glyph of the shown
// page is a layout object of type 66 in the player's group, textured from
// the font's bank where its glyph record says; hiding, the layer, the
// alpha and the close act on the group.

#include "demodata/DemoMessages.h"
#include "file/archive/ByteLoad.h"
#include "fixtures/IddWriter.h"
#include "fixtures/MesWriter.h"
#include "ui/MessPlayerHud.h"
#include "ui/layout/WorkManagerTestSupport.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/cIdWorkGlyph.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/MessTagAnimations.h"
#include "ui/mess/cMessPlayerHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace M = IdWorkManager;

class MessGlyphObjectsTest : public manager_test::cManager {
protected:
    void SetUp() override
    {
        cManager::SetUp();
        ASSERT_EQ(MessDataManager::Startup(), 1);
        ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, common.data(), common.size()), 1);
        ASSERT_EQ(MessDataManager::RegisterData(kMessCore, 0, core.data(), core.size()), 1);
        player.CreatePageList();
    }
    void TearDown() override
    {
        player.Release();
        MessDataManager::Shutdown();
        cManager::TearDown();
    }
    // The glyph objects of the player's group, in list order.
    std::vector<cIdWorkGlyph*> Glyphs() const
    {
        std::vector<cIdWorkGlyph*> out;
        for (cIdWorkBase* o : List())
            if (o->groupHandle == player.GetGlyphGroup() && (o->lifeFlags & cIdWorkBase::kRetired) == 0)
                out.push_back(dynamic_cast<cIdWorkGlyph*>(o));
        return out;
    }

    fixtures::Bytes common = demodata::DemoCommonMes();
    fixtures::Bytes core = demodata::DemoCoreMes();
    cMessPlayerHud player;
};

TEST_F(MessGlyphObjectsTest, EachGlyphIsATexturedLayoutObjectOfTheGroup)
{
    const int id = MessDataManager::MakeId(kMessCore, 0, demodata::kCoreMessSystemFirst);
    ASSERT_EQ(player.PlayAt(id, 640, 600, 1, 1, 0, -1), 1);
    player.Step();
    const std::string text = "Saving. Please do not turn the power off.";
    ASSERT_EQ(player.Objects().size(), text.size());
    ASSERT_GE(player.GetGlyphGroup(), 0);
    const std::vector<cIdWorkGlyph*> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), text.size());
    const cTextureBank* bank = glyphs[0]->customTexture;
    ASSERT_NE(bank, nullptr) << "the font bank binds";
    // The list files later objects first: glyph i is found by its place.
    for (cIdWorkGlyph* g : glyphs) {
        ASSERT_NE(g, nullptr);
        M::StepObject(g);
    }
    const auto at = [&glyphs](float cx) -> cIdWorkGlyph* {
        for (cIdWorkGlyph* g : glyphs)
            if (g->GetCentredPositionPtr()->x == cx)
                return g;
        return nullptr;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(i);
        const cMessGlyphObject& r = player.Objects()[i];
        cIdWorkGlyph* g = at(r.cx);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->glyph, static_cast<std::uint8_t>(text[i]));
        EXPECT_EQ(g->customTexture, bank) << "one bank for the whole text";
        float uv[8];
        g->GetTexture(uv);
        EXPECT_FLOAT_EQ(uv[0], r.u0);
        EXPECT_FLOAT_EQ(uv[1], r.v0);
        EXPECT_FLOAT_EQ(uv[6], r.u1);
        EXPECT_FLOAT_EQ(uv[7], r.v1);
        EXPECT_FLOAT_EQ(g->GetCentredPositionPtr()->y, r.cy);
        EXPECT_EQ(g->layer, static_cast<std::uint32_t>(player.GetLayer()));
        EXPECT_EQ(g->IsDrawable(), 1);
    }

    player.SetVisible(0);
    for (cIdWorkGlyph* g : Glyphs())
        EXPECT_EQ(g->IsVisible(), 0);
    player.SetVisible(1);
    for (cIdWorkGlyph* g : Glyphs())
        EXPECT_EQ(g->IsVisible(), 1);
    player.SetLayer(40);
    player.SetAlpha(0.5f);
    for (cIdWorkGlyph* g : Glyphs()) {
        EXPECT_EQ(g->layer, 40u);
        EXPECT_FLOAT_EQ(g->fadeAlpha, 0.5f);
    }

    player.Finish();
    EXPECT_EQ(player.GetGlyphGroup(), -1);
    M::PurgeDead(M::kListObjects);
    M::PurgeDead(M::kListObjects);
    EXPECT_TRUE(List().empty()) << "the close gives every glyph object back";
}

// The cache dropping the font's file: the player lets go of its text and
// its glyph objects at once, before the bank is unbound.
TEST_F(MessGlyphObjectsTest, AFileLeavingTheCacheTakesItsGlyphObjects)
{
    const int id = MessDataManager::MakeId(kMessCore, 0, demodata::kCoreMessSystemFirst);
    ASSERT_EQ(player.PlayAt(id, 640, 600, 1, 1, 0, -1), 1);
    player.Step();
    ASSERT_FALSE(Glyphs().empty());
    player.ForgetFile(MessDataManager::Find(kMessCommon, 0));
    EXPECT_EQ(player.GetGlyphGroup(), -1);
    EXPECT_TRUE(Glyphs().empty());
}

// A player hidden before it types makes its glyph objects hidden; without
// the layout runtime the records are laid out all the same.
TEST_F(MessGlyphObjectsTest, HiddenPlayersMakeHiddenGlyphsAndNoRuntimeMakesNone)
{
    const int id = MessDataManager::MakeId(kMessCore, 0, demodata::kCoreMessSystemFirst);
    player.SetVisible(0);
    ASSERT_EQ(player.PlayAt(id, 640, 600, 1, 1, 0, -1), 1);
    player.Step();
    ASSERT_FALSE(Glyphs().empty());
    for (cIdWorkGlyph* g : Glyphs())
        EXPECT_EQ(g->IsVisible(), 0);
    player.Finish();

    M::Shutdown();
    cMessPlayerHud other;
    other.CreatePageList();
    ASSERT_EQ(other.PlayAt(id, 640, 600, 1, 1, 0, -1), 1);
    other.Step();
    EXPECT_FALSE(other.Objects().empty());
    EXPECT_EQ(other.GetGlyphGroup(), -1);
    other.Release();
    ASSERT_EQ(M::Startup(), 1);
}

// The glyph tags' animations are the nodes of scene 999 of the resident
// core layout, by node number: a glyph after code 0x9005 takes node 5's
// animation blocks (here its rotation), one after 0x90FF none.
TEST_F(MessGlyphObjectsTest, TaggedGlyphsTakeTheAnimationOfTheirTag)
{
    EXPECT_EQ(MessTagAnimations::Load(), 0) << "no core layout";
    fixtures::IddNode five;
    five.number = 5;
    five.flags = Idd::kNodeMaskInUse;
    fixtures::IddRotationBlockSpec spin;
    spin.base = {0.0f, 0.0f, 45.0f};
    five.blocks[Idd::kBlockE] = spin.Image();
    fixtures::IddNode seven;
    seven.number = 7;
    fixtures::IddSpec layout;
    layout.scenes = {fixtures::IddScene{Idd::kTemplateScene, {five, seven}, {}}};
    const fixtures::Bytes coreLayout = fixtures::WriteIdd(layout).bytes;
    ASSERT_EQ(IdDataManager::RegisterData(kIdKindCore, 0, coreLayout.data(), coreLayout.size()), 1);
    ASSERT_EQ(MessTagAnimations::Load(), 2);
    ASSERT_NE(MessTagAnimations::Find(5), nullptr);
    EXPECT_EQ(ByteLoad::LE32(MessTagAnimations::Find(5)->Header() + Idd::kNodeFlagsAt) & Idd::kNodeMaskInUse, 0u);
    EXPECT_EQ(MessTagAnimations::Find(6), nullptr);
    EXPECT_EQ(MessTagAnimations::Find(0), nullptr);
    IdNodeRecord copy;
    EXPECT_EQ(MessPlayerManager::GetTagAnimation(&copy, 5), 1);
    EXPECT_EQ(std::equal(copy.node, copy.node + IdNodeRecord::kNodeSize, MessTagAnimations::Find(5)->node), true);
    EXPECT_EQ(MessPlayerManager::GetTagAnimation(&copy, 6), 0);
    EXPECT_EQ(MessPlayerManager::GetTagAnimation(nullptr, 5), 0);

    fixtures::MesSpec spec = fixtures::MesSampleSpec();
    spec.texts = {fixtures::MesCodes("{9005}A{90FF}B")};
    const fixtures::Bytes room = fixtures::BuildMes(spec);
    ASSERT_EQ(MessDataManager::RegisterData(kMessRoom, 0x300, room.data(), room.size()), 1);
    ASSERT_EQ(player.PlayAt(MessDataManager::MakeId(kMessRoom, 0x300, 0), 640, 360, 1, 1, 0, -1), 1);
    player.Step();
    // Left to right.
    std::vector<cIdWorkGlyph*> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    std::sort(glyphs.begin(), glyphs.end(),
              [](cIdWorkGlyph* a, cIdWorkGlyph* b) { return a->GetBasePosition().x < b->GetBasePosition().x; });
    const auto spinOf = [](const cIdWorkGlyph* g) {
        return ByteLoad::LEF32(g->node->Block(Idd::kBlockE) + IdRotationBlock::kBase + 8);
    };
    EXPECT_EQ(glyphs[0]->tag, 5);
    EXPECT_FLOAT_EQ(spinOf(glyphs[0]), 45.0f);
    EXPECT_EQ(glyphs[1]->tag, 0);
    EXPECT_FLOAT_EQ(spinOf(glyphs[1]), 0.0f);
    EXPECT_FLOAT_EQ(glyphs[0]->GetBasePosition().x, player.Objects()[0].cx) << "placed after the copy";
    MessTagAnimations::Free();
    EXPECT_EQ(MessTagAnimations::Count(), 0);
}

} // namespace
