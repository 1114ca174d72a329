#pragma once
// em0605 (and em0610, the same piece for player character 1): the set
// piece em0600 places for one of its attacks. It plays its 20a motion,
// then loops 20b; a control bone fades and scrolls its four meshes.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cEnemyObj.h"

#include <cstdint>

// The meshes and the control bone that drives each.
namespace MaterialBoneTable {
inline constexpr int kPairs = 4;
inline constexpr int kMesh[kPairs] = {0, 1, 2, 3};
inline constexpr int kBone[kPairs] = {51, 51, 51, 51};
} // namespace MaterialBoneTable

class em0605 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0605::*)();
    static constexpr std::uint32_t kId = 0x20605, kSecondId = 0x20610, kBank = 0x20605;
    enum : std::int32_t { kActPlay, kActVanish, kActions };

    em0605(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void StartVanish() { SetAction(kModeNormal, kActVanish, 0, 0); }
    // The alpha a control bone's local z gives (1 above 0.99, 0 below 0.01).
    static float AlphaOf(float z);

    void ActPlay();
    void ActVanish();

    float vanish = 0.0f;
};

em0605* AsEm0605(cObj* object);
