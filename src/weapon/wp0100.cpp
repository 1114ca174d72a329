/*
 * Animates an arm weapon at its holder's command: SetState hands PlayMotion a numbered type, and
 * Update turns it into a motion step, bone flags and a mesh group. PlayMotion sets actionPose,
 * which Update and LookGroup read to tell the action look from the rest look; broken picks the
 * damaged variant of either. PostUpdate belongs after Update, because it applies the mesh group
 * Update selected and then copies the parent's activity. Both do nothing during the enemy pause.
 * Events use their own fixed look and build extra palettes for a list of event numbers.
 */
#include "weapon/wp0100.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/cObjSeqEvents.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

// suffix is the number in the motion's file name; seq tells whether the sequence of the same
// number, ending in _0.seq, is bound with it.
struct cWp0100Motion {
    const char* suffix;
    bool seq;
};

// Types 1-32.
constexpr cWp0100Motion kWp0100Motions[wp0100::kTypes] = {
    {"00b", true},  {"00d", true},  {"03f", false}, {"046", false}, {"141", false}, {"007", true},
    {"079", true},  {"07a", true},  {"110", false}, {"113", false}, {"01e", false}, {"07b", true},
    {"085", false}, {"086", true},  {"087", true},  {"088", true},  {"134", true},  {"850", true},
    {"900", false}, {"901", false}, {"902", false}, {"903", false}, {"904", false}, {"905", false},
    {"907", true},  {"906", false}, {"302", false}, {"303", false}, {"202", false}, {"203", false},
    {"204", false}, {"205", false},
};

// Bone 15 is missing from the run, so FlagPoseBones leaves its flags alone.
constexpr int kWp0100PoseBones[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr int kWp0100PaletteMeshes[] = {1, 2};
constexpr int kWp0100Events[] = {2, 16, 21, 41, 43, 54, 76, 124, 126, 135, 225, 226, 227, 231};
// Both are LookGroup results: 2 is the intact rest look, 0 the intact action look.
constexpr int kRestGroup = 2, kEventGroup = 0;

bool Wp0100Paused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

// The rest motion a type returns to once it ended; -1 none.
int Wp0100RestAfter(int type)
{
    // The results are types for PlayMotion. 0 lies outside 1-32, so it plays motion 000 in the
    // rest pose. Type 7 ends into 6, which has no case here, so the chain stops there.
    switch (type) {
    case 1:
    case 2:
    case 5:
    case 12:
    case 16:
    case 17: return 0;
    case 7:
    case 8: return 6;
    case 10: return 9;
    default: return -1;
    }
}

} // namespace

wp0100* AsWp0100(cObj* object)
{
    return dynamic_cast<wp0100*>(object);
}

cMeshCtrl* wp0100::MeshCtrl() const
{
    return static_cast<cMeshCtrl*>(ObjClassMember(*this, ObjMem::MeshCtrl, 0));
}

// Types count from 1, the table from 0: type 18 reads entry 17 and gives "850" with a sequence.
// Any type outside 1-32 gives "000" and no sequence. withSeq may be null.
const char* wp0100::MotionSuffix(int type, bool* withSeq)
{
    const bool known = type >= 1 && type <= kTypes;
    if (withSeq != nullptr)
        *withSeq = known && kWp0100Motions[type - 1].seq;
    return known ? kWp0100Motions[type - 1].suffix : "000";
}

int wp0100::Init()
{
    if (objId != kId && objId != kIdVariant)
        return 0;
    if (cPlayerWeapon::LoadIdModel(*this, "wp0100") == 0)
        return 0;
    if (objId == kIdVariant)
        SetMeshFlag4(1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    if (cMeshCtrl* c = MeshCtrl()) {
        c->Add(*this, 1, 0);
        c->Add(*this, 2, 2);
        c->Add(*this, 0, 1);
        for (int m = 3; m <= 5; ++m)
            c->Add(*this, m, m);
        // Agrees with broken and actionPose, which are cleared below: LookGroup gives 2 for that
        // pair.
        c->Select(kRestGroup);
    }
    group4Switch = group5Switch = 0;
    SetMeshFlag2(1);
    SetHp(400, -1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    SetAllBoneFlags(1);
    // With both flagged words at 0, the first Update writes the bone flags whichever pose it
    // finds.
    broken = actionPose = motionEnded = restFlagged = actionFlagged = 0;
    return 1;
}

void wp0100::CreateChildren()
{
    // The holder is created before the first motion is asked for, since the motions come from its
    // pack.
    motionHolder.Set(cPlayerWeapon::CreateChild(kHolderId));
    cPlayerWeapon::PlayPackMotionOn(*this, "wp012d.dat\\wp0100_000.mot", nullptr, 0.0f, 1.0f);
    motionEnded = 0;
}

// Starts the motion of a type, blending over kBlend. Type 18 asks for wp0100_850.mot with
// wp0100_850_0.seq; type 3 asks for wp0100_03f.mot and passes no sequence. motionType is kept so
// that Update can find the rest motion once this one ends.
void wp0100::PlayMotion(int type)
{
    bool withSeq = false;
    const char* suffix = MotionSuffix(type, &withSeq);
    char mot[cPlayerWeapon::kPathSize], seq[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, "wp012d.dat\\wp0100_%s.mot", suffix);
    std::snprintf(seq, sizeof seq, "wp012d.dat\\wp0100_%s_0.seq", suffix);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, withSeq ? seq : nullptr, kBlend, timeScale);
    // Types 9 and 10 and the 000 fallback are rest poses; the others are actions. The bone flags
    // and mesh group follow at the next Update.
    actionPose = type == 9 || type == 10 || type < 1 || type > kTypes ? 0 : 1;
    motionType = type;
    motionEnded = 0;
}

// Leaves motionType and actionPose as they were, so when this motion ends Update picks the rest
// motion of the type played before it. The motion is stepped once here, ahead of the next Update.
void wp0100::PlayMotion100()
{
    cPlayerWeapon::PlayPackMotionOn(*this, "wp012d.dat\\wp0100_100.mot", nullptr, 0.0f, timeScale);
    if (motion.GetMotion().IsValid())
        motion.Update();
    motionEnded = 0;
}

// The later tests win. Broken in the rest pose gives 3; with group4Switch also set it gives 4, and
// with group5Switch set it gives 5 whatever the rest says.
int wp0100::LookGroup() const
{
    int group = broken != 0 ? (actionPose != 0 ? 1 : 3) : (actionPose != 0 ? 0 : 2);
    if (group4Switch != 0)
        group = 4;
    if (group5Switch != 0)
        group = 5;
    return group;
}

// The action pose clears kPoseBits on the listed bones and the rest pose sets them; ids the model
// lacks are skipped.
void wp0100::FlagPoseBones(bool action)
{
    for (int id : kWp0100PoseBones)
        if (cModelNode* bone = GetBone(id)) {
            if (action)
                bone->flags &= ~kPoseBits;
            else
                bone->flags |= kPoseBits;
        }
}

void wp0100::Update()
{
    if (Wp0100Paused())
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(GetTimeScale());
    // motionEnded comes from the previous frame's step, so a rest motion starts one frame after
    // the end. This runs before the pose test below because PlayMotion may change actionPose.
    if (motionEnded != 0)
        if (const int rest = Wp0100RestAfter(motionType); rest >= 0)
            PlayMotion(rest);
    // The two flagged words act as a latch: the bones are written once per change of pose, not
    // every frame. Setting one must clear the other, or the next change back would be missed.
    if (actionPose != 0 && actionFlagged == 0) {
        FlagPoseBones(true);
        actionFlagged = 1;
        restFlagged = 0;
    } else if (actionPose == 0 && restFlagged == 0) {
        FlagPoseBones(false);
        restFlagged = 1;
        actionFlagged = 0;
    }
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    if (cMeshCtrl* c = MeshCtrl())
        c->Select(LookGroup());
    // Fired after the motion has stepped, as the events are taken from the step just made.
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
}

void wp0100::PostUpdate()
{
    if (Wp0100Paused())
        return;
    UpdateAttach();
    UpdateMatrices();
    if (const cMeshCtrl* c = MeshCtrl())
        c->Apply();
    // The weapon has no activity of its own while attached: it switches when the parent's state
    // differs, and takes over the parent's flag 2 switch every frame.
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != IsActive()) {
            if (parent->IsActive() != 0)
                Activate();
            else
                Deactivate();
        }
        SetMeshFlag2(parent->GetFlag2Switch());
    }
}

void wp0100::Release()
{
    cPlayerWeapon::DropChild(motionHolder);
    cGameObj::Release();
}

void wp0100::EnterEventMode()
{
    SetEventFlag(true);
    if (cMeshCtrl* c = MeshCtrl())
        c->Select(kEventGroup);
    // Event mode shows the intact action look with matching bone flags, even when broken is set;
    // Update selects by LookGroup again when it next runs.
    FlagPoseBones(true);
    cGameObj::EnterEventMode();
}

void wp0100::LeaveEventMode()
{
    SetEventFlag(false);
    if (cMeshCtrl* c = MeshCtrl())
        c->Select(kRestGroup);
    FlagPoseBones(false);
    cGameObj::LeaveEventMode();
}

// Builds or frees the palettes of meshes 1 and 2. The scene heap is preferred and the default heap
// used when there is none.
void wp0100::BuildPalettes(bool build)
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    for (int m : kWp0100PaletteMeshes)
        if (cModelMesh* mesh = GetMesh(m)) {
            if (build)
                mesh->BuildPalettes(heap);
            else
                mesh->ReleasePalettes();
        }
}

void wp0100::OnEventBegin(int kind)
{
    if (kind == 1)
        return;
    const int number = GetCurrentEventNumber();
    for (int e : kWp0100Events)
        if (e == number) {
            BuildPalettes(true);
            return;
        }
}

// Neither the kind nor the event number is tested, so this also runs after events for which
// OnEventBegin built nothing.
void wp0100::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    BuildPalettes(false);
}

// A null object is ignored entirely. An object of another class plays nothing, but the call is
// still passed to Note.
void wp0100::SetState(cGameObj* armour, int state)
{
    if (armour == nullptr)
        return;
    if (wp0100* w = AsWp0100(armour))
        w->PlayMotion(state);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::SetState, armour, state, nullptr);
}

void wp0100::MarkBroken(cGameObj* armour)
{
    if (armour == nullptr)
        return;
    if (wp0100* w = AsWp0100(armour))
        w->SetBroken();
    EnemyWeaponCalls::Note(eEnemyWeaponOp::MarkBroken, armour, 0, nullptr);
}

// which counts from 1, so 2 sets cutMarks[1]. Other values leave both marks alone but are still
// noted.
void wp0100::SetCutMark(cGameObj* armour, int which)
{
    if (armour == nullptr)
        return;
    if (wp0100* w = AsWp0100(armour); w != nullptr && (which == 1 || which == 2))
        w->cutMarks[which - 1] = 1;
    EnemyWeaponCalls::Note(eEnemyWeaponOp::CutMark, armour, which, nullptr);
}
