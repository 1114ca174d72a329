// gm0539, the gm052e family and gm053b.

#include "gimmick/gm05/gm0539.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjSoundPort.h"
#include "obj/catalogue/ObjClass.h"

namespace {

// Runs three kinds of room prop. gm0539 swaps its whole meshes and collision attribute for broken
// ones when its damage volume reports the attack type it breaks to. gm052e takes its scroll,
// effect bank and blending from the table row matching its objId, and Update picks the further
// steps by that id. Its sequence and fade wait for a call from outside: Open puts step at 1,
// SetSwitch arms the fade, and SetVanished sets the end state directly. gm053b scrolls its meshes
// from offsets derived from serial, so that neighbours differ.
constexpr int kHurtSide = 3;
constexpr std::uint32_t kHurtFlag = 4;
constexpr float kSwayStep = 0.0034906585f;
constexpr int kSwayBones = 8;

struct cPropRow {
    std::uint32_t id;
    // Below 0 means all meshes, otherwise the index of the one mesh to scroll. A uvSpeed of 0
    // turns scrolling off whatever stands here.
    std::int32_t uvMesh;
    float uvSpeed;
    const char* bank; // null: none
    bool blendAll;
};
constexpr cPropRow kPropRows[] = {
    {gm052e::kId, 0, -0.002f, "gm052e", true},
    {gm052e::kIdGlow, 1, -0.013f, "gm053a", false},
    {gm052e::kIdFade, 0, -0.003f, nullptr, false},
    {gm052e::kIdSway, -1, 0.0f, nullptr, true},
};

// V wrapped into 0..1 by one turn.
float WrapV(float v)
{
    // One turn is enough because the table's speeds are far below 1: 0.001 moved by -0.002 gives
    // -0.001, which wraps to 0.999.
    if (v > 1.0f)
        v -= 1.0f;
    if (v < 0.0f)
        v += 1.0f;
    return v;
}

} // namespace

// ---- gm0539

cDmgWk* gm0539::Hurt() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm0539::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0539");
    mesh = CreateCollisionFromPack(0, -1, 1);
    if (cDmgWk* v = Hurt()) {
        const D3DXVECTOR3 c = GetBoundsCentre();
        const D3DXVECTOR3 size = GetBoundsMax() - GetBoundsMin();
        v->SetBox(kHurtSide, &hitOwner, -1, D3DXVECTOR4(c.x, c.y, c.z, 1.0f),
                  D3DXVECTOR4(size.x, size.y, size.z, 0.0f));
        v->flags |= kHurtFlag;
        v->AddAcceptType(kAttackType);
    }
    SetHp(kHp, -1);
    ShowWhole();
    return 1;
}

void gm0539::PreUpdate()
{
    cDmgWk* v = Hurt();
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    // The hit held or reported now is taken off the volume either way.
    v->hit = 0;
    // ShowBroken leaves hp at 0, so later hits end here and the effect and cue play once per
    // break.
    if (hp <= 0 || v->attackType != kAttackType)
        return;
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    ObjSoundPlaySeOnObject("room", kRoomCue, this, -1);
    ShowBroken();
}

// Attribute bits 0 and 1 change together with the meshes, so the collision matches the look shown.
// hp is left alone here; ShowBroken adds that.
void gm0539::ShowBrokenLook()
{
    HideMeshesByName("_BREAK00_");
    ShowMeshesByName("_BREAK01_");
    ClearMeshAttrBit(0);
    SetMeshAttrBit(1);
}

void gm0539::ShowBroken()
{
    ShowBrokenLook();
    hp = 0;
}

void gm0539::ShowWhole()
{
    ShowMeshesByName("_BREAK00_");
    HideMeshesByName("_BREAK01_");
    SetMeshAttrBit(0);
    ClearMeshAttrBit(1);
}

// ---- gm052e, gm053a, gm0546, gm0547

int gm052e::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    // These defaults stand when no row matches objId: a speed of 0 makes ScrollUv return at once.
    UvMesh = -1;
    UvSpeed = 0.0f;
    EffectOn = 0;
    for (const cPropRow& row : kPropRows) {
        if (row.id != objId)
            continue;
        UvMesh = row.uvMesh;
        UvSpeed = row.uvSpeed;
        if (row.bank != nullptr)
            LoadEffectBank(objId, row.bank);
        if (row.blendAll) {
            SetBlendMode(1);
            SetMeshFlag40(0);
        }
    }
    return 1;
}

void gm052e::Update()
{
    if (objId == kIdGlow) {
        UpdateIntroFlag();
        if ((stageState & kShownInIntro) != 0) {
            // EffectOn remembers the last state, so the effect is started or killed on a change
            // and not on each update.
            if (EffectOn == 0) {
                EffectOn = 1;
                EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, 0, this, 0);
            }
        } else if (EffectOn != 0) {
            EffectOn = 0;
            EspManager::KillByKey(0, this, 0);
        }
    }
    ScrollUv();
    if (objId == kId)
        StepSequence();
    if (objId == kIdFade)
        StepFade();
    if (objId == kIdSway)
        Sway();
}

void gm052e::ScrollUv()
{
    if (UvSpeed == 0.0f)
        return;
    const int count = GetMeshCount();
    // A negative UvMesh walks all meshes, otherwise the range is that single index. The last test
    // against count covers a model with too few meshes: index 1 of a one-mesh model gives no pass.
    for (int i = UvMesh < 0 ? 0 : UvMesh; i < (UvMesh < 0 ? count : UvMesh + 1) && i < count; ++i)
        if (cModelMesh* m = GetMesh(i)) {
            const float* uv = m->GetUvScroll();
            const float u = uv != nullptr ? uv[0] : 0.0f;
            const float v = uv != nullptr ? uv[1] : 0.0f;
            m->SetUvScroll(u, WrapV(v + UvSpeed));
        }
}

void gm052e::StepSequence()
{
    if (step == 1) {
        // A pack without a motion skips only the Play call; the effect and the move to step 2
        // still follow.
        if (void* data = ownPack.FindByExt("mot", 0))
            if (const MotFile m = MotFile::Make(data, ownPack.SizeByExt("mot", 0)))
                motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, 0, this, 0);
        step = 2;
    }
    // Reached in the same update that set step 2, so the motion advances at once. Step 3 is a rest
    // state until StartSequence sets 1 again.
    if (step == 2 && motion.Update() != 0)
        step = 3;
}

void gm052e::StepFade()
{
    if (Fading == 0)
        return;
    // Collision goes with the first fade step, while the mesh is still almost opaque.
    ClearMeshAttrBit(kFadeCollisionAttr);
    FadeFrames -= 1.0f;
    if (FadeFrames <= 0.0f) {
        FadeFrames = 0.0f;
        Fading = 0;
    }
    // The mesh's own alpha: its fade alpha is the occlusion fade's, kept at 1.
    const float a = FadeFrames * 0.016666668f;
    if (cModelMesh* m = GetMesh(0)) {
        m->SetAlpha(a);
        if (a <= 0.0f)
            HideMesh(0);
    }
}

void gm052e::Sway()
{
    // Bones with even and odd ids turn opposite ways by 0.2 degrees per update. The direction
    // doesn't reverse, so a full turn takes 1800 updates and WrapAngle keeps the angle bounded.
    // The first missing bone ends the walk.
    for (int b = 1; b <= kSwayBones; ++b) {
        cModelNode* n = GetBone(b);
        if (n == nullptr)
            break;
        n->rotation.z = WrapAngle(n->rotation.z + ((n->boneId % 2) == 0 ? kSwayStep : -kSwayStep));
    }
}

void gm052e::UpdateFade()
{
    if (objId != kIdFade) {
        cCatalogueObj<cGimmickObj>::UpdateFade();
        return;
    }
    UpdateOcclusionFadePerMesh();
    // Must come after the per-mesh pass, which would otherwise leave its own fade on mesh 0 on top
    // of StepFade's alpha.
    if (cModelMesh* m = GetMesh(0))
        m->SetFadeAlpha(1.0f);
}

void gm052e::SetMeshState(int state)
{
    cModelMesh* m = GetMesh(0);
    if (state == 0) {
        if (m != nullptr)
            m->SetAlpha(1.0f);
        ShowMesh(0);
    } else if (state == 1) {
        if (m != nullptr)
            m->SetAlpha(0.0f);
        HideMesh(0);
        ClearMeshAttrBit(kFadeCollisionAttr);
    }
}

void gm052e::SetSwitch(int value)
{
    if (objId != kIdFade)
        return;
    if (value == 0) {
        SetMeshState(0);
    } else if (value == 1) {
        // Made opaque and shown first, so that a fade ordered after a vanish starts from a visible
        // mesh.
        SetMeshState(0);
        Fading = 1;
        FadeFrames = kFadeFrames;
    }
}

gm052e* gm052e::Of(cObj* object)
{
    if (object == nullptr)
        return nullptr;
    for (const cPropRow& row : kPropRows)
        if (row.id == object->objId)
            return dynamic_cast<gm052e*>(object);
    return nullptr;
}

void gm052e::Open(cObj* door)
{
    if (gm052e* g = Of(door))
        g->StartSequence();
}

void gm052e::SetVanished(cObj* gimmick, int on)
{
    if (gm052e* g = Of(gimmick))
        g->SetMeshState(on != 0 ? 1 : 0);
}

// ---- gm053b

int gm053b::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    SetBlendMode(1);
    // The remainders spread the starting offsets: serial 8 gives V 0.15 and U 0.6. The largest
    // values are 0.9 and 0.8, already below one turn.
    UvV = static_cast<float>(serial % 7) * 0.15f;
    UvU = static_cast<float>(serial % 5) * 0.2f;
    while (UvV > 1.0f)
        UvV -= 1.0f;
    while (UvU > 1.0f)
        UvU -= 1.0f;
    // The step lies between 0.008 and 0.012. It is never negative, so Update only has to wrap V at
    // the top.
    UvStep = static_cast<float>(random.RangeInt(-2, 2)) * 0.001f + 0.01f;
    return 1;
}

void gm053b::Update()
{
    for (int i = 0; i < GetMeshCount(); ++i)
        if (cModelMesh* m = GetMesh(i))
            m->SetUvScroll(UvU, UvV);
    UvV += UvStep;
    if (UvV > 1.0f)
        UvV -= 1.0f;
}
