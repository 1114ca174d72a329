#pragma once
// The costume wheel id8000/id8001: a box whose lid opens over a turntable
// of eight slots; the shown slots are the costumes offered, the selected one
// stands raised, and a turn goes by whole eighths to the next shown slot.
// No motion: the lid, the table and the slot bones are moved directly.

#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class id8000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr int kSlots = 8;
    static constexpr int kLidBone = 2;
    static constexpr int kTableBone = 3;
    static constexpr int kSlotBones[kSlots] = {8, 9, 10, 11, 4, 5, 6, 7};
    static constexpr int kSlotMeshes[kSlots] = {3, 9, 4, 6, 2, 8, 5, 7};
    static constexpr float kLidStep = 0.08726646f;
    static constexpr float kLidOpen = -1.6580628f;
    static constexpr float kEighth = 0.7853982f;
    static constexpr float kRaiseStep = 0.0025f;
    static constexpr float kRaiseTop = 0.01f;
    static constexpr float kHoldFrames = 5.0f;
    static constexpr int kStuckFrames = 600;

    enum eAction { kIdle, kOpenLid, kCloseLid, kRaise, kLower, kTurnNext, kTurnPrev };

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    void SetAvailableCount(int n);
    void OpenLid() { SetAction(kModeNormal, kOpenLid, 0, 0); }
    void Close() { SetAction(kModeNormal, kLower, 0, 0); }
    void Turn(int direction);
    int IsDone() const { return done; }
    // The slot after (forwards) or before the selected one that is shown;
    // n slots looked at, the angle in eighths. 0 when none was found.
    int StepToSlot(int forwards, int* outSlot, int* outEighths) const;

    std::int32_t done = 0;
    float startAngle = 0.0f;
    float turnStep = 0.0f;
    float turnAngle = 0.0f;
    float holdFrames = 0.0f;
    std::int32_t selected = 0;
    std::int32_t available[kSlots] = {};
    std::int32_t availableCount = 0;
    // Frames a turn has waited without a target (logged once).
    std::int32_t stuckFrames = 0;

private:
    void Turning(int forwards);
};
