// em1000's looks apart from its main motion: the hand, face and fixed mesh
// groups, em1002's and em1003's texture animation, the event lighting of
// the meshes, the voice cues that drive the mouth, the four partial motion
// layers (em1002/em1003's own, the hands, the mouth, the pose), the room
// intro's effect and the camera focus.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000Shared.h"

#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cBoneMask.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/cLookAtCtrl.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/ObjectSoundTable.h"
#include "state/GameProgress.h"

#include <cmath>
#include <initializer_list>

namespace em1000Layers {

constexpr char kLayerMotion[] = "em100f.dat\\pl0010_910.mot";
constexpr char kHandMotion[] = "em100f.dat\\pl0010_922.mot";
constexpr char kPoseMotion[] = "em100f.dat\\pl0010_c00.mot";
constexpr char kMouthA[] = "em100f.dat\\em1000_000.mot", kMouthB[] = "em100f.dat\\em1000_001.mot";
constexpr std::uint32_t kScriptLooks = 0x40000000u;
constexpr std::uint32_t kMouthHeld = 0x40400000u;
constexpr std::uint32_t kRoomIntro = 0x100000u;
constexpr std::uint32_t kAnyScript = 0xc0000000u;
constexpr std::uint32_t kMaterialLit = 0x800000u, kMaterialLitFrom = 0x20u, kMaterialGloss = 0x40u;
constexpr std::uint32_t kCodeDriven = 0x10000u;
constexpr int kIntroEffect = 7;
constexpr float kIntroEnd = 15.0f;
constexpr std::uint32_t kOwn1003Bank = 0x21003;

// The groups of one kind: hand pose A and B (four groups of one mesh
// each), the face (two meshes per group) and the fixed meshes (group 0).
struct cKindMeshes {
    int handA[4], handB[4];
    int face[2][2];
    int fixed[2];
    int fixedCount;
};
constexpr cKindMeshes kMeshes[4] = {
    {{10, 12, 14, 16}, {11, 13, 15, 17}, {{1, 2}, {3, 4}}, {18, 19}, 2},
    {{0, 2, 4, 6}, {1, 3, 5, 7}, {{10, 15}, {11, 16}}, {0, 0}, 0},
    {{16, 18, 20, 22}, {17, 19, 21, 23}, {{8, 9}, {10, 11}}, {24, 0}, 1},
    {{16, 18, 20, 22}, {17, 19, 21, 23}, {{8, 9}, {10, 11}}, {24, 0}, 1},
};

// The glove meshes whose lit flag follows their material while the hands
// are hidden (-1: none).
constexpr int kGloveMeshes[4][2] = {{23, -1}, {-1, -1}, {12, 13}, {12, 13}};

// The hand group of a requested pose: 1-4 give groups 0-3; otherwise 3,
// or 2 while wp0132 shows.
int HandGroup(int pose, bool wp0132)
{
    if (pose >= 1 && pose <= 4)
        return pose - 1;
    return wp0132 ? 2 : 3;
}

// The texture animation of em1002 and em1003: mesh, bone, skipped with
// pl004e.
struct cTexAnim {
    int mesh, bone;
    bool skippedWithPl004e;
};
constexpr cTexAnim kTexAnims[3] = {{0, 145, false}, {0, 146, true}, {3, 147, false}};

// The palette meshes of each kind's event lighting.
constexpr int kPalettes1000[] = {0, 3, 4, 5, 7, 8, 9, 10, 11, 18, 19, 21, 22, 23, 24};

// The motion at the path on the layer (no blend); false without either.
bool PlayOnLayer(cMotion* layer, const char* path, float start, float speed, std::uint32_t flags)
{
    const MotFile f = layer != nullptr ? MotionAtPath(path) : MotFile{};
    if (!f)
        return false;
    layer->Play(f, 0.0f, start, speed, flags, 0);
    return true;
}

bool ScriptLooks()
{
    return GameFlags::Test(em1000Shared::kAppWord, kScriptLooks);
}

// The bones the four partial layers pose, shared by every em1000: the neck
// and head (4, 5), the hands (12, 18) and the detail bones of the face,
// fingers and hair (100-144). The others stay the main motion's.
const cBoneMask& PartialMask()
{
    static const cBoneMask mask = [] {
        cBoneMask m;
        m.AddRange(4, 5);
        m.Add(12);
        m.Add(18);
        m.AddRange(100, 144);
        return m;
    }();
    return mask;
}

} // namespace em1000Layers

namespace ly = em1000Layers;
namespace sh = em1000Shared;

cMotion* em1000::layerMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}
cMotion* em1000::handMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 1));
}
cMotion* em1000::mouthMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 2));
}
cMotion* em1000::poseMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 3));
}
cMeshCtrl* em1000::meshCtrls(int i) const
{
    return static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
}
cTextureBank* em1000::textureSet() const
{
    return static_cast<cTextureBank*>(Member(ObjMem::TextureBank, 0));
}

// Binds the four partial layers to the body; em1002's and em1003's own
// layer starts its motion.
void em1000::BindLayers()
{
    for (cMotion* m : {layerMotion(), handMotion(), mouthMotion(), poseMotion()})
        if (m != nullptr) {
            m->Bind(this, Hw::GetGameHeap(Hw::kHeapScene));
            m->SetBoneMask(&ly::PartialMask());
        }
    if (Kind() >= 2)
        ly::PlayOnLayer(layerMotion(), ly::kLayerMotion, 0.0f, 1.0f, 0);
    handMotionState = mouthState = scriptMouthOn = scriptMouthDone = poseRestart = posePending = 0;
}

void em1000::BuildMeshGroups()
{
    const ly::cKindMeshes& k = ly::kMeshes[Kind()];
    cMeshCtrl* a = meshCtrls(kMeshHandA);
    cMeshCtrl* b = meshCtrls(kMeshHandB);
    cMeshCtrl* face = meshCtrls(kMeshFace);
    cMeshCtrl* fixed = meshCtrls(kMeshFixed);
    for (int g = 0; g < 4; ++g) {
        if (a != nullptr)
            a->Add(*this, g, k.handA[g]);
        if (b != nullptr)
            b->Add(*this, g, k.handB[g]);
    }
    if (face != nullptr)
        for (int g = 0; g < 2; ++g)
            for (int m : k.face[g])
                face->Add(*this, g, m);
    if (fixed != nullptr)
        for (int i = 0; i < k.fixedCount; ++i)
            fixed->Add(*this, 0, k.fixed[i]);
    for (cMeshCtrl* c : {a, b})
        if (c != nullptr)
            c->Select(2);
    for (cMeshCtrl* c : {face, fixed})
        if (c != nullptr)
            c->Select(0);
}

void em1000::UpdateMeshGroups()
{
    const bool scripted = ly::ScriptLooks();
    int groupA = 0, groupB = 0;
    if (scripted || gunsHidden != 0) {
        // The lit flag follows the material's own on the kind's glove meshes.
        for (int n : ly::kGloveMeshes[Kind()])
            if (cModelMesh* m = n >= 0 ? GetMesh(n) : nullptr)
                m->SetFlags(ly::kMaterialLit, (m->GetFlags() & ly::kMaterialLitFrom) != 0 ? 1 : 0);
    } else {
        groupA = ly::HandGroup(leftHandPose, wp0132Shown != 0);
        groupB = ly::HandGroup(rightHandPose, wp0132Shown != 0);
    }
    const bool talking = scripted || mouthBusy != 0 || scriptMouthOn != 0;
    const int groups[4] = {groupA, groupB, talking ? 1 : 0, 0};
    for (int i = 0; i < 4; ++i)
        if (cMeshCtrl* c = meshCtrls(i)) {
            c->Select(groups[i]);
            c->Apply();
        }
    if (Kind() == 0)
        if (cModelMesh* m = GetMesh(22))
            m->SetFlags(cModelMesh::kShown, 0);
}

// em1002 and em1003: the bones 145-147 drive their meshes' alpha (local z,
// snapped near 0 and 1), mesh 3 scrolls by the bone's x and y; a hidden
// first mesh switches to the second texture set.
void em1000::UpdateTextureAnim()
{
    if (Kind() < 2)
        return;
    const bool withPl004e = pl004eObj.Get() != nullptr;
    bool switched = false;
    for (int i = 0; i < 3; ++i) {
        const ly::cTexAnim& t = ly::kTexAnims[i];
        if (i == 1 && !switched)
            continue;
        cModelMesh* mesh = GetMesh(t.mesh);
        cModelNode* bone = GetBone(t.bone);
        if (mesh == nullptr || bone == nullptr)
            continue;
        if (withPl004e && t.skippedWithPl004e) {
            mesh->SetFlags(cModelMesh::kShown, 0);
            continue;
        }
        bone->flags |= ly::kCodeDriven;
        if (t.mesh == 3)
            mesh->SetUvScroll(1.0f - bone->translation.x, 1.0f - bone->translation.y);
        const float z = bone->translation.z;
        bool& shown = texAnimShown[i];
        if (z > 0.99f)
            shown = true;
        else if (z < 0.01f)
            shown = false;
        const float a = z > 0.99f ? 1.0f : z < 0.01f ? 0.0f : z;
        mesh->SetAlpha(a);
        mesh->SetFlags(cModelMesh::kShown, shown ? 1 : 0);
        if (i == 0) {
            switched = !shown;
            cTextureBank* bank = textureSet();
            mesh->SetTextureBank(switched && bank != nullptr && bank->IsBound() ? bank : nullptr);
        }
    }
    textureSwitched = switched ? 1 : 0;
    for (int n : {4, 7, 12})
        if (cModelMesh* m = GetMesh(n))
            m->SetFlags(cModelMesh::kShown, switched ? 0 : 1);
    if (cModelMesh* m = GetMesh(5))
        m->SetFlags(cModelMesh::kShown, switched ? 1 : 0);
}

// The meshes whose palettes the event lighting builds for this event (none
// for another event).
std::span<const int> em1000::EventPaletteMeshes() const
{
    static constexpr int k1001[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    static constexpr int k1002[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    const int event = GetCurrentEventNumber();
    const int room = cGameProgress::GetCurrentRoom();
    switch (Kind()) {
    case 0:
        for (int e : {7, 16, 32, 38, 57, 59, 76})
            if (event == e)
                return ly::kPalettes1000;
        return event == 144 && room == 0x400 ? std::span<const int>(ly::kPalettes1000) : std::span<const int>();
    case 1:
        return event == 255 ? std::span<const int>(k1001) : std::span<const int>();
    case 2:
        if ((ly::ScriptLooks() && (event == 119 || event == 121)) || (event == 144 && room == 0x510))
            return k1002;
        return {};
    default:
        return {};
    }
}

// The event's own look of the kind's skin meshes (begin: on; end: undone).
void em1000::SetEventSkin(bool on)
{
    const auto glossToLit = [this, on](int n) {
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(ly::kMaterialGloss, on ? 0 : 1);
            m->SetFlags(ly::kMaterialLit, on ? 1 : 0);
        }
    };
    const auto lit = [this, on](int n) {
        if (cModelMesh* m = GetMesh(n))
            m->SetFlags(ly::kMaterialLit, on ? 1 : 0);
    };
    if (Kind() == 0) {
        for (int n : {2, 4})
            glossToLit(n);
        for (int n : {5, 23})
            lit(n);
    } else if (Kind() == 2) {
        for (int n : {9, 11})
            glossToLit(n);
        for (int n : {3, 4, 6, 7, 12, 13})
            lit(n);
    }
}

void em1000::OnEventBegin(int keep)
{
    SetMeshFlag8(0);
    SetBatchValue(1);
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    eventPalettes = EventPaletteMeshes();
    for (int n : eventPalettes)
        if (cModelMesh* m = GetMesh(n))
            m->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
    if (keep == 1)
        return;
    SetEventSkin(true);
}

void em1000::OnEventEnd(int keep)
{
    SetMeshFlag8(1);
    SetBatchValue(0);
    for (int n : eventPalettes)
        if (cModelMesh* m = GetMesh(n))
            m->ReleasePalettes();
    eventPalettes = {};
    if (keep != 1)
        SetEventSkin(false);
}

// Bank 0x21000's voice cues: talk A (35-38, 47-111) and talk B (39, 40,
// 44-46) drive the mouth; em1003 speaks them from its own bank and keeps
// the mouth still for talk A.
int em1000::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table == nullptr || table->ownerId != kOwner)
        return index;
    const bool talkA = (index >= 35 && index <= 38) || (index >= 47 && index <= 111);
    const bool talkB = index == 39 || index == 40 || (index >= 44 && index <= 46);
    if (!talkA && !talkB)
        return index;
    if (talkB)
        mouthState = kMouthTalkB;
    if (Kind() == 3) {
        PlaySe(index, static_cast<int>(ly::kOwn1003Bank), 1, 0);
        return -1;
    }
    if (talkA)
        mouthState = kMouthTalkA;
    return index;
}

void em1000::UpdateMouth()
{
    cMotion* m = mouthMotion();
    switch (mouthState) {
    case 0:
        mouthState = kMouthIdle;
        break;
    case kMouthTalkA:
    case kMouthTalkB:
        ly::PlayOnLayer(m, mouthState == kMouthTalkA ? ly::kMouthA : ly::kMouthB, 0.0f, 1.0f, 0);
        ++mouthState;
        [[fallthrough]];
    case kMouthTalkA + 1:
    case kMouthTalkB + 1:
        mouthBusy = 1;
        if (m == nullptr || m->Update() != 0)
            mouthState = 0;
        break;
    default:
        break;
    }
    if (scriptMouthOn != 0) {
        if (m == nullptr || m->Update() != 0)
            scriptMouthDone = 1;
        if (scriptMouthDone != 0)
            scriptMouthOn = 0;
    }
}

void em1000::PlayScriptMouth(const char* path, float startFrame)
{
    if (!ly::PlayOnLayer(mouthMotion(), path, startFrame, 1.0f, 0))
        return;
    mouthState = 0;
    scriptMouthOn = 1;
    scriptMouthDone = 0;
}

void em1000::UpdateHandLayer()
{
    cMotion* m = handMotion();
    if (m == nullptr)
        return;
    if (handMotionState == 0) {
        ly::PlayOnLayer(m, ly::kHandMotion, 0.0f, 1.0f, 0);
        handMotionState = 1;
    }
    m->Update();
}

void em1000::UpdatePoseLayer()
{
    cMotion* m = poseMotion();
    if (m == nullptr)
        return;
    if (poseRestart != 0) {
        ly::PlayOnLayer(m, ly::kPoseMotion, 0.0f, timeScale, 0);
        poseRestart = 0;
        posePending = 1;
    }
    m->SetSpeed(timeScale);
    poseRestart = m->Update();
    if (poseRestart != 0)
        posePending = 0;
}

void em1000::PlayScriptPose(const char* path, std::uint32_t playFlags, float startFrame)
{
    ++scriptPoses;
    if (!ly::PlayOnLayer(poseMotion(), path, startFrame, 1.0f, playFlags))
        return;
    poseRestart = 0;
    posePending = 1;
}

void em1000::UpdateIntroEffect()
{
    const bool due = tilted != 0 && groundFlag == 0 && GameFlags::Test(sh::kAppWord, ly::kRoomIntro) &&
                     (GameFlags::Get(sh::kAppWord) & ly::kAnyScript) == 0;
    if (due) {
        if (introEffectOn == 0) {
            EspManager::CallEffectOnObject(kOwner, ly::kIntroEffect, &timeScaleHandle, this, ly::kIntroEffect, this,
                                           0);
            introEffectOn = 1;
        }
    } else if (introEffectOn != 0) {
        EspManager::EndByKey(ly::kIntroEnd, ly::kIntroEffect, this, 0);
        introEffectOn = 0;
    }
}

// The camera frames em1000 while its focus frames run (the record's
// counter: the game camera's fight framing looks at it, 10 degrees); at
// their end the player's camera reference is reset, on the player's
// worker.
void em1000::UpdateCameraFocus()
{
    if (camFocusWait > 0.0f)
        camFocusWait -= timeScale;
    if (camFocusFrames > 0.0f) {
        camFocusFrames -= 1.0f;
        if (camFocusFrames <= 0.0f) {
            camFocusFrames = 0.0f;
            if (gPlayer != nullptr)
                ObjCommandQueue::Push(gPlayer, kPlayerResetCameraReference, 0);
        }
    }
    cameraRecord.counter = camFocusFrames > 0.0f ? static_cast<std::int32_t>(std::ceil(camFocusFrames)) : 0;
}

void em1000::UpdateHeadLookAt()
{
    auto* look = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, kHeadLookAt));
    if (look != nullptr && GetBone(kHeadBone) != nullptr)
        look->Update(lookAtPoint, lookAtOn != 0);
    lookAtOn = 0;
}
