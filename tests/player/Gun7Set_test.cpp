// The move set of weapon codes 7 and 15 on scripted pads: the fixture
// player with the set's motions ("wp00ae.dat", "wp00af.dat" and its own
// pack) and recording weapon objects in the four slots plays the hand
// strings with their hold loops and follow-ups, the specials and the
// kicks; the check rows, the target services.

#include "HandFixture.h"
#include "PartnerDouble.h"
#include "SetTestSteps.h"

#include "demodata/DemoGun7Motions.h"
#include "demodata/DemoMotionRows.h"
#include "fixtures/motion/SeqWriter.h"
#include "file/FileRegistry.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "player/action/gun/GunSet.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Records the motion types it is given, the hand attack starts and the
// shots (the test weapon counts those).
class cGun7Weapon : public weapon_test::cTestWeapon {
public:
    void SetMotion(int code) override { types.push_back(code); }
    void OnHandAttackStart() override { ++handStarts; }
    std::vector<int> types;
    int handStarts = 0;
};
cObj* CreateGun7Weapon(cObjHeap& heap) { return ObjNew<cGun7Weapon>(heap.GetHeap()); }

fixtures::Bytes Gun7OwnPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (fixtures::DatMember& m : demodata::Gun7OwnMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

struct Gun7Test : ::testing::Test {
    player_test::cHandWorld w;
    fixtures::Bytes handPack = fixtures::BuildDat(demodata::Gun7HandMotionMembers());
    fixtures::Bytes footPack = fixtures::BuildDat(demodata::Gun7FootMotionMembers());
    fixtures::Bytes altPack;  // outlives the registry's use of it
    pl0000* p = nullptr;
    std::uint32_t H = 0;
    std::uint32_t F = 0;
    cGameObj* target = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.MakeWith(Gun7OwnPack()));
        p = w.p;
        H = w.Button(0);
        F = w.Button(1);
        ASSERT_EQ(FileRegistry::Add(handPack.data(), static_cast<std::uint32_t>(handPack.size()), gun7::kHandPack), 1);
        ASSERT_EQ(FileRegistry::Add(footPack.data(), static_cast<std::uint32_t>(footPack.size()), gun7::kFootPack), 1);
        for (ObjFactoryRow& r : w.weapons.rows)
            r.create = CreateGun7Weapon;
        ObjFactorySetExtraRows(w.weapons.rows.data(), w.weapons.rows.size());
        gGameProgress.weaponSets.SetWeapon(0, 0, 7);
        gGameProgress.weaponSets.SetWeapon(0, 1, 7);
        ASSERT_EQ(p->CreateWeaponObjects(0, 0, 7), 1);
        ASSERT_EQ(p->CreateWeaponObjects(0, 1, 7), 1);
        for (int s = 0; s < pl0000::kAimSlots; ++s) {
            ASSERT_NE(Slot(s), nullptr) << "slot " << s;
            p->InitSlotAim(s, 0);
        }
        TargetManager::Init();
        target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(target, nullptr);
        target->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
        target->hp = 10;
        p->timeScale = 1.0f;
        Frame();
        Frame();
    }
    void TearDown() override
    {
        p->mAttackTarget = p->mLockTarget = nullptr;
        TargetManager::Shutdown();
        if (target != nullptr)
            target->Destroy(true);
        gGameProgress.weaponSets.Reset();
    }
    cGun7Weapon* Slot(int s) const { return dynamic_cast<cGun7Weapon*>(p->SlotWeapon(s)); }
    void Frame(std::uint32_t down = 0, float x = 0.0f) { w.Frame(down, x); }
    bool Playing(int number, const char* pack = gun7::kHandPack) { return p->IsPlayingMotion(pack, number); }
    void Start(int action, int step = 0, int parameter = 0) { p->SetAction(pl0000::kModeNormal, action, step, parameter); }
    void InAir()
    {
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        p->groundFlag = 0;
    }
    void Place(float offYaw, float distance, float height = 0.0f)
    {
        const float yaw = p->Angles().y + offYaw;
        const D3DXVECTOR4& at = p->Position();
        target->Position() =
            D3DXVECTOR4(at.x + distance * std::sin(yaw), at.y + height, at.z + distance * std::cos(yaw), 1.0f);
        target->centre = target->Position();
    }
    std::string Where() const { return player_test::ActionWhere(*p); }
    // The hold follow-up latch.
    int Int7() const { return gun7::Int(*p, 1); }
    // The motions of the list in the order they played (each once per run).
    template <class Input>
    std::vector<int> Run(int action, std::initializer_list<int> motions, int limit, Input input,
                         const char* pack = gun7::kHandPack)
    {
        std::vector<int> seen;
        for (int f = 0; f < limit && p->action == action; ++f) {
            Frame(input(f));
            for (int m : motions)
                if (p->action == action && Playing(m, pack) && (seen.empty() || seen.back() != m))
                    seen.push_back(m);
        }
        return seen;
    }
};

TEST_F(Gun7Test, AReleaseBeforeTenFramesGoesFromTheBlowToTheRecoveryWithoutAShot)
{
    Start(gun7::GunPunchString);
    const int shots = p->slotShotCount;
    bool looped = false;
    const std::vector<int> seen = Run(gun7::GunPunchString, {0x370, 0x372, 0x371}, 120, [&](int f) {
        looped = looped || p->step == 2 || p->step == 3;
        return f < 6 ? H : 0u;
    });
    EXPECT_EQ(seen, (std::vector<int>{0x370, 0x371}));
    EXPECT_FALSE(looped);
    EXPECT_EQ(p->slotShotCount, shots);
}

TEST_F(Gun7Test, AHeldFirstBlowLoopsFollowsUpOnceAndRecovers)
{
    Start(gun7::GunPunchString);
    int loopStart = -1, firstShot = -1, frame = 0, count = p->slotShotCount;
    std::vector<int> firing;
    const std::vector<int> seen = Run(gun7::GunPunchString, {0x370, 0x372, 0x380, 0x371}, 300, [&](int) {
        if (loopStart < 0 && p->step == 3)
            loopStart = frame;
        if (p->slotShotCount != count) {
            count = p->slotShotCount;
            firing.push_back(p->firingSlot);
            if (firstShot < 0)
                firstShot = frame;
        }
        ++frame;
        return H;
    });
    EXPECT_EQ(seen, (std::vector<int>{0x370, 0x372, 0x380, 0x372, 0x371}));
    ASSERT_GE(loopStart, 0);
    ASSERT_GE(firstShot, 0);
    // The aim of slot 0 counts 4 frames down, the loop's first frame
    // included, before its first shot; only slot 0 fires.
    EXPECT_EQ(firstShot - loopStart, 3);
    EXPECT_EQ(std::count(firing.begin(), firing.end(), 0), static_cast<long>(firing.size()));
    // The blow and the follow-up told both hand objects.
    EXPECT_EQ(Slot(0)->handStarts, 2);
    EXPECT_EQ(Slot(1)->handStarts, 2);
    // Hand types of the blow, the loop, the follow-up, the loop.
    EXPECT_EQ(Slot(0)->types, (std::vector<int>{5, 7, 6, 7}));
}

TEST_F(Gun7Test, TheFootButtonDuringTheLoopDropsTheHold)
{
    Start(gun7::GunPunchString);
    int inLoop = 0;
    const std::vector<int> seen = Run(gun7::GunPunchString, {0x370, 0x372, 0x380, 0x371}, 300, [&](int) {
        // Hand held; the foot button goes down before the loop's window and
        // again after it: each press counts the hold again from 0, so it is
        // not up at the window nor when the loop ends.
        inLoop = p->step == 3 ? inLoop + 1 : 0;
        return inLoop == 15 || inLoop == 24 ? H | F : H;
    });
    EXPECT_EQ(seen, (std::vector<int>{0x370, 0x372, 0x371}));
}

TEST_F(Gun7Test, TheAirStringFallsWithoutATargetAndHoversWithOne)
{
    for (bool withTarget : {false, true}) {
        SCOPED_TRACE(withTarget ? "target" : "none");
        InAir();
        p->mVelocity = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
        Place(0.0f, 3.0f);
        if (withTarget) {
            ASSERT_EQ(TargetManager::Add(target), 1);
        }
        Start(gun7::AirGunPunchString);
        p->mLockOnHeld = 1;
        p->mLockTarget = p->mAttackTarget = withTarget ? target : nullptr;
        p->DispatchAction();
        ASSERT_EQ(p->action, gun7::AirGunPunchString) << Where();
        p->mAttackTarget = withTarget ? target : nullptr;
        p->mVelocity.y = -1.0f;
        p->DispatchAction();
        if (withTarget) {
            EXPECT_GE(p->mVelocity.y, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(p->mVelocity.y, -10.0f * p->mGravity);
        }
        TargetManager::Remove(target);
        p->EndAction(0);
    }
}

TEST_F(Gun7Test, TheAirRecoveryHoversOnlyOnceItsSixtyFramesRanOut)
{
    InAir();
    Place(0.0f, 3.0f);
    ASSERT_EQ(TargetManager::Add(target), 1);
    Start(gun7::AirGunPunchString, 4, 0);
    p->mAttackTarget = target;
    p->DispatchAction();
    ASSERT_EQ(p->step, 5) << Where();
    ASSERT_TRUE(Playing(0x391));
    auto frame = [&] {
        p->mAttackTarget = target;
        p->mVelocity.y = -1.0f;
        p->DispatchAction();
        return p->mVelocity.y;
    };
    // The recovery motion is shorter than the hover's delay (its exit
    // window ends it): while it counts the player falls freely.
    for (int f = 1; f <= 5; ++f) {
        ASSERT_LT(frame(), 0.0f) << "frame " << f;
        EXPECT_FLOAT_EQ(gun7::Float(*p, 0), 59.0f - static_cast<float>(f));
    }
    // The last frame of the count holds the player up.
    gun7::SetFloat(*p, 0, 1.0f);
    EXPECT_GE(frame(), 0.0f) << Where() << " " << gun7::Float(*p, 0) << " ground " << p->IsGrounded();
    TargetManager::Remove(target);
}

TEST_F(Gun7Test, TheAirRushRisesAndReadsParameterOne)
{
    InAir();
    p->mVelocity = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
    Start(gun7::GunRushPunch);
    p->DispatchAction();
    ASSERT_EQ(p->action, gun7::GunRushPunch) << Where();
    EXPECT_EQ(p->parameter, 1);
    EXPECT_TRUE(Playing(0x384));
    // No target: the hover form's floor (-0.1) leaves the rise alone.
    EXPECT_FLOAT_EQ(p->mVelocity.y, 0.12f);
}

TEST_F(Gun7Test, TheRushPitchesTowardTheTargetUpToFortyFiveDegrees)
{
    p->Angles().y = 0.0f;
    struct cCase {
        float distance;  // of the target ahead of the player
        float height;    // of the target over the player
        float weight;
        float dirY;
    };
    // The aim point is a unit below the target's and a unit back; the
    // pitch is -atan2 of its normalised height over 1, so only a point
    // straight below or above reaches the 45-degree clamp.
    const float s45 = std::sqrt(0.5f);
    const cCase cases[] = {
        {1.0f, -20.0f, 1.0f, -s45},
        {4.0f, 1.0f, 0.0f, 0.0f},
        {1.0f, 20.0f, -1.0f, s45},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.height);
        Place(0.0f, c.distance, c.height);
        p->mAttackTarget = target;
        Start(gun7::GunRushPunch, 2, 0);
        p->mAttackTarget = target;
        p->DispatchAction();
        ASSERT_EQ(p->step, 3) << Where();
        EXPECT_NEAR(p->blendLayerWeight, c.weight, 1e-4f);
        const float y = p->actionWork.Float(gun7::actVec + 1);
        const float z = p->actionWork.Float(gun7::actVec + 2);
        EXPECT_NEAR(y / std::sqrt(y * y + z * z), c.dirY, 1e-4f);
        p->EndAction(0);
    }
}

// While it rushes the move carries the player itself: no move frame, and
// held as by a link in every frame.
TEST_F(Gun7Test, TheRushHoldsMoveFrameWordAtZeroAndTheLinkedFrame)
{
    Start(gun7::GunRushPunch, 2, 0);
    p->DispatchAction();
    ASSERT_EQ(p->step, 3) << Where();
    for (int f = 0; f < 2; ++f) {
        p->frame.moveFrameWord = 1;
        p->pairedHold.linkedFrame = 0;
        p->DispatchAction();
        ASSERT_EQ(p->step, 3) << Where();
        EXPECT_EQ(p->frame.moveFrameWord, 0);
        EXPECT_EQ(p->pairedHold.linkedFrame, 1);
    }
}

TEST_F(Gun7Test, ARushAtATargetOnThePlayersOwnPointRunsAlongTheFacing)
{
    target->Position() = p->Position();
    // The aim point is a unit below and back: put the target there.
    const D3DXMATRIX& rot = p->RotationMatrix();
    target->Position().x += rot._31;
    target->Position().y += 1.0f;
    target->Position().z += rot._33;
    target->centre = target->Position();
    p->mAttackTarget = target;
    EXPECT_EQ(gun7::RushWeight(*p), 0.0f);
    Start(gun7::GunRushPunch, 2, 0);
    p->mAttackTarget = target;
    p->DispatchAction();
    const float y = p->actionWork.Float(gun7::actVec + 1);
    const float z = p->actionWork.Float(gun7::actVec + 2);
    EXPECT_FALSE(std::isnan(y));
    EXPECT_FALSE(std::isnan(p->blendLayerWeight));
    EXPECT_EQ(p->blendLayerWeight, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_GT(z, 0.0f);
}

TEST_F(Gun7Test, TheLoopAimsOfTheBackShotAndTheSideFireTurnTheirSlots)
{
    struct cCase {
        int action;
        int parameter;
        int slot;
        float yaw;
        float pitch;
    };
    const cCase cases[] = {
        {gun7::GunBackShot, 0, 0, 0.0f, -1.3962634f},
        {gun7::GunSideFire, 0, 0, -1.5707964f, 0.0f},
        {gun7::GunSideFire, 0, 1, 1.5707964f, 0.0f},
        {gun7::GunSideFireKick, 0, 2, -1.5707964f, 0.0f},
        {gun7::GunSideFireKick, 0, 3, 1.5707964f, 0.0f},
        {gun7::GunTripleHandKicks, 1, 0, -2.7576201f, -0.20943952f},
        {gun7::GunTripleHandKicks, 1, 2, 0.0f, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " slot " + std::to_string(c.slot));
        p->ClearSlotAims();
        Frame(F);
        Start(c.action, 2, c.parameter);
        p->DispatchAction();
        ASSERT_EQ(p->step, 3) << Where();
        const cSlotAim& a = p->CurrentAim(c.slot);
        EXPECT_EQ(a.mActive, 1);
        EXPECT_FLOAT_EQ(a.mLookOffset.y, c.yaw);
        EXPECT_FLOAT_EQ(a.mLookOffset.x, c.pitch);
        p->EndAction(0);
    }
}

TEST_F(Gun7Test, TheSideFireAimsItsFirstSlotAtTheTargetBehind)
{
    cGameObj* behind = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(behind, nullptr);
    Start(gun7::GunSideFire, 2, 0);
    p->DispatchAction();
    ASSERT_EQ(p->step, 3) << Where();
    for (cObj* rear : {static_cast<cObj*>(behind), static_cast<cObj*>(nullptr)}) {
        p->mBehindTarget = rear;
        p->mAttackTarget = target;
        p->DispatchAction();
        ASSERT_EQ(p->step, 3) << Where();
        EXPECT_EQ(p->CurrentAim(0).mTarget.Get(), rear);
        EXPECT_EQ(p->CurrentAim(1).mTarget.Get(), target);
    }
    p->mBehindTarget = nullptr;
    behind->Destroy(true);
}

TEST_F(Gun7Test, TheHandKickPunchLoopsSixtyFramesAndFiresOnlyInItsFirstSixty)
{
    // Released at once: the loop counts its 60 frames down, and the frame
    // that finds the count out goes on to the recovery.
    Start(gun7::GunHandKickPunch, 2, 0);
    Frame();
    int frames = 1;
    for (; frames < 120 && p->action == gun7::GunHandKickPunch && p->step == 3; ++frames)
        Frame();
    EXPECT_EQ(frames, 61);
    // Kept alive by the gun timer it goes on, but the shots stop after 60.
    p->EndAction(0);
    Frame();
    Start(gun7::GunHandKickPunch, 2, 0);
    int lastShot = -1, count = p->slotShotCount;
    for (int f = 0; f < 90; ++f) {
        p->mGunHoldTimer = 5.0f;
        Frame();
        ASSERT_EQ(p->step, 3) << Where();
        if (p->slotShotCount != count) {
            count = p->slotShotCount;
            lastShot = f;
        }
    }
    EXPECT_GE(lastShot, 50);
    EXPECT_LT(lastShot, 60);
}

TEST_F(Gun7Test, AHeldKickLoopsFollowsUpAndRecoversOnceReleased)
{
    Start(gun7::GunKickString);
    int loopStart = -1, firstShot = -1, frame = 0, count = p->slotShotCount;
    bool released = false;
    std::vector<int> firing;
    const std::vector<int> seen = Run(
        gun7::GunKickString, {0x3a2, 0x3a0, 0x3a1, 0x3a3}, 400,
        [&](int) {
            if (p->step == 3 && (frame == 0 || loopStart < 0))
                loopStart = frame;
            if (p->slotShotCount != count) {
                count = p->slotShotCount;
                firing.push_back(p->firingSlot);
                if (firstShot < 0)
                    firstShot = frame;
            }
            ++frame;
            // Held until the follow-up's loop runs, then released.
            released = released || (Int7() == 1 && p->step == 3);
            return released ? 0u : F;
        },
        gun7::kFootPack);
    EXPECT_EQ(seen, (std::vector<int>{0x3a2, 0x3a0, 0x3a1, 0x3a0, 0x3a3}));
    ASSERT_GE(firstShot, 0);
    // Slot 2's aim counts 5 frames down, the loop's first frame included.
    EXPECT_EQ(firstShot - loopStart, 4);
    EXPECT_EQ(std::count(firing.begin(), firing.end(), 2), static_cast<long>(firing.size()));
}

TEST_F(Gun7Test, AKickLoopReleasedAtItsStartRecoversTheNextFrame)
{
    Frame(F);
    Start(gun7::GunDoubleHandKick, 2, 0);
    Frame(F);
    ASSERT_EQ(p->step, 3) << Where();
    // The release ends the loop's count; the rest of that frame still runs
    // and the recovery starts on the next.
    Frame();
    EXPECT_EQ(p->step, 4) << Where();
    EXPECT_FALSE(Playing(0x21a, gun7::kOwnPack));
    Frame();
    EXPECT_EQ(p->step, 5) << Where();
    EXPECT_TRUE(Playing(0x21a, gun7::kOwnPack));
}

TEST_F(Gun7Test, TheTripleHandKickMarksEveryFrameOnlyWithParameterOne)
{
    for (int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        Start(gun7::GunTripleHandKicks, 0, parameter);
        int frames = 0, marked = 0;
        for (; frames < 200 && p->action == gun7::GunTripleHandKicks; ++frames) {
            Frame(F);
            if (p->action == gun7::GunTripleHandKicks && p->frame.markedMoveFrame != 0)
                ++marked;
        }
        ASSERT_GT(frames, 30);
        EXPECT_EQ(marked, parameter == 1 ? frames - 1 : 0);
        p->EndAction(0);
        Frame();
    }
}

TEST_F(Gun7Test, TheHandKickTakesTheAlternateKickOnlyWithoutTheAttachment)
{
    gGameProgress.weaponSets.SetWeapon(0, 0, 9);
    ASSERT_EQ(p->CreateWeaponObjects(0, 0, 9), 1);
    ASSERT_NE(Slot(0), nullptr);
    // The hand weapon's change let go of the set packs: bring them back,
    // with the code-9 pack's kick.
    std::vector<fixtures::DatMember> alt;
    demodata::AddMotionMembers(alt, 0x49c, demodata::BareMotion(demodata::kGun7BlowFrames, false),
                               fixtures::WriteSeq(fixtures::SeqSpec{}), 1);
    altPack = fixtures::BuildDat(alt);
    FileRegistry::Add(handPack.data(), static_cast<std::uint32_t>(handPack.size()), gun7::kHandPack);
    FileRegistry::Add(footPack.data(), static_cast<std::uint32_t>(footPack.size()), gun7::kFootPack);
    ASSERT_EQ(FileRegistry::Add(altPack.data(), static_cast<std::uint32_t>(altPack.size()), "wp00a3.dat"), 1);
    struct cCase {
        std::uint32_t attachment;
        int parameter;
        int motion;
        const char* pack;
    };
    for (const cCase& c : {cCase{1, 0, 0x3b0, gun7::kFootPack}, cCase{0, 1, 0x49c, "wp00a3.dat"}}) {
        SCOPED_TRACE(c.attachment);
        Slot(0)->workG = c.attachment;
        Slot(0)->types.clear();
        Start(gun7::GunHandKick, 0, 1 - c.parameter);
        p->DispatchAction();
        ASSERT_EQ(p->action, gun7::GunHandKick) << Where();
        EXPECT_EQ(p->parameter, c.parameter);
        EXPECT_TRUE(Playing(c.motion, c.pack));
        // The alternate kick sets the hand weapon's kick type.
        EXPECT_EQ(Slot(0)->types, c.parameter == 1 ? std::vector<int>{25} : std::vector<int>{});
        p->EndAction(0);
    }
}

// The finishers with a scripted partner (an enemy that answers its filter
// word), driven frame by frame with the mash presses set on the player.
struct Gun7FinisherTest : Gun7Test {
    player_test::cPartnerDouble* partner = nullptr;
    void SetUp() override
    {
        Gun7Test::SetUp();
        partner = player_test::cPartnerDouble::Place(0x20000, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        ASSERT_NE(partner, nullptr);
        partner->filterWords[0] = 1;
    }
    void Begin(int action)
    {
        p->linkPartner = partner;
        Start(action);
    }
    // One dispatch with the mash button pressed (or not) this frame.
    void Mash(int button, bool press)
    {
        p->mPadInput.pressed = press ? w.Button(button) : 0u;
        p->mPadInput.down = p->mPadInput.pressed;
        p->DispatchAction();
    }
};

TEST_F(Gun7FinisherTest, TheMashRateCountsAfterTheLeadInAndStaysWithinOneToFour)
{
    struct cCase {
        bool press;
        int frames;
        float rate;
    };
    // Ten frames of lead-in count no press; then each pressed frame nets
    // +0.19 up to the ceiling; without presses the floor holds.
    const cCase cases[] = {
        {false, 40, 1.0f}, {true, 10, 1.0f}, {true, 11, 1.19f}, {true, 15, 1.95f}, {true, 60, 4.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + (c.press ? " pressed" : ""));
        Begin(gun7::GunPunchFinisher);
        for (int f = 0; f < c.frames; ++f) {
            Mash(0, c.press);
            ASSERT_EQ(p->action, gun7::GunPunchFinisher) << Where();
        }
        EXPECT_NEAR(gun7::FinisherRate(*p), c.rate, 1e-4f);
        EXPECT_NEAR(p->pairedHold.motionSpeedFactor, c.rate, 1e-4f);
        p->EndAction(0);
    }
}

// Both finishers hold auxMoveFlag at 0 in every frame.
TEST_F(Gun7FinisherTest, TheFinishersHoldAuxMoveFlagAtZero)
{
    for (const int action : {gun7::GunPunchFinisher, gun7::GunKickFinisher}) {
        SCOPED_TRACE(action);
        Begin(action);
        for (int f = 0; f < 3; ++f) {
            p->frame.auxMoveFlag = 1;
            Mash(0, false);
            ASSERT_EQ(p->action, action) << Where();
            EXPECT_EQ(p->frame.auxMoveFlag, 0);
        }
        p->EndAction(0);
        p->pairedHold.End();
    }
}

TEST_F(Gun7FinisherTest, APartnerAtOneHpWhenThePlacementEndsIsFinishedAtOnce)
{
    for (int hp : {1, 500}) {
        SCOPED_TRACE(hp);
        partner->hp = hp;
        Begin(gun7::GunPunchFinisher);
        bool looped = false, finished = false;
        // A partner that stays up is finished once the 180-frame loop time ran out.
        for (int f = 0; f < 400 && p->action == gun7::GunPunchFinisher && !finished; ++f) {
            Mash(0, false);
            looped = looped || Playing(0x3ac);
            finished = Playing(0x3ad);
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(looped, hp > 1);
        EXPECT_EQ(p->pairedHold.linkState, 1);
        p->EndAction(0);
        p->pairedHold.End();
    }
}

TEST_F(Gun7FinisherTest, TheKickFinisherEndsItsTenthLoopWithTheKillAndTheRecoil)
{
    Begin(gun7::GunKickFinisher);
    int loops = 0;
    bool inLoop = false;
    for (int f = 0; f < 600 && p->action == gun7::GunKickFinisher; ++f) {
        // Mashing keeps the loops short enough for the time limit.
        Mash(1, true);
        const bool now = Playing(0x3bd, gun7::kFootPack) && p->motion.seq.TestFlagA(6) != 0;
        if (now && !inLoop)
            ++loops;
        inLoop = now;
    }
    EXPECT_EQ(p->action, 410);
    EXPECT_EQ(p->parameter, 2);
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(partner->damageTotal, 100000000.0f);
}

TEST_F(Gun7FinisherTest, ARetiredOrSilentPartnerIsDroppedAtOnce)
{
    struct cCase {
        bool retire;
        std::uint32_t filter;
        bool kept;
    };
    for (const cCase& c : {cCase{false, 1, true}, cCase{false, 0, false}, cCase{true, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.retire) + " " + std::to_string(c.filter));
        Begin(gun7::GunPunchFinisher);
        partner->filterWords[0] = c.filter;
        if (c.retire)
            partner->Retire();
        Mash(0, false);
        EXPECT_EQ(p->linkPartner == partner, c.kept);
        p->EndAction(0);
        p->pairedHold.End();
        if (c.retire)
            break;
    }
}

TEST_F(Gun7Test, TheAirDoubleKickRisesAndTheAirTripleKickHoldsItsHeight)
{
    struct cCase {
        int action;
        float vy;
    };
    for (const cCase& c : {cCase{gun7::AirGunDoubleHandKick, 0.06f}, cCase{gun7::AirGunTripleHandKicks, 0.0f}}) {
        SCOPED_TRACE(c.action);
        InAir();
        p->mVelocity = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
        Start(c.action);
        p->DispatchAction();
        ASSERT_EQ(p->action, c.action) << Where();
        EXPECT_FLOAT_EQ(p->mVelocity.y, c.vy);
        p->EndAction(0);
    }
}

TEST_F(Gun7Test, TheRecoilParameterFollowsTheRow)
{
    struct cCase {
        int action;
        int parameter;
        int step;
        int recoil;  // -1: the action goes on
    };
    const cCase cases[] = {
        {165, 0, 1, 0}, {165, 1, 1, 1}, {165, 2, 1, 1}, {165, 4, 1, 0}, {166, 0, 1, 1}, {165, 2, 0, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " p" + std::to_string(c.parameter));
        Start(c.action, c.step, c.parameter);
        p->repelledFlag = 1;
        p->DispatchAction();
        EXPECT_EQ(p->action, 410);
        EXPECT_EQ(p->parameter, c.recoil);
        p->repelledFlag = 0;
        p->EndAction(0);
        Frame();
    }
}

TEST_F(Gun7Test, TheCheckRowsHoldTheTable)
{
    using own_moves::eEnd;
    using own_moves::eInput;
    struct cCase {
        int action;
        int parameter;
        int recoil;
        eInput input;
        eEnd end;
        bool accessory;
    };
    const cCase cases[] = {
        {165, 0, 0, eInput::kW, eEnd::kStick, true},       {165, 2, 1, eInput::kW, eEnd::kStick, true},
        {166, 0, 1, eInput::kW, eEnd::kFall, false},        {167, 0, 1, eInput::kNone, eEnd::kGroundStick, false},
        {169, 0, 2, eInput::kK, eEnd::kStick, true},        {172, 0, 0, eInput::kNone, eEnd::kGroundStick, false},
        {173, 0, 2, eInput::kK, eEnd::kStick, false},       {174, 0, 0, eInput::kW, eEnd::kStick, false},
        {176, 0, 3, eInput::kNone, eEnd::kFall, false},     {178, 0, 3, eInput::kK, eEnd::kStick, false},
        {179, 1, 2, eInput::kNone, eEnd::kGroundStick, false}, {179, 2, 3, eInput::kNone, eEnd::kGroundStick, false},
        {180, 0, 2, eInput::kNone, eEnd::kFall, false},     {180, 2, 3, eInput::kNone, eEnd::kFall, false},
        {181, 0, own_moves::kNoRepel, eInput::kNone, eEnd::kStick, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " p" + std::to_string(c.parameter));
        const own_moves::cCheckRule& r = gun7::CheckRow(c.action, c.parameter);
        EXPECT_EQ(r.repel[c.parameter], c.recoil);
        EXPECT_EQ(r.input, c.input);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.accessory, c.accessory);
    }
    EXPECT_EQ(gun7::CheckRow(182, 0).commonMode, 2);
}

TEST_F(Gun7Test, TheLockTargetIsDroppedBeyondTheSideLimit)
{
    p->Angles().y = 0.0f;
    struct cCase {
        float off;
        bool kept;
    };
    const cCase cases[] = {{0.0f, true}, {0.15f, true}, {-0.15f, true}, {0.2f, false}, {-0.2f, false}, {3.0f, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.off);
        Place(c.off, 5.0f);
        p->mAttackTarget = target;
        p->AngleToLockTarget(0.17453292f);
        EXPECT_EQ(p->mAttackTarget == target, c.kept);
    }
    // A target on the player's own point stays; none stays none.
    target->Position() = p->Position();
    p->mAttackTarget = target;
    p->AngleToLockTarget(0.17453292f);
    EXPECT_EQ(p->mAttackTarget, target);
    p->mAttackTarget = nullptr;
    p->AngleToLockTarget(0.1f);
    EXPECT_EQ(p->mAttackTarget, nullptr);
}

TEST_F(Gun7Test, OnlyACloseAlwaysLockableTargetIsNoted)
{
    struct cCase {
        float distance;
        bool lockable;
        bool noted;
    };
    const cCase cases[] = {{5.0f, true, true}, {7.9f, true, true}, {8.5f, true, false}, {5.0f, false, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.distance);
        p->nearTargetNote = {};
        Place(0.0f, c.distance);
        if (c.lockable)
            target->flags.fetch_or(cObj::kFlagAlwaysLockable);
        else
            target->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        p->mAttackTarget = target;
        p->NoteNearTarget();
        EXPECT_EQ(p->nearTargetNote.distance, c.noted ? 60.0f : 0.0f);
        EXPECT_EQ(p->nearTargetNote.frames, c.noted ? 10.0f : 0.0f);
    }
    p->nearTargetNote = {};
    p->mAttackTarget = nullptr;
    p->NoteNearTarget();
    EXPECT_EQ(p->nearTargetNote.distance, 0.0f);
}

} // namespace
