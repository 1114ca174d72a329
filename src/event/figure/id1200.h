#pragma once
// The trophy statues id1200-id120b of the chapter results: entrance motion
// then the held pose, the statue's own effect bank and its cue of the room
// bank in the 100th update.

#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class id1200 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0xa1200;
    static constexpr int kCueFrame = 100;

    struct Statue {
        float y;
        std::int32_t cameraPreset;
        const char* bank; // null: none
        std::int32_t cue; // -1: none
    };
    // The row of a statue id, or null.
    static const Statue* Find(std::uint32_t id);

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    std::int32_t cameraPreset = 0;
    std::int32_t frameCount = 0;
    // The cue started (0 none), for the screen's wait, and the update that
    // started it (-1 none).
    std::uint32_t cueHandle = 0;
    std::int32_t cueFrame = -1;
};
