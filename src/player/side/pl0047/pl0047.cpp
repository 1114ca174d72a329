// pl0047 and its cape pl0048: load, children, the two actions, the frame,
// cloth and release.

#include "player/side/pl0047/pl0047.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "obj/ObjManager.h"
#include "player/side/SidePackFiles.h"
#include "prop/FigureProps.h"

#include <atomic>

namespace {

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u;
constexpr float kClothWeight = 0.5f;
constexpr int kHeldBone = 12, kPerformBone = 18, kCapeBone = 0;
// Frames of the performance's 004 motion at which ExecPerformance calls effect 1.
constexpr float kEffectFrames[] = {23.0f, 53.0f};

std::atomic<bool> gModelReported{false}, gCapeReported{false}, gBankReported{false};

// Shared by the cape and the figure: the accessor is a plain function pointer with the object
// passed as a void pointer, and bones is the model the cloth hangs on. It fills indices 0 to 2 and
// uses the result unchecked, so both classes must have at least three cloths.
void LoadClothSet(cCloth* (*cloth)(const void*, int), const void* self, const char* pack, const char* prefix,
                  cModel* bones)
{
    for (int k = 0; k < 3; ++k) {
        cCloth* c = cloth(self, k);
        // The two files are independent; a cloth lacking either one still loads the other.
        if (const cSidePackFile clp = SidePackFiles::FindCloth(pack, prefix, 0, k, "clp"); clp.Found())
            c->LoadClp(clp.data, clp.size, bones, bones, kClothWeight);
        if (const cSidePackFile clh = SidePackFiles::FindCloth(pack, prefix, 0, k, "clh"); clh.Found())
            c->LoadClh(clh.data, clh.size, bones);
    }
}

} // namespace

// ---- pl0048

cCloth* pl0048::Cloth(int i) const
{
    // An index outside the range gives null instead of reaching Member.
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

int pl0048::Init()
{
    if (LoadOwnModel() == 0) {
        if (!gCapeReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0048] its model does not load: no cape is made\n");
        return 0;
    }
    timeScale = timeScaleHandle.SetChannel(3);
    // Room for one link is reserved first, and the next line fills it.
    AllocBoneLinks(1, ObjManager::Heap().GetHeap());
    AddBoneLink(3, 3, nullptr);
    UpdateMatrices();
    return 1;
}

void pl0048::LoadCloth(cGameObj* wearer)
{
    if (wearer == nullptr)
        return;
    // The bones are the wearer's, not the cape's own, so this waits until the wearer is known and
    // cannot be part of Init.
    LoadClothSet([](const void* o, int k) { return static_cast<const pl0048*>(o)->Cloth(k); }, this, "pl0048",
                 "es000a", wearer);
}

// pl0048::PostUpdate: the wearer's bone, the linked bone, and the wearer's
// active state.
void pl0048::PostUpdate()
{
    timeScale = timeScaleHandle.GetScale();
    // Order matters: the attachment places the cape, the matrices follow from that place, and the
    // bone link is applied to finished matrices.
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
    if (cGameObj* parent = GetAttachParent()) {
        // Any active value other than 1 deactivates the cape; without a parent its state is left
        // alone.
        if (parent->IsActive() == 1)
            Activate();
        else
            Deactivate();
    }
}

void pl0048::UpdateCloth()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(timeScale);
}

// Hidden by a cut-scene: the cloths start from the bones at their next step.
void pl0048::EventHide()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->resetRequest = 1;
}

// ---- pl0047

pl0047::pl0047(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // The first collision query is the body sweep and the next two are the probes; Init starts all
    // three.
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    probes_[0] = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    probes_[1] = static_cast<cColck*>(Member(ObjMem::Colck, 2));
}

cCloth* pl0047::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

// Starts a motion for the action steps. The end mark and the remembered frame are reset even if
// the motion is missing, so a step waiting on motionEnded does not act on the previous motion's
// end.
bool pl0047::Play(const char* name, float blend)
{
    static std::atomic<bool> reported{false};
    motionEnded = 0;
    previousFrame = 0.0f;
    // A time scale of 0 or less is replaced by 1: 0.5 starts the motion at half speed, 0 starts it
    // at full speed.
    if (SidePackFiles::PlayMotion(motion, name, nullptr, blend, 0.0f, timeScale > 0.0f ? timeScale : 1.0f, 0))
        return true;
    // The mark is shared by all figures and names, so the first missing motion is the one
    // reported.
    if (!reported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[pl0047] no motion %s\n", name);
    return false;
}

void pl0047::Effect(int n)
{
    ++effectCalls;
    EspManager::CallEffectOnObject(kBankOwner, n, &timeScaleHandle, this, static_cast<int>(0x80000000u), this, 0);
}

// pl0047::Init. Out: the model, expressions, bank (labelled "pl00700"),
// cloths and queries; at the scene's origin (its motions place it); the
// performance for placement parameter 1, else the idle; 0 without the
// model.
int pl0047::Init()
{
    if (!SidePackFiles::LoadModelWithExpressions(*this, "pl0047")) {
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0047] pl0047.dat\\pl0047.wmb does not load: no figure is made\n");
        return 0;
    }
    if (const cSidePackFile eff = SidePackFiles::Find("pl0047", "pl0047.eff"); eff.Found()) {
        EspManager::RegisterBank(kBankOwner, "pl00700", eff.data, eff.size);
        // Remembers whether the bank is really there; Release gives it back on this value.
        bankRegistered = EspManager::HasBank(kBankOwner);
        if (bankRegistered == 0 && !gBankReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0047] pl0047.dat\\pl0047.eff does not register: the figure has no effects\n");
    }
    // The figure's cloths hang on its own bones, unlike the cape's.
    LoadClothSet([](const void* o, int k) { return static_cast<const pl0047*>(o)->Cloth(k); }, this, "pl0047",
                 "es0003", this);
    cape.Set(nullptr);
    UpdateMatrices();
    sweep_->BeginAttackSweep(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 0.3f, -1, &colOwner, 0, 2);
    for (cColck* p : probes_)
        p->BeginOwnerQuery(&colOwner, 0, 0);
    timeScale = timeScaleHandle.SetChannel(2);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    groundFlag = 1;
    SetMeshFlag2(1);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Step 0 of either action starts the same motion again; playing it here lets the Update below
    // pose the figure before its first frame.
    if (spawnWordA == 1) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        Play("pl0047.dat\\pl0047_002.mot", 0.0f);
        SetAction(kModeNormal, kPerformance, 0, 0);
    } else {
        Play("pl0047.dat\\pl0047_000.mot", 0.0f);
        SetAction(kModeNormal, kIdleLoop, 0, 0);
    }
    motion.Update();
    return 1;
}

void pl0047::CreateChildren()
{
    // Children are optional: a failed creation or another class gives null, the reference is set
    // to that, and the figure goes on without it.
    auto* c = dynamic_cast<pl0048*>(ObjManager::Create(pl0048::kId, nullptr, ObjManager::kCategoryAsTable));
    cape.Set(c);
    if (c != nullptr) {
        c->AttachToBone(this, kCapeBone);
        c->LoadCloth(this);
        c->SetMeshFlag40000On();
        SetMeshFlag40000On();
    }
    auto* p = dynamic_cast<cGameObj*>(ObjManager::Create(kEs0022, nullptr, ObjManager::kCategoryAsTable));
    heldProp.Set(p);
    if (p != nullptr) {
        p->AttachToBone(this, kHeldBone);
        p->SetMeshFlag40000On();
    }
    // The hand prop is made later, in step 0 of the performance, so the idle figure has none.
    handProp.Set(nullptr);
    cGameObj::SetMeshFlag10(1);
}

void pl0047::Update()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    moveSwitch = 1;
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    previousPosition = Position();
    Dispatch();
    // Restored after the action, so a value an action sets lasts no longer than that update.
    gravity = 0.01f;
}

// Above 1 (and negative) runs action 0; both checks are empty.
void pl0047::Dispatch()
{
    Actions::Run(*this, kExec);
}

void pl0047::PostUpdate()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    groundFlag = 0;
    UpdateMatrices();
    boneCtrls.Update();
    expression.Update();
}

const pl0047::Actions::Handler pl0047::kExec[kActions] = {&pl0047::ExecIdleLoop, &pl0047::ExecPerformance};

// Step 0 starts the idle motion, step 1 waits for its end and draws whether to repeat it or go on,
// step 2 starts the second motion and step 3 waits for that to end before returning to 0. Step 2
// is handled below the switch so that the new motion starts in the same update as the draw.
void pl0047::ExecIdleLoop()
{
    moveSwitch = 0;
    switch (step) {
    case 0:
        Play("pl0047.dat\\pl0047_000.mot", 3.0f);
        // Puts the held prop back to state 0 after the second motion has set it to 1.
        es0022::SetState(heldProp.Get(), 0);
        step = 1;
        break;
    case 1:
        if (motionEnded != 0) {
            if (TakesSecondMotion(random.RangeFloat(0.0f, 1.0f)))
                step = 2;
            else
                Play("pl0047.dat\\pl0047_000.mot", 3.0f);
        }
        break;
    case 3:
        if (motionEnded != 0)
            step = 0;
        break;
    default:
        break;
    }
    if (step == 2) {
        Play("pl0047.dat\\pl0047_001.mot", 3.0f);
        es0022::SetState(heldProp.Get(), 1);
        ++secondMotions;
        step = 3;
    }
    // The result is read by the next update's step, after this one has finished.
    motionEnded = motion.Update();
}

// Deactivates and retires the child if it still exists, then clears the reference, so a second
// call on it does nothing.
void pl0047::RetireChild(cObjRef& r)
{
    if (cObj* o = r.Get()) {
        o->Deactivate();
        o->Retire();
    }
    r.Set(nullptr);
}

// Step 0 is the opening; after it steps 2 to 5 repeat: motion 003 starts, a random pause runs,
// motion 004 starts and its end leads back to 2. Steps 2 and 4 sit below the switch so that a wait
// ending above starts the next motion in the same update.
void pl0047::ExecPerformance()
{
    // Update sets this flag on each unpaused pass before the action, so it has to be cleared here
    // again each time.
    flags.fetch_and(~kFlagBackground);
    moveSwitch = 0;
    SetAlpha(1.0f);
    switch (step) {
    case 0: {
        Play("pl0047.dat\\pl0047_002.mot", 0.0f);
        Effect(0);
        if (auto* held = dynamic_cast<cGameObj*>(heldProp.Get())) {
            // The held prop moves from bone 12 to bone 18, which frees bone 12 for the hand prop
            // made next.
            held->AttachToBone(this, kPerformBone);
            es0022::SetState(held, 2);
        }
        auto* hand = dynamic_cast<cGameObj*>(ObjManager::Create(kEs0050, nullptr, ObjManager::kCategoryAsTable));
        handProp.Set(hand);
        if (hand != nullptr) {
            hand->AttachToBone(this, kHeldBone);
            hand->SetMeshFlag40000On();
            es0050::SetState(hand, 0);
        }
        // The opening motion starts without a blend, so the pose can jump; the cloths are told to
        // restart from the bones instead of being dragged across.
        EventHide();
        step = 1;
        break;
    }
    case 1:
        if (motionEnded != 0)
            step = 2;
        break;
    case 3:
        // The pause runs in scaled time: at a time scale of 0.5, 60 frames of pause take 120
        // updates.
        timerA -= timeScale;
        if (timerA <= 0.0f)
            step = 4;
        break;
    case 5:
        if (motionEnded != 0) {
            step = 2;
        } else {
            for (float at : kEffectFrames)
                if (Crossed(previousFrame, motion.GetFrame(), at))
                    Effect(1);
        }
        break;
    default:
        break;
    }
    if (step == 2) {
        Play("pl0047.dat\\pl0047_003.mot", 0.0f);
        es0022::SetState(heldProp.Get(), 3);
        // Ends the opening's hand prop; on later rounds the reference is already empty and this
        // does nothing.
        RetireChild(handProp);
        timerA = PauseFrames(random.RangeFloat(0.0f, 1.0f));
        step = 3;
    } else if (step == 4) {
        Play("pl0047.dat\\pl0047_004.mot", 3.0f);
        es0022::SetState(heldProp.Get(), 4);
        step = 5;
    }
    // Must be taken before motion.Update, or the two frames compared in step 5 would be equal and
    // no effect frame would be crossed.
    previousFrame = motion.GetFrame();
    motionEnded = motion.Update();
}

void pl0047::UpdateCloth()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(timeScale);
}

void pl0047::EventHide()
{
    // The cape has cloths of its own, so the request is passed on to it as well as made here.
    if (auto* c = dynamic_cast<cGameObj*>(cape.Get()))
        c->EventHide();
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->resetRequest = 1;
}

void pl0047::Disable()
{
    // Children that no longer exist are skipped, and the figure itself is disabled last.
    for (cObjRef* r : {&cape, &heldProp, &handProp})
        if (cObj* o = r->Get())
            o->Disable();
    cEnemyObj::Disable();
}

void pl0047::Enable()
{
    for (cObjRef* r : {&cape, &heldProp, &handProp})
        if (cObj* o = r->Get())
            o->Enable();
    cEnemyObj::Enable();
}

void pl0047::SetMeshFloatPair(float a, float b)
{
    cEnemyObj::SetMeshFloatPair(a, b);
    for (cObjRef* r : {&cape, &heldProp})
        if (cObj* o = r->Get())
            o->SetMeshFloatPair(a, b);
}

void pl0047::SetSortKeyForced(std::uint32_t v)
{
    cEnemyObj::SetSortKeyForced(v);
    for (cObjRef* r : {&cape, &heldProp})
        if (cObj* o = r->Get())
            o->SetSortKeyForced(v);
}

void pl0047::Release()
{
    // The children are retired first, while this object is still whole, because they are attached
    // to its bones.
    for (cObjRef* r : {&cape, &heldProp, &handProp})
        RetireChild(*r);
    cEnemyObj::Release();
    // Gives the bank back just when Init found it registered; clearing the mark afterwards keeps a
    // second call from releasing it again.
    if (bankRegistered != 0)
        EspManager::ReleaseBank(kBankOwner, 1);
    bankRegistered = 0;
}
