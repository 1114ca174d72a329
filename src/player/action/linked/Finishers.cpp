// The four finishers on an em0000 (295-298): a paired (or solo) motion in
// the family's pack while mashing the foot button raises the damage the
// soldier takes.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "effectobj/PairedSetPieces.h"
#include "effectobj/et0024Family.h"
#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "player/action/PairedMot.h"
#include "player/action/wset/WsetFrame.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint32_t kFinisherBank = 0x10000;
constexpr std::uint32_t kQuietCostume = 0x10023;
constexpr int kFinisherMashFrames = 120, kFinisherMashKind = 1, kFinisherMashChannel = 10, kFinisherMashButton = 1;
// linkDamage climbs this ladder: 2000 when the mash starts, 4000 at the first threshold, 6000 at
// the second. Without enough presses the 2000 stands.
constexpr std::int32_t kDamageStart = 2000, kDamageFirst = 4000, kDamageSecond = 6000;
constexpr int kEffectFirst = 190, kEffectSecond = 191;
constexpr float kEffectFade = 10.0f;
constexpr int kSlamMotion = 0x610, kPropMotionBig = 0x618, kPropMotionSmall = 0x616;
// In order: the blend over, the mashed middle and the fall. The number skipped after each middle
// one is its mash layer, found as motions[1] + 1: 0x595 after 0x594, 0x613 after 0x612.
constexpr int kGroundBig[] = {0x593, 0x594, 0x596}, kGroundSmall[] = {0x611, 0x612, 0x614};
constexpr float kFinisherBlend = 0.1f;
constexpr char kFinisherPack[] = "em000e.dat";
constexpr int kFinisherPlacement = 2;
constexpr int kFinisherPropBone = 1025;
constexpr int kSlamEffect = 97, kGroundStartEffect = 161, kGroundFlagEffect = 162, kGroundLastEffect = 163;
constexpr int kCameraSlam = 19, kCameraGround = 20, kCameraRandom = 21, kCameraProp = 22;
constexpr float kRandomFaceFrames = 30.0f, kRandomStateTwo = 0.8f;
constexpr float kTurnRate = 0.3f, kTurnStep = 0.5235988f;
constexpr float kGroundSpeedMin = 0.7f, kGroundSpeedMax = 1.5f, kGroundSpeedGain = 0.1f, kGroundSpeedDecay = 0.005f;
constexpr float kGroundLastFrames = 60.0f, kGroundFallSpeed = -20.0f;
constexpr int kGroundComboKind = 22;
// The work values: presses, the mash frames (297: its own), 296's speed,
// 297's draw and facing frames.
constexpr int kPresses = 0, kMash = 0, kGroundSpeed = 1, kRandomMash = 2, kRandomDraw = 3, kRandomFace = 0;

void CameraMode(int mode) { CameraManager::MainCamera().RequestMode(mode); }

} // namespace

// The countdown comes in by reference because its slot differs: 297 keeps it in slot 2, having
// given slot 0 to its facing frames. It has to run before the first FinisherMashStep of the
// action, which reads the countdown and the press counter.
void pl0000::FinisherMashStart(float& frames)
{
    cButtonMash::Start(kFinisherMashFrames, 0, kFinisherMashKind, kFinisherMashChannel);
    frames = static_cast<float>(kFinisherMashFrames);
    actionWork.actInt[kPresses] = 0;
    pairedHold.linkDamage = kDamageStart;
}

// The presses of the mash while its frames last: 1 at the press that
// reaches the second threshold.
int pl0000::FinisherMashStep(float& frames, int first, int second)
{
    // Presses after the time has run out count for nothing, and the damage reached so far stays.
    if (frames <= 0.0f)
        return 0;
    // Counted down before the button is read, so a press on the call that brings it to zero still
    // counts.
    frames -= timeScale;
    if (IsButtonTriggered(kFinisherMashButton) == 0)
        return 0;
    const int n = ++actionWork.actInt[kPresses];
    const bool effects = objId != kQuietCostume;
    // Equality makes each threshold act on one press only. With 4 and 8, presses 1 to 3 leave
    // 2000, press 4 gives 4000, press 8 gives 6000 and returns 1, and a ninth changes nothing.
    if (n == first) {
        pairedHold.linkDamage = kDamageFirst;
        if (effects)
            EspManager::CallEffectOnHandle(&espHandle[1], kFinisherBank, kEffectFirst, &timeScaleHandle, this, -1,
                                           nullptr, 0);
    }
    if (n == second) {
        pairedHold.linkDamage = kDamageSecond;
        // The first effect is faded out before its handle is used for the second one.
        espHandle[1].EndAll(kEffectFade, 0);
        if (effects)
            EspManager::CallEffectOnHandle(&espHandle[1], kFinisherBank, kEffectSecond, &timeScaleHandle, this, -1,
                                           nullptr, 0);
        return 1;
    }
    return 0;
}

// The placement found, the pair placed there as the blend's target, and the
// player put back where it stood so that it blends over.
void pl0000::FinisherBlendOver(int number, float front, float middle, float back, int snap, float weight, float stepSize,
                               cGameObj* propA, cGameObj* propB)
{
    // Read before the two calls below, which move the player to the place where the blend is to
    // end.
    const D3DXVECTOR4 savedPos = Position(), savedAngles = Angles();
    cGameObj* e = LinkedPartner();
    FindClearPlacement(e, front, middle, back, 1.0f, snap);
    PlayLinkedMotion(number, true, kFinisherPlacement, kFinisherBlend);
    // The props at the motion's second pair pose, from the placement the
    // player blends over to; their own motions move them from there.
    if (propA != nullptr || propB != nullptr) {
        char path[48];
        // Number 0x610 gives "em000e.dat\pl0010_610.mot", 25 characters, which fits the buffer
        // with its terminator.
        std::snprintf(path, sizeof(path), "%s\\pl0010_%03x.mot", kFinisherPack, static_cast<unsigned>(number));
        const MotFile m = player_paired::FindMot(path, nullptr, nullptr);
        for (cGameObj* prop : {propA, propB}) {
            if (prop == nullptr)
                continue;
            PlacePartnerByPose(prop, m, false, kFinisherPropBone);
        }
    }
    // The order matters: the blend takes the present placement as its target, and only then do the
    // old position and angles go back in as its start. Restoring first would make the two the
    // same.
    BeginTransformBlend(RotationMatrix(), Position(), Angles(), weight, stepSize);
    Position() = savedPos;
    Angles() = savedAngles;
}

// Makes a prop at the player's position and yaw. Slots 0 to 3 also record it in linkPropSlots;
// with another slot, such as the -1 of 295, it is only returned. If creation gives no cGameObj,
// the result and the slot are null.
cGameObj* pl0000::CreateLinkProp(std::uint32_t id, int variant, int slot)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    spawn.variant = variant;
    // The props take the partner's size (et0025 its large motions above 1).
    if (cGameObj* e = LinkedPartner()) {
        spawn.scale[0] = e->Scale().x;
        spawn.scale[1] = e->Scale().y;
        spawn.scale[2] = e->Scale().z;
    }
    auto* prop = dynamic_cast<cGameObj*>(ObjManager::Create(id, &spawn, ObjManager::kCategoryAsTable));
    if (slot >= 0 && slot < 4)
        linkPropSlots[slot] = prop;
    return prop;
}

void pl0000::DropRetiredLinkProps()
{
    // Taken by reference so that the null lands in the array itself. The slots are bare pointers,
    // and one left on a retired object could be read after that object is gone.
    for (cObj*& o : linkPropSlots)
        if (o != nullptr && o->IsRetired())
            o = nullptr;
}

void pl0000::FinisherFrameWords()
{
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep |
              kLinkAuxMove | kLinkHandPose);
    autoTarget = linkPartner;
    if (step >= 1)
        DropRetiredLinkProps();
    RumbleByFlags();
}

void pl0000::CheckFinisher() { LinkedCancelCheck(); }
void pl0000::CheckFinisherSimple() { LinkedPartnerCheck(); }

void pl0000::CheckGroundFinisher()
{
    // The step test comes first so that step 0 does not act on a flag of the motion that played
    // before. The evade is tried only inside the flag's window, and if it succeeds the partner
    // check is skipped, as the player has left the hold.
    if (step >= 1 && motion.seq.TestFlagA(5) != 0 && LeaveLinkedByJumpEvade())
        return;
    LinkedPartnerCheck();
}

// 295: the slam, paired at once, the small or big placement by the
// partner's depth scale.
void pl0000::em0000SlamFinisher()
{
    FinisherFrameWords();
    CameraMode(kCameraSlam);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    if (step == 0) {
        wset::NoteStart(*this);
        w.ClearLinked();
        ResetWeaponMotions();
        const bool big = e != nullptr && e->Scale().z > 1.0f;
        cGameObj* prop = CreateLinkProp(et0024::kId, 0, -1);
        // A depth scale above 1 asks for 4 and 7 as the middle and back distances, otherwise 3 and
        // 5; exactly 1 counts as small.
        FinisherBlendOver(kSlamMotion, -1.0f, big ? 4.0f : 3.0f, big ? 7.0f : 5.0f, 1, 0.1f, 0.01f, prop);
        EspManager::CallEffectOnObject(kFinisherBank, kSlamEffect, &timeScaleHandle, this, -1, nullptr, 0);
        FinisherMashStart(w.actFloat[kMash]);
        step = 1;
    }
    FinisherMashStep(w.actFloat[kMash], 4, 8);
    if (UpdateTransformBlendOnParent() != 0)
        EndLinked();
}

// 296: the ground finisher in three motions, the middle one sped up by
// the mash, then the fall with a downward start.
void pl0000::em0000GroundFinisher()
{
    FinisherFrameWords();
    LinkBlock(kLinkCostume);
    frame.moveFrameWord = 0;
    frame.freezeComboScore = 1;
    CameraMode(kCameraGround);
    // Zeroed on every call. The last step sets the fall speed after this line and returns, so that
    // value survives the call.
    mVelocity.y = 0.0f;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    // Chosen anew on each call from parameter, which outlives the call; step 0 must therefore set
    // both when it finds a large partner.
    const int* motions = parameter == 1 ? kGroundBig : kGroundSmall;
    switch (step) {
    case 0: {
        wset::NoteStart(*this);
        frame.linkStartFrame = 1;
        w.ClearLinked();
        ResetWeaponMotions();
        ComboManager::AddHit(kGroundComboKind, nullptr);
        if (e != nullptr && e->Scale().x > 1.0f) {
            parameter = 1;
            motions = kGroundBig;
        }
        // Width picks the motions, depth the distances. A partner with a scale of 1.2 in x and 1.0
        // in z gets the big motions with the distances 2 and 3.
        const float m = e != nullptr && e->Scale().z > 1.0f ? 3.0f : 2.0f;
        const float h = GetStepHeightAhead();
        w.actVec[0] = 0.0f;
        w.actVec[1] = h;
        w.actVec[2] = 0.0f;
        w.actVec[3] = 1.0f;
        cGameObj* prop = CreateLinkProp(et0025::kId, parameter == 1 ? 1 : 0, 0);
        FinisherBlendOver(motions[0], 0.0f, m, m + 1.0f, 1, 0.1f, 0.01f, prop);
        EspManager::CallEffectOnObject(kFinisherBank, kGroundStartEffect, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2: {
        char path[48];
        std::snprintf(path, sizeof(path), "em000e.dat\\pl0010_%03x.mot", static_cast<unsigned>(motions[1]));
        PlayDamageMotion(path, true, 3.0f, 8);
        // The mash layer over it (595 or 613), weight 0 until the fourth press.
        blendLayerA = AddActionLayer(kFinisherPack, motions[1] + 1);
        blendLayerB = nullptr;
        // Noted after PlayDamageMotion, so it belongs to this motion. Step 3 writes the layer's
        // weight only while the count still matches, and leaves the layer alone once another
        // motion has been played.
        blendLayerPlay = motion.PlayCount();
        blendLayerWeight = 0.0f;
        w.actFloat[kGroundSpeed] = kGroundSpeedMin;
        FinisherMashStart(w.actFloat[kMash]);
        step = 3;
        [[fallthrough]];
    }
    case 3: {
        if (motion.seq.TestFlagA(6) != 0)
            EspManager::CallEffectOnObject(kFinisherBank, kGroundFlagEffect, &timeScaleHandle, this, -1, nullptr, 0);
        // FinisherMashStep reports only the second threshold, so an accepted press is seen by
        // comparing the counter.
        const int before = w.actInt[kPresses];
        FinisherMashStep(w.actFloat[kMash], 4, 8);
        float& speed = w.actFloat[kGroundSpeed];
        if (w.actInt[kPresses] != before) {
            // Eight presses take the speed from 0.7 to the cap of 1.5 if no decay comes between. A
            // call without a press takes off 0.005, so twenty of them undo one press.
            speed = std::min(kGroundSpeedMax, speed + kGroundSpeedGain);
            AddComboCount(1);
        } else {
            speed = std::max(kGroundSpeedMin, speed - kGroundSpeedDecay);
        }
        // Once four presses are in, the weight grows by 0.1 on each call, pressed or not, and is
        // full after ten.
        if (w.actInt[kPresses] >= 4)
            blendLayerWeight = std::min(1.0f, blendLayerWeight + 0.1f);
        if (blendLayerA != nullptr && blendLayerPlay == motion.PlayCount())
            blendLayerA->weight = blendLayerWeight;
        pairedHold.motionSpeedFactor = speed;
        motion.SetSpeed(speed * timeScale);
        const int ended = motion.Update();
        if (ended == 0)
            motion.ApplyRootMotion(1.0f, 1.0f);
        // Both are needed: if the motion ends while mash frames remain, step 3 goes on.
        if (ended != 0 && w.actFloat[kMash] <= 0.0f)
            step = 4;
        break;
    }
    case 4: {
        pairedHold.linkState = 1;
        blendLayerA = nullptr;
        char path[48];
        std::snprintf(path, sizeof(path), "em000e.dat\\pl0010_%03x.mot", static_cast<unsigned>(motions[2]));
        PlayDamageMotion(path, true, 6.0f, 0);
        EspManager::CallEffectOnObject(kFinisherBank, kGroundLastEffect, &timeScaleHandle, this, -1, nullptr, 0);
        // The mash slot serves again as a plain timer now that the mash is over. When its 60
        // scaled frames run out, step 5 moves linkState from 1 to 2.
        w.actFloat[kMash] = kGroundLastFrames;
        step = 5;
        break;
    }
    case 5:
        w.actFloat[kMash] -= timeScale;
        if (w.actFloat[kMash] <= 0.0f)
            pairedHold.linkState = 2;
        if (motion.Update() != 0) {
            mVelocity.y = fallFactor * kGroundFallSpeed;
            SetAction(0, 11, 0, 2);
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default: break;
    }
}

// 297: the player's motion alone, facing the partner at first; the
// second threshold sends the soldier one of two ways by a draw.
void pl0000::em0000RandomFinisher()
{
    FinisherFrameWords();
    CameraMode(kCameraRandom);
    auto& w = actionWork;
    if (step == 0) {
        wset::NoteStart(*this);
        w.ClearLinked();
        ResetWeaponMotions();
        PlayDamageMotion("em000e.dat\\pl0010_617.mot", true, 3.0f, 0x20);
        // Drawn once at the start and kept, though it is read only at the 14th press.
        w.actFloat[kRandomDraw] = gRandom.RangeFloat(0.0f, 1.0f);
        w.actFloat[kRandomFace] = kRandomFaceFrames;
        FinisherMashStart(w.actFloat[kRandomMash]);
        step = 1;
    }
    if (w.actFloat[kRandomFace] > 0.0f) {
        w.actFloat[kRandomFace] -= timeScale;
        FaceObject(linkPartner, 0);
        TurnToTargetAngle(kTurnRate, kTurnStep);
    }
    // The 7th press raises the damage; the 14th raises it again and sets linkState. A draw of 0.85
    // gives 2, one of 0.8 or less gives 1, so about one in five gives 2. With fewer presses
    // linkState is not touched here.
    if (FinisherMashStep(w.actFloat[kRandomMash], 7, 14) != 0)
        pairedHold.linkState = w.actFloat[kRandomDraw] > kRandomStateTwo ? 2 : 1;
    if (motion.Update() != 0)
        EndLinked();
}

// 298: the prop finisher, the big or small motion by the partner's height
// scale, blended over from where the player stands.
void pl0000::em0000PropFinisher()
{
    FinisherFrameWords();
    CameraMode(kCameraProp);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    if (step == 0) {
        wset::NoteStart(*this);
        w.ClearLinked();
        ResetWeaponMotions();
        const bool big = e != nullptr && e->Scale().z > 1.0f;
        // Height decides the motion and the prop variants, depth the distances, and the tests
        // differ at exactly 1: a partner of scale 1 is tall but not big, so it gets 0x618 with the
        // distances 3 and 5.
        const bool tall = e != nullptr && e->Scale().y >= 1.0f;
        cGameObj* propA = CreateLinkProp(et0027::kId, tall ? 1 : 0, 2);
        cGameObj* propB = CreateLinkProp(et0028::kId, tall ? 1 : 0, 3);
        FinisherBlendOver(tall ? kPropMotionBig : kPropMotionSmall, -1.0f, big ? 4.0f : 3.0f, big ? 7.0f : 5.0f, 0,
                          0.05f, 0.01f, propA, propB);
        airJumpCount = 0;
        FinisherMashStart(w.actFloat[kMash]);
        step = 1;
    }
    // Also reached on the call that runs step 0, so the mash and the blend start at once. The
    // result is not used, as only the damage matters here.
    FinisherMashStep(w.actFloat[kMash], 4, 8);
    if (UpdateTransformBlendOnParent() != 0)
        EndLinked();
}
