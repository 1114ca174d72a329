// The crumbling path gm0250-gm0258 and its sound holder gm025f: pillars
// breaking part by part, the platforms' countdowns and falls, gm0252's sink
// on the harder difficulties, the slab and the staged drops with their
// resets, the holder on its bone (a retired one silences the piece), and
// room 0x200's tower calls acting on the classes only.

#include "Gm02Fixture.h"

#include "gimmick/TowerGimmicks.h"
#include "gimmick/gm02/gm025Path.h"
#include "gimmick/gm02/gm02Gates.h"
#include "model/cModelMesh.h"
#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"

namespace {

using effectobj_test::cSoundLog;

// Builds each piece together with the holder its sounds go through, without the object manager.
// Tests then drive the piece with Frame and read the outcome from cSoundLog, the step and the
// position.
struct PathWithHolder : Gm02Test {
    // The piece with a holder made here and attached as CreateChildren does.
    template <class T>
    T* Piece(std::uint32_t id, std::vector<fixtures::DatMember> extra = {})
    {
        T* p = MakeSmall<T>(id, "other", true, std::move(extra));
        if (p == nullptr)
            return nullptr;
        auto* h = Make<gm025f>(gm025f::kId);
        if (h == nullptr || h->Init() != 1)
            return nullptr;
        // The two are tied in both directions: the piece finds its sound bank through the holder,
        // and the holder finds the bone to follow through its link.
        p->holder.Set(h);
        h->link.Attach(p, 1);
        return p;
    }
    static bool Shown(cGameObj& g, int mesh)
    {
        return (g.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0;
    }
    void TearDown() override
    {
        // The difficulty is global, so gm0252's test would otherwise change the setting for later
        // ones.
        gGameProgress.difficulty = 0;
        Gm02Test::TearDown();
    }
};

TEST_F(PathWithHolder, AVariant0PillarIsInvisibleAndEachPartBreaksOnceAsThePlayerComesNear)
{
    auto* p = Piece<gm0250>(gm0250::kId);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(Shown(*p, 0));
    EXPECT_FALSE(Shown(*p, 1));
    player.Position() = D3DXVECTOR4(50.0f, 0.0f, 0.0f, 1.0f);
    Frame(*p);
    EXPECT_EQ(cSoundLog::Count(0), 0) << "out of reach (10 for variant 0)";
    // The effect count is shared by the whole program, so the test looks at the difference.
    const int before = EspManager::EffectCallCount();
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
    // More frames than there are parts, so a part that broke twice would push the counts above 3.
    for (int i = 0; i < 5; ++i)
        Frame(*p);
    EXPECT_EQ(p->partBroken[0] + p->partBroken[1] + p->partBroken[2], 3);
    EXPECT_EQ(EspManager::EffectCallCount(), before + 3) << "one effect a part, never again";
    EXPECT_EQ(cSoundLog::Count(0), 3);
    ASSERT_FALSE(cSoundLog::plays.empty());
    EXPECT_EQ(cSoundLog::plays.back().bank, "gm025f");
    EXPECT_EQ(cSoundLog::plays.back().object, p) << "on the piece";
}

TEST_F(PathWithHolder, ThePillarsVariantShowsOnePartAndPresetBringsItBack)
{
    gm0253* p = MakeSmall<gm0253>(gm0253::kId, "xA05x", false);
    ASSERT_NE(p, nullptr);
    // Set between creation and Init, because Init picks the visible mesh and the parts that start
    // broken from it. Variant 2 leaves part 1 whole and marks 0 and 2 broken.
    p->variant = 2;
    ASSERT_EQ(p->Init(), 1);
    EXPECT_TRUE(Shown(*p, 1)) << "\"A05\" and mesh 1";
    EXPECT_EQ(p->partBroken[0], 1);
    EXPECT_EQ(p->partBroken[1], 0);
    EXPECT_EQ(p->partBroken[2], 1);
    EXPECT_EQ(p->TriggerDistance(), 17.2f);
    p->BreakPart(1);
    EXPECT_FALSE(Shown(*p, 1));
    p->Preset();
    EXPECT_TRUE(Shown(*p, 1));
    EXPECT_EQ(p->partBroken[1], 0);
    // Room 0x200's operation 1 is gm0250's preset.
    auto* q = MakeSmall<gm0250>(gm0250::kId);
    ASSERT_NE(q, nullptr);
    q->BreakPart(0);
    TowerGimmicks::StateOperation(q, 1);
    EXPECT_EQ(q->partBroken[0], 0);
}

TEST_F(PathWithHolder, ArmOnAnArmedPlatformChangesNothingAndTheCountdownRunsBelow0First)
{
    auto* p = Piece<gm0251>(gm0251::kId, {NamedMotion("gm0251_000", 30)});
    ASSERT_NE(p, nullptr);
    Frame(*p);
    Hw::cDebugCapture log;
    p->Arm(14.0f, 5.0f, 0.4f);
    EXPECT_TRUE(log.Contains("[gm0251] armed"));
    Frame(*p);
    Frame(*p);
    const float left = p->countdown;
    // A second call that took effect would cut the countdown to 3 and bring the fall forward.
    p->Arm(3.0f, 5.0f, 0.4f);
    EXPECT_EQ(p->countdown, left) << "armed already";
    EXPECT_EQ(p->IsShaking(), 1);
    // After two frames 13 is left. Fourteen more bring it to -1, since 0 does not end the wait,
    // and the cue plays on the fifteenth.
    const int frames = FramesUntil(*p, [&] { return cSoundLog::Count(10) > 0; });
    EXPECT_EQ(frames, 15) << "13 left, below 0 after 14 more, the fall the frame after";
    EXPECT_TRUE(log.Contains("[gm025f] cue 10"));
    EXPECT_EQ(p->IsShaking(), 0);
    FramesUntil(*p, [&] { return p->done != 0; });
    EXPECT_EQ(p->done, 1);
}

TEST_F(PathWithHolder, SteppedOnPlatforms0254And0255FallOnTheSecondUpdateAtHalfSpeed)
{
    for (std::uint32_t id : {gm0254::kId, gm0255::kId}) {
        SCOPED_TRACE(id);
        // The log is shared by both passes, and the checks below need it empty before the fall.
        cSoundLog::plays.clear();
        cPathPlatform* p = id == gm0254::kId ? static_cast<cPathPlatform*>(Piece<gm0254>(id, {NamedMotion("gm0254_000", 30)}))
                                             : Piece<gm0255>(id, {NamedMotion("gm0255_000", 30)});
        ASSERT_NE(p, nullptr);
        Frame(*p);
        // Standing on the platform is what arms it. The first frame after this arms it, the second
        // is silent and the third starts the fall.
        player.groundObject = p;
        Frame(*p);
        EXPECT_EQ(p->armed, 1);
        Frame(*p);
        EXPECT_TRUE(cSoundLog::plays.empty());
        Frame(*p);
        EXPECT_EQ(cSoundLog::plays.size(), 1u) << "falls on the second update after";
        EXPECT_NEAR(p->motion.GetSpeed(), 0.5f, 1e-6f);
        // Cleared so that the next pass does not start with the player still standing on the
        // previous platform.
        player.groundObject = nullptr;
    }
}

TEST_F(PathWithHolder, Gm0252SinksAndGoesOnlyOnDifficulty2OrMore)
{
    for (int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        gGameProgress.difficulty = difficulty;
        cSoundLog::plays.clear();
        auto* p = Piece<gm0252>(gm0252::kId, {NamedMotion("gm0252_000", 5)});
        ASSERT_NE(p, nullptr);
        const float y = p->Position().y;
        // Both difficulties reach done, but what follows differs: on 2 the piece plays cue 21,
        // sinks by more than 1 and goes inactive, while on 1 it stays active and does not sink.
        p->Arm(0.0f, 10.0f, 0.4f);
        FramesUntil(*p, [&] { return p->step >= 11; }, 200);
        EXPECT_EQ(p->done, 1);
        EXPECT_EQ(cSoundLog::Count(21), difficulty >= 2 ? 1 : 0);
        EXPECT_EQ(p->Position().y < y - 1.0f, difficulty >= 2) << p->Position().y;
        EXPECT_EQ(p->IsActive(), difficulty >= 2 ? 0 : 1);
    }
    gGameProgress.difficulty = 1;
    auto* q = Piece<gm0252>(gm0252::kId, {NamedMotion("gm0252_000", 5)});
    ASSERT_NE(q, nullptr);
    // Jumps straight to the end state without playing the fall. The difficulty is read at the call
    // and not kept from Init: the same object ends in step 7 on 1 and in step 11 on 2.
    q->SetFallen();
    EXPECT_EQ(q->step, 7) << "left at its last pose";
    EXPECT_EQ(q->IsActive(), 1);
    gGameProgress.difficulty = 2;
    q->SetFallen();
    EXPECT_EQ(q->step, 11);
    EXPECT_EQ(q->IsActive(), 0);
}

TEST_F(PathWithHolder, TheHolderFollowsItsBoneStaysInactiveAndARetiredHolderSilencesThePiece)
{
    auto* p = Piece<gm0256>(gm0256::kId);
    ASSERT_NE(p, nullptr);
    gm025f* h = p->Holder();
    ASSERT_NE(h, nullptr);
    p->Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
    // The holder copies the bone's world matrix, so the matrices have to be brought up to the new
    // position before its frame runs.
    p->UpdateMatrices();
    Frame(*h);
    const cModelNode* bone = p->GetBone(1);
    EXPECT_EQ(h->Position().x, bone->world._41);
    EXPECT_EQ(h->Position().y, bone->world._42);
    EXPECT_EQ(h->IsActive(), 0);
    // Holder() returns null once the holder is retired, although the piece never cleared it
    // itself. The break still happens and just plays no cue.
    h->Retire();
    EXPECT_EQ(p->Holder(), nullptr);
    p->Break();
    EXPECT_EQ(cSoundLog::Count(60), 0) << "silent";
    EXPECT_EQ(p->broken, 1);
    EXPECT_EQ(p->IsActive(), 0);
    p->Break();
    p->Reset();
    // One Reset is enough after two calls to Break.
    EXPECT_EQ(p->broken, 0);
    EXPECT_EQ(p->IsActive(), 1);
}

TEST_F(PathWithHolder, TheStagedDropsWaitForStartThenContinueAndResetBringsThemHome)
{
    auto* a = Piece<gm0257>(gm0257::kId, {NamedMotion("gm0257_000", 4)});
    auto* b = Piece<gm0258>(gm0258::kId, {NamedMotion("gm0258_000", 4), NamedMotion("gm0258_001", 4)});
    ASSERT_TRUE(a && b);
    const D3DXVECTOR4 home = a->Position();
    for (int i = 0; i < 5; ++i) {
        Frame(*a);
        Frame(*b);
    }
    // Five frames without the start word leave it waiting in step 1.
    EXPECT_EQ(a->step, 1);
    // The first word starts the drop and the second lets it continue. With (1, 0) the pieces play
    // their 4-frame motion and cue, then hold in step 5 at their old height, however many of the
    // 40 frames are left.
    TowerGimmicks::SwitchWords(a, 1, 0);
    TowerGimmicks::SwitchWords(b, 1, 0);
    for (int i = 0; i < 40; ++i) {
        Frame(*a);
        Frame(*b);
    }
    EXPECT_EQ(a->step, 5) << "waits for the continue word";
    EXPECT_EQ(b->step, 5);
    EXPECT_EQ(cSoundLog::Count(70) + cSoundLog::Count(80), 2);
    EXPECT_EQ(a->Position().y, home.y);
    // The continue word releases the second stage, which brings the next cue and the real loss of
    // height.
    TowerGimmicks::SwitchWords(a, 1, 1);
    TowerGimmicks::SwitchWords(b, 1, 1);
    for (int i = 0; i < 80; ++i) {
        Frame(*a);
        Frame(*b);
    }
    EXPECT_EQ(cSoundLog::Count(71) + cSoundLog::Count(81), 2);
    EXPECT_LT(a->Position().y, home.y - 1.0f);
    EXPECT_GE(b->step, 11);
    TowerGimmicks::SwitchReset(a);
    EXPECT_EQ(a->Position().y, home.y);
    // The reset clears both words as well. A start word left set would send the piece off again on
    // its next frame.
    EXPECT_EQ(a->start + a->cont, 0);
    EXPECT_EQ(a->step, 0);
}

TEST_F(PathWithHolder, TheTowerCallsActOnTheClassesOnlyAndKeepTheirLogLines)
{
    auto* gate = MakeSmall<gm0204>(gm0204::kId);
    auto* floor = Piece<gm0251>(gm0251::kId, {NamedMotion("gm0251_000", 5)});
    auto* other = MakeSmall<gm021b>(gm021b::kId);
    ASSERT_TRUE(gate && floor && other);
    Hw::cDebugCapture log;
    // Operation 2 puts the gate in its raised state at once; no frame is run between these calls.
    TowerGimmicks::StateOperation(gate, 2);
    EXPECT_EQ(gate->action, gm0204::kRaised);
    TowerGimmicks::DoorClose(gate);
    EXPECT_EQ(gate->action, gm0204::kLowering);
    TowerGimmicks::DoorOpenState(gate, 0);
    EXPECT_EQ(gate->GetRaiseRatio(), 0.0f);
    EXPECT_TRUE(log.Contains("[50204] state operation 2"));
    EXPECT_TRUE(log.Contains("[50204] close"));
    TowerGimmicks::FloorBreak(floor, 14, 5, 0.4f);
    EXPECT_EQ(floor->armed, 1);
    EXPECT_EQ(floor->countdown, 14.0f);
    // Calls meant for another class leave the hinge alone.
    TowerGimmicks::DoorClose(other);
    TowerGimmicks::FloorBreak(other, 14, 5, 0.4f);
    TowerGimmicks::SwitchReset(other);
    EXPECT_EQ(other->action, gm021b::kClosed);
    EXPECT_EQ(other->step, 0);
    // StateOperation does serve the hinge, so the calls above left it closed because they do not
    // act on its class, not because it cannot move.
    TowerGimmicks::StateOperation(other, 2);
    EXPECT_EQ(other->action, gm021b::kOpen);
}

TEST_F(PathWithHolder, ThePiecesReleaseRetiresItsHolder)
{
    auto* p = Piece<gm0257>(gm0257::kId);
    ASSERT_NE(p, nullptr);
    // Taken before Release, which empties the piece's handle. The holder is retired and not yet
    // destroyed at that point, so the pointer can still be asked.
    cObj* h = p->holder.Get();
    ASSERT_NE(h, nullptr);
    p->Release();
    EXPECT_TRUE(h->IsRetired());
    EXPECT_EQ(p->holder.Get(), nullptr);
}

} // namespace
