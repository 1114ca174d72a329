#pragma once
// The small objects em0300 lets loose: the seed em0306 (it flies under the
// player's gravity, lands, sprouts four em0307 and lives 1800 frames), the
// sprouts em0307 (they strike from their sequences' windows on the seed's
// bone 8) and the crawler em0308 (it runs along a face's bone chain with a
// spinning blade and vanishes at its end bone).
//
// Threads: each runs in the object phases on the workers; it writes only
// itself and, for the seed, the sprouts it made.

#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cObjHit;
class em0307;
class MotionNames;

class em0306 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0306::*)();
    static constexpr std::uint32_t kId = 0x20306, kOwner = 0x20306, kCueOwner = 0x20300;
    static constexpr int kActionCount = 2, kSprouts = 4, kSproutBone = 8;
    static constexpr int kHitPoints = 400;
    static constexpr float kFlightFrames = 180.0f, kLifeFrames = 1800.0f, kDeathFrames = 121.0f;
    enum eAction : std::int32_t { kActFlight = 0, kActDie = 1 };

    em0306(const ObjClass& cls, std::byte* storage);
    static const MotionNames& Motions();
    static const Handler ActionTable[kActionCount];

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;

    // The flight vector, in units a frame.
    void Launch(const D3DXVECTOR4& v) { launch = v; }

    void ActFlight();
    void ActDie();

    cDmgWk* damageVolume() const { return damage_; }
    em0307* Sprout(int i) const;
    int LiveSprouts() const;

    D3DXVECTOR4 launch{0.0f, 0.0f, 0.0f, 1.0f};
    float lifetime = 0.0f, deathTimer = 0.0f, hitStop = 0.0f;
    std::uint32_t hum = 0;
    // The last hit: its bearing from the seed, the difference to the yaw and
    // its size, the attack kind and the hit point.
    float hitAngle = 0.0f, hitAngleDiff = 0.0f, hitAngleAbs = 0.0f;
    std::int32_t hitKind = 0;
    D3DXVECTOR4 hitPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t landed = 0;
    std::uint32_t enteredActions[1] = {};

private:
    void SproutAll();
    void RetireSprouts();
    // The ground test of a segment; true on a hit.
    bool HitGround(const D3DXVECTOR4& from, const D3DXVECTOR4& to);
    cColck* ground_ = nullptr;
    cDmgWk* damage_ = nullptr;
    cObjHit* body_ = nullptr;
    cObjRef sprouts_[kSprouts];
};

class em0307 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0307::*)();
    static constexpr std::uint32_t kId = 0x20307, kOwner = 0x20300;
    static constexpr int kActionCount = 3, kStrikeVolumes = 10, kStrikeType = 331;
    enum eAction : std::int32_t { kActEmerge = 0, kActSway = 1, kActVanish = 2 };

    em0307(const ObjClass& cls, std::byte* storage);
    static const MotionNames& Motions();
    static const Handler ActionTable[kActionCount];

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    void ActEmerge();
    void ActSway();
    void ActVanish();

    std::int32_t motionEnded = 0, activeStrikes = 0;
    float vanishTimer = 0.0f;
    SeqWindow seqWindows[kStrikeVolumes] = {};
    cAtHit& strikeVolume(int i) const { return *strikes_[i]; }
    std::uint32_t enteredActions[1] = {};

private:
    int Code(int offset) const { return (static_cast<int>(variant) & 3) + offset; }
    cAtHit* strikes_[kStrikeVolumes] = {};
};

class em0308 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x20308, kOwner = 0x20308;
    static constexpr int kBlades = 6, kCallCue = 176;
    static constexpr float kFastSpeed = 0.1f, kSlowSpeed = 0.06666667f;
    static constexpr float kCallRange = 20.0f, kCallFrames = 300.0f, kVanishFrames = 121.0f;

    em0308(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    // On the host's chain from startBone to endBone; fast: 0.1 bones a
    // frame, else a fifteenth.
    void Bind(cGameObj* host, int startBone, int endBone, bool fast);
    void SetTrack(cGameObj* host, int startBone, int endBone, bool fast) { Bind(host, startBone, endBone, fast); }
    cGameObj* Host() const;
    // The blade boxes of this frame (six for variant 1, else one).
    void UpdateBlade();

    std::int32_t boneIndex = 0, endBone = 0, calls = 0, activeBlades = 0;
    float progress = 0.0f, callCooldown = 0.0f, speed = kSlowSpeed, vanishTimer = 0.0f;

private:
    cObjRef host_;
    cAtHit* blades_[kBlades] = {};
};

em0306* AsEm0306(cObj* object);
em0307* AsEm0307(cObj* object);
em0308* AsEm0308(cObj* object);
