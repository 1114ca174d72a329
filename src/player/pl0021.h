#pragma once
// pl0021 and pl0022, the player's two companion models (pl004d and pl004e
// while the variant class is 1). Companion A is a prop on the parent's bone
// 6 that plays its own motion of the player's enemy-linked move; companion
// B is an overlay whose bones copy the parent's of the same ids. Both take
// meshes' scroll, alpha and visibility from carrier bones of the parent
// (the local position its motion gives them).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>
#include <span>

class cGameObj;

namespace companion_carrier {

struct cPair {
    int mesh;
    int bone;
};
// The parent bone flag of a carrier bone read this frame.
inline constexpr std::uint32_t kCarrierBoneFlag = 0x10000u;
// z as the mesh's alpha: 1 above 0.99, 0 below 0.01.
float Alpha(float z);
// For each pair whose own mesh and parent bone exist: the bone flagged,
// the mesh's scroll (1 - x, 1 - y), colour (1, 1, 1, Alpha(z)), and shown
// while 1 - x > 0. Nothing without a parent.
void Apply(cGameObj& self, std::span<const cPair> pairs);
// The common post step: carriers, attach, matrices, bone links; the
// parent's activity followed; deactivated while showWord is 0. Nothing
// while the game's update is held.
void PostStep(cGameObj& self, std::span<const cPair> pairs, std::int32_t showWord);

} // namespace companion_carrier

class alignas(32) pl0021 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kId = 0x10021;
    static constexpr std::uint32_t kAltId = 0x1004d;
    static constexpr int kParentBone = 6;
    static constexpr int kDrawLayer = 7;
    static constexpr std::uint32_t kSortKey = 2;
    static constexpr companion_carrier::cPair kCarriers[] = {{0, 149}, {1, 149}, {2, 149}, {3, 149}};

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    // The pack path of the motion of a scene (1-13; any other: the default).
    static const char* MotionPath(int scene);
    // That motion played from frame 0 without blend at the companion's
    // effective time scale (its parent's while attached); on a pl0021 the
    // scene is kept and the motion's result cleared. Nothing for a null
    // companion or a missing file.
    static void PlayScene(cGameObj* companion, int scene);
    static void PlayMotionType(cGameObj* companion, int type) { PlayScene(companion, type); }
    void PlayScene(int n) { PlayScene(this, n); }

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The wearer's hide request, queued from its worker: showWord 0 as the
    // companion's Update starts.
    static constexpr std::int32_t kCommandHide = 0x7ee2;
    static void RequestHide(cObj* companion);
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // 1 from Init; while 0 the object deactivates itself each post step.
    std::int32_t showWord = 0;
    // The owner its effect bank is registered under (its own id).
    std::int32_t bankOwner = 0;
    std::int32_t motionResult = 0;
    std::int32_t scene = 0;
};

class alignas(32) pl0022 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kId = 0x10022;
    static constexpr std::uint32_t kAltId = 0x1004e;
    static constexpr int kPaletteEvent = 227;
    static constexpr int kPaletteMeshes = 2;
    static constexpr companion_carrier::cPair kCarriers[] = {{0, 146}, {1, 146}};

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    // OnEventBegin on the given cut-scene state.
    void BeginEvent(bool playing, int event);

    std::int32_t showWord = 0;
};
