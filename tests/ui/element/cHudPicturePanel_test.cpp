// The picture panel's tables: the variant's picture, a code outside the
// table keeping the previous one, and the load to the picture element.

#include "ListTestSupport.h"

#include "ui/element/HudId.h"
#include "ui/element/cHudPicturePanel.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Both tests create the panel under this id, so the layouts registered for it in SetUp are the
// ones it loads.
constexpr std::uint32_t kPanelId = 0x60b00925u;

class cPicturePanelTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        // The variant is global and one test switches it to 1, so it goes back to 0 both here and
        // in TearDown.
        HudVariant::Set(0);
        ASSERT_EQ(RegisterFor(kPanelId, {Numbered(925, {1}), Numbered(25, {1, 10})}), 1);
    }
    void TearDown() override
    {
        HudVariant::Set(0);
        cListElements::TearDown();
    }
};

TEST_F(cPicturePanelTest, TablesAndTheCodeOutsideThem)
{
    auto* panel = dynamic_cast<cHudPicturePanel*>(HudWorkManager::Create(kPanelId, 30, -1));
    ASSERT_NE(panel, nullptr);
    panel->SetWeapon(7);
    EXPECT_EQ(panel->GetPattern(), 525);
    EXPECT_EQ(panel->GetLayoutId(), 0x60b75000u);
    // Code 4 has no picture: the code itself is stored, while pattern 525 and its layout id stay
    // from weapon 7.
    panel->SetWeapon(4);
    EXPECT_EQ(panel->GetPattern(), 525) << "weapon 4 keeps the previous picture";
    EXPECT_EQ(panel->GetLayoutId(), 0x60b75000u);
    EXPECT_EQ(panel->GetCode(), 4);
    // The same weapon 7 gives 525 under variant 0 and 545 under variant 1.
    HudVariant::Set(1);
    panel->SetWeapon(7);
    EXPECT_EQ(panel->GetPattern(), 545);
    panel->SetAccessory(12);
    EXPECT_EQ(panel->GetPattern(), 572);
    panel->SetAccessory(13);
    EXPECT_EQ(panel->GetPattern(), 572);
    EXPECT_EQ(panel->GetKind(), cHudPicturePanel::kAccessory);
    panel->SetItem(70);
    EXPECT_EQ(panel->GetLayoutId(), 0x60bbd000u);
}

TEST_F(cPicturePanelTest, LoadsThePictureThenPlaysOut)
{
    auto* panel = dynamic_cast<cHudPicturePanel*>(HudWorkManager::Create(kPanelId, 30, -1));
    ASSERT_NE(panel, nullptr);
    panel->SetItem(3);
    // The picture element appears only after some updates. The limit of 6 turns a load that never
    // finishes into a failed assertion, not an endless loop.
    for (int i = 0; i < 6 && panel->GetPicture() == nullptr; ++i)
        panel->Update();
    ASSERT_NE(panel->GetPicture(), nullptr);
    EXPECT_EQ(panel->GetPicture()->GetPartPattern(10), 579);
    panel->BeginClose();
    for (int i = 0; i < cHudPicturePanel::kCloseFrames; ++i)
        panel->Update();
    EXPECT_EQ(panel->IsDead(), 1);
}

} // namespace
