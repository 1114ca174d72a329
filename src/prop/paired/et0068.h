#pragma once
// em0600's finisher prop et0068: its own pack's three-stage motion with two
// cloths and seven et0069 parts on its bones, em0600's effects, the pad's
// vibration and one button-mash prompt. et006a is the one-shot prop of the
// player's em0600 move. Neither registers an effect bank of its own.

#include "obj/cObjRef.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cCloth;
class et0069;

class et0068 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x60068;
    static constexpr int kParts = 7;
    static constexpr int kCloths = 2;
    static constexpr std::uint32_t kEm0600Bank = 0x20600;
    static constexpr float kFadeOut = 180.0f;
    static constexpr int kMashFrames = 240;
    // Game-state word 6 bit that holds the cloths and the parts.
    static constexpr std::uint32_t kPauseParts = 0x20000000;

    int Init() override;
    void CreateChildren() override { CreateParts(); }
    void CreateParts();
    void ReleaseParts();
    void PreUpdate() override {}
    void Update() override;
    void UpdateCloth() override { Simulate(); }
    void Simulate();
    void PostUpdate() override;
    void Release() override;

    void UpdateFinisher();
    cCloth* Cloth(int n) const;
    et0069* Part(int n) const;
    // The bone of et0068 that part n (0-6) stands on.
    static int PartBone(int n);

    std::int32_t spareWord = 0;
    float spare[2] = {};
    // The parts: references that clear themselves when a part goes.
    cObjRef parts[kParts];
    // The mash prompt's slot (-1: none started).
    std::int32_t promptSlot = -1;

private:
    void SetPartMotions(int kind);
    void StartStageEffect(int n);
    void StartMashOnFlag();
};

class et0069 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x60069;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }

    // The part's motion of the kind (0-2) at the object's time scale.
    void SetMotionSet(int kind);
    // "et0069.dat\et0069_<set>0<kind>.mot" of the part (set digit by part).
    int MotionNumber(int kind) const;
    static int SetDigit(int part);
    // Mesh 0 from the parent's bone 502 (nothing without either).
    void DriveMesh();

    std::int32_t spareWord = 0;
    std::int32_t motionFinished = 0;
    std::int32_t motionKind = 0;
};

class et006a : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x6006a;

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
};
