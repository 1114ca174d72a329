/*
 * Moves, aims and ends a projectile whose action handlers are step machines, run once per Update.
 * Init picks the action from the spawn variant, and PreUpdate turns a hit on the damage volume
 * into a burst. Update refreshes the grab words and lastPoint, then the handler moves the object
 * and raises flying or crawling. PostUpdate follows the attachment, rebuilds the matrices and
 * places the attack volume by those two flags, so the hit a missile reads in Update comes from a
 * volume placed in an earlier frame. Burst and QuietEnd share the same closing countdown.
 */
#include "effectobj/et000d.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/cBankHolderObj.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <atomic>
#include <cmath>

namespace {

constexpr int kMissileChannel = 2;
constexpr int kProjectilePauseWord = 6;
constexpr int kProjectileUnkeyed = static_cast<int>(0x80000000u);
constexpr float kProjectilePi = 3.14159265f;
constexpr float kThirtyDegrees = 0.523599f;
constexpr float kChaseLife = 300.0f, kChaseLifeB = 180.0f;
constexpr float kSpurtStart = 45.0f;
constexpr float kCrawlSoundFrames = 50.0f;
constexpr float kFadeFrames = 30.0f;
constexpr float kDamageRadius = 0.5f, kCrawlRadius = 1.0f;
constexpr int kFlightAttack = 357, kFlightPower = 100, kCrawlAttack = 368;
enum eProjectileSound : int { kLaunchSe = 39, kBurstSe = 40, kCrawlStartSe = 42, kCrawlSe = 43, kClingSe = 44,
                              kClingBurstSe = 45 };

std::atomic<bool> gProjectileNoModelSaid{false};

using ProjectileActions = EffectActions<et000d, et000d::kId>;

// The order must stay that of eAction, whose numbers SetAction is given.
constexpr ProjectileActions::Handler kProjectileExec[ProjectileActions::kCount] = {
    &et000d::MissileA, &et000d::ChaserA, &et000d::MissileB, &et000d::ChaserB, &et000d::Burst, &et000d::QuietEnd,
};

bool ProjectilePaused()
{
    return GameFlags::Test(kProjectilePauseWord, et000d::kPauseBit);
}

} // namespace

et000d* AsEt000d(cObj* object)
{
    return object != nullptr && object->objId == et000d::kId ? static_cast<et000d*>(object) : nullptr;
}

int et000d::Init()
{
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    damageVolume = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    if (attackVolume == nullptr || damageVolume == nullptr)
        return 0;
    if (PlaceholderModel(*this) == 0) {
        if (!gProjectileNoModelSaid.exchange(true))
            HwDebugPrint("[et000d] no placeholder model in core.dat: no projectile\n");
        return 0;
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kMissileChannel);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetSortKey(8);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    target.Set(gPlayer);
    // A variant outside 1 to 3 falls to the em0500 missile. Missiles are drawn at double size with
    // the scale's w kept; chasers keep the scale they came with.
    switch (variant) {
    case 1: SetAction(kModeNormal, kActChaser, 0, 0); break;
    case 3: SetAction(kModeNormal, kActChaserB, 0, 0); break;
    case 2:
        SetAction(kModeNormal, kActMissileB, 0, 0);
        Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, Scale().w);
        break;
    default:
        SetAction(kModeNormal, kActMissile, 0, 0);
        Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, Scale().w);
        break;
    }
    hitStopFrames = kHitStopFrames;
    damageVolume->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kDamageRadius);
    damageVolume->flags |= 0x2;
    SetHp(1, -1);
    lastPoint = Position();
    return 1;
}

void et000d::PreUpdate()
{
    // Hits are ignored until Update has counted hitStopFrames down from 10, and the hp of 0 set
    // below keeps a later hit from restarting the burst.
    if (ProjectilePaused() || hp < 1 || hitStopFrames > 0)
        return;
    if (damageVolume->IsHit() == 0)
        return;
    const D3DXVECTOR4 d = damageVolume->hitDirection;
    // Adding pi turns the hit's direction round to face where it came from: a hit travelling along
    // +z gives atan2(0, 1) + pi, so half a turn.
    hitAngle = WrapAngle(std::atan2(d.x, d.z) + kProjectilePi);
    hitRelative = WrapAngle(hitAngle - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    hitType = damageVolume->attackType;
    hitVector = d;
    ApplyDamage(damageVolume->power, 0, 0);
    hp = 0;
    SetAction(kModeNormal, kActBurst, 0, 0);
}

void et000d::Update()
{
    if (ProjectilePaused())
        return;
    timeScale = timeScaleHandle.GetScale();
    if (hitStopFrames > 0)
        --hitStopFrames;
    // Cleared before the handler runs and raised again by it, so a frame that ends in a burst
    // places no attack volume in PostUpdate.
    flying = crawling = 0;
    // The player's grab words, once this frame.
    cObj* player = target.Get();
    const cPlayerView* view = player != nullptr && player == gPlayer ? MainPlayerView() : nullptr;
    grabbed = view != nullptr && view->grabbedBy.Load() == serial ? 1 : 0;
    playerGrabState = view != nullptr ? view->grabState.Load() : 0;
    // Taken before the handler moves the object, so that MetWall tests the whole of this frame's
    // move and a fast missile cannot step through a thin wall.
    lastPoint = Position();
    ProjectileActions::Run(*this, kProjectileExec);
}

D3DXVECTOR4 et000d::Forward(float length) const
{
    // The pending angles on the rotation matrix, as the world matrix will
    // be built.
    D3DXMATRIX turn, m;
    const D3DXVECTOR4& a = const_cast<et000d*>(this)->Angles();
    MatrixRotationEuler(&turn, D3DXVECTOR3(a.x, a.y, a.z), const_cast<et000d*>(this)->Root().order);
    D3DXMatrixMultiply(&m, &turn, &RotationMatrix());
    // The third row is the local z axis in world space. Including the pending angles lets a move
    // follow an aim made in the same update, before UpdateMatrices has run.
    return D3DXVECTOR4(m._31 * length, m._32 * length, m._33 * length, 0.0f);
}

void et000d::Aim(float rate, float limit)
{
    auto* player = static_cast<cGameObj*>(target.Get());
    if (player == nullptr)
        return;
    const D3DXMATRIX& w = player->Root().world;
    // The second row is the target's up axis, so the aim point sits 1.5 along its own up and tilts
    // with it.
    const D3DXVECTOR4 at(w._21 * 1.5f + w._41, w._22 * 1.5f + w._42, w._23 * 1.5f + w._43, 1.0f);
    const D3DXVECTOR4 d = at - Position();
    // Pitch is negative upwards: a target one unit up and one unit ahead gives -atan2(1, 1), about
    // -0.785.
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    const float yaw = std::atan2(d.x, d.z);
    Angles().x = ApproachAngle(Angles().x, pitch, rate * timeScale, limit);
    Angles().y = ApproachAngle(Angles().y, yaw, rate * timeScale, limit);
}

bool et000d::MetWall()
{
    D3DXVECTOR4 at;
    if (ColQueryThreadSegmentPos(&at, lastPoint, Position(), 0, 0, nullptr) == 0)
        return false;
    Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    SetAction(kModeNormal, kActBurst, 0, 0);
    return true;
}

void et000d::Missile(bool em0510)
{
    const std::uint32_t bank = Bank();
    switch (step) {
    case 0:
        EspManager::CallEffectOnObject(bank, 9, &timeScaleHandle, this, 0, this, 0);
        EspManager::CallEffectOnObject(bank, 10, &timeScaleHandle, this, 1, this, 0);
        // The spawn word staggers missiles made together by 10 frames a step: a word of 3 charges
        // for 90 frames as em0500 and 75 as em0510.
        timer = static_cast<float>(spawnWordA) * 10.0f + (em0510 ? 45.0f : 60.0f);
        step = 1;
        break;
    case 1:
        timer -= timeScale;
        if (timer > 0.0f)
            Aim(0.3f, kThirtyDegrees);
        else
            step = 2;
        break;
    case 2: {
        const int difficulty = gGameProgress.difficulty;
        // The hold after the charge does not aim, so the heading is fixed 20 or 30 frames before
        // the launch and the player can step out of line.
        timer = em0510 || difficulty == 3 || difficulty == 4 ? 20.0f : 30.0f;
        EspManager::EndByKey(kFadeFrames, 0, this, 0);
        step = 3;
        break;
    }
    case 3:
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 4;
        break;
    case 4:
        timer = kFlightFrames;
        PlaySe(kLaunchSe, static_cast<int>(bank), 0, 0);
        step = 5;
        break;
    default:
        // At time scale 1 the 60 flight frames carry it up to 60 units, or 90 for em0510. The wall
        // test comes straight after the move because it compares the new position with lastPoint.
        Position() = Position() + Forward(em0510 ? 1.5f : 1.0f) * timeScale;
        if (MetWall())
            break;
        if (attackVolume->hit.load(std::memory_order_relaxed) != 0) {
            SetAction(kModeNormal, kActBurst, 0, 0);
            break;
        }
        timer -= timeScale;
        // Running out of flight time ends quietly, without the burst's effect and sound.
        if (timer <= 0.0f)
            SetAction(kModeNormal, kActQuiet, 0, 0);
        else
            flying = 1;
        break;
    }
}

void et000d::Chaser(bool em0510)
{
    // A grab interrupts the setup or the crawl. Steps 2 and 3 are left alone, or the attach would
    // be repeated every frame.
    if (step < 2 && grabbed != 0)
        step = 2;
    switch (step) {
    case 0:
        EspManager::CallEffectOnObject(Bank(), 13, &timeScaleHandle, this, 0, this, 0);
        aimRate = 1.0f;
        aimLimit = kProjectilePi;
        life = em0510 ? kChaseLifeB : kChaseLife;
        spurtTimer = kSpurtStart;
        moving = hasMoved = 0;
        firstMove = 1;
        crawlSoundTimer = 0.0f;
        step = 1;
        break;
    case 1: {
        // em0510 steers while it rests. em0500 steers while more than 30 frames remain on the
        // timer: the first 15 of a 45-frame rest and the first 30 of a 60-frame spurt. The first
        // aim may turn by up to pi at full rate; later ones are held to 5 degrees, or 10 for
        // em0510.
        if (em0510 ? moving == 0 : spurtTimer > 30.0f) {
            Aim(aimRate, aimLimit);
            aimRate = em0510 ? 0.2f : 0.1f;
            aimLimit = em0510 ? 0.174533f : 0.0872665f;
        }
        spurtTimer -= timeScale;
        if (spurtTimer <= 0.0f) {
            // Rest and spurt alternate. At time scale 1 both kinds cover 12 units a spurt: 60
            // frames at 0.2, or 20 at 0.6. em0510 rests for 30 or 45 frames at random.
            moving = moving != 0 ? 0 : 1;
            if (!em0510)
                spurtTimer = moving != 0 ? 60.0f : 45.0f;
            else
                spurtTimer = moving != 0 ? 20.0f : gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 45.0f : 30.0f;
        }
        if (moving != 0) {
            if (firstMove != 0)
                PlaySe(kCrawlStartSe, static_cast<int>(Bank()), 0, 0);
            firstMove = 0;
            hasMoved = 1;
            Position() = Position() + Forward(em0510 ? 0.6f : 0.2f) * timeScale;
        }
        if (MetWall())
            break;
        life -= timeScale;
        if (life <= 0.0f) {
            SetAction(kModeNormal, kActBurst, 0, 0);
            break;
        }
        crawling = 1;
        // Silent until the first spurt; from then on the sound repeats every 50 frames, through
        // the rests too.
        if (hasMoved != 0) {
            crawlSoundTimer -= timeScale;
            if (crawlSoundTimer <= 0.0f) {
                PlaySe(kCrawlSe, static_cast<int>(Bank()), 0, 0);
                crawlSoundTimer = kCrawlSoundFrames;
            }
        }
        break;
    }
    case 2:
        if (auto* player = static_cast<cGameObj*>(target.Get())) {
            // Cleared before the attach, so the old world placement is not carried over as an
            // offset from the bone.
            Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
            AttachToBone(player, 0);
        }
        PlaySe(kClingSe, static_cast<int>(Bank()), 0, 0);
        if (!em0510)
            ClearGround();
        step = 3;
        break;
    default:
        // The hold lasts as long as the player's grab state, which Update read just before this
        // handler ran.
        if (target.Get() == nullptr || playerGrabState == 0)
            SetAction(kModeNormal, kActBurst, 0, 0);
        break;
    }
}

void et000d::CountDownToRetire()
{
    Deactivate();
    // Counts on global time scale 0 and not on the projectile's own channel, so a slowed missile
    // channel does not stretch the wait.
    if (RetireAfter::Tick(timer, GlobalTimeScaleHandles[0].GetScale()))
        RetireAfter::Finish(*this, {0, 1});
}

void et000d::Burst()
{
    if (step == 0) {
        EspManager::KillByKey(0, this, 0);
        EspManager::KillByKey(1, this, 0);
        const bool cling = variant == 1 || variant == 3;
        // A chaser's burst is started on the object, a missile's at its world matrix. Both pass no
        // owner and the unkeyed value, apart from keys 0 and 1 that were just killed.
        if (cling)
            EspManager::CallEffectOnObject(Bank(), 14, &timeScaleHandle, this, kProjectileUnkeyed, nullptr, 0);
        else
            EspManager::CallEffectMatrixDefault(Bank(), 11, &timeScaleHandle, &Root().world, kProjectileUnkeyed,
                                                nullptr, 0);
        PlaySe(cling ? kClingBurstSe : kBurstSe, static_cast<int>(Bank()), 0, 0);
        attackVolume->Reset();
        timer = kEndFrames;
        step = 1;
    }
    CountDownToRetire();
}

void et000d::QuietEnd()
{
    if (step == 0) {
        attackVolume->Reset();
        timer = kEndFrames;
        step = 1;
    }
    CountDownToRetire();
}

void et000d::PostUpdate()
{
    if (ProjectilePaused())
        return;
    // A player that went takes the clinging chaser's hold with it.
    if (attachParent != nullptr && target.Get() == nullptr)
        attachParent = nullptr;
    // The attachment sets the place, the matrices are built from it, and the volumes below read
    // both, so this order must hold.
    UpdateAttach();
    UpdateMatrices();
    // While attached, the projectile copies its parent's active state and mesh switch, so it hides
    // and shows together with the player.
    if (attachParent != nullptr) {
        if (attachParent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        SetMeshFlag2(attachParent->GetFlag2Switch());
    }
    if (flying != 0) {
        attackVolume->SetTypePower(kFlightAttack, kFlightPower, 0.0f);
        attackVolume->SetBoxDir(0, &hitOwner, Root().world, D3DXVECTOR4(0.1f, 0.2f, 0.5f, 0.0f), Forward(1.0f));
    } else if (crawling != 0) {
        attackVolume->SetTypePower(kCrawlAttack, 0, 0.0f);
        attackVolume->SetSphere(0, &hitOwner, Position(), kCrawlRadius);
    }
}
