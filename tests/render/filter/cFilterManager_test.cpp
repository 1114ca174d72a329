/*
 * Drives a filter manager as a game frame would: load a scene's core bank, load rooms, run updates
 * and transfer the result. Update picks sets by room and region and moves the current set towards
 * them over a number of frames; Transfer mixes requested core sets into the final set and
 * publishes fog, far distance, shadow index, depth of field, render parameters and the tone table.
 * The manager reads the camera and room through callbacks, which here are plain functions over the
 * globals gEye, gTarget and gRoom. A hold countdown left by the reset completes transitions at
 * once, so tests that measure a blend use it up or set it to 0 first.
 */
#include "render/filter/cFilterManager.h"

#include "FilterFixtures.h"
#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/memory/HwHeapOs.h"
#include "render/filter/FogTable.h"
#include "render/filter/cToneMapTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace filtertest;

namespace {

// State behind the callbacks, which are plain functions and cannot capture the fixture. SetUp
// restores the eye, target and room; gFar and gShadow record what a transfer last sent, and start
// at values that the transfer test does not expect.
D3DXVECTOR4 gEye(0, 0, 0, 1);
D3DXVECTOR4 gTarget(0, 0, 1, 1);
int gRoom = -1;
float gFar = 0;
int gShadow = -2;

bool CameraView(D3DXVECTOR4* eye, D3DXVECTOR4* target)
{
    *eye = gEye;
    *target = gTarget;
    return true;
}
int RoomId() { return gRoom; }
void SetFar(float d) { gFar = d; }
void SelectShadow(int i) { gShadow = i; }

cFilterParam WithGlare(float threshold)
{
    // The glare flag matters when the set is merged over a base: without it the merge would keep
    // the base's threshold.
    cFilterParam p = Defaults();
    p.glareThreshold = threshold;
    p.flags = cFilterParam::kFlagGlare; // as an overlay it supplies the glare
    return p;
}

class FilterManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap is 1 MiB, and Create reports success with 1. The manager is started on it
        // before the services are set, and the scene starts last, once camera and room can be
        // asked for.
        ASSERT_EQ(heap.Create(1 << 20), 1);
        GameFlags::Store(14, 0);
        gEye = D3DXVECTOR4(0, 0, 0, 1);
        gTarget = D3DXVECTOR4(0, 0, 1, 1);
        gRoom = -1;
        // Core set 0 is the default and sets 7, 8 and 9 differ by threshold (0.8, 0.4, 0.2), so a
        // final threshold shows which of them were mixed in. The pack is a member because it has
        // to outlive the manager's use of it.
        core = Pack({{"core.fls", "fls", FilterBankBytes({{0, Defaults()}, {7, WithGlare(0.8f)}, {8, WithGlare(0.4f)},
                                                          {9, WithGlare(0.2f)}})}});
        m = std::make_unique<cFilterManager>();
        m->Startup(&heap, &texA, &texB);
        cFilterServices s;
        s.cameraView = CameraView;
        s.roomId = RoomId;
        s.volumeTest = InRange;
        s.setCameraFar = SetFar;
        s.selectShadow = SelectShadow;
        m->SetServices(s);
        m->SceneStart(cDatPack(core.data(), static_cast<std::uint32_t>(core.size())));
    }
    void TearDown() override
    {
        // The scene ends before the manager is shut down, the reverse of SetUp.
        m->SceneEnd();
        m->Shutdown();
    }
    // Packs stay loaded until the manager is shut down.
    const Bytes& Keep(const Bytes& pack)
    {
        // Each pack gets its own allocation, so its address stays the same when the vector grows
        // and pointers into an earlier pack remain valid.
        packs.push_back(std::make_unique<Bytes>(pack));
        return *packs.back();
    }
    void LoadRoom(std::uint32_t key, const Bytes& pack)
    {
        const Bytes& kept = Keep(pack);
        m->OnRoomLoaded(key, cDatPack(kept.data(), static_cast<std::uint32_t>(kept.size())));
    }
    void StartScene(const Bytes& pack)
    {
        const Bytes& kept = Keep(pack);
        m->SceneStart(cDatPack(kept.data(), static_cast<std::uint32_t>(kept.size())));
    }
    void Updates(int n)
    {
        for (int i = 0; i < n; ++i) {
            m->Update();
        }
    }

    // Members are destroyed in reverse order, so the manager, declared last, goes before the heap,
    // textures and packs it was given.
    Hw::cHeapSystem heap;
    NullTexture texA, texB;
    Bytes core;
    std::vector<std::unique_ptr<Bytes>> packs;
    std::unique_ptr<cFilterManager> m;
};

TEST_F(FilterManagerTest, ATransitionReachesItsTargetAfterItsDuration)
{
    const Bytes room = Pack({{"r.fls", "fls", FilterBankBytes({{0, WithGlare(3.0f)}})}});
    // Without this, the countdown would finish the transition on the first update and there would
    // be no blend to measure.
    m->SetHoldCountdown(0);
    gRoom = 0x120;
    LoadRoom(0x120, room);
    ASSERT_NE(m->NormalOverlay(), nullptr);
    // The room's overlay takes 15 frames here. After 14 of them the threshold is 3 * 14 / 15 =
    // 2.8, starting from the default 0, and the 15th lands on 3 exactly.
    Updates(14);
    EXPECT_NEAR(m->Current().glareThreshold, 3.0f * 14 / 15, 1e-5f);
    EXPECT_EQ(m->Frame(), 14.0f);
    m->Update();
    EXPECT_EQ(m->Current().glareThreshold, 3.0f);
    EXPECT_EQ(m->BlendT(), 1.0f);
    // The update after the last frame retires the transition: the frame counter goes to -1, which
    // means none is running, and the current set keeps the target's values.
    m->Update();
    EXPECT_EQ(m->Frame(), -1.0f);
    EXPECT_EQ(m->Current().glareThreshold, 3.0f);

    // No alternate overlay: no transition starts.
    m->SelectAlternate(1, 60);
    EXPECT_EQ(m->Frame(), -1.0f);
    // Dividing the frame by a duration of 0 has no useful result, so the blend factor is expected
    // to be 1 while the frame counter still reaches 3.
    m->SelectNormal(0); // duration 0: target at once, the counter runs on
    Updates(3);
    EXPECT_EQ(m->BlendT(), 1.0f);
    EXPECT_EQ(m->Frame(), 3.0f);
    EXPECT_EQ(m->Current().glareThreshold, 3.0f);
}

TEST_F(FilterManagerTest, TheHoldCountdownCompletesTransitionsAtOnce)
{
    const Bytes room = Pack({{"r.fls", "fls", FilterBankBytes({{0, WithGlare(3.0f)}})}});
    gRoom = 0x120;
    // Reset left 10: the first nine updates complete every transition.
    LoadRoom(0x120, room);
    // The countdown is lowered first, 10 to 9, and is still above 0, so the transition completes
    // in this update.
    m->Update();
    EXPECT_EQ(m->Current().glareThreshold, 3.0f);
    EXPECT_EQ(m->HoldCountdown(), 9.0f);
    Updates(8);
    EXPECT_EQ(m->HoldCountdown(), 1.0f);
    // At a countdown of 1 the next update lowers it to 0 before it is tested, so this transition
    // of 4 frames is blended and stands at frame 1.
    m->StartTransition(4);
    m->Update(); // countdown reaches 0 in this update: the blend runs
    EXPECT_EQ(m->HoldCountdown(), 0.0f);
    EXPECT_EQ(m->Frame(), 1.0f);
    // A room script's 30 covers the next 29 updates.
    m->SetHoldCountdown(30);
    m->StartTransition(100);
    m->Update();
    EXPECT_EQ(m->Frame(), -1.0f);
    // One update has already taken the countdown from 30 to 29; these 28 take it to 1, and the
    // update after the next transition starts takes it to 0.
    Updates(28);
    m->StartTransition(100);
    m->Update();
    EXPECT_EQ(m->Frame(), 1.0f);
}

TEST_F(FilterManagerTest, CoreSetRequestsBlendIntoTheFinalSetForOneFrame)
{
    // Weight 0.25 over a final set whose threshold is 0 gives 0.25 * 0.8 = 0.2.
    ASSERT_EQ(m->RequestCoreSet(7, 0.25f, 5), 1);
    m->Transfer();
    EXPECT_NEAR(m->Final().glareThreshold, 0.25f * 0.8f, 1e-6f);
    // The transfer used up the request: a priority of -1 marks the slot as free, and the next
    // transfer shows the plain set again.
    EXPECT_EQ(m->RequestPriorityA(), -1);
    m->Transfer();
    EXPECT_EQ(m->Final().glareThreshold, 0.0f);

    // An id the core bank does not hold gives 0 and takes no slot.
    EXPECT_EQ(m->RequestCoreSet(99, 1.0f, 5), 0);
    // Two slots are kept in order of priority. Priority 5 holds A, 3 goes to B, and 2 is accepted
    // with a return of 1 but dropped, although its weight of 1 would otherwise hide the rest.
    ASSERT_EQ(m->RequestCoreSet(7, 0.5f, 5), 1);
    ASSERT_EQ(m->RequestCoreSet(8, 0.5f, 3), 1); // lower: slot B
    ASSERT_EQ(m->RequestCoreSet(9, 1.0f, 2), 1); // below both: ignored
    EXPECT_EQ(m->RequestPriorityA(), 5);
    EXPECT_EQ(m->RequestPriorityB(), 3);
    m->Transfer();
    // 0.5 * 0.4 + 0.5 * 0.8 = 0.6, with no share from set 9's 0.2.
    EXPECT_NEAR(m->Final().glareThreshold, 0.5f * 0.4f + 0.5f * 0.8f, 1e-6f);

    // A held request survives the transfer.
    m->HoldCoreSet(1, 8);
    // Two transfers, because an ordinary request would already be gone at the second one.
    m->Transfer();
    m->Transfer();
    EXPECT_EQ(m->Final().glareThreshold, 0.4f);
    // A zero first argument releases the hold, after which the threshold falls back to 0.
    m->HoldCoreSet(0, 0);
    m->Transfer();
    m->Transfer();
    EXPECT_EQ(m->Final().glareThreshold, 0.0f);
}

TEST_F(FilterManagerTest, TransferPublishesFogFarDistanceAndColours)
{
    // The multiplier applies to slot 2 and to one transfer. The tint's colour becomes 1 * 0.5
    // (multiplier) * 0.5 (HDR scale) = 0.25, while its alpha takes the multiplier alone and
    // becomes 0.5.
    m->MultiplyFogTint(2, Hw::cColor(0.5f, 0.5f, 0.5f, 0.5f));
    m->Transfer();
    EXPECT_EQ(FogTable.valid, 1);
    // The HDR scale matches the default material colour's alpha, 0.5. Fog colours are multiplied
    // by it and the filter colour is divided by it, 1 / 0.5 = 2, so the two cancel out on screen.
    EXPECT_EQ(m->HdrScale(), 0.5f);
    EXPECT_EQ(gFar, 1000000.0f); // slots 3..5 of the defaults
    EXPECT_EQ(gShadow, -1);
    const FogSet& e2 = FogTable.entries[2];
    EXPECT_EQ(e2.fogEnd, 10000.0f);
    EXPECT_EQ(e2.one, 1.0f);
    EXPECT_EQ(e2.tint, Hw::cColor(0.25f, 0.25f, 0.25f, 0.5f));
    const FogSet& e14 = FogTable.entries[14];
    EXPECT_EQ(e14.fogStart, 1000000.0f);
    EXPECT_EQ(e14.fogColor[1], 0.5f);
    EXPECT_EQ(e14.tint, Hw::cColor(0.5f, 0.5f, 0.5f, 1.0f));
    const cFilterRenderParams& r = m->RenderParams();
    EXPECT_EQ(r.filterColor, Hw::cColor(2.0f, 2.0f, 2.0f, 0.5f));
    EXPECT_EQ(r.glareScale, 1.0f);
    m->Transfer(); // multipliers were reset
    EXPECT_EQ(FogTable.entries[2].tint, Hw::cColor(0.5f, 0.5f, 0.5f, 1.0f));

    // Cut-scene brightness: hdrScale 1; the history keeps the reciprocals.
    GameFlags::SetBits(14, cFilterManager::kFlagEventHdr);
    m->Transfer();
    EXPECT_EQ(m->HdrScale(), 1.0f);
    EXPECT_EQ(FogTable.entries[14].fogColor[0], 1.0f);
    // The oldest entry still dates from a transfer with scale 0.5, whose reciprocal is 2, so the
    // change to 1 has not reached it yet.
    EXPECT_EQ(m->OldestHdrScale(), 2.0f);
}

TEST_F(FilterManagerTest, AddColorFollowsTheCameraPitch)
{
    cFilterParam lit = Defaults();
    lit.addColor = {1, 1, 1, 1};
    const Bytes core2 = Pack({{"c.fls", "fls", FilterBankBytes({{1, lit}})}});
    // Starting a scene again replaces the core bank, so id 1 now means the lit set.
    StartScene(core2);
    // The eye is at the origin, so the target is also the view direction. Straight down gives 0,
    // level and straight up give 1, and 45 degrees down gives 0.5: the factor follows the angle,
    // since 1 minus its sine would give 0.29.
    struct Case {
        D3DXVECTOR4 target;
        float l;
    } cases[] = {{{0, -1, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}, {{0, 1, 0, 1}, 1.0f}, {{0, -1, 1, 1}, 0.5f}};
    for (const Case& c : cases) {
        gTarget = c.target;
        // The hold keeps set 1 requested for the transfer in each pass and for the one after the
        // loop, where the flag alone must turn its white add colour to zero.
        m->HoldCoreSet(1, 1);
        m->Transfer();
        EXPECT_NEAR(m->RenderParams().addColor.r, c.l, 1e-6f) << c.target.y << " " << c.target.z;
    }
    GameFlags::SetBits(14, cFilterManager::kFlagNoAddColor);
    m->Transfer();
    EXPECT_EQ(m->RenderParams().addColor, Hw::cColor(0, 0, 0, 0));
    m->HoldCoreSet(0, 0);
    // The shader constant never divides by a zero alpha.
    cFilterRenderParams p;
    p.SetDefaults();
    EXPECT_EQ(p.AddColorConstant().a, 0.0f);
    // The constant carries the reciprocal of the alpha, so 4 becomes 0.25, and an alpha of 0 stays
    // 0 instead of becoming infinity.
    p.addColor.a = 4.0f;
    EXPECT_EQ(p.AddColorConstant().a, 0.25f);
}

TEST_F(FilterManagerTest, DepthOfFieldIsNormalised)
{
    // This set has a mode and a strength but leaves its distances at the defaults, which the
    // transfer is expected to replace with usable ones.
    cFilterParam zero = Defaults();
    zero.dofMode = 1;
    zero.dofStrength = 0.7f;
    cFilterParam ordered = Defaults();
    ordered.dofMode = 2;
    ordered.dofStrength = 1.0f;
    ordered.dofFar = 10;     // below far focus
    ordered.dofFarFocus = 20;
    ordered.dofNearFocus = 5;
    ordered.dofNear = 1;
    // Differs from ordered in the mode alone, so a strength of 0 in the result can only come from
    // that mode.
    cFilterParam bad = ordered;
    bad.dofMode = 3;
    const Bytes core2 = Pack({{"c.fls", "fls", FilterBankBytes({{1, zero}, {2, ordered}, {3, bad}})}});
    StartScene(core2);

    m->RequestCoreSet(1, 1.0f, 1);
    m->Transfer();
    cFilterDof d = m->Dof();
    EXPECT_EQ(d.far, 1.0e9f);
    EXPECT_EQ(d.farFocus, 1.0e8f);
    EXPECT_EQ(d.nearFocus, 0.001f);
    EXPECT_EQ(d.near, 0.0f);
    // The published mode is one less than the one in the set: 1 becomes 0 here and 2 becomes 1
    // below.
    EXPECT_EQ(d.mode, 0);
    EXPECT_EQ(d.strength, 0.7f);

    m->RequestCoreSet(2, 1.0f, 1);
    m->Transfer();
    d = m->Dof();
    // The far distance of 10 lies before the far focus of 20, so it is moved to 20 + 0.01, which
    // keeps the range between them above zero.
    EXPECT_EQ(d.far, 20.01f);
    EXPECT_EQ(d.farFocus, 20.0f);
    EXPECT_EQ(d.mode, 1);

    m->RequestCoreSet(3, 1.0f, 1); // mode 3 reads as off
    m->Transfer();
    EXPECT_EQ(m->Dof().strength, 0.0f);

    // Events own the depth of field while locked.
    m->SetDofLocked(1);
    m->Requests().dofKindRequest = 1;
    // The arguments are far, far focus, near focus, near and strength. Near and near focus are
    // both 5, so near focus is moved to 5.001 to keep them apart.
    m->SetDepthOfField(50, 40, 5, 5, 0.3f);
    // Set 2 asks for mode 1 and strength 1 at full weight; with the lock on, neither gets through.
    m->RequestCoreSet(2, 1.0f, 1);
    m->Transfer();
    d = m->Dof();
    EXPECT_EQ(d.mode, 2);
    EXPECT_EQ(d.strength, 0.3f);
    EXPECT_EQ(d.near, 5.0f);
    EXPECT_NEAR(d.nearFocus, 5.001f, 1e-5f);
}

// Each call moves the adapted luminance a tenth of the way to its argument, the default rate.
// Heading for 1000 it would soon pass the default maximum of 150, so it is held there; one step
// towards 0 then gives 150 * 0.9 = 135.
TEST_F(FilterManagerTest, EyeAdaptationStopsAtItsClamp)
{
    m->Transfer();
    for (int i = 0; i < 200; ++i) {
        m->EyeAdaptation(1000.0f);
    }
    EXPECT_EQ(m->AdaptedLum(), 150.0f);
    m->EyeAdaptation(0.0f);
    EXPECT_NEAR(m->AdaptedLum(), 135.0f, 1e-4f);
}

TEST_F(FilterManagerTest, TheToneTableAlternatesBuffersEachTransfer)
{
    // The index is compared with its own starting value, so the test does not depend on which
    // buffer the start-up left current. One transfer must change it and a second must bring it
    // back.
    const int first = m->ToneMap().BufferIndex();
    m->Transfer();
    EXPECT_NE(m->ToneMap().BufferIndex(), first);
    EXPECT_EQ(m->ToneTable()[255], 1.0f);
    EXPECT_EQ(m->ToneMap().Current()->Width(), 256);
    m->Transfer();
    EXPECT_EQ(m->ToneMap().BufferIndex(), first);
}

TEST_F(FilterManagerTest, RegionsSelectTheirSetAndLeavingFallsBackToTheRoom)
{
    // The room's own set 0 has threshold 1, and set 5, which the region names, has 2. The region
    // takes in x = 5 but not x = 50, and its last value is a fade-out of 6 frames.
    const Bytes room = Pack({{"r.fls", "fls", FilterBankBytes({{0, WithGlare(1.0f)}, {5, WithGlare(2.0f)}})},
                             {"r.fla", "fla", RegionBankBytes({{0, 10, 0xFFFF, 0x120, 5, 0, 6}})}});
    gRoom = 0x120;
    gEye = D3DXVECTOR4(50, 0, 0, 1);
    LoadRoom(0x120, room);
    // Ten updates bring the hold countdown to 0, so the changes of region that follow are blended.
    Updates(10);
    EXPECT_EQ(m->Current().glareThreshold, 1.0f);
    EXPECT_EQ(m->InRegion(), 0);
    gEye = D3DXVECTOR4(5, 0, 0, 1);
    Updates(16);
    EXPECT_EQ(m->InRegion(), 1);
    EXPECT_EQ(m->Current().glareThreshold, 2.0f);
    gEye = D3DXVECTOR4(50, 0, 0, 1);
    // One update notices that the eye has left; the fade-out is done after six more, well before
    // the 15 frames of an ordinary transition.
    m->Update();
    EXPECT_EQ(m->InRegion(), 0);
    Updates(6);
    EXPECT_EQ(m->Current().glareThreshold, 1.0f);
}

// The blend time a script sets is the transition of its forced refresh out
// of a region, in place of the region's own fade-out.
TEST_F(FilterManagerTest, TheBlendTimeIsTheTransitionOfTheNextRefresh)
{
    const Bytes room = Pack({{"r.fls", "fls", FilterBankBytes({{0, WithGlare(1.0f)}, {5, WithGlare(2.0f)}})},
                             {"r.fla", "fla", RegionBankBytes({{0, 10, 0xFFFF, 0x120, 5, 0, 6}})}});
    gRoom = 0x120;
    gEye = D3DXVECTOR4(5, 0, 0, 1);
    LoadRoom(0x120, room);
    // Thirty updates use up the countdown and finish the transition into the region, so the
    // refresh below starts from exactly 2.
    Updates(30);
    ASSERT_EQ(m->InRegion(), 1);
    ASSERT_EQ(m->Current().glareThreshold, 2.0f);
    m->SetMode(0);
    gEye = D3DXVECTOR4(50, 0, 0, 1);
    m->SetBlendTime(30.0f);
    EXPECT_FLOAT_EQ(m->BlendTime(), 30.0f);
    m->RefreshArea(1);
    Updates(15);
    // Going from 2 to 1 over 30 frames, frame 15 gives 2 - 15 / 30 = 1.5. A fade-out of 6 frames
    // would already have reached 1.
    EXPECT_NEAR(m->Current().glareThreshold, 1.5f, 1e-4f) << "half way after 15 of 30 frames, not done after 6";
    Updates(15);
    EXPECT_EQ(m->Current().glareThreshold, 1.0f);
}

TEST_F(FilterManagerTest, RoomMembersWithBadSizesAreRefused)
{
    Hw::cDebugCapture capture;
    Bytes fls = FilterBankBytes({{0, WithGlare(1.0f)}});
    // Each member is damaged in size alone: the filter bank is cut by 4 bytes, the region bank by
    // 12, and the third is just 10 bytes long.
    fls.resize(fls.size() - 4);
    Bytes fla = RegionBankBytes({{0, 10}});
    fla.resize(fla.size() - 12);
    const Bytes room = Pack({{"r.fls", "fls", fls}, {"r.fla", "fla", fla}, {"r.cta", "cta", Bytes(10, 0)}});
    LoadRoom(0x120, room);
    // A refused member leaves no entry for the room in its table, and the log names its type.
    EXPECT_EQ(m->BankTable().Find(0x120), nullptr);
    EXPECT_EQ(m->RegionTable().Find(0x120), nullptr);
    EXPECT_EQ(m->AreaTable().Find(0x120), nullptr);
    EXPECT_TRUE(capture.Contains("fls"));
    EXPECT_TRUE(capture.Contains("fla"));
    EXPECT_TRUE(capture.Contains("cta"));

    // The cta member is read in the same layout as fla, so the same builder makes both.
    const Bytes good = Pack({{"r.fla", "fla", RegionBankBytes({{0, 10}})}, {"r.cta", "cta", RegionBankBytes({{0, 1}})}});
    LoadRoom(0x130, good);
    EXPECT_NE(m->RegionTable().Find(0x130), nullptr);
    EXPECT_NE(m->AreaTable().Find(0x130), nullptr);
    m->RemoveRoom(0x130);
    EXPECT_EQ(m->RegionTable().Find(0x130), nullptr);

    // A legacy bank whose record runs past the member is neither converted
    // nor kept.
    const std::size_t before = heap.GetUsedSize();
    // One byte is enough: the last record now ends outside the member. The heap must be back at
    // its earlier size, so a refused conversion may not leave its block behind.
    Bytes fld = LegacyBank(1.0f);
    fld.resize(fld.size() - 1);
    LoadRoom(0x140, Pack({{"r.fld", "fld", fld}}));
    EXPECT_EQ(m->BankTable().Find(0x140), nullptr);
    EXPECT_EQ(heap.GetUsedSize(), before);
    EXPECT_TRUE(capture.Contains("fld"));
}

TEST_F(FilterManagerTest, ConvertedLegacyBanksLiveUntilTheirRoomGoes)
{
    const std::size_t before = heap.GetUsedSize();
    const Bytes room = Pack({{"r.fld", "fld", LegacyBank(3.0f)}});
    LoadRoom(0x120, room);
    std::uint32_t size = 0;
    // A legacy bank is rewritten in the newer layout in a block from the manager's heap, so it
    // does not point into the pack, and Find hands out that block.
    const void* bank = m->BankTable().Find(0x120, &size);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(FilterBank::Tag(bank, size), FilterBank::kTagOld);
    EXPECT_GT(heap.GetUsedSize(), before);
    EXPECT_EQ(m->NormalOverlay()->exposureKey, 3.0f);
    // Removing the room frees the block and also clears the overlay; kept, the overlay would point
    // into freed memory.
    m->RemoveRoom(0x120);
    EXPECT_EQ(heap.GetUsedSize(), before);
    EXPECT_EQ(m->NormalOverlay(), nullptr);

    // With every room group taken the bank is not stored, but its sets are
    // selected, so it is kept and freed with its room.
    const Bytes other = Pack({{"o.fls", "fls", FilterBankBytes({{1, Defaults()}})}});
    // These two rooms push 0x120 out of the table. Room 0x400 then finds no place, yet its overlay
    // with key 3 points into the converted block, so the block has to live on until RemoveRoom.
    LoadRoom(0x200, other);
    LoadRoom(0x300, other);
    EXPECT_EQ(m->BankTable().Find(0x120), nullptr);
    LoadRoom(0x400, room);
    EXPECT_EQ(m->BankTable().Find(0x400), nullptr);
    ASSERT_NE(m->NormalOverlay(), nullptr);
    EXPECT_EQ(m->NormalOverlay()->exposureKey, 3.0f);
    EXPECT_GT(heap.GetUsedSize(), before);
    m->RemoveRoom(0x400);
    EXPECT_EQ(heap.GetUsedSize(), before);
    EXPECT_EQ(m->NormalOverlay(), nullptr);
}

} // namespace

namespace {

TEST_F(FilterManagerTest, ASecondRoomKeepsTheFirstRoomsSetsUntilTheRegionsChange)
{
    const Bytes first = Pack({{"a.fls", "fls", FilterBankBytes({{0, WithGlare(1.0f)}})}});
    const Bytes second = Pack({{"b.fls", "fls", FilterBankBytes({{0, WithGlare(2.0f)}})}});
    gRoom = 0x120;
    gEye = D3DXVECTOR4(50, 0, 0, 1);
    LoadRoom(0x120, first);
    const cFilterParam* selected = m->NormalOverlay();
    LoadRoom(0x130, second);
    // The pointers are compared, not just the values: loading 0x130 while the current room is
    // still 0x120 must not select anything new.
    EXPECT_EQ(m->NormalOverlay(), selected);
    Updates(10);
    EXPECT_EQ(m->Current().glareThreshold, 1.0f);

    // Leaving into a room without a bank: no sets, the current set stays.
    gRoom = 0x140;
    // Room 0x140 has no bank, so base and overlay become null. With nothing to move towards, the
    // current set must stay at 1 through all the updates and not fall back to defaults.
    m->SelectByRegion(1);
    EXPECT_EQ(m->NormalOverlay(), nullptr);
    EXPECT_EQ(m->NormalBase(), nullptr);
    Updates(20);
    EXPECT_EQ(m->Current().glareThreshold, 1.0f);
}

} // namespace

namespace {

TEST(cFilterManagerLife, PerFrameCallsWaitForStartup)
{
    Hw::cDebugCapture capture;
    cFilterManager m;
    // Each of these calls comes before Startup and must return without touching the lock, which
    // would report an assert if entered before it was set up.
    m.Update();
    m.Transfer();
    m.EyeAdaptation(10.0f);
    m.Shutdown();
    EXPECT_FALSE(m.Started());
    EXPECT_EQ(m.AdaptedLum(), 0.0f);
    EXPECT_FALSE(capture.Contains("ASSERT")); // the lock was never entered

    // Without tone-map textures the table is still built every transfer.
    m.Startup(nullptr, nullptr, nullptr);
    // Null textures are reported in the log but do not stop the start-up: the table is still
    // computed on the CPU, and there is just no current texture to show it.
    EXPECT_TRUE(capture.Contains("[cToneMap] no tone-map texture"));
    m.Transfer();
    EXPECT_EQ(m.ToneTable()[255], 1.0f);
    EXPECT_EQ(m.ToneMap().Current(), nullptr);
    m.Shutdown();
    m.Transfer(); // after the shut-down: nothing
    EXPECT_FALSE(m.Started());
}

} // namespace

// The screen filters' profiler marks: all four named, begun with colour -1.
TEST_F(FilterManagerTest, TheFilterStepsRecordTheirProfilerMarks)
{
    // The block is on the stack, so it has to be detached before the test returns. Its lock is set
    // up before the attach makes the block visible to the profiler.
    ProfBlock block{};
    block.marks.lock.Init();
    ProfAttach(&block, cProfSources{});
    HwSetDebugTools(kDebugToolProfile);
    ProfReset();
    // The first transfer only makes the names known. The reset after it clears what was recorded,
    // so the marks checked below come from the second transfer.
    m->Transfer(); // registers the names
    ProfReset();
    m->Transfer();
    for (const char* name : {"Filter:trans", "Filter:filterSet", "Filter:setToneMap", "Filter:setToneMapTable"}) {
        const int slot = ProfFindMark(name);
        ASSERT_GE(slot, 0) << name;
        EXPECT_EQ(block.marks.markColour[slot], 0xFFFFFFFFu) << name;
        // The ended bit shows that each begin was matched by an end.
        EXPECT_NE(block.marks.markFlags[slot] & kProfMarkEnded, 0u) << name;
    }
    // Detached first, then the tools are switched off, and the lock is deleted last, when nothing
    // can enter it through the block any more.
    ProfAttach(nullptr, cProfSources{});
    HwSetDebugTools(nullptr);
    block.marks.lock.Delete();
}
