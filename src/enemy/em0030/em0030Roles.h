#pragma once
// The em0030 words and operations under their role names, as the
// descriptions of the class name them, mapped onto the members that hold
// them: `e.*em0030Roles::hitStopFrames` is e.noDamageTimer. One thing has
// one member; these are only its other names.

#include "enemy/em0030.h"
#include "obj/EspMotionEffects.h"
#include "obj/TargetManager.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SoundIdList.h"

namespace em0030Roles {

// ---- the base classes' words
inline constexpr auto hitStopFrames = &cGameObj::noDamageTimer;
inline constexpr auto repelled = &cEnemyObj::parried;
inline constexpr auto keepFighting = &cEnemyObj::mayReappear;
inline constexpr auto statusEffectWord = &cEnemyObj::statusActive;
inline constexpr auto statusEffectTimer = &cEnemyObj::statusTimer;
inline constexpr auto timedStateWord = &cEnemyObj::timedStateActive;
inline constexpr auto timedStateMeter = &cEnemyObj::damageTotal;
inline constexpr auto timedStateTimer = &cEnemyObj::timedStateLength;
inline constexpr auto hitEffectCooldown = &cEnemyObj::effectCooldown;
inline constexpr auto currencyDroppedWord = &cGameObj::currencyDropped;
inline constexpr auto itemDroppedWord = &cGameObj::itemDropped;
inline constexpr auto comboBonusGivenWord = &cEnemyObj::comboBonusGiven;
inline constexpr auto dropAmount = &cGameObj::currencyAmount;
// The stored transform the holding player writes.
inline constexpr auto storedMatrix = &cGameObj::baseMatrix;
inline constexpr auto storedPosition = &cGameObj::anchorPosition;
inline constexpr auto storedAngles = &cGameObj::anchorAngles;
// The colour value and alpha of the fade.
inline constexpr auto colourValue = &em0030::brightness;

// ---- the motion player's three effect handles
inline constexpr auto keptEffectHandle = &EspMotionEffects::effectA;
inline constexpr auto effectHandle = &EspMotionEffects::effectB;
inline constexpr auto fadingEffectHandle = &EspMotionEffects::effectC;

// ---- the player's link words of its enemy-linked actions
inline constexpr auto linkActive = &cPlayerPairedHold::linkedFrame;
inline constexpr auto linkPhase = &cPlayerPairedHold::linkState;
inline constexpr auto linkSpeed = &cPlayerPairedHold::motionSpeedFactor;
inline constexpr auto holdPoint = &cPlayerPairedHold::handPoint;

// ---- the catalogue class's members
inline constexpr auto damageVolume = &em0030::damageVolume;
inline constexpr auto bodySweep = &em0030::bodySweep;
inline constexpr auto groundQuery = &em0030::groundQuery;
inline constexpr auto pushVolume = &em0030::pushVolume;
inline constexpr auto seqAttackVolumes = &em0030::seqAttackVolume;
inline constexpr auto burstVolume = &em0030::burstVolume;
inline constexpr auto meshCtrl = &em0030::meshCtrl;
inline constexpr auto voices = &em0030::voices;
// The voice ring's type.
using SoundHandleList = SoundIdList;

// ---- the virtual slots, in slot order, onto the landed virtuals
inline constexpr auto EventPhysicsStep = &em0030::StepPhysics;
inline constexpr auto OnSpecialReaction = &cEnemyObj::SpecialReactionA;
inline constexpr auto OnSpecialReaction2 = &cEnemyObj::SpecialReactionB;
inline constexpr auto IsStatusActive2 = &em0030::IsStatusActive;

// ---- operations
inline constexpr auto Dispatch = &em0030::RunAction;
inline constexpr auto ApplyHitFeedback = &cEnemyObj::AddGaugeForHit;
inline constexpr auto ReportFirstDamage = &cEnemyObj::ReportDefeat;
inline constexpr auto IsInTimedState = &cGameObj::GetTimedStateWord;
// TargetManager::CountEarlierNearPlayer(id, serial, range).
inline constexpr auto CountEarlierNearPlayer = &TargetManager::CountIdBelowNearPlayer;

} // namespace em0030Roles
