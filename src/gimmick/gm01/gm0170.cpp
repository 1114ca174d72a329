/*
 * Wraps the swing door's action dispatch in two switches, blocked and frozen. Each Update settles
 * the block first, then notes the player's side, plays the cue of a new step and dispatches last,
 * so all three work from the step the previous dispatch left. RecordSides sets the block after a
 * swing, unless sideWatch gives that job to WatchSide; PreUpdate takes hits only with both
 * switches off.
 */
#include "gimmick/gm01/gm0170.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kDoorHitPoints = 99999;
constexpr std::uint32_t kPausedPhase = 0x10000000;
constexpr float kSectorHalf = std::numbers::pi_v<float> / 2.0f;

struct cStepCues {
    std::uint32_t id;
    int opening; // at step 3
    int closing; // at step 8
};
constexpr cStepCues kCues[] = {
    {gm0170::kIdGm0170, 3, 4},
    {gm0170::kIdGm0174, -1, -1},
    {gm0170::kIdGm017b, 0, 1},
};

const cStepCues* CuesOf(std::uint32_t id)
{
    for (const cStepCues& c : kCues)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

int gm0170::Init()
{
    // The cue table is also the list of accepted ids; the silent gm0174 needs its row of -1 for
    // that.
    if (CuesOf(objId) == nullptr)
        return 0;
    SetHp(kDoorHitPoints, -1);
    Activate();
    currentStep = previousStep = 0;
    blocked = frozen = 0;
    sideWatch = 0;
    sideAtOpening = sideAtClosing = 0;
    openingSideTaken = closingSideTaken = 0;
    cuesPlayed = 0;
    facingAxis = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    return cSwingDoorObj::Init();
}

void gm0170::PreUpdate()
{
    // Blocked or frozen it does nothing: a hit taken now would swing it
    // the moment the block lifts.
    if (blocked == 0 && frozen == 0)
        CheckHit();
    Activate();
}

void gm0170::PostUpdate()
{
    if (!GameFlags::Test(6, kPausedPhase))
        UpdateMatrices();
}

void gm0170::SetBlock(std::uint32_t on)
{
    if (on != blocked)
        HwDebugPrint("[%s] %s\n", GetName(), on != 0 ? "blocked" : "unblocked");
    blocked = on;
}

int gm0170::PlayerInFront()
{
    cGameObj* player = gPlayer;
    return player != nullptr && ObjMath::IsWithinHeadingSector(player->Position(), Position(), Angles().y, kSectorHalf);
}

void gm0170::WatchSide()
{
    cGameObj* player = gPlayer;
    if (player == nullptr || action == kActionSwing)
        return;
    D3DXVECTOR3 d(player->centre.x - centre.x, player->centre.y - centre.y, player->centre.z - centre.z);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    D3DXVECTOR3 a = ObjMath::Turned(D3DXVECTOR3(facingAxis.x, facingAxis.y, facingAxis.z), RotationMatrix());
    const float axisLength = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    // The player at the door's centre (or no axis): the block is kept.
    if (length <= 0.0f || axisLength <= 0.0f)
        return;
    // Exactly sideways counts as behind. On an unturned door the axis is +z: a player offset by
    // (3, 0, -4) gives -4 / 5 = -0.8 and blocks, (3, 0, 4) gives 0.8 and clears.
    const float dot = (a.x * d.x + a.y * d.y + a.z * d.z) / (length * axisLength);
    if (dot <= 0.0f) {
        SetBlock(1);
    } else {
        SetBlock(0);
        frozen = 0;
    }
}

void gm0170::RecordSides()
{
    if (action != kActionSwing) {
        // Judged once the swing is over, from one sample taken at each end: in front at opening
        // and behind at closing gives 1 and 0, so it blocks, while 1 and 1 leaves it free. A swing
        // that missed either sample decides nothing.
        if (openingSideTaken != 0 && closingSideTaken != 0 && sideAtOpening != sideAtClosing)
            SetBlock(1);
        openingSideTaken = closingSideTaken = 0;
        return;
    }
    if (step == kStepSwinging && openingSideTaken == 0) {
        sideAtOpening = static_cast<std::uint32_t>(PlayerInFront());
        openingSideTaken = 1;
    } else if (step == kStepSettling && closingSideTaken == 0) {
        sideAtClosing = static_cast<std::uint32_t>(PlayerInFront());
        closingSideTaken = 1;
    }
}

void gm0170::PlayStepCues()
{
    currentStep = static_cast<std::uint8_t>(step & 0xff);
    // A cue sounds only in the frame the step changes, not while it lasts. Cue 0 is a real cue of
    // gm017b, so "none" has to be -1.
    if (currentStep != previousStep) {
        const cStepCues* cues = CuesOf(objId);
        int cue = -1;
        if (cues != nullptr && currentStep == kStepSwinging)
            cue = cues->opening;
        else if (cues != nullptr && currentStep == kStepCloseStart)
            cue = cues->closing;
        if (cue >= 0) {
            PlaySe(cue, -1, 0.0f);
            ++cuesPlayed;
            HwDebugPrint("[%s] cue %d\n", GetName(), cue);
        }
    }
    previousStep = currentStep;
}

void gm0170::Update()
{
    if (sideWatch != 0)
        WatchSide();
    if (blocked != 0) {
        // Lifting the block still ends this frame's update, so the door first acts in the next
        // one. A freeze skips the test.
        if (frozen == 0 && PlayerInFront() != 0)
            SetBlock(0);
        return;
    }
    if (frozen != 0)
        return;
    if (sideWatch == 0)
        RecordSides();
    PlayStepCues();
    Dispatch();
}
