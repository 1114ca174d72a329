// em0600's limbs em0601: carried on the body's bones, their motions by
// number from the table of their variant ("em0601_DCC" with the variant's
// digit D), their own hit points and seal (set by the body's commands, which
// they take as their Update starts), the flash that switches the seal, the
// strike volumes of their sequences, the near-camera fade over bones 5-11
// and the two faces em060c on bone 10.

#include "enemy/em0600.h"
#include "enemy/em0600/Em0600Shared.h"
#include "enemy/em060c.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>
#include <cmath>

namespace em0601Limb {

// Drives one limb frame by frame. Update drains the body's queued commands, answers a finished
// motion with its follow-up, advances the motion and then runs the pattern, flash and lock-on
// side; PostUpdate follows the link, rebuilds the matrices and sets the strikes and face looks
// from them. PlayMotion is the centre of it: a row of kRows picks the file, effects, pattern and
// face look together. The limb never changes its faces' looks directly but queues commands for
// them, and it sends its requests to the body the same way.
constexpr float kPi = 3.1415927f;
// While a test of these bits in the app word succeeds, UpdateFade holds the limb at full alpha.
constexpr std::uint32_t kScriptBits = 0xc2400000u;
// The first two are squared distances, 15 and 8 units, compared without a root. The dot of 0.8 is
// a cone of about 37 degrees round the line of sight.
constexpr float kNearSq = 225.0f, kEyeNearSq = 64.0f, kEyeDot = 0.8f;
// Window kind 1 strikes as 401, any other as 330 (power word 120).
constexpr AttackKindRow kWindowRows[] = {{330, false}, {401, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr int kPoweredType = 330;
constexpr float kPoweredExtra = 120.0f;

using Row = em0601::cLimbRow;

// Base of the row builders below, each of which takes a row by value and returns it changed, so
// they nest. The fields are filled by position: reordering cLimbRow would silently shift the
// values. -1 means no sequence or no effect.
constexpr Row R(int code, int seq = -1, int strongSeq = -1)
{
    return Row{static_cast<std::int16_t>(code), static_cast<std::int8_t>(seq),
               static_cast<std::int8_t>(strongSeq), 0, 0, 0, 0, 0, -1, -1, 0, 0};
}
// Marks a motion that puts the faces back to look 0 when it starts.
constexpr Row Restore(Row r)
{
    r.restore = 1;
    return r;
}
// kind picks the handle the effect is kept on: 'L' effectA, 'M' effectC, 'O' none. Without a
// strong number both modes use the same effect; motion 4 gives 44 normally and 74 in strong mode.
constexpr Row Effect(Row r, char kind, int effect, int strong = -1)
{
    r.effectKind = kind;
    r.effect = static_cast<std::int16_t>(effect);
    r.strongEffect = static_cast<std::int16_t>(strong >= 0 ? strong : effect);
    return r;
}
// 0 is the default and means the motion leaves the current pattern as it is.
constexpr Row Pattern(Row r, int n)
{
    r.pattern = static_cast<std::int8_t>(n);
    return r;
}
// Starting such a motion sets patternState to 2.
constexpr Row Starts(Row r)
{
    r.startPatterns = 1;
    return r;
}
// Starting such a motion also plays sound 81.
constexpr Row Cue81(Row r)
{
    r.cue81 = 1;
    return r;
}

// The rows of motions 0-70 whose code is the same for every variant (the
// variant rows are patched in RowFor).
constexpr Row kRows[71] = {
    Restore(R(0x00)),                                       // 0
    Effect(Restore(Pattern(R(0x01), 14)), 'O', 77),         // 1
    R(0x60),                                                // 2
    Effect(R(0x61, 0), 'L', 73),                            // 3
    Cue81(Effect(R(0x62, 0, 1), 'L', 44, 74)),              // 4
    Effect(Restore(Pattern(R(0x03), 15)), 'O', 77),         // 5
    R(0x60),                                                // 6
    Effect(R(0x61), 'L', 73),                               // 7
    Cue81(Effect(R(0x62, 0, 1), 'L', 44)),                  // 8
    Effect(Restore(Pattern(R(0x02), 16)), 'O', 77),         // 9
    R(0x63),                                                // 10
    Effect(R(0x64), 'L', 73),                               // 11
    Cue81(Effect(R(0x62, 0, 1), 'L', 44)),                  // 12
    R(0x65), R(0x66), R(0x67), R(0x68), R(0x69), R(0x6a),   // 13-18
    Restore(Effect(R(0x15, 0), 'M', 66)),                   // 19
    Starts(R(0x16)),                                        // 20
    Effect(R(0x17, 0), 'L', 67),                            // 21
    Restore(R(0x06)), Starts(R(0x07)), R(0x08),             // 22-24
    Restore(R(0x09)), Starts(R(0x0a)), R(0x0b),             // 25-27
    Restore(R(0x21)), Restore(R(0x50)),                     // 28, 29
    R(0x59), R(0x5a), R(0x51), R(0x52),                     // 30-33
    R(0x40), R(0x41), R(0x42), R(0x43), R(0x44),            // 34-38
    R(0x6b), R(0x57), R(0x58),                              // 39-41
    R(0x5b), R(0x5c), R(0x5d), R(0x53), R(0x54), R(0x55),   // 42-47
    R(0x6e),                                                // 48
    Effect(R(0x6d), 'L', 68),                               // 49
    R(0x46),                                                // 50
    R(0x2e), R(0x2f), R(0x30), R(0x31), R(0x32), R(0x33),   // 51-56
    R(0x34), R(0x35), R(0x36), R(0x37), R(0x38), R(0x39),   // 57-62
    R(0x3a), R(0x3b), R(0x3c), R(0x3d), R(0x3e), R(0x3f),   // 63-68
    R(0x70), R(0x72),                                       // 69, 70
};

// Variants 1 and 4 share the motions that RowFor takes from others.
bool OneOrFour(int v)
{
    return v == 1 || v == 4;
}

} // namespace em0601Limb

namespace lb = em0601Limb;

const MotionNames& em0601::Motions()
{
    // Built on the first call and shared by every limb.
    static const MotionNames names("em0601.dat", "em0601", "em0601");
    return names;
}

em0601* AsEm0601(cObj* object)
{
    // The id is tested before the cast, so a null or another class's object gives null without the
    // cost of a dynamic_cast.
    return object != nullptr && object->objId == em0601::kId ? dynamic_cast<em0601*>(object) : nullptr;
}

em0601::em0601(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    // These pointers are looked up once. mesh_, body_ and the damage_ entries are tested for null
    // before each use, and new code should do the same.
    mesh_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        strikes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
}

em0601::cLimbRow em0601::RowFor(int motion, int v)
{
    // A number outside 0-70 is treated as motion 0, so the table is never read out of bounds.
    if (motion < 0 || motion > 70)
        return lb::kRows[0];
    cLimbRow r = lb::kRows[motion];
    // Only the code is replaced: a variant without the motion plays the file of motion 0 but keeps
    // the row's other effects. Motion 23 still starts the patterns in variant 2.
    if (motion >= 22 && motion <= 24 && !lb::OneOrFour(v))
        r.code = 0x00;
    if (motion >= 25 && motion <= 27 && !(v == 0 || lb::OneOrFour(v)))
        r.code = 0x00;
    if (motion >= 39 && motion <= 41 && !lb::OneOrFour(v))
        r.code = 0x00;
    if (motion == 49) {
        // Variants 2 and 5 use the code of motion 48 here. damaged2 makes PlayMotion give the
        // faces look 2.
        r.code = v == 2 || v == 5 ? 0x6e : 0x6d;
        r.damaged2 = 1;
    }
    // Bit 0x40 spares effectC. Motion 19 starts its effect there, motion 20 lets it run on, and
    // the next motion without the bit kills it.
    if (motion == 20)
        r.playFlags = 0x40;
    return r;
}

int em0601::FileNumber(int motion, int v)
{
    // A variant outside 0-6, negatives included, uses the digit of variant 0.
    const int digit = kDigit[static_cast<unsigned>(v) < 7u ? v : 0];
    // The digit fills the bits above the low byte and the code the low byte: digit 1 with code
    // 0x61 gives 0x161. Codes must stay below 0x100 or they would run into the digit.
    return (digit << 8) | RowFor(motion, v).code;
}

em060c* em0601::Face(int i) const
{
    // The unsigned compare refuses negative indices as well as those past the last face.
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kFaces))
        return nullptr;
    cObj* o = faces[i].Get();
    // A face can retire before the limb does, so every use goes through this check instead of
    // keeping the pointer.
    return o != nullptr && !o->IsRetired() ? AsEm060c(o) : nullptr;
}

void em0601::PushFaces(std::int32_t command, std::int32_t value)
{
    // Missing or retired faces are skipped, which lets PlayMotion run in Init before there are
    // any.
    for (int i = 0; i < kFaces; ++i)
        if (em060c* f = Face(i))
            ObjCommandQueue::Push(f, command, value);
}

void em0601::SetMeshFloatPair(float a, float b)
{
    // The limb's own model first, then the same values for both faces, so that the three draw
    // alike.
    cModel::SetMeshFloatPair(a, b);
    FanOut(faces[0], faces[1]).SetMeshFloatPair(a, b);
}

void em0601::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(faces[0], faces[1]).SetSortKeyForced(v);
}

void em0601::SetDisabled(int on)
{
    // Unlike the two setters above there is no base call here: the limb itself is handed to FanOut
    // along with the faces.
    FanOut(faces[0], faces[1]).SetDisabled(*this, on);
}

// em0601::Init. In: the pack "em0601.dat". Out: its variant's idle, one hit
// point for the gauge, its volumes; 0 when the model does not load.
int em0601::Init()
{
    // A failed load returns before the limb is added to the target list, so nothing has to be
    // undone.
    if (FamilyBody::LoadModelAndLayers(*this, "em0601", "em0601.dat\\em0601.wmb", "em0601.dat\\em0601.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    Motions().Play(motion, FileNumber(0, variant), -1, 0.0f, timeScale);
    motion.Update();
    PlayMotion(0);
    SetMeshFlag2(1);
    CreateHitChain();
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(1);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = kBone;
    aimFloatC = 1.5f;
    aimFloatB = 5.0f;
    // This hit point feeds the gauge only. Damage from the body is counted in partHp, which starts
    // at 0 and is set by command.
    SetHp(1, -1);
    if (cDmgWk* d = damage_[0])
        d->SetSphere(1, &hitOwner, kBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 4.3f);
    for (cDmgWk* d : damage_)
        if (d != nullptr)
            d->flags |= 2;
    SetMeshFlag8(0);
    if (body_ != nullptr) {
        body_->SetUprightCapsule(D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f), 4.0f, 0.0f, kBone, &hitOwner, 4, 0x10000);
        body_->weight = 9999990.0f;
    }
    SetMeshFlag10(0);
    // Stands after PlayMotion(0), which may write the pattern fields, so the limb starts from a
    // known state. With partHp 0 it cannot be hit, and Update keeps it untargetable until the body
    // gives it hit points.
    patternState = pattern = partHp = 0;
    patternCooldown = 0.0f;
    // Entry 0 is the normal look and entry 1 the sealed one; Seal and Unseal switch between them.
    if (mesh_ != nullptr) {
        mesh_->Add(*this, 0, 0);
        mesh_->Add(*this, 1, 1);
        mesh_->Select(0);
    }
    keepVisible = 1;
    flashState = 0;
    sealed = 0;
    return 1;
}

void em0601::CreateChildren()
{
    // The two faces differ by half a turn in the second angle, which sets them back to back on the
    // bone.
    static constexpr float kTurns[kFaces][3] = {{0.0f, 0.0f, lb::kPi}, {0.0f, lb::kPi, lb::kPi}};
    for (int i = 0; i < kFaces; ++i) {
        ObjSpawnInfo record;
        record.angles[0] = kTurns[i][0];
        record.angles[1] = kTurns[i][1];
        record.angles[2] = kTurns[i][2];
        cObj* o = ObjManager::Create(em060c::kId, &record, -1);
        if (em060c* f = AsEm060c(o)) {
            f->link.Attach(this, kBone);
            faces[i].Set(f);
        } else if (o != nullptr) {
            // An object of another class would be held by nobody, so it is retired at once. The
            // face slot then stays empty, which Face reports as null.
            o->Retire();
        }
    }
}

void em0601::Release()
{
    // The faces are let go first, while the limb's handles to them still stand.
    FanOut(faces[0], faces[1]).Release();
    cEnemyObj::Release();
}

void em0601::PlayMotion(int n)
{
    // Each new motion makes the limb visible again. A caller that wants it to fade out must clear
    // keepVisible after this call, as Update does for motions 3 and 7.
    keepVisible = 1;
    const cLimbRow r = RowFor(n, variant);
    const bool strong = em0600Shared::Strong();
    // Stops the effect a previous motion left on effectC, before this motion may start its own
    // there.
    if ((r.playFlags & 0x40u) == 0)
        motionEffects.effectC.KillAll(0);
    cPartMotionRow row;
    // The file number depends on the variant, so it is worked out here and not stored in kRows.
    row.code = static_cast<std::int16_t>(FileNumber(n, variant));
    row.seq = r.seq;
    row.strongSeq = r.strongSeq;
    row.blend = 0;
    row.effect = r.effect;
    row.strongEffect = r.strongEffect;
    // An n outside 0-70 plays as row 0, in step with RowFor, while motionNumber below still keeps
    // n as given.
    PlayRow(Motions(), n < 0 || n > 70 ? 0 : n, row, 0.0f, strong);
    if (r.restore != 0)
        PushFaces(Em0600Commands::kFaceLook, 0);
    if (r.damaged2 != 0)
        PushFaces(Em0600Commands::kFaceLook, 2);
    if (r.pattern != 0)
        pattern = r.pattern;
    if (r.startPatterns != 0)
        patternState = 2;
    const int effect = strong ? r.strongEffect : r.effect;
    const std::uint32_t owner = em0600::kOwner;
    if (r.effectKind == 'L')
        EspManager::CallEffectOnHandle(&motionEffects.effectA, owner, effect, &timeScaleHandle, this,
                                       em0600Shared::kNoKey, nullptr, 0x80000000u);
    else if (r.effectKind == 'M')
        EspManager::CallEffectOnHandle(&motionEffects.effectC, owner, effect, &timeScaleHandle, this,
                                       em0600Shared::kNoKey, nullptr, 0x80000000u);
    else if (r.effectKind == 'O')
        EspManager::CallEffectOnObject(owner, effect, &timeScaleHandle, this, em0600Shared::kNoKey, nullptr,
                                       0x80000000u);
    if (r.cue81 != 0)
        PlaySe(81, static_cast<int>(owner), 0, 0);
    // -1 records that this motion started no effect.
    lastEffect = r.effectKind != 0 ? effect : -1;
    motionNumber = n;
    // Clears the end mark of the old motion, or Update would take the new one as finished at once.
    endWord = 0;
}

int em0601::LookFor(int hpNow, int max, int sealedNow)
{
    // The seal outranks damage: a sealed limb shows look 3 at any hit points.
    if (sealedNow != 0)
        return 3;
    // Integer thirds: with a maximum of 100 the bounds are 66 and 33, so 67 and up is look 0, 34
    // to 66 look 1, 33 and below look 2.
    if (hpNow > 2 * max / 3)
        return 0;
    if (hpNow > max / 3)
        return 1;
    return 2;
}

void em0601::TakeDamage(int n)
{
    // A negative n counts as 0 and cannot heal, and partHp stops at 0. Reaching 0 does not break
    // the limb here; that takes the body's kBreak.
    partHp = std::max(partHp - std::max(n, 0), 0);
    PushFaces(Em0600Commands::kFaceLook, LookFor(partHp, partHpMax, sealed));
}

void em0601::Break()
{
    const int m = motionNumber;
    // The break motion fits the group under way: 1-4 give 3, 5-8 give 7, 9-12 give 11, all others
    // 21. Update then leads each back to motion 0, and after 3 and 7 the limb also fades out.
    const int next = m >= 1 && m <= 4 ? 3 : m >= 5 && m <= 8 ? 7 : m >= 9 && m <= 12 ? 11 : 21;
    PlayMotion(next);
    PlaySe(73, static_cast<int>(em0600::kOwner), 0, 0);
    ++breaks;
}

void em0601::RequestSeal()
{
    // flashState 1 brightens toward the seal and 2 fades after it; 3 and 4 do the same for the
    // unseal. A repeated request in 1 or 2 does not restart the flash. One made during 3 or 4
    // takes over from the current brightness, and in 3 the pending unseal is dropped.
    if (flashState != 1 && flashState != 2)
        flashState = 1;
}

void em0601::RequestUnseal()
{
    // Mirror of RequestSeal: arriving in state 1, it cancels a seal that has not been applied yet.
    if (flashState != 3 && flashState != 4)
        flashState = 3;
}

void em0601::Seal()
{
    // Applies the seal at once, with no flash. UpdateFlash calls it at full brightness, the kSeal
    // command with value 1 directly.
    sealed = 1;
    PushFaces(Em0600Commands::kFaceLook, 3);
    if (mesh_ != nullptr)
        mesh_->Select(1);
}

void em0601::Unseal()
{
    sealed = 0;
    // Look 0 whatever the damage; the next TakeDamage picks the look from partHp again.
    PushFaces(Em0600Commands::kFaceLook, 0);
    if (mesh_ != nullptr)
        mesh_->Select(0);
}

cDmgWk* em0601::HitBodyVolumes()
{
    // A limb with no hit points left reports no hits, even if a volume was touched.
    if (partHp <= 0)
        return nullptr;
    // Returns the first volume hit in array order; others hit in the same frame are not reported.
    for (cDmgWk* d : damage_)
        if (d != nullptr && d->IsHit() != 0)
            return d;
    return nullptr;
}

void em0601::CreateHitChain()
{
    hitChain = CreateCollisionFromPack(0, -1, 1);
}

void em0601::SetLockFlags()
{
    // Locking also switches the collision chain off, so the flag and the chain must change
    // together.
    lockFlags = 1;
    if (hitChain != nullptr)
        hitChain->SetFlagsChain(cHitScrBase::kDisabled);
}

void em0601::ClearLockFlags()
{
    // A limb without hit points stays locked: the body has to set partHp before it unlocks.
    if (partHp <= 0)
        return;
    lockFlags = 0;
    if (hitChain != nullptr)
        hitChain->ClearFlagsChain(cHitScrBase::kDisabled);
}

void em0601::OnHit()
{
    // The count rises in any case; the blink needs both faces, so one alone does not blink.
    ++hits;
    if (Face(0) != nullptr && Face(1) != nullptr)
        PushFaces(Em0600Commands::kFaceBlink, 0);
}

void em0601::OnSpecialHit()
{
    ++specialHits;
    // patternState 4 is entered only while both faces exist; otherwise the hit is just counted.
    if (Face(0) != nullptr && Face(1) != nullptr)
        patternState = 4;
}

D3DXVECTOR4 em0601::GetFacingAxis()
{
    const cModelNode* b = GetBone(kBone);
    if (gPlayer == nullptr || b == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    const D3DXMATRIX& m = b->world;
    const D3DXVECTOR4& c = gPlayer->centre;
    // The player's offset from the bone, measured along the bone's z axis. Its sign tells the
    // side: 5 keeps the axis, -5 flips it, so the result points to the player's side. Without a
    // player or bone the answer is world +z.
    const float side = (c.x - m._41) * m._31 + (c.y - m._42) * m._32 + (c.z - m._43) * m._33;
    const float s = side < 0.0f ? -1.0f : 1.0f;
    return D3DXVECTOR4(s * m._31, s * m._32, s * m._33, 0.0f);
}

void em0601::ApplyCommand(std::int32_t command, std::int32_t value)
{
    namespace C = Em0600Commands;
    switch (command) {
    case C::kSetPartHp: SetPartHp(value); break;
    case C::kPartDamage: TakeDamage(value); break;
    case C::kBreak: Break(); break;
    case C::kSeal:
        // Values 1 and 0 switch the seal at once, 3 and 2 go through the flash. Other values do
        // nothing.
        if (value == 1)
            Seal();
        else if (value == 0)
            Unseal();
        else if (value == 3)
            RequestSeal();
        else if (value == 2)
            RequestUnseal();
        break;
    case C::kPlayMotion: PlayMotion(value); break;
    case C::kLockFlags: value != 0 ? SetLockFlags() : ClearLockFlags(); break;
    case C::kPartHit: value != 0 ? OnSpecialHit() : OnHit(); break;
    case C::kTargetable:
        // Setting the flag has no lasting effect while partHp is below 1, since Update clears it
        // again later in the same frame.
        if (value != 0)
            flags.fetch_or(kFlagTargetable);
        else
            flags.fetch_and(~kFlagTargetable);
        break;
    case C::kLimbPattern: pattern = value; break;
    default: break;
    }
}

void em0601::Update()
{
    // Returns before the queue is drained, so commands sent during a halt wait in it.
    if (em0600Shared::Halted())
        return;
    // Comes first so that a motion or seal ordered by the body already counts in the rest of this
    // frame.
    em0600Shared::DrainCommands(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Counts down in scaled time, so slow motion stretches the cooldown too.
    if (patternCooldown > 0.0f)
        patternCooldown -= timeScale;
    if (gPlayer != nullptr && partHp >= 1)
        if (const cModelNode* b = GetBone(kBone)) {
            // Within 15 units of the player a limb with hit points raises the shared near bit. It
            // is only set here, never cleared.
            const D3DXVECTOR4& c = gPlayer->centre;
            const float dx = b->world._41 - c.x, dy = b->world._42 - c.y, dz = b->world._43 - c.z;
            if (dx * dx + dy * dy + dz * dz < lb::kNearSq)
                GameFlags::SetBits(em0600Shared::kFightWord, em0600Shared::kNearLimbBit);
        }
    ChoosePattern();
    if (endWord != 0) {
        cGameObj* body = Body();
        // Motions not listed have no follow-up here. In the cases that ask something of the body,
        // the next motion plays even when the body is gone.
        switch (motionNumber) {
        case 3:
        case 7:
            PlayMotion(0);
            // Must follow PlayMotion, which sets it to 1. The limb then fades to 0 and PostUpdate
            // deactivates it.
            keepVisible = 0;
            break;
        case 4:
            if (body != nullptr)
                ObjCommandQueue::Push(body, em0600::kLimbAsks, em0600::kAskDropA);
            PlayMotion(2);
            break;
        case 8:
            if (body != nullptr)
                ObjCommandQueue::Push(body, em0600::kLimbAsks,
                                      RimFlareInstead(random.RangeFloat(0.0f, 1.0f)) ? em0600::kAskRimFlare
                                                                                     : em0600::kAskDropB);
            PlayMotion(6);
            break;
        case 12:
            if (body != nullptr)
                ObjCommandQueue::Push(body, em0600::kLimbAsks, em0600::kAskGroundBurst);
            PlayMotion(10);
            break;
        case 11:
        case 21:
        case 24:
        case 27: PlayMotion(0); break;
        default: break;
        }
    }
    UpdateMotionEnd();
    motion.Update();
    UpdateMotionEnd();
    ObjFireSeqEvents(*this);
    UpdatePattern();
    UpdateFlash();
    UpdateLockOnSide();
    // Runs after the commands, so it overrides both a kTargetable from this frame and the flag set
    // in Init.
    if (partHp < 1)
        flags.fetch_and(~kFlagTargetable);
    UpdateHealthGauge(hp, maxHp, 2);
}

bool em0601::RimFlareInstead(float draw)
{
    return draw == 0.0f;
}

void em0601::UpdateFlash()
{
    // Sealing moves by 0.1 a frame and unsealing by 0.2: from 1 to 10 takes about 90 frames or
    // about 45, and the same again on the way back. Game speed does not scale it.
    const float up = flashState <= 2 ? 0.1f : 0.2f;
    switch (flashState) {
    case 1:
    case 3:
        flashScale += up;
        if (flashScale >= 10.0f) {
            flashScale = 10.0f;
            // The look is swapped at the peak, where the brightness covers the change of mesh.
            if (flashState == 1) {
                flashState = 2;
                Seal();
            } else {
                flashState = 4;
                Unseal();
            }
        }
        break;
    case 2:
    case 4:
        flashScale -= up;
        if (flashScale <= 1.0f) {
            flashState = 0;
            flashScale = 1.0f;
        }
        break;
    default: flashScale = 1.0f; break;
    }
    SetColorRgb(flashScale, flashScale, flashScale);
    // The faces are told only when the value changes, which keeps their queues free of a command
    // every frame.
    if (flashScale != shownScale) {
        shownScale = flashScale;
        PushFaces(Em0600Commands::kFaceColour, PlayerCommandFloat(flashScale));
    }
}

void em0601::UpdateLockOnSide()
{
    lockOnOffset = D3DXVECTOR4(0.0f, -2.6f, 2.3f, 1.0f);
    const cModelNode* b = GetBone(kBone);
    if (gPlayer == nullptr || b == nullptr)
        return;
    const D3DXMATRIX& m = b->world;
    const D3DXVECTOR4& c = gPlayer->centre;
    // The same side test as in GetFacingAxis. It picks which of two points, 2.3 to either side
    // along z, the lock-on uses, so the aim stays on the half facing the player.
    const float z = (c.x - m._41) * m._31 + (c.y - m._42) * m._32 + (c.z - m._43) * m._33;
    if (!(z > 0.0f))
        lockOnOffset = D3DXVECTOR4(0.0f, -2.6f, -2.3f, 1.0f);
}

void em0601::PostUpdate()
{
    if (em0600Shared::Halted())
        return;
    // The link places the limb first and the matrices are built from that place; the other way
    // round the bones would trail a frame behind.
    link.Follow(*this);
    UpdateMatrices();
    // Relies on UpdateFade snapping tiny values to exactly 0; a remainder of the float steps would
    // keep a faded limb active.
    if (keepVisible == 0 && fadeAlpha <= 0.0f)
        Deactivate();
    UpdateStrikes();
    UpdateSubObjectLooks();
    if (mesh_ != nullptr)
        mesh_->Apply();
}

void em0601::UpdateStrikes()
{
    // At or below this time scale no strike volumes are built for the frame.
    if (timeScale <= kSeqAttackMinScale)
        return;
    cSeqAttackFrame frame{0, lb::kPoweredExtra, static_cast<int>(em0600::kOwner), false, false};
    frame.powerType = lb::kPoweredType;
    BuildSeqAttackVolumes(*this, strikeWindows, kAttackVolumes, lb::kWindowKinds, frame,
                          [this](int i) -> cAtHit& { return *strikes_[i]; });
}

void em0601::UpdateSubObjectLooks()
{
    int look = -1;
    // Patterns fall into three looks. Motions 1, 5 and 9 set patterns 14, 15 and 16, which show
    // looks 0, 1 and 2. A pattern not listed, such as 0, sends nothing and the faces keep their
    // last look.
    switch (pattern) {
    case 3: case 4: case 12: case 13: case 16: look = 2; break;
    case 5: case 6: case 10: case 11: case 15: look = 1; break;
    case 1: case 2: case 8: case 9: case 14: look = 0; break;
    default: break;
    }
    if (look >= 0)
        PushFaces(Em0600Commands::kFacePatternLook, look);
}

void em0601::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    float alpha = fadeAlpha;
    // Full alpha at once, without steps, and even for a limb that is on its way out.
    if (GameFlags::Test(em0600Shared::kAppWord, lb::kScriptBits)) {
        alpha = 1.0f;
    } else {
        const cCameraBase* camera = CameraManager::GetCurrentCamera();
        bool hide = false;
        if (camera != nullptr) {
            const D3DXVECTOR4 e = camera->View().GetEye();
            const D3DXMATRIX& root = gPlayer->RotationMatrix();
            const D3DXVECTOR4& pp = gPlayer->Position();
            // One unit along the player's up axis from the position, so the line of sight is not
            // aimed at the feet.
            const D3DXVECTOR3 p(pp.x + root._21, pp.y + root._22, pp.z + root._23);
            D3DXVECTOR3 d1(p.x - e.x, p.y - e.y, p.z - e.z);
            const float l1 = d1.x * d1.x + d1.y * d1.y + d1.z * d1.z;
            const float n1 = std::sqrt(l1);
            if (n1 > 0.0f)
                d1 = D3DXVECTOR3(d1.x / n1, d1.y / n1, d1.z / n1);
            for (int bone = 5; bone <= 11 && !hide; ++bone) {
                const cModelNode* b = GetBone(bone);
                if (b == nullptr)
                    continue;
                D3DXVECTOR3 d2(b->world._41 - e.x, b->world._42 - e.y, b->world._43 - e.z);
                const float l2 = d2.x * d2.x + d2.y * d2.y + d2.z * d2.z;
                const float n2 = std::sqrt(l2);
                const float dot = n2 > 0.0f ? (d2.x * d1.x + d2.y * d1.y + d2.z * d1.z) / n2 : 0.0f;
                // Hides when a bone is nearer to the eye than the player and inside the cone
                // toward them, or within 8 units of the eye in any direction. A bone exactly at
                // the eye gets dot 0 but is caught by the second test.
                hide = (l1 > l2 && dot > lb::kEyeDot) || l2 < lb::kEyeNearSq;
            }
        }
        if (hide || keepVisible == 0) {
            // A limb in the way stops at 0.3 and stays faintly visible, about seven frames from 1;
            // one that is leaving goes down to 0.
            alpha = std::max(alpha - 0.1f, keepVisible == 0 ? 0.0f : 0.3f);
            // Ten steps of 0.1 from 1 leave a float a hair above 0.
            if (alpha < 1e-3f)
                alpha = 0.0f;
        } else
            alpha = std::min(alpha + 0.1f, 1.0f);
    }
    fadeAlpha = alpha;
    SetAlpha(alpha);
    // As with the flash, the faces hear of the alpha only when it changes; the float travels in
    // the command's integer value.
    if (alpha != shownAlpha) {
        shownAlpha = alpha;
        PushFaces(Em0600Commands::kFaceAlpha, PlayerCommandFloat(alpha));
    }
}
