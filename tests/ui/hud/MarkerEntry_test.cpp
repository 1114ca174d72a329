// The object marker's element on a one-part fixture layout: it is made at
// Init, left alone once its object is retired, and closed after its frames.

#include "ui/element/ListTestSupport.h"

#include "obj/cObj.h"
#include "ui/MarkerEntry.h"

#include <gtest/gtest.h>

namespace {

// Runs a cMarkerEntry through Init, Update and ReleaseElement on a registered layout and checks
// how long its element lives. Init makes the element, and Update then decides whether it stays.
class cMarkerElementTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cMarkerEntry::kElementId, {list_test::Numbered(55, {1})}), 1);
    }
};

TEST_F(cMarkerElementTest, ARetiredOwnerFinishesWithoutMovingTheElement)
{
    cObj owner;
    cMarkerEntry marker{};
    marker.Init(&owner, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 100);
    ASSERT_NE(marker.element, nullptr);
    const D3DXVECTOR4 sentinel(7.0f, 7.0f, 0.0f, 1.0f);
    // The sentinel differs from the position given to Init, so an Update that still moved the
    // element would change the coordinates read back below.
    marker.element->SetPartPosition(cMarkerEntry::kMarkPart, sentinel);
    owner.Retire();
    marker.Update();
    EXPECT_NE(marker.flags & cMarkerEntry::kDead, 0u);
    const D3DXVECTOR4 at = marker.element->GetPartBasePosition(cMarkerEntry::kMarkPart);
    EXPECT_EQ(at.x, sentinel.x);
    EXPECT_EQ(at.y, sentinel.y);
    marker.ReleaseElement();
    EXPECT_EQ(marker.element, nullptr);
}

TEST_F(cMarkerElementTest, TheElementClosesOnceItsFramesAreShown)
{
    cObj owner;
    cMarkerEntry marker{};
    marker.Init(&owner, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 2);
    // Kept apart because the entry clears its own pointer on the second Update, while IsDead must
    // still be asked of the element.
    cHudWork* element = marker.element;
    ASSERT_NE(element, nullptr);
    marker.Update();
    EXPECT_EQ(marker.element, element);
    marker.Update();
    EXPECT_EQ(marker.element, nullptr) << "closed after two frames";
    EXPECT_EQ(element->IsDead(), 1);
    EXPECT_EQ(marker.state, cMarkerEntry::kFinishing);
}

} // namespace
