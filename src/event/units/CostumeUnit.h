#pragma once
// The costume unit: switches parts of the player character's costume when
// its records are due: the player's switch words A, B and C, the two
// companion actors es002c and es0089 (held or let go) and the costume mesh
// 30, by rules tied to the costume selection. After an event the three
// words are 1.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

class cGameObj;

namespace CostumeLayout {
constexpr std::size_t kRecordBytes = 96;
constexpr std::size_t kCompanionA = 0x20, kCompanionB = 0x24, kMesh30 = 0x28, kWordsAB = 0x2c, kWordCField = 0x30;
constexpr std::int32_t kCompanionAId = 0xb002c, kCompanionBId = 0xb0089;
constexpr int kCostumeMesh = 30;
constexpr std::uint32_t kMeshFlag = 0x4000000;
// The player's switch words.
enum : int { kWordA = 0, kWordB = 1, kWordC = 2, kWordD = 3, kWordE = 4 };
} // namespace CostumeLayout

class CostumeUnit : public EventUnitBase {
public:
    explicit CostumeUnit(Module* module) : EventUnitBase(module, "Costume") {}

    int FiresAfterSkip(const EventRecord&) const override { return 0; }

    void Start();
    void Update();
    void End();

private:
    void Fire(const std::uint8_t* record);
    void SetCompanion(std::int32_t value, std::int32_t id, cGameObj* player);
};
