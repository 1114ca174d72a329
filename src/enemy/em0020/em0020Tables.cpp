// The em0020's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left.

#include "enemy/em0020.h"

#include "obj/ObjActionTable.h"

using Serpent = em0020;

// Maps an action number to the two routines run for it: the same index in both tables, 0 to 49,
// belongs to one action. The Check entry comes first and may change the action, so the Exec entry
// is looked up with whatever number it left. Actions with no check of their own hold CheckNone.
// Position in the list is the only link between an action and its routines, so an entry added,
// removed or moved in one table has to be matched in the other and in the action numbers.
constinit const em0020::Handler em0020::ActionCheckTable[kActionCount] = {
    &Serpent::CheckIdle,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckFallDowned,
    &Serpent::CheckHighHover,    &Serpent::CheckLowHover,     &Serpent::CheckNone,         &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckFallStandUp,
    &Serpent::CheckFallReturn,   &Serpent::CheckFallDrop,     &Serpent::CheckNone,         &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckSubmerged,    &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckFallKnocked,
    &Serpent::CheckFalling,      &Serpent::CheckFallCrash,    &Serpent::CheckNone,         &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckRideMash,
    &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,         &Serpent::CheckNone,
    &Serpent::CheckNone,         &Serpent::CheckNone,
};

// Rows hold three entries here and four in the table above, so pair them by counting and not by
// line: index 26 is CheckSubmerged with ActSubmerged, 35 CheckFallKnocked with ActKnockedDown, 43
// CheckRideMash with ActRide. One entry too many does not compile, but one too few does: the last
// slot becomes a null member pointer and the actions after the gap run their neighbour's routine.
constinit const em0020::Handler em0020::ActionExecTable[kActionCount] = {
    &Serpent::ActIdle,               &Serpent::ActTurnAround,         &Serpent::ActFrontStrike,
    &Serpent::ActDowned,             &Serpent::ActHighHover,          &Serpent::ActLowHover,
    &Serpent::ActHighShot,           &Serpent::ActTailSweep,          &Serpent::ActLowShot,
    &Serpent::ActLowStrike,          &Serpent::ActLowSweep,           &Serpent::ActStandUp,
    &Serpent::ActReturnToPerch,      &Serpent::ActDropToHover,        &Serpent::ActFlybyRise,
    &Serpent::ActFlybyPass,          &Serpent::ActFlybyCross,         &Serpent::ActFlybyShot,
    &Serpent::ActPerchArrive,        &Serpent::ActPerchA,             &Serpent::ActPerchB,
    &Serpent::ActPerchHang,          &Serpent::ActPerchIntro,         &Serpent::ActPerchC,
    &Serpent::ActPerchD,             &Serpent::ActSubmerge,           &Serpent::ActSubmerged,
    &Serpent::ActSurfaceUnder,       &Serpent::ActSurfaceAhead,       &Serpent::ActSurfaceAtPoint,
    &Serpent::ActPoseHold,           &Serpent::ActPerchE,             &Serpent::ActPerchF,
    &Serpent::ActPoseLoop,           &Serpent::ActPause,              &Serpent::ActKnockedDown,
    &Serpent::ActFalling,            &Serpent::ActCrashLanding,       &Serpent::ActDownedHeavyHit,
    &Serpent::ActHighHoverHeavyHit,  &Serpent::ActLowHoverHeavyHit,   &Serpent::ActDropA,
    &Serpent::ActDropB,              &Serpent::ActRide,               &Serpent::ActFinisher,
    &Serpent::ActKillScene,          &Serpent::ActDeathA,             &Serpent::ActDeathB,
    &Serpent::ActDefeat,             &Serpent::ActVanish,
};
