#pragma once
// An inactive sound source: the great machine plays the cues of the bank
// "gm0621" on it (PlayCue) and may stop a cue at once (StopCue).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0621 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50621;
    static constexpr const char* kBank = "gm0621";

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    // Cue n (its low 16 bits) on the object; the sound id or 0.
    std::uint32_t PlayCue(int n);
    void StopCue(int n);
    void ExecIdle();

    float timer = 0.0f;
};

// The object as that class, or null.
gm0621* AsGm0621(cObj* object);
