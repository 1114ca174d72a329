// pl0002: load, the player's commands, the seven actions with the hold
// check that stows the body 10 frames after it was hidden, the aim sectors.

#include "player/side/pl0002/pl0002.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"

#include <algorithm>

namespace {

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPlayerSidePaused = 0x40000000u;
constexpr float kClothWeight = 0.5f;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
// Compared against a timer that falls by timeScale, so the hold is ten frames at scale 1 and
// twenty at scale 0.5.
constexpr float kHoldFrames = 10.0f;
constexpr float kQuarterPi = 0.78539816f;
// The reciprocal of kQuarterPi; the two must change together, or a sector's weight no longer runs
// from 0 to 1.
constexpr float kFourOverPi = 1.2732395f;
constexpr char kStowedMot[] = "pl0010.dat\\pl0002_004.mot";

bool Paused() { return GameFlags::Test(kPauseWord, kPlayerSidePaused); }

} // namespace

const pl0002::Actions::Handler pl0002::kCheck[kActions] = {
    &pl0002::CheckNone, &pl0002::CheckNone, &pl0002::CheckNone, &pl0002::CheckNone,
    &pl0002::CheckNone, &pl0002::CheckNone, &pl0002::CheckNone,
};
// The index is the action number given to SetAction, so the order must match the numbers used by
// the commands, Init and HoldCheck: Aim is 5 and Stowed is 6.
const pl0002::Actions::Handler pl0002::kExec[kActions] = {
    &pl0002::Present, &pl0002::Retract, &pl0002::PoseA, &pl0002::PoseB,
    &pl0002::PoseC,   &pl0002::Aim,     &pl0002::Stowed,
};

pl0002* AsPl0002(cObj* object)
{
    return dynamic_cast<pl0002*>(object);
}

cCloth* pl0002::Cloth(int i) const
{
    // An index outside 0 to 2 gives null. The loops over the cloths stay below kCloths and use the
    // result without a test.
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

// pl0002::Init. In: the id's pack. Out: model, three cloths, layers, the
// stowed pose (action 6), scale 1.2, hidden; 0 for another id, a missing
// model or no layers.
int pl0002::Init()
{
    const char* pack = nullptr;
    const char* stem = nullptr;
    switch (objId) {
    case kPl0002: pack = stem = "pl0002"; break;
    case kPl0006: pack = stem = "pl0006"; break;
    // A scene prop has a pack of its own, but the files in it carry the name of the body it shows,
    // hence separate pack and stem.
    case kEs0728:
        pack = "es0728";
        stem = "pl0006";
        break;
    case kEs072c:
        pack = "es072c";
        stem = "pl0002";
        break;
    default: return 0;
    }
    if (LoadSceneVariant(pack, stem) == 0)
        return 0;
    UpdateDirtyBones();
    // Aim adds a layer to this motion, so a body without layers is refused here.
    if (motion.AllocLayers() == 0)
        return 0;
    SidePackFiles::PlayMotion(motion, kStowedMot, nullptr, 0.0f, 0.0f, 1.0f, 0);
    SetAction(kModeNormal, 6, 0, 0);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    cGameObj::SetMeshFlag10(1);
    Deactivate();
    clothResetDone = 0;
    return 1;
}

// The model "<pack>.dat\<stem>.wmb" and the cloths stem_0_0-2 (".clp");
// 0 without the model.
int pl0002::LoadSceneVariant(const char* pack, const char* stem)
{
    cSidePackFile wmb, wtb;
    if (!SidePackFiles::FindModel(pack, stem, &wmb, &wtb) || LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    // A cloth file that is not found is skipped and the load still succeeds.
    for (int k = 0; k < kCloths; ++k)
        if (const cSidePackFile clp = SidePackFiles::FindCloth(pack, stem, 0, k, "clp"); clp.Found())
            Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
    return 1;
}

void pl0002::SetFlightAction(const char* name, int action, int step)
{
    HwDebugPrint("[pl0002] %s\n", name);
    SetAction(kModeNormal, action, step, 0);
}

void pl0002::Appear()
{
    SetFlightAction("Appear", 0, 0);
    Activate();
}

void pl0002::SetAim(float pitch)
{
    // Stored before the action starts, because Aim reads the pitch only in step 0. A new pitch
    // needs another SetAim, which starts the action over.
    aimPitch = pitch;
    SetFlightAction("SetAim", 5, 0);
}

// pl0002::ChooseAim. The sectors: 0 for (0, pi/4), 1 from pi/4, 2 for
// (-pi/4, 0], 3 to -pi/4; the weight the share of the quarter turn inside
// the sector, in [0, 1].
pl0002::cAimChoice pl0002::ChooseAim(float a)
{
    cAimChoice c{};
    // Neighbouring sectors share a motion at their border: just below pi/4 sector 0 has 00a as its
    // layer near weight 1, and at pi/4 sector 1 has 00a as its base with weight 0. A pitch of 1.0
    // gives sector 1 and (1.0 - 0.785) * 1.273 = 0.27; -0.5 gives sector 2 and 0.64.
    if (a >= kQuarterPi)
        c = {1, (a - kQuarterPi) * kFourOverPi, "pl0010.dat\\pl0002_00a.mot", "pl0010.dat\\pl0002_00b.mot"};
    else if (a > 0.0f)
        c = {0, a * kFourOverPi, "pl0010.dat\\pl0002_007.mot", "pl0010.dat\\pl0002_00a.mot"};
    else if (a > -kQuarterPi)
        c = {2, a * -kFourOverPi, "pl0010.dat\\pl0002_007.mot", "pl0010.dat\\pl0002_008.mot"};
    else
        c = {3, (a + kQuarterPi) * -kFourOverPi, "pl0010.dat\\pl0002_008.mot", "pl0010.dat\\pl0002_009.mot"};
    // Only pitches more than pi/2 from level are cut: 2.0 gives 1.55, which becomes 1 and holds
    // the end layer at full weight.
    c.weight = std::clamp(c.weight, 0.0f, 1.0f);
    return c;
}

// pl0002::Update: the actions at the time scale, then the sequence's
// events.
void pl0002::Update()
{
    if (Paused())
        return;
    timeScale = timeScaleHandle.GetScale();
    Actions::Run(*this, kCheck, kExec);
}

void pl0002::PostUpdate()
{
    if (Paused())
        return;
    // Clearing the flag while hidden makes the next shown frame reset the cloths to the bones, so
    // they don't resume from where they hung before.
    if (IsActive() == 0) {
        clothResetDone = 0;
        return;
    }
    if (clothResetDone == 0) {
        clothResetDone = 1;
        for (int k = 0; k < kCloths; ++k)
            Cloth(k)->ResetToBones();
    }
    UpdateDirtyBones();
    if (const pl0000* p = dynamic_cast<pl0000*>(gPlayer); p != nullptr && p->chapterFlagA != 0)
        HideMesh(1);
}

void pl0002::UpdateCloth()
{
    if (Paused() || clothEnabled == 0 || IsActive() == 0)
        return;
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(timeScale);
}

bool pl0002::PlayNamed(const char* mot, const char* seq)
{
    return SidePackFiles::PlayMotion(motion, mot, seq, 0.0f, 0.0f, timeScale, 0);
}

// Counts the hold down; once out and hidden, the body is stowed.
void pl0002::HoldCheck()
{
    // The count starts with the action and also runs while the body is shown. If it is hidden
    // after the count ran out, the next check stows it; if hidden earlier, it keeps its action
    // until the count ends.
    holdTimer -= timeScale;
    if (holdTimer <= 0.0f && IsActive() == 0)
        SetAction(kModeNormal, 6, 0, 0);
}

void pl0002::Present()
{
    if (step == 0) {
        PlayNamed(kStowedMot, "pl0010.dat\\pl0002_004_0.seq");
        holdTimer = kHoldFrames;
        motion.Update();
        step = 1;
    } else {
        motion.Update();
    }
    // The check runs on the starting frame too, so at scale 1 the timer drops from 10 to 9 at once
    // and reaches 0 on the action's tenth frame.
    HoldCheck();
}

void pl0002::Retract()
{
    // There is no hold check here: a body hidden during this motion is stowed only after the
    // motion has ended and Present has run its own count.
    if (step == 0) {
        PlayNamed("pl0010.dat\\pl0002_006.mot", "pl0010.dat\\pl0002_006_0.seq");
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, 0, 0, 0);
    }
}

void pl0002::PoseA()
{
    // Steps 0 and 2 are the entries of SetPose and SetPoseSecond. Each starts its motion and moves
    // on to 1 or 3, which only advance it, so the first pose does not run on into the second.
    if (step == 0 || step == 2) {
        PlayNamed(step == 0 ? "pl0010.dat\\pl0002_001.mot" : "pl0010.dat\\pl0002_005.mot");
        holdTimer = kHoldFrames;
        motion.Update();
        ++step;
    } else {
        motion.Update();
    }
    HoldCheck();
}

void pl0002::PoseB()
{
    if (step == 0) {
        PlayNamed("pl0010.dat\\pl0002_002.mot");
        holdTimer = kHoldFrames;
        step = 1;
    }
    motion.Update();
    HoldCheck();
}

void pl0002::PoseC()
{
    if (step == 0) {
        PlayNamed("pl0010.dat\\pl0002_003.mot");
        holdTimer = kHoldFrames;
        step = 1;
    }
    motion.Update();
    HoldCheck();
}

void pl0002::Aim()
{
    if (step == 0) {
        const cAimChoice c = ChooseAim(aimPitch);
        parameter = c.sector;
        aimWeight = c.weight;
        PlayNamed(c.base);
        // The weight is set once, as the layer is added; later frames advance the motion without
        // choosing the sector again.
        aimLayer = motion.AddLayer(SidePackFiles::Motion(c.layer), aimWeight, 0);
        holdTimer = kHoldFrames;
        step = 1;
    }
    motion.Update();
    HoldCheck();
}

void pl0002::Stowed()
{
    // After its first frame the motion is no longer advanced, so the pose stays frozen until a
    // command sets another action.
    if (step != 0)
        return;
    PlayNamed(kStowedMot);
    motion.Update();
    step = 1;
}
