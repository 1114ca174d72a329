/*
 * Sets up breakables that have a single part from a constant table, and adds the behaviour some of
 * them need beyond it. Init finds the row by object id, builds the damage volume, hit points and
 * flags from it, then calls InitExtras, where a class can add to or override the row. Later
 * behaviour hangs on the update, collision and break hooks, which mostly run the common version
 * first and then test whether the part is broken. An id without a row still gets its effect bank
 * and matrices, but neither a volume nor InitExtras.
 */
#include "prop/break/BreakOnePart.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjMadeLog.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneManager.h"
#include "state/ProgressFlags.h"

#include <algorithm>
#include <iterator>

namespace {

using Row = BreakOnePartRow;
// Object ids are this base plus the row's number, so the row with 0x0b serves id 0xc000b.
constexpr std::uint32_t kBm = 0xc0000;
constexpr std::uint32_t kInvulnerableNoDrop = Row::kInvulnerable | Row::kNoDrop;

// Object id, side, bone, centre, radius, half length, hit points, extras.
// clang-format off
constexpr Row kRows[] = {
    {kBm + 0x01, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x09, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp800, 0},
    {kBm + 0x0a, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x0b, 0, -1, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, Row::kHp1, Row::kNoVolume | Row::kNotTargetable | Row::kCollisionOff},
    {kBm + 0x0c, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x0d, 2, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 0.6f, Row::kHp1, 0},
    {kBm + 0x0e, 2, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 0.6f, Row::kHp1, 0},
    {kBm + 0x0f, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 0.6f, Row::kHp1b, 0},
    {kBm + 0x10, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 0.6f, Row::kHp1b, 0},
    {kBm + 0x11, 2, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 0.6f, Row::kHp1, 0},
    {kBm + 0x12, 3, -1, {0.0f, 0.5f, 0.0f}, 1.3f, 1.2f, Row::kHp1, 0},
    {kBm + 0x13, 3, -1, {0.0f, 0.8f, 0.0f}, 1.0f, 0.8f, Row::kHp250, 0},
    {kBm + 0x14, 2, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 0.6f, Row::kHp1, 0},
    {kBm + 0x15, 2, 0, {0.0f, 0.5f, 0.0f}, 1.0f, 1.0f, Row::kHp1, Row::kPartOnBone0},
    {kBm + 0x1a, 3, -1, {0.0f, 0.5f, 0.0f}, 0.8f, 0.6f, Row::kHp1, 0},
    {kBm + 0x1b, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 3.0f, Row::kHp150, 0},
    {kBm + 0x1c, 3, -1, {0.0f, 0.5f, 0.0f}, 0.8f, 1.0f, Row::kHp150, 0},
    {kBm + 0x1d, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x1e, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x1f, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x28, 3, -1, {0.0f, 0.5f, 0.0f}, 0.8f, 0.5f, Row::kHp1, Row::kNoMatrixRefresh},
    {kBm + 0x29, 3, -1, {0.0f, 0.5f, 0.0f}, 0.8f, 0.5f, Row::kHp1, Row::kNoMatrixRefresh},
    {kBm + 0x2e, 2, 0, {0.0f, 0.5f, 0.0f}, 1.0f, 1.0f, Row::kHp1, Row::kPartOnBone0},
    {kBm + 0x2f, 2, 0, {0.0f, 0.5f, 0.0f}, 1.0f, 1.0f, Row::kHp1, Row::kPartOnBone0},
    {kBm + 0x32, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 1.3f, Row::kHp1, 0},
    {kBm + 0x33, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 5.0f, Row::kHp1, Row::kOnlyType399},
    {kBm + 0x36, 0, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 5.0f, Row::kHp1, kInvulnerableNoDrop},
    {kBm + 0x37, 0, -1, {0.0f, -5.0f, 0.0f}, 0.8f, 5.0f, Row::kHp1, 0},
    {kBm + 0x38, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 5.0f, Row::kHp1, kInvulnerableNoDrop},
    {kBm + 0x39, 1, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 5.0f, Row::kHp1, kInvulnerableNoDrop | Row::kMuted | Row::kCollisionOff},
    {kBm + 0x3b, 3, 0, {0.5f, 0.2f, -1.2f}, 2.0f, 0.0f, Row::kHp1000, Row::kSphere},
    {kBm + 0x3c, 2, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 0.6f, Row::kHp1, 0},
    {kBm + 0x44, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x45, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x46, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x47, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
    {kBm + 0x48, 0, -1, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, Row::kHp1, Row::kNoVolume | Row::kNotTargetable},
    {kBm + 0x49, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, Row::kHp150, 0},
};
// clang-format on

constexpr int kOnlyAcceptedType = 399;
// Half the length of bm000a's ground probe, measured up and down from its position.
constexpr float kSnapReach = 0.5f;
// bm001c's colours by spawn texture number, and its blast.
constexpr float kBm001cColours[2][3] = {{0.9f, 0.5f, 0.4f}, {0.4f, 0.65f, 1.0f}};
constexpr int kBlastType = 269;
constexpr int kBlastPower = 150;
constexpr int kBlastFilter = 4;
constexpr float kBlastRadius = 2.0f;
// bm000b's collision sets (room-object attribute bits).
constexpr int kIntactCollisionBit = 0;
constexpr int kBrokenCollisionBit = 1;

} // namespace

// Returns a pointer into the constant table, valid for the whole run, or null for an id without a
// row. Each id appears once, so the order of the rows does not affect the result.
const BreakOnePartRow* BreakOnePartRowOf(std::uint32_t id)
{
    const auto* at = std::find_if(std::begin(kRows), std::end(kRows), [id](const Row& r) { return r.id == id; });
    return at != std::end(kRows) ? at : nullptr;
}

// The count is written without a test, so the pointer must not be null.
const BreakOnePartRow* BreakOnePartRows(int* count)
{
    *count = static_cast<int>(std::size(kRows));
    return kRows;
}

// ---- the common recipe

cDmgWk* cBreakOnePart::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cAtHit* cBreakOnePart::AttackVolume() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

int cBreakOnePart::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    // The row is kept in the object and stays null for an id outside the table, so code that reads
    // it later must test it.
    row = BreakOnePartRowOf(objId);
    LoadEffectBank(objId, name);
    if (row == nullptr) {
        UpdateMatrices();
        return 1;
    }
    if ((row->extras & Row::kPartOnBone0) != 0) {
        ShowIntactMeshes();
        SetPartNodeAll(0);
    }
    cDmgWk* v = Volume();
    // A row marked kNoVolume gives the part nothing to be hit on. BreakObjData::RequestBreak and
    // InjectHit do nothing for a part without volumes, but SetStage can still break it.
    if (v != nullptr && (row->extras & Row::kNoVolume) == 0) {
        const D3DXVECTOR4 c(row->centre[0], row->centre[1], row->centre[2], 1.0f);
        // A sphere ignores the half length, which is why the one row that uses it, 0x3b, leaves it
        // at 0.
        if ((row->extras & Row::kSphere) != 0)
            v->SetSphere(row->side, &hitOwner, row->bone, c, row->radius);
        else
            v->SetCapsule(row->side, &hitOwner, row->bone, c, row->radius, row->halfLength);
        if ((row->extras & Row::kOnlyType399) != 0)
            v->AddAcceptType(kOnlyAcceptedType);
        SetDamageVolumesAll(v, 1);
    }
    switch (row->hp) {
    case Row::kHp1:
        SetPartHp1(kAllParts);
        break;
    case Row::kHp1b:
        SetPartHp1b(kAllParts);
        break;
    case Row::kHp150:
        SetPartHp150(kAllParts);
        break;
    case Row::kHp250:
        SetPartHp250(kAllParts);
        break;
    case Row::kHp800:
        SetPartHp800(kAllParts);
        break;
    case Row::kHp1000:
        // The 800 preset comes first and the plain setter then puts 1000 over it; in the other
        // order the preset would have the last word.
        SetPartHp800(kAllParts);
        SetPartHp(1000, kAllParts);
        break;
    }
    if ((row->extras & Row::kInvulnerable) != 0)
        SetPartInvulnerable(kAllParts);
    if ((row->extras & Row::kMuted) != 0)
        MutePart(kAllParts);
    if ((row->extras & Row::kNoDrop) != 0)
        DisablePartDrop(kAllParts);
    // Clears just this bit and leaves the object's other flags as they are.
    if ((row->extras & Row::kNotTargetable) != 0)
        flags.fetch_and(~kFlagTargetable);
    if ((row->extras & Row::kCollisionOff) != 0)
        DisableCollision();
    // Runs after the row has been applied, so a class can undo what the row set, and before the
    // matrices are refreshed, so changes made there are in place by then.
    InitExtras();
    if ((row->extras & Row::kNoMatrixRefresh) == 0)
        UpdateMatrices();
    return 1;
}

// ---- the members with a behaviour of their own

void bm0009::InitExtras()
{
    SetHitShakeUniform(0.1f, -1.0f, 0.4f, 1);
    TargetManager::Add(this);
    // The common recipe has already run, so this setting stands whatever the row says about
    // targeting.
    flags.fetch_or(kFlagTargetable);
    lockOnBone = 0;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.8f, 0.1f, 1.0f);
    subAimBone = 0;
    // The second aim point copies the first, so lockOnOffset has to be set before this line.
    subAimOffset = lockOnOffset;
}

void bm000a::InitExtras()
{
    OnMoveObjList::Add(this, 1, 1);
}

// Looks for ground once per update until some is found. The probe runs from 0.5 above the position
// to 0.5 below it: at height 2.0 it covers 2.5 down to 1.5. With no ground in that span, landed
// stays 0 and the next update tries again from the new position.
void bm000a::Update()
{
    cBreakOnePart::Update();
    if (landed != 0)
        return;
    const D3DXVECTOR4 at = Position();
    cColInfo info;
    if (ColQueryThreadSegment(&info, at + D3DXVECTOR4(0.0f, kSnapReach, 0.0f, 0.0f),
                              at - D3DXVECTOR4(0.0f, kSnapReach, 0.0f, 0.0f), 0, 0, &colOwner) != 0) {
        SetGroundFromQuery(info);
        landed = 1;
    }
}

// The class can carry other ids too; those keep the common collision switch, and only 0xc000b
// exchanges attribute bits.
bool bm000b::SwapsCollision() const
{
    return objId == kBm + 0x0b;
}

void bm000b::EnableCollision(BreakObjData* part)
{
    if (!SwapsCollision()) {
        cBreakOnePart::EnableCollision(part);
        return;
    }
    // The intact and broken collision share one mesh, told apart by attribute bits. Exactly one of
    // the two bits should be set, so each switch sets one and clears the other, here and in
    // DisablePartCollision.
    SetMeshAttrBit(kIntactCollisionBit);
    ClearMeshAttrBit(kBrokenCollisionBit);
}

void bm000b::DisablePartCollision(BreakObjData* part)
{
    if (!SwapsCollision()) {
        cBreakOnePart::DisablePartCollision(part);
        return;
    }
    ClearMeshAttrBit(kIntactCollisionBit);
    SetMeshAttrBit(kBrokenCollisionBit);
}

int bm000c::Init()
{
    const int ok = cBreakOnePart::Init();
    // The log entry is written even when the common Init returned 0; the caller still gets that
    // result.
    ObjLogMade("bm000c", *this);
    return ok;
}

void bm000c::StartIdleEffect(BreakObjData* part)
{
    if (objId == kId)
        PlayPartEffectUp(kIdleEffect, kIdleEffectKey, part);
}

// Breaks together with the object it is attached to, if that is a breakable with id kCarrier. The
// request is made before the common PreUpdate so that this frame's hit intake can already take it,
// and it is repeated each frame until this object is broken. A missing parent or one of another
// kind gives a null carrier and is ignored.
void bm000f::PreUpdate()
{
    if (IsBroken(kAllParts) == 0) {
        const auto* carrier = dynamic_cast<const cBreakObj*>(GetAttachParent());
        if (carrier != nullptr && carrier->objId == kCarrier && carrier->IsBroken(kAllParts) != 0)
            RequestBreak(kAllParts);
    }
    cBreakOnePart::PreUpdate();
}

void bm0013::InitExtras()
{
    // All meshes are hidden first, so the one numbered by the variant is the only one left
    // showing.
    HideAllMeshes();
    ShowMesh(variant);
}

void bm001c::InitExtras()
{
    const int texture = static_cast<int>(spawnWordA);
    // Textures 1 and 2 pick colour rows 0 and 1; any other number leaves the part's colour alone.
    if (texture == 1 || texture == 2) {
        const float* c = kBm001cColours[texture - 1];
        SetPartColorFAll(c[0], c[1], c[2]);
    }
    blastCounter = 0;
}

// Counts updates since part 0 broke and sets off the blast when the count reaches kBlastFrame. If
// the part becomes whole again the count returns to 0, so a later break blasts again.
void bm001c::Update()
{
    cBreakOnePart::Update();
    if (IsBroken(0) == 0) {
        blastCounter = 0;
        return;
    }
    // The cap keeps the counter from running on. It must lie above kBlastFrame: a counter stopped
    // exactly on that value would set the attack again on every update.
    if (blastCounter < kCounterCap)
        ++blastCounter;
    if (blastCounter == kBlastFrame) {
        if (cAtHit* a = AttackVolume()) {
            a->SetTypePower(kBlastType, kBlastPower, 0.0f);
            a->SetSphere(kBlastFilter, &hitOwner, Position(), kBlastRadius);
        }
    }
}

void bm0032::InitExtras()
{
    if (variant == 2) {
        classFlag = 1;
        DisablePartDrop(kAllParts);
    }
    classWord = 0;
}

namespace {

// 1 when the mesh took its stage's attribute in place of the switch.
int SetStageAttribute(cHitScr* mesh, const BreakObjData* part)
{
    if (!mesh->HasAttribute(bm0032::kStageAttribute))
        return 0;
    mesh->ClearAttrBitsChain();
    // The attribute follows the break stage: stage 2 sets kStageAttribute + 2, and a missing part
    // counts as stage 0. All bits are cleared first so that no earlier stage's attribute remains.
    mesh->SetAttrBitChain(bm0032::kStageAttribute + (part != nullptr ? part->stage : 0));
    return 1;
}

} // namespace

// For a mesh with stage attributes, switching off and on do the same thing: both apply the current
// stage's attribute, and the mesh is not disabled. Only a mesh without them uses the kMeshDisabled
// flag.
void bm0032::CollisionOff()
{
    if (mesh != nullptr && SetStageAttribute(mesh, GetPart(0)) == 0)
        mesh->SetFlagsChain(kMeshDisabled);
}

void bm0032::CollisionOn()
{
    if (mesh != nullptr && SetStageAttribute(mesh, GetPart(0)) == 0)
        mesh->ClearFlagsChain(kMeshDisabled);
}

void bm0033::InitExtras()
{
    // These variants start at the last stage, since a negative stage number means the final one.
    if (variant == 1 || variant == 2)
        SetBreakStage(-1, kAllParts);
}

int bm0033::InRoom() const
{
    return SceneManager::GetRoomId() == kRoom ? 1 : 0;
}

void bm0033::OnPartBroken(BreakObjData* part)
{
    static_cast<void>(part);
    if (InRoom() == 0)
        return;
    // Only a note is left here; SerialUpdate writes the progress flag later. The room's collision
    // parameter, in contrast, changes at once.
    pendingFlag = 1;
    SetRoomCollisionParam(0, kCollisionGroup, -1);
}

void bm0033::SerialUpdate()
{
    if (pendingFlag == 0)
        return;
    // Cleared before the write so that one break sets the progress flag once and later calls
    // return early.
    pendingFlag = 0;
    SetProgressFlag(kBrokenFlag);
}

int bm0039::PlayPartEffectDir(int effect, BreakObjData* part, int key)
{
    // Replaces the effect's direction with -z. The key and part change places between the two
    // argument lists.
    return PlayPartEffectAlong(effect, key, part, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f));
}

void bm003b::Update()
{
    cBreakOnePart::Update();
    // Repeated on every update while the part is broken, so effects under key 0 that start after
    // the break are ended as well.
    if (IsBroken(0) != 0)
        ObjKillEffectsByKey(0, this, 0);
}

void bm0049::DisablePartCollision(BreakObjData* part)
{
    static_cast<void>(part);
    // The mesh is left with attribute 0 alone before the collision is switched off; an object
    // without a mesh goes straight to the switch.
    if (mesh != nullptr) {
        mesh->ClearAttrBitsChain();
        mesh->SetAttrBitChain(0);
    }
    DisableCollision();
}

// Gives null for a null object as well as for one of another class, so callers need only one test.
bm000c* AsBm000c(cObj* object)
{
    return dynamic_cast<bm000c*>(object);
}
