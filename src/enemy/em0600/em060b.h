#pragma once
// em060b, em0600's rolling bomb: it grows from a tenth of its size, rolls
// after the player burning what it touches, and explodes on a wall or when
// its fuse runs out. An ambush bomb (spawn word 2 = 1) hides until the
// player comes near in view, and re-arms after each explosion while the
// fight's word 18 bit 0x800 stays set. It takes no damage.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "model/cSeqPlayer.h"

#include <cstdint>

class cAtHit;
class cColck;
class cObjHit;

class em060b : public cCatalogueObj<cGameObj> {
public:
    using Handler = void (em060b::*)();
    static constexpr std::uint32_t kId = 0x2060b, kSounds = 0x20600;
    static constexpr int kVolumes = 4;
    static constexpr int kExplosion = 61, kCueGrow = 57, kCueTick = 58, kCueBoom = 59;
    static constexpr std::uint32_t kRingBit = 0x800u, kHideBit = 0x400u;
    enum : std::int32_t { kActRoll, kActAmbush, kActVanish, kActions };

    em060b(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override { UpdateOcclusionFadeAnyMesh(); }

    void ActRoll();
    void ActAmbush();
    void ActVanish();
    // The bomb's speed a frame (difficulty 3 or 4: 0.75).
    static float Speed();
    // 1 when the ambush bomb shows itself to the player at `player`.
    int SeesPlayer(const D3DXVECTOR4& player);
    void Explode(bool onObject);

    struct cPlacement {
        D3DXMATRIX rotation;
        D3DXVECTOR4 position, angles;
    } placement{};
    std::int32_t attackSuppressed = 0, moving = 0, onGround = 0;
    float fuse = 0.0f, growth = 0.1f, wait = 0.0f, tickTimer = 0.0f, rearmTimer = 0.0f, vanish = 0.0f;
    // What a test reads: explosions.
    std::int32_t explosions = 0;

    cAtHit* BodyVolume() const { return bodyVolume; }

private:
    cColck* groundQuery = nullptr;
    cAtHit* bodyVolume = nullptr;
    cAtHit* attackVolumes[kVolumes] = {};
    cObjHit* bodyHit = nullptr;
    SeqWindow windowBuffer[kVolumes] = {};

    void Restore();
    void Grow(float rate, int next);
    // The body of both active actions; 1 when the contact test hit.
    int CommonBody(bool fuseStep, bool rolls);
    int StickToGround();
};

em060b* AsEm060b(cObj* object);
