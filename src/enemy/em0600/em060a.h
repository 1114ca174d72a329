#pragma once
// em060a, the wheel em0600 throws from its bone 2: it grows while it flies
// out to the arena's wall, then rolls on the inside of the sphere of
// radius 58.5 round the arena's centre after the player, crushing it with
// its flat box; after 300 frames, or while the player is down, it fades.
// It takes no damage.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;
class cColck;

class em060a : public cCatalogueObj<cGameObj> {
public:
    using Handler = void (em060a::*)();
    static constexpr std::uint32_t kId = 0x2060a, kSounds = 0x20600;
    static constexpr float kLife = 300.0f;
    enum : std::int32_t { kActRoll, kActFade, kActions };

    em060a(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    void ActRoll();
    void ActFade();
    // Its up axis turned toward the arena's centre (forward as reference).
    void TurnUpToCentre(float rate, float limit);
    // The speed a frame (difficulty 3 or 4: 1.0).
    static float Speed();
    // 1 while the player is down (its hit points gone).
    static int PlayerDown();

    std::int32_t attackOn = 0;
    float life = 0.0f, growth = 0.1f, turnRate = 0.05f, turnMax = 0.0f, pause = 0.0f, rumbleTimer = 0.0f;
    float fade = 1.0f, vanish = 0.0f;
    D3DXVECTOR4 moveVector{0.0f, 0.0f, 1.0f, 0.0f};
    // What a test reads.
    std::int32_t landed = 0, faded = 0;

    cAtHit* CrushVolume() const { return crushVolume; }

private:
    cColck* groundQuery = nullptr;
    cAtHit* crushVolume = nullptr;
};

em060a* AsEm060a(cObj* object);
