// The em0060's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left. The forced death 59
// runs the death of 61 for now.

#include "enemy/em0060.h"

using E = em0060;

constinit const em0060::Handler em0060::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckIdle, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
};

constinit const em0060::Handler em0060::ActionExecTable[kActionCount] = {
    &E::ActAppear, &E::ActGlideToPoint, &E::ActVanish, &E::ActNotBuilt, &E::ActHoverPause,
    &E::ActHoverPause, &E::ActIdle, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActTurnAround, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActFlinch, &E::ActFlinch, &E::ActFlinch, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActCorpse, &E::ActHalf, &E::ActHalf, &E::ActDeath,
    &E::ActNotBuilt, &E::ActDeath, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
};
