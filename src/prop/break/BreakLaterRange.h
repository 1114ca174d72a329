#pragma once
// The standard breakables of the later id range that differ only in data:
// one part, one volume (capsule, sphere or rotated box), an accepted attack
// type, hit points and a few flags, a row each. bm0054, bm0055 and bm0057
// keep their collision solid after the break; bm0200, bm0202 and bm0203
// placed with variant 1 or 2 start broken.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cDmgWk;

struct BreakLaterRow {
    enum eShape : std::uint8_t { kCapsule, kSphere, kRotatedBox };
    // Flags.
    static constexpr std::uint32_t kNoDrop = 0x1;
    static constexpr std::uint32_t kKeepCollision = 0x2;
    static constexpr std::uint32_t kBrokenVariants = 0x4;
    // bm0054's break effect: the stage's, then effect 21.
    static constexpr std::uint32_t kSecondEffect = 0x8;

    std::uint32_t id;
    eShape shape;
    std::int8_t side;
    std::int8_t bone;
    float centre[3];
    // Radius and half length; for a box its size and rotation.
    float radius;
    float halfLength;
    float size[3];
    float rotation[3];
    std::int16_t acceptedType; // -1: every type
    std::int32_t hp;
    std::uint32_t flags;
};

// The row of an id, or null.
const BreakLaterRow* BreakLaterRowOf(std::uint32_t id);
const BreakLaterRow* BreakLaterRows(int* count);

class cBreakLaterPart : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kSecondEffect = 21;
    static constexpr int kStageEffectBase = 10;

    int Init() override;
    void DisablePartCollision(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;

    cDmgWk* Volume() const;
    const BreakLaterRow* row = nullptr;
};

// The state command of room scripts and events (cGameObj::SetSwitch): 1
// breaks every part, 0 makes them whole, other values do nothing.
class cBreakCommanded : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    void SetSwitch(int value) override;

    cDmgWk* Volume() const;

protected:
    // The volume on the root round the model's bounds (centre and size, a
    // zero size component made 0.1).
    void SetModelBox(cDmgWk& v, int side, float raiseZ);
};

// bm006a: an invulnerable, silent model box, solid only for variants other
// than 0.
class bm006a : public cBreakCommanded {
public:
    using cBreakCommanded::cBreakCommanded;
    int Init() override;
};

// bm0070-bm0077: a model box taking only type 378 (0xc0073's raised by 5 on
// z); its break sets collision attributes 70-76.
class bm0070 : public cBreakCommanded {
public:
    using cBreakCommanded::cBreakCommanded;
    static constexpr std::uint32_t kRaised = 0xc0073;
    static constexpr float kRaise = 5.0f;
    static constexpr int kAcceptedType = 378;
    static constexpr int kFirstBrokenAttr = 70, kLastBrokenAttr = 76;

    int Init() override;
    void OnPartBroken(BreakObjData* part) override;

    std::int32_t classWord = 0;
};

// bm0120: a capsule that tells who broke it. An enemy's hit plays cue 30
// and effect 1, the player's (or a hit without attacker) the common break;
// without a last hit nothing plays.
class bm0120 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kEnemyCue = 30;
    static constexpr int kEnemyEffect = 1;

    int Init() override;
    int PlayBreakSe(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;

private:
    // 1 when part 0's last hit came from an attacker other than the player.
    int BrokenByEnemy() const;
};

// bm0121: a sphere whose effect 1, started at Init, runs until it breaks.
class bm0121 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr int kRunningEffect = 1;

    int Init() override;
    void Update() override;
};
