// Holds by enemies: the check handlers of the grips, the struggles with
// button mashing (427, 428), carried and dropped or thrown (431, 433, 437),
// swallowed (432), lifted and killed by em0600 (435, 436) and the fatal grab
// of em0510 (450).

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjManager.h"
#include "player/PlayerDamageCommon.h"
#include "player/action/PairedMot.h"
#include "scene/GameOver.h"

#include <cmath>
#include <cstring>

namespace {

using namespace player_damage;
using player_paired::FindMot;

constexpr int kCarriedCamera = 10;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kEm0600Bank = 0x20600;
constexpr std::uint32_t kPl0022 = 0x10022;
constexpr float kPi = 3.14159265f;
constexpr int kMashPrompt = 74, kMashPromptPriority = 17, kPromptKind = 14;

// The position comes from the translation row of the bone's world matrix, with w set to 1. Without
// that bone the result is the root's translation and found is false, so a caller that ignores
// found still gets a usable point.
D3DXVECTOR4 BonePosition(cModel& m, int bone, bool* found)
{
    if (cModelNode* b = m.GetBone(bone)) {
        *found = true;
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    }
    *found = false;
    return m.Root().translation;
}

// Carried holds: motion, attach offset, the two sounds of step 0 and the
// release with and without the holder.
struct cCarriedRow {
    int action;
    const char* motion;
    D3DXVECTOR4 offset;
    int sound;
    int releaseWith;
    int releaseWithout;
};

const cCarriedRow kCarried[] = {
    {431, "pl0010.dat\\pl0010_540.mot", {0.0f, 0.0f, 3.0f, 1.0f}, 9, 419, 417},
    {433, "pl0010.dat\\pl0010_540.mot", {0.0f, 0.7f, 7.0f, 1.0f}, 154, 419, 417},
    {437, "em0600.dat\\pl0010_7d8.mot", {0.0f, 0.0f, 0.0f, 1.0f}, 9, 419, 419},
};

// An action without a row gets the first one, so the reference is valid for whatever number comes
// in.
const cCarriedRow& CarriedRow(int action)
{
    for (const cCarriedRow& r : kCarried)
        if (r.action == action)
            return r;
    return kCarried[0];
}

} // namespace

// ---- shared steps

void pl0000::DropHurtHolder()
{
    // Clearing linkPartner is what turns a hold into a release: ExecCarried calls this before it
    // reads the holder, so a hurt holder is treated in that same pass as if there were none.
    if (cGameObj* h = Holder(); h != nullptr && h->mHurtFlag != 0)
        linkPartner = nullptr;
}

// While the player is attached, Position() holds an offset from the holder's bone, so the world
// point has to be read from the player's own bone 0. The result lies 0.5 below it along the
// player's rotated down axis; w is 0 in that vector so that only the rotation acts on it.
D3DXVECTOR4 pl0000::DropPoint()
{
    bool found = false;
    const D3DXVECTOR4 bone = BonePosition(*this, 0, &found);
    const D3DXVECTOR4 down(0.0f, -0.5f, 0.0f, 0.0f);
    D3DXVECTOR4 turned;
    D3DXVec4Transform(&turned, &down, &RotationMatrix());
    return D3DXVECTOR4(bone.x + turned.x, bone.y + turned.y, bone.z + turned.z, 1.0f);
}

// A segment from the holder's bone 0 to the point: on a hit the point moves
// to 0.7 short of the wall, toward the bone.
bool pl0000::PullOutOfWalls(D3DXVECTOR4* at, D3DXVECTOR4* boneOut)
{
    // Returns false and leaves both outputs untouched when there is no holder, no bone 0 or no
    // hit, so the caller keeps its own drop point.
    cGameObj* h = Holder();
    cModelNode* b = h != nullptr ? h->GetBone(0) : nullptr;
    if (b == nullptr)
        return false;
    const D3DXVECTOR4 bone(b->world._41, b->world._42, b->world._43, 1.0f);
    cColInfo hit;
    if (ColQueryThreadSegment(&hit, bone, *at, 0, 0, nullptr) == 0)
        return false;
    // Points from the drop point back to the bone. With the bone at z 0, the point at z 10 and a
    // wall hit at z 6, length is 10, s is 0.07 and the new z is 6 - 0.7 = 5.3. A zero length gives
    // s = 0 and avoids the division.
    D3DXVECTOR4 dir(bone.x - at->x, bone.y - at->y, bone.z - at->z, 0.0f);
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    const float s = length > 0.0f ? 0.7f / length : 0.0f;
    *at = D3DXVECTOR4(hit.position.x + dir.x * s, hit.position.y + dir.y * s, hit.position.z + dir.z * s, 1.0f);
    *boneOut = bone;
    return true;
}

// From here on Position() is an offset in the space of the holder's mHoldBone, not a world
// position. Without a holder nothing changes, including timer 1.
void pl0000::AttachToHolder(const D3DXVECTOR4& offset)
{
    cGameObj* h = Holder();
    if (h == nullptr)
        return;
    Position() = offset;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    AttachToBone(h, h->mHoldBone);
    // Timer 1 stores a yaw here and does not count down. It is the holder's yaw turned by half a
    // circle, so a holder at yaw 0 gives a release yaw of pi in size, facing against the holder.
    actionWork.SetTimer(1, WrapAngle(h->Angles().y + kPi));
}

// Step 0 of the grips: the motion, the yaw to take on release, the point
// where the player was caught, attached to the holder, the sounds; step 1.
void pl0000::BeginGrip(const char* path, const D3DXVECTOR4& offset, int sound, bool modelSound)
{
    mVitalityEvent = 2;
    PlayDamageMotion(path, false, 0.0f, 0x20);
    // This yaw stays in force only when there is no holder; otherwise AttachToHolder below
    // replaces it.
    actionWork.SetTimer(1, mHitYaw);
    // Must come before AttachToHolder, which overwrites Position() with the attach offset.
    mActionWorkVec = Position();
    AttachToHolder(offset);
    ResetGaugeAndCombo();
    PlaySe(sound, kOwnSe, 1, 0);
    if (modelSound)
        PlaySe(110, kModelSe, 1, 0);
    step = 1;
    noDamageTimer = mSpecialHurtTimer = 5.0f;
}

// The flags are tested independently, so a frame of the sequence that sets two of them makes two
// Vibrate calls, in table order.
void pl0000::RumbleByFlags()
{
    static constexpr struct {
        int bit;
        float strength;
    } kRumble[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};
    for (const auto& r : kRumble)
        if (motion.seq.TestFlagA(r.bit) != 0)
            Vibrate(r.strength, r.strength, 2);
}

// ---- check handlers

void pl0000::CheckHold426()
{
    if (step >= 3 && motion.seq.TestFlagA(2) != 0)
        ExitDamage();
}

// Translates the hold state into the parameter of step 2: state 1 gives 0, state 2 gives 1. Moving
// to step 2 also closes the test, so a later change of mHoldState no longer alters the parameter.
void pl0000::CheckHold429()
{
    if (step <= 1 && (mHoldState == 1 || mHoldState == 2)) {
        parameter = mHoldState == 2 ? 1 : 0;
        step = 2;
    }
}

void pl0000::CheckHold430()
{
    if (step < 2 && mHoldState == 1)
        step = 2;
}

// Three ways out, each opened by its own sequence flag and tried in a fixed order: common
// transitions, jump or evade, then the stick. The first that succeeds returns, so one call takes
// at most one exit, and each exit resets the camera.
void pl0000::CheckHold444()
{
    auto reset = [] { CameraManager::MainCamera().Reset(90.0f, 1); };
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(1) != 0) {
        reset();
        return;
    }
    if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0) {
        reset();
        return;
    }
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
        reset();
        ExitDamage();
    }
}

void pl0000::CheckHold448()
{
    if (step >= 1)
        CheckHold444();
}

// Step 0 of ExecStruggle starts the motion, so the damage windows are not tested until that has
// run.
void pl0000::CheckStruggle()
{
    if (step != 0)
        CheckDamageWindows();
}

// ---- 427 and 428: the struggle

void pl0000::ExecStruggle()
{
    const bool lifted = action == 428;
    HurtMarkers(true, true, -1.0f);
    HoldMarkers();
    // Repeated on each call for 428, in the final steps too, so that neither physics nor leftover
    // velocity moves the player while the lift below sets the height.
    if (lifted) {
        groundSkipHold = 1;
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        mPhysicsOn = 0;
    }
    switch (step) {
    case 0:
        PlayPlMotion("pl0010_7e0", true, 3.0f, 0x20);
        PlaySe(4, kOwnSe, 1, 0);
        // Timer 1 counts button presses, not frames: 20 calls with a press bring it to zero.
        actionWork.SetTimer(1, 20.0f);
        if (lifted)
            actionWork.SetTimer(2, 30.0f);
        step = 1;
        [[fallthrough]];
    case 1: {
        mForcedAction = 1;
        gActionPromptManager.Request(kPromptKind, kMashPrompt, kMashPromptPriority, nullptr, 0);
        const bool ended = motion.Update() != 0;
        if (!ended)
            Vibrate(0.2f, 0.2f, 2);
        // Takes off 1 per call however many buttons went down together, and does not scale with
        // timeScale.
        if (IsMashPress(mPadInput.pressed))
            actionWork.SetTimer(1, actionWork.Timer(1) - 1.0f);
        // Raises the player along the rotated up axis for 30 units of time. At timeScale 1 that is
        // 30 calls of 0.05, or 1.5 in total; at 0.5 it takes 60 calls of 0.025 and covers the same
        // distance.
        if (lifted && actionWork.Timer(2) > 0.0f) {
            actionWork.SetTimer(2, actionWork.Timer(2) - timeScale);
            const D3DXVECTOR4 up(0.0f, 0.05f, 0.0f, 0.0f);
            D3DXVECTOR4 turned;
            D3DXVec4Transform(&turned, &up, &RotationMatrix());
            Position().x += turned.x * timeScale;
            Position().y += turned.y * timeScale;
            Position().z += turned.z * timeScale;
        }
        // The struggle ends by mashing or when its motion runs out, whichever comes first, and
        // both lead to the same step 2 on the next call.
        if (ended || actionWork.Timer(1) <= 0.0f)
            step = 2;
        break;
    }
    case 2:
        PlayPlMotion("pl0010_7e1", true, 3.0f, 0x20);
        Vibrate(0.5f, 0.5f, 10);
        step = 3;
        [[fallthrough]];
    default:
        if (motion.Update() != 0)
            ExitDamage();
        break;
    }
}

// ---- 431, 433 and 437: carried in the grip

void pl0000::ExecCarried()
{
    const cCarriedRow& row = CarriedRow(action);
    CameraManager::MainCamera().RequestMode(kCarriedCamera);
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    HurtMarkers(true, true, 2.0f);
    mAreaForceOn = 0;
    mGripped = 1;
    mPhysicsOn = 0;
    groundSkipHold = 1;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    if (step == 0)
        actionWork.SetTimer(1, 1.0f);
    // Has to precede BeginGrip, so that the player is not attached to a holder that is already
    // hurt.
    DropHurtHolder();
    if (step == 0)
        BeginGrip(row.motion, row.offset, row.sound, true);
    mForcedAction = 1;
    motion.Update();
    cGameObj* h = Holder();
    if (h != nullptr)
        mActionWorkVec = h->Position();
    if (h != nullptr && h->mHolding != 0)
        return;

    // Read before Detach, while bone 0 still reflects the place in the holder's grip.
    D3DXVECTOR4 drop = DropPoint();
    Detach(0);
    if (h != nullptr)
        SetDrawLayer(kDrawLayer);
    Position() = drop;
    if (h != nullptr) {
        // For 431 the previous position equals the drop point, so no movement lies between them.
        // 433 and 437 start from the holder's position, which 437 swaps for the holder's bone if a
        // wall was hit.
        previousPosition = action == 431 ? drop : mActionWorkVec;
        if (action == 433) {
            // A point in the holder's own space, 10 up and 45 along its z axis. Here w is 1, so
            // the holder's translation counts as well as its rotation, and the result replaces the
            // drop point.
            const D3DXVECTOR4 ahead(0.0f, 10.0f, 45.0f, 1.0f);
            D3DXVec4Transform(&Position(), &ahead, &h->Root().world);
            Position().w = 1.0f;
            SetTargetAngleToPos(h->Position());
            TurnToTargetAngle(1.0f, kPi);
            // Thrown facing the holder.
            actionWork.SetTimer(1, Angles().y);
        } else if (action == 437) {
            D3DXVECTOR4 bone;
            if (PullOutOfWalls(&drop, &bone)) {
                Position() = drop;
                previousPosition = bone;
            }
        }
    }
    // Timer 1 carries the yaw saved at the grip, or the one just set by the throw of 433. Pitch
    // and roll go back to zero, so the player leaves the grip upright.
    Angles() = D3DXVECTOR4(0.0f, actionWork.Timer(1), 0.0f, Angles().w);
    SetPlayerAction(kModeNormal, h != nullptr ? row.releaseWith : row.releaseWithout, 0, 0);
}

// ---- 432: swallowed; the holder starts what follows

void pl0000::Exec432()
{
    HurtMarkers(true, true, 5.0f);
    mGripped = 1;
    mAreaForceOn = 0;
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    // Steps 0 and 1 alone hold these two settings; from step 2 on they are left as they are, while
    // the ones below still apply.
    if (step < 2) {
        flags.fetch_and(~std::uint32_t(0x4));
        groundSkipHold = 1;
    }
    flags.fetch_and(~std::uint32_t(0x2));
    mPhysicsOn = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    switch (step) {
    case 0:
        BeginGrip("pl0010.dat\\pl0010_540.mot", D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 9, false);
        mForcedDamage = 0;
        break;
    case 1:
        // Only its holder ends the hold: without one it would never end.
        if (HolderGone("swallowed"))
            return;
        CameraManager::MainCamera().SetLookAtObject(this, 0.43633232f, 0);
        mForcedAction = 1;
        motion.Update();
        break;
    default:
        break;
    }
}

// ---- 435: lifted by em0600; 436: its fatal grab

void pl0000::Exec435()
{
    HurtMarkers(true, true, 2.0f);
    mAreaForceOn = 0;
    mForcedAction = 1;
    frame.mSkipHitCheck = 1;
    // Starts either ending at a fixed position, chosen by parameter and not relative to the
    // holder. The inverse is rebuilt after the rotation matrix is replaced so that the two agree,
    // and the old ground is dropped because the player has jumped to a new place.
    auto place = [this](const char* motionPath, int effect) {
        Position() = parameter == 1 ? D3DXVECTOR4(0.0f, 18.0f, 90.0f, 1.0f) : D3DXVECTOR4(0.0f, 0.0f, 70.0f, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, kPi, 0.0f, Angles().w);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        ClearGround();
        PlayDamageMotion(motionPath, false, 0.0f, 0x20);
        EspManager::CallEffectOnObject(kEm0600Bank, effect, &timeScaleHandle, this, -1, nullptr, 0);
    };
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayDamageMotion("em0600.dat\\pl0010_7d5.mot", false, 0.0f, 0x20);
        EspManager::CallEffectOnObject(kEm0600Bank, 69, &timeScaleHandle, this, -1, nullptr, 0);
        ResetGaugeAndCombo();
        ClearGround();
        mVelocity.y = 0.0f;
        step = 1;
        break;
    case 1:
        Vibrate(0.7f, 0.7f, 2);
        CameraManager::MainCamera().RequestMode(kCarriedCamera);
        Position().y += 0.02f;
        if (motion.Update() != 0)
            step = hp < 1 ? 4 : 2;
        break;
    case 2:
        place("em0600.dat\\pl0010_7d7.mot", 71);
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0) {
            CameraManager::MainCamera().Reset(90.0f, 1);
            ExitDamage();
            // Returning here keeps the block after the switch from turning physics off again once
            // ExitDamage has run.
            return;
        }
        break;
    case 4:
        place("em0600.dat\\pl0010_7d6.mot", 70);
        step = 5;
        break;
    default:
        if (motion.Update() != 0)
            StartGameOver(0);
        break;
    }
    // The player stays free of ground and physics until the sequence raises flag 6; from then on
    // this block no longer interferes.
    if (motion.seq.TestFlagA(6) == 0) {
        flags.fetch_and(~std::uint32_t(0x2 | 0x4));
        groundSkipHold = 1;
        mPhysicsOn = 0;
        DisableSlopeAlign();
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    RumbleByFlags();
}

// One motion with a single outcome: hp is not looked at, and the end of the motion leads to game
// over.
void pl0000::Exec436()
{
    HurtMarkers(true, true, 2.0f);
    mAreaForceOn = 0;
    mForcedAction = 1;
    frame.mSkipHitCheck = 1;
    if (step == 0) {
        mVitalityEvent = 2;
        PlayDamageMotion("em0600.dat\\pl0010_7da.mot", false, 0.0f, 0x20);
        ResetGaugeAndCombo();
        step = 1;
    }
    CameraManager::MainCamera().RequestMode(kCarriedCamera);
    if (motion.Update() != 0)
        StartGameOver(0);
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    groundSkipHold = 1;
    mPhysicsOn = 0;
    DisableSlopeAlign();
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// ---- 450: the fatal grab of em0510

void pl0000::Exec450()
{
    HurtMarkers(true, true, 3.0f);
    mForcedAction = 1;
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    // The holder may be missing in any step, so the steps that play or advance a paired motion
    // also have a solo branch.
    cGameObj* h = Holder();
    switch (step) {
    case 0: {
        StowWeaponForPair();
        const void* seq = nullptr;
        std::uint32_t seqSize = 0;
        const MotFile m = FindMot("em0510.dat\\pl0010_995.mot", &seq, &seqSize);
        if (h != nullptr) {
            AlignToPartner(h, -1.0f, 3.0f, 5.0f, 1.0f, 1);
            if (m)
                PlayPairedMotion(m, seq, seqSize, h, 2, 0.1f, 0.0f, 0.025f, 0x20);
        } else {
            PlayDamageMotion("em0510.dat\\pl0010_995.mot", true, 0.0f, 0x20);
        }
        step = 1;
        [[fallthrough]];
    }
    case 1:
        // Without a holder there is no blend to wait for, so step 2 follows on the next call.
        if ((h != nullptr ? UpdateTransformBlend() : 1) != 0)
            step = 2;
        break;
    case 2: {
        const MotFile m = FindMot("em0510.dat\\pl0010_996.mot", nullptr, nullptr);
        if (h != nullptr && m)
            PlayPairedMotionNoSeq(m, h, 2, 1.0f, 0.0f, 0.025f, 0x20);
        else
            PlayDamageMotion("em0510.dat\\pl0010_996.mot", false, 0.0f, 0x20);
        // The slot is checked first so that a prop already there is kept and no second one is
        // created. It stays until ReleasePairProps on the surviving exit.
        if (mPairedProp[1] == nullptr) {
            mPairedProp[1] = ObjManager::Create(kPl0022, nullptr, ObjManager::kCategoryAsTable);
            if (auto* prop = dynamic_cast<cGameObj*>(mPairedProp[1]))
                prop->AttachToBone(this, 0);
        }
        step = 3;
        actionWork.SetTimer(0, 45.0f);
        // The factor is negative, so the velocity points against mGravity: a gravity of -0.1 would
        // give 4.0 upward.
        mVelocity.y = mGravity * -40.0f;
        [[fallthrough]];
    }
    case 3:
        mPairBlend = 1;
        if (h != nullptr)
            UpdateTransformBlend();
        else
            motion.Update();
        if (TimerOut(0))
            step = 4;
        break;
    case 4:
        ApplyDamage(999999, 0);
        // hp is read again after the damage, since the outcome depends on what ApplyDamage left.
        // mHoldState records it: 2 for survival, 1 for death.
        if (hp > 0) {
            PlayDamageMotion("em0510.dat\\pl0010_998.mot", true, 0.0f, 0x20);
            mHoldState = 2;
        } else {
            PlayDamageMotion("em0510.dat\\pl0010_997.mot", false, 0.0f, 0x20);
            mHoldState = 1;
        }
        step = 5;
        break;
    default:
        mPairBlend = 1;
        if (motion.Update() != 0) {
            if (hp <= 0) {
                StartGameOver(0);
            } else {
                // The props go before EndAction, while this action still owns the step.
                ReleasePairProps();
                EndAction(1);
            }
        }
        break;
    }
}

// Writes the two handlers of each listed action into the tables at the index of its number. The
// order of the rows therefore does not matter as long as no action appears twice, in which case
// the later row would win. Actions without a row keep the entries they had.
void pl0000::FillHoldRows(HandlerTable& check, HandlerTable& exec)
{
    struct cRow {
        int action;
        Handler check;
        Handler exec;
    };
    static const cRow kRows[] = {
        {425, &pl0000::DefaultCheck, &pl0000::Exec425},
        {426, &pl0000::CheckHold426, &pl0000::Exec426},
        {427, &pl0000::CheckStruggle, &pl0000::ExecStruggle},
        {428, &pl0000::CheckStruggle, &pl0000::ExecStruggle},
        {429, &pl0000::CheckHold429, &pl0000::Exec429},
        {430, &pl0000::CheckHold430, &pl0000::Exec430},
        {431, &pl0000::DefaultCheck, &pl0000::ExecCarried},
        {432, &pl0000::DefaultCheck, &pl0000::Exec432},
        {433, &pl0000::DefaultCheck, &pl0000::ExecCarried},
        {435, &pl0000::DefaultCheck, &pl0000::Exec435},
        {436, &pl0000::DefaultCheck, &pl0000::Exec436},
        {437, &pl0000::DefaultCheck, &pl0000::ExecCarried},
        {444, &pl0000::CheckHold444, &pl0000::ExecPairedThrow},
        {445, &pl0000::CheckHold444, &pl0000::ExecPairedThrow},
        {446, &pl0000::DefaultCheck, &pl0000::ExecPairedThrow},
        {447, &pl0000::CheckHold444, &pl0000::ExecPairedThrow},
        {448, &pl0000::CheckHold448, &pl0000::ExecPairedThrow},
        {450, &pl0000::DefaultCheck, &pl0000::Exec450},
        {463, &pl0000::DefaultCheck, &pl0000::Exec463},
        {464, &pl0000::CheckLeap464, &pl0000::Exec464},
        {465, &pl0000::DefaultCheck, &pl0000::Exec465},
        {325, &pl0000::DefaultCheck, &pl0000::Exec325},
    };
    for (const cRow& r : kRows) {
        check[static_cast<std::size_t>(r.action)] = r.check;
        exec[static_cast<std::size_t>(r.action)] = r.exec;
    }
}
