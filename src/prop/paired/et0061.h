#pragma once
// The paired prop of em0200's grabs and mash move (motions of "em0200.dat")
// and of the em0090 family's move ("em0090.dat"); twin et0071. The
// partners make three at once, one per motion set; em0070's family makes
// one without a motion of its own (action 0). Variant v 1-18 gives action
// 1 + (v - 1) / 3 and set (v - 1) mod 3.

#include "model/cMotion.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class et0061 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x60061;
    static constexpr std::uint32_t kTwinId = 0x60071;
    static constexpr int kActions = 7;
    static constexpr int kVariants = 18;
    static constexpr float kFadeOut = 180.0f;
    static constexpr float kFastHold = 1.5f;

    struct cRole {
        int action;
        int set;
    };
    // The action and motion set of a spawn variant.
    static cRole RoleOf(std::int32_t variant);

    int Init() override;
    int LoadPack() { return LoadPairedPack(kId, kId, false, true); }
    int LoadTwinPack() { return LoadPairedPack(kId, kTwinId, false, true); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;

    void UpdateBare();
    void UpdateGrab();
    void UpdateMash();
    void UpdateEm0090();

    std::int32_t spareWord = 0;
    std::int32_t fastHold = 0;
    // Set by the partner for one frame: hide group A (meshes 0, 1, 2, 6, 7)
    // or B (3, 4, 5, 8, 9).
    std::int32_t hideA = 0;
    std::int32_t hideB = 0;
    cMotion::Layer* layer1 = nullptr;
    cMotion::Layer* layer2 = nullptr;
    float lean = 0.0f;
    // Set by the partner: end the hold by end motion A or B.
    std::int32_t endA = 0;
    std::int32_t endB = 0;
    std::int32_t vibration = 0;
    std::int32_t loopRestart = 0;
    // The partner's writes, queued and taken as its Update starts: the lean
    // (the float's bits), the end by motion A and the hide request B.
    static constexpr std::int32_t kCommandLean = 0x6101, kCommandEndA = 0x6102, kCommandHideB = 0x6103;
    void ApplyCommand(std::int32_t command, std::int32_t value);

private:
    void FadeOut(float frames);
    bool CountdownStep(int next);
};

// The object as an et0061 (either id), or null.
et0061* AsEt0061(cObj* object);
