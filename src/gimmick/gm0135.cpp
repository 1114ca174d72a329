/*
 * Launches pieces of debris, moves them frame by frame against a constant pull and takes them out
 * of play once they land. Init picks the starting action from spawnWordA; Update refreshes the
 * time scale, runs the current action's handler and rebuilds the matrices. The flying actions end
 * in LandOnHit, or in a skip for the spin, and both switch to the landed action, which fades or
 * hides the piece and retires it. Each handler does its set-up while step is 0.
 */
#include "gimmick/gm0135.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/SlowMotionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using DebrisActions = ObjActionTable<gm0135, gm0135::kActionCount>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kColliderRadius = 8.0f;
constexpr float kPushRate = 0.5f, kPushAngle = 0.5235988f;
constexpr int kLandCue = 3, kLandSoundTable = 8;

bool SlowMotion() { return SlowMotionManager::IsRunning() != 0; }

} // namespace

// The one list of accepted ids: Init refuses an id without a tag, and a banked id's tag also names
// its effect file, such as gm013c.eff in gm013c.dat.
const char* gm0135::Tag(std::uint32_t id)
{
    switch (id) {
    case kId: return "gm0135";
    case kIdB: return "gm013c";
    case kIdC: return "gm013d";
    case 0x5055a: return "gm055a";
    case 0x5055b: return "gm055b";
    case 0x5055c: return "gm055c";
    case 0x5056d: return "gm056d";
    case 0x5056e: return "gm056e";
    case 0x5056f: return "gm056f";
    default: return nullptr;
    }
}

float gm0135::LaunchSpeed(int variant, bool straight)
{
    if (variant == 1)
        return 0.96f;
    if (variant == 2)
        return 0.75f;
    return straight ? 1.02f : 1.05f;
}

int gm0135::Init()
{
    const char* tag = Tag(objId);
    if (tag == nullptr) {
        HwDebugPrint("[gm0135] no piece of id %x\n", objId);
        return 0;
    }
    if (LoadOwnModel() == 0)
        return 0;
    bankId = kNoBank;
    if (IsDebris(objId)) {
        bankId = objId;
        char path[32];
        std::snprintf(path, sizeof path, "%s.dat\\%s.eff", tag, tag);
        bank.Load(*this, objId, tag, path);
    } else {
        collider = cColliderSet::CreateBoneSphereOffset(&hitOwner, 0, kColliderRadius * Scale().z,
                                                        D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0, 0);
        if (collider != nullptr)
            collider->SetPushLimit(kPushRate, kPushAngle);
    }
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    LoadSoundBank();
    SetMeshFlag20(1);
    alpha = 1.0f;
    aimPoint = Position();
    if (IsDebris(objId)) {
        // Tilts the piece by 15 to 30 degrees. Launch picks a spin against the tilt, so the pitch
        // swings through level toward the other limit.
        float pitch = gRandom.RangeFloat(0.5f, 1.0f) * kMostPitch;
        // The sign's draw lies in (0, 1], never 0: always negative.
        if (gRandom.RangeFloat(0.0f, 1.0f) != 0.0f)
            pitch = -pitch;
        Angles().x = pitch;
    }
    const float r = gRandom.RangeFloat(-1.0f, 1.0f) * (kPi / 4.0f);
    static constexpr float kQuarters[4] = {0.0f, kPi / 2.0f, kPi, -kPi / 2.0f};
    // The low two serial bits pick a quarter turn and r adds up to 45 degrees either way, so four
    // consecutive serials head into different sectors: serial 6 gives 6 & 3 = 2, a half turn plus
    // r.
    Angles().y = kQuarters[serial & 3u] + r;
    SetDrawLayer(7);
    SetSortKey(2);
    const int start = spawnWordA == 1 ? kActionStraight : spawnWordA == 2 ? kActionDrop : kActionSpin;
    SetAction(kModeNormal, start, 0, 0);
    pulseAngle = 1.0f;
    pulse.store(0, std::memory_order_relaxed);
    UpdateMatrices();
    return 1;
}

void gm0135::Release()
{
    cGameObj::Release();
    bank.Release();
    bankId = kNoBank;
}

void gm0135::AimAt(const D3DXVECTOR4& point)
{
    aimPoint = point;
    const float dx = point.x - Position().x, dz = point.z - Position().z;
    // A point straight above or below gives no heading, so the old yaw stays. Yaw 0 faces +z: a
    // point 10 along +x gives atan2(10, 0), a quarter turn.
    if (dx == 0.0f && dz == 0.0f)
        return;
    Angles().y = std::atan2(dx, dz);
    UpdateMatrices();
}

void gm0135::PreUpdate()
{
    cGameObj* player = gPlayer;
    if (player == nullptr || collisionMesh == nullptr || player->groundMesh != collisionMesh || !SlowMotion())
        return;
    if (cObj* next = ObjManager::FindNextDebris(this, kNextAngle, kNextReach))
        PlayerRequestBounce(next->Position(), 0);
}

void gm0135::Update()
{
    static constexpr DebrisActions::Handler kTable[kActionCount] = {&gm0135::ActSpin, &gm0135::ActStraight,
                                                                    &gm0135::ActDrop, &gm0135::ActLanded};
    timeScale = timeScaleHandle.GetScale();
    DebrisActions::Run(*this, kTable);
    UpdateMatrices();
}

void gm0135::StartEffect(int n)
{
    if (bankId != kNoBank)
        EspManager::CallEffectOnObject(bankId, n, &timeScaleHandle, this, n, this, 0);
}

void gm0135::Launch(float launchSpeed, bool spinning)
{
    speed = launchSpeed;
    slowFactor = spinScale = 1.0f;
    if (spinning) {
        spin = gRandom.RangeFloat(0.5f, 1.0f) * kMostSpin;
        if (Angles().x > 0.0f)
            spin = -spin;
    } else {
        Angles().x = 0.0f;
        spin = 0.0f;
    }
    StartEffect(0);
    step = 1;
}

bool gm0135::Fly(bool spinning)
{
    // Slow motion eases the flight from full speed to a tenth in about 45 calls, 0.02 each; when
    // it ends, full speed returns in one step. The factor scales the move and the gravity, not the
    // spin.
    if (SlowMotion()) {
        slowFactor = std::max(slowFactor - kSlowStep, kLeastSlow);
    } else {
        slowFactor = 1.0f;
        spinScale = 1.0f;
    }
    const D3DXVECTOR4 from = Position();
    const D3DXVECTOR3 move = UpAxis() * (speed * timeScale * slowFactor);
    Position().x += move.x;
    Position().y += move.y;
    Position().z += move.z;
    speed -= timeScale * kGravity * slowFactor;
    if (spinning)
        Angles().x = std::clamp(Angles().x + timeScale * spin * spinScale, -kMostPitch, kMostPitch);
    // A hit counts only once the speed is negative, so a rising piece passes through what it
    // meets. At time scale 1 a launch at 1.05 loses 0.015 a frame and turns after about 70 frames.
    return speed < 0.0f && LandOnHit(from);
}

D3DXVECTOR3 gm0135::UpAxis()
{
    const D3DXVECTOR3 up = TurnByEuler(D3DXVECTOR3(0.0f, 1.0f, 0.0f), Hw::Xyz(Angles()), Root().order);
    return ObjMath::Turned(up, RotationMatrix());
}

bool gm0135::LandOnHit(const D3DXVECTOR4& from)
{
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, from, Position(), 0, 0, &colOwner) == 0)
        return false;
    Position() = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
    SetAction(kModeNormal, kActionLanded, 0, 0);
    return true;
}

void gm0135::ActSpin()
{
    // Parameter 1 makes ActLanded pass over the landing effect, cue and fade, so the piece
    // vanishes silently and waits to be retired.
    if ((GameFlags::Get(2) & kSkipSpinFlag) != 0) {
        Deactivate();
        SetAction(kModeNormal, kActionLanded, 0, 1);
        return;
    }
    Activate();
    if (step == 0)
        Launch(LaunchSpeed(variant, false), true);
    Fly(true);
}

void gm0135::ActStraight()
{
    Activate();
    if (step == 0)
        Launch(LaunchSpeed(variant, true), false);
    Fly(false);
}

void gm0135::ActDrop()
{
    Activate();
    if (step == 0) {
        speed = 0.0f;
        timer = kDropDelay;
        step = 1;
    }
    // The delay runs down during slow motion too; after it, slow motion holds the piece still.
    // Speed starts at 0, so the first move is nil and later ones run backward along the up axis.
    if (timer > 0.0f) {
        timer -= timeScale;
        return;
    }
    if (SlowMotion())
        return;
    const D3DXVECTOR4 from = Position();
    const D3DXVECTOR3 move = UpAxis() * (speed * timeScale);
    Position().x += move.x;
    Position().y += move.y;
    Position().z += move.z;
    speed -= timeScale * kGravity;
    if (speed < 0.0f)
        LandOnHit(from);
}

void gm0135::ActLanded()
{
    // Pieces without a bank fade over about 20 calls; banked ones go inactive at once and leave
    // effect 1 in their place.
    if (step == 0) {
        fade = 0;
        if (parameter == 0) {
            if (bankId == kNoBank)
                fade = 1;
            else
                StartEffect(1);
            if (IsDebris(objId))
                PlaySe(kLandCue, kLandSoundTable, 0, 0);
        }
        if (collisionMesh != nullptr)
            collisionMesh->SetFlagsChain(kSolidOffFlag);
        timer = kLandedFrames;
        alpha = 1.0f;
        if (collider != nullptr)
            collider->DisableChain();
        landed = 1;
        HwDebugPrint("[gm0135] %x landed at %.2f\n", objId, static_cast<double>(Position().y));
        step = 1;
    }
    if (fade != 0) {
        alpha -= kFadeStep;
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            Deactivate();
        }
        SetAlpha(alpha);
    } else {
        Deactivate();
    }
    // The 120 scaled frames count on after Deactivate, so this handler must still be called for an
    // inactive piece, or it is never retired.
    timer -= timeScale;
    if (timer <= 0.0f)
        Retire();
}

void gm0135::UpdateColour()
{
    UpdateOcclusionFadePerMesh();
    colour = 1.0f;
    // The wave gives 1 to 3 times the normal colour over 36 calls a cycle. Each call uses up the
    // mark, so the search must set it again to keep the piece pulsing.
    if (pulse.load(std::memory_order_relaxed) != 0)
        colour = std::sin(pulseAngle) + 2.0f;
    pulseAngle = WrapAngle(pulseAngle + kPulseStep);
    pulse.store(0, std::memory_order_relaxed);
    SetColorRgb(colour, colour, colour);
}

gm0135* AsDebris(cObj* object)
{
    return object != nullptr && gm0135::IsDebris(object->objId) ? dynamic_cast<gm0135*>(object) : nullptr;
}

gm0135* AsDebrisPiece(cObj* object)
{
    return object != nullptr && gm0135::IsPiece(object->objId) ? dynamic_cast<gm0135*>(object) : nullptr;
}
