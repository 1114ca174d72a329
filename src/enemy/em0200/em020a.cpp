// em020a, the catcher of em0200's core: it rests (inactive), bites with the
// core's beam sweep and lunges (its sequences' windows, type 363) and plays
// the struggle's three motions; the core commands it by number.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "hit/cAtHit.h"
#include "obj/FamilyBody.h"
#include "obj/ObjCommandQueue.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"

namespace em020aCatch {

constexpr AttackKindRow kWindowRows[] = {{em020a::kBiteType, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};

const MotionNames& Names()
{
    static const MotionNames names("em020a.dat", "em020a", "em020a");
    return names;
}

// The bites 1-3: motion and its sequence 0.
constexpr int kBites[3] = {0x041, 0x042, 0x04b};

} // namespace em020aCatch

namespace ct = em020aCatch;
namespace sh = em0200Shared;

constinit const em020a::Handler em020a::ActionCheckTable[kActionCount] = {
    &em020a::CheckNone, &em020a::CheckNone, &em020a::CheckNone, &em020a::CheckNone, &em020a::CheckNone};
// Indexed by action number: 0 rests, 1-3 share ActBite, which picks the motion from the action,
// and 4 is the struggle.
constinit const em020a::Handler em020a::ActionExecTable[kActionCount] = {
    &em020a::ActRest, &em020a::ActBite, &em020a::ActBite, &em020a::ActBite, &em020a::ActStruggle};

em020a::em020a(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    // Identity stands in until PreUpdate first finds a parent to copy from.
    D3DXMatrixIdentity(&parentMatrix);
}

// em020a::Init. In: the pack "em020a.dat". Out: at rest on channel 2, no
// catch; 0 when its model or motion layers do not load.
int em020a::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em020a", "em020a.dat\\em020a.wmb", "em020a.dat\\em020a.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetAllBoneFlags(1);
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    flags.fetch_and(~kFlagTargetable);
    SetAction(kModeNormal, 0, 0, 0);
    awake = 0;
    caught.store(0, std::memory_order_relaxed);
    D3DXMatrixIdentity(&parentMatrix);
    return 1;
}

// Turns a command number into an action and its starting step. 1-3 are the bites and 4 the
// struggle from its start; 5 and 6 enter the same struggle action at steps 2 and 4, which play its
// two endings. Any other number, negatives included, means rest.
void em020a::CommandTarget(int n, int* action, int* st)
{
    *st = 0;
    if (n >= 1 && n <= 4) {
        *action = n;
    } else if (n == 5 || n == 6) {
        *action = 4;
        *st = n == 5 ? 2 : 4;
    } else {
        *action = 0;
    }
}

// There is no test for the action already running, so repeating a number restarts it from its
// first step. Numbers that fall back to rest are counted as well.
void em020a::Command(int n)
{
    int a = 0, s = 0;
    CommandTarget(n, &a, &s);
    SetAction(kModeNormal, a, s, 0);
    ++commands;
}

void em020a::PreUpdate()
{
    if (sh::Frozen())
        return;
    // Copied ahead of the Update phase; without a parent the last matrix is kept.
    if (cGameObj* parent = link.Parent())
        parentMatrix = parent->RotationMatrix();
}

// A negative k asks for the motion without a sequence; a sequence that is not found has the same
// result. Returns 0 only when the motion itself is missing, and then starts nothing.
int em020a::PlayNumber(int number, int k)
{
    const MotFile m = ct::Names().FindMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    const void* seq = k >= 0 ? ct::Names().FindSequence(number, k, &size) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, 0.0f, 0.0f, timeScale, 0, 0);
    else
        motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
    return 1;
}

void em020a::RunActions()
{
    ObjActionTable<em020a, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

void em020a::ActRest()
{
    // Update sets awake before running the actions, so it has to be cleared on every resting
    // frame; PostUpdate then switches the object off.
    awake = 0;
    if (step == 0) {
        PlayNumber(0x001, -1);
        step = 1;
    }
    motion.Update();
}

void em020a::ActBite()
{
    attacking = 1;
    if (step == 0) {
        // Actions 1-3 give indexes 0-2. The unsigned cast sends anything outside that, such as
        // action 0 giving -1, to the first bite.
        PlayNumber(ct::kBites[static_cast<unsigned>(action - 1) < 3u ? action - 1 : 0], 0);
        // Each bite starts with no catch, so the result of an earlier bite cannot be read as its
        // own.
        caught.store(0, std::memory_order_release);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, 0, 0, 0);
}

void em020a::ActStruggle()
{
    if (step == 0) {
        PlayNumber(0x043, -1);
        const MotFile layer = ct::Names().FindMotion(0x044);
        struggleLayer = layer ? motion.AddLayer(layer, 0.0f, 0) : nullptr;
        struggleWeight = 0.0f;
        step = 1;
    }
    // Step 1 has no exit of its own: the base motion and its weighted layer go on until a command
    // moves the step to 2 or 4.
    if (step == 1) {
        sh::StepStruggleLayer(struggleLayer, &struggleWeight);
        motion.Update();
        return;
    }
    // Step 2 plays 0x045 and step 4 plays 0x046. The increment moves them to 3 or 5, so the motion
    // starts once and the code below waits for its end before going to rest.
    if (step == 2 || step == 4) {
        struggleLayer = nullptr;
        PlayNumber(step == 2 ? 0x045 : 0x046, -1);
        ++step;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, 0, 0, 0);
}

void em020a::Update()
{
    if (sh::Frozen())
        return;
    // Draining first means a commanded action already runs in this Update. Command numbers other
    // than the two handled here are dropped.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& a = static_cast<em020a&>(target);
            if (c.command == kCommandNumber)
                a.Command(c.value);
            else if (c.command == kCommandCaught)
                a.caught.store(c.value, std::memory_order_release);
        },
        nullptr);
    timeScale = timeScaleHandle.GetScale();
    if (cGameObj* parent = link.Parent())
        timeScale = parent->GetTimeScale();
    motion.SetSpeed(timeScale);
    // Both are defaults for the frame, which the handlers override: ActRest clears awake, ActBite
    // sets attacking. They must come before RunActions.
    awake = 1;
    attacking = 0;
    // The table's run fires the sequence's frame events.
    RunActions();
}

void em020a::PostUpdate()
{
    if (sh::Frozen())
        return;
    link.Follow(*this);
    UpdateMatrices();
    // The parent's active state is copied first and the awake test comes after it, so a resting
    // catcher stays off even under an active parent.
    if (cGameObj* parent = link.Parent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        if (GetFlag2Switch() != parent->GetFlag2Switch())
            SetMeshFlag2(parent->GetFlag2Switch());
    }
    if (awake == 0)
        Deactivate();
    UpdateAttackVolumes();
}

int em020a::UpdateAttackVolumes()
{
    const cSeqAttackFrame frame{0, 0.0f, -1, false, false};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, ct::kWindowKinds, frame,
                                 [this](int i) -> cAtHit& { return attackVolume(i); });
}

em020a* AsEm020a(cObj* object)
{
    // The id test comes first, so dynamic_cast runs only on objects that carry this class's id.
    return object != nullptr && object->objId == em020a::kId ? dynamic_cast<em020a*>(object) : nullptr;
}
