#pragma once
// em1000's copies of the player's special props: et007a (et0062's model,
// ids et007a and et0083) and et007b (et0063's, ids et007b and et0084),
// their motions in em1000's packs "em100f.dat" and "em100e.dat", their
// effects from their own banks. Spawn variant 0 (et007a) or any but 1
// (et007b) is driven: em1000 makes one per use and starts it; the other
// variants play one fixed motion and end.

#include "model/cSeqPlayer.h"
#include "obj/cObjRef.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cAtHit;
class cColck;

// What the double's two copies share: the start kind, the motion's end, the
// running and ended words, the flat attack, the start's common part and
// the frame's opening.
class cDoubleCopy : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    std::int32_t kind = 0;
    std::int32_t motionEnded = 0;
    std::int32_t running = 0;
    std::int32_t ended = 0;
    std::int32_t flatAttack = 0;

protected:
    // Motion `number` of the strike pack (named by the copied prop's id,
    // with the copy's sequence _0) and effect `effect` on handle 1, shown
    // from fade 0, on the source's ground; logged.
    void StartCopy(cGameObj* source, int startKind, std::uint32_t modelId, int number, int effect);
    // False while the player's side is paused; else running cleared and the
    // time scale read.
    bool BeginFrame();
    // The undriven fade; ended once it has hidden the copy.
    void StepCopyFade();
};

class et007a : public cDoubleCopy {
public:
    using cDoubleCopy::cDoubleCopy;

    static constexpr std::uint32_t kId = 0x6007a, kOwnId = 0x60083;
    static constexpr int kVolumes = 5;
    static constexpr int kFollowKind = 5;
    // The attack types of window kind 1 and of the others.
    static constexpr int kTypeKind1 = 378, kTypeOther = 377;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    // em1000's start: kind 1, kind 5 (following the source until its motion
    // ends) or any other as kind 0.
    void Start(cGameObj* source, int kind);

    std::int32_t groupA = 1;
    std::int32_t groupB = 0;
    cObjRef follow;
    // The motion whose scaled bones lose their ancestors' scale (null: none).
    const void* scaleMotion = nullptr;
    std::int32_t keyedEffect = 0;

private:
    void UpdateDriven();
    void UpdateStrike();
    void UpdateFixed();
    void PoseUpdate();
    void BuildAttackVolumes();
    void KillPlayerKeyedEffect();
    cAtHit& Volume(int i) const;
    cColck* Query() const;
    SeqWindow windows_[kVolumes] = {};
};

class et007b : public cDoubleCopy {
public:
    using cDoubleCopy::cDoubleCopy;

    static constexpr std::uint32_t kId = 0x6007b, kOwnId = 0x60084;
    static constexpr int kTypeKind1 = 381, kTypeOther = 379;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    // em1000's start: kind 1 or any other as kind 0.
    void Start(cGameObj* source, int kind);

    float weight = 0.0f;

private:
    void UpdateDriven();
    void UpdateFixed();
    void BuildAttackVolume();
    cAtHit& Volume() const;
    SeqWindow window_[1] = {};
};

// The object as an et007a or et007b (either id), or null.
et007a* AsEt007a(cObj* object);
et007b* AsEt007b(cObj* object);
