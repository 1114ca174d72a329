/*
 * Runs the shooting gallery's targets and shots behind a table of function pointers. A target is
 * an enemy set each frame at the carry point of a carrier whose motion moves it, both held by
 * reference in a slot. Spawn fills the slot, Poll advances it one frame and tells when it is
 * killed or gone, and Release empties it, which Poll does not do itself. A shot's handle is the
 * address of its reference in a table of their own.
 */
#include "room/GalleryObjects.h"

#include "effectobj/et0004.h"
#include "enemy/em0008.h"
#include "enemy/em0010.h"
#include "gimmick/gm00/gm004f.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "scene/GalleryScore.h"
#include "ui/ShootingGallery.h"
#include "sound/SoundApi.h"
#include "obj/cObjRef.h"
#include "ui/GalleryHud.h"

#include <algorithm>

namespace GalleryObjects {

namespace {

constexpr float kPi = 3.1415927f;
constexpr std::uint32_t kSpawnFlags = 0x20000000;
constexpr int kSpawnVariant = 2;
constexpr int kWoundedHp = 10;

struct cTypeRow {
    std::uint32_t enemy;
    int motion;
};
// By type 0, 1, 2.
constexpr cTypeRow kTypes[] = {{0x20010, 13}, {0x20011, 12}, {0x20008, 14}};

// The plain values are kept apart from the references so that Clear can reset them all with one
// assignment.
struct cSlotState {
    int type = 0;
    int points = 0;
    float frame = 0.0f;
    float alpha = 0.0f;
    bool killed = false;
    bool special = false;
    bool loopSound = false;
    int popup = 0;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
};

struct cSlot : cSlotState {
    cObjRef enemy;
    cObjRef carrier;
    void Clear()
    {
        enemy.Clear();
        carrier.Clear();
        static_cast<cSlotState&>(*this) = cSlotState{};
    }
};

cSlot gSlots[ShootingGallery::kTargets];
cObjRef gShots[ShootingGallery::kShotSlots];

// A reference can still yield an object that has retired, so both tests are needed. The cast is
// unchecked: the reference must hold a cGameObj.
cGameObj* Live(const cObjRef& ref)
{
    cObj* o = ref.Get();
    return o != nullptr && !o->IsRetired() ? static_cast<cGameObj*>(o) : nullptr;
}

D3DXVECTOR4 SpawnPoint(int type)
{
    switch (type) {
    case 1:
        return {gRandom.Signed() * 3.0f, gRandom.Unit() * 2.0f, gRandom.Unit() * 20.0f + 25.0f, 1.0f};
    case 2:
        // The integer draw puts x on columns 1.5 apart: a draw of 2 gives 3.0.
        return {static_cast<float>(gRandom.RangeInt(-3, 3)) * 1.5f, gRandom.Unit() * 1.5f + 1.0f,
                11.0f + gRandom.Unit() * 12.0f, 1.0f};
    default:
        return {static_cast<float>(gRandom.RangeInt(0, 5)), gRandom.Unit() * 0.5f + 9.0f,
                10.0f + gRandom.Unit() * 10.0f, 1.0f};
    }
}

float SpeedOf(int type)
{
    switch (type) {
    case 1: return gRandom.RangeFloat(1.0f, 2.0f) * 1.5f;
    case 2: return gRandom.RangeFloat(0.2f, 1.0f);
    default: return gRandom.RangeFloat(0.2f, 0.6f);
    }
}

// Null for an enemy of another class; Poll then never takes the hit branch for it.
int* HitWordOf(cObj* enemy)
{
    if (em0008* e = AsEm0008(enemy))
        return &e->hitWord;
    if (em0010* e = AsEm0010(enemy))
        return &e->hitWord;
    return nullptr;
}

void ApplyFade(cObj* enemy, float alpha)
{
    if (em0008* e = AsEm0008(enemy))
        e->SetFadeAlpha(alpha);
    else if (em0010* e = AsEm0010(enemy))
        e->SetBodyFade(alpha);
    else
        enemy->cModel::SetFadeAlpha(alpha);
}

D3DXVECTOR4 BoneZero(cGameObj* o)
{
    if (const cModelNode* bone = o->GetBone(0))
        return {bone->world._41, bone->world._42, bone->world._43, 1.0f};
    return o->Position();
}

void StopLoop(cSlot& t)
{
    // The flag makes a second call harmless: Poll stops the loop at the kill, and Release comes
    // here again.
    if (t.loopSound)
        SoundStopCue("rc00", ShootingGallery::kLoopCue, 3.0f);
    t.loopSound = false;
}

void Release(int slot)
{
    cSlot& t = gSlots[slot];
    StopLoop(t);
    if (cGameObj* e = Live(t.enemy))
        e->Retire();
    if (cGameObj* c = Live(t.carrier))
        c->Retire();
    t.Clear();
}

bool Spawn(int slot, int type)
{
    if (slot < 0 || slot >= ShootingGallery::kTargets || type < 0 || type > 2)
        return false;
    // Emptying comes first, so a slot in use gives up its old pair and loop sound, and a spawn
    // that fails below leaves the slot empty.
    Release(slot);
    const float speed = SpeedOf(type);
    ObjSpawnInfo info;
    info.variant = kSpawnVariant;
    info.angles[1] = kPi;
    if (gPlayer != nullptr)
        info.rotation = gPlayer->RotationMatrix();
    info.spawnFlags = kSpawnFlags;
    info.position = SpawnPoint(type);
    cObj* enemy = ObjManager::Create(kTypes[type].enemy, &info, -1);
    cObj* carrier = enemy != nullptr ? ObjManager::Create(kCarrierId, &info, -1) : nullptr;
    gm004f* c = AsGm004f(carrier);
    // A target needs both objects, so if one is missing or the carrier is no gm004f, whatever was
    // created is retired again.
    if (enemy == nullptr || c == nullptr) {
        if (enemy != nullptr)
            enemy->Retire();
        if (carrier != nullptr)
            carrier->Retire();
        return false;
    }
    cSlot& t = gSlots[slot];
    t.enemy.Set(enemy);
    t.carrier.Set(carrier);
    t.type = type;
    t.points = GalleryScore::PointsOf(type);
    c->PlayMotion(kTypes[type].motion, speed);
    if (type == 1) {
        SoundPlaySe("rc00", ShootingGallery::kLoopCue);
        t.loopSound = true;
    } else if (type == 2) {
        AsEm0008(enemy)->fliesIn = 1;
    }
    return true;
}

void ScoreCue(int points)
{
    // 7 points play cue 962, 10 play 963 and 4 play 961.
    SoundPlaySe("rc00", points >= 10 ? 963 : points >= 5 ? 962 : 961);
}

// 0 alive, 1 killed this frame (3 by a special kill), 2 gone.
int Poll(int slot)
{
    if (slot < 0 || slot >= ShootingGallery::kTargets)
        return 2;
    cSlot& t = gSlots[slot];
    cGameObj* e = Live(t.enemy);
    gm004f* c = AsGm004f(Live(t.carrier));
    // Losing either object ends the target, even while its popup is still showing.
    if (e == nullptr || c == nullptr)
        return 2;
    int* hitWord = HitWordOf(e);
    // A hit is noticed only once hp is below 10. The word is cleared after handling, so one hit
    // gives one cue.
    if (e->hp < kWoundedHp && hitWord != nullptr && *hitWord != 0) {
        SoundPlaySe("rc00", 960);
        em0008* weak = AsEm0008(e);
        if (weak != nullptr && weak->firstVolumeHit != 0) {
            // Setting hp to -1 sends this same call past the alive branch to the kill, which then
            // returns 3.
            t.special = true;
            e->hp = -1;
        } else {
            SetPadVibration(0, 1.0f, 1.0f, 5, 0);
        }
        *hitWord = 0;
    }
    if (e->hp > 0) {
        // Read before this frame's move, and kept as the point that Position reports.
        t.position = BoneZero(e);
        bool ended = false;
        if (t.type == 2) {
            t.frame += 1.0f;
            // The alpha gains 0.05 a frame up to 1, holds through frame 479, then loses 0.05 a
            // frame from frame 480 until it falls below 0 and the target is gone.
            t.alpha = t.frame < kFlyInFrames ? std::min(1.0f, t.alpha + kFadeStep) : t.alpha - kFadeStep;
            ended = t.alpha < 0.0f;
        } else {
            const float length = c->MotionLength();
            // A motion of length 0 gives ratio 0, which avoids a division by zero and leaves the
            // end to IsMotionDone.
            const float ratio = length > 0.0f ? c->MotionFrame() / length : 0.0f;
            // The last fifth of the motion maps to a fade from 1 to 0: ratio 0.9 gives about 0.5.
            t.alpha = ratio <= kFadeOutRatio ? std::min(1.0f, t.alpha + kFadeStep) : (1.0f - ratio) * 5.0000005f;
            ended = t.alpha < 0.0f || c->IsMotionDone();
        }
        ApplyFade(e, std::max(t.alpha, 0.0f));
        if (ended)
            return 2;
        D3DXVECTOR4 carry;
        c->GetCarryPos(&carry);
        // Position and centre both take the carrier's point, and the matrices are rebuilt
        // afterwards so that they match it.
        e->Position() = carry;
        e->centre = carry;
        e->UpdateMatrices();
        return 0;
    }
    // The flag lets the score cue, the vibration and the kill answer happen once; later frames go
    // on to the popup.
    if (!t.killed) {
        t.killed = true;
        t.position = BoneZero(e);
        SetPadVibration(0, 1.0f, 1.0f, t.points == 10 ? 15 : 5, 0);
        ScoreCue(t.points);
        StopLoop(t);
        return t.special ? 3 : 1;
    }
    // The popup is drawn with counts 0 to 59, and the 60th call answers 2.
    GalleryHud::AddScorePopup(t.points, t.position, t.alpha, t.popup);
    return ++t.popup >= kPopupFrames ? 2 : 0;
}

void* CreateShot(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity)
{
    for (cObjRef& ref : gShots) {
        // A reference is free only when it is empty. With none free, or when creation fails, the
        // caller gets null.
        if (ref.Get() != nullptr)
            continue;
        et0004* shot = AsEt0004(ObjManager::Create(kShotId, nullptr, -1));
        if (shot == nullptr)
            return nullptr;
        ShotRecord r;
        r.owner.Set(gPlayer);
        r.attackType = kShotAttack;
        r.radius = kShotRadius;
        r.power = kShotPower;
        r.velocity = velocity;
        shot->Fire(r, kShotLife, start);
        ref.Set(shot);
        return &ref;
    }
    return nullptr;
}

cObjRef& RefOf(void* handle)
{
    return *static_cast<cObjRef*>(handle);
}

bool ShotRetired(void* handle)
{
    // Asking also frees: once the shot is gone its reference is cleared, and CreateShot may hand
    // the same handle out again.
    cObjRef& ref = RefOf(handle);
    if (Live(ref) != nullptr)
        return false;
    ref.Clear();
    return true;
}

bool ShotHit(void* handle)
{
    const et0004* shot = AsEt0004(Live(RefOf(handle)));
    return shot != nullptr && shot->HasHit() != 0;
}

void RetireShot(void* handle)
{
    cObjRef& ref = RefOf(handle);
    if (cGameObj* o = Live(ref))
        o->Retire();
    ref.Clear();
}

void Restart(int slot, const D3DXVECTOR4& offset, int motion, float speed)
{
    if (slot < 0 || slot >= ShootingGallery::kTargets)
        return;
    gm004f* c = AsGm004f(Live(gSlots[slot].carrier));
    if (c == nullptr)
        return;
    // Only the carrier is shifted; the enemy follows at the next Poll.
    D3DXVECTOR4& p = c->Position();
    p.x += offset.x;
    p.y += offset.y;
    p.z += offset.z;
    c->PlayMotion(motion, speed);
}

int Position(int slot, D3DXVECTOR4* out)
{
    if (slot < 0 || slot >= ShootingGallery::kTargets)
        return 0;
    // With no live enemy out is left unwritten. The point is the one Poll last stored, so before
    // the first Poll it is 0, 0, 0.
    const cGameObj* e = Live(gSlots[slot].enemy);
    if (e == nullptr)
        return 0;
    *out = gSlots[slot].position;
    return e->hp > 0 ? 1 : 2;
}

const cGalleryHost kHost = {CreateShot, ShotRetired, ShotHit, RetireShot, Spawn, Poll, Position, Release, Restart};

} // namespace

const cGalleryHost& Host()
{
    return kHost;
}

cTargetView Target(int slot)
{
    if (slot < 0 || slot >= ShootingGallery::kTargets)
        return cTargetView{};
    const cSlot& t = gSlots[slot];
    return {Live(t.enemy), Live(t.carrier), t.type, t.points, t.alpha, t.killed, t.special, t.loopSound, t.popup,
            t.position};
}

void Reset()
{
    // Release and RetireShot both accept empty entries, so no test is needed here.
    for (int s = 0; s < ShootingGallery::kTargets; ++s)
        Release(s);
    for (cObjRef& ref : gShots)
        RetireShot(&ref);
}

} // namespace GalleryObjects
