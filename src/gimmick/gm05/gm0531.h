#pragma once
// gm0531 (ids 0x50531-0x50533), room r520's ring of block columns: 64
// cells around it, each a column of up to six gm0542 blocks by a pattern
// row; two active places a and b of a 20-place ring (each place 3 or 4
// cells) move on one place every 360 frames (backwards when reversed),
// sinking the blocks of the places left and raising those of the new.
//
// Threads: the blocks take the link and the sink order through the
// command queue (gm0542::PostLink, PostSink).

#include "gimmick/base/cGimmickObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class gm0531 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50531, kObjectId = kId;
    static constexpr std::uint32_t kReversedId = 0x50532, kLateId = 0x50533;
    static constexpr int kCells = 64, kLevels = 6, kPatternRows = 16, kRing = 20, kHalfRing = 10;
    static constexpr int kGroups = 4;
    static constexpr float kStepFrames = 360.0f, kFadeFrames = 120.0f;
    static constexpr float kBaseAngle = 0.63704515f, kLevelDrop = 7.0f, kCellDegrees = 5.625f;
    static constexpr std::uint32_t kReverse = 0x80000000u;
    enum : std::int32_t { kIdle = 0, kStart = 1, kRun = 2, kActionCount = 3 };
    using Pattern = std::uint8_t[kPatternRows][kLevels];

    int Init() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    // 0 runs the ring, 1 retires every block and clears the slots.
    void SetSwitch(int value) override;

    void ExecIdle() override { step = 1; }
    void ExecIdleStep() { ExecIdle(); }
    void Start();
    void Run();

    // The first place of ring place p and its cell count (p in 0..19).
    static int FirstCell(int p) { return p / 5 * 16 + p % 5 * 3; }
    static int CellCount(int p) { return p % 5 == 4 ? 4 : 3; }
    // One place along the ring, forwards or backwards, wrapped into 0..19.
    static std::int32_t NextPlace(std::int32_t p, bool reversed);
    // The blocks of place p raised (each slot's occupant replaced) or sunk.
    void SpawnPlace(int p);
    void SinkPlace(int p);
    void SpawnCell(int cell);
    // The world point of a cell (level 0).
    D3DXVECTOR4 CellPoint(int cell);
    void RetireAll();
    void DropRetired();
    int LiveChildren() const;
    void SetPlaceColour(int p, float factor);
    bool Reversed() const { return (direction & kReverse) != 0; }

    // The room's first name: the ring started (command 0).
    static void Start(cObj* gimmick);

    cObjRef children[kCells][kLevels];
    const Pattern* pattern = nullptr;
    std::int32_t groups = kGroups;
    std::int32_t a = 0;
    std::int32_t b = kHalfRing;
    float angleOffset = 0.0f;
    float timer = 0.0f;
    float startDelay = 0.0f;
    std::uint32_t direction = 0;
    // The blocks made and the slot occupants replaced (tests).
    std::int32_t made = 0;
    std::int32_t replaced = 0;
};
