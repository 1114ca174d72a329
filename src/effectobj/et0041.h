#pragma once
// The thrown copy of the two-handed weapon (et0041). Stand-in until the
// effect objects exist: it counts its creations and sets its done word (it
// came back) after a settable number of its frames; as a gun's shot it
// fires at its first frame. Built by its catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class et0041 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60041;
    static constexpr int kDefaultFlightFrames = 40;

    int Init() override;
    // Counts down the flight; at its end the done word is set.
    void Update() override;

    // The flight of copies made from now on, in frames.
    static void SetFlightFrames(int frames);
    // How many copies were made.
    static int Created();

    std::uint32_t done = 0;
    // A gun's shot (spawn variant 1 or 2): set at its first frame, when it
    // fires.
    std::uint32_t fired = 0;
    int framesLeft = kDefaultFlightFrames;

private:
    static std::atomic<int> flightFrames_;
    static std::atomic<int> created_;
};

// The object as an et0041, or null when it is none.
et0041* AsEt0041(cObj* object);
