// The costume part's record, binding, frame and cloth modes. The family
// steps are in CostumePartFamilies.cpp, the looks in CostumePartLooks.cpp.

#include "player/side/costume/cCostumePart.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "hw/graphic/cTextureBank.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using eFamily = cCostumePart::eFamily;

// The model and cloth stems can point at another id's files: 0x1004c loads its own pack and model
// pl004c but the cloth members of pl0012, and 0x1001a takes both model and cloths from pl0031. An
// id without a row has family kNone, and Init refuses it.
constexpr cCostumePart::cIdRow kIds[] = {
    {0x10011, eFamily::kStrands, "pl0011", "pl0011", "pl0011"},
    {0x10012, eFamily::kRibbon, "pl0012", "pl0012", "pl0012"},
    {0x10013, eFamily::kStrands, "pl0013", "pl0013", "pl0011"},
    {0x1001a, eFamily::kSingleSet, "pl001a", "pl0031", "pl0031"},
    {0x10031, eFamily::kSingleSet, "pl0031", "pl0031", "pl0031"},
    {0x10033, eFamily::kOneCloth, "pl0033", "pl0033", "pl0012"},
    {0x1004c, eFamily::kRibbon, "pl004c", "pl004c", "pl0012"},
    {0x10053, eFamily::kStrands, "pl0053", "pl0053", "pl0011"},
    {0x10054, eFamily::kStrands, "pl0054", "pl0054", "pl0011"},
};

// GameFlags words.
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPlays = 0x40000000u;
constexpr std::uint32_t kScriptHolds = 0x80000000u;
constexpr std::uint32_t kClothsFrozen = 0x20000000u;
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPlayerSidePaused = 0x40000000u;
// Object flag: the cloths keep their own shape-return strength.
constexpr std::uint32_t kKeepShapeReturn = 0x200000u;

constexpr std::uint32_t kPl0012 = 0x10012, kPl004c = 0x1004c, kPl0054 = 0x10054;
// SetFollowOffset leaves the effect untouched in these rooms, so the timer is neither started nor
// changed there.
constexpr std::uint32_t kRoomsWithoutFollow[] = {0x1b0, 0x1c0};
constexpr int kTimeChannel = 1;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr int kFollowMode = 8;
constexpr int kBlendedCloths = 4;
constexpr float kBlendStep = 0.05f;
constexpr int kFirstRows = 7;
constexpr std::uint32_t kEventTag = 0x800000u;
constexpr std::uint32_t kTable108 = 0x20u;
constexpr float kHalfPi = 1.5707964f;

bool Paused()
{
    return GameFlags::Test(kPauseWord, kPlayerSidePaused);
}

} // namespace

// A null result doubles as the test for "not a costume part": Family turns it into kNone, Name
// into an empty string and Init into a failure.
const cCostumePart::cIdRow* cCostumePart::RowOf(std::uint32_t id)
{
    for (const cIdRow& r : kIds)
        if (r.id == id)
            return &r;
    return nullptr;
}

cCostumePart::eFamily cCostumePart::Family() const
{
    const cIdRow* row = RowOf(objId);
    return row != nullptr ? row->family : eFamily::kNone;
}

const char* cCostumePart::Name() const
{
    const cIdRow* row = RowOf(objId);
    return row != nullptr ? row->pack : "";
}

// The index is checked before Member is asked, so -1 or 6 gives null and the cast is only made for
// 0 to 5.
cCloth* cCostumePart::GetCloth(int index) const
{
    return index >= 0 && index < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, index)) : nullptr;
}

cTextureBank* cCostumePart::Texture(int index) const
{
    return index >= 0 && index < kTextures ? static_cast<cTextureBank*>(Member(ObjMem::TextureBank, index)) : nullptr;
}

cCostumePart* AsCostumePart(cObj* object)
{
    return dynamic_cast<cCostumePart*>(object);
}

// cCostumePart::Init. In: the id. Out: the family's model, textures, bone
// links and mesh set-up, the defaults; 0 for an id of no part or a model
// that cannot be set up.
int cCostumePart::Init()
{
    // The row is tested first, so an unknown id stops here without LoadFamily being called.
    if (RowOf(objId) == nullptr || LoadFamily() == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // kNoMode is 9, outside the real modes 0 to 8, so the first SetClothMode after this differs
    // from the stored mode and is carried out even with force 0.
    clothMode = kNoMode;
    shapeReturnRate = 0.002f;
    visibleFlag = 1;
    enabledFlag = 1;
    meshHideRequest = 0;
    glowMeshD = 0;
    effectTimer = 0.0f;
    glowState = 0;
    clothBlend = 1.0f;
    followPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    followAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    glowWeight = 0.0f;
    baseWeight = 1.0f;
    for (int k = 0; k < kFirstRows; ++k) {
        strandUv[k] = {};
        strandSpeed[k] = 0.0f;
        strandLevel[k] = 0;
        strandDelay[k] = 0.0f;
    }
    clothHold = 0;
    accentWeight = 0.0f;
    partFade = 1.0f;
    tint = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    clothOff = 0;
    ShowAllMeshes();
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    return 1;
}

void cCostumePart::SetupCloth()
{
    if (GetAttachParent() == nullptr)
        return;
    // The part is put on its parent, its matrices are rebuilt and its bone links applied before
    // the family's cloth set-up, so that set-up runs on the attached pose and not on the one the
    // part was loaded in.
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
    SetupFamilyCloth();
    // Forgetting the mode makes the next SetClothMode load its set again even for the same number,
    // and clearing logged allows one new log line for this binding.
    clothMode = kNoMode;
    logged = 0;
}

void cCostumePart::SetClothMode(int mode, int force)
{
    if (GetAttachParent() == nullptr)
        return;
    // The replacement comes before the comparison: with the effect running, a request for mode 3
    // becomes 8, and it is dropped if 8 is already set and force is 0.
    if (effectTimer > 0.0f)
        mode = kFollowMode;
    if (mode == clothMode && force == 0)
        return;
    clothMode = mode;
    SwitchMode(mode);
    if (logged == 0) {
        logged = 1;
        HwDebugPrint("[cCostumePart] %s bone %d cloths %d mode %d\n", Name(), kParentBone, clothsLoaded, mode);
    }
}

// cCostumePart::SetFollowOffset. In: the room, the running timer, the
// parent's root and pending angles. Out: the timer; on a fresh start the
// follow point ahead of the parent and the angles.
void cCostumePart::SetFollowOffset(float time, int kind)
{
    const int room = SceneManager::GetRoomId();
    if (std::find(std::begin(kRoomsWithoutFollow), std::end(kRoomsWithoutFollow), room) !=
        std::end(kRoomsWithoutFollow))
        return;
    // The old time is read before it is overwritten. If the effect was still running only the
    // timer changes, and the follow point and angles of the first start stay as they are.
    const float old = effectTimer;
    effectTimer = time;
    if (old > 0.0f)
        return;
    cGameObj* parent = GetAttachParent();
    if (parent == nullptr)
        return;
    // The offset is in the parent's own axes. D3DXVec3TransformNormal applies the root's turn and
    // scale but not its position, which is added from the matrix's fourth row. For an unturned
    // root at (10, 0, 5), kind 2 gives (10, 2.5, 4.5).
    const D3DXMATRIX& root = parent->Root().world;
    const D3DXVECTOR3 offset = kind == 1   ? D3DXVECTOR3(0.0f, 0.1f, -0.5f)
                               : kind == 2 ? D3DXVECTOR3(0.0f, 2.5f, -0.5f)
                                           : D3DXVECTOR3(0.0f, 1.0f, -1.0f);
    D3DXVECTOR3 turned;
    D3DXVec3TransformNormal(&turned, &offset, &root);
    followPoint.x = root._41 + turned.x;
    followPoint.y = root._42 + turned.y;
    followPoint.z = root._43 + turned.z;
    followAngles = parent->Angles();
    // Kinds 1 and 2 replace the parent's x angle with a quarter turn down or up in sign; other
    // kinds keep all of the parent's angles.
    if (kind == 1)
        followAngles.x = -kHalfPi;
    else if (kind == 2)
        followAngles.x = kHalfPi;
}

// Both values are only stored here; UpdateLook passes them to the meshes on its next run.
void cCostumePart::SetTint(const D3DXVECTOR4& colour, float alpha)
{
    tint = colour;
    objectAlpha = alpha;
}

// With the timer at zero SetClothMode takes the caller's mode again, and PostUpdate asks for mode
// 0 instead of 8 when it drives the mode.
void cCostumePart::ClearGlow()
{
    glowState = 0;
    effectTimer = 0.0f;
}

void cCostumePart::ApplyWind(const D3DXVECTOR4& force)
{
    for (int i = 0; i < kCloths; ++i)
        GetCloth(i)->AddWindForce(force, 0.0f);
}

int cCostumePart::ResetCloth()
{
    for (int i = 0; i < kCloths; ++i)
        GetCloth(i)->resetRequest = 1;
    return 1;
}

// Switching on is special for 0x10012: only mesh 16 is marked, and only if it lacks kNoSlot3.
// Switching off, and either call for the other ids, goes through the base.
void cCostumePart::SetMeshFlag20(int on)
{
    if (objId != kPl0012 || on == 0) {
        cGameObj::SetMeshFlag20(on);
        return;
    }
    if (cModelMesh* m = GetMesh(16); m != nullptr && (m->GetFlags() & cModelMesh::kNoSlot3) == 0)
        m->SetFlags(kTable108, 1);
}

void cCostumePart::PreUpdate()
{
    meshHideRequest = 0;
    // A cloth hold lasts no longer than the event action: the first PreUpdate outside kModeEvent
    // drops it, and UpdateCloth simulates again.
    if (!IsAction(kModeEvent, 0) && clothHold != 0)
        clothHold = 0;
}

void cCostumePart::Update()
{
    if (!Paused())
        timeScale = timeScaleHandle.GetScale();
}

// cCostumePart::PostUpdate. In: the event and pause words, the parent and
// its state, the timer. Out: the event meshes tagged, the event cloth mode,
// the bones on the parent, the aim, the cloth blend and shape return, the
// part's active state following the parent and both switches.
void cCostumePart::PostUpdate()
{
    const bool event = GameFlags::Test(kAppWord, kEventPlays);
    if (objId == kPl004c || objId == kPl0054) {
        if (event) {
            const int last = objId == kPl004c ? 15 : 13;
            const cModelMesh* first = GetMesh(0);
            // Mesh 0 decides for the whole range: its kTable108 flag is copied as the event tag to
            // meshes 0-15 or 0-13. This stands before the pause test, so the tags are kept up
            // while the player side is paused.
            const int on = first != nullptr && (first->GetFlags() & kTable108) != 0 ? 1 : 0;
            for (int n = 0; n <= last; ++n)
                if (cModelMesh* m = GetMesh(n))
                    m->SetFlags(kEventTag, on);
        } else {
            SetMeshFlag800000(0);
        }
    }
    if (Paused())
        return;
    cGameObj* parent = GetAttachParent();
    if (parent != nullptr && GameFlags::Test(kAppWord, kEventPlays | kScriptHolds)) {
        const int wanted = effectTimer > 0.0f ? kFollowMode : 0;
        // SwitchMode is called directly and only on a change, so the mode's set is not loaded
        // again each frame; clothMode is written too, to keep SetClothMode's comparison right.
        if (wanted != clothMode) {
            clothMode = wanted;
            SwitchMode(wanted);
        }
    }
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
    AimBones();
    // The weight climbs by 0.05 per unpaused call and stops at 1, so a blend started at 0 is
    // complete after about 20 calls.
    clothBlend = std::min(clothBlend + kBlendStep, 1.0f);
    // Only cloths 0 to 3 take the blend and the shape return; 4 and 5 are left alone.
    for (int i = 0; i < kBlendedCloths; ++i) {
        cCloth* c = GetCloth(i);
        c->angleLimitWeight = clothBlend;
        if (parent != nullptr && (flags.load() & kKeepShapeReturn) == 0)
            c->followStrength = shapeReturnRate;
    }
    // The parent's state is applied first and the two switches after it. They can only turn the
    // part off, so an active parent with visibleFlag 0 still leaves the part inactive.
    if (parent != nullptr) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
    }
    if (visibleFlag == 0)
        Deactivate();
    if (enabledFlag == 0)
        Deactivate();
}

// cCostumePart::UpdateCloth. In: the pause and freeze words, the object's
// cloth switch, clothOff, clothHold, the parent's move. Out: the glow, the
// cloths stepped (or held at their bones), the family's look.
void cCostumePart::UpdateCloth()
{
    if (Paused() || clothEnabled == 0)
        return;
    for (int i = 0; i < kCloths; ++i)
        GetCloth(i)->gravityFromParent = 1;
    UpdateGlow();
    const std::uint32_t on = clothOff == 0 && !GameFlags::Test(kAppWord, kClothsFrozen) ? 1u : 0u;
    for (int i = 0; i < kCloths; ++i)
        GetCloth(i)->enabled = on;
    // While held, the cloths get a reset request on every pass in place of a simulation step, so
    // no motion builds up in them.
    if (clothHold != 0) {
        for (int i = 0; i < kCloths; ++i)
            GetCloth(i)->resetRequest = 1;
    } else {
        if (cGameObj* parent = GetAttachParent()) {
            // The cloths are carried along by the parent's movement before they are stepped, so
            // the travel itself does not drag them out behind the bones.
            const D3DXVECTOR4 moved = parent->move.GetDelta();
            for (int i = 0; i < kCloths; ++i)
                GetCloth(i)->Translate(moved);
        }
        for (int i = 0; i < kCloths; ++i)
            GetCloth(i)->Simulate(timeScale);
    }
    switch (Family()) {
    case eFamily::kStrands:
        UpdateStrands();
        UpdatePartFade();
        break;
    case eFamily::kRibbon:
        UpdateRibbon();
        break;
    case eFamily::kSingleSet:
        UpdateStrands();
        break;
    case eFamily::kOneCloth:
    case eFamily::kNone:
        break;
    }
    // Cleared at the end of a full pass, so a value set from outside counts for one pass and has
    // to be set again for the next.
    glowMeshD = 0;
}

void cCostumePart::UpdateLook()
{
    SetColor(tint.x, tint.y, tint.z, objectAlpha);
    // Mesh 14 of this family stays untinted: it is set back to white after the general colour,
    // sharing only the alpha. The order matters, as SetColor on the part would tint it again.
    if (Family() == eFamily::kSingleSet)
        if (cModelMesh* m = GetMesh(14))
            m->SetColor(1.0f, 1.0f, 1.0f, objectAlpha);
    UpdateFadeGroups();
}

void cCostumePart::Release()
{
    for (int i = 0; i < kTextures; ++i)
        if (cTextureBank* t = Texture(i); t->IsBound())
            t->Unbind();
    cGameObj::Release();
}
