#pragma once
// The looks unit: UV offsets and mesh visibility of an actor's model
// (state records: the latest reached record is applied every frame) and a
// flag on its bones (fired once when due). Its mesh-visibility and
// bone-flag records are shared with the control and cloth units.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

class cGameObj;

namespace LooksLayout {
constexpr std::size_t kRecordBytes = 164;
constexpr std::size_t kCommand = 0x20;
enum : int { kUvOffsets = 0, kBoneFlags = 1, kMeshVisibility = 2 };
// UV groups at 0x24 and 0x44: second pair, first pair, four meshes.
constexpr std::size_t kUvGroupA = 0x24, kUvGroupB = 0x44, kUvMeshes = 16;
// Mesh visibility: eight modes at 0x24, eight meshes at 0x44.
constexpr std::size_t kModes = 0x24, kMeshes = 0x44;
constexpr int kEntries = 8;
// Bone flags: 0x24 bit 0 calls the object's event hide afterwards; eight
// {mode, bone} pairs at 0x28.
constexpr std::size_t kBoneOptions = 0x24, kBonePairs = 0x28;
constexpr std::uint32_t kBoneFlag = 0x20000;
} // namespace LooksLayout

class LooksUnit : public EventUnitBase {
public:
    explicit LooksUnit(Module* module) : EventUnitBase(module, "Looks") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();

    static void SetUvOffsets(cGameObj* object, const std::uint8_t* record);
    // Modes 1 show, other nonzero hide; mesh -1 every mesh.
    static void SetMeshVisibility(cGameObj* object, const std::uint8_t* record);
    static void SetBoneFlags(cGameObj* object, const std::uint8_t* record);
};
