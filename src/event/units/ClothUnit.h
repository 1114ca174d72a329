#pragma once
// The cloth unit: poses and blows the cloth parts of the event's actors.
// Its records set joint angles, the pose-follow factor, joint-angle blends,
// per-strand wind, the parts' own wind and the global cloth wind (state
// records: every reached one is applied again each frame after the
// actors' cloth resets, so the latest reached wins), and switch bone flags
// (fired once when due).

#include "event/EventUnitBase.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cCloth;
class cGameObj;

namespace ClothUnitLayout {
constexpr std::size_t kRecordBytes = 292;
constexpr std::size_t kCommand = 0x20;
enum : int { kJointAngles = 0, kPartParams = 1, kStrandWind = 2, kReset = 3, kBoneFlags = 4, kWind = 5 };
// Joint angles.
constexpr std::size_t kPart = 0x24, kSetFollow = 0x28, kFollow = 0x2c, kJoints = 0x30;
constexpr int kJointPairs = 24;
// Part parameters and strand wind: eight parts at 0x24.
constexpr std::size_t kParts = 0x24, kParamFollowOn = 0x44, kParamFollow = 0x48, kBlendOn = 0x4c, kBlend = 0x50;
constexpr std::size_t kStrength1 = 0x44, kStrength2 = 0x48, kPitch = 0x4c, kYaw = 0x50;
// Wind.
constexpr std::size_t kWindMode = 0x24, kWindParts = 0x28, kBlock = 0x48, kSelector1 = 0x64, kBlock1 = 0x68,
                      kSelector2 = 0x84, kBlock2 = 0x88;
enum : int { kWindGlobal = 0, kWindAllParts = 1, kWindListed = 2 };
constexpr int kListed = 8;
constexpr int kClothParts = 20;
} // namespace ClothUnitLayout

// A wind block: strength, period, restart delay, phase step (degrees a
// frame), depth, pitch and yaw (degrees).
struct ClothWindBlock {
    float strength, period, restartDelay, phaseStep, depth, pitch, yaw;
    static ClothWindBlock Read(const std::uint8_t* at);
    // (0, 0, -0.01) and (0, 0, 0.01) turned by X(pitch) then Y(yaw).
    void Directions(D3DXVECTOR4* a, D3DXVECTOR4* b) const;
};

class ClothUnit : public EventUnitBase {
public:
    explicit ClothUnit(Module* module) : EventUnitBase(module, "Cloth") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();
    void End();

    // The block that the selectors choose for the costume selection.
    static const std::uint8_t* SelectWindBlock(const std::uint8_t* record, int costume);
    static void SetGlobalWind(const ClothWindBlock& block);

private:
    void SetJointAngles(int actor, cGameObj* object, const std::uint8_t* record);
    void SetPartParams(int actor, cGameObj* object, const std::uint8_t* record);
    void SetWindDirections(int actor, cGameObj* object, const std::uint8_t* record);
    void SetWind(int actor, cGameObj* object, const std::uint8_t* record);
};
