// em0060's weapon steal (303): the player wrests the enemy's wp0170 from
// it, beats it with a mashed flurry and keeps the weapon as its held
// object (or drops it when it holds one already). The camera path is
// picked by lines of sight at three points of the struggle.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/PairedMot.h"
#include "state/GameProgress.h"
#include "scene/cButtonMash.h"
#include "ui/WeaponGaugeHud.h"

namespace weapon_steal {

constexpr const char* kPack = "em0060.dat";
constexpr int kGrab = 0x690, kWrest = 0x691, kPull = 0x692, kTurn = 0x693, kFlurry = 0x694, kFlurryLayer = 0x695,
              kFinish = 0x696;
constexpr int kOverlayWrest = 0xb13, kOverlayPull = 0xb14, kOverlayTurn = 0xb15, kOverlayFlurry = 0xb16,
              kOverlayFinish = 0xb18;
constexpr std::uint32_t kWp0170 = 0x30170;
constexpr std::uint32_t kBank = 0x20060;
constexpr std::uint32_t kNoParameter = 0x80000000u;
constexpr int kEffectHandle = 2;
constexpr int kEffectKey = static_cast<int>(0x80000000u);
// The holder bones: the struggle's hand, then the hand the player keeps it in.
constexpr int kStruggleBone = 18, kKeptBone = 12;
constexpr std::uint32_t kWrestFlags = 0x30, kTurnFlags = 0x240, kFinishFlags = 0x200;
constexpr float kFlurryFrames = 180.0f;
constexpr int kMashKind = 3, kMashChannel = 10;
constexpr std::uint32_t kMashMask = 128;
constexpr int kSoundFlag = 18, kPullSound = 54, kFinishSound = 74;
// Work words: the camera path, the motion's end of the last frame, the timer.
constexpr int kPath = 4, kEnded = 6, kTimer = 0;

// The sight-line tables of steps 2, 4 and 6 (player-local, y up, z ahead).
struct cPathTables {
    const D3DXVECTOR4* tables[3];
    int counts[3];
};
const D3DXVECTOR4 k2A[] = {{-2.0f, 3.5f, -0.3f, 1.0f}, {-1.7f, 3.5f, 0.6f, 1.0f}, {-1.5f, 3.5f, 1.3f, 1.0f}};
const D3DXVECTOR4 k2B[] = {{1.7f, 3.5f, -0.2f, 1.0f}, {1.6f, 3.5f, 0.8f, 1.0f}, {1.5f, 3.5f, 1.7f, 1.0f}};
const D3DXVECTOR4 k2C[] = {{-0.9f, 3.5f, -0.6f, 1.0f}, {-0.9f, 3.5f, -0.3f, 1.0f}};
const D3DXVECTOR4 k4A[] = {{-0.2f, 1.0f, 2.2f, 1.0f}, {-0.2f, 1.0f, 2.8f, 1.0f}, {-0.5f, 1.0f, 3.2f, 1.0f}};
const D3DXVECTOR4 k4B[] = {{1.3f, 3.0f, 2.6f, 1.0f}, {1.3f, 1.0f, 2.6f, 1.0f}};
const D3DXVECTOR4 k4C[] = {{-0.6f, 3.0f, -0.6f, 1.0f}, {-0.6f, 1.0f, -0.6f, 1.0f}};
const D3DXVECTOR4 k6A[] = {{-1.3f, 3.5f, 1.5f, 1.0f}, {-0.6f, 3.0f, 3.1f, 1.0f}, {-0.4f, 1.0f, 3.1f, 1.0f}};
const D3DXVECTOR4 k6B[] = {{1.4f, 3.5f, 1.6f, 1.0f}, {1.1f, 3.0f, 2.7f, 1.0f}, {1.1f, 2.0f, 2.7f, 1.0f}};
const D3DXVECTOR4 k6C[] = {{-1.0f, 3.0f, -0.7f, 1.0f}, {-1.0f, 3.5f, -0.8f, 1.0f}};
const cPathTables kStep2{{k2A, k2B, k2C}, {3, 3, 2}};
const cPathTables kStep4{{k4A, k4B, k4C}, {3, 2, 2}};
const cPathTables kStep6{{k6A, k6B, k6C}, {3, 3, 2}};

MotFile Overlay(int number)
{
    char path[48];
    if (pl0000::MotionPath(path, sizeof(path), kPack, number, pl0000::kMotionNone) == 0)
        return MotFile{};
    std::uint32_t size = 0;
    return player_paired::FindMot(path, nullptr, &size);
}

} // namespace weapon_steal

// Ends the action only once the partner is gone.
void pl0000::CheckEm0060WeaponSteal()
{
    if (LinkedPartner() == nullptr) {
        linkPartner = nullptr;
        EndAction(1);
    }
}

// The stolen weapon while it lives (a retired one is let go first).
cEnemyWeapon* pl0000::LinkWeapon()
{
    return AsEnemyWeapon(LiveRideObject(linkWeapon));
}

// The first clear table's path (0-2), else 3.
int pl0000::StealCameraPath(int tableStep)
{
    using namespace weapon_steal;
    const cPathTables& t = tableStep == 2 ? kStep2 : tableStep == 4 ? kStep4 : kStep6;
    for (int i = 0; i < 3; ++i)
        if (AreLinesClear(t.tables[i], t.counts[i], 0) != 0)
            return i;
    return 3;
}

void pl0000::PlayStealMotion(int number, std::uint32_t flags, float blend, int overlay)
{
    using namespace weapon_steal;
    PlayPackMotion(kPack, number, true, blend, timeScale, flags);
    if (const MotFile o = Overlay(overlay); o.IsValid())
        PlayOverlayMotion(o, 0.0f);
}

void pl0000::StealEffect(int effect)
{
    using namespace weapon_steal;
    EspManager::CallEffectOnHandleSub(&espHandle[kEffectHandle], kBank, effect, 0, &timeScaleHandle, this, kEffectKey,
                                      nullptr, 0);
}

// The ground below the player (from one unit above to two below, along its
// up axis): the hit, or the lower end when there is none.
void pl0000::SnapToStealGround()
{
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4& at = Position();
    const D3DXVECTOR4 top(at.x + r._21, at.y + r._22, at.z + r._23, 1.0f);
    const D3DXVECTOR4 bottom(at.x - 2.0f * r._21, at.y - 2.0f * r._22, at.z - 2.0f * r._23, 1.0f);
    cColInfo hit{};
    if (ColQueryThreadSegment(&hit, top, bottom, 0, 0, nullptr) != 0)
        Position() = D3DXVECTOR4(hit.position.x, hit.position.y, hit.position.z, 1.0f);
    else
        Position() = bottom;
}

// The weapon made in the player's struggling hand; nothing is written to
// one that could not be made.
void pl0000::SpawnStolenWeapon()
{
    using namespace weapon_steal;
    ObjSpawnInfo spawn;
    spawn.spawnWordC = kNoParameter;
    cObj* made = stolenWeaponMaker != nullptr ? stolenWeaponMaker(kWp0170)
                                              : ObjManager::Create(kWp0170, &spawn, ObjManager::kCategoryAsTable);
    linkWeapon.Set(made);
    cEnemyWeapon* w = LinkWeapon();
    if (w == nullptr) {
        HwDebugPrint("[Player] weapon steal 303: no wp0170 to take\n");
        return;
    }
    w->gripABone = kStruggleBone;
    w->AttachToHolder(this);
}

// The end: kept as the held object, or dropped when one is held already.
void pl0000::HandOverStolenWeapon()
{
    using namespace weapon_steal;
    cEnemyWeapon* w = LinkWeapon();
    if (w != nullptr) {
        w->gripABone = kKeptBone;
        if (HeldObject() != nullptr) {
            w->followHolder = 0;
            w->ReleaseFromHolder();
            HwDebugPrint("[Player] weapon steal 303: held already, the weapon drops\n");
        } else {
            mPartner = w;
            heldObjectActionsEnabled = 1;
            heldObjectInHands = 0;
            w->AttachToHolder(this);
            PlayerWeaponGauge().SetWeapon(w);
            HwDebugPrint("[Player] weapon steal 303: the weapon is held\n");
        }
    }
    linkWeapon.Set(nullptr);
}

// pl0000::em0060WeaponSteal. In: linkPartner (em0060), the flurry's
// presses. State: step, actInt[4] (the camera path), actInt[6] (the
// motion's end of the last frame), actFloat[0] (the flurry's timer),
// linkWeapon. Out: the weapon's holder bone and phase (playerCommand 1-5),
// linkState 1 at the finish, the weapon handed over at the end.
void pl0000::em0060WeaponSteal()
{
    using namespace weapon_steal;
    auto& w = actionWork;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep |
                  kLinkCostume | kLinkHandPose | kLinkAuxMove,
              3.0f);
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    frame.auxMoveFlag = 0;
    frame.boneCtrlOffFrame = 1;
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    mVelocity.y = 0.0f;
    SetLinkedExit();
    cEnemyWeapon* weapon = LinkWeapon();
    auto command = [&](int phase) {
        SetCameraPath(w.actInt[kPath]);
        if (weapon != nullptr)
            weapon->playerCommand = phase;
    };
    switch (step) {
    case 0:
        LinkedFirstStep(false);
        PlayPackMotion(kPack, kGrab, true, 3.0f, timeScale, kWrestFlags);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        SnapToStealGround();
        FindClearPlacement(nullptr, -1.0f, 0.0f, 1.0f, 2.0f, 0);
        PlayStealMotion(kWrest, 0, 3.0f, kOverlayWrest);
        SpawnStolenWeapon();
        w.actInt[kPath] = StealCameraPath(2);
        step = 3;
        break;
    case 3:
        command(1);
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayStealMotion(kPull, 0, 3.0f, kOverlayPull);
        StealEffect(12);
        w.actInt[kPath] = StealCameraPath(4);
        step = 5;
        break;
    case 5:
        command(2);
        if (motion.Update() != 0) {
            step = 6;
        } else if (motion.seq.TestFlagA(kSoundFlag) != 0) {
            motion.sounds.Add(PlaySe(kPullSound, static_cast<int>(kBank), 1, 0), 0.0f);
        }
        break;
    case 6:
        PlayStealMotion(kTurn, kTurnFlags, 3.0f, kOverlayTurn);
        StealEffect(13);
        w.actInt[kPath] = StealCameraPath(6);
        step = 7;
        break;
    case 7:
        command(3);
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        PlayPackMotion(kPack, kFlurry, false, 3.0f, timeScale, kTurnFlags);
        blendLayerA = AddActionLayer(kPack, kFlurryLayer);
        blendLayerPlay = motion.PlayCount();
        blendLayerWeight = 0.0f;
        if (const MotFile o = Overlay(kOverlayFlurry); o.IsValid())
            PlayOverlayMotion(o, 0.0f);
        w.actFloat[kTimer] = kFlurryFrames;
        cButtonMash::Start(static_cast<int>(kFlurryFrames), 0, kMashKind, kMashChannel);
        SetMashMode(0);
        w.actInt[kEnded] = 0;
        step = 9;
        break;
    case 9:
        command(4);
        if ((padTriggered & cGameProgress::GetActionButtons(0)) != 0)
            AddComboCount(1);
        if (w.actInt[kEnded] != 0) {
            if (const MotFile o = Overlay(kOverlayTurn); o.IsValid())
                PlayOverlayMotion(o, 0.0f);
        }
        blendLayerWeight = UpdateMashGauge(kMashMask);
        if (blendLayerA != nullptr && blendLayerPlay == motion.PlayCount())
            blendLayerA->weight = blendLayerWeight;
        w.actInt[kEnded] = motion.Update();
        w.actFloat[kTimer] -= timeScale;
        if (w.actFloat[kTimer] <= 0.0f)
            step = 10;
        Vibrate(0.5f, 0.5f, 2);
        break;
    case 10:
        blendLayerA = nullptr;
        PlayStealMotion(kFinish, kFinishFlags, 0.0f, kOverlayFinish);
        StealEffect(14);
        pairedHold.linkState = 1;
        step = 11;
        break;
    default:
        command(5);
        if (motion.Update() != 0) {
            HandOverStolenWeapon();
            EndLinkedExtras();
            EndLinked();
            return;
        }
        if (motion.seq.TestFlagA(kSoundFlag) != 0) {
            motion.sounds.StopAll();
            PlaySe(kFinishSound, static_cast<int>(kBank), 1, 0);
        }
        break;
    }
    LinkedFrameTail(false);
}
