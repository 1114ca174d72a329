// em0306, em0307, em0308: the seed, its sprouts and the crawler.

#include "enemy/em0300/em0306.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em0306Parts {

// The seed halts on a different bit from its sprouts and the crawler, so either group can stop
// while the other runs.
constexpr int kSceneWord = 6, kAppWord = 2;
constexpr std::uint32_t kSeedHalt = 0x10000000u, kPartHalt = 0x20000000u;
constexpr std::uint32_t kCrawlerFullAlpha = 0x40400000u;
constexpr float kPi = 3.14159265f;
constexpr float kGravity = -0.02f, kGrowth = 0.05f, kCrawlerGrowth = 0.1f;
// Radians per unit of scaled time for the spins, 4 and 10 degrees, and a 120 degree turn that
// spaces three blades evenly.
constexpr float kSlowSpin = -0.06981317f, kFastSpin = -0.17453292f, kBladeTurn = 2.0943952f;
constexpr int kLandCue = 91, kSproutCue = 92, kHumCue = 93;
constexpr AttackKindRow kSproutRows[] = {{em0307::kStrikeType, false}};
constexpr AttackTypeTable kSproutKinds{kSproutRows};

D3DXVECTOR4 Origin(const cModelNode& n)
{
    return D3DXVECTOR4(n.world._41, n.world._42, n.world._43, 1.0f);
}

D3DXVECTOR3 UpOf(const cModelNode& n)
{
    return D3DXVECTOR3(n.world._21, n.world._22, n.world._23);
}

D3DXVECTOR4 Lerp(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float t)
{
    return D3DXVECTOR4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, 1.0f);
}

void SetUniformScale(cGameObj& o, float s)
{
    o.Scale() = D3DXVECTOR4(s, s, s, o.Scale().w);
}

// The attach parent's active state and mesh flag 2, as a part takes them.
void FollowParent(cGameObj& o)
{
    cGameObj* parent = o.GetAttachParent();
    if (parent == nullptr)
        return;
    if (parent->IsActive() != 0)
        o.Activate();
    else
        o.Deactivate();
    const cModelMesh* mesh = parent->GetMesh(0);
    o.SetMeshFlag2(mesh != nullptr && (mesh->GetFlags() & 2u) != 0 ? 1 : 0);
}

void RegisterBank(std::uint32_t owner, const char* file, const char* name)
{
    std::uint32_t size = 0;
    const void* bank = FindFile(file, &size);
    EspManager::RegisterBank(owner, name, bank, size);
}

} // namespace em0306Parts

namespace s306 = em0306Parts;

// ---- em0306, the seed

constinit const em0306::Handler em0306::ActionTable[kActionCount] = {&em0306::ActFlight, &em0306::ActDie};

const MotionNames& em0306::Motions()
{
    static const MotionNames names("em0306.dat", "em0306", "em0306");
    return names;
}

// Null for a null object, another id or a failed cast, so callers can test the result alone.
em0306* AsEm0306(cObj* object)
{
    return object != nullptr && object->objId == em0306::kId ? dynamic_cast<em0306*>(object) : nullptr;
}

// Any of these members may be null; the code below tests each before use.
em0306::em0306(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
}

// em0306::Init. In: "em0306.dat". Out: action 0 at scale 0.1 with 400 hit
// points; 0 when the model does not load.
int em0306::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0306", "em0306.dat\\em0306.wmb", "em0306.dat\\em0306.wtb") == 0)
        return 0;
    s306::RegisterBank(kOwner, "em0306.dat\\em0306.eff", "em0306");
    if (Motions().Play(motion, 0x000, -1, 0.0f, 1.0f) != 0)
        motion.Update();
    OnMoveObjList::Add(this, 1, 1);
    fadeAlpha = 1.0f;
    if (ground_ != nullptr)
        ground_->BeginOwnerQuery(&colOwner, 0, 0);
    // Init clears the velocity, so a launch has to be written after it or it is lost.
    launch = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    timeScale = timeScaleHandle.SetChannel(2);
    SetAction(kModeNormal, kActFlight, 0, 0);
    if (damage_ != nullptr)
        damage_->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.6f, 0.0f, 1.0f), 0.4f);
    if (body_ != nullptr) {
        body_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 0.5f, 0.0f, 0, &hitOwner, 4, 0x10000);
        body_->weight = 9999990.0f;
    }
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = 0;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.6f, 0.0f, 1.0f);
    hp = maxHp = kHitPoints;
    // Starts at a tenth of full size. ActFlight adds 0.05 per unit of scaled time, so growing up
    // takes about 18 updates at scale 1.
    s306::SetUniformScale(*this, 0.1f);
    hum = 0;
    SetMeshFlag10(1);
    return 1;
}

// Takes at most one hit per hit stop: while hitStop is above 0, or once hp is below 1, contacts
// are ignored. That also keeps the death action from being started again by a later hit.
void em0306::PreUpdate()
{
    if (GameFlags::Test(s306::kSceneWord, s306::kSeedHalt) || hp < 1 || hitStop > 0.0f || damage_ == nullptr ||
        damage_->IsHit() == 0)
        return;
    const HitInfo hit = HitFromVolume(*damage_);
    D3DXVECTOR4 from = Position();
    if (hit.attacker != nullptr)
        from = hit.attacker->Position();
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR3 d(from.x - Position().x, from.y - Position().y, from.z - Position().z);
    D3DXVECTOR3 l;
    D3DXVec3TransformNormal(&l, &d, &inv);
    // The direction is measured in the seed's own frame and turned by half a circle, so it points
    // away from the attacker. An attacker straight behind gives atan2(0, -1) = pi, plus pi, which
    // wraps to 0. Without an attacker the offset is zero and the result is half a turn.
    hitAngle = WrapAngle(std::atan2(l.x, l.z) + s306::kPi);
    hitAngleDiff = WrapAngle(hitAngle - Angles().y);
    hitAngleAbs = std::fabs(hitAngleDiff);
    hitKind = hit.type;
    hitPoint = hit.contact;
    ApplyDamage(hit.damage, 0, 0);
    // hitStop is not above 0 on entry, so the larger value matters only if ApplyDamage has set a
    // longer stop.
    hitStop = std::max(hitStop, 10.0f);
    SetFreeze(hitStop);
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    EspManager::CallEffectOnObject(kOwner, 0, &timeScaleHandle, this, -1, nullptr, 0);
    if (hp < 1)
        SetAction(kModeNormal, kActDie, 0, 0);
}

void em0306::Update()
{
    if (GameFlags::Test(s306::kSceneWord, s306::kSeedHalt))
        return;
    // hitStop drops by 1 per update whatever the time scale, so a stop of 10 lasts ten updates
    // that are not halted.
    timeScale = timeScaleHandle.GetScale();
    if (hitStop > 0.0f)
        hitStop -= 1.0f;
    // An action of 2 or more (or below 0) runs the flight.
    ObjActionTable<em0306, kActionCount>::Run(*this, ActionTable, nullptr);
    ObjLogFirstEntry("em0306", enteredActions, static_cast<int>(serial), action);
}

void em0306::PostUpdate()
{
    UpdateMatrices();
}

void em0306::Release()
{
    // The sprouts go first, while the seed they are attached to still exists as an enemy. The
    // effect bank registered in Init is given back last.
    RetireSprouts();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

void em0306::Disable()
{
    cEnemyObj::Disable();
    for (cObjRef& s : sprouts_)
        if (cObj* o = s.Get())
            o->Disable();
}

void em0306::Enable()
{
    cEnemyObj::Enable();
    for (cObjRef& s : sprouts_)
        if (cObj* o = s.Get())
            o->Enable();
}

// Null for an index out of range as well as for an empty slot, so callers may pass any index.
em0307* em0306::Sprout(int i) const
{
    return i >= 0 && i < kSprouts ? AsEm0307(sprouts_[i].Get()) : nullptr;
}

int em0306::LiveSprouts() const
{
    int n = 0;
    for (int i = 0; i < kSprouts; ++i)
        if (em0307* s = Sprout(i); s != nullptr && !s->IsRetired())
            ++n;
    return n;
}

// On a hit the details stay in ground_->Result() until the next test. A true result also proves
// that ground_ is not null, which ActFlight relies on when it reads them.
bool em0306::HitGround(const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    return ground_ != nullptr && ground_->TestSegment(from, to, 0, 0) != 0;
}

// Each sprout gets its slot number as its variant. If one can't be created its slot is left alone
// and the others still grow.
void em0306::SproutAll()
{
    for (int i = 0; i < kSprouts; ++i) {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = i;
        spawn.position = Position();
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 1.5f;
        auto* s = static_cast<cGameObj*>(ObjManager::Create(em0307::kId, &spawn, -1));
        if (s == nullptr)
            continue;
        s->AttachToBone(this, kSproutBone);
        sprouts_[i].Set(s);
    }
}

void em0306::RetireSprouts()
{
    for (cObjRef& s : sprouts_)
        RetireChild(s);
}

// Steps: 0 starts the flight, 1 flies, 2 and 3 play the landing, 4 and 5 the sprouting, 6 starts
// the rooted life and 7 counts it down. The separate ifs let a step run on into the next within
// one update, so touching down starts the landing motion at once.
void em0306::ActFlight()
{
    if (step == 0) {
        Motions().Play(motion, 0x000, -1, 0.0f, 1.0f);
        lifetime = kFlightFrames;
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        // Gravity pulls against the player's up axis, not the world's, so the seed falls toward
        // whatever surface the player stands on. From rest at scale 1, the speed is 0.02 after one
        // update and 0.04 after two. With no player the velocity stays as it is.
        if (gPlayer != nullptr) {
            const D3DXMATRIX& r = gPlayer->RotationMatrix();
            launch.x += s306::kGravity * r._21 * timeScale;
            launch.y += s306::kGravity * r._22 * timeScale;
            launch.z += s306::kGravity * r._23 * timeScale;
        }
        const D3DXVECTOR4 was = Position();
        Position() = D3DXVECTOR4(was.x + launch.x * timeScale, was.y + launch.y * timeScale,
                                 was.z + launch.z * timeScale, 1.0f);
        s306::SetUniformScale(*this, std::min(Scale().x + s306::kGrowth * timeScale, 1.0f));
        // Up points back along the path. A zero velocity has no direction to turn to, so it is
        // skipped.
        if (launch.x != 0.0f || launch.y != 0.0f || launch.z != 0.0f)
            TurnUpToward(D3DXVECTOR3(-launch.x, -launch.y, -launch.z), 1.0f, s306::kPi);
        // The test starts one unit above the old position along the player's up axis, so ground
        // that the seed already touches or has slightly sunk into is still crossed by the segment.
        D3DXVECTOR4 from = was;
        if (gPlayer != nullptr) {
            const D3DXMATRIX& r = gPlayer->RotationMatrix();
            from = D3DXVECTOR4(was.x + r._21, was.y + r._22, was.z + r._23, 1.0f);
        }
        if (HitGround(from, Position())) {
            // Copied out before SetGround. Snapping to the contact point and standing on the
            // surface normal gives the later ground check a segment that passes through the
            // surface.
            const D3DXVECTOR4 p = ground_->Result().GetPos();
            Position() = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
            SetGround(ground_->Result());
            const D3DXVECTOR4& n = ground_->Result().GetNormal();
            TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 1.0f, s306::kPi);
            landed = 1;
            step = 2;
        } else {
            // A seed that finds no ground dies when kFlightFrames run out. The same field is
            // reused in step 7 for the rooted life.
            lifetime -= timeScale;
            if (lifetime <= 0.0f)
                SetAction(kModeNormal, kActDie, 0, 0);
            return;
        }
    }
    if (step == 2) {
        Motions().Play(motion, 0x001, -1, 0.0f, 1.0f);
        PlaySe(s306::kLandCue, static_cast<int>(kCueOwner), 1, 0);
        s306::SetUniformScale(*this, 1.0f);
        step = 3;
    }
    if (step == 3) {
        if (motion.Update() == 0)
            return;
        // Returning here leaves the sprouting to the next update and skips the ground check below
        // for this one.
        step = 4;
        return;
    }
    if (step == 4) {
        Motions().Play(motion, 0x002, -1, 0.0f, 1.0f);
        PlaySe(s306::kSproutCue, static_cast<int>(kCueOwner), 1, 0);
        EspManager::CallEffectOnObject(kOwner, 2, &timeScaleHandle, this, -1, nullptr, 0);
        SproutAll();
        step = 5;
    } else if (step == 5) {
        if (motion.Update() != 0)
            step = 6;
    }
    if (step == 6) {
        Motions().Play(motion, 0x001, -1, 0.0f, 1.0f);
        // The handle is kept so that ActDie can stop the hum; 0 means that nothing is playing.
        hum = static_cast<std::uint32_t>(PlaySe(s306::kHumCue, static_cast<int>(kCueOwner), 1, 0));
        lifetime = kLifeFrames;
        step = 7;
    } else if (step == 7) {
        lifetime -= timeScale;
        if (lifetime <= 0.0f) {
            SetAction(kModeNormal, kActDie, 0, 0);
            return;
        }
    }
    // From the sprouting on: the ground must stay under the seed.
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4 p = Position();
    // One unit to each side of the seed along its own up axis. If the surface has moved away or
    // gone, nothing is crossed and the seed dies with its sprouts.
    const D3DXVECTOR4 up(p.x + r._21, p.y + r._22, p.z + r._23, 1.0f), down(p.x - r._21, p.y - r._22, p.z - r._23, 1.0f);
    if (!HitGround(up, down))
        SetAction(kModeNormal, kActDie, 0, 0);
}

void em0306::ActDie()
{
    if (step == 0) {
        // Old effects are killed before the death effect starts; in the other order the new one
        // could be killed too.
        EspManager::KillByKey(0, this, 0);
        deathTimer = kDeathFrames;
        EspManager::CallEffectOnObject(kOwner, 1, &timeScaleHandle, this, -1, nullptr, 0);
        if (hum != 0)
            SoundStop(hum, 3.0f);
        hum = 0;
        RetireSprouts();
        step = 1;
    }
    // Repeated each update until the timer ends. The countdown uses the global scale of channel 2
    // rather than the seed's own timeScale.
    Deactivate();
    if (RetireAfter::Tick(deathTimer, GlobalTimeScaleHandles[2].GetScale()))
        RetireAfter::Finish(*this);
}

// ---- em0307, a sprout

constinit const em0307::Handler em0307::ActionTable[kActionCount] = {&em0307::ActEmerge, &em0307::ActSway,
                                                                     &em0307::ActVanish};

const MotionNames& em0307::Motions()
{
    static const MotionNames names("em0307.dat", "em0307", "em0307");
    return names;
}

em0307* AsEm0307(cObj* object)
{
    return object != nullptr && object->objId == em0307::kId ? dynamic_cast<em0307*>(object) : nullptr;
}

em0307::em0307(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kStrikeVolumes; ++i)
        strikes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int em0307::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0307", "em0307.dat\\em0307.wmb", "em0307.dat\\em0307.wtb") == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(2);
    fadeAlpha = 1.0f;
    // One update right after the start gives the sprout a pose before its first action runs.
    if (Motions().Play(motion, Code(0), -1, 0.0f, 1.0f) != 0)
        motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(1);
    SetAction(kModeNormal, kActEmerge, 0, 0);
    SetMeshFlag10(1);
    return 1;
}

void em0307::Update()
{
    if (GameFlags::Test(s306::kSceneWord, s306::kPartHalt))
        return;
    cGameObj* parent = GetAttachParent();
    // A sprout runs on its parent's time, so whatever slows the seed slows it equally. Its own
    // handle counts only when it is unattached.
    timeScale = parent != nullptr ? parent->timeScale : timeScaleHandle.GetScale();
    ObjActionTable<em0307, kActionCount>::Run(*this, ActionTable, nullptr);
    ObjLogFirstEntry("em0307", enteredActions, static_cast<int>(serial), action);
}

void em0307::PostUpdate()
{
    if (GameFlags::Test(s306::kSceneWord, s306::kPartHalt))
        return;
    // The attachment and matrices come first, because the strike volumes are built from the pose
    // they produce. FollowParent follows, so the active state is also up to date by then.
    UpdateAttach();
    UpdateMatrices();
    s306::FollowParent(*this);
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(kOwner), false, false};
    activeStrikes = BuildSeqAttackVolumes(*this, seqWindows, kStrikeVolumes, s306::kSproutKinds, frame,
                                          [this](int i) -> cAtHit& { return *strikes_[i]; });
    // Every strike of a sprout carries the special-reaction word to its
    // victim.
    for (int i = 0; i < activeStrikes; ++i)
        strikes_[i]->carriedValue = 1;
}

void em0307::ActEmerge()
{
    if (step == 0) {
        Motions().Play(motion, Code(0), 0, 0.0f, timeScale);
        step = 1;
        return;
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
    if (motionEnded != 0)
        SetAction(kModeNormal, kActSway, 0, 0);
}

// Loops by playing Code(4) again whenever it ends, with the timeScale of that moment. The sway has
// no end of its own.
void em0307::ActSway()
{
    if (step == 0) {
        Motions().Play(motion, Code(4), 0, 0.0f, timeScale);
        step = 1;
        return;
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
    if (motionEnded != 0)
        Motions().Play(motion, Code(4), 0, 0.0f, timeScale);
}

void em0307::ActVanish()
{
    if (step == 0) {
        // Shares the crawler's vanish length, so a change to em0308::kVanishFrames affects both.
        vanishTimer = em0308::kVanishFrames;
        step = 1;
    }
    Deactivate();
    if (RetireAfter::Tick(vanishTimer, GlobalTimeScaleHandles[2].GetScale()))
        RetireAfter::Finish(*this);
}

// ---- em0308, the crawler

em0308* AsEm0308(cObj* object)
{
    return object != nullptr && object->objId == em0308::kId ? dynamic_cast<em0308*>(object) : nullptr;
}

em0308::em0308(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kBlades; ++i)
        blades_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int em0308::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0308", "em0308.dat\\em0308.wmb", "em0308.dat\\em0308.wtb") == 0)
        return 0;
    s306::RegisterBank(kOwner, "em0308.dat\\em0308.eff", "em0308");
    LoadSoundBank();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    fadeAlpha = 1.0f;
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    s306::SetUniformScale(*this, 0.1f);
    // Init empties the host, path and speed, so Bind must be called after it.
    host_.Set(nullptr);
    boneIndex = endBone = 0;
    progress = 0.0f;
    // Two looks share one model: variant 1 shows mesh 1, any other variant mesh 0.
    HideMesh(variant == 1 ? 0 : 1);
    speed = kSlowSpeed;
    callCooldown = 0.0f;
    step = 0;
    return 1;
}

// The path runs over the host's bones from startBone up to last. If startBone is not below last,
// the crawler grows and then shrinks again without travelling.
void em0308::Bind(cGameObj* host, int startBone, int last, bool fast)
{
    host_.Set(host);
    boneIndex = startBone;
    endBone = last;
    progress = 0.0f;
    speed = fast ? kFastSpeed : kSlowSpeed;
}

cGameObj* em0308::Host() const
{
    return static_cast<cGameObj*>(host_.Get());
}

// Steps: 0 and 1 grow, 2 and 3 travel, 4 and 5 shrink, 6 kills the effects and sets the timer, 7
// waits to retire. Position is not touched here; PostUpdate derives it from boneIndex and
// progress.
void em0308::Update()
{
    if (GameFlags::Test(s306::kSceneWord, s306::kPartHalt))
        return;
    cGameObj* parent = GetAttachParent();
    timeScale = parent != nullptr ? parent->timeScale : timeScaleHandle.GetScale();
    if (cModelNode* blade = GetBone(0))
        blade->rotation.z = WrapAngle(blade->rotation.z + (variant == 1 ? s306::kSlowSpin : s306::kFastSpin) * timeScale);
    if (step == 0) {
        s306::SetUniformScale(*this, 0.1f);
        EspManager::CallEffectOnObject(kOwner, variant == 1 ? 1 : 0, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    }
    if (step == 1) {
        // The end is tested on the unclamped size, while the stored scale stops at exactly 1,
        // which PostUpdate needs to turn the blades on.
        const float s = Scale().x + s306::kCrawlerGrowth * timeScale;
        s306::SetUniformScale(*this, std::min(s, 1.0f));
        if (s >= 1.0f)
            step = 2;
    } else if (step == 2 || step == 3) {
        // progress is the fraction of the way from boneIndex to the next bone. The loop carries
        // over fast moves: at bone 3 with progress 0.9, a move of 1.3 gives 2.2, which becomes
        // bone 5 and 0.2. It never steps past endBone.
        progress += speed * timeScale;
        while (progress >= 1.0f && boneIndex < endBone) {
            ++boneIndex;
            progress -= 1.0f;
        }
        if (boneIndex >= endBone) {
            boneIndex = endBone;
            progress = 0.0f;
            step = 4;
        }
    } else if (step == 4 || step == 5) {
        const float s = Scale().x - s306::kCrawlerGrowth * timeScale;
        s306::SetUniformScale(*this, std::max(s, 0.1f));
        if (s <= 0.1f)
            step = 6;
    } else if (step == 6) {
        vanishTimer = kVanishFrames;
        EspManager::KillByKey(0, this, 0);
        step = 7;
    } else if (step >= 7) {
        Deactivate();
        if (RetireAfter::Tick(vanishTimer, GlobalTimeScaleHandles[2].GetScale()))
            RetireAfter::Finish(*this);
    }
    // Calls stop once the shrinking is done. The cooldown starts only when a call is made, so a
    // player who comes into range after a long gap is met at once.
    if (step < 6 && gPlayer != nullptr) {
        callCooldown = std::max(callCooldown - timeScale, 0.0f);
        const cModelNode* b = GetBone(0);
        if (callCooldown <= 0.0f && b != nullptr) {
            const D3DXVECTOR4& c = gPlayer->centre;
            const float dx = c.x - b->world._41, dy = c.y - b->world._42, dz = c.z - b->world._43;
            // Compares squared lengths, which saves a square root.
            if (dx * dx + dy * dy + dz * dz <= kCallRange * kCallRange) {
                callCooldown = kCallFrames;
                SoundPlaySeOnObject("em0308", kCallCue, this, -1);
                ++calls;
            }
        }
    }
}

void em0308::PostUpdate()
{
    if (GameFlags::Test(s306::kSceneWord, s306::kPartHalt))
        return;
    // Three bones in a row are needed, so the host must have bones up to endBone + 2. If the host
    // or one of the bones is missing, the crawler keeps its last position and angles.
    cGameObj* host = Host();
    const cModelNode* a = host != nullptr ? host->GetBone(boneIndex) : nullptr;
    const cModelNode* b = host != nullptr ? host->GetBone(boneIndex + 1) : nullptr;
    const cModelNode* c = host != nullptr ? host->GetBone(boneIndex + 2) : nullptr;
    if (a != nullptr && b != nullptr && c != nullptr) {
        // The position lies between the first two bones, while the up axis and the point to face
        // are blended between the second and third, one bone ahead.
        Position() = s306::Lerp(s306::Origin(*a), s306::Origin(*b), progress);
        const D3DXVECTOR3 ua = s306::UpOf(*b), ub = s306::UpOf(*c);
        TurnUpToward(ua + (ub - ua) * progress, 1.0f, s306::kPi);
        const D3DXVECTOR4 ahead = s306::Lerp(s306::Origin(*b), s306::Origin(*c), progress);
        const D3DXVECTOR3 d(ahead.x - Position().x, ahead.y - Position().y, ahead.z - Position().z);
        D3DXVECTOR3 l;
        // Runs after TurnUpToward, so the direction is measured in the newly tilted frame. A local
        // direction of (1, 0, 1) gives a yaw of 45 degrees and no pitch; (0, 1, 1) gives no yaw
        // and a pitch of -45 degrees.
        D3DXVec3TransformNormal(&l, &d, &InverseRotationMatrix());
        Angles().y = std::atan2(l.x, l.z);
        Angles().x = -std::atan2(l.y, std::sqrt(l.x * l.x + l.z * l.z));
    }
    UpdateAttach();
    UpdateMatrices();
    s306::FollowParent(*this);
    activeBlades = 0;
    // Volumes are cleared every time, so none from the previous frame outlives the blade. They are
    // set again only at full size, so the crawler can't strike while it grows or shrinks.
    for (cAtHit* v : blades_)
        if (v != nullptr)
            v->Reset();
    if (IsActive() != 0 && Scale().x >= 1.0f)
        UpdateBlade();
}

void em0308::UpdateBlade()
{
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    const D3DXMATRIX& w = Root().world;
    const D3DXVECTOR4 dir(w._31, w._32, w._33, 0.0f);
    auto place = [&](const D3DXMATRIX& frame, float y, const D3DXVECTOR4& half) {
        // Volumes are filled in order from slot 0. A null slot is not skipped: activeBlades stays
        // put, so later calls stop there as well.
        if (activeBlades >= kBlades || blades_[activeBlades] == nullptr)
            return;
        D3DXMATRIX at, m;
        D3DXMatrixTranslation(&at, 0.0f, y, 0.0f);
        // The shift is applied first and the frame second, so y is measured along the blade's own
        // axis and turns with it.
        D3DXMatrixMultiply(&m, &at, &frame);
        cAtHit& v = *blades_[activeBlades++];
        v.SetTypePower(334, 300, 0.0f);
        v.SetBoxDir(0, &hitOwner, m, half, dir);
    };
    if (variant == 1) {
        // Three blades at 0, 120 and -120 degrees with two boxes each, centred 5 and 7 units out,
        // ask for six volumes. The turn is applied before the bone's matrix, so the blades spin
        // with the bone.
        for (float turn : {0.0f, s306::kBladeTurn, -s306::kBladeTurn}) {
            D3DXMATRIX r, frame;
            D3DXMatrixRotationZ(&r, turn);
            D3DXMatrixMultiply(&frame, &r, &bone->world);
            place(frame, 5.0f, D3DXVECTOR4(1.0f, 5.0f, 0.5f, 0.0f));
            place(frame, 7.0f, D3DXVECTOR4(4.0f, 2.0f, 0.5f, 0.0f));
        }
    } else {
        place(bone->world, 0.0f, D3DXVECTOR4(4.0f, 4.0f, 0.5f, 0.0f));
    }
}

void em0308::Release()
{
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

void em0308::UpdateFade()
{
    // While the flag is set the crawler is fully opaque and the occlusion fade is not run.
    if (GameFlags::Test(s306::kAppWord, s306::kCrawlerFullAlpha)) {
        fadeAlpha = 1.0f;
        cModel::SetFadeAlpha(fadeAlpha);
        return;
    }
    UpdateOcclusionFadeAnyMesh();
}
