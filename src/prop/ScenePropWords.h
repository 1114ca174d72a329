#pragma once
// The least form of em0510's prop es0024 (its display word and its state,
// which picks its motions 002-004 once they are built), and em0500's
// steered missile es010c. Their owners write them through the command
// queue; each takes its commands as its Update starts.

#include "obj/ObjCommandQueue.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/es010c.h"

#include <cstdint>

class es0024 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xb0024;
    // The display word (value 0 or 1) and the state (0-3).
    static constexpr std::int32_t kSetDisplay = 0x7e81, kSetState = 0x7e82;
    static constexpr int kStates = 4;

    // Its model when its pack has one; made without it too (the words
    // stand on their own).
    int Init() override
    {
        LoadOwnModel();
        return 1;
    }
    void Update() override;
    static void Show(cObj* prop, int on) { ObjCommandQueue::Push(prop, kSetDisplay, on != 0 ? 1 : 0); }
    static void SetState(cObj* prop, int state) { ObjCommandQueue::Push(prop, kSetState, state); }

    std::int32_t display = 0;
    // Out-of-range states are ignored.
    std::int32_t state = 0;
    std::int32_t stateChanges = 0;
};
