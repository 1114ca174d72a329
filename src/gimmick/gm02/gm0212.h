#pragma once
// gm0212: a set piece of 42 columns, one a bone, that a motion pushes up
// out of a base level and lowers again. A column about to come up gets a
// warning ripple, a splash as it breaks through, and while it starts rising
// an attack that launches a player standing on it. Placed singly it cycles
// its own motion after a random delay; in room 0x320's scripted mode its
// wave controller queues numbered motions with delays and rates; room
// 0x210 stops four of them.

#include "gimmick/base/cGimmickObj.h"
#include "model/MotFile.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class gm0212 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50212;
    static constexpr int kColumns = 42;
    static constexpr int kSlots = 10;
    static constexpr float kBaseHeight = -15.0f;
    static constexpr float kSurface = 2.8f;
    static constexpr float kRippleHeight = 1.96f;
    static constexpr int kAttackFrames = 50;
    static constexpr int kStopFrames = 120;
    static constexpr float kTrackRange = 50.0f, kAttackRange = 10.0f;
    static constexpr int kWarnKey = 2, kSplashKey = 1;

    struct cColumn {
        std::int32_t bone = -1;
        std::int32_t boneCopy = -1;
        float splash = 0.0f, previousSplash = 0.0f;
        std::uint32_t rising = 0, risingEdge = 0;
        std::int32_t attackCountdown = 0;
        D3DXVECTOR4 base{0.0f, 0.0f, 0.0f, 1.0f};
        // The base point's x and z in the model frame (the effects' place).
        float localX = 0.0f, localZ = 0.0f;
        std::int16_t splashCount = 0, warnCount = 0;
        float warn = 0.0f, previousWarn = 0.0f;
        // The node of bone `nodeBone`, found when the columns were filled.
        const cModelNode* node = nullptr;
        std::int32_t nodeBone = -1;
    };
    struct cSlot {
        std::int32_t motion = -1;
        float delay = -1.0f;
        float rate = 1.0f;
    };
    // The motion a column is predicted in (none: its base point).
    struct cLook {
        MotFile motion;
        float frame = 0.0f;
    };

    // Whether room 0x320 drives the columns (its scripted mode); null: no.
    using ScriptedQuery = int (*)();
    static void SetScriptedModeQuery(ScriptedQuery query);
    static int IsScriptedMode();

    int Init() override;
    void PreUpdate() override { ClearLastHit(); }
    void PostUpdate() override;
    void Release() override { cRoomObj::Release(); }
    void UpdateFade() override;
    float GetShadowRadius() const { return 0.2f; }
    float GetFadeStep() override { return 0.2f; }
    void ExecOperate() override;
    void OnOperateBegin() override {}

    // Room 0x320: motion kind 16-19 (4-7) with a start delay and rate; 0
    // when all ten slots are taken (the delay and number still change).
    static int QueueMotion(cGameObj* columns, int kind, float delay, float rate);
    int QueueMotion(int kind, float delay, float rate);
    // Room 0x210: the columns stop on frame 0 of their motion.
    static void Stop(cGameObj* columns);
    void Stop();

    cLook LookAheadLoop(float frames) const;
    cLook LookAhead(float frames) const;
    void TrackColumn(cColumn& c, const cLook& look);
    void SplashColumn(cColumn& c);
    int PlayerNearColumns() const;
    cAtHit* ColumnVolume(int i) const;
    cAtHit* SequenceVolume() const;
    // The motion (and its sequence) of a number; false when missing.
    bool PlayNumber(int n, float start, float speed);
    static MotFile NamedMotion(int n);

    cColumn columns[kColumns];
    float startDelay = 0.0f;
    std::int32_t motionNumber = 0;
    std::uint32_t stopFlag = 0;
    std::int32_t stopCountdown = 0;
    cSlot slots[kSlots];
    std::uint32_t scripted = 0;
    // What it started (tests read them).
    int ripples = 0, splashes = 0, armed = 0;

private:
    void FillColumns();
    // SplashColumn with the column's bone already looked up (null: nothing).
    void SplashColumnAt(cColumn& c, const cModelNode* bone);
    // The column's bone node (null: none), the one found at filling while
    // the column keeps its bone.
    const cModelNode* ColumnNode(const cColumn& c);
    // The columns' volumes, then the sequence's.
    cObjMemberCache<cAtHit, ObjMem::AtHit, kColumns + 1> attack_;
};
