#pragma once
// What the ambient animals (et0110 on the ground, et0120 in the air) share:
// their presence words, their pack motions, their queries and the fade out.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cColck;

class cAmbientAnimal : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    cColck* Query(int n) const;

    float presence = 0.0f;
    float colourAlpha = 1.0f;
    std::int32_t effectsOn = 0;
    std::int32_t forceVisible = 0;
    float timer = 0.0f;
    float speedFactor = 1.0f;
    std::int32_t retired = 0;

protected:
    // Plays a motion of the pack; nothing when the file is missing.
    void Play(const char* path, float blend);
    // Steps the motion of a present animal; true at its end.
    bool Step();
    // The vanish's fade: shown and out of the background, the colour's
    // alpha down by 0.02 a frame, then 121 frames. True once they are over.
    bool FadeOutSteps();
};
