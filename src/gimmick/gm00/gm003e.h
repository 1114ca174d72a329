#pragma once
// gm003e: room r500's effect anchor, an invisible point on the core pack's
// placeholder model, inactive. Its variant (the first placement parameter,
// as the room, the ship and the shot give it) picks its action: 0 idle (the lock-on's marker), 1
// follows the player's ride (the ship's escort: the ride's place, angles
// and matrices at height 0, with the low-ride cue and effect below height
// 110), 2 retires after 120 frames (a released marker, a shot's companion),
// 3 marks its tracked enemy (room effect 9 at the enemy's aim point until
// the enemy retires, is defeated or carries the expiry mark, then the
// effect ends over 8 frames and the anchor goes). The tracked object is
// the script's write, or the shot handed over through kShotCompanionTake;
// the anchor says once that it is spent (the mark) or gone.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm003e : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5003e;
    static constexpr std::uint32_t kRoomBank = 0xf500;
    static constexpr std::uint32_t kEm00b0 = 0x200b0, kEm00c0 = 0x200c0;
    enum eAction : int { kActionIdle = 0, kActionRide = 1, kActionRetire = 2, kActionMark = 3, kActionCount = 4 };
    static constexpr float kLowRide = 110.0f, kRetireFrames = 120.0f, kAlone = 60.0f, kMarkEnd = 8.0f;
    static constexpr int kLowCue = 861, kLowEffect = 2, kMarkEffect = 9;
    static constexpr float kWord = 16.0f;

    // 0 without the placeholder model.
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void ApplyCommand(std::int32_t command, std::int32_t value);

    cGameObj* Tracked() const { return dynamic_cast<cGameObj*>(tracked.Get()); }

    D3DXVECTOR4 homePosition{0.0f, 0.0f, 0.0f, 1.0f};
    // The enemy it marks (or the shot it keeps).
    cObjRef tracked;
    // The low-ride cue, kept while it sounds.
    std::uint32_t voice = 0;
    // 1 while the ride is low and the cue and effect run.
    std::int32_t low = 0;
    float word = kWord;
    float timer = 0.0f;
    // 1 once something was tracked; 1 once it was seen spent or gone.
    std::int32_t held = 0;
    std::int32_t trackedEnded = 0;

private:
    void ActIdle() {}
    void ActRide();
    void ActRetire();
    void ActMark();
    // The tracked object is spent (the mark), defeated or gone: noted once.
    bool TrackedEnds();
};
