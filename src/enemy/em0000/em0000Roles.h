#pragma once
// The em0000 words and operations under their role names, as the action
// bodies of the later families call them, mapped onto the class's own
// members: `e.*em0000Roles::grade` is e.weaponClass, `(e.*Dispatch)()` is
// e.RunAction(). One thing has one member; these are only its other names.

#include "enemy/em0000.h"
#include "enemy/em000e.h"

namespace em0000Roles {

// The family's effect-bank holder.
using EffectBankHolder = em000e;

// ---- numbers and measures
inline constexpr auto grade = &em0000::weaponClass;
inline constexpr auto useTimeChannel1 = &em0000::timeScaleSwitch;
inline constexpr auto timeBlend = &em0000::slowMotionBlend;
inline constexpr auto forceTimeChannel1 = &em0000::forceChannel1;
inline constexpr auto armorTime = &em0000::armourTimer;
inline constexpr auto meshFlag40000 = &em0000::meshMarkWord;
inline constexpr auto partLayout = &em0000::randomWord;
inline constexpr auto streamTime = &em0000::beamTime;
// The base classes' words.
inline constexpr auto hitStopTime = &cGameObj::noDamageTimer;
inline constexpr auto parryRequest = &cEnemyObj::parried;
inline constexpr auto timedStateOn = &cEnemyObj::timedStateActive;
inline constexpr auto stunTime = &cEnemyObj::stunTimer;
inline constexpr auto statusTime = &cEnemyObj::statusTimer;
inline constexpr auto damageRecordTime = &cEnemyObj::damageRecordTimer;
inline constexpr auto deathMark = &cEnemyObj::onceWord;
inline constexpr auto comboBonusDone = &cEnemyObj::comboBonusGiven;
inline constexpr auto gaugeWanted = &cEnemyObj::gaugeEnabled;

// ---- children and the objects the enemy holds
inline constexpr auto effectHolder = &em0000::childHolder;
inline constexpr auto weaponMain = &em0000::childWp0100;
inline constexpr auto weaponSub = &em0000::childWp0101;
inline constexpr auto heldProp = &em0000::childWp0200;
inline constexpr auto weaponWp0103 = &em0000::childWp0103;
inline constexpr auto weaponExtra = &em0000::childSpare;
inline constexpr auto weaponWp0105 = &em0000::childWp0105;
inline constexpr auto weaponWp0106 = &em0000::childWp0106;
inline constexpr auto weaponWp0107 = &em0000::childWp0107;
inline constexpr auto weaponWp0109 = &em0000::childWp0109;
inline constexpr auto weaponWp010a = &em0000::childWp010a;
inline constexpr auto weaponWp010d = &em0000::childWp010d;
inline constexpr auto weaponWp0128 = &em0000::childWp0128;
inline constexpr auto weaponWp0129 = &em0000::childWp0129;
inline constexpr auto markerObj = &em0000::childMarker;
inline constexpr auto effectObj = &em0000::childEscort;
inline constexpr auto extraObjs = &em0000::childExtra;
inline constexpr auto armorMain = &em0000::childWp0110;
inline constexpr auto armorSub = &em0000::childWp0120;
inline constexpr auto carrierObj = &em0000::carrier;
inline constexpr auto spikeObjs = &em0000::stuckObjects;

// ---- the catalogue class's members
inline constexpr auto bodyDmgWk = &em0000::bodyDmg;
inline constexpr auto seqAtHit = &em0000::SeqAtHit;
inline constexpr auto atHitB = &em0000::AtHitB;
inline constexpr auto bodyQuery = &em0000::bodySweep;
inline constexpr auto groundQuery = &em0000::ownerQuery;
inline constexpr auto bodyPush = &em0000::bodyHit;
inline constexpr auto cloth = &em0000::Cloth;
inline constexpr auto meshCtrl = &em0000::MeshController;
inline constexpr auto lookAt = &em0000::LookAt;
inline constexpr auto faceMotion = &em0000::FaceMotion;

// ---- operations
inline constexpr auto Dispatch = &em0000::RunAction;
// The names the action families of the class use.
inline constexpr auto DecideNext = &em0000::DecideNextAction;
inline constexpr auto CheckStuckOrLost = &em0000::CheckGiveUp;
inline constexpr auto IsPartnerChanging = &em0000::CheckHoldFlag;
inline constexpr auto CanStartAura = &em0000::TryAuraAttack;
inline constexpr auto AlignUpToPlayer = &em0000::AlignUpToTarget;
inline constexpr auto RecordLookPoint = &em0000::LookAtPlayerHead;
inline constexpr auto IsTimedStateRunning = &em0000::IsPoweredUp;
inline constexpr auto GetGroundKind = &cGameObj::ClassifySurface;
inline constexpr auto StartFromPlacement = &em0000::SetupEntry;
inline constexpr auto RetireChildren = &em0000::ReleaseChildren;
inline constexpr auto SetDeathMark = &cEnemyObj::SetOnceFlag;
inline constexpr auto ReleaseWeapons = &em0000::ReleaseArmWeapons;
inline constexpr auto ReleaseSpikeSlot = &em0000::RemoveStuckObject;
// The shots and the blast under their callers' names. The throw at the
// player that actions 26 and 27 fire (their arm shot) is ShootAtPlayer;
// ThrowAtPlayer is only the giant's type-40 throw (124, 125); the burst of
// 29 fires ShootFromWp0103; the spread shot is FireShot.
inline constexpr auto FireShot = &em0000::ShootSpread;
inline constexpr auto GiantThrow = &em0000::ThrowAtPlayer;
inline constexpr auto PostBodyAttack = &em0000::SetBodyBlast;

} // namespace em0000Roles
