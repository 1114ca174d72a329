/*
 * Moves scenery pieces along z past the player, and handles the hits they take. A standing variant
 * 0 piece stays put and spawns travelling copies of itself, each released once the one before has
 * gone far enough; copies retire past a z limit. Linked variant 1 pieces ride with their carrier
 * or drift at a speed scaled by a hook. Init reads the placement record and sets up effects and
 * hit volumes, Update moves the piece and then refreshes fade and matrices, and CheckHits passes
 * hits to OnBreakHit or OnTouch according to the volume's kind.
 */
#include "gimmick/gm05/gm0590.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/HitEffects.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/ComboManager.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Both hooks may be null. Users load the pointer once into a local, so the null test and the call
// see the same function even if the hook is replaced in between.
std::atomic<gm0590::ScaleFactorFn> gScaleFactor{nullptr};
std::atomic<gm0590::SpeedFactorFn> gSpeedFactor{nullptr};

constexpr std::size_t kRecordSize = 128;
constexpr int kCourseRoom = 0x500;
constexpr int kBreakAttack = 10, kTouchPadAttack = 266;
constexpr int kBreakCue = 891;
// How far a glancing shot may turn about x and about y.
constexpr float kRicochetSpread = 1.0471976f;

std::int32_t RecordWord(const std::uint8_t* r, std::size_t at)
{
    // memcpy reads the word without needing the record to be aligned for it.
    std::int32_t v = 0;
    std::memcpy(&v, r + at, sizeof v);
    return v;
}

// Non-finite floats read 0.
float RecordFloat(const std::uint8_t* r, std::size_t at)
{
    float v = 0.0f;
    std::memcpy(&v, r + at, sizeof v);
    return std::isfinite(v) ? v : 0.0f;
}

// These are the ids whose volumes CheckHits reads. 0x5059f lies inside the range but gets no
// volumes from SetupPerId.
bool IsHitId(std::uint32_t id)
{
    return id >= 0x50599 && id <= 0x505a1 && id != 0x5059f;
}

// A break volume is tested only while the player is there and may be hit.
bool PlayerHittable()
{
    if (gPlayer == nullptr)
        return false;
    // A missing view counts as hittable; only a missing player or a protected one rules the test
    // out.
    const cPlayerView* view = MainPlayerView();
    return view == nullptr || view->IsProtected() == 0;
}

} // namespace

void gm0590::SetScaleFactorHook(ScaleFactorFn fn)
{
    gScaleFactor.store(fn);
}

void gm0590::SetSpeedFactorHook(SpeedFactorFn fn)
{
    gSpeedFactor.store(fn);
}

cDmgWk* gm0590::Volume(int n) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, n));
}

gm0590* gm0590::Next() const
{
    return AsGm0590(next.Get());
}

gm0590* gm0590::Previous() const
{
    return AsGm0590(previous.Get());
}

gm0590* gm0590::CarrierPiece() const
{
    // Null also when the carrier is retired or is not a gm0590, so callers that must tell "no
    // carrier" from "unusable carrier" test the handle itself.
    cObj* c = carrier.Get();
    return c != nullptr && !c->IsRetired() ? AsGm0590(c) : nullptr;
}

bool gm0590::HasOwnBank() const
{
    return objId == 0x50037 || (objId >= 0x50599 && objId <= 0x505a1);
}

void gm0590::ReadRecord()
{
    // Without a record the fields keep the values they had.
    const auto* r = static_cast<const std::uint8_t*>(placementLink.GetRecord());
    if (r == nullptr)
        return;
    chainMode = RecordWord(r, 96);
    link = RecordWord(r, 112);
    chainLinked = link != 0 ? 1 : 0;
    basePosition[0] = RecordFloat(r, 16);
    basePosition[1] = RecordFloat(r, 20);
    basePosition[2] = RecordFloat(r, 24);
    jitterX = RecordFloat(r, 100);
    jitterY = RecordFloat(r, 104);
    jitterZ = RecordFloat(r, 108);
    speed = RecordFloat(r, 116);
    static_assert(116 + sizeof(float) <= kRecordSize);
}

// Gives a copy its creator's settings. isCopy matters most: the copy inherits a speed below
// kStandingSpeed, and only this flag makes Advance move it instead of letting it stand and spawn.
void gm0590::TakeWordsOf(const gm0590& creator)
{
    chainMode = creator.chainMode;
    link = creator.link;
    chainLinked = creator.chainLinked;
    std::copy(std::begin(creator.basePosition), std::end(creator.basePosition), basePosition);
    jitterX = creator.jitterX;
    jitterY = creator.jitterY;
    jitterZ = creator.jitterZ;
    speed = creator.speed;
    variant = creator.variant;
    isCopy = 1;
}

int gm0590::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(3);
    startPosition = Position();
    // Kept because FollowScale overwrites the live scale and works from this one each time.
    startScale = Scale();
    travelled = 0.0f;
    baseSpeed = kBaseSpeed;
    age = 0.0f;
    ReadRecord();
    SetupPerId();
    SetMeshFlag2000(1);
    SetMeshWord84(6);
    UpdateMatrices();
    return 1;
}

void gm0590::SetupPerId()
{
    if (HasOwnBank() && ownBank.Load(*this, objId, GetName()) != 0)
        effectBankId = objId;
    // Variant 0 pieces get no hit volumes and no sound bank here.
    if (variant != 0) {
        const D3DXVECTOR4 root(0.0f, 0.0f, 0.0f, 1.0f);
        cDmgWk* v = Volume(0);
        if (v != nullptr) {
            switch (objId) {
            case 0x505a1:
                v->SetBox(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 130.0f, 0.0f, 1.0f),
                          D3DXVECTOR4(340.0f, 260.0f, 320.0f, 0.0f));
                volumeCount = 1;
                break;
            case 0x5059c:
                v->SetCapsule(1, &hitOwner, 0, root, 50.0f, 150.0f);
                volumeCount = 1;
                volumeKinds[0] = kTouchVolume;
                break;
            case 0x5059d:
                v->SetCapsule(1, &hitOwner, 0, root, 18.0f, 250.0f);
                volumeCount = 1;
                break;
            default:
                FitModelVolumes();
                break;
            }
        }
        LoadSoundBank();
    }
    if (objId == 0x50037 && SceneManager::GetRoomId() == kCourseRoom)
        ownBank.Start(*this, 0);
    if (objId >= 0x50599 && objId <= 0x505a1 && variant == 1)
        ownBank.Start(*this, 1);
}

// Cuts the bounds into n equal boxes along the longer of x and z, x on a tie. Bounds from (-30, 0,
// -10) to (30, 20, 10) with n = 3 give a slice of 20, centres at x -20, 0 and 20, and half sizes
// of 10 on each axis. Returns 0 and writes nothing for n below 1 or for non-finite, inverted or
// point-sized bounds; a box flat on one or two axes is accepted.
int gm0590::FitBoxes(const D3DXVECTOR3& lo, const D3DXVECTOR3& hi, int n, D3DXVECTOR4* centres,
                     D3DXVECTOR4* halves)
{
    const D3DXVECTOR3 extent = hi - lo;
    const bool finite = std::isfinite(extent.x) && std::isfinite(extent.y) && std::isfinite(extent.z) &&
                        std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z);
    if (n <= 0 || !finite || extent.x < 0.0f || extent.y < 0.0f || extent.z < 0.0f ||
        (extent.x <= 0.0f && extent.y <= 0.0f && extent.z <= 0.0f))
        return 0;
    const bool alongX = extent.x >= extent.z;
    const float slice = (alongX ? extent.x : extent.z) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float mid = (alongX ? lo.x : lo.z) + slice * (static_cast<float>(i) + 0.5f);
        centres[i] = D3DXVECTOR4(alongX ? mid : (lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f,
                                 alongX ? (lo.z + hi.z) * 0.5f : mid, 1.0f);
        halves[i] = D3DXVECTOR4(alongX ? slice * 0.5f : extent.x * 0.5f, extent.y * 0.5f,
                                alongX ? extent.z * 0.5f : slice * 0.5f, 0.0f);
    }
    return n;
}

void gm0590::FitModelVolumes()
{
    int slices = 0, first = 0;
    std::int32_t kind = kBreakVolume;
    switch (objId) {
    // The five break slices take volumes 1 to 5, which leaves volume 0 for the touch box around
    // the whole model; volumeCount becomes 6.
    case 0x50599:
        slices = 5;
        first = 1;
        break;
    case 0x5059a:
    case 0x505a0:
        slices = 3;
        kind = kTouchVolume;
        break;
    case 0x5059b:
    case 0x5059e:
        slices = 3;
        break;
    default:
        return;
    }
    D3DXVECTOR4 centres[kVolumes], halves[kVolumes];
    if (FitBoxes(GetBoundsMin(), GetBoundsMax(), slices, centres, halves) == 0) {
        HwDebugPrint("[%s] the model has no bounds: no hit volumes\n", GetName());
        return;
    }
    for (int i = 0; i < slices; ++i) {
        cDmgWk* v = Volume(first + i);
        if (v == nullptr)
            continue;
        v->SetBox(1, &hitOwner, 0, centres[i], halves[i]);
        volumeKinds[first + i] = kind;
        // Type 266 goes on the slices' reject list because the touch volume is the one that
        // answers it.
        if (first != 0)
            v->AddRejectType(kTouchPadAttack);
    }
    if (first != 0) {
        D3DXVECTOR4 centre, half;
        // The result needs no test: these same bounds have already passed above.
        FitBoxes(GetBoundsMin(), GetBoundsMax(), 1, &centre, &half);
        if (cDmgWk* v = Volume(0)) {
            v->SetBox(1, &hitOwner, 0, centre, half);
            volumeKinds[0] = kTouchVolume;
        }
    }
    volumeCount = first + slices;
}

void gm0590::Release()
{
    ownBank.Release();
    cRoomObj::Release();
}

void gm0590::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // Variant 0 spawns, travels or follows a scale source; variant 1 moves only when linked. Other
    // pieces just get their fade and matrices.
    if (variant == 0) {
        if (scaleSource.Get() != nullptr)
            FollowScale();
        else
            Advance();
    } else if (variant == 1 && link != 0) {
        Ride();
        if (objId == kIdStrikes)
            SetAttackBoxes();
    }
    UpdateFade();
    UpdateMatrices();
    // Counted after the move, so age is still 0 in the first update and Advance cannot spawn then.
    age += timeScale;
}

float gm0590::TravelSpeed() const
{
    // A copy of a standing piece has a speed below the limit and so travels at baseSpeed.
    return speed < kStandingSpeed ? baseSpeed : speed;
}

void gm0590::Advance()
{
    if (speed < kStandingSpeed && isCopy == 0) {
        Deactivate();
        // Tests the handle rather than CarrierPiece: a carrier that is held but retired then gives
        // ready 0 and spawning pauses, instead of falling back to the distance rule below.
        if (carrier.Get() != nullptr) {
            const gm0590* c = CarrierPiece();
            ready = c != nullptr && c->ready != 0 ? 1 : 0;
        } else {
            const gm0590* n = Next();
            // basePosition[2] is the spacing between copies, not a place. With -200 the next copy
            // is due once the last has travelled more than 200, or at once when that copy is gone.
            ready = n == nullptr || n->travelled > -basePosition[2] ? 1 : 0;
        }
        if (ready != 0 && age >= 1.0f)
            SpawnNext();
        return;
    }
    const float step = TravelSpeed() * timeScale;
    Position().z += step;
    travelled += step;
    if (Position().z > kRetireZ) {
        Deactivate();
        Retire();
    }
}

void gm0590::SpawnNext()
{
    const bool attached = carrier.Get() != nullptr;
    if (attached) {
        const gm0590* c = CarrierPiece();
        if (c == nullptr || c->ready == 0)
            return;
    }
    ObjSpawnInfo record;
    const float x = basePosition[0] + random.RangeFloat(-jitterX, jitterX);
    // Chain mode 1 pins y to 0 and draws no random number for it. The z below comes from
    // kSpawnAhead and jitter alone.
    const float y = chainMode == 1 ? 0.0f : basePosition[1] + random.RangeFloat(-jitterY, jitterY);
    const float z = random.RangeFloat(-jitterZ, jitterZ) + kSpawnAhead;
    record.position = D3DXVECTOR4(x, y, z, 1.0f);
    record.angles[0] = Angles().x;
    record.angles[1] = Angles().y;
    record.angles[2] = Angles().z;
    record.variant = variant;
    gm0590* copy = AsGm0590(ObjManager::Create(objId, &record, -1));
    if (copy == nullptr)
        return;
    copy->TakeWordsOf(*this);
    copy->previous.Set(this);
    copy->hadPrevious = 1;
    // next moves on to the newest copy, so the spacing test in Advance measures from it, while
    // every copy's previous is this spawner.
    next.Set(copy);
    if (attached) {
        copy->carrier.Set(carrier.Get());
        if (cGameObj* holder = GetAttachParent())
            copy->AttachToBone(holder, attachBone);
    } else {
        ready = 1;
    }
}

cAtHit* gm0590::AttackBox(int n) const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, n));
}

void gm0590::SetAttackBoxes()
{
    for (int i = 0; i < kAttackBoxes; ++i) {
        cAtHit* a = AttackBox(i);
        if (a == nullptr)
            continue;
        D3DXMATRIX offset, m;
        // The offset is applied before the world matrix, so the two boxes sit to either side in
        // the piece's own space and turn with it.
        D3DXMatrixTranslation(&offset, i == 0 ? kAttackBoxX : -kAttackBoxX, 0.0f, 0.0f);
        D3DXMatrixMultiply(&m, &offset, &Root().world);
        a->SetTypePower(kStrikeAttack, 0, kStrikeValue);
        a->SetBox(0, &hitOwner, m, D3DXVECTOR4(kAttackBoxX, kAttackBoxHalfY, kAttackBoxHalfZ, kAttackBoxRadius));
    }
}

float gm0590::RideSpeed()
{
    const SpeedFactorFn fn = gSpeedFactor.load();
    if (gPlayer == nullptr || fn == nullptr)
        return kBaseSpeed;
    const float factor = fn();
    // A non-finite factor, or one at the limit or above, is dropped in favour of the base speed
    // rather than clamped.
    if (!std::isfinite(factor) || factor >= kPlayerSpeedLimit)
        return kBaseSpeed;
    return kBaseSpeed * factor;
}

void gm0590::Ride()
{
    // hadPrevious tells a piece that lost its spawner from one that never had any. Such an orphan
    // retires only while its z is still below kLostCopyZ; the two ids named here are exempt.
    if (hadPrevious != 0 && previous.Get() == nullptr && Position().z < kLostCopyZ && objId != 0x50599 &&
        objId != 0x5059a) {
        Retire();
        return;
    }
    cObj* c = carrier.Get();
    // A piece whose carrier is gone or retired stops following the bone and drifts under its own
    // speed from where it is.
    if (c != nullptr && !c->IsRetired() && GetAttachParent() != nullptr) {
        UpdateAttach();
        return;
    }
    Position().z += RideSpeed() * timeScale;
    if (Position().z > kRideRetireZ)
        Retire();
}

void gm0590::FollowScale()
{
    Activate();
    const ScaleFactorFn fn = gScaleFactor.load();
    const float factor = fn != nullptr ? fn(scaleSource.Get()) : 0.0f;
    D3DXVECTOR4& s = Scale();
    // Blends each axis from 1 at factor 0 to the starting scale at factor 1: a start of 3 with
    // factor 0.5 gives 2. Without a hook the factor is 0 and the scale is 1.
    s.x = (startScale.x - 1.0f) * factor + 1.0f;
    s.y = (startScale.y - 1.0f) * factor + 1.0f;
    s.z = (startScale.z - 1.0f) * factor + 1.0f;
    if (gPlayer != nullptr)
        Position().x = gPlayer->Position().x;
}

void gm0590::UpdateFade()
{
    if (chainLinked != 0 || gPlayer == nullptr)
        return;
    // The alpha is 0 at z = -kFadeFrom and grows in proportion to the distance past it.
    // Chain-linked pieces are left alone.
    const float a = (Position().z + kFadeFrom) * kFadeOver;
    SetMeshFlag40(a >= 1.0f ? 1 : 0);
    SetColor(1.0f, 1.0f, 1.0f, std::clamp(a, 0.0f, 1.0f));
}

void gm0590::CheckHits()
{
    ClearLastHit();
    if (!IsHitId(objId))
        return;
    for (int i = 0; i < volumeCount; ++i) {
        cDmgWk* v = Volume(i);
        if (v == nullptr)
            continue;
        const bool breaks = volumeKinds[i] == kBreakVolume;
        // Skipped before the hit is read, so a hit on a break volume is not consumed here while
        // the player is protected.
        if (breaks && !PlayerHittable())
            continue;
        if (v->hit == 0 && v->IsHit() == 0)
            continue;
        v->hit = 0;
        // A break hit ends the pass, whatever its attack type; later volumes wait for the next
        // call.
        if (breaks) {
            OnBreakHit(*v);
            return;
        }
        // Touch hits are cleared above even when already handled, but OnTouch runs for the first
        // one only.
        if (hitHandled == 0)
            OnTouch(*v);
    }
}

void gm0590::OnBreakHit(cDmgWk& v)
{
    if (v.attackType != kBreakAttack)
        return;
    ObjSoundPlaySeOnObject("r500", kBreakCue, this, -1);
    // Sets the effect half a unit back along the hit direction, in front of the surface: contact z
    // 10 with direction z 1 gives 9.5.
    const D3DXVECTOR4 back(v.contact.x - v.hitDirection.x * 0.5f, v.contact.y - v.hitDirection.y * 0.5f,
                           v.contact.z - v.hitDirection.z * 0.5f, 1.0f);
    SpawnPropHitEffect(*this, v.attackType, back, v.hitDirection);
    // The shot glances back toward where it came from.
    const auto spawn = ObjPlayerHooks().spawnAimedBullet;
    if (spawn == nullptr)
        return;
    D3DXMATRIX turnX, turnY;
    // Two independent turns of up to 60 degrees either way, about x and then y, scatter the
    // reversed direction. The new shot keeps the attack type and power of the old one.
    D3DXMatrixRotationX(&turnX, random.RangeFloat(-kRicochetSpread, kRicochetSpread));
    D3DXMatrixRotationY(&turnY, random.RangeFloat(-kRicochetSpread, kRicochetSpread));
    D3DXVECTOR3 dir(-v.hitDirection.x, -v.hitDirection.y, -v.hitDirection.z);
    D3DXVec3TransformNormal(&dir, &dir, &turnX);
    D3DXVec3TransformNormal(&dir, &dir, &turnY);
    spawn(this, v.attackType, v.contact, D3DXVECTOR4(dir.x, dir.y, dir.z, 0.0f), v.power);
}

void gm0590::OnTouch(cDmgWk& v)
{
    // Set first, so further touches in the same pass are ignored.
    hitHandled = 1;
    if (objId == 0x50599 && gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerChaseWeaponTouch, 0);
    // These three ids vanish when touched: running effects are ended before the bank's effect 0
    // starts, so the new one is not ended with them.
    if (objId == 0x5059a || objId == 0x5059c || objId == 0x505a0) {
        Deactivate();
        EspManager::EndByKey(8.0f, 1, this, 0);
        ownBank.Start(*this, 0);
        ObjSoundPlaySeOnObject(GetName(), 0, this, -1);
    }
    // The gauge gain applies to every id that gets here; the combo and the pad vibration depend on
    // the attack type.
    cGameProgress::AddGauge(50.0f);
    if (v.attackType == kBreakAttack)
        ComboManager::AddHit(kBreakAttack, this);
    if (v.attackType == kTouchPadAttack)
        SetPadVibration(0, 0.5f, 0.5f, 10, 0);
}

gm0590* AsGm0590(cObj* object)
{
    // Gives null for a null object or one of another class, so handle contents can be passed in
    // untested.
    return dynamic_cast<gm0590*>(object);
}
