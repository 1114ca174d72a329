#pragma once
// The player's summoned flying blade (et0040): it gathers by kind (0 a
// loose cloud above the player, 1 and 3 circling the player, 2 circling
// the lock-on target) until the player releases the group, aims, then flies
// straight until it strikes, meets a wall or its 60 frames run out.
// Spawn words: variant = index within the group, spawnWordA = kind.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class et0040 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60040;
    static constexpr std::uint32_t kEffects = 0x10000;
    static constexpr int kSounds = 0x10010;
    static constexpr int kFlightFrames = 60;
    static constexpr int kLingerFrames = 121;
    static constexpr std::uint32_t kWallMask = 0x400068;

    enum : std::int32_t { kActCloud = 0, kActCircle = 1, kActTarget = 2, kActCircleWide = 3, kActVanish = 4 };

    int Init() override;
    // Init once the model is loaded.
    int Setup();
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Actions 0-5 (4 and 5 are the same vanish).
    void GatherCloud();
    void CirclePlayer();
    void CircleTarget();
    void Vanish();

    // target = null, then the blade's own cone (fromSelf) or the player's
    // lock-on slots and widening searches round the player.
    void FindTarget(int fromSelf);

    cAtHit* Attack() const;
    cGameObj* Target() const { return dynamic_cast<cGameObj*>(target.Get()); }
    int Kind() const { return kind; }
    std::uint32_t Index() const { return index; }

    cObjRef target;
    std::int32_t attackOn = 0;
    std::uint32_t index = 0;
    std::int32_t kind = 0;
    float actionTimer = 0.0f;
    float timer2 = 0.0f;
    float timer3 = 0.0f;
    std::int32_t onceFlag = 0;
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 goal{0.0f, 0.0f, 0.0f, 1.0f};
    // Where the blade was placed: the start of every flight's wall test.
    D3DXVECTOR4 lastPos{0.0f, 0.0f, 0.0f, 1.0f};
    float hitStop = 0.0f;
    // Launches so far (the run tests read the log line).
    std::int32_t launched = 0;

private:
    // One step of each kind; true when the next step runs in the same frame.
    bool CloudStep();
    bool CircleStep();
    bool TargetStep();
    bool FlightStep();
    // Step 3's wait: the flight next frame once actionTimer runs out.
    bool CountToFlight();
    // The reference frame, the kind's steps while they run on in the frame,
    // and (endOnHit) the vanish after a hit.
    void RunSteps(bool (et0040::*next)(), bool endOnHit);
    void Aim();
    void CopyReferenceFrame();
    void StartGatherEffect(int effect);
    D3DXVECTOR4 RootForward() const;
    bool AttackHit() const;
};

// The object as an et0040, or null when it is none.
et0040* AsEt0040(cObj* object);
