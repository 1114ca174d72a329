/*
 * Runs one piece of a hand or foot weapon whose skeleton spans all four pieces. Init ties the
 * piece's bones to the holder's and locks the bones outside its range; SetMotion turns an action
 * code into a motion file from one of three packs. PreUpdate then keeps the standing effect and
 * visible meshes in step with effectState, and PostUpdate copies foot rotations, follows the
 * holder, scrolls textures and shows the prop. The piece number picks the kWp0002Pieces row behind
 * most of this, so that table must agree with the model's bone and mesh numbers.
 */
#include "weapon/wp0002.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "weapon/WeaponPlayerHooks.h"
#include "weapon/cWeaponProp.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kPackA2 = 0x300a2, kPackAc = 0x300ac, kPackAd = 0x300ad, kWp000fId = 0x3000f;
constexpr int kWp0002PropFlag = 2;
constexpr int kWp0002Blend = 3, kWp0002NeutralBlend = 10;
constexpr std::uint32_t kNoSequenceBits = 0x40000000u | 0x400000u;

// The motion of a code: the pack (a2, ac or ad) and wp0002_NNN.mot. Codes
// 13-24 share the files of 1-12.
struct cWp0002Code {
    // Printed as two hex digits of the pack's name, and number as three: code 5 is {0xac, 0x103},
    // so it plays file wp0002_103.mot of wp00ac.dat.
    std::uint8_t pack;
    std::uint16_t number;
};
// clang-format off
constexpr cWp0002Code kWp0002Codes[wp0002::kMotionCodes] = {
    {0xa2, 0x000},
    {0xac, 0x100}, {0xac, 0x101}, {0xac, 0x102}, {0xac, 0x105}, {0xac, 0x103}, {0xac, 0x104},
    {0xac, 0x106}, {0xac, 0x107}, {0xac, 0x108}, {0xac, 0x109}, {0xac, 0x10a}, {0xac, 0x10b},
    {0xac, 0x100}, {0xac, 0x101}, {0xac, 0x102}, {0xac, 0x105}, {0xac, 0x103}, {0xac, 0x104},
    {0xac, 0x106}, {0xac, 0x107}, {0xac, 0x108}, {0xac, 0x109}, {0xac, 0x10a}, {0xac, 0x10b},
    {0xac, 0x110}, {0xac, 0x111}, {0xac, 0x112}, {0xac, 0x113}, {0xac, 0x114}, {0xac, 0x115},
    {0xac, 0x116}, {0xac, 0x117}, {0xac, 0x118}, {0xac, 0x119}, {0xac, 0x11a}, {0xac, 0x11b},
    {0xac, 0x10c}, {0xac, 0x10d}, {0xac, 0x10e}, {0xac, 0x11c}, {0xac, 0x11d}, {0xac, 0x11e},
    {0xac, 0x130}, {0xac, 0x131}, {0xac, 0x132},
    {0xa2, 0x004}, {0xa2, 0x005},
    {0xac, 0x150}, {0xac, 0x151}, {0xac, 0x152}, {0xad, 0x160}, {0xad, 0x161}, {0xad, 0x162},
    {0xac, 0x153}, {0xac, 0x154}, {0xac, 0x155}, {0xad, 0x163}, {0xad, 0x164}, {0xad, 0x165},
};
// clang-format on

// One piece: its bone range, links (own from holder), meshes shown in
// effect state 0 and 1, and the scrolled meshes.
struct cWp0002Piece {
    // Inclusive. The four rows cover bones 1-62 without gap or overlap, so locking everything
    // outside one row leaves exactly that piece free.
    int first, last;
    int links[2][2];
    int linkCount;
    int meshes[2][4];
    int scrolled[wp0002::kScrolledMeshes];
};
constexpr cWp0002Piece kWp0002Pieces[4] = {
    {1, 16, {{1, 10}, {2, 12}}, 2, {{0, 2, 3, 5}, {0, 1, 3, 4}}, {0, 1, 2, 4}},
    {17, 32, {{17, 16}, {18, 18}}, 2, {{6, 8, 9, 11}, {6, 7, 9, 10}}, {6, 7, 8, 10}},
    {33, 47, {{33, 21}, {0, 0}}, 1, {{0, 2, 3, 5}, {0, 1, 3, 4}}, {0, 1, 2, 4}},
    {48, 62, {{48, 25}, {0, 0}}, 1, {{6, 8, 9, 11}, {6, 7, 9, 10}}, {6, 7, 8, 10}},
};
constexpr std::uint32_t kWp0002HandIds[] = {0x30002, 0x30025, 0x30036, 0x30039};
constexpr std::uint32_t kWp0002FootIds[] = {0x30041, 0x30042, 0x30043, 0x30044};
// The holder's foot bones whose x rotation the foot pieces copy.
constexpr int kFootSources[2] = {22, 26};
constexpr int kFootTargets[2][3] = {{37, 41, 45}, {52, 56, 60}};
constexpr float kWp0002UvStep = 0.02f, kWp0002FastUvStep = 0.15f;

template <std::size_t N>
bool HasId(const std::uint32_t (&ids)[N], std::uint32_t id)
{
    for (std::uint32_t v : ids)
        if (v == id)
            return true;
    return false;
}

} // namespace

bool wp0002::IsFootId() const
{
    return HasId(kWp0002FootIds, objId);
}

// A foot id with a hand piece, such as 0x30041 with piece 0, gives false: Init then adds no links
// and locks nothing, yet still succeeds. A true result also means Piece() is a valid row of
// kWp0002Pieces.
bool wp0002::OwnsPiece() const
{
    const int piece = Piece();
    return IsFootId() ? piece == kFirstFoot || piece == kSecondFoot : piece == kRightHand || piece == kLeftHand;
}

int wp0002::Init()
{
    if (!HasId(kWp0002HandIds, objId) && !IsFootId())
        return 0;
    // Two is the largest linkCount in the table; a row with more links needs more room here.
    AllocBoneLinks(2, ObjManager::Heap().GetHeap());
    if (LoadIdModel(*this, "wp0002") == 0)
        return 0;
    UpdateMatrices();
    if (OwnsPiece()) {
        const cWp0002Piece& p = kWp0002Pieces[Piece()];
        for (int i = 0; i < p.linkCount; ++i)
            if (GetBone(p.links[i][0]) != nullptr)
                AddBoneLink(p.links[i][0], p.links[i][1], nullptr);
        LockOtherBones(kLayoutFirstBone, kLayoutLastBone, p.first, p.last);
    }
    gunKind = 5;
    ShowStateMeshes();
    SetMeshFlag10(1);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    baseScale = classFloat = 1.0f;
    effectFlag = 0;
    BindTimeChannel();
    return 1;
}

void wp0002::ShowStateMeshes()
{
    // Everything is hidden first so that the previous state's meshes do not stay visible. A piece
    // outside 0-3 therefore shows nothing.
    HideAllMeshes();
    const int piece = Piece();
    if (piece < 0 || piece > kSecondFoot)
        return;
    for (int m : kWp0002Pieces[piece].meshes[effectState == 1 ? 1 : 0])
        ShowMesh(m);
}

void wp0002::CreateChildren()
{
    const bool foot = Piece() == kFirstFoot || Piece() == kSecondFoot;
    packA.Set(CreateChild(kPackA2));
    packB.Set(CreateChild(foot ? kPackAd : kPackAc));
    if (Piece() == kRightHand || Piece() == kFirstFoot)
        CreateChildProp(kWp000fId);
    PlayPackMotion("wp00a2.dat\\wp0002_000.mot", nullptr, 0.0f, 1.0f);
    motion.Update();
}

void wp0002::SetMotion(int code)
{
    if (code < 0 || code >= kMotionCodes) {
        PlayMotionCode(code, nullptr, nullptr, 0.0f);
        return;
    }
    const cWp0002Code& row = kWp0002Codes[code];
    // Only the right hand plays file 000 for code 0; the other pieces play 004, the file that code
    // 46 names.
    const unsigned number = code == 0 && Piece() != kRightHand ? 0x004u : row.number;
    char mot[kPathSize];
    std::snprintf(mot, sizeof mot, "wp00%02x.dat\\wp0002_%03x.mot", static_cast<unsigned>(row.pack), number);
    PlayMotionCode(code, mot, nullptr, row.pack == 0xa2 ? kWp0002NeutralBlend : kWp0002Blend);
}

void wp0002::PreUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    if (IsActive() == 0) {
        // effectFlag remembers that the effect was started, so the kill runs once on going
        // inactive and not in each idle frame.
        if (effectFlag != 0) {
            effectFlag = 0;
            EspManager::KillByKey(0, this, 0);
        }
        return;
    }
    // Clearing the flag along with the kill lets the block below start the new state's effect in
    // this same frame.
    if (effectState != effectStatePrev) {
        effectFlag = 0;
        EspManager::KillByKey(0, this, 0);
    }
    effectStatePrev = effectState;
    if (effectFlag == 0) {
        const bool foot = Piece() == kFirstFoot || Piece() == kSecondFoot;
        // State 1 uses a second group of four effects: piece 3 plays effect 3 in state 0 and
        // effect 7 in state 1.
        const int effect = Piece() + (effectState == 1 ? 4 : 0);
        EspManager::CallEffectOnObject(foot ? kFootOwner : kHandOwner, effect, &timeScaleHandle, this, 0, this, 0);
        effectFlag = 1;
    }
    ShowStateMeshes();
}

bool wp0002::FiresSequenceEvents()
{
    return IsActive() != 0 && !GameFlags::Test(kAppWord, kNoSequenceBits);
}

// Overwrites the x rotation only; y and z stay as they were. Both sides are written whichever foot
// piece this is, the other side's targets being bones that Init locked.
void wp0002::CopyFootRotations()
{
    cGameObj* holder = GetAttachParent();
    const int piece = Piece();
    if (holder == nullptr || (piece != kFirstFoot && piece != kSecondFoot))
        return;
    // For the foot pieces these codes play files of pack a2, and the motion's own rotation is
    // kept.
    if (motionCode == 0 || motionCode == 46 || motionCode == 47)
        return;
    for (int side = 0; side < 2; ++side) {
        const cModelNode* source = holder->GetBone(kFootSources[side]);
        if (source == nullptr)
            continue;
        for (int b : kFootTargets[side])
            if (cModelNode* node = GetBone(b))
                node->rotation.x = source->rotation.x;
    }
}

void wp0002::ShowProp()
{
    auto* prop = dynamic_cast<wp000f*>(childProp.Get());
    if (prop == nullptr || gPlayer == nullptr)
        return;
    const int set = WeaponPlayer::WeaponSet(this);
    const bool hand = Piece() == kRightHand;
    const int variantWord = gGameProgress.weaponSets.GetVariant(set, hand ? 0 : 1);
    // Looks 0 and 2 are the hand's, 1 and 3 the foot's; variant 1 takes the higher of the pair.
    prop->SetLook(hand ? (variantWord == 1 ? 2u : 0u) : (variantWord == 1 ? 3u : 1u));
    const bool mayShow = (Piece() == kRightHand || Piece() == kFirstFoot) && ChildPropMayShow(kWp0002PropFlag) != 0;
    ShowChildProp(childProp, mayShow, false);
}

void wp0002::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    CopyFootRotations();
    if (IsActive() != 0) {
        FollowHolderBone();
        const int piece = Piece();
        if (piece >= 0 && piece <= kSecondFoot)
            for (int i = 0; i < kScrolledMeshes; ++i) {
                // The last slot moves faster; for piece 0 that is mesh 4, visible only in state 1.
                // Hidden meshes advance too, so a state change does not restart their scroll.
                uvScroll[i] = ScrollUv(uvScroll[i], i == kScrolledMeshes - 1 ? kWp0002FastUvStep : kWp0002UvStep);
                if (cModelMesh* mesh = GetMesh(kWp0002Pieces[piece].scrolled[i]))
                    mesh->SetUvScroll(0.0f, uvScroll[i]);
            }
    }
    ShowProp();
}
