/*
 * Runs two related weapons. wp0004 is one hand or foot piece, or a combined piece that shows both
 * meshes of a pair; its piece number selects bones, link, meshes and shot effect, and SetMotion
 * maps action codes to motion files. wp0005 is a single object whose links reach the bones of both
 * feet, with a standing effect and scrolled textures. Both create their packs and prop in
 * CreateChildren and finish PostUpdate through FollowAndShowProp, after StopWithHolder.
 */
#include "weapon/wp0004.h"

#include "esp/EspCallEffect.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kPackA4 = 0x300a4, kPackA5 = 0x300a5, kPackAe = 0x300ae, kPackAf = 0x300af;
constexpr std::uint32_t kWp0010Id = 0x30010, kWp000dId = 0x3000d;
constexpr int kWp0004PropFlag = 3, kWp0005PropFlag = 4;
constexpr float kWp0005UvStep = 0.02f;

// The motion of a code: the pack (a4, ae or af) and wp0004_NNN.mot. Codes
// that share a file (11, 12, 21, 22 and the others) repeat its row.
struct cWp0004Code {
    // Pack and number become hex digits in the path: code 5 is {0xae, 0x100}, file wp0004_100.mot
    // of wp00ae.dat. Codes 16-24 repeat the rows of 6-14, so a change to one group usually
    // concerns the other.
    std::uint8_t pack;
    std::uint16_t number;
};
// clang-format off
constexpr cWp0004Code kWp0004Codes[wp0004::kMotionCodes] = {
    {0xa4, 0x000}, {0xa4, 0x004}, {0xa4, 0x001}, {0xae, 0x002}, {0xae, 0x003},
    {0xae, 0x100}, {0xae, 0x110}, {0xae, 0x101}, {0xae, 0x102}, {0xae, 0x111},
    {0xae, 0x103}, {0xae, 0x104}, {0xae, 0x104}, {0xae, 0x105}, {0xae, 0x112},
    {0xae, 0x11d}, {0xae, 0x110}, {0xae, 0x101}, {0xae, 0x102}, {0xae, 0x111},
    {0xae, 0x103}, {0xae, 0x104}, {0xae, 0x104}, {0xae, 0x105}, {0xae, 0x112},
    {0xae, 0x106}, {0xae, 0x107}, {0xae, 0x108}, {0xae, 0x105}, {0xae, 0x109},
    {0xaf, 0x120}, {0xaf, 0x121}, {0xaf, 0x122}, {0xaf, 0x123}, {0xaf, 0x124},
    {0xaf, 0x126}, {0xaf, 0x125}, {0xaf, 0x127}, {0xaf, 0x128}, {0xaf, 0x129},
    {0xaf, 0x12a}, {0xae, 0x113}, {0xae, 0x114}, {0xaf, 0x138}, {0xaf, 0x139},
    {0xaf, 0x13a}, {0xaf, 0x115}, {0xaf, 0x116}, {0xaf, 0x117}, {0xae, 0x118},
    {0xaf, 0x10a}, {0xaf, 0x119}, {0xaf, 0x11a}, {0xaf, 0x11b}, {0xaf, 0x11e},
    {0xaf, 0x11c}, {0xae, 0x103}, {0xaf, 0x12b}, {0xaf, 0x12c}, {0xaf, 0x12d},
    {0xaf, 0x12e}, {0xaf, 0x12f}, {0xaf, 0x130}, {0xaf, 0x131}, {0xaf, 0x132},
    {0xaf, 0x133}, {0xaf, 0x134}, {0xaf, 0x135}, {0xaf, 0x136}, {0xaf, 0x137},
};
// clang-format on

// One piece: its bones, its link (own from holder; own -1: none), meshes.
struct cWp0004Piece {
    int first, last;
    int own, from;
    int meshes[2];
    int meshCount;
};
// In the first four rows own equals first, so the first bone of the range is the one tied to the
// holder. The last row, the combined piece, has no link and its zero range is not used: Init
// chooses that range by the id.
constexpr cWp0004Piece kWp0004Pieces[5] = {
    {1, 6, 1, 12, {0, 0}, 1}, {7, 12, 7, 18, {1, 0}, 1}, {13, 18, 13, 21, {0, 0}, 1},
    {19, 24, 19, 25, {1, 0}, 1}, {0, 0, -1, 0, {0, 1}, 2},
};
constexpr std::uint32_t kWp0004HandIds[] = {0x30004, 0x30027, 0x30037, 0x3003a};
constexpr std::uint32_t kWp0004FootIds[] = {0x30045, 0x30046, 0x30047, 0x30048};
// wp0005's links: own bone from holder bone (both feet).
constexpr int kWp0005Links[4][2] = {{1, 21}, {2, 22}, {8, 25}, {9, 26}};

template <std::size_t N>
bool ListHas(const std::uint32_t (&ids)[N], std::uint32_t id)
{
    for (std::uint32_t v : ids)
        if (v == id)
            return true;
    return false;
}

// The links are applied last, after the attachment and the matrices are updated, and are skipped
// for a weapon without any, such as the combined piece. The prop call stands outside the active
// test, so an inactive weapon still has its prop's visibility decided.
void FollowAndShowProp(cPropWeapon& weapon, int progressFlag)
{
    if (weapon.IsActive() != 0) {
        weapon.UpdateAttach();
        weapon.UpdateMatrices();
        if (weapon.boneLinkCount > 0)
            weapon.ApplyBoneLinks(0);
    }
    cPlayerWeapon::ShowChildProp(weapon.childProp, weapon.ChildPropMayShow(progressFlag) != 0, false);
}

} // namespace

bool wp0004::IsFootId() const
{
    return ListHas(kWp0004FootIds, objId);
}

int wp0004::Init()
{
    const bool foot = IsFootId();
    if (!foot && !ListHas(kWp0004HandIds, objId))
        return 0;
    AllocBoneLinks(1, ObjManager::Heap().GetHeap());
    if (LoadIdModel(*this, "wp0004") == 0)
        return 0;
    UpdateMatrices();
    const int piece = Piece();
    const bool combined = piece == kCombinedPiece;
    // A piece of the other kind, such as piece 2 with hand id 0x30004, gets no link and no locked
    // bones, but Init goes on and shows its mesh.
    const bool owns = combined || (foot ? piece == kFirstFoot || piece == kSecondFoot
                                        : piece == kRightHand || piece == kLeftHand);
    if (owns) {
        if (combined) {
            // Leaves two pieces' bones free at once, 13-24 for a foot id and 1-12 for a hand id,
            // and starts their motion: code 2 is file 001 of pack a4, code 1 is file 004.
            LockOtherBones(kLayoutFirstBone, kLayoutLastBone, foot ? 13 : 1, foot ? 24 : 12);
            SetMotion(foot ? 2 : 1);
        } else {
            const cWp0004Piece& p = kWp0004Pieces[piece];
            if (GetBone(p.own) != nullptr)
                AddBoneLink(p.own, p.from, nullptr);
            LockOtherBones(kLayoutFirstBone, kLayoutLastBone, p.first, p.last);
        }
    }
    gunKind = 6;
    motion.Update();
    HideAllMeshes();
    // The range test protects the table index; a piece outside it stays fully hidden after
    // HideAllMeshes.
    if (piece >= 0 && piece <= kCombinedPiece)
        for (int i = 0; i < kWp0004Pieces[piece].meshCount; ++i)
            ShowMesh(kWp0004Pieces[piece].meshes[i]);
    SetMeshFlag10(1);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    SetMeshFlag8(0);
    baseScale = classFloat = 1.0f;
    effectFlag = 0;
    BindTimeChannel();
    return 1;
}

void wp0004::CreateChildren()
{
    const bool foot = Piece() == kFirstFoot || Piece() == kSecondFoot;
    packA.Set(CreateChild(kPackA4));
    packB.Set(CreateChild(foot ? kPackAf : kPackAe));
    if (Piece() == kRightHand)
        CreateChildProp(kWp0010Id);
    motion.Update();
}

void wp0004::SetMotion(int code)
{
    if (code < 0 || code >= kMotionCodes) {
        PlayMotionCode(code, nullptr, nullptr, 0.0f);
        return;
    }
    char mot[kPathSize];
    std::snprintf(mot, sizeof mot, "wp00%02x.dat\\wp0004_%03x.mot", static_cast<unsigned>(kWp0004Codes[code].pack),
                  static_cast<unsigned>(kWp0004Codes[code].number));
    PlayMotionCode(code, mot, nullptr, 0.0f);
}

void wp0004::Fire(int kind)
{
    static_cast<void>(kind);
    const int piece = Piece();
    if (piece == kCombinedPiece) {
        // The combined piece fires effects 0 and 1, the ones pieces 0 and 1 fire singly, and takes
        // them from the hand bank even with a foot id.
        for (int e : {0, 1})
            EspManager::CallEffectOnObject(kHandOwner, e, nullptr, this, -1, nullptr, 0);
    } else if (piece >= kRightHand && piece <= kSecondFoot) {
        // The piece number is also the effect number, so the foot bank is asked for effects 2 and
        // 3, not 0 and 1.
        EspManager::CallEffectOnObject(piece >= kFirstFoot ? kFootOwner : kHandOwner, piece, nullptr, this, -1,
                                       nullptr, 0);
    }
}

void wp0004::PreUpdate()
{
    if (IsPlayerPaused() == 0)
        TrackEffectState();
}

void wp0004::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    FollowAndShowProp(*this, kWp0004PropFlag);
}

int wp0005::Init()
{
    if (objId != 0x30005 && objId != 0x30028)
        return 0;
    // One place for each row of kWp0005Links; the two must grow together.
    AllocBoneLinks(4, ObjManager::Heap().GetHeap());
    if (LoadIdModel(*this, "wp0005") == 0)
        return 0;
    UpdateMatrices();
    for (const auto& link : kWp0005Links)
        if (GetBone(link[0]) != nullptr)
            AddBoneLink(link[0], link[1], nullptr);
    gunKind = 7;
    motion.Update();
    SetMeshFlag10(1);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    SetMeshFlag8(0);
    baseScale = classFloat = 1.0f;
    effectFlag = 0;
    BindTimeChannel();
    return 1;
}

void wp0005::CreateChildren()
{
    packA.Set(CreateChild(kPackA5));
    motion.Update();
    CreateChildProp(kWp000dId);
}

void wp0005::PreUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    // Comes before the IsActive test, so a weapon stopped by this call does not start its effect
    // in the same frame.
    StopWithHolder();
    if (IsActive() != 0) {
        // The flag keeps the effect from being started again in each active frame; the branch
        // below clears it, so the next activation starts it anew.
        if (effectFlag == 0) {
            EspManager::CallEffectOnObject(kBankOwner, 0, &timeScaleHandle, this, 0, this, 0);
            effectFlag = 1;
        }
    } else if (effectFlag != 0) {
        effectFlag = 0;
        EspManager::KillByKey(0, this, 0);
    }
}

void wp0005::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    if (IsActive() != 0) {
        // Only the second offset moves, and only while active, so the scroll resumes where it
        // stopped. uvOffset[0] is passed on unchanged.
        uvOffset[1] = ScrollUv(uvOffset[1], kWp0005UvStep);
        for (int m : kScrolledMeshes)
            if (cModelMesh* mesh = GetMesh(m))
                mesh->SetUvScroll(uvOffset[0], uvOffset[1]);
    }
    FollowAndShowProp(*this, kWp0005PropFlag);
}
