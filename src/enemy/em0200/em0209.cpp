// em0209, em0200's flyers: a pair per spawn, one flight of the motion's
// root path each (spawn word B), the first striking after a 20-frame wait,
// the second flattened and harmless, both vanishing at the flight's end or
// on the owner's scripted frames.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/FamilyBody.h"
#include "obj/ObjActionTable.h"
#include "obj/RetireAfter.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"

#include <atomic>

namespace em0209Fly {

constexpr char kBank[] = "em0209.dat\\em0209.eff";
constexpr char kBankName[] = "em0209";
constexpr AttackKindRow kWindowRows[] = {{em0209::kAttackType, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr float kFlatScale = 0.3f;
constexpr int kScrollMeshes[4] = {0, 1, 4, 5};
constexpr float kScrollRate = 0.05f;
std::atomic<bool> gBankReported{false};

const MotionNames& Names()
{
    static const MotionNames names("em0209.dat", "em0209", "em0209");
    return names;
}

} // namespace em0209Fly

namespace fl = em0209Fly;
namespace sh = em0200Shared;

// Indexed by action number. The eleven flights share one handler, which reads the action again to
// choose its motion; the last slot is the vanishing.
constinit const em0209::Handler em0209::ActionExecTable[kActionCount] = {
    &em0209::ActFlight, &em0209::ActFlight, &em0209::ActFlight, &em0209::ActFlight,
    &em0209::ActFlight, &em0209::ActFlight, &em0209::ActFlight, &em0209::ActFlight,
    &em0209::ActFlight, &em0209::ActFlight, &em0209::ActFlight, &em0209::ActVanish,
};

em0209::em0209(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cSpawnedEnemy>(cls, storage)
{
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// Splits spawn word B into an action and a parameter. 1-4 are action 0 with that parameter, 5-9
// action 1 with 0-4, 10 and 11 actions 2 and 3, 12-26 three groups of five for actions 4-6, and
// 27-30 actions 7-10. For example 19 gives 7 / 5 = 1 and 7 % 5 = 2, so action 5 with parameter 2.
// Zero and numbers above 30 give action 0, parameter 0.
void em0209::FlightOf(std::uint32_t b, int* action, int* param)
{
    *action = 0;
    *param = 0;
    if (b >= 1 && b <= 4) {
        *param = static_cast<int>(b);
    } else if (b >= 5 && b <= 9) {
        *action = 1, *param = static_cast<int>(b) - 5;
    } else if (b == 10 || b == 11) {
        *action = static_cast<int>(b) - 8;
    } else if (b >= 12 && b <= 26) {
        *action = 4 + static_cast<int>(b - 12) / 5;
        *param = static_cast<int>(b - 12) % 5;
    } else if (b >= 27 && b <= 30) {
        *action = 7 + static_cast<int>(b) - 27;
    }
}

// Turns an action and parameter into a motion number, a mirror flag and whether the flight's end
// starts the vanishing. Odd and even partners share motions: action 4 with parameter 2 is 0x00e,
// action 5 with 2 is the same motion mirrored. A parameter outside the listed range takes the
// group's first motion.
em0209::cFlight em0209::FlightMotion(int a, int p)
{
    const bool mirrored = a == 1 || a == 3 || a == 5 || a == 8 || a == 10;
    switch (a) {
    case 0:
    case 1: return {p >= 1 && p <= 4 ? 0x001 + p : 0x001, mirrored, true};
    case 2:
    case 3: return {0x00b, mirrored, true};
    case 4:
    case 5: return {p >= 1 && p <= 3 ? 0x00c + p : 0x00c, mirrored, true};
    case 6: return {p >= 1 && p <= 4 ? 0x006 + p : 0x006, false, false};
    case 7:
    case 8: return {0x010, mirrored, true};
    case 9:
    case 10: return {0x011, mirrored, true};
    default: return {0x001, false, true};
    }
}

// em0209::Init. In: the pack "em0209.dat" and its bank. Out: its flight by
// spawn word B, the first of a pair waiting 20 frames; 0 when the model
// does not load.
int em0209::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0209", "em0209.dat\\em0209.wmb", "em0209.dat\\em0209.wtb") == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fl::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fl::kBankName, bank, bankSize);
    // The flag is shared by all flyers and exchange returns its old value, so only the first one
    // to find the bank absent prints the message.
    if (EspManager::HasBank(kOwner) == 0 && !fl::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0209] %s is not registered: its effects do not show\n", fl::kBank);
    timeScale = timeScaleHandle.SetChannel(2);
    // Advancing one motion here gives the model a pose before its flight starts; a waiting flyer's
    // Update returns before it reaches the actions.
    if (const MotFile m = fl::Names().FindMotion(0x005)) {
        motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
        motion.Update();
    }
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(1);
    int a = 0, p = 0;
    FlightOf(spawnWordB, &a, &p);
    SetAction(kModeNormal, a, 0, p);
    startDelay = spawnWordA == 1 ? 0.0f : kStartDelay;
    vanishing = 0;
    SetMeshFlag40(0);
    SetMeshFlag10(1);
    return 1;
}

void em0209::Release()
{
    // The bank release at the end pairs with the RegisterBank call in Init.
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// Returns 1 when this flyer is retired and the caller must stop. A zero from UpdateOwnerLink is
// not enough by itself: IsRetired is asked again, because the link update may have retired the
// object.
int em0209::OwnerRetired()
{
    if (IsRetired())
        return 1;
    if (UpdateOwnerLink(1.0f) != 0)
        return 0;
    return IsRetired() ? 1 : 0;
}

void em0209::PreUpdate()
{
    OwnerRetired();
}

void em0209::RunActions()
{
    // One column: the table's entry, then the sequence's frame events.
    ObjActionTable<em0209, kActionCount>::Run(*this, ActionExecTable);
}

void em0209::Update()
{
    if (OwnerRetired() != 0 || sh::Frozen())
        return;
    timeScale = timeScaleHandle.GetScale();
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    // The owner's scripted frames (its Update ran before this category's).
    if (action != kActVanish)
        if (const em0200* boss = AsEm0200(Owner()); boss != nullptr && boss->scriptedFrame != 0) {
            // Clearing the delay lets a flyer that is still waiting reach ActVanish in this same
            // Update. The check on the action above keeps the vanishing from being restarted at
            // step 0 on each scripted frame.
            startDelay = 0.0f;
            SetAction(kModeNormal, kActVanish, 0, 0);
        }
    // Switched on every frame; the wait in PostUpdate and ActVanish switch it off again later in
    // the frame.
    Activate();
    if (startDelay > 0.0f)
        return;
    RunActions();
    // Applied after the actions have advanced the motion, so the flattening is the last write to
    // the root's scale in this Update. Only x and y change; the length along z stays.
    if (spawnWordA == 1)
        if (cModelNode* root = GetBone(0)) {
            root->scale.x = fl::kFlatScale;
            root->scale.y = fl::kFlatScale;
        }
}

void em0209::PostUpdate()
{
    if (OwnerRetired() != 0 || sh::Frozen())
        return;
    // The delay counts down by the time scale, so slowed time lengthens the wait. Returning here
    // also skips the attachment, matrices and attack volumes.
    if (startDelay > 0.0f) {
        startDelay -= timeScale;
        Deactivate();
        return;
    }
    UpdateAttach();
    UpdateMatrices();
    UpdateAttackVolumes();
    for (int n : fl::kScrollMeshes)
        if (cModelMesh* mesh = GetMesh(n))
            if (const float* uv = mesh->GetUvScroll()) {
                // At time scale 1 this is a full texture loop every 20 frames.
                float v = uv[1] - timeScale * fl::kScrollRate;
                if (v < 0.0f)
                    v += 1.0f;
                mesh->SetUvScroll(uv[0], v);
            }
}

int em0209::UpdateAttackVolumes()
{
    // The second of a pair and a vanishing flyer never strike.
    const cSeqAttackFrame frame{0, 0.0f, -1, false, vanishing != 0 || spawnWordA == 1};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fl::kWindowKinds, frame,
                                 [this](int i) -> cAtHit& { return attackVolume(i); });
}

void em0209::ActFlight()
{
    // Worked out again each frame, not just at step 0, because the end test below needs
    // vanishAtEnd.
    const cFlight f = FlightMotion(action, static_cast<int>(parameter));
    if (step == 0) {
        flightNumber = f.number;
        if (const MotFile m = fl::Names().FindMotion(f.number)) {
            std::uint32_t size = 0;
            const void* seq = fl::Names().FindSequence(f.number, 0, &size);
            // The sequence carries the frame events and attack windows; without one the flight
            // still plays as a plain motion.
            if (seq != nullptr)
                motion.PlaySeq(m, seq, size, 0.0f, 0.0f, timeScale, f.mirrored ? 2u : 0u, 0);
            else
                motion.Play(m, 0.0f, 0.0f, timeScale, f.mirrored ? 2u : 0u, 0);
        }
        EspManager::CallEffectOnObject(kOwner, 0, &timeScaleHandle, this, 0, this, 0);
        step = 1;
    }
    // The result is held until the root motion has been applied, so the last frame's movement is
    // not lost. Action 6 does not vanish at its end and stays in this handler until the owner's
    // scripted frames remove it.
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended && f.vanishAtEnd)
        SetAction(kModeNormal, kActVanish, 0, 0);
}

void em0209::ActVanish()
{
    // Overrides the scale that Update has just set, so the vanishing runs at normal speed even
    // when the flyer was slowed.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    vanishing = 1;
    if (step == 0) {
        motion.sounds.StopAll();
        EspManager::EndByKey(60.0f, 0, this, 0);
        retireLeft = kVanishFrames;
        step = 1;
    }
    Deactivate();
    // The countdown follows global channel 2 instead of the scale forced to 1 above. ReturnTrue is
    // called only once the countdown has run out.
    if (RetireAfter::Tick(retireLeft, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0)
        RetireAfter::Finish(*this);
}
