#pragma once
// Elements of the list tests on one layout file (kind 6, file 5): a list
// frame (scene 1: slot parts 1..7, arrows 100 and 101, scroll bar 300), a
// row (scene 2: parts 1, 2, 3 and digit parts 10..12), a cursor (scene 3:
// part 1), a row source (scene 4: parts 1..3) and a paged list frame
// (scene 5, as scene 1), made by a test creator; entries are 0x60038999.

#include "ElementTestSupport.h"

#include "ui/element/HudId.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"
#include "ui/element/cHudPagedList.h"
#include "ui/layout/cIdWorkBase.h"

#include <initializer_list>
#include <vector>

namespace list_test {

constexpr std::uint32_t kList = 0x60005001u, kRow = 0x60005002u, kCursor = 0x60005003u, kSource = 0x60005004u,
                        kPagedList = 0x60005005u, kEntry = 0x60038999u;
constexpr int kArrowUp = 100, kArrowDown = 101, kBar = 300;

// Nodes of these numbers, each with a pattern block.
inline fixtures::IddScene Numbered(std::uint32_t scene, const std::vector<int>& numbers)
{
    return fixtures::NumberedScene(scene, numbers, 0, true);
}
inline fixtures::IddScene Numbered(std::uint32_t scene, std::initializer_list<int> numbers)
{
    return Numbered(scene, std::vector<int>(numbers));
}

// One frame of the element with these menu words set for it.
inline void StepWith(cHudWork* w, std::uint32_t trigger = 0, std::uint32_t direction = 0)
{
    HudMenuTrigger = trigger;
    HudMenuDirection = direction;
    w->Update();
    HudMenuTrigger = 0;
    HudMenuDirection = 0;
}

class cTestList : public cHudList {
public:
    int Start() override { return Init(); }
};

class cTestPagedList : public cHudPagedList {
public:
    int Start() override { return Init(); }
};

inline cHudWork* MakeListClasses(std::uint32_t id)
{
    switch (id) {
    case kList:
        return HudWorkFactory::Make<cTestList>();
    case kRow:
        return HudWorkFactory::Make<cHudListItem>();
    case kCursor:
        return HudWorkFactory::Make<cHudCursor>();
    case kPagedList:
        return HudWorkFactory::Make<cTestPagedList>();
    default:
        return nullptr;
    }
}

class cListElements : public element_test::cElements {
protected:
    void SetUp() override
    {
        cElements::SetUp();
        HudWorkFactory::SetTestCreator(MakeListClasses);
        ASSERT_EQ(Register(element_test::kFile,
                           {Numbered(1, {1, 2, 3, 4, 5, 6, 7, kArrowUp, kArrowDown, kBar}),
                            Numbered(2, {1, 2, 3, 10, 11, 12}), Numbered(3, {1}), Numbered(4, {1, 2, 3}),
                            Numbered(5, {1, 2, 3, 4, 5, 6, 7, kArrowUp, kArrowDown, kBar})}),
                  1);
    }
    void TearDown() override
    {
        HudWorkFactory::SetTestCreator(nullptr);
        cElements::TearDown();
    }
    // The part's centred position as the layout step would leave it.
    static void Place(cHudWork* w, int part, float x, float y)
    {
        w->GetPart(part)->centredPosition = D3DXVECTOR4(x, y, 0, 1);
    }
    static void Press(std::uint32_t direction) { HudMenuDirection = direction; }
    // A layout of these scenes registered under the kind and file of `id`.
    int RegisterFor(std::uint32_t id, std::vector<fixtures::IddScene> scenes)
    {
        fixtures::IddSpec spec;
        spec.scenes = std::move(scenes);
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        return IdDataManager::RegisterData(HudId::GetDataKind(id), HudId::GetFileNumber(id), files.back()->data(),
                                           files.back()->size());
    }
    static bool Playing(cHudWork* w, int part)
    {
        return w->GetPart(part) != nullptr && w->GetPart(part)->playState.Has(IdPlayState::kPlaying);
    }
};

} // namespace list_test
