// em0400's phases with its pods and head pieces updated on five workers,
// through the burrow lunge, the heavy reaction (pods revived by command),
// the wall stage's entry and sequences and the ride, with pieces retired
// under it at some frames: every write into another object is queued.

#include "enemy/em0400/Em0400World.h"

#include "hit/cColliderSet.h"
#include "hw/thread/HwThreadSlot.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using em0400test::cEm0400World;
using em0400test::Em0400Made;

void OnFive(const std::vector<cGameObj*>& pieces, bool post)
{
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w)
        workers.emplace_back([&pieces, w, post] {
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
            for (std::size_t i = static_cast<std::size_t>(w); i < pieces.size(); i += 5)
                if (pieces[i] != nullptr && !pieces[i]->IsRetired())
                    post ? pieces[i]->PostUpdate() : pieces[i]->Update();
        });
    for (std::thread& w : workers)
        w.join();
}

TEST_F(Em0400Made, ThePiecesRunOnFiveWorkersThroughTheLungeTheReactionTheWallAndTheRide)
{
    ASSERT_EQ(cColliderSet::Startup(nullptr), 1);
    std::vector<cGameObj*> pieces;
    for (int k = 0; k < em0400::kParts; ++k)
        pieces.push_back(boss->Part(k));
    pieces.push_back(cEm0400World::Head(*boss));
    pieces.push_back(cEm0400World::Face(*boss));
    boss->decisionDelay = 100000.0f;
    int frames = 0;
    for (const int action : {em0400::kActBurrowLunge, em0400::kActDamage, em0400::kActWallEntry,
                             em0400::kActMotion13c, em0400::kActRidden}) {
        if (action == em0400::kActWallEntry)
            boss->EnterWallPhase(1);
        else
            boss->StartAction(action);
        for (int f = 0; f < 90; ++f, ++frames) {
            boss->PreUpdate();
            boss->Update();
            OnFive(pieces, false);
            boss->PostUpdate();
            OnFive(pieces, true);
            boss->SerialUpdate();
            if (frames == 200)
                if (cGameObj* face = cEm0400World::Face(*boss))
                    face->Retire();
            if (frames == 300)
                if (em0404* pod = boss->Part(3))
                    pod->Retire();
        }
    }
    EXPECT_EQ(frames, 450);
    EXPECT_EQ(boss->wallPhase, 1);
    boss->RemovePlatformCollider();
    cColliderSet::Shutdown();
}

} // namespace
