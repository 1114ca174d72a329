// em0500's room 0x530 on GL (demodata --em0500-room over the demo folder):
// once the room's battle has placed and enabled the boss and its event A
// is over, its body is drawn, deep violet, round its trunk while it fights;
// with the room's pack placing no boss, nothing violet is drawn round the
// point it would have stood on.

#include "DemoGameGl.h"

#include "demodata/DemoEm0500Room.h"
#include "enemy/LabTowerWords.h"
#include "enemy/em0500.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "room/cR530.h"
#include "state/ProgressFlags.h"

#include <algorithm>
#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0500_room_gl {

// The patch round the trunk's bone at 1280 x 720, the passes of the frame
// loop to wait for the battle and then for the boss to leave its event and
// fight (the room's start events leave the play state and come back: the
// passes are counted, not the scene's frames), and the violet pixels asked
// for.
constexpr int kAround = 80;
constexpr int kBattleLimit = 900;
constexpr int kFightLimit = 1200;
constexpr int kLeastViolet = 300;
constexpr int kTrunkBone = 2;
// The passes of its fight looked at, and how often the picture is read.
constexpr int kReadFrames = 600, kReadEvery = 10;
// How high over its placement the boss hovers (the trunk's height).
constexpr float kTrunkHeight = 3.0f;

class DemoEm0500RoomGl : public demo_gl::DemoGameGl {
protected:
    DemoEm0500RoomGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    // Its texture's violet under any light: blue over red over green.
    static bool Violet(int r, int g, int b) { return b > r + 15 && r > g + 10; }
    // The program in the demo folder with the room's files over it (the
    // room's pack with or without the boss placed), on its settings.
    void StartRoom(bool withBoss)
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : demodata::DemoEm0500RoomFiles()) {
            if (f.path == demodata::kEm0500RoomPath)
                f.bytes = demodata::Em0500RoomPack(withBoss);
            files.push_back(std::move(f));
        }
        Start(files, demodata::kEm0500RoomSettingsName);
    }
    static em0500* Boss() { return dynamic_cast<em0500*>(ObjManager::FindByIdIndex(em0500::kId, 0)); }
};

TEST_F(DemoEm0500RoomGl, TheBossPlacedByTheRoomIsDrawnWhileItFights)
{
    StartRoom(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    // The battle task enables the boss placed by the room.
    // Its event A runs as the room's battle begins, or before.
    int frame = 1;
    em0500* e = nullptr;
    bool eventA = false;
    for (; frame < kBattleLimit; ++frame) {
        ASSERT_TRUE(Pass(false));
        e = Boss();
        eventA = eventA || (e != nullptr && e->action == em0500::kActEventA);
        if (e != nullptr && em0500::Battle().disabled == 0 && e->ArenaGimmick() != nullptr)
            break;
    }
    ASSERT_NE(e, nullptr) << "no boss by frame " << frame;
    ASSERT_EQ(em0500::Battle().disabled, 0) << "the battle did not enable the boss";
    ASSERT_NE(e->ArenaGimmick(), nullptr) << "the boss has no arena machine";
    // Event A over, the boss in a move or an attack of its own.
    const auto fighting = [&] {
        return e->action >= em0500::kActApproach && e->action <= em0500::kActCeilingAttack &&
               e->action != em0500::kActPlayerOnBody;
    };
    for (const int until = frame + kFightLimit; frame < until && !(eventA && fighting()); ++frame) {
        eventA = eventA || e->action == em0500::kActEventA;
        ASSERT_TRUE(Pass());
    }
    ASSERT_TRUE(eventA) << "no event A";
    ASSERT_TRUE(fighting()) << "the boss did not fight by frame " << frame << " (action " << e->action << ")";
    // The most violet round the trunk over the frames it fights, read
    // every kReadEvery passes (a frame where the player stands in front
    // of it hides it).
    int violet = -1, best = -1;
    D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
    for (const int until = frame + kReadFrames; frame < until && violet < ScaledCount(kLeastViolet); ++frame) {
        ASSERT_TRUE(Pass());
        if (frame % kReadEvery != 0 || !fighting())
            continue;
        const cModelNode* trunk = e->GetBone(kTrunkBone);
        ASSERT_NE(trunk, nullptr);
        at = D3DXVECTOR3(trunk->world._41, trunk->world._42, trunk->world._43);
        violet = PixelsAround(Presented(), at, kAround, Violet);
        best = std::max(best, violet);
    }
    std::printf("room 0x530's em0500 in action %d at (%.1f, %.1f, %.1f), frame %d: %d violet pixels round it\n",
                static_cast<int>(e->action), static_cast<double>(at.x), static_cast<double>(at.y),
                static_cast<double>(at.z), frame, best);
    violet = best;
    EXPECT_GE(violet, ScaledCount(kLeastViolet));
}

TEST_F(DemoEm0500RoomGl, WithoutTheBossPlacedNothingVioletIsDrawnWhereItWouldStand)
{
    StartRoom(false);
    if (IsSkipped() || HasFatalFailure())
        return;
    // As long as the room takes to place and enable a boss.
    const int frames = kBattleLimit;
    for (int frame = 1; frame <= frames; ++frame)
        ASSERT_TRUE(Pass(frame + kDrawnBeforeRead > frames));
    EXPECT_EQ(IsProgressFlagSet(cR530::kBattleBegin), 1) << "the battle did not begin";
    EXPECT_EQ(Boss(), nullptr);
    const D3DXVECTOR3 at(demodata::kEm0500RoomBossAt[0], demodata::kEm0500RoomBossAt[1] + kTrunkHeight,
                         demodata::kEm0500RoomBossAt[2]);
    const int violet = PixelsAround(Presented(), at, kAround, Violet);
    std::printf("room 0x530 without its boss, frame %d: %d violet pixels round (%.1f, %.1f, %.1f)\n", frames, violet,
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
    EXPECT_EQ(violet, 0);
}

} // namespace em0500_room_gl
