// em0304: the lurker's load, frame, seven actions, strike volumes and fade.

#include "enemy/em0304.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/MotionNames.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <atomic>

namespace {

constexpr char kModel[] = "em0304.dat\\em0304.wmb";
constexpr char kTextures[] = "em0304.dat\\em0304.wtb";
constexpr char kBank[] = "em0304.dat\\em0304.eff";
constexpr char kBankName[] = "em0304";
constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kHitVolumesOff = 0x40000000u;
constexpr float kEyeRange = 4.0f;
constexpr int kFadeBoneFirst = 43, kFadeBoneLast = 52;
// Every window of its sequences is one attack type.
constexpr AttackKindRow kStrikeRows[] = {{em0304::kStrikeType, false}};
constexpr AttackTypeTable kStrikeKinds{kStrikeRows};
// Shared by all instances: the exchange in Init lets only the first load without a bank print the
// message.
std::atomic<bool> gBankReported{false};

bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

// Picks the watch's tuning: difficulties 2 to 4 strike without an opening wait and look 40 frames
// ahead, the others wait first and look 80 ahead.
bool HardDifficulty()
{
    const int d = gGameProgress.difficulty;
    return d >= 2 && d <= 4;
}

// Stays squared to spare a root, so callers must compare it with a squared range.
float DistSq(const D3DXVECTOR4& a, float x, float y, float z)
{
    const float dx = a.x - x, dy = a.y - y, dz = a.z - z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// The action number is the index here, so the rows must keep eAction's order: strike C comes
// before A and B.
constinit const em0304::Handler em0304::ActionTable[kActionCount] = {
    &em0304::ActStart,   &em0304::ActWatch,   &em0304::ActStrikeC, &em0304::ActStrikeA,
    &em0304::ActStrikeB, &em0304::ActDormant, &em0304::ActVanish,
};

const MotionNames& em0304::Motions()
{
    static const MotionNames names("em0304.dat", "em0304", "em0304");
    return names;
}

// The id test comes first because two ids share this class; null or a foreign object gives null.
em0304* AsEm0304(cObj* object)
{
    return object != nullptr && (object->objId == em0304::kId || object->objId == em0304::kScene)
               ? dynamic_cast<em0304*>(object)
               : nullptr;
}

em0304::em0304(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // The pointers are fetched once and later dereferenced without a null test, so the class's
    // member records must supply kStrikeVolumes attack volumes.
    for (int i = 0; i < kStrikeVolumes; ++i)
        strikeVolumes[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

bool em0304::Mirrored() const
{
    // The signed cast tests the top bit of the word, so 0x80000000 mirrors and 0x7fffffff does
    // not.
    return variant == 1 || static_cast<std::int32_t>(spawnWordB) < 0;
}

int em0304::Play(int number, int k, float blend, float speed)
{
    return Motions().Play(motion, number, k, blend, speed, Mirrored() ? cMotion::kPlayMirror : 0u);
}

// em0304::Init. In: the pack "em0304.dat". Out: action 0 (5 dormant for
// spawn word 2 = 1); 0 when the model does not load.
int em0304::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0304", kModel, kTextures) == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(kBank, &bankSize);
    EspManager::RegisterBank(kOwner, kBankName, bank, bankSize);
    // A missing bank does not fail Init; the lurker still works, without its effects.
    if (EspManager::HasBank(kOwner) == 0 && !gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0304] %s is not registered: its effects do not show\n", kBank);
    LoadSoundBank();
    fadeAlpha = 1.0f;
    timeScale = timeScaleHandle.SetChannel(2);
    // The single update poses the model now, before any action has run.
    if (Play(0x001, -1, 0.0f, 1.0f) != 0)
        motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(1);
    soundPart = kSoundBone;
    if (spawnWordA == 1) {
        SetAction(kModeNormal, kActDormant, 0, 0);
        SetCenterBone(kCentreBone);
    } else {
        SetAction(kModeNormal, kActStart, 0, 0);
        EspManager::CallEffectOnObject(kOwner, 1, &timeScaleHandle, this, -1, nullptr, 0);
    }
    return 1;
}

void em0304::Update()
{
    if (Halted())
        return;
    timeScale = timeScaleHandle.GetScale();
    timeScale = GetTimeScale();
    // Play receives the scale only when a motion starts; this carries later changes into the
    // running one, so it must precede RunAction.
    motion.SetSpeed(timeScale);
    RunAction();
}

// One table of seven; an action outside 0..6 (negative ones too) runs 0.
void em0304::RunAction()
{
    using Table = ObjActionTable<em0304, kActionCount>;
    Table::Run(*this, ActionTable, nullptr);
    ObjLogFirstEntry("em0304", enteredActions, static_cast<int>(serial), action);
}

void em0304::PostUpdate()
{
    if (Halted())
        return;
    // The scene double is exempt. With an attach parent, the parent's state below has the last
    // word.
    if (objId == kId && GameFlags::Test(kAppWord, kHitVolumesOff))
        Deactivate();
    // The order matters: the attachment moves the body, the matrices follow it, and the strike
    // volumes are built last, after the bones have moved.
    UpdateAttach();
    UpdateMatrices();
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        const cModelMesh* mesh = parent->GetMesh(0);
        SetMeshFlag2(mesh != nullptr && (mesh->GetFlags() & 2u) != 0 ? 1 : 0);
    }
    UpdateStrikes();
}

void em0304::UpdateStrikes()
{
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(kOwner), false, false};
    activeStrikes = BuildSeqAttackVolumes(*this, seqWindows, kStrikeVolumes, kStrikeKinds, frame,
                                          [this](int i) -> cAtHit& { return *strikeVolumes[i]; });
}

void em0304::Release()
{
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

bool em0304::NearCamera(const D3DXVECTOR4& eye)
{
    const float range2 = kEyeRange * kEyeRange;
    for (int b = kFadeBoneFirst; b <= kFadeBoneLast; ++b)
        if (const cModelNode* n = GetBone(b);
            n != nullptr && DistSq(eye, n->world._41, n->world._42, n->world._43) < range2)
            return true;
    // The third matrix row is the bone's z axis and the fourth its place, so an unrotated bone at
    // (1, 5, 3) tests the point (1, 5, 5).
    if (const cModelNode* n = GetBone(kSoundBone)) {
        const D3DXMATRIX& m = n->world;
        const float x = 2.0f * m._31 + m._41, y = 2.0f * m._32 + m._42, z = 2.0f * m._33 + m._43;
        if (DistSq(eye, x, y, z) < range2)
            return true;
    }
    return false;
}

void em0304::UpdateFade()
{
    bool near = false;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        near = NearCamera(camera->View().GetEye());
    // The fade gets no real distance, only 0 when near or a huge one when far, so NearCamera alone
    // decides its direction. No camera counts as far.
    fadeAlpha = EyeFade::FadeNearCamera(fadeAlpha, near ? 0.0f : 1.0e30f, 1.0f);
    cModel::SetFadeAlpha(fadeAlpha);
}

void em0304::OnEventBegin(int kind)
{
    static_cast<void>(kind);
    BuildEventPalettes(GetCurrentEventNumber());
}

int em0304::BuildEventPalettes(int eventNumber)
{
    if (objId != kScene || eventNumber != kEventPalettes)
        return 0;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    for (int i = 0; i < kPaletteMeshes && i < GetMeshCount(); ++i)
        if (cModelMesh* mesh = GetMesh(i))
            mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
    // Remembered so that OnEventEnd releases only palettes that were built, and only once.
    eventPalettes = 1;
    return 1;
}

void em0304::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    if (objId != kScene || eventPalettes == 0)
        return;
    for (int i = 0; i < kPaletteMeshes && i < GetMeshCount(); ++i)
        if (cModelMesh* mesh = GetMesh(i))
            mesh->ReleasePalettes();
    eventPalettes = 0;
}

void em0304::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
    SetAction(kModeNormal, kActVanish, 0, 0);
}

// The current action is not checked, so a call during a strike cuts it short. The unblended motion
// and its update replace the dormant pose at once.
void em0304::Wake()
{
    if (Play(0x000, -1, 0.0f, timeScale) != 0)
        motion.Update();
    SetAction(kModeNormal, kActWatch, 0, 0);
}

// ---- actions

void em0304::ActStart()
{
    if (step == 0) {
        Play(0x001, -1, 0.0f, timeScale);
        step = 1;
        return;
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
    if (motionEnded != 0)
        SetAction(kModeNormal, kActWatch, 0, 0);
}

// Strikes are the only motions played with a sequence (0, where the others pass -1), and
// UpdateStrikes draws its volumes from sequence windows. The motion's end leads back to the watch.
void em0304::ActStrike(int motionNumber, int effect)
{
    if (step == 0) {
        Play(motionNumber, 0, 10.0f, timeScale);
        EspManager::CallEffectOnObject(kOwner, effect, &timeScaleHandle, this, -1, nullptr, 0x80000000u);
        ++strikes;
        step = 1;
        return;
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
    if (motionEnded != 0)
        SetAction(kModeNormal, kActWatch, 0, 0);
}

// A and B each get a quarter of the draws and C half: 0.25 gives A, 0.4 gives B, 0.7 gives C.
int em0304::StrikeFor(float r)
{
    if (r <= 0.25f)
        return kActStrikeA;
    if (r <= 0.5f)
        return kActStrikeB;
    return kActStrikeC;
}

// The box is centred on the root and reaches as far behind as ahead; points on its faces are
// outside.
bool em0304::InStrikeBox(const D3DXVECTOR4& p)
{
    return p.x > -2.0f && p.x < 2.0f && p.y > -20.0f && p.y < 20.0f && p.z > -10.0f && p.z < 10.0f;
}

// Extends the player's last displacement in a straight line, then moves the point into the root's
// frame. With x going from 1.0 to 1.1, 40 frames ahead gives 5.1. A root matrix without an inverse
// returns false and leaves local unwritten.
bool em0304::PredictPlayer(float frames, D3DXVECTOR4* local)
{
    if (gPlayer == nullptr || local == nullptr)
        return false;
    const D3DXVECTOR4 now = gPlayer->Position();
    const D3DXVECTOR4 was = gPlayer->previousPosition;
    const D3DXVECTOR3 ahead(now.x + (now.x - was.x) * frames, now.y + (now.y - was.y) * frames,
                            now.z + (now.z - was.z) * frames);
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &Root().world) == nullptr)
        return false;
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &ahead, &inverse);
    *local = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    return true;
}

// Each entry restarts both timers, so every strike is followed by a fresh wait. At scale 1 a delay
// of 60 reaches zero on the 60th run, which already tests the box; at scale 0.5 it takes 120 runs.
void em0304::ActWatch()
{
    if (step == 0) {
        Play(0x000, -1, 20.0f, timeScale);
        callTimer = kCallFrames;
        attackDelay = HardDifficulty() ? 0.0f : kWaitFrames;
        step = 1;
    }
    motion.Update();
    if (attackDelay > 0.0f)
        attackDelay -= timeScale;
    // Without a player the call timer stands still, though the delay above keeps running down.
    if (gPlayer == nullptr)
        return;
    if (attackDelay <= 0.0f) {
        D3DXVECTOR4 local;
        if (PredictPlayer(HardDifficulty() ? 40.0f : 80.0f, &local) && InStrikeBox(local)) {
            SetAction(kModeNormal, StrikeFor(gRandom.RangeFloat(0.0f, 1.0f)), 0, 0);
            return;
        }
    }
    callTimer -= timeScale;
    if (callTimer <= 0.0f) {
        // Restarted before the bone and range tests, so a player out of range costs a whole period
        // until the next try.
        callTimer = kCallFrames;
        if (const cModelNode* bone = GetBone(kCallBone)) {
            const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            const D3DXVECTOR4& c = gPlayer->centre;
            if (DistSq(c, at.x, at.y, at.z) <= kCallRange * kCallRange) {
                PlaySeAtPos(at, 0, static_cast<int>(kOwner), 1, 0);
                ++calls;
            }
        }
    }
}

// Has no way out of its own: only Wake or ForceDeath ends it.
void em0304::ActDormant()
{
    if (step == 0) {
        Play(0x003, -1, 0.0f, timeScale);
        step = 1;
        return;
    }
    motion.Update();
}

void em0304::ActVanish()
{
    if (step == 0) {
        vanishTimer = kVanishFrames;
        step = 1;
    }
    // Repeated every frame because PostUpdate activates the lurker again while its attach parent
    // is active.
    Deactivate();
    // Counts down on global scale 2, not the lurker's own timeScale, and retires the object when
    // the time is up.
    if (RetireAfter::Tick(vanishTimer, GlobalTimeScaleHandles[2].GetScale()))
        RetireAfter::Finish(*this);
}
