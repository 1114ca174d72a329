// The HUD text players' frame update: the layer and marker filters, the
// hidden pool, and the unloaded file that ends its players.

#include "fixtures/MesWriter.h"
#include "ui/MessPlayerHud.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;

constexpr std::uint32_t kText = static_cast<std::uint32_t>(kMessRoom) << 28 | 0x300u << 16;

class cHudTextPlayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MessDataManager::Startup(), 1);
        image = fixtures::BuildMes(fixtures::MesSampleSpec());
        ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, image.data(), image.size()), 1);
        ASSERT_EQ(MessDataManager::RegisterData(kMessRoom, 0x300, image.data(), image.size()), 1);
        MessPlayerManager::ResetHud();
        MessPlayerManager::InstallHudPlayers();
    }
    void TearDown() override
    {
        MessPlayerManager::ResetHud();
        MessDataManager::SetUnloadHook(nullptr);
        MessDataManager::Shutdown();
    }
    // A player whose first update types the whole text.
    cMessPlayerHud* Player(int layer)
    {
        cMessPlayerHud* p = MessPlayerManager::PlayAt(kText, 640, 360, 0, 0, 0, -1);
        EXPECT_NE(p, nullptr);
        p->SetLayer(layer);
        return p;
    }

    Bytes image;
};

TEST_F(cHudTextPlayers, FiltersChooseWhoSteps)
{
    cMessPlayerHud* any = Player(MessPlayerManager::kAnyFilterLayer);
    cMessPlayerHud* chosen = Player(10);
    cMessPlayerHud* other = Player(11);
    MessPlayerManager::SetLayerFilter(10);
    MessPlayerManager::Update();
    EXPECT_EQ(any->Objects().size(), 5u) << "layer 72 steps under any filter";
    EXPECT_EQ(chosen->Objects().size(), 5u);
    EXPECT_EQ(other->Objects().size(), 0u);
    MessPlayerManager::ClearLayerFilter();
    MessPlayerManager::SetMarkAFilter();
    other->MarkA();
    MessPlayerManager::Update();
    EXPECT_EQ(other->Objects().size(), 5u);
    MessPlayerManager::ClearMarkAFilter();
}

TEST_F(cHudTextPlayers, HideAllLeavesTheOverlayPlayer)
{
    cMessPlayerHud* plain = Player(66);
    cMessPlayerHud* overlay = Player(66);
    overlay->MarkB();
    MessPlayerManager::HideAll();
    MessPlayerManager::Update();
    EXPECT_EQ(plain->IsVisible(), 0);
    EXPECT_EQ(plain->Objects().size(), 0u) << "hidden players do not step";
    EXPECT_EQ(overlay->IsVisible(), 1);
    EXPECT_EQ(overlay->Objects().size(), 5u);
    MessPlayerManager::ShowAll();
    MessPlayerManager::Update();
    EXPECT_EQ(plain->IsVisible(), 1);
    EXPECT_EQ(plain->Objects().size(), 5u);
}

TEST_F(cHudTextPlayers, TheTagOverrideAndAnUnloadedFile)
{
    MessPlayerManager::SetTagOverride(7);
    cMessPlayerHud* p = Player(66);
    MessPlayerManager::Update();
    ASSERT_FALSE(p->Objects().empty());
    EXPECT_EQ(p->Objects()[0].tag, 7);
    MessDataManager::Release(kMessRoom, 0x300);
    for (int i = 0; i < 4; ++i)
        MessDataManager::Pump();
    EXPECT_EQ(p->GetCodeCount(), 0u) << "the player let go of the text before the file went";
    EXPECT_TRUE(p->Objects().empty());
    MessPlayerManager::Update();
}

} // namespace
