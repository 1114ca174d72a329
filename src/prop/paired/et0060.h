#pragma once
// The paired prop of em0070's grab (action 0, motions of "em007e.dat") and
// of the player's move against em0500 (spawn variant 1: action 1, motions of
// "em0500.dat"); twin et0070. It moves by root motion, keeps one loop sound
// and retires 60 scaled frames after its last motion.

#include "prop/paired/cPairedProp.h"

#include <cstdint>

class et0060 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x60060;
    static constexpr std::uint32_t kTwinId = 0x60070;
    static constexpr int kActions = 2;
    static constexpr int kLoopSound = 25;

    int Init() override;
    int LoadPack() { return LoadPairedPack(kId, kId, true, true); }
    int LoadTwinPack() { return LoadPairedPack(kId, kTwinId, true, true); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The stage a partner sets: 0 the start, 1 the hold, 2 the end of the
    // action it runs (as em0020's ride asks it of its props).
    void SetStage(int stage);

    void UpdateGrab();
    void UpdateEm0500();

    D3DXVECTOR4 spare{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t spareWord = 0;
    // Multiplied into the next frame's motion speed, then back to 1.0.
    float speedFactor = 1.0f;
    std::int32_t loopSound = 0;
    std::int32_t lastWord = 0;
    float timer[4] = {};

private:
    void Tail();
    void ShowSwitchedMeshes(bool on);
};
