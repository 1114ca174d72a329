// The player-side figures: the id0000 rows, the dressed player figure, the
// gunner and the showcase figure in their poses.

#include "player/side/figures/PlayerFigures.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "event/figure/FigureOps.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "model/ExpFile.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"
#include "render/shader/ModelShaderInUse.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace PlayerFigures {

namespace {

// F and P build full ids from their low part: P(0x20) is 0x10020. Two rows write 0xb0034 and
// 0xb0003 in full because they lie outside the 0x10000 range that P covers.
constexpr std::uint32_t F(std::uint32_t n) { return kFigureKind | n; }
constexpr std::uint32_t P(std::uint32_t n) { return 0x10000u | n; }

constexpr const char* kStand = "ra80.dat\\pl0010_000.mot";

// clang-format off
constexpr cRow kRows[] = {
    {F(0x0000), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0001), P(0x30), 0, 0, false, kNoVariant, kStand},
    {F(0x0005), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0006), P(0x00), 3, 0, true, kNoVariant, "ra80.dat\\pl0010_010.mot"},
    {F(0x0007), P(0x00), 0, 8, true, kNoVariant, kStand},
    {F(0x0008), P(0x00), 6, 6, true, 0, "ra80.dat\\pl0010_080.mot"},
    {F(0x0009), P(0x00), 6, 6, true, 1, "ra80.dat\\pl0010_080.mot"},
    {F(0x000a), P(0x00), 7, 7, true, kNoVariant, "ra80.dat\\pl0010_090.mot"},
    {F(0x000b), P(0x00), 9, 0, true, kNoVariant, "ra80.dat\\pl0010_097.mot"},
    {F(0x000c), P(0x83), 0, 0, false, kNoVariant, kStand},
    {F(0x000d), P(0x85), 0, 0, false, kNoVariant, kStand},
    {F(0x000e), P(0x87), 0, 0, false, kNoVariant, kStand},
    {F(0x000f), P(0x25), 0, 0, false, kNoVariant, kStand},
    {F(0x0010), P(0x26), 0, 0, false, kNoVariant, kStand},
    {F(0x0011), P(0x27), 0, 0, false, kNoVariant, kStand},
    {F(0x0012), P(0x2a), 0, 0, false, kNoVariant, kStand},
    {F(0x0013), P(0x2c), 0, 0, false, kNoVariant, kStand},
    {F(0x0014), P(0x2d), 0, 0, false, kNoVariant, kStand},
    {F(0x0015), P(0x2e), 0, 0, false, kNoVariant, kStand},
    {F(0x0016), P(0x2f), 0, 0, false, kNoVariant, kStand},
    {F(0x0017), P(0x8a), 0, 0, false, kNoVariant, kStand},
    {F(0x0100), P(0x20), 0, 0, false, kNoVariant, kStand},
    {F(0x0101), P(0x20), 0, 0, false, kNoVariant, kStand},
    {F(0x0102), P(0x66), 0, 0, false, kNoVariant, kStand},
    {F(0x0106), P(0x64), 0, 0, false, kNoVariant, "ra80.dat\\pl0010_054.mot"},
    {F(0x0107), P(0x4b), 0, 0, false, kNoVariant, "ra80.dat\\pl0010_054.mot"},
    {F(0x0108), P(0x6e), 0, 0, false, kNoVariant, kStand},
    {F(0x0109), P(0x70), 0, 0, false, kNoVariant, kStand},
    {F(0x010a), P(0x72), 0, 0, false, kNoVariant, kStand},
    {F(0x010b), P(0x60), 0, 0, false, kNoVariant, kStand},
    {F(0x010c), P(0x61), 0, 0, false, kNoVariant, kStand},
    {F(0x010d), P(0x62), 0, 0, false, kNoVariant, kStand},
    {F(0x010e), P(0x67), 0, 0, false, kNoVariant, kStand},
    {F(0x010f), P(0x68), 0, 0, false, kNoVariant, kStand},
    {F(0x0110), P(0x69), 0, 0, false, kNoVariant, kStand},
    {F(0x0111), P(0x6a), 0, 0, false, kNoVariant, kStand},
    {F(0x0112), P(0x75), 0, 0, false, kNoVariant, kStand},
    {F(0x0113), P(0x64), 0, 0, false, kNoVariant, kStand},
    {F(0x0114), P(0x4b), 0, 0, false, kNoVariant, kStand},
    {F(0x0f00), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f01), P(0x30), 0, 0, false, kNoVariant, kStand},
    {F(0x0f02), P(0x31), 0, 0, false, kNoVariant, kStand},
    {F(0x0f03), 0xb0034, 0, 0, false, kNoVariant, kStand},
    {F(0x0f04), 0xb0003, 0, 0, false, kNoVariant, kStand},
    {F(0x0f05), P(0x20), 0, 0, false, kNoVariant, kStand},
    {F(0x0f06), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f07), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f08), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f09), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f0a), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f0b), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f0c), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f0d), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f0e), P(0x00), 0, 0, false, kNoVariant, kStand},
    {F(0x0f0f), P(0x00), 0, 0, false, kNoVariant, kStand},
};
// clang-format on

constexpr int kHatOrder = 5;
// id000b holds its weapons' motion 1.
constexpr int kHeldMotion = 1;

// Every figure in the piece list below is also in this one, so the figures that carry pieces have
// their weapons switched off. F(0x0016) and F(0x0111) lose the weapons without getting pieces.
constexpr std::uint32_t kWeaponlessFigures[] = {F(0x0001), F(0x0013), F(0x0016), F(0x0102), F(0x010e), F(0x0111)};
constexpr std::uint32_t kPieceFigures[] = {F(0x0001), F(0x0013), F(0x0102), F(0x010e)};
constexpr std::uint32_t kMesh31Figures[] = {F(0x0012), F(0x0100), F(0x0101)};

// The length is deduced from the array, so entries can be added to a list without changing a count
// elsewhere.
template <std::size_t N>
bool In(const std::uint32_t (&list)[N], std::uint32_t v)
{
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

} // namespace

// The pointer leads into a constant table that lives as long as the program, so id0000 can keep it
// in row for later calls. Null means the id has no row.
const cRow* Find(std::uint32_t figure)
{
    for (const cRow& r : kRows)
        if (r.figure == figure)
            return &r;
    return nullptr;
}

int RowCount()
{
    return static_cast<int>(std::size(kRows));
}

// An index out of range is pulled to the nearest row: -1 gives the first row and RowCount() gives
// the last.
const cRow& Row(int i)
{
    return kRows[std::clamp(i, 0, RowCount() - 1)];
}

bool SettlesCloth(std::uint32_t figure)
{
    return figure == F(0x0102);
}

bool HidesWeapons(std::uint32_t figure)
{
    return In(kWeaponlessFigures, figure);
}

bool CarriesPieces(std::uint32_t figure)
{
    return In(kPieceFigures, figure);
}

bool HidesMesh31(std::uint32_t figure)
{
    return In(kMesh31Figures, figure);
}

// The hat's root: its own scale and turn (order 5) on bone 6's frame, kept
// as its world by the model's update.
void PlaceHat(cModelNode& root, const D3DXMATRIX& boneWorld)
{
    D3DXMATRIX turn;
    MatrixRotationEuler(&turn, D3DXVECTOR3(root.rotation.x, root.rotation.y, root.rotation.z), kHatOrder);
    D3DXMATRIX scale;
    D3DXMatrixScaling(&scale, root.scale.x, root.scale.y, root.scale.z);
    D3DXMATRIX local;
    // D3DX matrices apply from left to right, so the hat is scaled in its own axes, then turned,
    // then moved into the bone's frame. Its own translation is not used: the hat's origin sits on
    // the bone's.
    D3DXMatrixMultiply(&local, &scale, &turn);
    D3DXMatrixMultiply(&root.world, &local, &boneWorld);
    // The flag has to be set before UpdateMatrices runs on the hat, which PostUpdate calls right
    // after this, or the world matrix written above would be built anew from the node's own
    // values.
    root.flags |= cModelNode::kWorldFixed;
}

// id000b's weapons: the first of each set holds its motion 1.
void HoldFirstWeapons(cObj* (&weapons)[3][4])
{
    // Only slot 0 of each of the three sets is looked at. An empty slot, or an object that is no
    // cPlayerWeapon, fails the cast and is passed over.
    for (auto& set : weapons)
        if (auto* w = dynamic_cast<cPlayerWeapon*>(set[0])) {
            w->SetMotion(kHeldMotion);
            w->autoReturn = 0;
        }
}

} // namespace PlayerFigures

namespace {

constexpr std::uint32_t kShownWeaponsBit = 0x80u;
constexpr const char* kOverlayPose = "ra80.dat\\pl0010_910.mot";
constexpr int kFigureCamera = 5, kHatBone = 6;
constexpr std::int32_t kOverlayOption = 0x1;
// This array and the two below run in parallel: index b picks the bank, its name and its file, and
// the same index counts in gaveUp. A change to one needs the same change in the others.
constexpr std::uint32_t kPlayerBanks[2] = {PlayerFigures::kPlayerBank, PlayerFigures::kWeaponBank};
constexpr const char* kPlayerBankNames[2] = {"pl0000", "wp0080"};
constexpr const char* kPlayerBankFiles[2] = {"pl0000.dat\\pl0000.eff", "pl0000.dat\\wp0080.eff"};

// A file that is not valid leaves the motion as it was and returns false. Most callers ignore the
// result, so a missing pose does not make their Init fail; id0000 uses it to step the overlay only
// if it plays.
bool PlayPose(cMotion& m, const char* path)
{
    const MotFile f = FigureMotion(path);
    if (!f.IsValid())
        return false;
    m.Play(f, 0.0f, 0.0f, 1.0f, 0, 0);
    return true;
}

} // namespace

// The overlay is a second motion player, taken from the object's member table, beside the motion
// that plays the row's pose.
id0000::id0000(const ObjClass& cls, std::byte* storage) : cFigureObj<cCatalogueObj<pl0000base>>(cls, storage)
{
    overlay_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

// id0000::Init. Out: the costume of the figure's row on the player base,
// the hat of id0101, camera 5's view, the pose and the overlay pose; 0 (the
// player's banks as they were) for an id without a row or a costume that
// does not load, before any child, camera or motion is touched.
int id0000::Init()
{
    row = PlayerFigures::Find(objId);
    if (row == nullptr) {
        HwDebugPrint("[id0000] no row for figure 0x%x\n", objId);
        return 0;
    }
    // gaveUp keeps what ReleaseBank returned, or 0 for a bank that was not registered.
    // GiveBackPlayerBanks later registers the bank that many times, so 2 here means two
    // registrations there.
    for (int b = 0; b < 2; ++b)
        gaveUp[b] = EspManager::FindBank(kPlayerBanks[b]) != nullptr ? EspManager::ReleaseBank(kPlayerBanks[b], 0) : 0;
    if (pl0000::LoadCostumeBody(*this, static_cast<int>(row->costume), costumeBanks) == 0) {
        HwDebugPrint("[id0000] costume 0x%x does not load\n", row->costume);
        // The banks were already released above, so this failure has to return them itself. The
        // exit for a missing row comes earlier, when there is nothing to give back.
        GiveBackPlayerBanks();
        return 0;
    }
    pl0000::PrepareCostumeMeshes(*this, static_cast<std::int32_t>(row->costume));
    if (objId == (PlayerFigures::kFigureKind | 0x0101)) {
        auto* h = dynamic_cast<cObjMot*>(ObjManager::Create(kEf0000, nullptr, ObjManager::kCategoryAsTable));
        hat = h;
        std::uint32_t wmbSize = 0, wtbSize = 0;
        void* wmb = h != nullptr ? FindFile("ra80.dat\\es000f.wmb", &wmbSize) : nullptr;
        void* wtb = h != nullptr ? FindFile("ra80.dat\\es000f.wtb", &wtbSize) : nullptr;
        // A null h leaves wmb null as well, so h is never used here without an object. If the
        // model file is missing the hat object stays without this model, and Init still goes on.
        if (wmb != nullptr && h->LoadModel(wmb, wmbSize, wtb, wtbSize) != 0) {
            h->SetMeshFlag10(1);
            h->SetMeshFlag20(1);
        }
    }
    if (cCameraBase* camera = CameraManager::GetCamera(kFigureCamera))
        camera->View().Set(D3DXVECTOR4(1.18f, 1.21f, 2.89f, 1.0f), D3DXVECTOR4(1.28f, 0.99f, -1.09f, 1.0f),
                           D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    // The base pose is started before the overlay is bound, since the overlay builds on what the
    // bones hold.
    PlayPose(motion, row->pose);
    Overlay().Bind(this, Hw::GetDefaultHeap());
    // An overlay player: its motion starts over the pose the bones hold.
    Overlay().SetHoldFlags(Overlay().GetHoldFlags() | kOverlayOption);
    // One step is taken at once so that the overlay has been through an update before
    // UpdateMatrices builds the first frame's bones.
    if (PlayPose(Overlay(), kOverlayPose))
        Overlay().Update();
    UpdateMatrices();
    settleFrames = 0;
    return 1;
}

void id0000::CreateChildren()
{
    // The figure's row picks the costume part, and only figure 0x0005 gets a second one, made with
    // index 1 in place of 0.
    children[kPart] = pl0000::MakeCostumePart(*this, static_cast<std::int32_t>(row->costume), 0);
    if (objId == (PlayerFigures::kFigureKind | 0x0005))
        children[kSecondPart] = pl0000::MakeCostumePart(*this, static_cast<std::int32_t>(row->costume), 1);
    // The slots are emptied before any weapon is made, so one that MakeWeaponObjects does not fill
    // reads as null in the loops here and in Release.
    for (auto& set : weapons)
        for (cObj*& o : set)
            o = nullptr;
    const auto costume = static_cast<std::int32_t>(row->costume);
    WeaponSetState& sets = gGameProgress.weaponSets;
    // The variant goes into the shared game progress for both slots before the weapons are
    // created, so it is in place when they are made. Figure 0x0008 writes 0 and 0x0009 writes 1;
    // rows with kNoVariant leave the current choice alone.
    if (row->variant != PlayerFigures::kNoVariant)
        for (int slot = 0; slot < 2; ++slot)
            sets.SetActiveVariant(slot, row->variant);
    // Hand objects are handed over from column 0 of the weapon table and foot objects from column
    // 2, so each set of four has room for two of each.
    pl0000::MakeWeaponObjects(*this, &weapons[0][0], 0, row->hand, costume);
    pl0000::MakeWeaponObjects(*this, &weapons[0][2], 1, row->foot, costume);
    ShaderSubstitution::Reset();
    if (row->shown) {
        // The bit is global and not part of the figure; Release clears it again.
        GameFlags::SetBits(ObjFlags::kAppWord, kShownWeaponsBit);
        for (auto& set : weapons)
            for (cObj* o : set)
                if (auto* w = dynamic_cast<cPlayerWeapon*>(o)) {
                    w->shownSet = 1;
                    w->AttachChildProp(this);
                }
    }
    if (objId == (PlayerFigures::kFigureKind | 0x0009)) {
        for (int slot = 0; slot < 2; ++slot)
            sets.SetActiveVariant(slot, 1);
        // Only the weapons of the active set get the effect state. The set number indexes the
        // weapon table directly, so it must lie within 0 to 2.
        for (cObj* o : weapons[sets.GetActiveSet()])
            if (auto* w = dynamic_cast<cPlayerWeapon*>(o))
                w->effectState = 1;
    }
    // This has to follow the creation above. The weapons are made and then deactivated, so they
    // still occupy their slots, count in the log line and are released with the rest.
    if (PlayerFigures::HidesWeapons(objId))
        for (auto& set : weapons)
            for (cObj* o : set)
                if (o != nullptr)
                    o->Deactivate();
    if (PlayerFigures::CarriesPieces(objId)) {
        // Piece i goes to child slot kFirstPiece + i and hangs on kPieceBones[i], so the four
        // slots after kFirstPiece - 1 must stay free for them.
        for (int i = 0; i < 4; ++i)
            CreateChild(kFirstPiece + i, kWp0030, kPieceBones[i], i);
    }
    SetMeshFlag20(1);
    // This also needs finished weapons, because it sets a motion on the objects in the table.
    if (objId == (PlayerFigures::kFigureKind | 0x000b))
        PlayerFigures::HoldFirstWeapons(weapons);
    HwDebugPrint("[id0000] costume 0x%x weapons %d\n", row->costume, WeaponCount());
}

// Only the first of the three sets is counted, so the result lies between 0 and 4.
int id0000::WeaponCount() const
{
    int n = 0;
    for (const cObj* o : weapons[0])
        n += o != nullptr ? 1 : 0;
    return n;
}

// The base call does not stand for the weapons and the hat, which are held in fields of their own,
// so the values are passed on to each of them. Without that they would keep their old values while
// the body changed.
void id0000::SetMeshFloatPair(float a, float b)
{
    cFigureObj<cCatalogueObj<pl0000base>>::SetMeshFloatPair(a, b);
    for (auto& set : weapons)
        for (cObj* o : set)
            if (o != nullptr)
                o->SetMeshFloatPair(a, b);
    if (hat != nullptr)
        hat->SetMeshFloatPair(a, b);
}

// Passed on in the same way, so that weapons and hat take the same forced key as the body.
void id0000::SetSortKeyForced(std::uint32_t v)
{
    cFigureObj<cCatalogueObj<pl0000base>>::SetSortKeyForced(v);
    for (auto& set : weapons)
        for (cObj* o : set)
            if (o != nullptr)
                o->SetSortKeyForced(v);
    if (hat != nullptr)
        hat->SetSortKeyForced(v);
}

void id0000::Update()
{
    StepFigureMotion(*this);
    // Only figure 0x0102 has its cloths settled, with the Z push; for the others the counter
    // simply runs on.
    if (PlayerFigures::SettlesCloth(objId)) {
        cCloth* cloths[kCloths];
        for (int k = 0; k < kCloths; ++k)
            cloths[k] = &mCloth[k];
        SettleFigureCloth(settleFrames, cloths, kCloths, FigureOps::kPushZ);
    } else {
        ++settleFrames;
    }
    // Written again on every update, for the figure and its weapons, so a scale set elsewhere in
    // between does not last past the next update.
    timeScale = 1.0f;
    for (auto& set : weapons)
        for (cObj* o : set)
            if (auto* g = dynamic_cast<cGameObj*>(o))
                g->timeScale = 1.0f;
}

void id0000::PostUpdate()
{
    // The matrices come first because the hat below reads bone 6's world matrix; taken any
    // earlier, it would trail the body by a frame.
    UpdateMatrices();
    boneCtrls.Update();
    expression.Update();
    pl0000::UpdateCostumeMeshes(*this, static_cast<std::int32_t>(row->costume), 0, 1.0f);
    if (auto* h = dynamic_cast<cGameObj*>(hat))
        if (const cModelNode* bone = GetBoneCount() > 0 ? GetBone(kHatBone) : nullptr) {
            // The hat is placed from the bone and then updates its own nodes. Bones 97 and 98 are
            // scaled to zero only after this figure's matrices were built, so that scale shows
            // from the next rebuild on; it is written each frame, with w kept.
            PlayerFigures::PlaceHat(h->Root(), bone->world);
            h->UpdateMatrices();
            // The hat covers what bones 97 and 98 carry.
            for (int b : {97, 98})
                if (cModelNode* n = GetBone(b))
                    n->scale = D3DXVECTOR4(0.0f, 0.0f, 0.0f, n->scale.w);
        }
    // This follows UpdateCostumeMeshes and is repeated every frame, so mesh 31 ends up hidden
    // whatever the costume update did with it.
    if (PlayerFigures::HidesMesh31(objId))
        HideMesh(31);
}

// The counters run down to zero as the banks are registered, so a second call does nothing. That
// lets both the failure path of Init and Release call it.
void id0000::GiveBackPlayerBanks()
{
    for (int b = 0; b < 2; ++b) {
        std::uint32_t size = 0;
        void* eff = FindFile(kPlayerBankFiles[b], &size);
        for (; gaveUp[b] > 0; --gaveUp[b])
            if (eff != nullptr)
                EspManager::RegisterBank(kPlayerBanks[b], kPlayerBankNames[b], eff, size);
    }
}

// The base's release and the children's (the hat, the weapons), the
// shown-weapons bit, the costume's banks, then the player's banks as many
// times as Init took them.
void id0000::Release()
{
    cFigureObj<cCatalogueObj<pl0000base>>::Release();
    // The hat and the weapons are held outside the base's children, so each is released by hand.
    ReleaseFigureChild(hat);
    for (auto& set : weapons)
        for (cObj*& o : set)
            ReleaseFigureChild(o);
    GameFlags::ClearBits(ObjFlags::kAppWord, kShownWeaponsBit);
    ShaderSubstitution::Reset();
    // Zero marks an empty slot and kNoEffectBank a costume without one; neither is released. A
    // released slot is set to zero, so a repeated Release does not let the same bank go twice.
    for (std::uint32_t& b : costumeBanks)
        if (b != 0 && b != pl0000::kNoEffectBank) {
            EspManager::ReleaseBank(b, 1);
            b = 0;
        }
    // This comes after the costume's banks are gone, the reverse of Init, where the player's banks
    // make way before the costume loads.
    GiveBackPlayerBanks();
}

// ---- id0003

namespace {
// One flag is shared by every id0003 object, so a wrong figure id is reported once and not each
// time one is asked for.
std::atomic<bool> gOtherFigureTold{false};
} // namespace

// This rearms the message, so the next wrong id is logged again.
void id0003::ForgetTold()
{
    gOtherFigureTold.store(false, std::memory_order_relaxed);
}

// Zero stands for an id that is no partner figure, and Init takes it as its reason to fail.
std::uint32_t id0003::SourceOf(std::uint32_t figure)
{
    switch (figure) {
    case PlayerFigures::kFigureKind | 0x0003: return kPl0035;
    case PlayerFigures::kFigureKind | 0x0104: return kPl0036;
    default: return 0;
    }
}

int id0003::Init()
{
    const std::uint32_t figure = objId, source = SourceOf(figure);
    if (source == 0) {
        // exchange sets the flag and returns its former value in one step, so even with two
        // threads arriving together only one prints.
        if (!gOtherFigureTold.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[id0003] figure 0x%x is not a partner figure: none is made\n", figure);
        return 0;
    }
    // The partner's loader picks its pack by its own id.
    BindSourcePack(*this, source);
    // The object wears the partner's id just for the loader call. The figure's id is put back
    // before the result is tested, so a failed load leaves the right id behind too.
    objId = source;
    const int loaded = pl0035::Init();
    objId = figure;
    if (loaded == 0)
        return 0;
    UpdateMatrices();
    SetAction(kModeNormal, 5, 0, 0);
    timeScale = timeScaleHandle.SetChannel(1);
    SetDrawLayer(7);
    SetLightMask(2);
    // The qualified name calls the cGameObj version itself and goes past any override in the
    // classes between.
    cGameObj::SetMeshFlag10(1);
    PlayPose(motion, "ra80.dat\\pl0045_014.mot");
    return 1;
}

void id0003::Update()
{
    // The update only steps the figure's motion and never calls the partner's own Update, so none
    // of that class's behaviour runs here.
    StepFigureMotion(*this);
}

// ---- id0301, id0302

const id0301::cLook* id0301::LookOf(std::uint32_t figure)
{
    constexpr std::uint32_t K = PlayerFigures::kFigureKind;
    // The two masks hold one bit per mesh, for meshes 0 to 2. Figure 0x0303 has hide bits 0 and 2
    // and show bit 1, which leaves only mesh 1 of the three; 0x0304 uses the same source and ends
    // with mesh 2 instead. In 0x0302 both masks are zero, so its meshes stay as loaded.
    static constexpr cLook kLooks[] = {
        {K | 0x0301, 0xb0142, 1u << 0, 1u << 1, "ra80.dat\\pl0101_000.mot"},
        {K | 0x0303, 0xb0143, (1u << 0) | (1u << 2), 1u << 1, "ra80.dat\\pl0102_000.mot"},
        {K | 0x0304, 0xb0143, (1u << 0) | (1u << 1), 1u << 2, "ra80.dat\\pl0102_000.mot"},
        {K | 0x0307, 0xb014c, 1u << 2, 0u, "ra80.dat\\pl0101_000.mot"},
        {K | 0x0308, 0xb014d, 1u << 2, 0u, "ra80.dat\\pl0102_000.mot"},
        {K | 0x0302, 0xb0054, 0u, 0u, "ra80.dat\\pl0102_020.mot"},
    };
    for (const cLook& l : kLooks)
        if (l.figure == figure)
            return &l;
    return nullptr;
}

int id0301::Init()
{
    const cLook* look = LookOf(objId);
    if (look == nullptr)
        return 0;
    // The pack of the look's source is bound before the base Init, which loads under this figure's
    // id and would otherwise have no tie to the source's files.
    BindSourcePack(*this, look->source);
    if (cScenePropObj::Init() == 0)
        return 0;
    // The masks are applied after loading, since the meshes must exist first. A mesh named in
    // neither mask keeps the state the base gave it.
    for (int m = 0; m < 3; ++m) {
        if ((look->hide & (1u << m)) != 0)
            HideMesh(m);
        if ((look->show & (1u << m)) != 0)
            ShowMesh(m);
    }
    PlayPose(motion, look->pose);
    return 1;
}

// ---- id0204

int id0204::Init()
{
    if (pl0040::Init() == 0)
        return 0;
    PlayPose(motion, "ra80.dat\\pl0040_900.mot");
    return 1;
}

void id0204::CreateChildren()
{
    pl0040::CreateChildren();
    // The prop has a pose of its own from a separate file; if the child cannot be made the figure
    // simply stands without it.
    if (cGameObj* prop = CreateChild(kPropChild, kProp, kPropBone))
        PlayPose(prop->motion, "ra80.dat\\es0095_900.mot");
}

void id0204::Update()
{
    StepFigureMotion(*this);
    // The figure drives the prop itself: it steps the prop's motion and rebuilds its matrices
    // after its own step. The child is looked up on every update, so a prop that has gone is
    // skipped.
    if (auto* prop = dynamic_cast<cGameObj*>(children[kPropChild].Get())) {
        prop->motion.Update();
        prop->UpdateMatrices();
    }
}

// ---- id0002, id030a, id0103

namespace {

// The player's standing pose on time-scale channel 1, the listed meshes
// hidden.
template <std::size_t N>
void StandAtChannelOne(cGameObj& figure, const int (&hidden)[N])
{
    // The result of the pose is not checked, so the time channel and the hidden meshes are set
    // even without the motion file.
    PlayPose(figure.motion, "ra80.dat\\pl0010_000.mot");
    figure.timeScale = figure.timeScaleHandle.SetChannel(1);
    for (int m : hidden)
        figure.HideMesh(m);
}

} // namespace

int id0002::Init()
{
    if (pl0034::Init() == 0)
        return 0;
    // This follows the base's set-up, because hiding needs the loaded meshes and the base could
    // otherwise replace the motion or the time scale.
    StandAtChannelOne(*this, kHidden);
    return 1;
}

// Each cloth is put back on its bones at once, unlike cCostumePart, whose EventHide only raises a
// request on its cloths. Missing cloths are skipped.
void id0002::EventHide()
{
    for (int k = 0; k < kCloths; ++k)
        if (cCloth* c = Cloth(k))
            c->ResetToBones();
}

int id030a::Init()
{
    if (pl010f::Init() == 0)
        return 0;
    PlayPose(motion, "ra80.dat\\pl010f_000.mot");
    return 1;
}

int id0103::Init()
{
    // The files come from kSource while objId stays the figure's own, so the pack has to be bound
    // before es1002 loads.
    BindSourcePack(*this, kSource);
    if (es1002::Init() == 0)
        return 0;
    StandAtChannelOne(*this, kHidden);
    return 1;
}

int id0200::Init()
{
    BindSourcePack(*this, kSource);
    if (cFigureObj<cCatalogueObj<cGameObj>>::Init() == 0)
        return 0;
    PlayPose(motion, "ra80.dat\\es0003_001.mot");
    HideMesh(kHiddenMesh);
    // Starting again at zero gives a figure that is set up anew its full settling, as Update hands
    // this counter to SettleFigureCloth.
    settleFrames = 0;
    return 1;
}

void id0200::Update()
{
    StepFigureMotion(*this);
    // The pointer list is gathered afresh on each update, so no cloth pointer is kept from one
    // frame to the next.
    cCloth* cloths[kSettledCloths];
    for (int k = 0; k < kSettledCloths; ++k)
        cloths[k] = static_cast<cCloth*>(Member(ObjMem::Cloth, k));
    SettleFigureCloth(settleFrames, cloths, kSettledCloths, FigureOps::kPushY);
}

int id0202::Init()
{
    BindSourcePack(*this, kSource);
    if (cFigureObj<cCatalogueObj<cGameObj>>::Init() == 0)
        return 0;
    PlayPose(motion, "ra80.dat\\es0001_000.mot");
    return 1;
}

// ---- id0400, id0401, id0402

const PlayerFigures::cBody* PlayerFigures::BodyOf(std::uint32_t figure)
{
    // The rows come in pairs that share scale and pose and differ in the source: 0x0400 loads as
    // 0x10001 and 0x0403 as 0x10005, both at 1.6.
    static constexpr cBody kBodies[] = {
        {kFigureKind | 0x0400, 0x10001, 1.6f, "ra80.dat\\pl0001_000.mot"},
        {kFigureKind | 0x0403, 0x10005, 1.6f, "ra80.dat\\pl0001_000.mot"},
        {kFigureKind | 0x0401, 0x10002, 1.2f, "ra80.dat\\pl0002_010.mot"},
        {kFigureKind | 0x0404, 0x10006, 1.2f, "ra80.dat\\pl0002_010.mot"},
        {kFigureKind | 0x0402, 0x10003, 2.0f, "ra80.dat\\pl0003_010.mot"},
        {kFigureKind | 0x0405, 0x10007, 2.0f, "ra80.dat\\pl0003_010.mot"},
    };
    for (const cBody& b : kBodies)
        if (b.figure == figure)
            return &b;
    return nullptr;
}

template <class Source>
int cBodyFigure<Source>::Init()
{
    // The row is looked up before the id is changed; afterwards objId names the source, for which
    // BodyOf has no row. The this-> is needed because the base depends on the template parameter.
    const PlayerFigures::cBody* body = PlayerFigures::BodyOf(this->objId);
    if (body == nullptr)
        return 0;
    // The body's loader picks its files by its own id.
    const std::uint32_t figure = this->objId;
    // The id is borrowed for Source::Init alone and given back before the result is tested, so
    // neither a failure nor the id checks further down see the source's id.
    this->objId = body->source;
    const int loaded = Source::Init();
    this->objId = figure;
    if (loaded == 0)
        return 0;
    this->Activate();
    // The same factor on x, y and z keeps the proportions, and w stays 1. It is written after
    // Source::Init so that the loader cannot set it back.
    this->Scale() = D3DXVECTOR4(body->scale, body->scale, body->scale, 1.0f);
    // Figures 0x0402 and 0x0405 do not move to channel 1 and keep the time scale that Source::Init
    // left them.
    if (this->objId != (PlayerFigures::kFigureKind | 0x0402) && this->objId != (PlayerFigures::kFigureKind | 0x0405))
        this->timeScale = this->timeScaleHandle.SetChannel(1);
    PlayPose(this->motion, body->pose);
    return 1;
}

// Init is defined in a .cpp, so other sources can only link to the versions instantiated here. A
// further body class needs its own line.
template class cBodyFigure<pl0001>;
template class cBodyFigure<pl0002>;
template class cBodyFigure<pl0003>;

// ---- id0004

int id0004::Init()
{
    // One class serves two figures, and every id except kId0105 is treated as id0004.
    const bool other = objId == kId0105;
    const char* pack = other ? "id0105" : "id0004";
    cSidePackFile wmb, wtb;
    // LoadModel is reached only when FindModel succeeded, so the two records are filled by the
    // time they are read.
    if (!SidePackFiles::FindModel(pack, pack, &wmb, &wtb) || LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    // For id0105 the two flags land on different meshes, 0x2000 on mesh 5 and 0x2000000 on mesh 1;
    // for id0004 both land on mesh 1.
    if (cModelMesh* m = GetMesh(other ? 5 : 1))
        m->SetFlags(0x2000u, 1);
    if (cModelMesh* m = GetMesh(1))
        m->SetFlags(0x2000000u, 1);
    // The expression file is optional: without it nothing is bound and Init still succeeds.
    if (const cSidePackFile exp = SidePackFiles::FindByExt(pack, "exp", 0); exp.Found())
        expression.Bind(this, ExpFile::Make(exp.data, exp.size));
    timeScale = timeScaleHandle.SetChannel(1);
    PlayPose(motion, "ra80.dat\\pl0010_000.mot");
    return 1;
}

void id0004::CreateChildren()
{
    // Both ids are ribbon rows of the costume part table. The child is created without a parent
    // and then hung on kChildBone.
    const std::uint32_t id = objId == kId0105 ? 0x1004c : 0x10012;
    auto* child = dynamic_cast<cGameObj*>(ObjManager::Create(id, nullptr, ObjManager::kCategoryAsTable));
    children[0] = child;
    if (child != nullptr)
        child->AttachToBone(this, kChildBone);
}

void id0004::Update()
{
    // Bones 148 and 149 get this fixed local offset before every motion step, so a value left over
    // from the last frame is not carried on. The count test keeps GetBone from being asked on a
    // model without bones.
    if (GetBoneCount() > 0)
        for (int b : {148, 149})
            if (cModelNode* n = GetBone(b))
                n->translation = D3DXVECTOR4(0.0f, 0.5f, 1.0f, 0.0f);
    motion.Update();
}

void id0004::EventMeshes(int mode_, bool begin)
{
    // Mode 1 leaves all meshes as they are, for the begin and the end call alike.
    if (mode_ == 1)
        return;
    // The end call undoes the begin call: begin clears 0x40 and sets 0x800000, end sets 0x40 and
    // clears 0x800000. The second is the same bit that cCostumePart uses as its event tag.
    for (int n : {9, 11})
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(0x40u, begin ? 0 : 1);
            m->SetFlags(0x800000u, begin ? 1 : 0);
        }
    // The further meshes of id0105 change only the 0x800000 bit and keep 0x40 as it was.
    if (objId == kId0105)
        for (int n : {3, 4, 6, 7, 12, 13})
            if (cModelMesh* m = GetMesh(n))
                m->SetFlags(0x800000u, begin ? 1 : 0);
}

// ---- id0305

const id0305::cLook* id0305::LookOf(std::uint32_t figure)
{
    constexpr std::uint32_t K = PlayerFigures::kFigureKind;
    // A look names its pack by text for the file search and its source by id for the mesh set-up,
    // so the two columns must agree within a row: "pl0107" goes with 0x10107.
    static constexpr cLook kLooks[] = {
        {K | 0x0305, "pl0107", 0x10107, "ra80.dat\\pl0101_000.mot"},
        {K | 0x0306, "pl0108", 0x10108, "ra80.dat\\pl0102_000.mot"},
        {K | 0x0309, "pl0105", 0x10105, "ra80.dat\\pl0105_000.mot"},
        {K | 0x030b, "pl0200", 0x10200, "ra80.dat\\pl0105_000.mot"},
    };
    for (const cLook& l : kLooks)
        if (l.figure == figure)
            return &l;
    return nullptr;
}

int id0305::Init()
{
    const cLook* look = LookOf(objId);
    cSidePackFile wmb, wtb;
    // The null test stands first because the search reads look->pack; an id without a look ends
    // here before any file is asked for.
    if (look == nullptr || !SidePackFiles::FindModel(look->pack, look->pack, &wmb, &wtb) ||
        LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    // The creature's mesh set-up goes by its own id.
    const std::uint32_t figure = objId;
    // The model is already loaded by pack name, so the borrowed id covers only the two mesh calls.
    // Nothing returns between the change and the restore, so the figure's id always comes back.
    objId = look->source;
    SetMeshFlag2(1);
    ChooseMeshVariant();
    objId = figure;
    UpdateMatrices();
    SetDrawLayer(7);
    PlayPose(motion, look->pose);
    return 1;
}

// ---- id0201

int id0201::Init()
{
    // The pack is bound before pl0045::Init, which runs while objId is still this figure's own.
    BindSourcePack(*this, pl0045::kId);
    if (pl0045::Init() == 0)
        return 0;
    PlayPose(motion, "ra80.dat\\pl0045_014.mot");
    return 1;
}

// ---- id0300

int id0300::Init()
{
    BindSourcePack(*this, pl0044::kId);
    if (pl0044::Init() == 0)
        return 0;
    PlayPose(motion, "ra80.dat\\pl0010_000.mot");
    // These six meshes are hidden once, after loading; the updates below do not touch them again.
    for (int m : {2, 3, 4, 5, 8, 9})
        HideMesh(m);
    return 1;
}

void id0300::Update()
{
    StepFigureMotion(*this);
}

// The frame rebuilds the matrices and then updates the expression, without a call to pl0044's own
// PostUpdate.
void id0300::PostUpdate()
{
    UpdateMatrices();
    expression.Update();
}

// ---- id0203

int id0203::Init()
{
    BindSourcePack(*this, pl0049::kId);
    if (pl0049::Init() == 0)
        return 0;
    PlayPose(motion, "ra80.dat\\pl0049_100.mot");
    // The counter starts over with each set-up, so the cloths are settled from the pose just
    // started.
    settleFrames = 0;
    return 1;
}

void id0203::Update()
{
    StepFigureMotion(*this);
    cCloth* cloths[kCloths];
    for (int k = 0; k < kCloths; ++k)
        cloths[k] = Cloth(k);
    // All kCloths pointers are passed on as Cloth returned them, with the Y push that id0200 uses
    // and not the Z push of id0000.
    SettleFigureCloth(settleFrames, cloths, kCloths, FigureOps::kPushY);
}
