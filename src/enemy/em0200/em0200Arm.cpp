// em0200's arms, em0201 (A) and em0202 (B): one class by id. The boss plays
// their motions by number (its queue, or the call from its own hit phase),
// reads their finger hits and tears them off; their damage stages break
// the four nails one by one; their window attacks follow the sequence.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/math/HwMatrix.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace em0200ArmFrame {

constexpr std::uint32_t kObjectFlags = 0x28;
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushImmovable = 0x10000;
// SetPoseTarget indexes this list. Each entry is also the far end of the second capsule of a pair
// in kVolumeBones: index 1 gives bone 25, which ends the capsule {22, 25}.
constexpr int kFingerBones[4] = {13, 25, 37, 49};
// Two capsules in a row along each finger chain: volumes 0 and 1 cover bones 6 to 13, volumes 2
// and 3 cover 18 to 25. FindHit searches in this order, so the order decides which hit is reported
// when several land together.
constexpr int kVolumeBones[em0200Arm::kDamageVolumes][2] = {{6, 9},   {10, 13}, {18, 21}, {22, 25},
                                                            {30, 33}, {34, 37}, {42, 45}, {46, 49}};
constexpr int kNailBones[em0200Arm::kNails] = {50, 51, 52, 53};
constexpr float kDeg = 0.017453292f;
// Each nail's Euler turn (x, z degrees) on the A arm; the B arm's is mirrored.
constexpr float kNailTurn[em0200Arm::kNails][2] = {{0.0f, 90.0f}, {-90.0f, 0.0f}, {0.0f, -90.0f}, {90.0f, 0.0f}};
constexpr AttackKindRow kWindowRows[] = {{em0200Arm::kAttackType, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr float kWindowExtra = 120.0f;
constexpr int kNailEffects[em0200Arm::kNails] = {155, 156, 157, 158};
constexpr int kNailSound = 173;

// A row: the A arm's files, the B arm's ("S:NNN" by commas, S 1 em0201 and
// 2 em0202; after a space m mirrored, s with the first file's sequence),
// the blend and the push words A and B.
struct cRowText {
    // "1:024,1:025 m" means file 0x024 of set 1 as the main motion, file 0x025 of set 1 as a layer
    // over it, and the main motion mirrored. The number is hexadecimal, and the set digit may name
    // the other arm's files.
    const char* a;
    const char* b;
    int blend, pushA, pushB;
};
// Motion n stands at index n - 1, so a row put in the middle renumbers all rows behind it. The
// numbers are also written out in IsLayeredMotion and in the boss's pose columns, which would have
// to move with them.
constexpr cRowText kRows[em0200Arm::kMotions - 1] = {
    {"1:003", "2:003", 10, 1, 1},
    {"1:007", "2:007", 10, 1, 1},
    {"2:007 m", "1:007 m", 10, 1, 1},
    {"1:004", "1:004", 10, 1, 1},
    {"1:008", "1:008", 10, 1, 1},
    {"1:008 m", "1:004 m", 10, 1, 1},
    {"1:008 m", "1:008 m", 10, 1, 1},
    {"1:017 s", "2:017", 10, 1, 1},
    {"2:017 m", "1:017 ms", 10, 1, 1},
    {"1:026", "2:026", 10, 1, 1},
    {"2:026 m", "1:026 m", 10, 1, 1},
    {"1:019", "2:017", 10, 1, 1},
    {"1:01a", "2:017", 10, 1, 1},
    {"1:02f s", "2:02f s", 10, 0, 1},
    {"2:02f ms", "1:02f ms", 10, 1, 0},
    {"1:02d s", "2:02d", 10, 0, 0},
    {"2:02d m", "1:02d ms", 10, 0, 0},
    {"1:020 s", "2:020 s", 10, 1, 1},
    {"2:020 ms", "1:020 ms", 10, 1, 1},
    {"2:031 ms", "1:031 m", 10, 1, 1},
    {"1:031", "2:031 s", 10, 1, 1},
    {"1:024,1:025", "2:024", 10, 1, 1},
    {"2:024 m", "1:024,1:025 m", 10, 1, 1},
    {"1:029 s", "1:029", 10, 1, 1},
    {"1:029 m", "1:029 ms", 10, 1, 1},
    {"1:02a s", "1:02a", 10, 1, 1},
    {"1:02a m", "1:033 m", 10, 1, 1},
    {"1:033", "1:033 m", 10, 1, 1},
    {"1:033", "1:02a ms", 10, 1, 1},
    {"2:02c ms", "2:02c s", 10, 0, 0},
    {"1:022 s", "2:022 s", 10, 1, 1},
    {"1:20d s", "2:20d", 0, 1, 1},
    {"2:20d m", "1:20d ms", 0, 1, 1},
    {"1:012", "2:012,2:013", 10, 1, 1},
    {"1:014", "2:014,2:015", 10, 1, 1},
    {"2:012,2:013 m", "1:012 m", 10, 1, 1},
    {"2:014,2:015 m", "1:014 m", 10, 1, 1},
    {"1:01d", "2:01d", 10, 1, 1},
    {"2:01d m", "1:01d m", 10, 1, 1},
    {"1:01f", "2:01f", 10, 1, 1},
    {"1:03a s", "2:03a", 10, 0, 0},
    {"2:03a m", "1:03a ms", 10, 0, 0},
    {"1:03b s", "1:03b", 10, 0, 0},
    {"1:03b m", "1:03b ms", 10, 0, 0},
    {"1:100 s", "2:100", 10, 0, 0},
    {"1:102", "2:102", 10, 0, 0},
    {"1:103", "2:103", 10, 0, 0},
    {"2:100 m", "1:100 ms", 10, 0, 0},
    {"2:102 m", "1:102 m", 10, 0, 0},
    {"2:103 m", "1:103 m", 10, 0, 0},
    {"2:10a ms", "1:10a ms", 10, 0, 0},
    {"1:10a s", "2:10a s", 10, 0, 0},
    {"1:002", "2:002", 0, 1, 1},
    {"1:200", "2:200", 0, 1, 1},
    {"1:260,1:201,1:202", "2:260,2:201,2:202", 0, 1, 1},
    {"1:202", "2:202", 0, 1, 1},
    {"1:208", "2:208", 0, 1, 1},
    {"1:00d", "2:00d", 0, 1, 1},
    {"2:200 m", "1:200 m", 0, 1, 1},
    {"2:260,2:201,2:202 m", "1:260,1:201,1:202 m", 0, 1, 1},
    {"2:202 m", "1:202 m", 0, 1, 1},
    {"2:208 m", "1:208 m", 0, 1, 1},
    {"2:00d m", "1:00d m", 0, 1, 1},
    {"1:204", "2:200", 0, 1, 1},
    {"1:261,1:205,1:206", "2:201,2:202", 0, 1, 1},
    {"1:207", "2:202", 0, 1, 1},
    {"1:209", "2:202", 0, 1, 1},
    {"2:200 m", "1:204 m", 0, 1, 1},
    {"2:201,2:202 m", "1:261,1:205,1:206 m", 0, 1, 1},
    {"2:202 m", "1:207 m", 0, 1, 1},
    {"2:208 m", "1:209 m", 0, 1, 1},
    {"1:107", "2:107", 0, 1, 1},
    {"1:108", "2:108", 0, 1, 1},
    {"1:109", "2:109", 0, 1, 1},
    {"2:10e m", "2:10e", 0, 1, 1},
    {"2:107 m", "1:107 m", 0, 1, 1},
    {"2:108 m", "1:108 m", 0, 1, 1},
    {"2:109 m", "1:109 m", 0, 1, 1},
    {"2:10e m", "2:10e", 0, 1, 1},
};

// The stages in the order they are tested: the bit, the eighths of the
// maximum, the nail and whether it is removed (else cracked).
struct cStage {
    // Latched in stageBits once the stage has fired, so a stage does not fire again while the bit
    // stays set, even if the hit points rise and fall past its limit.
    std::uint32_t bit;
    int eighths, nail;
    bool removes;
};
constexpr cStage kStages[8] = {{1u << 31, 0, 0, false}, {1u << 30, 1, 0, true}, {1u << 29, 2, 1, false},
                               {1u << 28, 3, 1, true},  {1u << 27, 4, 2, false}, {1u << 26, 5, 2, true},
                               {1u << 25, 6, 3, false}, {1u << 24, 7, 3, true}};

// A file of a row text: "S:NNN" at p; the end of it.
const char* ParseFile(const char* p, int* set, int* number)
{
    *set = *p - '0';
    char* end = nullptr;
    *number = static_cast<int>(std::strtol(p + 2, &end, 16));
    // strtol stops at the first character that is no hex digit. For "1:024,1:025 m" this returns
    // the comma, from which RowOf knows that another file follows; a space or the end of the text
    // stops it.
    return end;
}

} // namespace em0200ArmFrame

namespace af = em0200ArmFrame;
namespace sh = em0200Shared;

em0200Arm::em0200Arm(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    // meshCtrl_ and reactionLayer_ are tested for null by the methods that use them, so an arm
    // without one of these members still runs, only without that feature.
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kBodyVolumes; ++i)
        body_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    reactionLayer_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
}

// The result doubles as the motion set number: 1 and 2 are the digits used in the row texts. 0
// marks an object that is no arm, which Init and AsEm0200Arm refuse.
int em0200Arm::SideOf(std::uint32_t id)
{
    return id == kIdA ? 1 : id == kIdB ? 2 : 0;
}

const MotionNames& em0200Arm::MotionsOf(int set)
{
    // Function statics, built on the first call and shared by both arms, since each arm also plays
    // files of the other's set. A set other than 2 falls back to the A arm's names.
    static const MotionNames a("em0201.dat", "em0201", "em0201");
    static const MotionNames b("em0202.dat", "em0202", "em0202");
    return set == 2 ? b : a;
}

// Decodes the row text on each call. For side 2 and n = 23 the text is "1:024,1:025 m": sets 1 and
// 1, numbers 0x024 and 0x025, mirrored, no sequence, blend 10 and push word 1.
em0200Arm::cMotionRow em0200Arm::RowOf(int side, int n)
{
    cMotionRow row;
    // Numbers outside 1-79 (compared unsigned) play the side's idle 001.
    if (static_cast<unsigned>(n - 1) >= static_cast<unsigned>(kMotions - 1)) {
        // For n = 0 the subtraction wraps to the largest unsigned value, so it lands here too. The
        // blend, the push word and both flags keep the defaults of cMotionRow.
        row.set[0] = side == 2 ? 2 : 1;
        row.number[0] = 0x001;
        return row;
    }
    const af::cRowText& t = af::kRows[n - 1];
    const char* p = side == 2 ? t.b : t.a;
    // At most three files fit: the main motion and the two layer slots that PlayMotion fills.
    for (int i = 0; i < 3 && *p != '\0' && *p != ' '; ++i) {
        p = af::ParseFile(p, &row.set[i], &row.number[i]);
        if (*p == ',')
            ++p;
    }
    // p stands on the space or the end of the text here, so the letters may come in either order
    // and a row without letters leaves both flags as they were.
    for (; *p != '\0'; ++p) {
        row.mirrored = row.mirrored || *p == 'm';
        row.seq = row.seq || *p == 's';
    }
    row.blend = static_cast<float>(t.blend);
    row.push = side == 2 ? t.pushB : t.pushA;
    return row;
}

// Returns 1 only if the main file was found and started. When it is missing, the old motion and
// its layers run on, yet last, pushWord and currentMotion already describe the new number. A torn
// arm refuses and changes nothing.
int em0200Arm::PlayMotion(int n)
{
    if (torn != 0)
        return 0;
    pushWord = 1;
    const cMotionRow row = RowOf(Side(), n);
    const MotionNames& names = MotionsOf(row.set[0]);
    const MotFile m = names.FindMotion(row.number[0]);
    const std::uint32_t flags = row.mirrored ? 2u : 0u;
    int started = 0;
    if (m) {
        std::uint32_t size = 0;
        // A row marked s whose sequence is not found still plays, as a plain motion.
        const void* seq = row.seq ? names.FindSequence(row.number[0], 0, &size) : nullptr;
        if (seq != nullptr)
            motion.PlaySeq(m, seq, size, row.blend, 0.0f, timeScale, flags, 0);
        else
            motion.Play(m, row.blend, 0.0f, timeScale, flags, 0);
        started = 1;
        // Cleared before the new layers are added, because Update writes a weight through
        // layers[0] and must not reach a layer of the motion just replaced. A layer file that is
        // not found leaves its slot null.
        layers[0] = layers[1] = nullptr;
        for (int i = 1; i < row.Files(); ++i)
            if (const MotFile layer = MotionsOf(row.set[i]).FindMotion(row.number[i]))
                layers[i - 1] = motion.AddLayer(layer, 0.0f, 0);
        // The bend restarts from zero, so a weight sent for an earlier motion does not show in
        // this one. The boss raises it again with kCommandLayerWeight.
        if (row.Files() > 1)
            layerWeight = 0.0f;
    }
    last.set = row.set[0];
    last.number = row.number[0];
    last.flags = flags;
    last.blend = row.blend;
    pushWord = row.push;
    currentMotion = n;
    motionFinished = 0;
    return started;
}

// A kind outside 0 to 3, negative ones included through the unsigned compare, aims at the first
// finger. The lock-on and the sub-aim are kept on the same bone.
void em0200Arm::SetPoseTarget(int kind)
{
    const int bone = static_cast<unsigned>(kind) < 4u ? af::kFingerBones[kind] : af::kFingerBones[0];
    lockOnBone = subAimBone = bone;
    lockOnOffset = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
}

// Reports the first hit volume in index order and not the strongest hit. A torn arm reports none,
// whatever its volumes still hold.
cDmgWk* em0200Arm::FindHit()
{
    if (torn != 0)
        return nullptr;
    for (int i = 0; i < kDamageVolumes; ++i)
        if (damageVolume(i).IsHit() != 0)
            return &damageVolume(i);
    return nullptr;
}

// The reaction is mirrored when its file comes from the other arm's set: variant 1 uses set 1 and
// is mirrored on the B arm, variant 2 uses set 2 and is mirrored on the A arm. It runs on its own
// layer, so the main motion is not interrupted.
void em0200Arm::PlayHitReaction(int variant)
{
    const bool b = Side() == 2;
    switch (variant) {
    case 1:
        reaction = {1, 0x10f, b};
        break;
    case 2:
        reaction = {2, 0x110, !b};
        break;
    default:
        reaction = {1, 0x104, b};
        break;
    }
    if (reactionLayer_ != nullptr)
        if (const MotFile m = MotionsOf(reaction.set).FindMotion(reaction.number))
            reactionLayer_->Play(m, 0.0f, 1.0f, reaction.mirrored ? 2 : 0);
    reacting = 1;
}

// torn is the lasting switch: from here PlayMotion and FindHit refuse, and Update and PostUpdate
// do no more than deactivate the arm. The nails are separate objects, so each one not yet retired
// is deactivated and sent its own remove command.
void em0200Arm::TearOff()
{
    torn = 1;
    hp = 0;
    Deactivate();
    for (std::size_t i = 0; i < kNails; ++i)
        if (cObj* nail = nails[i].Get(); nail != nullptr && !nail->IsRetired()) {
            nail->Deactivate();
            ObjCommandQueue::Push(nail, em020c::kCommandRemove, 1);
        }
}

void em0200Arm::UpdateReactionLayer()
{
    if (reacting == 0 || reactionLayer_ == nullptr)
        return;
    reactionWeight = 1.0f;
    // A nonzero result means the reaction has run out; clearing reacting stops the updates until
    // PlayHitReaction sets it again.
    if (reactionLayer_->Update() != 0)
        reacting = 0;
}

// The numbers whose row has a second file for this side and whose weight the boss drives. In
// motion 22 only the A arm has the layer 0x025, in 23 only the B arm. Update asks this before it
// writes layerWeight.
bool em0200Arm::IsLayeredMotion() const
{
    if (Side() == 2)
        return currentMotion == 23 || currentMotion == 34 || currentMotion == 35;
    return currentMotion == 22 || currentMotion == 36 || currentMotion == 37;
}

void em0200Arm::UpdateDamageStages()
{
    // With 20000 hit points m is 2500, so a row with 7 eighths fires at 17500 or below and the row
    // with 0 eighths at 0. The division drops the remainder. One large loss can pass several
    // limits, and then their rows all fire in this one call, in table order.
    const std::int32_t m = maxHp / 8;
    for (const af::cStage& s : af::kStages) {
        if ((stageBits & s.bit) != 0 || hp > m * s.eighths)
            continue;
        stageBits |= s.bit;
        cObj* nail = nails[static_cast<std::size_t>(s.nail)].Get();
        // A retired nail counts as gone: it gets no command, but the arm's own mesh change, effect
        // and sound below still run.
        if (nail != nullptr && nail->IsRetired())
            nail = nullptr;
        if (!s.removes) {
            if (nail != nullptr)
                ObjCommandQueue::Push(nail, em020c::kCommandCrack, 1);
            continue;
        }
        if (nail != nullptr)
            ObjCommandQueue::Push(nail, em020c::kCommandRemove, 1);
        // Meshes 0 to 3 pair with meshes 4 to 7, which Init hides. For nail 2, mesh 2 is hidden
        // and mesh 6 shown.
        HideMesh(s.nail);
        ShowMesh(s.nail + 4);
        EspManager::CallEffectOnObject(em0200::kOwner, af::kNailEffects[s.nail], &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(af::kNailSound, static_cast<int>(em0200::kOwner), 1, 0);
    }
}

// em0200Arm::Init. In: its id's pack. Out: 20000 hit points, the finger
// and body volumes, the idle; 0 for another id or when the model or its
// motion layers do not load.
int em0200Arm::Init()
{
    const int side = Side();
    if (side == 0)
        return 0;
    const char* name = side == 2 ? "em0202" : "em0201";
    char model[40], textures[40];
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", name, name);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", name, name);
    // Nothing below is set up when loading fails, so the arm is not yet registered with
    // TargetManager at that point.
    if (FamilyBody::LoadModelAndLayers(*this, name, model, textures) == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetPoseTarget(0);
    // Number 0 is outside the table and therefore gives the side's idle. The motion is updated
    // once right after, so the arm has advanced it before its first Update.
    PlayMotion(0);
    motion.Update();
    SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetLightMask(8);
    const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kDamageVolumes; ++i) {
        damageVolume(i).SetCapsuleTwoBones(1, &hitOwner, af::kVolumeBones[i][0], zero, 3.5f, af::kVolumeBones[i][1],
                                           zero);
        damageVolume(i).flags |= 2;
        damageVolume(i).AddRejectType(kRejectedType);
    }
    for (int i = 0; i < kBodyVolumes; ++i) {
        bodyVolume(i).SetUprightCapsule(D3DXVECTOR4(0.0f, -3.0f, 0.0f, 1.0f), 3.8f, 0.0f, i, &hitOwner, 0,
                                        af::kPushImmovable);
        bodyVolume(i).weight = af::kPushWeight;
    }
    flags.fetch_or(af::kObjectFlags);
    // Overrides the push word PlayMotion(0) has just set: body push stays off until a motion is
    // started whose row has push word 1.
    pushWord = 0;
    attacksOff = 0;
    TargetManager::Add(this);
    // Replaces bone 13 from SetPoseTarget(0) above. It holds until the boss sends a pose target
    // command.
    lockOnBone = subAimBone = 25;
    aimFloatA = 1000000.0f;
    aimFloatC = 5.0f;
    lockOnOffset = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
    torn = 0;
    SetHp(kHp, kHp);
    reacting = 0;
    if (reactionLayer_ != nullptr)
        reactionLayer_->Init(this);
    SetMeshFlag10(1);
    for (int mesh = 4; mesh < 8; ++mesh)
        HideMesh(mesh);
    return 1;
}

void em0200Arm::CreateChildren()
{
    // The B arm turns the nails the other way: nail 1 has -90 degrees about x, which becomes
    // -1.5708 radians on the A arm and +1.5708 on the B arm.
    const float mirror = Side() == 2 ? -1.0f : 1.0f;
    for (int i = 0; i < kNails; ++i) {
        em020c* nail = AsEm020c(MakePartOnBone(*this, em020c::kId, af::kNailBones[i]));
        // A nail that could not be made leaves its slot unset. The users of nails test for null,
        // so the arm works with fewer than four.
        if (nail == nullptr)
            continue;
        nail->Scale() = D3DXVECTOR4(0.38f, 0.3f, 0.38f, 1.0f);
        MatrixRotationEuler(&nail->boneOffset,
                            D3DXVECTOR3(mirror * af::kNailTurn[i][0] * af::kDeg, 0.0f, mirror * af::kNailTurn[i][1] * af::kDeg),
                            EULER_XYZ);
        nail->enemyCandidate = 0;
        nail->followInUpdate = 1;
        nails[static_cast<std::size_t>(i)].Set(nail);
    }
}

void em0200Arm::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    nails.Fan().SetMeshFloatPair(a, b);
}

void em0200Arm::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    nails.Fan().SetSortKeyForced(v);
}

void em0200Arm::ReleaseNails()
{
    nails.Release();
}

void em0200Arm::Release()
{
    // The nails go first, while the arm they hang on has not yet been through the base class's
    // release.
    ReleaseNails();
    cEnemyObj::Release();
}

void em0200Arm::Disable()
{
    nails.Fan().SetDisabled(*this, 1);
}

void em0200Arm::Enable()
{
    nails.Fan().SetDisabled(*this, 0);
}

void em0200Arm::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandMotion)
        PlayMotion(value);
    else if (command == kCommandPoseTarget)
        SetPoseTarget(value);
    else if (command == kCommandTearOff)
        TearOff();
    else if (command == kCommandTargetable)
        flags.fetch_or(kFlagTargetable);
    else if (command == kCommandLayerWeight)
        layerWeight = std::bit_cast<float>(value);
    else if (command == kCommandDamage)
        ApplyDamage(value, 0, 0);
    else if (command == kCommandSetHp)
        hp = value;
}

void em0200Arm::Update()
{
    if (sh::Frozen())
        return;
    // The flag cleared first: the boss's targetable command holds for the
    // frame it came.
    flags.fetch_and(~kFlagTargetable);
    // Drained before the torn test and the motion update, so a tear-off, a new motion or a layer
    // weight takes effect in the frame it is read.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<em0200Arm&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    if (torn != 0) {
        Deactivate();
        return;
    }
    // The parent's time scale came with the last follow (its PostUpdate
    // phase, when the parent writes none); its timed state is read here,
    // where the parent does not change it.
    cGameObj* parent = link.Parent();
    if (parent == nullptr)
        timeScale = timeScaleHandle.GetScale();
    parentTimed = parent != nullptr && parent->objId == em0200::kId &&
                          static_cast<cEnemyObj*>(parent)->timedStateActive != 0
                      ? 1
                      : 0;
    motion.SetSpeed(timeScale);
    // Written before motion.Update, so the pose of this frame is built with the newest weight.
    if (IsLayeredMotion() && layers[0] != nullptr)
        layers[0]->weight = layerWeight;
    motionFinished = motion.Update() != 0 ? 1 : 0;
    if (pushWord == 1)
        flags.fetch_or(kFlagBodyPush);
    else
        flags.fetch_and(~kFlagBodyPush);
    UpdateReactionLayer();
    // After the drain, so damage and hit point commands of this frame already count for the nails.
    UpdateDamageStages();
    ObjFireSeqEvents(*this);
}

void em0200Arm::PostUpdate()
{
    if (sh::Frozen())
        return;
    if ((GameFlags::Test(sh::kAppWord, sh::kHitVolumesOff) && objId == (Side() == 2 ? kIdB : kIdA)) || torn != 0) {
        Deactivate();
        return;
    }
    // hadParent stays set, so Follow is still called after the parent is gone. An arm that had no
    // parent at any time is not moved by the link.
    if (link.Parent() != nullptr)
        hadParent = 1;
    if (hadParent != 0)
        link.Follow(*this);
    // Needs the followed position from above, and the hit volumes below need these matrices;
    // another order would leave the volumes a frame behind the arm.
    UpdateMatrices();
    if (meshCtrl_ != nullptr)
        meshCtrl_->Apply();
    UpdateHitVolumes();
}

int em0200Arm::UpdateHitVolumes()
{
    // At or below this time scale no attack volumes are built in the frame, and 0 is returned.
    if (timeScale <= kSeqAttackMinScale)
        return 0;
    const cSeqAttackFrame frame{0, af::kWindowExtra, -1, parentTimed != 0, attacksOff != 0};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, af::kWindowKinds, frame,
                                 [this](int i) -> cAtHit& { return attackVolume(i); });
}

em0200Arm* AsEm0200Arm(cObj* object)
{
    // The id is compared first, so the cast runs only for the two arm ids; null goes in and comes
    // out as null.
    return object != nullptr && em0200Arm::SideOf(object->objId) != 0 ? dynamic_cast<em0200Arm*>(object) : nullptr;
}
