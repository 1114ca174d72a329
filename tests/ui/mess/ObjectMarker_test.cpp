// The object markers' operations over the scene's marker list, with the
// marker element's layout registered: a marker per owner, the remove bit
// by owner, the play mode of the open markers' elements.

#include "ui/element/ListTestSupport.h"

#include "hw/memory/HwHeap.h"
#include "obj/cObj.h"
#include "state/GameProgress.h"
#include "ui/ObjectMarkerList.h"
#include "ui/MarkerEntry.h"
#include "ui/element/HudId.h"
#include "ui/layout/IdPlayState.h"
#include "ui/mess/ObjectMarker.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

class ObjectMarkerTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cMarkerEntry::kElementId, {Numbered(HudId::DecodeScene(cMarkerEntry::kElementId), {1})}),
                  1);
        ASSERT_EQ(ObjectMarkerList::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        savedOptions = gGameProgress.optionsE;
        // The chapter marked.
        gGameProgress.optionsE = 0x40000000u | 0x80000000u;
    }
    void TearDown() override
    {
        ObjectMarkerList::ClearAll();
        ObjectMarkerList::Shutdown();
        gGameProgress.optionsE = savedOptions;
        cListElements::TearDown();
    }
    static bool Plays(const cHudWork* w)
    {
        return w != nullptr && w->GetPart(cMarkerEntry::kMarkPart) != nullptr &&
               w->GetPart(cMarkerEntry::kMarkPart)->playState.Has(IdPlayState::kPlaying);
    }
    std::uint32_t savedOptions = 0;
};

TEST_F(ObjectMarkerTest, RemoveByOwnerClosesThatOwnersMarkersAndPlayAllReachesTheOpenOnes)
{
    cObj owners[2];
    const D3DXVECTOR4 offset(0, 1, 0, 1);
    EXPECT_EQ(ObjectMarker::HasAny(), 0);
    ASSERT_EQ(ObjectMarker::Add(&owners[0], offset, 100), 1);
    ASSERT_EQ(ObjectMarker::Add(&owners[0], offset, 100), 1);
    ASSERT_EQ(ObjectMarker::Add(&owners[1], offset, 100), 1);
    EXPECT_EQ(ObjectMarker::HasAny(), 1);
    ObjectMarker::RemoveByOwner(&owners[0]);
    EXPECT_EQ(ObjectMarkerList::CountForObject(&owners[0]), 2) << "marked, not yet gone";

    // Stopped: only the marker that is not being removed stops.
    std::vector<cHudWork*> elements;
    for (int i = 0; i < HudWorkManager::GetCount(); ++i)
        if (cHudWork* w = HudWorkManager::GetAt(i); w != nullptr && w->GetHudId() == cMarkerEntry::kElementId)
            elements.push_back(w);
    ASSERT_EQ(elements.size(), 3u);
    for (cHudWork* w : elements)
        ASSERT_TRUE(Plays(w));
    ObjectMarker::PlayAll(cHudWork::kStop);
    EXPECT_EQ(Plays(elements[0]), true) << "the removed owner's markers are left";
    EXPECT_EQ(Plays(elements[1]), true);
    EXPECT_EQ(Plays(elements[2]), false);
    ObjectMarker::PlayAll(cHudWork::kPlay);
    EXPECT_EQ(Plays(elements[2]), true);

    // The remove bit finishes them in one frame; they go in the next.
    ObjectMarkerList::Update();
    ObjectMarkerList::Update();
    EXPECT_EQ(ObjectMarkerList::CountForObject(&owners[0]), 0) << "the remove bit closes them";
    EXPECT_EQ(ObjectMarkerList::CountForObject(&owners[1]), 1);
    ObjectMarkerList::ClearAll();
    EXPECT_EQ(ObjectMarker::HasAny(), 0);
}

} // namespace
