#pragma once
// The lurker em0304 of the em0300 stage: a stationary attacker hung under
// a ring (dormant until woken) or placed by a room. It watches where the
// player will be and strikes with one of three motions when the predicted
// point lies in front of it; it cannot be hurt and ends only by ForceDeath.
// Its class also serves the cut-scene prop es070d, which builds its bone
// palettes for event 55.
//
// Threads: its phases run on the object workers; it writes only itself and
// reads the player's place and its attach parent's active and mesh words.

#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class MotionNames;
class cAtHit;

class em0304 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0304::*)();

    static constexpr std::uint32_t kId = 0x20304, kScene = 0xb070d;
    static constexpr std::uint32_t kOwner = 0x20304;
    static constexpr int kActionCount = 7;
    static constexpr int kStrikeVolumes = 10;
    static constexpr int kStrikeType = 331;
    static constexpr float kCallFrames = 70.0f, kWaitFrames = 60.0f, kVanishFrames = 121.0f;
    static constexpr float kCallRange = 20.0f;
    static constexpr int kCallBone = 40, kCentreBone = 20, kSoundBone = 53;
    static constexpr int kEventPalettes = 55, kPaletteMeshes = 5;

    enum eAction : std::int32_t {
        kActStart = 0,
        kActWatch = 1,
        kActStrikeC = 2,
        kActStrikeA = 3,
        kActStrikeB = 4,
        kActDormant = 5,
        kActVanish = 6,
    };

    em0304(const ObjClass& cls, std::byte* storage);
    ~em0304() override = default;

    static const MotionNames& Motions();
    static const Handler ActionTable[kActionCount];

    // ---- the virtual table, in slot order
    // 0 when the model does not load.
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    // es070d only: event 55's bone palettes of meshes 0-4.
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    // The scene double's palettes for the event of that number: meshes 0-4
    // build theirs in event 55 (1 then), nothing otherwise.
    int BuildEventPalettes(int eventNumber);
    void ForceDeath(int value) override;

    // Out of dormancy into the watch (the room's hooks call it).
    void Wake();

    // ---- actions
    void RunAction();
    void ActStart();
    void ActWatch();
    void ActStrikeC() { ActStrike(0x103, 3); }
    void ActStrikeA() { ActStrike(0x101, 0); }
    void ActStrikeB() { ActStrike(0x102, 2); }
    void ActDormant();
    void ActVanish();
    void ActStrike(int motionNumber, int effect);

    // The strike a draw r in [0, 1] picks: 3 up to 0.25, 4 up to 0.5, else 2.
    static int StrikeFor(float r);
    // A point in the lurker's frame lies in its strike box.
    static bool InStrikeBox(const D3DXVECTOR4& local);
    // Mirrored: variant 1 or a negative spawn word 3.
    bool Mirrored() const;
    // The player's place `frames` ahead, in the lurker's frame; false
    // without a player.
    bool PredictPlayer(float frames, D3DXVECTOR4* local);
    // The motion with sequence k (k < 0: none), mirrored as the lurker is;
    // 0 when missing.
    int Play(int number, int k, float blend, float speed);
    void UpdateStrikes();
    // Near the camera: the eye within 4 of bones 43-52 or of (0, 0, 2) in
    // bone 53's frame.
    bool NearCamera(const D3DXVECTOR4& eye);

    cAtHit& strikeVolume(int i) const { return *strikeVolumes[i]; }

    float attackDelay = 0.0f, callTimer = 0.0f, vanishTimer = 0.0f;
    // Counters tests read: strikes started, calls made, the motion's end,
    // the strike volumes built this frame.
    std::int32_t strikes = 0, calls = 0, motionEnded = 0, activeStrikes = 0;
    std::int32_t eventPalettes = 0;
    std::uint32_t enteredActions[1] = {};
    SeqWindow seqWindows[kStrikeVolumes] = {};

private:
    cAtHit* strikeVolumes[kStrikeVolumes] = {};
};

em0304* AsEm0304(cObj* object);
