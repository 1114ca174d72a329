#pragma once
// The breakable walls and pillars of stage area 1 on the breakable-part
// base: gm01b4 (also placed as gm01bb; both look their motions up as
// "gm01bb_NNN"), gm01b6 with its falling part gm01b7, gm01b9 (24 parts) and
// gm01ba. They differ in their hit-volume grid, their bank and bits and a
// few of the base's operations; the toppling pillar gm01bc and its partner
// gm01bd (gm01bc.h) stand on the same tables.

#include "gimmick/base/GimmickNames.h"
#include "model/MotFile.h"
#include "obj/SlowMotionManager.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

namespace ObjOcclusionFade {
struct cSight;
}

// A class's hit-volume grid: rows at y = 1.5 i + 0.8, one sphere per column.
struct cBreakGrid {
    std::uint32_t id;
    int rows;
    int columnCount;
    float columns[5];
    float radius;
};

// A class's effect bank (owner id and name) and the behaviour bits its Init
// adds.
struct cBreakBank {
    std::uint32_t id;
    std::uint32_t owner;
    const char* name;
    std::uint32_t bits;
};

namespace BreakWalls {

constexpr std::uint32_t kGm01b4 = 0x501b4, kGm01b6 = 0x501b6, kGm01b7 = 0x501b7, kGm01b9 = 0x501b9,
                        kGm01ba = 0x501ba, kGm01bb = 0x501bb, kGm01bc = 0x501bc, kGm01bd = 0x501bd;
// The flag word bit each grid volume carries.
constexpr std::uint32_t kVolumeFlag = 0x10;
// The motion text of both gm01b4 ids.
inline constexpr char kGm01bbText[] = "gm01bb";

// The rows of the id; null for an id without one.
const cBreakGrid* FindGrid(std::uint32_t id);
const cBreakBank* FindBank(std::uint32_t id);
// The grid of the object's id on the hit volumes of its class (in order, as
// many as its class holds in one run): the base is told the first and the
// count. None without a row.
void SetupGrid(cBrPartsObj& o);
// The bank of the table under its owner id, the bits ORed in.
void LoadBank(cBrPartsObj& o);

} // namespace BreakWalls

// The classes' common part: the base's Init, then the bank and bits; the
// grid as the hit volumes.
template <int N>
class cBreakWallObj : public cCatalogueObj<cBrPartsObjN<N>> {
public:
    using Base = cCatalogueObj<cBrPartsObjN<N>>;
    using Base::Base;

    int Init() override
    {
        if (Base::Init() == 0)
            return 0;
        BreakWalls::LoadBank(*this);
        return 1;
    }
    void Setup() override { BreakWalls::SetupGrid(*this); }

    // Own motion n (when the pack has it) with the blend, first frame and
    // speed given.
    void PlayOwn(int n, float blend, float start, float speed)
    {
        const MotFile mot = this->FindMotion(n);
        if (mot)
            this->motion.Play(mot, blend, start, speed, 0, 0);
    }
    int FrameCountOf(int n) const
    {
        const MotFile mot = this->FindMotion(n);
        return mot ? mot.FrameCount() : 0;
    }

protected:
    // The base's pause, held while slow motion runs.
    int PauseOverOutOfSlowMotion()
    {
        return Base::IsBreakPauseOver() != 0 && SlowMotionManager::IsRunning() == 0 ? 1 : 0;
    }
};

// gm01b4 and gm01bb: front and back motions by the break side ("_100" /
// "_101", "_200" / "_201"), a 30-frame pause for the collapse.
class gm01b4 : public cBreakWallObj<cBrPartsObj::kLargeParts> {
public:
    using cBreakWallObj::cBreakWallObj;
    static constexpr float kCollapseFrames = 30.0f;

    int Init() override;
    void PlayBreakMotion() override;
    void PlayCollapseMotion() override { endDelay = kCollapseFrames; }
    void PlaySettleMotion() override;
    // 0 front, 1 back.
    int BreakSide() const { return HitFromBehind != 0 ? 1 : 0; }
};

// gm01b9 and gm01ba: the break motion with its loop bit cleared, no
// collapse motion (their bits skip it).
template <int N>
class cBreakPillarObj : public cBreakWallObj<N> {
public:
    using cBreakWallObj<N>::cBreakWallObj;

    void PlayBreakMotion() override;
    void PlaySettleMotion() override;
};

using gm01b9 = cBreakPillarObj<cBrPartsObj::kSmallParts>;
using gm01ba = cBreakPillarObj<cBrPartsObj::kLargeParts>;

// The falling part of gm01b6: no hits of its own; it breaks, and takes the
// hit stop, when gm01b6 tells it (through its queue). Solid only while slow
// motion runs during its fall.
class gm01b7 : public cBreakWallObj<cBrPartsObj::kLargeParts> {
public:
    using cBreakWallObj::cBreakWallObj;
    // gm01b6's commands: break; a hit stop of value frames.
    static constexpr std::int32_t kCommandBreak = 0x7ec0, kCommandFreeze = 0x7ec1;

    int Init() override;
    void Update() override;
    void Setup() override {}
    void ExecBreak() override;
    int IsBreakPauseOver() override { return PauseOverOutOfSlowMotion(); }
    void ApplyCommand(std::int32_t command, std::int32_t value);
};

// The wall with the falling part: the part on its root, the hit stop and
// the break passed on, bounds grown 15 times so that it stays drawn, and a
// fade of its own on the saved box.
class gm01b6 : public cBreakWallObj<cBrPartsObj::kLargeParts> {
public:
    using cBreakWallObj::cBreakWallObj;
    static constexpr float kFadeStep = 0.025f;
    static constexpr float kBoundsScale = 15.0f;
    static constexpr float kInsideAlpha = 0.2f;
    static constexpr float kCameraDistance = 8.0f, kCameraZone = 6.0f;
    static constexpr std::uint32_t kColAttr = 16;
    // Where the part sits on the root.
    static constexpr float kPartZ = -2.31f;

    // The model's bounds as Init found them, before the growth.
    struct cSavedBounds {
        D3DXVECTOR3 max{0.0f, 0.0f, 0.0f};
        D3DXVECTOR3 min{0.0f, 0.0f, 0.0f};
        D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};
        float radius = 0.0f;
        float horizontalRadius = 0.0f;
    };

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void Release() override;
    void UpdateFade() override;
    float GetFadeStep() override { return kFadeStep; }
    void SetFreeze(float frames) override;
    void BeginBreak() override;
    int IsBreakPauseOver() override { return PauseOverOutOfSlowMotion(); }

    gm01b7* Part() const;
    // The fade's aim for the sight from the player to the eye (1 without
    // one: no player or camera).
    float FadeTarget(const ObjOcclusionFade::cSight* sight);
    // One frame of the fade for the sight.
    void StepFade(const ObjOcclusionFade::cSight* sight);

    cObjRef part;
    cSavedBounds savedBounds;
    float fadeAlpha = 1.0f;
};
