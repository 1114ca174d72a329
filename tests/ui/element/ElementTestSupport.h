#pragma once
// Elements over layouts registered from memory: the layout object manager
// of the layout tests, the element manager started on its heap, and an
// element id whose layout is kind 6 (eSub), file 5, scene 1.

#include "../layout/WorkManagerTestSupport.h"

#include "ui/element/HudFacadeState.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

namespace element_test {

// Kind 6 (eSub), file 5, scene 1.
constexpr std::uint32_t kElement = 0x60005001u;
constexpr int kFile = 5;

// n root nodes 1..n, each with a pattern block (pattern 0, first cell 0).
inline fixtures::IddScene Parts(int n)
{
    fixtures::IddScene s = manager_test::Roots(1, n);
    for (fixtures::IddNode& node : s.nodes)
        node.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{}.Image();
    return s;
}

class cElements : public manager_test::cManager {
protected:
    void SetUp() override
    {
        cManager::SetUp();
        HudMenuInputReset();
        // The facade's slots name no element of an earlier test's manager.
        HudFacadeState::Get().ClearSlots();
        ASSERT_EQ(HudWorkManager::Startup(), 1);
    }
    void TearDown() override
    {
        // The manager's shutdown frees every element the slots name.
        HudFacadeState::Get().ClearSlots();
        HudWorkManager::Shutdown();
        HudMenuInputReset();
        cManager::TearDown();
    }
    // The element's layout: a scene of n parts.
    void AddLayout(int n) { ASSERT_EQ(Register(kFile, {Parts(n)}), 1); }
};

} // namespace element_test
