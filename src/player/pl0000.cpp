#include "player/pl0000.h"

#include "effectobj/CompanionActivity.h"
#include "effectobj/et0010.h"
#include "esp/EspBankTable.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "player/CostumePartHooks.h"
#include "scene/CarriedVitality.h"
#include "state/GameProgress.h"
#include "state/ProgressPlayer.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <typeinfo>

namespace {

constexpr int kTimeScaleChannel = 1;
constexpr int kDrawLayer = 7;
constexpr int kSortKey = 2;
// The special gauge, its limit and its saved value at set-up.
constexpr float kSpecialGaugeStart = 100.0f;
constexpr float kFormGroundStart = 200.0f;
constexpr std::int32_t kNoGrowthRoom = 0xf00;
constexpr std::int64_t kVitalityPerCount = 400;
constexpr std::int64_t kCountAWeight = 5;
constexpr int kChapterFlagAFirst = 14;
constexpr int kChapterFlagBFirst = 16;
constexpr int kChapterFlagLast = 18;
constexpr int kFlaggedBone = 77;
constexpr std::uint32_t kFlaggedBoneFlag = 8;
// The body sweep: a sphere round a point above the root, swept each frame
// from the last point to this one; what it meets pushes the player out.
const D3DXVECTOR4 kBodySweepPoint(0.0f, 1.2f, 0.0f, 1.0f);
constexpr float kBodySweepRadius = 0.7f;
constexpr int kBodySweepBone = -1;
constexpr std::uint32_t kBodySweepExclude = 1;
constexpr std::uint32_t kBodySweepType = 2;

// The main player's answers to the progress record, the inventory and the
// sound table, installed while that player lives.
class cPlayerProgressView final : public cProgressPlayer {
public:
    pl0000* player = nullptr;

    int Vitality() const override { return player != nullptr ? player->hp : 0; }
    // The player keeps no gauge-block or bonus-suppression word yet.
    bool GaugeBlocked() const override { return false; }
    bool BonusSuppressed() const override { return false; }
    void NoteCounterChanged() override {}
    void ApplyItem(int item, int parameter) override
    {
        if (player != nullptr)
            player->ApplyItemEffect(item, parameter);
    }
};

cPlayerProgressView gPlayerProgressView;

void InstallPlayerProgressView(pl0000& player)
{
    gPlayerProgressView.player = &player;
    SetProgressPlayer(&gPlayerProgressView);
}

// Only the view of this player, when it is the one installed.
void RemovePlayerProgressView(const pl0000& player)
{
    if (gPlayerProgressView.player != &player || ProgressPlayer() != &gPlayerProgressView)
        return;
    SetProgressPlayer(nullptr);
    gPlayerProgressView.player = nullptr;
}

} // namespace

pl0000::pl0000()
{
    for (D3DXMATRIX& m : mPrevWorld)
        D3DXMatrixIdentity(&m);
}

pl0000::~pl0000()
{
    for (EspHandle& h : espHandle)
        h.Destroy();
}

cObj* CreatePl0000(cObjHeap& heap)
{
    return ObjNew<pl0000>(heap.GetHeap());
}

pl0000* MainPlayer()
{
    // The player's own type answers at once; only another class (a test's
    // derived player) takes the hierarchy walk.
    if (gPlayer == nullptr)
        return nullptr;
    if (typeid(*gPlayer) == typeid(pl0000))
        return static_cast<pl0000*>(gPlayer);
    return dynamic_cast<pl0000*>(gPlayer);
}

std::int32_t pl0000::MaxVitalityOf(std::int64_t countA, std::int64_t countB)
{
    const std::int64_t value = (countA * kCountAWeight + countB) * kVitalityPerCount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int32_t pl0000::ComputeMaxVitality() const
{
    const std::int64_t countA = SceneManager::GetRoomId() == kNoGrowthRoom ? 0 : cGameProgress::GetBonusA();
    return MaxVitalityOf(countA, cGameProgress::GetVitalityUnits());
}

// Set-up: the costume, gPlayer and the camera target, the idle motion, the
// starting words, the maximum and carried vitality, the pose history and
// the late-chapter flags. 0 when the costume does not load.
int pl0000::Setup()
{
    if (LoadCostume(static_cast<int>(objId)) == 0)
        return 0;
    if (!IsSecondary()) {
        gPlayer = this;
        SceneManager::SetPlayerObject(this);
        InstallPlayerProgressView(*this);
    }
    PlayIdleMotion(0.0f);
    UpdatePlayerMatrices();
    SetBoneGroupBOn(this);
    SetBoneGroupAOn();
    LoadSoundBank();

    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    mGravity = 0.01f;
    mJumpCount = mAirDodgeCount = mWallWalk = 0;
    landed = 1;
    // The flight form may be entered (while its time lasts).
    airJumpAllowed = 1;
    previousPosition = Position();
    hitStopLength = 0.0f;
    // The form's ground time starts full.
    mFormGroundTime = formGroundLimit = kFormGroundStart;
    formGroundReached = 1;
    BuildHurtVolumes();
    mBodySweep.BeginAttackSweep(kBodySweepPoint, kBodySweepRadius, kBodySweepBone, &colOwner, kBodySweepExclude,
                                kBodySweepType);
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    timeScale = timeScaleHandle.SetChannel(kTimeScaleChannel);
    motion.SetSpeed(timeScale);
    // Full, so that the end of the special mode a placement runs does not
    // take the player for one who spent the gauge (double damage).
    mSpecialGauge = mSpecialGaugeMax = mSpecialGaugeSaved = kSpecialGaugeStart;
    mSpecialModeActive = 0;
    ResetSlotAims();
    activeSet = gGameProgress.weaponSets.GetActiveSet();
    mLastWeaponSet = activeSet;

    const std::int32_t max = ComputeMaxVitality();
    const std::int32_t carried = std::min(GetCarriedVitality(), max);
    SetHp(carried, max);
    vitality = hp;

    ClearPendingMove();
    windows = cPlayerInputWindows{};
    OnMoveObjList::Add(this, 1, 1);
    SetDrawLayer(kDrawLayer);
    SetSortKeyForced(kSortKey);
    SnapshotWorld();
    BindMotionLayers();
    InitSpringBone();
    InitHeadLook();
    ClearPoseHistory();
    for (std::int32_t& e : mSlotObjEnabled)
        e = 1;
    RespondToCollision();
    const int chapter = SceneManager::GetChapter();
    chapterFlagA = chapter >= kChapterFlagAFirst && chapter <= kChapterFlagLast ? 1 : 0;
    chapterFlagB = chapter >= kChapterFlagBFirst && chapter <= kChapterFlagLast ? 1 : 0;
    if (cModelNode* bone = GetBone(kFlaggedBone))
        bone->flags |= kFlaggedBoneFlag;
    return 1;
}

// The children, made once after set-up: the form objects, the summoned
// bodies, the effect objects, the echo doubles, the barriers, the
// assistants and the props of the special attacks. A child that is not
// created stays null. (Weapons and accessory objects come with their own steps.)
void pl0000::CreateChildren()
{
    const bool second = IsSecondCostumeGroup(objId);
    mFormObj[0] = CreateChild(second ? 0x10005 : 0x10001, nullptr);
    mFormObj[1] = CreateChild(second ? 0x10006 : 0x10002, nullptr);
    for (cObj* o : mFormObj)
        if (o != nullptr)
            o->Position() = Position();
    for (int i = 0; i < kSummonedBodies; ++i)
        summoned[i] = CreateChild(i == 0 ? (second ? 0x10007 : 0x10003) : (second ? 0x10008 : 0x10004), nullptr);
    InitWeapons();
    CreateAccessoryObjects();
    static constexpr std::uint32_t kEffectObjects[kEffectObjs] = {0x60005, 0x60014, 0x6001f};
    for (int i = 0; i < kEffectObjs; ++i)
        effectObj[i] = CreateChild(kEffectObjects[i], nullptr);
    // The delayed clones, 15 and 30 frames behind.
    for (int i = 0; i < 2; ++i) {
        cObj*& o = mEchoDouble[i];
        o = CreateChild(0x60010, nullptr);
        if (et0010* clone = AsEt0010(o))
            clone->SetDelay(i == 0 ? 15 : 30);
        if (o != nullptr && SetupEchoDouble(o) == 0 && AsEt0010(o) != nullptr)
            o = nullptr;
    }
    for (cObj*& o : mEt0022Pair)
        o = CreateChild(0x60022, nullptr);
    for (cObj*& o : assistant)
        o = CreateChild(0x60001, nullptr);
    CreatePropPools();
    for (int i = 0; i < kHelpers; ++i) {
        ObjSpawnInfo spawn;
        spawn.variant = i;
        mAssistantObjs[i] = CreateChild(0x60020, &spawn);
    }
    mPartner = nullptr;
    mCompanionPart = nullptr;
    mCompanionMode = 0;
    AttachCostumePart(0, 1);
}

cObj* pl0000::CreateChild(std::uint32_t id, const ObjSpawnInfo* spawn)
{
    return ObjManager::Create(id, spawn, ObjManager::kCategoryAsTable);
}

// Objects retiring on different workers in one frame forget themselves
// at once: the walk over the references is one at a time.
namespace {
std::mutex gForgetLock;
} // namespace

void pl0000::ForgetObject(const cObj* object)
{
    if (object == nullptr)
        return;
    const std::lock_guard<std::mutex> hold(gForgetLock);
    VisitObjectRefs([object](cObj*& o) {
        if (o == object)
            o = nullptr;
    });
    // Carried by it: stay where it held us (its bones are still there).
    if (GetAttachParent() == object)
        Detach(1);
}

int pl0000::ActiveEchoes() const
{
    int count = 0;
    for (cObj* slot : mEchoDouble)
        if (slot != nullptr && CompanionActivity(slot) > 0)
            ++count;
    return count;
}

void pl0000::ReleaseAttachedObjects()
{
    ForEachAttached([](cObj*& o) {
        if (o != nullptr) {
            o->Deactivate();
            o->Retire();
            o = nullptr;
        }
    });
}

void pl0000::Release()
{
    if (PairedPropWords() == &pairedPropWords)
        SetPairedPropWords(nullptr);
    // Weapons outliving the player run at their own scale.
    if (!IsSecondary())
        gPlayerRecord.motionSpeed.store(1.0f, std::memory_order_relaxed);
    ResetPlayerState();
    EndSlowState(0);
    ReleaseAttachedObjects();
    auto drop = [](cObj*& o) {
        if (o != nullptr) {
            o->Retire();
            o = nullptr;
        }
    };
    drop(mCompanionPart);
    for (auto& set : mWeaponObj)
        for (cObj*& o : set)
            drop(o);
    for (cObj*& o : mSetObj)
        drop(o);
    for (cObj*& o : mSlotObj)
        drop(o);
    for (std::uint32_t& id : mBaseEffectId) {
        if (id != kNoEffectBank)
            EspManager::ReleaseBank(id, 0);
        id = kNoEffectBank;
    }
    cEnemyObj::Release();
    if (!IsSecondary() && gPlayer == this) {
        gPlayer = nullptr;
        SceneManager::SetPlayerObject(nullptr);
    }
    RemovePlayerProgressView(*this);
}

void pl0000::UpdatePlayerMatrices()
{
    UpdateMatrices();
    SnapshotWorld();
}

void pl0000::SnapshotWorld()
{
    mPrevWorld[0] = RotationMatrix();
    mPrevWorld[1] = InverseRotationMatrix();
    mSurfaceGravity = mSurfaceGravityCap = 1.0f;
}

void* pl0000::GetAttachPoint(int index)
{
    if (index >= 0 && index < kAttachCloths)
        return &mCloth[index];
    if (index >= kAttachCompanionFirst && index <= kAttachCompanionLast && mCompanionPart != nullptr)
        return CompanionAttachPoint(mCompanionPart, index - kAttachCompanionFirst);
    return nullptr;
}

void pl0000::ClearPoseHistory()
{
    mPoseHistoryIndex = 0;
    std::memset(static_cast<void*>(mPoseHistory), 0, sizeof(mPoseHistory));
    std::memset(static_cast<void*>(costumePoseHistory), 0, sizeof(costumePoseHistory));
}

void pl0000::RecordPose()
{
    mPoseHistoryIndex = mPoseHistoryIndex + 1 >= kPoseFrames ? 0 : mPoseHistoryIndex + 1;
    cPoseFrame& f = mPoseHistory[mPoseHistoryIndex];
    const int bones = GetBoneCount();
    for (int i = 0; i < bones; ++i) {
        const int id = GetBoneIdAt(i);
        if (id >= 0 && id < kPoseBones)
            f.bones[id] = GetBoneAt(i)->world;
        else if (mCostumeId == static_cast<std::int32_t>(kCostumeWithOwnMotion) && id >= kCostumeBoneFirst &&
                 id < kCostumeBoneFirst + kCostumeBones)
            costumePoseHistory[mPoseHistoryIndex][id - kCostumeBoneFirst] = GetBoneAt(i)->world;
    }
    f.root = Root().world;
}

void pl0000::CopyPoseHistory(cModel* model, int framesAgo) const
{
    if (model == nullptr || framesAgo < 0)
        return;
    int entry = mPoseHistoryIndex - framesAgo;
    if (entry < 0)
        entry += kPoseFrames;
    if (entry < 0 || entry >= kPoseFrames)
        return;
    const cPoseFrame& f = mPoseHistory[entry];
    const bool costumeBones = mCostumeId == static_cast<std::int32_t>(kCostumeWithOwnMotion);
    const int bones = model->GetBoneCount();
    for (int i = 0; i < bones; ++i) {
        const int id = model->GetBoneIdAt(i);
        if (id >= 0 && id < kPoseBones)
            model->GetBoneAt(i)->world = f.bones[id];
        else if (costumeBones && id >= kCostumeBoneFirst && id < kCostumeBoneFirst + kCostumeBones)
            model->GetBoneAt(i)->world = costumePoseHistory[entry][id - kCostumeBoneFirst];
    }
    model->Root().world = f.root;
    if (auto* object = dynamic_cast<cObj*>(model))
        object->centre = D3DXVECTOR4(f.root._41, f.root._42, f.root._43, 1.0f);
}
