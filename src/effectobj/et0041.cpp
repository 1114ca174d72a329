// The launched copy's flights: out from the player's bone 12 toward its
// target (circling without one, ending at a wall), the attack while hits
// remain, then back to the player.

#include "effectobj/et0041.h"

#include "effectobj/EffectActionRows.h"
#include "effectobj/PlayerLaunched.h"
#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cHitVolumeOwner.h"
#include "obj/AttachFollow.h"
#include "obj/ObjFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/cMarkerTable.h"
#include "state/WeaponSetState.h"

#include <algorithm>
#include <cmath>

// Flies a weapon copy out from the player, toward a target or along a curve, and back again,
// attacking on the way. Init picks the model and the action; an unpaused Update then collects the
// last recorded hit and runs Fly, whose step word leads from Launch (0) through Out (1) to Back
// (3), with AfterStep behind them for timers, shots and hit counts. PostUpdate places the attack
// box once the matrices are fresh. Pitch and yaw are stored relative to the player's facing, so
// Face, Forward and ApplyAngles must agree on that frame. On its return the copy only raises done;
// it does not retire itself.
std::atomic<int> et0041::flightFrames_{et0041::kDefaultFlightFrames};
std::atomic<int> et0041::created_{0};

namespace {

constexpr float kCopyPi = 3.14159265f;
constexpr float kDegree = kCopyPi / 180.0f;
constexpr float kFlightFrames = 60.0f;
constexpr float kStretchFrames = 10.0f;
constexpr float kBackRate = 0.3f, kBackStep = 30.0f * kDegree, kBackSpeed = 0.75f;
constexpr float kPullRate = 0.1f;
// Pairs of mesh and bone. The bones do not run in mesh order: mesh 1 goes with bone 30 and mesh 2
// with bone 29.
constexpr int kMeshBones[4][2] = {{0, 28}, {1, 30}, {2, 29}, {3, 31}};

using FlightActions = EffectActions<et0041, et0041::kId>;
// Indexed by action, so the order must match the 0 (guns) or 1 (blade) that Init passes to
// SetAction.
constexpr FlightActions::Handler kFlightExec[FlightActions::kCount] = {&et0041::FlyGuns, &et0041::FlyBlade};

std::atomic<bool> gCopyNoModelSaid{false};

// v turned about y by -yaw: into the frame of a body facing yaw.
D3DXVECTOR4 IntoFacing(const D3DXVECTOR4& v, float yaw)
{
    // A vector along the facing comes out as +z: v = (sin yaw, 0, cos yaw) gives x = 0 and z = 1.
    // Passing the negated yaw turns it back, which is how Forward uses it.
    const float c = std::cos(yaw), s = std::sin(yaw);
    return D3DXVECTOR4(v.x * c - v.z * s, v.y, v.x * s + v.z * c, 0.0f);
}

D3DXVECTOR4 CopyBonePoint(cGameObj& object, int bone)
{
    // Row 4 of the world matrix holds the translation. Without the bone, the object's own position
    // stands in.
    if (const cModelNode* node = object.GetBone(bone))
        return D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f);
    return object.Position();
}

} // namespace

int et0041::Init()
{
    const char* wmb = "wp0003.dat\\wp0003.wmb";
    const char* wtb = "wp0003.dat\\wp0003.wtb";
    if (variant == 1) {
        wmb = "wp0109.dat\\wp0109.wmb";
        wtb = "wp0109.dat\\wp0109.wtb";
    } else if (variant == 2) {
        wmb = "wp0150.dat\\wp0150.wmb";
        wtb = "wp0150.dat\\wp0150.wtb";
    } else if (PlayerCharacterKind == 1) {
        wmb = "wp0026.dat\\wp0026.wmb";
        wtb = "wp0026.dat\\wp0026.wtb";
    }
    // A failed load returns 0 before any state is set or the copy is counted. The exchange lets
    // the message through once for all copies, not once per launch.
    if (LoadModelFiles(*this, wmb, wtb) == 0) {
        if (!gCopyNoModelSaid.exchange(true))
            HwDebugPrint("[et0041] %s does not load: no launched copy\n", wmb);
        return 0;
    }
    SetAction(kModeNormal, IsBlade() != 0 ? 1 : 0, 0, 0);
    effectobj::SetUpLaunched(*this);
    target.Clear();
    done = 0;
    fired = 0;
    created_.fetch_add(1, std::memory_order_relaxed);
    return 1;
}

cAtHit* et0041::Attack() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

void et0041::PreUpdate()
{
    // Dropping a retired target makes Target() null, so Out changes to its flight without a
    // target, wall test included. No replacement is picked here.
    if (cObj* t = target.Get(); t != nullptr && t->IsRetired())
        target.Clear();
}

void et0041::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    timeScale = timeScaleHandle.GetScale();
    // Counts updates, not scaled time: it loses 1 whatever timeScale is.
    if (hitStop > 0.0f)
        hitStop -= 1.0f;
    attackArmed = 0;
    strongHit = 0;
    // What the frame's hit resolution recorded in the attack volume.
    hitThisFrame = 0;
    hitVictimFlags = 0;
    // The exchange takes the hit and clears it in one go, so one recorded hit is counted in one
    // update only. The victim is taken the same way; with no victim the flags stay 0.
    if (cAtHit* a = Attack(); a != nullptr && a->hit.exchange(0, std::memory_order_relaxed) != 0) {
        hitThisFrame = 1;
        if (const cHitVolumeOwner* victim = a->firstVictim.exchange(nullptr, std::memory_order_relaxed))
            hitVictimFlags = victim->GetOwnerFlags();
    }
    FlightActions::Run(*this, kFlightExec);
}

void et0041::FlyGuns()
{
    Fly(0);
}

void et0041::FlyBlade()
{
    Fly(1);
}

float et0041::PlayerYaw() const
{
    return gPlayer != nullptr ? gPlayer->Angles().y : 0.0f;
}

D3DXVECTOR4 et0041::Forward() const
{
    // Positive pitch points down, hence the minus on y; Face uses the same sign. Since the
    // player's yaw is added back each time, a copy in flight swings round when the player turns.
    const float c = std::cos(pitch);
    const D3DXVECTOR4 local(std::sin(yaw) * c, -std::sin(pitch), std::cos(yaw) * c, 0.0f);
    return IntoFacing(local, -PlayerYaw());
}

void et0041::ApplyAngles()
{
    Angles().x = pitch;
    Angles().y = WrapAngle(PlayerYaw() + yaw);
    Angles().z = 0.0f;
}

// Pitch and yaw toward the aim point, both taken in the player's frame.
void et0041::Face(const D3DXVECTOR4& aim, float pitchRate, float yawRate, float maxStep)
{
    const D3DXVECTOR4 d = IntoFacing(aim - Position(), PlayerYaw());
    // With d = (0, 3, 4) the wanted pitch is -atan2(3, 4), about -0.64 radians, which is nose up,
    // and the wanted yaw is 0.
    const float wantPitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    const float wantYaw = std::atan2(d.x, d.z);
    pitch = ApproachAngle(pitch, wantPitch, pitchRate, maxStep);
    yaw = ApproachAngle(yaw, wantYaw, yawRate, maxStep);
}

cGameObj* et0041::PickTarget()
{
    return effectobj::PlayerLockOrSearch(effectobj::PlayerSearchHeading());
}

void et0041::Fly(int blade)
{
    // Launch sets step 1, so the first Out runs in the same update. When Out sets step 2, the else
    // keeps the return waiting until the next update, where step 2 passes straight on to Back.
    if (step == 0)
        Launch(blade);
    if (step == 1)
        Out(blade);
    else if (step == 2) {
        flightTimer = kFlightFrames;
        step = 3;
    }
    if (step == 3)
        Back();
    AfterStep(blade);
}

void et0041::Launch(int blade)
{
    target.Set(PickTarget());
    fired = 1;
    // The position must be set before Face, which measures the aim from it. Without a player the
    // copy starts from where it already is.
    if (gPlayer != nullptr)
        Position() = CopyBonePoint(*gPlayer, kLaunchBone);
    pitch = yaw = 0.0f;
    if (cGameObj* t = Target()) {
        D3DXVECTOR4 aim;
        t->GetTargetPos(&aim);
        Face(aim, timeScale, timeScale, kCopyPi);
    }
    // The copy leaves 15 degrees off its aim, the blade to one side and the guns to the other.
    // With no target, Out turns it back by one degree an update, so it crosses straight ahead
    // after 15 updates and curves on.
    yaw = WrapAngle(yaw + (blade != 0 ? 15.0f : -15.0f) * kDegree);
    ApplyAngles();
    const char* path = blade != 0 ? "wp012f.dat\\wp0109_810.mot" : "wp00a3.dat\\wp0003_109.mot";
    std::uint32_t size = 0;
    if (void* data = FindFile(path, &size))
        motion.Play(MotFile::Make(data, size), 0.0f, 0.0f, 1.0f, 0, 0);
    // The setting can only shorten the flight: 90 still gives 60, and 0 or less ends the way out
    // on the first Out that reaches the timer.
    flightTimer = std::min(kFlightFrames, static_cast<float>(flightFrames_.load(std::memory_order_relaxed)));
    rearmTimer = 0.0f;
    volleyTimer = 0.0f;
    shotTimer = 3.0f;
    turnFactor = 0.05f;
    shotCount = 0;
    arrived = 0;
    hitsLeft = blade != 0 ? kBladeHits : kGunHits;
    if (blade != 0)
        EspManager::CallEffectOnObject(kBladeBank, 6, &timeScaleHandle, this, 0, this, 0);
    else
        EspManager::CallEffectOnObject(kGunBank, 8, &timeScaleHandle, this, 0, this, 0);
    SetPadVibration(0, 0.5f, 0.5f, 10, 0);
    // The first wall test runs from here; without this it would start at the field's old value.
    prevPos = Position();
    HwDebugPrint("[et0041] #%u out, %s\n", static_cast<unsigned>(serial), Target() != nullptr ? "homing" : "no target");
    step = 1;
}

void et0041::Out(int blade)
{
    cGameObj* t = Target();
    D3DXVECTOR4& p = Position();
    if (t != nullptr) {
        D3DXVECTOR4 aim;
        t->GetTargetPos(&aim);
        // Once arrived, the copy no longer steers but closes a tenth of the remaining gap per unit
        // of timeScale: 0.8 away becomes 0.72 at scale 1. This keeps it on a moving target without
        // overshooting.
        if (arrived != 0) {
            const D3DXVECTOR4 d = aim - p;
            p.x += d.x * kPullRate * timeScale;
            p.y += d.y * kPullRate * timeScale;
            p.z += d.z * kPullRate * timeScale;
        } else {
            // Pitch gets the full rate at once, while yaw starts at 0.05 and gains 0.05 an update
            // up to 1, so the sideways launch angle bends into the target gradually.
            Face(aim, 1.0f, turnFactor * timeScale, kCopyPi);
            if (Hw::Distance(aim, p) < 1.0f)
                arrived = 1;
        }
    } else {
        yaw = WrapAngle(yaw + (blade != 0 ? -kDegree : kDegree));
    }
    turnFactor = std::min(1.0f, turnFactor + 0.05f);
    // Tests arrived again because it may have been set just above; then neither the forward step
    // nor the pull moves the copy in this update.
    if (t == nullptr || arrived == 0) {
        const D3DXVECTOR4 f = Forward();
        p.x += f.x * timeScale;
        p.y += f.y * timeScale;
        p.z += f.z * timeScale;
    }
    p.w = 1.0f;
    ApplyAngles();
    // Walls stop only a copy without a target; a homing one passes through. On a hit the copy is
    // put at the contact point and turns back at once, whatever its timer says.
    if (t == nullptr) {
        D3DXVECTOR4 at;
        if (ColQueryThreadSegmentPos(&at, prevPos, p, 0, 0, nullptr) != 0) {
            p = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
            prevPos = p;
            step = 2;
            return;
        }
    }
    prevPos = p;
    // A gun hit near the end keeps the copy out longer: with 4 frames left the timer goes back to
    // 10, then to 9 after this update at scale 1. The hit limit below still ends the flight.
    if (blade == 0 && hitThisFrame != 0 && flightTimer < kStretchFrames)
        flightTimer = kStretchFrames;
    flightTimer -= timeScale;
    // AfterStep lowers hitsLeft after this test, so the last allowed hit ends the way out one
    // update later.
    if (flightTimer <= 0.0f || hitsLeft <= 0)
        step = 2;
}

void et0041::Back()
{
    // With no player to return to, the copy counts as back, so whoever waits on done is not left
    // waiting.
    if (gPlayer == nullptr) {
        done = 1;
        return;
    }
    D3DXVECTOR4 aim;
    gPlayer->GetTargetPos(&aim);
    Face(aim, kBackRate * timeScale, kBackRate * timeScale, kBackStep);
    ApplyAngles();
    D3DXVECTOR4 d = aim - Position();
    d.w = 0.0f;
    const float squared = Hw::DistanceSq(aim, Position());
    // Testing done keeps the log to one line. The copy goes on following the player after that
    // until it is retired.
    if (squared < 1.0f && done == 0) {
        done = 1;
        HwDebugPrint("[et0041] #%u back at the player\n", static_cast<unsigned>(serial));
    }
    // Movement goes straight at the player, not along Forward; the angles only turn the model and
    // the attack direction. From 3 units away d is scaled by 0.25 to a length of 0.75. Closer than
    // 0.75 it stays whole, which also avoids dividing by zero.
    if (squared > kBackSpeed * kBackSpeed)
        d = d * (kBackSpeed / std::sqrt(squared));
    Position() = Position() + d * timeScale;
    Position().w = 1.0f;
}

void et0041::AfterStep(int blade)
{
    motion.Update();
    // This runs before the hit is handled, so the update that sees a blade hit still arms the
    // attack. At scale 1 the next three updates count 3 down to 0 unarmed, and the fourth arms
    // again.
    if (rearmTimer > 0.0f)
        rearmTimer -= timeScale;
    else
        attackArmed = 1;
    if (hitThisFrame != 0) {
        if (blade != 0)
            rearmTimer = 3.0f;
        else
            volleyTimer = 20.0f;
        if ((hitVictimFlags & kFlagAlwaysLockable) != 0) {
            strongHit = 1;
            SetPadVibration(0, 0.5f, 0.5f, 3, 0);
        }
        --hitsLeft;
    }
    if (blade == 0) {
        shotTimer -= timeScale;
        if (shotTimer <= 0.0f) {
            // The next shot waits for what is left of volleyTimer. At scale 1 without hits, the
            // third update fires and takes 9, the twelfth fires and takes 10, and from then on a
            // shot comes every 10 updates. A hit raises volleyTimer to 20 and so stretches the
            // gap.
            shotTimer = volleyTimer;
            // Even counts fire the left muzzle, so the left one goes first. The count rises even
            // if FireShot finds no bone, which keeps the sides alternating.
            FireShot(shotCount % 2 == 0 ? 1 : 0);
            ++shotCount;
        }
        volleyTimer -= timeScale;
        if (volleyTimer <= 0.0f) {
            volleyTimer = 10.0f;
            PlaySe(8, static_cast<int>(kGunBank), 0, 0);
        }
    } else {
        volleyTimer -= timeScale;
        if (volleyTimer <= 0.0f) {
            volleyTimer = 10.0f;
            PlaySe(6, static_cast<int>(kBladeBank), 0, 0);
        }
    }
}

void et0041::FireShot(int side)
{
    const cModelNode* bone = GetBone(side == 1 ? kLeftMuzzle : kRightMuzzle);
    if (bone == nullptr)
        return;
    // The left muzzle fires along its bone's negative z axis and the right along the positive one;
    // row 3 of the matrix is that axis.
    const float z = side == 1 ? -1.0f : 1.0f;
    const D3DXMATRIX& m = bone->world;
    const D3DXVECTOR4 dir(z * m._31, z * m._32, z * m._33, 0.0f);
    const D3DXVECTOR4 start(m._41, m._42, m._43, 1.0f);
    // If no shot object can be made, the marker, the count and the effect below still happen.
    if (et0004* shot = AsEt0004(ObjManager::Create(kShotId, nullptr, -1))) {
        ShotRecord record;
        record.owner.Set(gPlayer);
        record.targetFilter = 1;
        record.attackType = 217;
        record.radius = 0.2f;
        record.power = 50.0f;
        record.direction = dir;
        shot->Fire(record, 90.0f, start);
    }
    cMarkerTable::Add(2, Position(), 10.0f, 2.0f);
    ++shots[side];
    EspManager::CallEffectOnObject(kGunBank, side == 1 ? 1 : 0, &timeScaleHandle, this, 0, this, 0);
    if (side == 0) {
        PlaySe(3, static_cast<int>(kGunBank), 0, 0);
        ++shotSounds;
    }
}

void et0041::PostUpdate()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    // The bones' world matrices must be updated before the attack box is built from them, or the
    // box would trail the model.
    UpdateAttach();
    UpdateMatrices();
    FollowAttachParent(*this, false);
    cAtHit* a = Attack();
    if (a != nullptr && attackArmed != 0 && done == 0) {
        const int blade = IsBlade();
        const D3DXVECTOR4 offset = blade != 0 ? D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f) : D3DXVECTOR4(-0.1f, 0.0f, 0.4f, 1.0f);
        const D3DXVECTOR4 half = blade != 0 ? D3DXVECTOR4(1.0f, 0.3f, 2.0f, 0.0f) : D3DXVECTOR4(0.2f, 0.1f, 0.4f, 0.0f);
        D3DXMATRIX box = Root().world;
        if (const cModelNode* b0 = GetBone(0))
            box = b0->world;
        // Carries the local offset through the bone's matrix, then uses the result as the box
        // centre while keeping the bone's rotation. The blade's offset (0, 0, 1) lands one unit
        // along the bone's z axis.
        const D3DXVECTOR4 at(offset.x * box._11 + offset.y * box._21 + offset.z * box._31 + box._41,
                             offset.x * box._12 + offset.y * box._22 + offset.z * box._32 + box._42,
                             offset.x * box._13 + offset.y * box._23 + offset.z * box._33 + box._43, 1.0f);
        box._41 = at.x;
        box._42 = at.y;
        box._43 = at.z;
        a->SetTypePower(blade != 0 ? 233 : 217, blade != 0 ? 200 : 10, 0.0f);
        a->SetBoxDir(1, &hitOwner, box, half, Forward());
        auto* player = gPlayer;
        // The player is named as second owner beside the copy's own hitOwner, or null when there
        // is no player.
        a->SetSecondOwner(player != nullptr ? &player->hitOwner : nullptr);
    }
    UpdateMeshFade();
}

void et0041::UpdateMeshFade()
{
    float rgb[3] = {1.0f, 1.0f, 1.0f};
    if (gPlayer != nullptr)
        if (const cModelMesh* mesh = gPlayer->GetMesh(0)) {
            // Takes the tint of the player's mesh 0, packed with red in bits 16-23, green in 8-15
            // and blue in 0-7. It stays white if there is no player or mesh.
            const std::uint32_t c = mesh->GetColorPacked();
            rgb[0] = static_cast<float>((c >> 16) & 0xffu) / 255.0f;
            rgb[1] = static_cast<float>((c >> 8) & 0xffu) / 255.0f;
            rgb[2] = static_cast<float>(c & 0xffu) / 255.0f;
        }
    const float own = GetAlpha();
    for (const auto& pair : kMeshBones) {
        cModelMesh* mesh = GetMesh(pair[0]);
        if (mesh == nullptr)
            continue;
        const cModelNode* bone = GetBone(pair[1]);
        float v = bone != nullptr ? bone->translation.z : 0.0f;
        // Snaps the ends so that a bone almost at 0 or 1 counts as fully off or on. At own alpha
        // 0.5, a z of 0.6 gives 0.3 and shows the mesh, while 0.005 gives 0 and hides it. A
        // missing bone hides it too.
        v = v > 0.99f ? 1.0f : v < 0.01f ? 0.0f : v;
        const float alpha = own * v;
        mesh->SetColor(rgb[0], rgb[1], rgb[2], alpha);
        if (alpha > 0.0f)
            ShowMesh(pair[0]);
        else
            HideMesh(pair[0]);
    }
}

void et0041::Release()
{
    if (cAtHit* a = Attack())
        AtHitList::Remove(a);
    cGameObj::Release();
}

void et0041::SetFlightFrames(int frames)
{
    // Launch reads this once, so copies already in flight keep their timer.
    flightFrames_.store(frames, std::memory_order_relaxed);
}

int et0041::Created()
{
    return created_.load(std::memory_order_relaxed);
}

et0041* AsEt0041(cObj* object)
{
    // The id check is what makes the static_cast valid; a null object gives null.
    return object != nullptr && object->objId == et0041::kId ? static_cast<et0041*>(object) : nullptr;
}
