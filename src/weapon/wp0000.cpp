/*
 * Runs one piece of a four-piece weapon set, worn on a hand or a foot; the piece number picks its
 * bones, meshes, cloths and effect numbers out of shared tables. Init loads the model and ties the
 * piece's first bone to a holder bone. In a frame, Update takes the holder's commands and steps
 * twirl and recoil, PostUpdate acts on the activity requests and follows the holder, and
 * UpdateCloth simulates and then clears those requests, so it has to come last. Firing, spinning
 * and events come in through separate calls that set state for these steps.
 */
#include "weapon/wp0000.h"

#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Static, so it switches the second shot effect in Fire for all pieces at once.
std::uint32_t wp0000::alternateShotEffects = 0;

namespace {

constexpr std::uint32_t kNone = cPlayerWeapon::kNoEffectOwner;
constexpr int kPieces = 4;
// Draw layer and light mask (the sort key) of the held pieces and of the rest.
constexpr int kHeldLayer = 8, kHeldSortKey = 8;
constexpr std::uint32_t kMeshFlag10 = 1;
// GameFlags word 2: a cut-scene runs (0x40000000) or an event plays.
constexpr int kAppWord = 2;
constexpr std::uint32_t kCutScene = 0x40000000, kEventPlaying = 0x400000;
constexpr std::uint32_t kEventAction = 0;

using Row = wp0000::cIdRow;
// Cloth file suffixes by piece, up to two each; a null entry means no cloth in that slot.
constexpr const char* kNoCloth[4][2] = {};
constexpr const char* kByPiece[4][2] = {{"_0_0", nullptr}, {"_0_1", nullptr}, {"_0_2", nullptr}, {"_0_3", nullptr}};
constexpr const char* kPairsA[4][2] = {{"_0_0", "_0_1"}, {"_0_2", "_0_3"}, {"_0_4", nullptr}, {"_0_5", nullptr}};
constexpr const char* kPairsB[4][2] = {{"_0_0", "_0_2"}, {"_0_3", "_0_4"}, {"_0_1", nullptr}, {"_0_5", nullptr}};

// Wp(0x20) is 0x30020. Init and LoadCloths take the low 16 bits back out to build file names such
// as wp0020.
constexpr std::uint32_t Wp(std::uint32_t n) { return 0x30000u + n; }

// clang-format off
constexpr Row kRows[] = {
    {Wp(0x00), wp0000::LayoutA, 0, Wp(0x00), "wp0000", "wp0000.dat\\wp0000.eff", nullptr, nullptr, kByPiece, false, false},
    {Wp(0x01), wp0000::LayoutB, 1, Wp(0x01), "wp0001", "wp0001.dat\\wp0001.eff", nullptr, nullptr, kByPiece, false, false},
    {Wp(0x20), wp0000::LayoutA, 0, Wp(0x20), "wp0020", "wp0020.dat\\wp0020.eff", nullptr, nullptr, kPairsA, true, false},
    {Wp(0x21), wp0000::LayoutB, 1, Wp(0x21), "wp0021", "wp0021.dat\\wp0021.eff", nullptr, nullptr, kPairsB, true, false},
    {Wp(0x30), wp0000::LayoutA, 0, Wp(0x30), "wp0030", "wp0030.dat\\wp0030.eff", nullptr, nullptr, kNoCloth, false, false},
    {Wp(0x31), wp0000::LayoutA, 0, Wp(0x31), "wp0031", "wp0031.dat\\wp0031.eff", nullptr, nullptr, kNoCloth, false, false},
    {Wp(0x3b), wp0000::LayoutA, 0, Wp(0x3b), "wp003b", "wp003b.dat\\wp0031.eff", "wp003b.dat\\wp0031.wmb", "wp003b.dat\\wp0031.wtb", kNoCloth, false, false},
    {Wp(0x32), wp0000::LayoutC, 9, Wp(0x32), "wp0032", "wp0032.dat\\wp0032.eff", nullptr, nullptr, kNoCloth, false, true},
    {Wp(0x35), wp0000::LayoutB, 1, Wp(0x35), "wp0035", "wp0035.dat\\wp0001.eff", nullptr, nullptr, kByPiece, false, false},
    {Wp(0x38), wp0000::LayoutB, 1, Wp(0x38), "wp0021", "wp0038.dat\\wp0021.eff", nullptr, nullptr, kPairsB, true, false},
    {Wp(0x130), wp0000::LayoutA, 0, Wp(0x130), "wp0130", "wp0130.dat\\wp0130.eff", nullptr, nullptr, kPairsA, false, false},
    {Wp(0x131), wp0000::LayoutB, 1, Wp(0x131), nullptr, nullptr, nullptr, nullptr, kPairsB, false, false},
    {Wp(0x181), wp0000::LayoutA, 0, kNone, nullptr, nullptr, nullptr, nullptr, kNoCloth, false, false},
};
// clang-format on

// The bones of each piece by layout (first, last, holder bone), and the
// last bone of the layout.
constexpr wp0000::cPieceBones kLayouts[3][kPieces] = {
    {{1, 6, 12}, {7, 12, 18}, {13, 17, 22}, {18, 22, 26}},
    {{1, 8, 12}, {9, 16, 18}, {17, 24, 21}, {25, 32, 25}},
    {{1, 5, 12}, {6, 10, 18}, {11, 15, 21}, {16, 20, 25}},
};
// By layout, equal to the last bone of the fourth piece in kLayouts; the two tables must change
// together.
constexpr int kLastBone[3] = {22, 32, 20};

// The recoil bones of wp0031 and wp003b by piece (local x for the hands,
// y for the feet).
constexpr int kRecoilBones[kPieces] = {3, 9, 14, 19};
// The wp0032 pulse bones and spin bones by piece.
constexpr int kPulseBones[kPieces] = {3, 8, 13, 18};
// Each spin bone is the one after the pulse bone of the same piece and lies within the piece's
// LayoutC range.
constexpr int kSpinBones[kPieces] = {4, 9, 14, 19};

// Holders of wp0020 and wp0130 that hide meshes 4 and 5.
constexpr std::uint32_t kBareHolders[] = {0x1004b, 0x1004f, 0x10052, 0x10064, 0x21002,
                                          0xa0106, 0xa0107, 0xa0113, 0xa0114};
// The events during which the pieces keep bone palettes of their own.
constexpr int kPaletteEvents[] = {2, 16, 21, 23, 38, 42, 43, 47, 48, 69, 76, 89, 141, 163, 173, 225};

bool IsOneOf(std::uint32_t id, std::initializer_list<std::uint32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <std::size_t N>
bool IsOneOf(std::uint32_t id, const std::uint32_t (&ids)[N])
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool Paused()
{
    return cPlayerWeapon::IsPlayerPaused() != 0;
}

bool CutSceneOrEvent()
{
    return GameFlags::Test(kAppWord, kCutScene | kEventPlaying);
}

} // namespace

const wp0000::cIdRow* wp0000::Row(std::uint32_t id)
{
    for (const cIdRow& row : kRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

cCloth* wp0000::Cloth(int n) const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, n));
}

// The piece is clamped and a missing row falls back to LayoutA, so the tables are indexed in range
// even when Init has refused the object.
wp0000::cPieceBones wp0000::PieceBones() const
{
    const int piece = std::clamp(Piece(), 0, kPieces - 1);
    return kLayouts[row_ != nullptr ? row_->layout : LayoutA][piece];
}

// Hands only; a foot gets kNoBone. The left hand's bone depends on the layout: 10 for LayoutB, 8
// for the others, except wp0032, whose shorter pieces put it at 7.
int wp0000::TwirlBone() const
{
    if (row_ == nullptr)
        return kNoBone;
    if (Piece() == kRightHand)
        return 2;
    if (Piece() != kLeftHand)
        return kNoBone;
    if (row_->id == Wp(0x32))
        return 7;
    return row_->layout == LayoutB ? 10 : 8;
}

// Gates the lasting effect of PreUpdate and the one of PlaySpecialEffect; the listed ids have
// neither.
bool wp0000::HasSpecialEffects() const
{
    return !IsOneOf(objId, {Wp(0x20), Wp(0x21), Wp(0x30), Wp(0x38), Wp(0x130), Wp(0x131), Wp(0x181)});
}

bool wp0000::HasHolderCollision() const
{
    return (Piece() == kRightHand || Piece() == kLeftHand) &&
           IsOneOf(objId, {Wp(0x20), Wp(0x21), Wp(0x38), Wp(0x130), Wp(0x131)});
}

void wp0000::PieceMeshes(int out[2]) const
{
    // The piece number is also its mesh number. The hands of wp0020 and wp0130 add mesh 4 or 5, so
    // the left hand, piece 1, gets 1 and 5. A second entry of -1 means none, and callers must test
    // for it.
    out[0] = Piece();
    out[1] = -1;
    if ((objId == Wp(0x20) || objId == Wp(0x130)) && (Piece() == kRightHand || Piece() == kLeftHand))
        out[1] = 4 + Piece();
}

int wp0000::LoadCloths(const cIdRow& row)
{
    int loaded = 0;
    for (int c = 0; c < 2; ++c) {
        // Piece() is used as an index unchecked, so Init has to refuse bad pieces before it calls
        // this.
        const char* suffix = row.cloth[Piece()][c];
        if (suffix == nullptr)
            continue;
        char path[kPathSize];
        const unsigned n = row.id & 0xffffu;
        // The left hand of wp0020 with c = 1 gives the suffix _0_3 and so the file wp0020_0_3.clp
        // in wp0020.dat.
        std::snprintf(path, sizeof path, "wp%04x.dat\\wp%04x%s.clp", n, n, suffix);
        std::uint32_t size = 0;
        const void* clp = PackFile(path, &size);
        // The cloth loader answers a missing file with an empty cloth.
        if (cCloth* cloth = Cloth(c)) {
            cloth->LoadClp(clp, size, this, this, kClothWeight);
            if (row.clothSwitches)
                clothOn[c] = 1;
            ++loaded;
        }
    }
    return loaded;
}

int wp0000::Init()
{
    // Reset before the first early return; recoilBone stays kNoBone unless the id is one of the
    // two with recoil, and StepRecoil then does nothing.
    recoilBone = kNoBone;
    recoilProgress = 0.0f;
    recoilOn = 0;
    row_ = Row(objId);
    if (row_ == nullptr || Piece() < 0 || Piece() >= kPieces) {
        HwDebugPrint("[wp0000] id %05x piece %d is not of the class\n", static_cast<unsigned>(objId), Piece());
        return 0;
    }
    const cIdRow& row = *row_;
    // One link is enough: the piece's first bone takes a holder bone.
    AllocBoneLinks(1, ObjManager::Heap().GetHeap());
    char model[kPathSize], textures[kPathSize];
    const unsigned n = row.id & 0xffffu;
    std::snprintf(model, sizeof model, "wp%04x.dat\\wp%04x.wmb", n, n);
    std::snprintf(textures, sizeof textures, "wp%04x.dat\\wp%04x.wtb", n, n);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    // Names in the row win over the built ones: wp003b loads the model files named wp0031 from its
    // own pack.
    const void* wmb = PackFile(row.model != nullptr ? row.model : model, &wmbSize);
    const void* wtb = PackFile(row.textures != nullptr ? row.textures : textures, &wtbSize);
    if (wmb == nullptr || cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[wp0000] %s does not load: no wp%04x piece %d\n", row.model != nullptr ? row.model : model, n,
                     Piece());
        return 0;
    }
    UpdateMatrices();
    effectOwner = kNoEffectOwner;
    // wp0131 has no bank file but still calls effects under its own id; a row with neither, such
    // as wp0181, is left at kNoEffectOwner.
    if (row.bankFile != nullptr)
        RegisterEffectBank(row.bankOwner, row.bankName, row.bankFile);
    else if (row.id == Wp(0x131))
        effectOwner = row.id;
    if (row.soundBank)
        LoadSoundBank();
    LoadCloths(row);
    const cPieceBones bones = PieceBones();
    if (GetBone(bones.first) != nullptr)
        AddBoneLink(bones.first, bones.holder, nullptr);
    // The model holds the whole set, so the layout's full range is passed with the piece's own: 1
    // to 22 and 7 to 12 for the left hand in LayoutA.
    LockOtherBones(1, kLastBone[row.layout], bones.first, bones.last);
    if (row.id == Wp(0x31) || row.id == Wp(0x3b)) {
        if (cModelNode* bone = GetBone(kRecoilBones[Piece()])) {
            recoilBone = kRecoilBones[Piece()];
            // The rest position is taken from the loaded pose. StepRecoil sets the bone to rest
            // plus offset, so repeated shots do not make it drift.
            recoilRest = Piece() < kFirstFoot ? bone->translation.x : bone->translation.y;
        }
    }
    HideAllMeshes();
    int meshes[2];
    PieceMeshes(meshes);
    for (int m : meshes)
        if (m >= 0)
            ShowMesh(m);
    SetMeshFlag10(kMeshFlag10);
    const bool held = IsOneOf(row.id, {Wp(0x130), Wp(0x131), Wp(0x181)});
    SetDrawLayer(held ? kHeldLayer : kOwnLayer);
    SetLightMask(held ? kHeldSortKey : kOwnSortKey);
    phase = 0.0f;
    effectFlag = 0;
    gunKind = row.variant;
    BindTimeChannel();
    HwDebugPrint("[wp0000] wp%04x piece %d made: bones %d-%d, linked to holder bone %d\n", n, Piece(), bones.first,
                 bones.last, bones.holder);
    return 1;
}

void wp0000::PreUpdate()
{
    cGameObj::PreUpdate();
    if (Paused() || !HasSpecialEffects())
        return;
    if (IsActive() != 0) {
        if (effectFlag == 0) {
            // Started once per activation, guarded by effectFlag. The numbers are odd, 1, 3, 5 and
            // 7 by piece; Fire uses the even ones for its plain shots.
            EspManager::CallEffectOnObject(effectOwner, 1 + 2 * Piece(), &timeScaleHandle, this, 0, this, 0);
            effectFlag = 1;
        }
    } else if (effectFlag != 0) {
        effectFlag = 0;
        EspManager::KillByKey(0, this, 0);
    }
}

void wp0000::SetTwirlAngle(float angle)
{
    if (cModelNode* bone = GetBone(TwirlBone()))
        bone->rotation.y = angle;
}

void wp0000::StepTwirl()
{
    if (spinOn == 0)
        return;
    const int b = TwirlBone();
    cModelNode* bone = b == kNoBone ? nullptr : GetBone(b);
    if (bone == nullptr) {
        spinOn = 0;
        return;
    }
    // The hands turn in opposite directions. spinAngle adds up the size of the step, so both stop
    // after the same length.
    const float step = timeScale * (Piece() == kRightHand ? kTwirlStep : -kTwirlStep);
    spinAngle += std::fabs(step);
    // The slack ends the twirl when the sum falls just short of the full length, sparing an extra
    // step; the bone then returns to exactly 0.
    if (spinAngle + kTwirlSlack >= kTwirlLength) {
        bone->rotation.y = 0.0f;
        spinOn = 0;
    } else {
        bone->rotation.y = WrapAngle(bone->rotation.y + step);
    }
}

void wp0000::StepRecoil()
{
    if (recoilBone == kNoBone || recoilOn == 0)
        return;
    cModelNode* bone = GetBone(recoilBone);
    if (bone == nullptr)
        return;
    recoilProgress += timeScale * kRecoilRate;
    // Past 2 the progress drops to 0 before the offset is worked out, so this same call puts the
    // bone back at rest.
    if (recoilProgress > 2.0f) {
        recoilProgress = 0.0f;
        recoilOn = 0;
    }
    // Out and back in a straight line: progress 0.5 and 1.5 both give half of kRecoilReach, and
    // 1.0 gives all of it.
    const float rise = recoilProgress > 1.0f ? 2.0f - recoilProgress : recoilProgress;
    const float offset = std::clamp(rise, 0.0f, 1.0f) * kRecoilReach;
    if (Piece() == kLeftHand)
        bone->translation.x = recoilRest - offset;
    else if (Piece() == kRightHand)
        bone->translation.x = recoilRest + offset;
    else
        bone->translation.y = recoilRest + offset;
}

void wp0000::Update()
{
    if (Paused())
        return;
    TakeHolderCommands();
    // Read before the two steps, which multiply by it; PulseWp0032 and UpdateCloth use the same
    // value later in the frame.
    timeScale = timeScaleHandle.GetScale();
    StepTwirl();
    StepRecoil();
}

void wp0000::PulseWp0032()
{
    // Swings between 0.8 and 1.0, starting at 0.9 since Init sets phase to 0.
    const float scale = 0.9f + 0.1f * std::sin(phase);
    phase = WrapAngle(phase + timeScale * kPulseStep);
    if (cModelNode* pulse = GetBone(kPulseBones[Piece()]))
        pulse->scale = D3DXVECTOR4(scale, scale, scale, pulse->scale.w);
    if (cModelNode* spin = GetBone(kSpinBones[Piece()])) {
        const float turn = timeScale * kPulseStep;
        if (Piece() < kFirstFoot)
            spin->rotation.x = WrapAngle(spin->rotation.x + turn);
        else
            spin->rotation.y = WrapAngle(spin->rotation.y + (Piece() == kSecondFoot ? -turn : turn));
    }
}

// The follow of the pieces. Inputs: the holder (its activity, its bone and
// the linked bones), the requests followOnce, activateRequest and
// deactivateRequest, the event mode. Outputs: the weapon's activity, its
// matrices and linked bones; the requests stay until the cloth step.
void wp0000::PostUpdate()
{
    if (Paused())
        return;
    // Init shows mesh 4 or 5 by piece without looking at the holder, so they are hidden here while
    // one of these holders has the weapon.
    if ((objId == Wp(0x20) || objId == Wp(0x130)) && GetAttachParent() != nullptr &&
        IsOneOf(GetAttachParent()->objId, kBareHolders)) {
        HideMesh(4);
        HideMesh(5);
    }
    if (objId == Wp(0x32))
        PulseWp0032();
    // In this state the piece leaves the holder's hierarchy and just refreshes its matrices; the
    // requests below are not acted on.
    if (IsAction(kModeEvent, kEventAction)) {
        Root().parent = nullptr;
        UpdateMatrices();
        return;
    }
    StopWithHolder();
    // Deactivation comes second, so it wins when both requests are set.
    if (activateRequest != 0)
        Activate();
    if (deactivateRequest != 0)
        Deactivate();
    // followOnce places an inactive piece too, for one frame, as UpdateCloth clears it.
    if (IsActive() != 0 || followOnce != 0)
        FollowHolderBone();
}

void wp0000::UpdateCloth()
{
    if (Paused() || clothEnabled == 0)
        return;
    if (IsActive() != 0 || followOnce != 0) {
        // Collision with the holder is off while a cut-scene or event runs and comes back by
        // itself afterwards, overriding the value set in OnAttached.
        if (HasHolderCollision())
            holderCollision = CutSceneOrEvent() ? 0 : 1;
        for (int c = 0; c < 2; ++c)
            if (cCloth* cloth = Cloth(c))
                cloth->Simulate(timeScale);
    }
    // Cleared here and not in PostUpdate, because the cloth step above still needs followOnce. A
    // paused frame returns earlier and keeps the requests.
    followOnce = 0;
    activateRequest = 0;
    deactivateRequest = 0;
}

void wp0000::EnterEventMode()
{
    // Frees the piece's first bone for the event; LeaveEventMode locks it again.
    if (cModelNode* bone = GetBone(PieceBones().first))
        bone->flags &= ~kLockedBone;
    cGameObj::EnterEventMode();
}

void wp0000::LeaveEventMode()
{
    const cPieceBones bones = PieceBones();
    if (cModelNode* bone = GetBone(bones.first))
        bone->flags |= kLockedBone;
    // Undoes whatever pose the event left on the piece's own bones before normal following
    // resumes.
    for (int b = bones.first; b <= bones.last; ++b)
        ResetBonePose(b);
    cGameObj::LeaveEventMode();
}

void wp0000::OnEventBegin(int value)
{
    // Palettes are built just for the listed events of a cut-scene, and a value of 1 is passed
    // over.
    if (value == 1 || !GameFlags::Test(kAppWord, kCutScene))
        return;
    const int event = GetCurrentEventNumber();
    if (std::find(std::begin(kPaletteEvents), std::end(kPaletteEvents), event) == std::end(kPaletteEvents))
        return;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    int meshes[2];
    PieceMeshes(meshes);
    for (int m : meshes)
        if (cModelMesh* mesh = m >= 0 ? GetMesh(m) : nullptr)
            mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

void wp0000::OnEventEnd(int value)
{
    static_cast<void>(value);
    int meshes[2];
    PieceMeshes(meshes);
    // Does not check the event number, so it is also called on meshes for which OnEventBegin built
    // nothing.
    for (int m : meshes)
        if (cModelMesh* mesh = m >= 0 ? GetMesh(m) : nullptr)
            mesh->ReleasePalettes();
}

void wp0000::Fire(int kind)
{
    const int piece = Piece();
    // Kinds 1 and 2 use the same numbers from different banks. A left-hand shot of kind 0 plays
    // effect 2, then 41, or 51 with the alternate set.
    if (kind == 1)
        EspManager::CallEffectOnObject(effectOwner, 30 + piece, nullptr, this, -1, nullptr, 0);
    else if (kind == 2)
        EspManager::CallEffectOnObject(kAltShotOwner, 30 + piece, nullptr, this, -1, nullptr, 0);
    else
        EspManager::CallEffectOnObject(effectOwner, 2 * piece, nullptr, this, -1, nullptr, 0);
    EspManager::CallEffectOnObject(effectOwner, (alternateShotEffects != 0 ? 50 : 40) + piece, nullptr, this, -1,
                                   nullptr, 0);
    // Starts the recoil over, even if the last one is still running.
    recoilProgress = 0.0f;
    recoilOn = 1;
}

void wp0000::OnFireHoldEnd()
{
    EspManager::CallEffectOnObject(effectOwner, 10 + Piece(), &timeScaleHandle, this, -1, nullptr, 0);
}

void wp0000::StartSpin()
{
    if (spinOn != 0)
        return;
    spinAngle = 0.0f;
    // A foot has no twirl bone, so it leaves before the effect and the flag.
    if (Piece() != kRightHand && Piece() != kLeftHand)
        return;
    EspManager::CallEffectOnObject(effectOwner, 20 + Piece(), &timeScaleHandle, this, -1, nullptr, 0);
    spinOn = 1;
}

void wp0000::StopSpin()
{
    if (spinOn == 0)
        return;
    spinAngle = 0.0f;
    // Straightens the bone, which would otherwise stay at the angle where the twirl was cut off.
    SetTwirlAngle(0.0f);
    spinOn = 0;
}

void wp0000::PlaySpecialEffect()
{
    if (IsActive() != 0 && HasSpecialEffects())
        EspManager::CallEffectOnObject(effectOwner, 128 + Piece(), &timeScaleHandle, this, -1, nullptr, 0);
}

void wp0000::OnAttached()
{
    cGameObj* holder = GetAttachParent();
    if (holder == nullptr || !HasHolderCollision())
        return;
    // The collision file loads here and not in Init because it is bound to the holder. It goes to
    // the second cloth, whose own file has the same suffix: _0_1 for the right hand, _0_3 for the
    // left. The other ids just turn the collision on.
    if (objId == Wp(0x20)) {
        const char* path = Piece() == kRightHand ? "wp0020.dat\\wp0020_0_1.clh" : "wp0020.dat\\wp0020_0_3.clh";
        std::uint32_t size = 0;
        const void* clh = PackFile(path, &size);
        if (cCloth* cloth = Cloth(1))
            cloth->LoadClh(clh, size, holder);
    }
    holderCollision = 1;
}
