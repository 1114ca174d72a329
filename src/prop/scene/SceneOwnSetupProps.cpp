/*
 * Sets up and steps a group of scene props that need more than the per-id set-up. Init loads the
 * model first and returns 0 when that fails, so the flag, layer and link calls after it work on a
 * loaded model. PostUpdate then rebuilds the matrices, and props on a time channel re-read their
 * scale before that. The flipbooks turn bone channel values into mesh visibility and textures:
 * Init binds banks in the object's member storage and counts them in bankCount_, which Follow
 * later uses as its limit.
 */
#include "prop/scene/SceneOwnSetupProps.h"

#include "event/EventSystem.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/place/PlaceAreaManager.h"
#include "state/GameProgress.h"

#include <cmath>

using ScenePropSteps::MatricesAndExpression;
using ScenePropSteps::Refresh;

namespace {

// Own model, expression, the time scale of the channel (0: the default),
// the matrices.
int OwnSetup(cGameObj& o, int channel)
{
    // The qualified name bypasses virtual dispatch. A plain Init() would land in the override that
    // called this helper and recurse without end.
    if (o.cGameObj::Init() == 0)
        return 0;
    if (channel != 0)
        o.timeScale = o.timeScaleHandle.SetChannel(channel);
    o.UpdateMatrices();
    return 1;
}

void SetBoneFlags(cGameObj& o, int first, int last, std::uint32_t bits)
{
    // Both ends are included and ids without a bone are skipped, so a range may be wider than the
    // model. The bits are ORed in, which keeps flags that are already set.
    for (int id = first; id <= last; ++id)
        if (o.HasBone(id) != 0)
            o.GetBone(id)->flags |= bits;
}

} // namespace

int es0139::Init()
{
    return OwnSetup(*this, 0);
}

void es0139::PostUpdate()
{
    // Tested every frame, so a change of variant during the scene takes effect without a new Init:
    // 13 and 20 hide the prop, 14 does not. Nothing here activates it again.
    if (HidesFor(gGameProgress.variant))
        Deactivate();
    MatricesAndExpression(*this);
}

int es0140::Init()
{
    if (OwnSetup(*this, 2) == 0)
        return 0;
    // Thirteen bone ids in three runs; 155 to 157 are left out on purpose of the split, so the
    // last two runs must not be merged.
    SetBoneFlags(*this, 30, 34, 0x1);
    SetBoneFlags(*this, 152, 154, 0x1);
    SetBoneFlags(*this, 158, 162, 0x1);
    return 1;
}

void es0140::PostUpdate()
{
    Refresh(*this);
    MatricesAndExpression(*this);
}

namespace {

constexpr ObjActionTable<es0141, 1>::Handler kEs0141Actions[] = {&es0141::Action0};

} // namespace

int es0141::Init()
{
    if (LoadModelFiles(*this, "es0141.dat\\es0141.wmb", "es0141.dat\\es0141.wtb") == 0)
        return 0;
    LoadSoundBank();
    timeScaleHandle.SetChannel(1);
    SetAllBoneFlags(0x1);
    // Action 0 is the one entry of the handler table, and step 0 is where its sequence starts.
    action = 0;
    step = 0;
    soundPart = 68;
    SetDrawLayer(8);
    SetSortKey(8);
    flags.fetch_or(0x800);
    SetMeshFlag8(0);
    return 1;
}

void es0141::Update()
{
    // The scale must be read before SetSpeed, or the motion would run this frame at the previous
    // frame's speed.
    Refresh(*this);
    motion.SetSpeed(timeScale);
    ObjActionTable<es0141, 1>::Run(*this, kEs0141Actions);
}

// A one-shot sequence that advances by at most one step per call: start the motion, wait for its
// end, stop the effects and deactivate, count down, retire. Step 4 matches no case and idles.
void es0141::Action0()
{
    switch (step) {
    case 0:
        Scale() = D3DXVECTOR4(kScale, kScale, kScale, Scale().w);
        PlayMotionFile("es0141.dat\\es0141_302.mot", 0.0f, 0.0f, 1.0f);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        motionEffects.effectA.EndAll(kEffectEnd, 0);
        motionEffects.effectB.EndAll(kEffectEnd, 0);
        motionEffects.effectC.EndAll(kEffectEnd, 0);
        // The countdown loses timeScale per call, so at scale 1 it lasts 180 calls and at 0.5 it
        // lasts 360. At scale 0 it stands still.
        timer = kRetireFrames;
        Deactivate();
        step = 3;
        break;
    case 3:
        timer -= timeScale;
        if (timer <= 0.0f) {
            // Moved on before Retire, so a further Update falls to the default case and cannot
            // retire the object twice.
            step = 4;
            Retire();
        }
        break;
    default:
        break;
    }
}

int es015d::Init()
{
    if (OwnSetup(*this, 3) == 0)
        return 0;
    SetDrawLayer(7);
    auto* linked = dynamic_cast<cGameObj*>(FindCurrentEventObject(static_cast<int>(kLinkedId), 0));
    // The links are optional: without the linked object in the current event, or without room for
    // them, the prop still initialises. The pairs are 196 with 3, 197 with 4, 198 with 5 and 199
    // with 6.
    if (linked != nullptr && AllocBoneLinks(kLinks, ObjManager::Heap().GetHeap()) != 0) {
        for (int i = 0; i < kLinks; ++i)
            AddBoneLink(196 + i, 3 + i, linked);
        SetMeshFlag8(0);
    }
    return 1;
}

void es015d::PostUpdate()
{
    Refresh(*this);
    MatricesAndExpression(*this);
}

int es015e::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    SetMeshFlag2000(1);
    SetMeshWord84(1);
    if (cModelMesh* mesh = GetMesh(7))
        mesh->SetSortBias(11);
    UpdateMatrices();
    return 1;
}

void es015e::PostUpdate()
{
    MatricesAndExpression(*this);
}

int es0167::Init()
{
    return OwnSetup(*this, 3);
}

void es0167::PostUpdate()
{
    Refresh(*this);
    MatricesAndExpression(*this);
    for (int i = 0; i < 3; ++i) {
        // Mesh 0 reads bone 3, mesh 1 bone 4 and mesh 2 bone 5. The bone's first extra channel
        // becomes the U offset while V stays 0; a missing mesh or bone skips just that pair.
        cModelMesh* mesh = GetMesh(i);
        if (mesh != nullptr && HasBone(3 + i) != 0)
            mesh->SetUvScroll(GetBone(3 + i)->extraChannels[0], 0.0f);
    }
}

int es016b::Init()
{
    return OwnSetup(*this, 0);
}

void es016b::PostUpdate()
{
    MatricesAndExpression(*this);
}

void es016b::SetSwitch(int value)
{
    if (value == 0)
        ShowAllMeshes();
    else if (value == 1)
        HideAllMeshes();
}

int es016e::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    LoadSoundBank();
    Deactivate();
    return 1;
}

int es1001::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    return 1;
}

void es1001::PostUpdate()
{
    // Motion, then attachment, then matrices: the matrices come last so that they include this
    // frame's results of the other two.
    motion.Update();
    UpdateAttach();
    UpdateMatrices();
}

void es1001::Release()
{
    AreaForceClear();
}

int cSceneFlipbook::ChannelValue(int i)
{
    const int bone = kFirstBone + i;
    if (HasBone(bone) == 0)
        return -2;
    // Adding a half before the floor rounds halves up on both sides of zero: 2.5 gives 3, -0.5
    // gives 0 and -0.6 gives -1. A bare cast would cut -0.6 to 0 and show a mesh that should be
    // hidden.
    return static_cast<int>(std::floor(GetBone(bone)->extraChannels[1] + 0.5f));
}

cTextureBank* cSceneFlipbook::Bank(int i) const
{
    return i >= 0 && i < kBanks ? static_cast<cTextureBank*>(Member(ObjMem::TextureBank, i)) : nullptr;
}

int cSceneFlipbook::MarkBones()
{
    // Counts an unbroken run: with bones 600 to 603 and 605 the result is 4, and 605 stays
    // unmarked.
    int n = 0;
    while (n < kBanks && n < GetBoneCount() && HasBone(kFirstBone + n) != 0) {
        GetBone(kFirstBone + n)->flags |= cModelNode::kLocalLocked | cModelNode::kWorldFixed;
        ++n;
    }
    return n;
}

void cSceneFlipbook::Follow(bool textures)
{
    // The first missing bone or mesh ends the pass, so later meshes keep their present state.
    for (int i = 0; i < kBanks && HasBone(kFirstBone + i) != 0 && GetMesh(i) != nullptr; ++i) {
        cModelMesh* mesh = GetMesh(i);
        const int v = ChannelValue(i);
        if (v < 0) {
            HideMesh(i);
            continue;
        }
        ShowMesh(i);
        if (!textures)
            continue;
        // With three banks bound, values 0 to 2 pick a bank and 3 leaves the mesh as it was. The
        // exchange returns the old flag, so the message is printed once per object rather than
        // every frame.
        if (v < bankCount_) {
            mesh->SetTextureBank(Bank(v));
        } else if (!pastBanksLogged_.exchange(true)) {
            HwDebugPrint("[%s] flipbook value %d past its %d banks: the mesh keeps its texture\n",
                         GetObjClass().name, v, bankCount_);
        }
    }
}

int es0600::Init()
{
    if (cScenePropObj::Init() == 0)
        return 0;
    MarkBones();
    bankCount_ = 0;
    // Bank i takes pack texture i + 1. Stopping at the first failure keeps banks 0 to bankCount_ -
    // 1 bound without gaps, which Follow relies on; too few banks do not fail Init.
    for (int i = 0; i < kBanks; ++i) {
        const void* wtb = ownPack.FindByExt("wtb", i + 1);
        cTextureBank* bank = Bank(i);
        if (wtb == nullptr || bank == nullptr || bank->Bind(wtb, ownPack.SizeByExt("wtb", i + 1)) == 0)
            break;
        ++bankCount_;
    }
    return 1;
}

void es0600::PostUpdate()
{
    cScenePropObj::PostUpdate();
    Follow(true);
}

int es0601::Init()
{
    if (cScenePropObj::Init() == 0)
        return 0;
    MarkBones();
    bankCount_ = 0;
    for (int i = 0; i < kBanks; ++i) {
        // Each bank draws for itself, so two meshes may show the same picture. Mesh i gets bank i
        // here for good, because PostUpdate passes false to Follow and the channels then just show
        // or hide.
        const int r = gRandom.RangeInt(1, kPicks);
        const void* wtb = ownPack.FindByExt("wtb", r);
        cTextureBank* bank = Bank(i);
        if (wtb == nullptr || bank == nullptr || bank->Bind(wtb, ownPack.SizeByExt("wtb", r)) == 0)
            break;
        ++bankCount_;
        if (cModelMesh* mesh = GetMesh(i))
            mesh->SetTextureBank(bank);
    }
    SetDrawLayer(14);
    return 1;
}

void es0601::PostUpdate()
{
    cScenePropObj::PostUpdate();
    Follow(false);
}
