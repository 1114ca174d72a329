#pragma once
// The object control unit: switches properties of the event's actors when
// its records are due (a mesh swap of event 0x11, hand-over data, keeping
// an action, scale, activation, gate states, motion and object flags, the
// player's event weapon words, the parts of pl0019) and applies its mesh
// state records every frame once reached. Event 0x13 hides the "gun"
// meshes of pl010f at Start.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

class cGameObj;

namespace ControlLayout {
constexpr std::size_t kRecordBytes = 100;
constexpr std::size_t kCommand = 0x20, kP = 0x24;
enum : int { kMeshSwap = 0, kHandOver = 1, kKeepAction = 2, kScale = 3, kSwitches = 4, kMeshVisibility = 5,
             kActorMeshes = 6 };
// Command 4 fields.
constexpr std::size_t kActivate = 0x24, kGate = 0x28, kMotionFlag = 0x2c, kFlag4 = 0x30, kDrawFlag = 0x34,
                      kWeapons = 0x38, kPl0019Parts = 0x48;
// Command 6: eight modes at 0x24 and meshes at 0x44.
constexpr std::size_t kModes = 0x24, kMeshes = 0x44;
constexpr std::uint32_t kMotionFlagBit = 0x10;
constexpr int kSwapEvent = 0x11, kGunEvent = 0x13;
constexpr std::int32_t kGunActor = 0x1010f, kPartsActor = 0x10019;
// The soldier whose scale has a second triple of its own.
constexpr std::uint32_t kScaledEnemy = 0x20000;
constexpr int kSwapHidden = 22, kSwapShown = 43;
inline constexpr char kGunMeshes[] = "gun";
} // namespace ControlLayout

class ControlUnit : public EventUnitBase {
public:
    explicit ControlUnit(Module* module) : EventUnitBase(module, "Control") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();

private:
    void Fire(int actor, cGameObj* object, const std::uint8_t* record, int command);
    void SetSwitches(int actor, cGameObj* object, const std::uint8_t* record);
    void SetActorMeshes(int actor, const std::uint8_t* record);
};
