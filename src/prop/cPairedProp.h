#pragma once
// The paired props a player calls up beside itself or its target (et0062,
// et0063, et0064 and their twins et0072-et0074). Until their own motions
// exist a prop keeps what it was told: the prop action, the point, the yaw
// and who started it; a started prop runs for its timer's frames and then
// is idle again. Built by their catalogue classes.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class cPairedProp : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    // Frames a started prop stays busy (its motion, until motions exist).
    static constexpr float kRunFrames = 60.0f;
    static constexpr int kBusyWords = 5;

    int Init() override { return 1; }
    void Update() override;

    // 1 when a pooled prop may be started: its timer not positive and not running.
    int IsIdle() const { return timer <= 0.0f && running == 0 ? 1 : 0; }
    // Nonzero while the prop is held in a pair or any of its five state
    // words is set.
    int IsBusy() override;
    // Prop action N of a pooled prop at the point, the yaw as its Euler Y.
    void Start(cObj* player, int action, const D3DXVECTOR4& point, float yaw);
    // The same for a prop created just before.
    void StartNew(cObj* player, int action, const D3DXVECTOR4& point, float yaw);
    // Binds the prop to an object; CopyBoundTransform then takes its
    // position, angles and rotation (nothing while unbound).
    void BindTo(cObj* object) { bound = object; }
    void CopyBoundTransform();
    // A player's reset: the prop forgets a pending pose.
    void Refresh() { ++refreshes; }
    // The spawn record's mode word: 1 or 2 for a prop made to be started,
    // others a prop that acts on its own.
    std::uint32_t Mode() const { return spawnWordA; }

    cObj* starter = nullptr;
    cObj* bound = nullptr;
    std::int32_t propAction = -1;
    std::int32_t starts = 0;
    std::int32_t startedNew = 0;
    std::int32_t refreshes = 0;
    std::int32_t running = 0;
    float timer = 0.0f;
    std::int32_t busyWord[kBusyWords] = {};
};

class et0063 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;
    static constexpr std::uint32_t kId = 0x60063;
    static constexpr std::uint32_t kTwinId = 0x60073;
};

class et0064 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;
    static constexpr std::uint32_t kId = 0x60064;
    static constexpr std::uint32_t kTwinId = 0x60074;
};

// The object as a paired prop (any of the six ids; et0062 is the hand
// prop of prop/HandProp.h), or null.
cPairedProp* AsPairedProp(cObj* object);
