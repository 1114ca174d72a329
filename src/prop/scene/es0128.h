#pragma once
// es0128, the hittable stage prop of room 0x1c0: the placement's variant
// picks its visible parts, a hit plays the prop hit effect, a cue by the
// attack's group and a short recoil. Room scripts change its part set
// through ShowMeshSet or the common state command (OnCommand, values 0-2).

#include "hit/cDmgWk.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class es0128 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xb0128;
    static constexpr float kHitStopFrames = 5.0f;
    enum eAction : std::int32_t { kIdle = 0, kHit = 1 };

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void OnCommand(int value) override { OnStateCommand(value); }
    // Values 0-2 show that part set; others change nothing.
    void OnStateCommand(int value);

    // Every mesh hidden, then the set's: 0: meshes 0-3; 1: 0, 1, 4, 5, 6;
    // 2: 0, 7, 8; another set leaves all hidden.
    void ShowMeshSet(int variant);
    // Bit n: mesh n of the set.
    static std::uint32_t MeshSetGroups(int set);

    // The room scripts' calls: on a placed es0128 (a null or another class
    // counts the request only).
    static void ShowMeshSet(cGameObj* prop, int set);
    // The show the graveyard's event 31 asks of the prop: the prop has no
    // behaviour for it; counted.
    static void PlayShow(cGameObj* prop);
    // The groups of the last set asked for and the shows asked (the room
    // tests read them).
    static std::uint32_t ShownGroups();
    static int Shows();

    // Set when the spawn record's first id word is 0.
    std::int32_t hittable = 0;
    cDmgWk hurt;

private:
    void Idle();
    void Recoil();
};
