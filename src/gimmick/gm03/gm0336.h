#pragma once
// The burner plate gm0336: armed, it sets flames on the player who stands
// on it; off the plate the flames burn down over 180 frames, key by key.
// Hung on a gm030b it is there only while the ball is rolled up (form 1).

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class EspHandle;

class gm0336 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50336;
    static constexpr float kBurnLength = 180.0f;
    static constexpr int kFlameKeys = 6, kPlayerKey = 6, kFlame7Key = 7;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;

    void SetDoubleFlame() { doubleFlame = 1; }
    void SetKind(int k) { kind = k; }
    void Arm() { armed = 1; }
    void Disarm() { disarmed = 1; }
    int IsBurning() const;
    int IsCounting() const;

    int IsPlayerOnTop() const;
    // The player's stand this frame; the burning flag.
    int CheckPlayer();
    void UpdateBurn();
    void UpdateFlame7();
    void UpdateCollision();
    void StartBurn();
    void StopBurnSound();
    // The effect on the plate under the key, once while its bit is set.
    void StartKeyed(int effect, int key);
    int IsKeyRunning(int key) const { return (effectBits & (1u << key)) != 0 ? 1 : 0; }
    EspHandle* PlayerEffect() const;

    D3DXVECTOR4 rest{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t doubleFlame = 0;
    float burnLength = kBurnLength;
    float burnTimer = -1.0f;
    std::int32_t flame7On = 0;
    std::int32_t kind = 0;
    std::int32_t armed = 0;
    std::int32_t disarmed = 0;
    std::int32_t blocked = 0;
    std::int32_t burning = 0;
    std::uint32_t effectBits = 0;

private:
    void EndKey(int key, float frames);
};
