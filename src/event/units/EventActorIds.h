#pragma once
// The object ids the actor unit treats by rule, the object flag bits it
// saves and clears, and the per-id mesh tables.

#include <cstdint>

namespace EventActorIds {

constexpr int kPlayer = 0x10000;
constexpr int kPlayerAlt = 0x1004b;
constexpr int kPlayerCostume = 0x10010;
constexpr int kCostumePart = 0x10011;
constexpr int kVariantA = 0x10019;
constexpr int kVariantPart = 0x1001a;
constexpr int kVariantB = 0x1001b;
constexpr int kCompanionA = 0x10021;
constexpr int kCompanionB = 0x10022;
constexpr int kCompanionAltA = 0x1004d;
constexpr int kCompanionAltB = 0x1004e;
constexpr int kPartnerOwnerA = 0x10049;
constexpr int kPartnerOwnerB = 0x10050;
constexpr int kEvent17Owner = 0x20071;
constexpr int kBoneSetOwnerA = 0x21000;
constexpr int kBoneSetOwnerB = 0x21002;
constexpr int kWeaponOwner = 0x21000;
constexpr int kPlayerWeapon = 0x30000;
constexpr int kWeapon30100 = 0x30100;
constexpr int kOwnerWeapon = 0x30130;
constexpr int kEvent17Weapon = 0x30141;
constexpr int kPivotProp = 0xb0112;
constexpr int kPivotData = 0xb007f;
constexpr int kPivotObject = 0xb013d;
constexpr int kRoom1d0 = 0x1d0;
constexpr int kEvent17 = 0x17;
// The camera entry type whose cut turns the player toward its point.
constexpr int kOrbitType = 5;

// Object flags.
constexpr std::uint32_t kObjFlag2 = 0x2;
constexpr std::uint32_t kObjFlag4 = 0x4;
constexpr std::uint32_t kObjInEvent = 0x4000;
constexpr std::uint32_t kObjClothFollow = 0x200000;
constexpr std::uint32_t kObjFollowsPartner = 0x400000;
// The bone flag an event leaves on bones it drives.
constexpr std::uint32_t kBoneEventFlag = 0x20000;
constexpr std::uint32_t kWhite = 0xffffffffu;

// Ids whose binding rule goes by the id in the record, before replacement.
inline bool IsDataBound(int id)
{
    return id == kCompanionA || id == kCompanionB || id == kPlayerWeapon || id == kPivotProp;
}

// Ids that keep their attachment whatever the cut says.
inline bool KeepsAttachment(int id)
{
    return id == kPlayer || id == kCostumePart || id == kVariantPart || id == kCompanionA || id == kPlayerAlt ||
           id == kCompanionAltA || id == kCompanionAltB;
}

// DefaultMeshActorList: the actors whose meshes are all turned on.
extern const std::int32_t DefaultMeshActorList[];
bool IsDefaultMeshActor(int id);
// The mesh that stays off when all meshes are on; -1 none, -2 the
// partner's mesh 1.
int HiddenMeshOf(int id);
constexpr int kPartnerMesh = -2;

} // namespace EventActorIds
