// The companion models pl0021/pl004d and pl0022/pl004e: their packs'
// models, companion A's effect bank and motions by scene, the bone links,
// and the carrier meshes both read from the parent's carrier bones.

#include "player/pl0021.h"

#include "esp/EspBankTable.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "player/side/SidePackFiles.h"

#include <atomic>
#include <cstdio>
#include <cstdint>

namespace {

constexpr int kHoldWord = 6;
constexpr std::uint32_t kUpdateHeld = 0x40000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kCutScene = 0x40000000u;
constexpr int kTimeChannel = 1;
constexpr float kAlphaHigh = 0.99f, kAlphaLow = 0.01f;

constexpr const char* kCompanionMotions[] = {
    nullptr,
    "em007e.dat\\pl0021_570.mot",
    "em007e.dat\\pl0021_573.mot",
    "em0090.dat\\pl0021_300.mot",
    "em0100.dat\\pl0021_574.mot",
    "em0200.dat\\pl0021_62b.mot",
    "em0200.dat\\pl0021_641.mot",
    "em0300.dat\\pl0021_684.mot",
    "em0400.dat\\pl0021_730.mot",
    "em0400.dat\\pl0021_735.mot",
    "em0500.dat\\pl0021_130.mot",
    "em0500.dat\\pl0021_140.mot",
    "em0600.dat\\pl0021_7dc.mot",
    "em0600.dat\\pl0021_7dd.mot",
};
constexpr const char* kCompanionDefault = "em002f.dat\\pl0021_660.mot";
constexpr int kCompanionTypes = static_cast<int>(sizeof(kCompanionMotions) / sizeof(kCompanionMotions[0]));

std::atomic<int> gBankRefusalLogged{0};

bool UpdateHeld()
{
    return GameFlags::Test(kHoldWord, kUpdateHeld);
}

// "pl0021" or "pl004d" (and the same for pl0022/pl004e); null for another id.
const char* PackOf(std::uint32_t id, std::uint32_t first, std::uint32_t alt, const char* firstName,
                   const char* altName)
{
    return id == first ? firstName : id == alt ? altName : nullptr;
}

// The pack's model loaded, the matrices built and the time channel taken.
bool LoadCompanionModel(cGameObj& self, const char* pack)
{
    cSidePackFile wmb, wtb;
    if (pack == nullptr || !SidePackFiles::FindModel(pack, pack, &wmb, &wtb) ||
        self.LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return false;
    self.UpdateMatrices();
    self.timeScale = self.timeScaleHandle.SetChannel(kTimeChannel);
    return true;
}

} // namespace

namespace companion_carrier {

float Alpha(float z)
{
    if (z > kAlphaHigh)
        return 1.0f;
    if (z < kAlphaLow)
        return 0.0f;
    return z;
}

void Apply(cGameObj& self, std::span<const cPair> pairs)
{
    cGameObj* parent = self.GetAttachParent();
    if (parent == nullptr)
        return;
    for (const cPair& p : pairs) {
        cModelMesh* mesh = self.GetMesh(p.mesh);
        cModelNode* bone = parent->GetBone(p.bone);
        if (mesh == nullptr || bone == nullptr)
            continue;
        bone->flags |= kCarrierBoneFlag;
        const D3DXVECTOR4& at = bone->translation;
        mesh->SetUvScroll(1.0f - at.x, 1.0f - at.y);
        mesh->SetColor(1.0f, 1.0f, 1.0f, Alpha(at.z));
        if (1.0f - at.x > 0.0f)
            self.ShowMesh(p.mesh);
        else
            self.HideMesh(p.mesh);
    }
}

void PostStep(cGameObj& self, std::span<const cPair> pairs, std::int32_t showWord)
{
    if (UpdateHeld())
        return;
    Apply(self, pairs);
    self.UpdateAttach();
    self.UpdateMatrices();
    self.ApplyBoneLinks(0);
    if (cGameObj* parent = self.GetAttachParent()) {
        if (parent->IsActive() != 0)
            self.Activate();
        else
            self.Deactivate();
    }
    if (showWord == 0)
        self.Deactivate();
}

} // namespace companion_carrier

// ---- pl0021

const char* pl0021::MotionPath(int type)
{
    if (type < 0 || type >= kCompanionTypes || kCompanionMotions[type] == nullptr)
        return kCompanionDefault;
    return kCompanionMotions[type];
}

void pl0021::PlayScene(cGameObj* companion, int n)
{
    if (companion == nullptr)
        return;
    std::uint32_t size = 0;
    void* data = FindFile(MotionPath(n), &size);
    if (data == nullptr)
        return;
    const MotFile m = MotFile::Make(data, size);
    if (!m.IsValid())
        return;
    companion->motion.Play(m, 0.0f, 0.0f, companion->GetTimeScale(), 0, 0);
    if (auto* a = dynamic_cast<pl0021*>(companion)) {
        a->scene = n;
        a->motionResult = 0;
    }
}

// pl0021::Init. Out: the model, the effect bank under the own id, bone flag
// 1 on every bone, draw layer 7, sort key 2, mesh flag 8 off, own bone 0
// linked from the parent's bone 6; 0 for another id or without the model.
int pl0021::Init()
{
    const char* pack = PackOf(objId, kId, kAltId, "pl0021", "pl004d");
    if (!LoadCompanionModel(*this, pack))
        return 0;
    char member[16] = "";
    std::snprintf(member, sizeof member, "%s.eff", pack);
    const cSidePackFile eff = SidePackFiles::Find(pack, member);
    EspManager::RegisterBank(objId, pack, eff.data, eff.size);
    // The companion goes on without its bank; the refusal is told once.
    if (EspManager::HasBank(objId) == 0 && gBankRefusalLogged.exchange(1) == 0)
        HwDebugPrint("[pl0021] %s: effect bank %s refused, the companion shows no effect\n", pack, member);
    bankOwner = static_cast<std::int32_t>(objId);
    showWord = 1;
    SetAllBoneFlags(1);
    SetDrawLayer(kDrawLayer);
    SetSortKey(kSortKey);
    SetMeshFlag8(0);
    if (AllocBoneLinks(1, ObjManager::Heap().GetHeap()) != 0)
        AddBoneLink(0, kParentBone, nullptr);
    return 1;
}

void pl0021::CreateChildren()
{
    cGameObj::SetMeshFlag10(1);
}

// pl0021::Update: the motion at the effective time scale (the parent's
// while attached), its result kept.
void pl0021::Update()
{
    ObjCommandQueue::DrainInto(*this);
    if (UpdateHeld())
        return;
    timeScale = timeScaleHandle.GetScale();
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    motionResult = motion.Update();
}

void pl0021::RequestHide(cObj* companion)
{
    if (dynamic_cast<pl0021*>(companion) != nullptr)
        ObjCommandQueue::Push(companion, kCommandHide, 0);
}

void pl0021::ApplyCommand(std::int32_t command, std::int32_t value)
{
    static_cast<void>(value);
    if (command == kCommandHide)
        showWord = 0;
}

void pl0021::PostUpdate()
{
    companion_carrier::PostStep(*this, kCarriers, showWord);
}

// The bank may have been refused at Init (told once there).
void pl0021::Release()
{
    EspManager::ReleaseBank(objId, 1);
    cGameObj::Release();
}

// ---- pl0022

// pl0022::Init. Out: the model, draw layer 7, sort key 2, each own bone of
// id 0 or more linked from the parent's bone of that id; 0 for another id
// or without the model.
int pl0022::Init()
{
    if (!LoadCompanionModel(*this, PackOf(objId, kId, kAltId, "pl0022", "pl004e")))
        return 0;
    showWord = 1;
    SetDrawLayer(pl0021::kDrawLayer);
    SetSortKey(pl0021::kSortKey);
    const int bones = GetBoneCount();
    if (bones > 0 && AllocBoneLinks(bones, ObjManager::Heap().GetHeap()) != 0)
        for (int i = 0; i < bones; ++i)
            if (const int id = GetBoneIdAt(i); id >= 0)
                AddBoneLink(id, id, nullptr);
    return 1;
}

void pl0022::CreateChildren()
{
    cGameObj::SetMeshFlag10(1);
}

void pl0022::Update()
{
    if (!UpdateHeld())
        timeScale = timeScaleHandle.GetScale();
}

void pl0022::PostUpdate()
{
    companion_carrier::PostStep(*this, kCarriers, showWord);
}

void pl0022::BeginEvent(bool playing, int event)
{
    if (objId == kId && playing && event == kPaletteEvent)
        SidePackFiles::BuildEventPalettes(*this, 0, kPaletteMeshes);
}

void pl0022::OnEventBegin(int kind)
{
    static_cast<void>(kind);
    const bool playing = GameFlags::Test(kAppWord, kCutScene);
    BeginEvent(playing, playing ? GetCurrentEventNumber() : 0);
}

void pl0022::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    if (objId == kId)
        SidePackFiles::ReleaseEventPalettes(*this, 0, kPaletteMeshes);
}
