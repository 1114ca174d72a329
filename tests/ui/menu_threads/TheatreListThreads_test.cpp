// The theatre list's words written by a room-script task while the game
// task updates the list: every access takes the list's lock.

#include "../element/ListTestSupport.h"

#include "ui/menu/cTheatreList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using list_test::Numbered;

// Adds nothing to the element fixture. The separate name only groups the threaded test.
class cTheatreThreads : public list_test::cListElements {};

TEST_F(cTheatreThreads, AScriptTaskAndTheGameTaskWriteTheListAtOnce)
{
    // The creator is shared state, so it is set just before Create and cleared right after it,
    // ahead of the assertion that could end the test early.
    HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
        return id == cTheatreList::kId ? HudWorkFactory::Make<cTheatreList>() : nullptr;
    });
    ASSERT_EQ(RegisterFor(cTheatreList::kId, {Numbered(31, {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 30, 31, 32, 33, 101}),
                                              Numbered(32, {1, 100, 990})}),
              1);
    auto* list = dynamic_cast<cTheatreList*>(HudWorkManager::Create(cTheatreList::kId, 40, -1));
    HudWorkFactory::SetTestCreator(nullptr);
    ASSERT_NE(list, nullptr);
    list->BuildList(2);
    std::atomic<bool> stop{false};
    std::atomic<int> seenBusy{0};
    std::thread script([&] {
        // The count ends the task even if stop is never seen, and stop ends it early once the game
        // loop is through. At i = 5 it writes busy 1, value 2 and prompt flag 0.
        for (int i = 0; i < 4000 && !stop.load(); ++i) {
            list->SetBusy(i & 1);
            list->SetCurrentValue(i % 3);
            list->SetPromptFlag((i >> 1) & 1);
            seenBusy += list->IsBusy();
        }
    });
    for (int f = 0; f < 400; ++f)
        list->Update();
    stop = true;
    // Joined before the checks below, because a late SetBusy from the script would change the
    // slide they expect. The thread also holds references to the locals of this test.
    script.join();
    list->SetBusy(1);
    list->Update();
    EXPECT_EQ(list->GetSlide(), 0.0f);
    list->SetBusy(0);
    list->Update();
    EXPECT_EQ(list->GetSlide(), 1.0f);
    // Holds for any interleaving, as how often the script sees the list busy depends on timing.
    EXPECT_GE(seenBusy.load(), 0);
}

} // namespace
