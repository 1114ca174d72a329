#pragma once
// em0100's small parts: em0101 on the boss's bone 42 (its own motions on
// the boss's orders, four damage states, the muzzle of the third head
// shot, carrying an em0107 on its bone 60), em0104 on bone 1 (the boss's
// motion set in its own pack, the sweeps as two layers) and em00b7, the
// static piece that serves em00b7 (on em00b1) and em0107 (on em0101).
//
// Threads: each runs on its own worker; the boss reaches them only through
// their command queues (a motion, a damage state, the sweep blend), em0101
// its em0107 the same way. They take no damage.

#include "obj/cEnemyPart.h"
#include "enemy/common/cSpawnedEnemy.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cMeshCtrl;

// The attached pieces' common frame: draw settings at Init, the parent's
// bone, active state and mesh flag 2 each frame (the time scale from the
// parent unless `ownTimeScale`), and nothing but a deactivation while an
// event of kind 0 plays.
namespace SmallPart {
void InitDrawing(cGameObj& part);
// 1 while the part follows its parent this frame.
int Follow(cEnemyPart& part, bool ownTimeScale);
// An event of kind 0 plays (word 2 of the game flags, bit 0x40000000).
bool EventPlays();
} // namespace SmallPart

class em0101 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20101, kDefeatCopy = 0xb0700, kEm0107 = 0x20107;
    static constexpr int kMotions = 18, kHitReaction = 17, kPieceBone = 60;
    static constexpr float kPieceTilt = 1.2217305f;
    // The boss's orders (its command numbers).
    static constexpr std::int32_t kCommandMotion = 0x7e20, kCommandDamageState = 0x7e21;
    // The final phase: its em0107's group-1 word.
    static constexpr std::int32_t kCommandMarkFinal = 0x7e2b;

    em0101(const ObjClass& cls, std::byte* storage);
    ~em0101() override = default;

    static const MotionNames& Motions();
    // Motion n's file number, blend and sequence (k, -1 none); 0 for none.
    struct cRow {
        int number = -1, k = -1;
        float blend = 5.0f;
    };
    static cRow RowOf(int n);

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;

    // Starts motion n (0-17; 17 only while 0 or 17 plays); 0 when it
    // played nothing.
    int PlayMotion(int n);
    // Damage state 1 or 2: effect 73 of the boss's bank on it, em0107's
    // group-2 or group-3 word.
    void SetDamageState(int n);
    void SetBrokenState();
    void MarkFinalPhase();
    void SetupMeshGroups();
    void ApplyMeshState();
    int MeshGroup() const { return damageState >= 1 && damageState <= 3 ? damageState : 0; }
    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t currentMotion = 0;
    std::int32_t motionEnded = 0;
    std::int32_t damageState = 0;
    std::int32_t brokenSent = 0;
    cObjRef piece;

private:
    cMeshCtrl* meshCtrl_ = nullptr;
};

class em0104 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20104;
    static constexpr int kMotions = 38;
    static constexpr int kBoneFrom0 = 39, kBoneFrom5 = 41;
    // The boss's orders: a motion, the sweep blend (float bits).
    static constexpr std::int32_t kCommandMotion = 0x7e20, kCommandSweepBlend = 0x7e25;
    // All its meshes shown again (the final phase).
    static constexpr std::int32_t kCommandShow = 0x7e2c;

    em0104(const ObjClass& cls, std::byte* storage);
    ~em0104() override = default;

    static const MotionNames& Motions();
    // Motion n's row: the file (-1 none: the number alone), sequence k
    // (-1 none), blend, flags and the two sweep layers (0 none).
    struct cRow {
        int number = -1, k = -1;
        float blend = 20.0f;
        std::uint32_t flags = 0;
        int layerA = 0, layerB = 0;
    };
    static cRow RowOf(int n);
    // The motion after an ended one: -1 stays, else the number.
    static int NextAfterEnd(int n);

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cEnemyObj::Release(); }
    void Disable() override { flags.fetch_or(kFlagDisabled); }
    void Enable() override { flags.fetch_and(~kFlagDisabled); }

    // Starts motion n (0-37; the sweep blend cleared); 0 when it played
    // nothing (15 and 16 store the number alone).
    int PlayMotion(int n);
    void Show() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t currentMotion = 0;
    std::int32_t motionEnded = 0;
    std::int32_t hidden = 0;
    cMotion::Layer* sweepA = nullptr;
    cMotion::Layer* sweepB = nullptr;
    float sweepBlend = 0.0f;
    static constexpr cPartBonePair kBossBones[2] = {{0, kBoneFrom0}, {5, kBoneFrom5}};
};

// em0105 (0x20105): a cloth piece on the boss's bone 1; the boss's hide
// order deactivates it at its next PostUpdate.
class em0105 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20105;
    static constexpr std::int32_t kCommandHide = 0x7e2a;

    em0105(const ObjClass& cls, std::byte* storage);
    ~em0105() override = default;

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void UpdateCloth() override;
    void Disable() override { flags.fetch_or(kFlagDisabled); }
    void Enable() override { flags.fetch_and(~kFlagDisabled); }

    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t hide = 0;
    std::int32_t clothLoaded = 0;
};

// em0106 (0x20106): a one-shot strike dropped under the player (on the
// ground found below it, else where it was made): 000 with its windows,
// then 121 frames hidden and it retires.
class em0106 : public cCatalogueObj<cSpawnedEnemy> {
public:
    static constexpr std::uint32_t kId = 0x20106;
    static constexpr int kAttackVolumes = 10;
    static constexpr float kVanishFrames = 121.0f;

    em0106(const ObjClass& cls, std::byte* storage);
    ~em0106() override = default;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cEnemyObj::Release(); }
    int BuildSeqAttacks();
    // Where it stands for a player at `root` (the ground found from 1 above
    // to 20 below it); 0 without ground.
    static int GroundUnder(const D3DXVECTOR4& root, D3DXVECTOR4* at);

    static const MotionNames& Motions();

    float countdown = 0.0f;
    std::int32_t seqAttackBlock = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};
};

// em00b7 (0x200b7) and em0107 (0x20107): five mesh groups chosen by three
// request words (the later winning, em00b7's own id giving 4), stand-by
// deactivating it.
class em00b7 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x200b7, kIdEm0107 = 0x20107;
    // Its holder's requests: group 1, 2, 3 words and the stand-by word (the
    // value sets or clears it).
    static constexpr std::int32_t kCommandGroup1 = 0x7e31, kCommandGroup2 = 0x7e32, kCommandGroup3 = 0x7e33,
                                  kCommandStandBy = 0x7e34;

    em00b7(const ObjClass& cls, std::byte* storage);
    ~em00b7() override = default;

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cGameObj::Release(); }
    void Disable() override { flags.fetch_or(kFlagDisabled); }
    void Enable() override { flags.fetch_and(~kFlagDisabled); }

    int MeshGroup() const;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t groupWord[3] = {0, 0, 0};
    std::int32_t standBy = 0;

private:
    cMeshCtrl* meshCtrl_ = nullptr;
};

em0101* AsEm0101(cObj* object);
em0104* AsEm0104(cObj* object);
em00b7* AsEm00b7(cObj* object);
em0105* AsEm0105(cObj* object);
em0106* AsEm0106(cObj* object);
