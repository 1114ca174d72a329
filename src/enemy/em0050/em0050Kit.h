#pragma once
// The em0050's numbers and small helpers, shared by its files. A base of
// the class, so that its member functions find these names before any of
// another family's (the library compiles its files in batches).

#include "hw/math/cRandom.h"
#include "obj/SeqAttackVolumes.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

struct em0050Kit {
    static constexpr float kPi = 3.1415927f, kHalfPi = 1.5707964f;
    static constexpr float k30 = 0.5235988f, k45 = 0.7853982f, k110 = 1.9198622f, k135 = 2.3561945f;
    static constexpr float kOneDegree = 0.0174533f, kTwoDegrees = 0.0349066f, kTwoOverPi = 0.63662f;

    // ---- flag words
    static constexpr int kSceneWord = 6;
    static constexpr std::uint32_t kObjectsFrozen = 0x20000000;
    static constexpr int kAppWord = 2;
    static constexpr std::uint32_t kTimedStop = 0xc0000000u, kMatricesFirst = 0x40000000u, kRoomIntro = 0x100000;
    static constexpr int kDeathWord = 10;
    static constexpr std::uint32_t kDeathEvery = 0x10000000;

    // ---- set-up
    static constexpr std::uint32_t kObjectFlags = 0x28;
    static constexpr int kTimeChannel = 2;
    static constexpr std::uint32_t kWp0201 = 0x30201, kEt0011 = 0x60011;
    static constexpr int kCurrency = 600;
    static constexpr std::int32_t kDropBones[] = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 13, 14,
                                                  15, 16, 19, 20, 21, 22, 23, 25, 26, 28, 29};
    static constexpr int kIntroEffect = 67, kTwinIntroEffect = 87, kTwinSecondEffect = 120;
    struct cPieceSpot {
        int bone;
        float y;
        bool back;
    };
    static constexpr cPieceSpot kPieceSpots[5] = {
        {9, -0.8f, false}, {15, -0.8f, false}, {22, -0.13f, false}, {27, -0.13f, false}, {153, 0.0f, true},
    };
    struct cVolumeSpec {
        int first, second;
        float offset[3];
        float radius;
    };
    static constexpr cVolumeSpec kDamageSpecs[7] = {
        {6, 6, {0.0f, -0.4f, 1.1f}, 0.9f}, {0, 19, {0, 0, 0}, 0.9f},  {2, 4, {0, 0, 0}, 0.9f},
        {9, 11, {0, 0, 0}, 0.6f},          {15, 17, {0, 0, 0}, 0.6f}, {21, 23, {0, 0, 0}, 0.6f},
        {26, 28, {0, 0, 0}, 0.6f},
    };
    struct cPushSpec {
        int bone;
        float z;
    };
    static constexpr cPushSpec kPushSpecs[4] = {{1, 0.0f}, {6, 0.0f}, {6, 0.6f}, {3, -0.3f}};

    // ---- the frame
    static constexpr std::uint32_t kFixedMask = 0x400000;
    static constexpr std::uint32_t kBaseTable = 0x20000;
    static constexpr int kGaugePromptAction = 302, kInteractAction = 380;
    static constexpr char kPack[] = "em005f.dat";

    // ---- the hit intake
    static constexpr int kSweepTypeA = 266, kSweepTypeB = 267;
    static constexpr float kShakeFrames = 10.0f;
    static constexpr float kFacingDot = 0.3f;
    static constexpr int kBackPiece = 4, kBackBone = 153;
    struct cCueRange {
        int first, last, cue;
    };
    static constexpr cCueRange kHitCues[] = {
        {0, 2, 42},     {4, 4, 42},      {3, 3, 51},      {5, 7, 43},     {12, 13, 45},   {16, 17, 45},
        {19, 19, 45},   {21, 21, 45},    {23, 25, 45},    {28, 30, 45},   {34, 34, 45},   {36, 46, 45},
        {191, 191, 45}, {219, 219, 45},  {222, 223, 45},  {262, 263, 45}, {268, 268, 45}, {273, 276, 45},
        {18, 18, 35},   {20, 20, 35},    {33, 33, 35},    {266, 267, 35}, {47, 112, 44},  {113, 114, 47},
        {116, 135, 114}, {152, 169, 114}, {229, 243, 48}, {254, 254, 48},
    };
    static constexpr int kOtherHitCue = 32;
    struct cTypeRange {
        int first, last;
    };
    static constexpr cTypeRange kEvadable[] = {{11, 17}, {20, 31},   {33, 34},   {36, 64},   {69, 75},
                                               {78, 79}, {113, 114}, {123, 123}, {191, 191}, {219, 219}};

    // ---- armour, looks and halves
    static constexpr std::uint32_t kOnBody = 0x80000000u;
    static constexpr int kHiddenGroup = 9;
    static constexpr int kAuraKey = 3, kChargeKey = 4, kBrokenKeyA = 1, kBrokenKeyB = 2;
    static constexpr int kStunBone = 6;
    // Control, group, meshes (-1 ends), in the order they are added.
    struct cGroupMeshes {
        int control, group;
        int meshes[2];
    };
    static constexpr cGroupMeshes kGroups[] = {
        {0, 0, {0, 3}},   {0, 1, {0, 9}},   {0, 2, {21, -1}}, {0, 3, {22, -1}}, {0, 4, {19, -1}}, {0, 5, {20, -1}},
        {2, 0, {1, -1}},  {2, 1, {10, -1}}, {2, 2, {2, -1}},  {2, 3, {11, -1}}, {1, 0, {4, -1}},  {1, 1, {16, -1}},
        {7, 0, {18, -1}}, {3, 0, {6, -1}},  {3, 1, {12, -1}}, {4, 0, {5, -1}},  {4, 1, {13, -1}}, {5, 0, {8, -1}},
        {5, 1, {14, -1}}, {6, 0, {7, -1}},  {6, 1, {15, -1}},
    };
    // The half bits (31..28 of flag word C): control 0's group and the
    // pieces (1-5) that go.
    struct cHalf {
        int group;
        int pieces[3];
    };
    static constexpr cHalf kHalves[4] = {{2, {3, 4, 5}}, {3, {1, 2, 0}}, {4, {2, 4, 0}}, {5, {1, 3, 5}}};
    // breakBits in test order: the fixed thresholds of 31, 29, 30, the
    // effects (em0050, em0051) and the cue.
    struct cBreak {
        float fixed;
        int effect, twinEffect, cue;
    };
    static constexpr cBreak kBreaks[7] = {{0.3f, 18, 94, 27}, {0.4f, 17, 93, 27}, {0.5f, 16, 92, 27},
                                          {0.0f, 12, 88, 26}, {0.0f, 13, 89, 26}, {0.0f, 14, 90, 26},
                                          {0.0f, 15, 91, 26}};
    // Bits 28, 27, 26, 25 by armourPattern (0 and 4 share a row).
    static constexpr float kPatternThresholds[4][4] = {
        {0.9f, 0.8f, 0.7f, 0.6f}, {0.8f, 0.9f, 0.6f, 0.7f}, {0.9f, 0.7f, 0.8f, 0.6f}, {0.6f, 0.9f, 0.7f, 0.8f}};

    // ---- decisions
    static constexpr float kCrowdRange = 150.0f;
    static constexpr std::uint32_t kHazardSurface = 0x1000;

    // ---- movement and attacks
    static constexpr float kFallFactor = 0.35f;
    static constexpr float kSnapDepth = 0.5f;
    static constexpr std::uint32_t kKeepTilt = 0x2000;
    static constexpr float kUpright = 0.7f;
    static constexpr int kSeqFilter = 0;
    static constexpr int kBeamBone = 164, kBeamMark = 61;
    // Window kinds 1-7: 331, 332, 333, 359 (extra 120), 400, 342 (extra 60)
    // twice; any other 330.
    static constexpr AttackKindRow kKindRows[] = {{330, false}, {331, false}, {332, false}, {333, false},
                                                  {359, false}, {400, false}, {342, false}, {342, false}};
    static constexpr float kKindExtras[] = {0.0f, 0.0f, 0.0f, 0.0f, 120.0f, 0.0f, 60.0f, 60.0f};

    // ---- the actions
    static constexpr std::uint32_t kEffectKey = 0x80000000u;
    static constexpr float kFxWait = 20.0f, kBodyWait = 363.0f;

    // ---- helpers
    // A point (x, y, z) of a frame.
    static D3DXVECTOR4 OwnPoint(const D3DXMATRIX& world, float x, float y, float z)
    {
        const D3DXVECTOR4 local(x, y, z, 1.0f);
        D3DXVECTOR4 out;
        D3DXVec4Transform(&out, &local, &world);
        return out;
    }
    // A direction turned by a matrix (w 0).
    static D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
    {
        const D3DXVECTOR4 d(v.x, v.y, v.z, 0.0f);
        D3DXVECTOR4 out;
        D3DXVec4Transform(&out, &d, &m);
        return out;
    }
    // R of the decisions: 0 to 100.
    static int R() { return gRandom.RangeInt(0, 100); }
    static bool SlowMotion();
    static bool Frozen();
    static bool PlayerKeepsAway();
    // The player's frozen word (false without a player).
    static bool PlayerFrozen();
    // The background between (0, 1, 0) and (x, 1, z) of the frame.
    static bool Blocked(const D3DXMATRIX& w, float x, float z);
};
