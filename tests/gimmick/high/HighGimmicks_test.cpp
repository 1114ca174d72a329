// The small classes of ids gm0a00 and above: gm0a00's commands (a table of
// the numbers that start effects and those that do nothing), the pot
// gm7f02 breaking, paying out, keeping away while the player is near and
// coming back, gm7f0c's swing counters, gm7f05's take test and the sign
// gm0b00's faces.

#include "CameraView.h"
#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "gimmick/high/gm7f04.h"
#include "gimmick/high/HighCostume.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "model/cCloth.h"
#include "gimmick/high/gm0a00.h"
#include "gimmick/high/gm1000.h"
#include "gimmick/high/gm1003.h"
#include "gimmick/high/gm1101.h"
#include "gimmick/high/gm7000.h"
#include "gimmick/high/gm7001.h"
#include "gimmick/high/gm7f00.h"
#include "gimmick/high/gm7f01.h"
#include "gimmick/high/gm7f08.h"
#include "gimmick/high/gm7f09.h"
#include "gimmick/high/gmf000.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/ObjSoundPort.h"
#include "obj/cMarkerTable.h"
#include "obj/cObjList.h"
#include "model/cModelMesh.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjClass.h"
#include "gimmick/high/gm0b00.h"
#include "gimmick/high/gm7f02.h"
#include "gimmick/high/gm7f05.h"
#include "gimmick/high/gm7f0c.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cExpressionCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds single objects from small packs, steps them by frames or strikes their hit volumes, and
// compares their state, debug lines and queued player commands with worked values. This fixture
// adds the line log, the placeholder model and the counting helpers to the base world; the row
// fixture further down derives from it and adds models with many meshes. Much of what the objects
// read is global: the costume number, room, flags, camera, sound port and marker table. The
// costume number is restored in TearDown, while the room, the flags and the sound port are put
// back by the tests that change them.
struct HighGimmickTest : SmallGimmickTest {
    // Gathers lines over the whole test, so Count gives totals: a count of 1 also proves that a
    // message was not repeated.
    small_gimmick::cDebugLines log;
    // The cloth tests overwrite the costume number and leave it to TearDown to restore.
    int savedVariant = 0;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        savedVariant = gGameProgress.variant;
    }
    void TearDown() override
    {
        gGameProgress.variant = savedVariant;
        // Stopped before the base TearDown, and only when a test asked for it.
        if (placeholderOn)
            placeholder.Stop();
        SmallGimmickTest::TearDown();
    }
    // The core pack's placeholder model, registered until the test ends.
    void UsePlaceholder()
    {
        // A second call does nothing, so the placeholder is not added twice.
        if (placeholderOn)
            return;
        placeholder.Start();
        placeholder.AddPlaceholder(wmb.bytes, bank.bytes);
        placeholderOn = true;
    }
    // How often the object stands in the target list.
    static int TargetEntries(const cObj* o)
    {
        // Counts instead of stopping at the first match, so an expected 1 also rules out an object
        // registered twice.
        int n = 0;
        for (int i = 0; i < TargetManager::Count(); ++i)
            n += TargetManager::Entry(i) == o ? 1 : 0;
        return n;
    }
    gimmicktest::cNamedPacks placeholder;
    bool placeholderOn = false;
    int Count(const std::string& needle) const { return log.Count(needle); }
    // The player's queued commands of that number (taken off the queue).
    int PlayerCommands(std::int32_t command, std::int32_t* value = nullptr)
    {
        // Carries the search number in and the results out through the drain's context pointer,
        // since the visitor captures nothing. With no match both n and value stay 0; with several,
        // value is that of the last one.
        struct Seen {
            std::int32_t command;
            int n = 0;
            std::int32_t value = 0;
        } seen{command};
        // Empties the queue whatever number is asked for, so a second call sees just the commands
        // queued since the first.
        ObjCommandQueue::Drain(
            player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                auto* s = static_cast<Seen*>(context);
                if (c.command == s->command) {
                    ++s->n;
                    s->value = c.value;
                }
            },
            &seen);
        if (value != nullptr)
            *value = seen.value;
        return seen.n;
    }
};

TEST_F(HighGimmickTest, TheEmittersCommandsStartOnTheirPartsAndOtherNumbersDoNothing)
{
    // Commands 0 to 44 bind the one handle of that number; 100 to 144 bind handles 0 up to command
    // - 100, so 100 binds one and 144 binds 45. The other rows sit just outside those ranges or
    // far beyond them and must bind nothing.
    const struct {
        int command;
        int handlesBound; // handles 0..n-1 bound to their parts; -1: only handle `only`
        int only;
    } cases[] = {{0, -1, 0}, {44, -1, 44}, {100, 1, 0}, {144, 45, 0}, {-1, 0, 0}, {45, 0, 0},
                 {99, 0, 0}, {145, 0, 0}, {255, 0, 0}, {300, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // A new object for each row, so bindings from an earlier command can't be mistaken for
        // this one's.
        auto* g = MakeSmall<gm0a00>(gm0a00::kId);
        ASSERT_NE(g, nullptr);
        g->SetSwitch(c.command);
        for (int i = 0; i < gm0a00::kHandles; ++i) {
            const EspHandle* h = g->Handle(i);
            ASSERT_NE(h, nullptr);
            const bool bound = (h->flags & EspHandle::kFlagPartNo) != 0;
            const bool expected = c.handlesBound < 0 ? i == c.only : i < c.handlesBound;
            EXPECT_EQ(bound, expected) << i;
            if (bound) {
                EXPECT_EQ(h->partNo, i);
            }
        }
    }
    auto* other = MakeSmall<gm0a00>(0x50a02);
    ASSERT_NE(other, nullptr);
    // Compared with its own earlier state, not with false: handle 10 may already be bound on this
    // id, and what counts is that the command changes nothing.
    const bool before = (other->Handle(10)->flags & EspHandle::kFlagPartNo) != 0;
    other->SetSwitch(10);
    EXPECT_EQ((other->Handle(10)->flags & EspHandle::kFlagPartNo) != 0, before) << "only gm0a00 takes commands";
}

TEST_F(HighGimmickTest, TheCostumeModeBandsTheCostumeNumber)
{
    // Values on both sides of each edge: 14 is the last of mode 0, 15 and 30 bound mode 1, and 31
    // starts mode 2.
    const struct {
        int costume, mode;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {30, 1}, {31, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CostumeModeOf(c.costume), c.mode) << c.costume;
}

TEST_F(HighGimmickTest, APotBreaksPaysOutAndComesBackOnlyOnceThePlayerIsFarAway)
{
    UsePlaceholder();
    auto* pot = MakeSmall<gm7f02>(gm7f02::kId);
    ASSERT_NE(pot, nullptr);
    pot->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    player.Position() = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    Frame(*pot);
    EXPECT_EQ(pot->step, gm7f02::kStepWhole);
    // A whole pot has hp 1, as the end of this test shows, and the blow leaves it at exactly 0,
    // not below.
    Strike(*pot, pot->Volume(), 1, 10);
    EXPECT_EQ(pot->busy, 1);
    EXPECT_EQ(pot->hp, 0);
    EXPECT_EQ(Count("[gm7f02] broken drop 1900"), 1);
    EXPECT_EQ(pot->IsActive(), 0);
    // The first wait: the player within 5 gets its reward timer.
    for (int i = 0; i < 30; ++i)
        Frame(*pot);
    std::int32_t value = 0;
    // Reading the command also takes it off the queue. The player still stands 3 away here, inside
    // the reward distance.
    EXPECT_EQ(PlayerCommands(kPlayerRewardTimer, &value), 1);
    EXPECT_EQ(value, 600);
    // The player stays within 17: it never comes back.
    player.Position() = D3DXVECTOR4(16.9f, 0.0f, 0.0f, 1.0f);
    // Far longer than the wait itself: the collision test below sees a pot with a distant player
    // whole again within 400 frames, so here it is the distance that holds it back.
    for (int i = 0; i < 600; ++i)
        Frame(*pot);
    EXPECT_EQ(pot->step, gm7f02::kStepAway);
    EXPECT_EQ(pot->busy, 1);
    // Past 17 a single frame is enough, so the distance is tested again on each frame once the
    // wait is over.
    player.Position() = D3DXVECTOR4(17.5f, 0.0f, 0.0f, 1.0f);
    Frame(*pot);
    EXPECT_EQ(pot->step, gm7f02::kStepGrow);
    EXPECT_EQ(pot->IsActive(), 1);
    // Growing back takes at most 30 frames and must end at scale 1 exactly, with hp and the busy
    // mark reset so that the pot can be broken again.
    for (int i = 0; i < 30; ++i)
        Frame(*pot);
    EXPECT_EQ(pot->step, gm7f02::kStepWhole);
    EXPECT_EQ(pot->busy, 0);
    EXPECT_EQ(pot->hp, 1);
    EXPECT_FLOAT_EQ(pot->Scale().x, 1.0f);
    EXPECT_EQ(Count("[gm7f02] back"), 1);
}

TEST_F(HighGimmickTest, APotBrokenFarFromThePlayerGivesNoReward)
{
    UsePlaceholder();
    auto* pot = MakeSmall<gm7f02>(gm7f02::kId);
    ASSERT_NE(pot, nullptr);
    player.Position() = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    Strike(*pot, pot->Volume(), 1, 10);
    // One frame more than the pot test above needs to get its reward, so a missing command means
    // refused, not late.
    for (int i = 0; i < 31; ++i)
        Frame(*pot);
    EXPECT_EQ(PlayerCommands(kPlayerRewardTimer), 0);
}

TEST_F(HighGimmickTest, APotRewardsWithin8OnlyWhileItIsOnTheScreen)
{
    UsePlaceholder();
    CameraManager::Init();
    CameraManager::SetCurrent(0);
    // The eye stands at the player's position looking along +z, so one distance and two angles
    // describe a pot for both the distance test and the screen test.
    CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0.0f, 0.0f, -5.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f),
                                            D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    // Pins the aspect to the screen's own ratio, on which the sideways half angle depends:
    // atan(tan 25 x 16/9) is about 39.7 degrees when the screen is 16 to 9.
    CameraManager::GetCamera(0)->fixedAspect = 1;
    CameraManager::GetCamera(0)->aspect = CameraConst::kScreenWidth / CameraConst::kScreenHeight;
    CameraManager::GetCamera(0)->UpdateView();
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -5.0f, 1.0f);
    // 7 from the player and the eye; the screen's half angles are 25
    // degrees up and about 39.7 across.
    const float kDeg = 0.017453292f;
    // Each axis has an angle inside the screen's edge and one outside: 20 and 30 around 25 upward,
    // 38 and 42 around 39.7 across. All pots are 7 away, beyond the 5 that sufficed without a view
    // and within the 8, so the screen decides.
    const struct {
        float up, across;
        int rewarded;
    } cases[] = {{0.0f, 0.0f, 1}, {20.0f, 0.0f, 1}, {30.0f, 0.0f, 0}, {0.0f, 38.0f, 1}, {0.0f, 42.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.up << " " << c.across);
        auto* pot = MakeSmall<gm7f02>(gm7f02::kId);
        ASSERT_NE(pot, nullptr);
        // Turns the angles into a point 7 from the eye. For 38 across and 0 up that is x = 7 x
        // 0.616 = 4.31 and z = 7 x 0.788 - 5 = 0.52; the -5 is the eye's own z.
        pot->Position() = D3DXVECTOR4(7.0f * std::sin(c.across * kDeg) * std::cos(c.up * kDeg),
                                      7.0f * std::sin(c.up * kDeg),
                                      7.0f * std::cos(c.across * kDeg) * std::cos(c.up * kDeg) - 5.0f, 1.0f);
        Strike(*pot, pot->Volume(), 1, 10);
        for (int i = 0; i < 30; ++i)
            Frame(*pot);
        // Draining here also empties the queue for the next row, so rewards do not add up over the
        // cases.
        EXPECT_EQ(PlayerCommands(kPlayerRewardTimer), c.rewarded);
    }
    CameraManager::Release();
}

TEST_F(HighGimmickTest, APotPaysOutOnceAsAnyObjectDoes)
{
    UsePlaceholder();
    auto* pot = MakeSmall<gm7f02>(gm7f02::kId);
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->currencyDropped, 0);
    // At 100 the player is out of reach of the reward timer, yet the drop word must still be set:
    // the two payments are separate.
    player.Position() = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    Strike(*pot, pot->Volume(), 1, 10);
    // The drop's once-per-object word: a pot back whole and broken again
    // drops nothing more.
    EXPECT_EQ(pot->currencyDropped, 1);
}

TEST_F(HighGimmickTest, ABrokenPotsCollisionIsOffUntilItIsBack)
{
    UsePlaceholder();
    auto* pot = MakeSmall<gm7f02>(gm7f02::kId);
    ASSERT_NE(pot, nullptr);
    ASSERT_NE(pot->colMesh, nullptr);
    // Reads the flag anew at each call, so the same lambda serves before, during and after the
    // break.
    auto off = [&] { return (pot->colMesh->GetFlags() & cHitScr::kDisabled) != 0; };
    EXPECT_FALSE(off());
    player.Position() = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    Strike(*pot, pot->Volume(), 1, 10);
    EXPECT_TRUE(off()) << "the broken pot does not collide";
    int frames = 0;
    // The flag is tested before each frame, so the frame that makes the pot whole must also switch
    // the collision on again. The limit of 400 keeps a pot that never returns from hanging the
    // test.
    while (pot->step != gm7f02::kStepWhole && frames++ < 400) {
        EXPECT_TRUE(off());
        Frame(*pot);
    }
    EXPECT_EQ(pot->step, gm7f02::kStepWhole);
    EXPECT_FALSE(off()) << "back whole, it collides again";
}

TEST_F(HighGimmickTest, APotsMeshesFadeTowardTheirDistanceFromTheSightOverTheirReach)
{
    const D3DXVECTOR3 head(0.0f, 0.0f, -10.0f), eye(0.0f, 0.0f, 10.0f);
    // The sight runs along z through the origin, so x is the distance from it. The rows fit x /
    // (radius x 1.3), held between 0.3 and 1: 0.65 gives 0.5, while 0.26 gives 0.2 and is raised
    // to 0.3. A radius of 0 gives 1, with no division by zero.
    const struct {
        float x, radius, target;
    } cases[] = {{0.0f, 1.0f, 0.3f}, {0.26f, 1.0f, 0.3f}, {0.65f, 1.0f, 0.5f},
                 {1.04f, 1.0f, 0.8f}, {1.3f, 1.0f, 1.0f}, {2.6f, 2.0f, 1.0f}, {0.5f, 0.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ObjOcclusionFade::ReachTarget(D3DXVECTOR3(c.x, 0.0f, 0.0f), c.radius, head, eye, 1.3f, 0.3f),
                    c.target, 1e-5f)
            << c.x << " " << c.radius;
    // The pot's own mesh, half its reach beside the sight from the
    // player's head (1.3 above its root) to the eye.
    UsePlaceholder();
    auto* pot = MakeSmall<gm7f02>(gm7f02::kId);
    ASSERT_NE(pot, nullptr);
    pot->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    pot->UpdateMatrices();
    cModelMesh* mesh = pot->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    // With a radius of 0 the offset below would vanish and the target would be 1, so the half
    // reach case would test nothing.
    ASSERT_GT(mesh->GetRadius(), 0.0f);
    const D3DXVECTOR3 c = mesh->GetSphereCentre();
    // Half of the reach, radius x 1.3, which makes the expected alpha 0.5 for a mesh of any size.
    const float off = mesh->GetRadius() * 1.3f * 0.5f;
    // The root goes 1.3 below the mesh centre so that the head is level with it; the line from
    // head to eye then passes the centre at exactly `off`.
    player.Position() = D3DXVECTOR4(c.x + off, c.y - 1.3f, c.z - 10.0f, 1.0f);
    player.UpdateMatrices();
    effectobj_test::cCameraFixture camera;
    camera.Look(D3DXVECTOR4(c.x + off, c.y, c.z + 10.0f, 1.0f), D3DXVECTOR4(c.x + off, c.y, c.z, 1.0f));
    // The alpha moves toward its target by steps, so it gets 40 updates to settle before it is
    // compared.
    for (int i = 0; i < 40; ++i)
        pot->UpdateFade();
    EXPECT_NEAR(mesh->GetFadeAlpha(), 0.5f, 1e-4f);
    // Player and camera move aside together: moving one alone would slant the sight instead of
    // shifting it clear of the mesh.
    player.Position() = D3DXVECTOR4(c.x + 50.0f, c.y - 1.3f, c.z - 10.0f, 1.0f);
    player.UpdateMatrices();
    camera.Look(D3DXVECTOR4(c.x + 50.0f, c.y, c.z + 10.0f, 1.0f), D3DXVECTOR4(c.x + 50.0f, c.y, c.z, 1.0f));
    for (int i = 0; i < 40; ++i)
        pot->UpdateFade();
    EXPECT_FLOAT_EQ(mesh->GetFadeAlpha(), 1.0f) << "clear of the sight it comes back";
}

TEST_F(HighGimmickTest, TheSwingsCountersWrapAtTheirPeriodsAndAnEventStillsIt)
{
    auto* s = MakeSmall<gm7f0c>(gm7f0c::kId);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->action, gm7f0c::kSwing);
    // The counter shows 184 after 184 frames and 0 after the next, so a full round is 185 frames.
    for (int i = 0; i < 184; ++i)
        Frame(*s);
    EXPECT_EQ(s->counters[0], 184);
    Frame(*s);
    EXPECT_EQ(s->counters[0], 0) << "a wraps after 184";
    // 185 frames have run by now, so these 621 bring the total to 806, the last value of the
    // second counter.
    for (int i = 0; i < 806 - 185; ++i)
        Frame(*s);
    EXPECT_EQ(s->counters[1], 806);
    Frame(*s);
    EXPECT_EQ(s->counters[1], 0) << "b wraps after 806";
    // Proves that the swing is not zero at this count without the event flag; otherwise the zeros
    // below would say nothing.
    EXPECT_NE(gm7f0c::SwingAngles(40, 0, 0).x, 0.0f);
    GameFlags::SetBits(2, GameFlags::kEventSoundSync);
    const D3DXVECTOR3 still = gm7f0c::SwingAngles(40, 100, 50);
    // Cleared before the checks, so the shared flag is back down whatever they find.
    GameFlags::ClearBits(2, GameFlags::kEventSoundSync);
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
    EXPECT_EQ(still.z, 0.0f);
}

// The cues played on objects, while it lives.
struct cCueLog {
    // Static because the port's lambda has no captures and can't reach an instance. Two logs alive
    // at once would share this list, and the constructor empties it.
    static inline std::vector<std::pair<std::string, int>> cues;
    // A copy of the whole port, set before the constructor body runs. The replacement starts from
    // it, so the other entries keep working, and the destructor puts it back.
    ObjSoundPort saved = GetObjSoundPort();
    cCueLog()
    {
        cues.clear();
        ObjSoundPort port = saved;
        port.playSeOnObject = [](const char* bank, std::int32_t cue, const cObj*, std::int32_t) -> std::uint32_t {
            cues.emplace_back(bank, cue);
            return 1;
        };
        SetObjSoundPort(port);
    }
    ~cCueLog() { SetObjSoundPort(saved); }
};

TEST_F(HighGimmickTest, TheSwingsThirdCounterWrapsAt322AndItsCuePlaysAt44And136InRoom120)
{
    const std::int32_t savedRoom = gGameProgress.checkpoint.areaRoom;
    // Remembered so that the flag is cleared at the end only if this test was the one to set it.
    const bool wasInRoom = GameFlags::Test(2, GameFlags::kInRoom);
    GameFlags::SetBits(2, GameFlags::kInRoom);
    // The second room differs by one and must stay silent, which ties the cue to the room and not
    // to the counters.
    const struct {
        int room, cues;
    } rooms[] = {{0x120, 2}, {0x121, 0}};
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.room);
        gGameProgress.checkpoint.areaRoom = r.room;
        // Hides the fixture's line log inside the loop. It starts empty for each room and gives
        // the port back when the round ends.
        cCueLog log;
        auto* s = MakeSmall<gm7f0c>(gm7f0c::kId);
        ASSERT_NE(s, nullptr);
        std::vector<int> at;
        // One full round of the first counter. Its value is taken before the frame runs, so 44 and
        // 136 are the counts with which the sounding frames begin.
        for (int i = 0; i < 185; ++i) {
            const std::size_t before = cCueLog::cues.size();
            const int a = s->counters[0];
            Frame(*s);
            if (cCueLog::cues.size() > before) {
                EXPECT_EQ(cCueLog::cues.back().first, "r12c");
                EXPECT_EQ(cCueLog::cues.back().second, 514);
                at.push_back(a);
            }
        }
        EXPECT_EQ(static_cast<int>(at.size()), r.cues);
        if (r.cues == 2) {
            EXPECT_EQ(at[0], 44);
            EXPECT_EQ(at[1], 136);
        }
        // 185 frames have run, so 137 more bring the third counter to 322; the frame after that
        // returns it to 0.
        for (int i = 185; i < 322; ++i)
            Frame(*s);
        EXPECT_EQ(s->counters[2], 322);
        Frame(*s);
        EXPECT_EQ(s->counters[2], 0) << "c wraps after 322";
    }
    gGameProgress.checkpoint.areaRoom = savedRoom;
    if (!wasInRoom)
        GameFlags::ClearBits(2, GameFlags::kInRoom);
}

TEST_F(HighGimmickTest, TheThrowableIsTakenOnlyUprightLevelAndNear)
{
    auto* t = MakeSmall<gm7f05>(gm7f05::kId);
    ASSERT_NE(t, nullptr);
    t->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    t->UpdateMatrices();
    // Rows come in pairs that change one thing across its limit: distance 3.4 and 3.6, height 0.19
    // and 0.21, and the y of the up vector 0.91 and 0.89. The other two conditions hold in each
    // row, so a refusal has one cause.
    const struct {
        D3DXVECTOR4 at;
        D3DXVECTOR3 up;
        int taken;
    } cases[] = {{{3.4f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 1},  {{3.6f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 0},
                 {{0.0f, 0.19f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 1}, {{0.0f, 0.21f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 0},
                 {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.91f, 0.41f}, 1}, {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.89f, 0.45f}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y << " " << c.up.y);
        EXPECT_EQ(t->CanBeTakenBy(c.at, c.up), c.taken);
    }
    t->SetAction(cObj::kModeNormal, 9, 0, 0);
    Frame(*t);
    EXPECT_EQ(t->action, gm7f05::kBurst) << "clamped to 0-3";
}

TEST_F(HighGimmickTest, TheSignShowsTheNextFaceOnEachHitWithOneCollisionBit)
{
    auto* s = MakeSmall<gm0b00>(gm0b00::kId);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->colMesh, nullptr);
    // Three faces in a ring: from 0 the hits give 1, 2, back to 0, then 1. The fourth hit shows
    // that the wrap leaves the sign working.
    for (int expected : {1, 2, 0, 1}) {
        Strike(*s, s->Volume(), 1, 10);
        // Ends the pause that a hit causes, so that it can't hold up the next strike in the loop.
        s->hitStopCounter = 0.0f;
        EXPECT_EQ(s->mode, expected);
        for (int bit = 0; bit < 3; ++bit)
            EXPECT_EQ(s->colMesh->IsGroupEnabled(bit) != 0, bit == expected) << bit;
    }
}

TEST_F(HighGimmickTest, TheSignIsInTheTargetList)
{
    auto* s = MakeSmall<gm0b00>(gm0b00::kId);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(TargetEntries(s), 1);
}

TEST_F(HighGimmickTest, TheSignSetsItsObjectFlags248EveryFrame)
{
    auto* s = MakeSmall<gm0b00>(gm0b00::kId);
    ASSERT_NE(s, nullptr);
    constexpr std::uint32_t kFlags = cObj::kFlagBodyPush | cObj::kFlagBackground | cObj::kFlagTargetable;
    EXPECT_EQ(s->flags.load() & kFlags, kFlags);
    // Takes the three flags away by hand; finding them again shows that PreUpdate sets them each
    // time and not just Init.
    s->flags.fetch_and(~kFlags);
    s->PreUpdate();
    EXPECT_EQ(s->flags.load() & kFlags, kFlags);
}

TEST_F(HighGimmickTest, TheStillModelsPackExpressionsDriveItsBones)
{
    // One record that puts the constant 7 on channel 0 of bone 1, which shows up as the bone's x
    // translation.
    fixtures::ExpRecordSpec r;
    r.bone = 1;
    r.channel = 0;
    r.program1 = {fixtures::ExpConst(ExpOperand::kAdd, 7.0f)};
    fixtures::ExpSpec spec;
    spec.records = {r};
    auto* g = MakeSmall<gm1003>(gm1003::kId, "other", true, {{"gm1003.exp", "exp", fixtures::WriteExp(spec)}});
    ASSERT_NE(g, nullptr);
    cModelNode* bone = g->GetBone(1);
    ASSERT_NE(bone, nullptr);
    // A value that neither the model nor the expression would give. The result must be 7 and not
    // -99 + 7 = -92, so the old value is replaced, not added to.
    bone->translation.x = -99.0f;
    Frame(*g);
    EXPECT_FLOAT_EQ(bone->translation.x, 7.0f);
}

TEST_F(HighGimmickTest, ThePoleGlowsBrighterOnlyOnTheFramesTheSpinMarksIt)
{
    UsePlaceholder();
    auto* pole = MakeSmall<gm7f04>(gm7f04::kId);
    ASSERT_NE(pole, nullptr);
    pole->SetPoleHighlight();
    pole->PreUpdate();
    EXPECT_EQ(pole->poleHighlight, 0) << "a frame's mark goes as the next frame starts";
    // Marked again because PreUpdate has just cleared the mark.
    pole->SetPoleHighlight();
    pole->PostUpdate();
    EXPECT_NEAR(pole->glowAngle, 0.2617994f, 1e-5f) << "15 degrees a frame";
    // Unmarked, the level is 1 at any angle tried. Marked, the rows fit 3 + 1.5 x sin(angle): 3 at
    // 0, 4.5 at a quarter turn and 1.5 at minus a quarter turn.
    const struct {
        float angle;
        int highlighted;
        float level;
    } cases[] = {{0.0f, 0, 1.0f}, {1.0f, 0, 1.0f}, {0.0f, 1, 3.0f}, {1.5707963f, 1, 4.5f}, {-1.5707963f, 1, 1.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(gm7f04::GlowLevel(c.angle, c.highlighted), c.level, 1e-5f) << c.angle << " " << c.highlighted;
}

TEST_F(HighGimmickTest, ThePoleIsOfferedTheFrameItsCoolDownRunsOut)
{
    UsePlaceholder();
    auto* pole = MakeSmall<gm7f04>(gm7f04::kId);
    ASSERT_NE(pole, nullptr);
    pole->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    pole->UpdateMatrices();
    player.Position() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    player.UpdateMatrices();
    // While this pointer names the pole, Update holds the cool-down at 60 and makes no offer, even
    // with the player in place.
    player.spinningPole = pole;
    pole->Update();
    EXPECT_FLOAT_EQ(pole->offerCoolDown, 60.0f) << "held at 60 while the player spins on it";
    EXPECT_EQ(player.fieldOffers, 0);
    player.spinningPole = nullptr;
    // 59 updates leave the count at 1, one short of the offer; the next one reaches 0 and offers
    // within the same call.
    for (int i = 0; i < 59; ++i)
        pole->Update();
    EXPECT_EQ(player.fieldOffers, 0);
    pole->Update();
    EXPECT_FLOAT_EQ(pole->offerCoolDown, 0.0f);
    EXPECT_EQ(player.fieldOffers, 1) << "the 60th frame counts it out and offers";
    EXPECT_EQ(player.lastFieldAction, 374);
}

} // namespace

namespace {

// Adds helpers for checks across many ids: creation through a table of rows, and models with as
// many meshes as a class expects to switch between.
struct HighRowsTest : HighGimmickTest {
    // One signature for all classes, so the table below can hold a pointer to each instance of
    // this template.
    template <class T>
    bool MadeAs(std::uint32_t id)
    {
        return Make<T>(id) != nullptr;
    }
    // A model of n copies of the first mesh as the own pack, Init run.
    template <class T>
    T* MakeWithMeshes(std::uint32_t id, int n)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // Adds copies up to n; a model that already has n meshes or more is left as it is.
        while (static_cast<int>(m.meshes.size()) < n)
            m.meshes.push_back(m.meshes[0]);
        // The pack is stored in the fixture, not in a local, because the object is handed a raw
        // pointer to its bytes and uses it after this call.
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                            {"m", "wtb", bank.bytes, false},
                                            {"m", "col", collision, false}}));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
    // Bit 0 of the mesh flags is the visible bit. The mesh must exist, as the pointer is not
    // tested.
    static bool Shown(cObj& o, int mesh) { return (o.GetMesh(mesh)->GetFlags() & 1u) != 0; }
};

TEST_F(HighRowsTest, EveryRowMakesItsOwnClass)
{
    const struct {
        std::uint32_t id;
        const char* className;
        bool (HighRowsTest::*made)(std::uint32_t);
    } rows[] = {
        {0x50a00, "gm0a00", &HighRowsTest::MadeAs<gm0a00>}, {0x50a03, "gm0a00", &HighRowsTest::MadeAs<gm0a00>},
        {0x50a05, "gm0a00", &HighRowsTest::MadeAs<gm0a00>}, {0x50a08, "gm0a00", &HighRowsTest::MadeAs<gm0a00>},
        {0x50b00, "gm0b00", &HighRowsTest::MadeAs<gm0b00>}, {0x51000, "gm1000", &HighRowsTest::MadeAs<gm1000>},
        {0x51003, "gm1003", &HighRowsTest::MadeAs<gm1003>}, {0x51101, "gm1101", &HighRowsTest::MadeAs<gm1101>},
        {0x57000, "gm7000", &HighRowsTest::MadeAs<gm7000>}, {0x57001, "gm7001", &HighRowsTest::MadeAs<gm7001>},
        {0x57f00, "gm7f00", &HighRowsTest::MadeAs<gm7f00>}, {0x57f01, "gm7f01", &HighRowsTest::MadeAs<gm7f01>},
        {0x57f02, "gm7f02", &HighRowsTest::MadeAs<gm7f02>}, {0x57f03, "gm7f03", &HighRowsTest::MadeAs<gm7f02>},
        {0x5011a, "gm011a", &HighRowsTest::MadeAs<gm7f04>}, {0x57f04, "gm011a", &HighRowsTest::MadeAs<gm7f04>},
        {0x57f05, "gm7f05", &HighRowsTest::MadeAs<gm7f05>}, {0x57f08, "gm7f08", &HighRowsTest::MadeAs<gm7f08>},
        {0x57f09, "gm7f09", &HighRowsTest::MadeAs<gm7f09>}, {0x57f0c, "gm7f0c", &HighRowsTest::MadeAs<gm7f0c>},
        {0x5f000, "gmf000", &HighRowsTest::MadeAs<gmf000>},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.id);
        const ObjClass* c = ObjFactoryClassOf(ObjFactoryLookup(r.id));
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->name, r.className);
        EXPECT_TRUE((this->*r.made)(r.id));
    }
    // The bases the classes stand on.
    EXPECT_NE(dynamic_cast<cRoomObj*>(Make<cObj>(0x51000)), nullptr);
    // Made as plain cObj first, so the cast, not the template argument, proves the base class.
    EXPECT_NE(dynamic_cast<cRoomObj*>(Make<cObj>(0x50a00)), nullptr);
    EXPECT_NE(dynamic_cast<cBreakObj*>(Make<cObj>(0x57f09)), nullptr);
    EXPECT_NE(dynamic_cast<cBankHolderObj*>(Make<cObj>(0x57001)), nullptr);
}

TEST_F(HighRowsTest, TheBankHoldersRegisterTheirBanksUnderTheirOwnersWhileTheyLive)
{
    UsePlaceholder();
    const fixtures::Bytes eff = fixtures::BuildEf2(fixtures::SampleEf2Spec());
    // Added after UsePlaceholder, which starts the named packs. The second pack's effect file
    // carries another id than the pack does.
    placeholder.Add("gm7000.dat", {{"gm7000.eff", "eff", eff, false}});
    placeholder.Add("gm7001.dat", {{"gm00c0.eff", "eff", eff, false}});
    const struct {
        std::uint32_t id, owner;
    } rows[] = {{gm7000::kId, 0x57000}, {gm7001::kId, 0x500c0}};
    // The owner need not be the holder's own id: gm7001 registers its bank under 0x500c0. Release
    // must take the entry away again.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.id);
        auto* h = dynamic_cast<cBankHolderObj*>(MakeSmall<cObj>(r.id));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(ObjHasEffectBank(r.owner), 1);
        EXPECT_EQ(h->IsActive(), 0) << "a holder stands inactive";
        h->Release();
        EXPECT_EQ(ObjHasEffectBank(r.owner), 0);
    }
}

TEST_F(HighRowsTest, TheClothShowsTheMeshOfTheCostumeBand)
{
    const struct {
        int costume, mesh;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {30, 1}, {31, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costume);
        // Set before the object is made: no frame is run afterwards, so the mesh is chosen during
        // Init.
        gGameProgress.variant = c.costume;
        auto* g = MakeWithMeshes<gm1000>(gm1000::kId, 3);
        ASSERT_NE(g, nullptr);
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(Shown(*g, m), m == c.mesh) << m;
    }
}

TEST_F(HighRowsTest, TheClothsCollisionIsLoadedSwitchedOff)
{
    auto* g = MakeWithMeshes<gm1000>(gm1000::kId, 3);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->colMesh, nullptr);
    EXPECT_NE(g->colMesh->GetFlags() & cHitScr::kDisabled, 0u);
}

TEST_F(HighRowsTest, TheClothsCommandsAndMapWordsReachTheLiveMarker)
{
    // The words outlive a single object, so they are reset before this one is made.
    gm1000::MapWords() = gm1000::cMapWords{};
    gGameProgress.variant = 20;
    auto* g = MakeSmall<gm1000>(gm1000::kId);
    ASSERT_NE(g, nullptr);
    cObjList::cNode* node = nullptr;
    {
        HwLockGuard hold(ObjManager::Lock());
        // Put into the live list by hand, under its lock, because the static commands and map
        // words must find the marker there. The inner block lets the lock go before those calls.
        node = ObjManager::WorkerList(kObjListMain).Insert(g, false);
    }
    ASSERT_NE(node, nullptr);
    // Costume 20 falls in band 1, so bit 1 alone is set. Either the second word or model 1 widens
    // this to all three bits, 0x7.
    EXPECT_EQ(g->MovingSets(), 0x2u) << "model 0: the costume mode's set";
    gm1000::MapWords().second = 1;
    EXPECT_EQ(g->words.second, 1);
    EXPECT_EQ(g->MovingSets(), 0x7u) << "the all-sets word";
    gm1000::MapWords().second = 0;
    g->SetSwitch(1);
    EXPECT_EQ(g->words.first, 1);
    EXPECT_EQ(g->MovingSets(), 0x7u) << "model 1: all three";
    // A static call with no object given: it must find g through the list and set model 0.
    gm1000::Command(0);
    EXPECT_EQ(g->words.first, 0);
    gm1000::Command(7);
    EXPECT_EQ(g->words.first, 0) << "other numbers change nothing";
    HwLockGuard hold(ObjManager::Lock());
    // Unlinked by hand, under the lock, so the list does not keep a node for an object the test is
    // done with.
    ObjManager::WorkerList(kObjListMain).Unlink(node);
}

TEST_F(HighRowsTest, TheClothLoadsTheSetsItsPackHolds)
{
    const fixtures::Bytes clp = fixtures::WriteClp(fixtures::ChainCloth(1, 2, 1));
    auto* g = MakeSmall<gm1000>(gm1000::kId, "other", true,
                                {{"gm1000_0_1.clp", "clp", clp, false},
                                 {"gm1000_1_0.clp", "clp", clp, false},
                                 {"gm1000_0_0.clh", "clh", fixtures::WriteClh({fixtures::ClhSphere{}}), false},
                                 {"gm1000_0_1.clw", "clw", fixtures::WriteClw({fixtures::ClwSource{}}), false}});
    ASSERT_NE(g, nullptr);
    // Ordered by model, then set: index = model x 3 + set. The files 0_1 and 1_0 therefore fill
    // entries 1 and 3.
    const std::int32_t loaded[6] = {0, 1, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g->clothLoaded[i], loaded[i]) << i;
    // The sphere file is named for set 0 yet set 1 has its sphere, so a model's sets share it;
    // model 1, with no such file, has none. The wind file counts for the set it names.
    EXPECT_EQ(g->Cloth(0, 1)->GetSphereCount(), 1) << "model 0's shared spheres";
    EXPECT_EQ(g->Cloth(0, 1)->GetWindCount(), 1) << "set 1's own wind";
    EXPECT_EQ(g->Cloth(1, 0)->GetSphereCount(), 0);
    EXPECT_EQ(g->Cloth(2, 0), nullptr);
    // No values are compared: updating either model must simply cope with the sets that were not
    // loaded.
    for (int model : {0, 1}) {
        g->words.first = model;
        g->UpdateCloth();
    }
}

TEST_F(HighRowsTest, TheJukeboxShowsOnePanelAndPlaysItsMotion)
{
    auto* j = MakeWithMeshes<gm1101>(gm1101::kId, 12);
    ASSERT_NE(j, nullptr);
    // Meshes 4 to 11 are the eight panels, so panel p is mesh p + 4. After Init panel 0 shows.
    for (int m = 4; m < 12; ++m)
        EXPECT_EQ(Shown(*j, m), m == 4) << m;
    const struct {
        int panel, shown; // panels outside 0-7 leave the last one
    } cases[] = {{7, 7}, {3, 3}, {8, 3}, {-1, 3}};
    for (const auto& c : cases) {
        j->ShowPanel(c.panel);
        for (int m = 4; m < 12; ++m)
            EXPECT_EQ(Shown(*j, m), m == c.shown + 4) << c.panel << " " << m;
    }
    EXPECT_EQ(Shown(*j, 0), true) << "meshes below the panels stay";
    j->PlayIntro();
    EXPECT_EQ(j->playing, 0) << "no motion file: nothing plays";
    fixtures::MotSpec mot;
    // A constant curve is enough, since the test watches the motion's frame number and not a pose.
    mot.frameCount = 20;
    mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(20, 1.0f)));
    gimmicktest::cNamedPacks named;
    named.Start();
    named.Add("gm1101.dat", {{"gm1101_000.mot", "mot", fixtures::WriteMot(mot), false}});
    j->PlayIntro();
    EXPECT_EQ(j->playing, 1);
    EXPECT_TRUE(j->motion.GetMotion());
    Frame(*j);
    Frame(*j);
    EXPECT_GT(j->motion.GetFrame(), 0.0f) << "a motion step each update";
    j->StopMotion();
    EXPECT_EQ(j->playing, 0);
    named.Stop();
}

TEST_F(HighRowsTest, TheWallBreaksAtZeroMovesAsideAndComesBackWholeOnCondition81)
{
    UsePlaceholder();
    // Static so that the hook's lambda can read it without a capture. It keeps its value between
    // runs, hence the reset below.
    static int condition = 0;
    gm7f01::SetConditionHook([](int n) { return n == 81 ? condition : 0; });
    condition = 0;
    auto* w = MakeSmall<gm7f01>(gm7f01::kId);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->hp, 400);
    EXPECT_EQ(w->IsActive(), 0);
    EXPECT_EQ(gm7f01::IsHeavyHit(62), true);
    EXPECT_EQ(gm7f01::IsHeavyHit(67), false);
    EXPECT_EQ(gm7f01::IsHeavyHit(229), true);
    // The first blow must cost hp yet leave the wall standing; the stronger one then breaks it
    // from another sphere, so all spheres draw on one hp pool.
    Strike(*w, w->Volume(7), 1, 150);
    EXPECT_EQ(w->step, gm7f01::kStepWhole);
    EXPECT_LT(w->hp, 400);
    w->Volume(19)->SetHit(1, 1000, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
    Frame(*w);
    EXPECT_LE(w->hp, 0);
    EXPECT_EQ(w->step, gm7f01::kStepBreaking);
    // From the breaking step on, every sphere is left out of hit tests until the wall is whole
    // again.
    for (int i = 0; i < gm7f01::kVolumes; ++i)
        EXPECT_NE(w->Volume(i)->flags & cDmgWk::kFlagExcluded, 0u) << i;
    for (int i = 0; i < 15; ++i)
        Frame(*w);
    EXPECT_EQ(w->step, gm7f01::kStepBroken);
    EXPECT_FLOAT_EQ(w->Position().x, -68.0f);
    EXPECT_FLOAT_EQ(w->Position().y, 6.4f);
    for (int i = 0; i < 5; ++i)
        Frame(*w);
    EXPECT_EQ(w->step, gm7f01::kStepBroken) << "not back before condition 81";
    // A single frame with the condition true restores step, hp and spheres together.
    condition = 1;
    Frame(*w);
    EXPECT_EQ(w->step, gm7f01::kStepWhole);
    EXPECT_EQ(w->hp, 400);
    for (int i = 0; i < gm7f01::kVolumes; ++i)
        EXPECT_EQ(w->Volume(i)->flags & cDmgWk::kFlagExcluded, 0u) << i;
    // The hook is global and would otherwise go on answering for later tests.
    gm7f01::SetConditionHook(nullptr);
}

TEST_F(HighRowsTest, TheWallsSpheresStandOnAFiveByFourGrid)
{
    UsePlaceholder();
    auto* w = MakeSmall<gm7f01>(gm7f01::kId);
    ASSERT_NE(w, nullptr);
    // Numbered row by row from the top left: x = n % 5 - 2 and y = 1 - n / 5 in whole numbers.
    // Sphere 12 has x = 2 - 2 = 0 and y = 1 - 2 = -1.
    const struct {
        int n;
        float x, y;
    } cases[] = {{0, -2.0f, 1.0f}, {4, 2.0f, 1.0f}, {5, -2.0f, 0.0f}, {12, 0.0f, -1.0f}, {19, 2.0f, -2.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(w->Volume(c.n)->localA.x, c.x) << c.n;
        EXPECT_FLOAT_EQ(w->Volume(c.n)->localA.y, c.y) << c.n;
        EXPECT_FLOAT_EQ(w->Volume(c.n)->radius, 0.5f) << c.n;
    }
}

TEST_F(HighRowsTest, TheBreakableShowsTheMeshOfItsParameterAndCanBeLockedOn)
{
    // Made without Init, because the variant that picks the mesh has to be set before Init reads
    // it.
    auto* b = MakeSmall<gm7f09>(gm7f09::kId, "other", false);
    ASSERT_NE(b, nullptr);
    b->variant = 1;
    ASSERT_EQ(b->Init(), 1);
    EXPECT_EQ(b->hp, 10);
    EXPECT_FALSE(Shown(*b, 0));
    EXPECT_TRUE(Shown(*b, 1));
    ASSERT_NE(b->Volume(), nullptr);
    EXPECT_FLOAT_EQ(b->Volume()->radius, 1.4f);
    EXPECT_FLOAT_EQ(b->Volume()->localA.y, 0.5f);
    EXPECT_EQ(TargetEntries(b), 1);
}

TEST_F(HighRowsTest, TheSignAndTheBreakableAreLockedOnAboveTheirRoots)
{
    const struct {
        std::uint32_t id;
        float height;
    } rows[] = {{gm0b00::kId, 3.0f}, {gm7f09::kId, 1.0f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.id);
        auto* g = dynamic_cast<cGameObj*>(MakeSmall<cObj>(r.id));
        ASSERT_NE(g, nullptr);
        // Away from the origin, so an aim point that ignored the object's place would fail in x
        // and z.
        g->Position() = D3DXVECTOR4(2.0f, 0.0f, -1.0f, 1.0f);
        g->UpdateMatrices();
        D3DXVECTOR4 root, aim;
        // The zero offset gives the root itself; checking the difference leaves just the height of
        // the aim above it.
        g->AimPoint(0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &root);
        g->GetTargetPos(&aim);
        EXPECT_NEAR(aim.x - root.x, 0.0f, 1e-5f);
        EXPECT_NEAR(aim.y - root.y, r.height, 1e-5f);
        EXPECT_NEAR(aim.z - root.z, 0.0f, 1e-5f);
    }
}

TEST_F(HighRowsTest, TheThrowablesBurstLeavesANoiseMarkerOfRadius30)
{
    // The table is shared, so it is emptied first to make the count below this burst's alone, and
    // emptied again at the end.
    cMarkerTable::Clear();
    auto* t = MakeSmall<gm7f05>(gm7f05::kId);
    ASSERT_NE(t, nullptr);
    t->Position() = D3DXVECTOR4(4.0f, 1.0f, -2.0f, 1.0f);
    t->SetAction(cObj::kModeNormal, gm7f05::kBurst, 0, 0);
    for (int i = 0; i < 31; ++i)
        Frame(*t);
    int found = 0;
    for (int i = 0; i < cMarkerTable::kMarkerCount; ++i) {
        const cMarker m = cMarkerTable::Get(i);
        // A key of 0 marks an empty slot. A total of 1 after 31 frames shows that the burst does
        // not leave a marker on each of them.
        if (m.key == 0)
            continue;
        ++found;
        EXPECT_FLOAT_EQ(m.radius, 30.0f);
        EXPECT_FLOAT_EQ(m.lifetime, 2.0f);
        EXPECT_FLOAT_EQ(m.position.x, 4.0f);
    }
    EXPECT_EQ(found, 1);
    cMarkerTable::Clear();
}

TEST_F(HighRowsTest, ThePoleHasItsCollisionAndTestsTheChestPoint)
{
    UsePlaceholder();
    auto* pole = MakeSmall<gm7f04>(gm7f04::kId);
    ASSERT_NE(pole, nullptr);
    EXPECT_NE(pole->colMesh, nullptr);
    pole->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    pole->UpdateMatrices();
    player.Position() = D3DXVECTOR4(0.0f, 6.5f, 0.0f, 1.0f);
    player.UpdateMatrices();
    // The tested point lies 1 above the player's root: 6.5 gives 7.5, too high for the column. At
    // -0.5 the root is below the pole's origin, but the chest at 0.5 is inside.
    const D3DXVECTOR4 chest = gm7f04::ChestPoint(player);
    EXPECT_FLOAT_EQ(chest.y, 7.5f);
    EXPECT_EQ(pole->InColumn(chest), 0) << "the chest is above the column";
    player.Position() = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
    player.UpdateMatrices();
    EXPECT_EQ(pole->InColumn(gm7f04::ChestPoint(player)), 1);
}

} // namespace
