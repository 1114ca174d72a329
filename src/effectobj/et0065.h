#pragma once
// The player's prop of the paired scenes (et0065), least form: the
// generic object (its own model) whose creator sets its step (SetStep k:
// steps 0, 4, 6, 8 for k 0-3) and its pose through queued commands
// (obj/PropCommands.h). It plays no motion of its own yet.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0065 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60065;

    // The generic object's load (its own model; without one it stands in
    // unseen) and frame, then the queue.
    int Init() override;
    void Update() override;
    // Steps 0, 4, 6, 8 for k 0-3; any other k leaves it.
    void SetStep(int k);
    void ApplyCommand(std::int32_t command, std::int32_t value);
};
