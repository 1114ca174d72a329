#pragma once
// The other names em0600's family goes by, each one line onto the
// operation it names.

#include "enemy/em0600.h"
#include "enemy/em060c.h"
#include "obj/Player.h"
#include "player/PlayerOffers.h"
#include "scene/BossCheckpoint.h"

namespace Em0600Names {

// The face's operations as the limb names them.
inline void PlayMotion(em060c& face, int type) { face.PlayMotionByType(type); }
inline void SetPatternLook(em060c& face, int kind) { face.SelectShade(kind); }
inline void ShowNormal(em060c& face) { face.ShowEyeGroup0(); }
inline void ShowDamaged1(em060c& face) { face.ShowEyeGroup1(); }
inline void ShowDamaged2(em060c& face) { face.ShowEyeGroup2(); }
inline void ShowSealed(em060c& face) { face.ShowEyeGroup3(); }
inline void PlayFlinch(em060c& face) { face.Blink(); }
// The children: the body's limbs and weapon, a limb's faces.
inline void CreateLimbs(em0600& boss) { boss.CreateChildren(); }
inline void CreateFaces(em0601& limb) { limb.CreateChildren(); }
// The roller thrown from bone 2 (its kind's offset; the body's turn with
// its z axis onto the player).
inline void SpawnRoller(em0600& boss, int kind) { boss.LaunchPod(kind); }
// The limb's crawler from a face's bone 400 is its seeker (pattern 2).
inline void SpawnCrawler(em0601& limb, int side) { limb.LaunchSeeker(side); }
// The room's restart (room 0x5a0 calls RocketAscentEnemies::RestoreCheckpoint).
inline void ResumeCheckpoint(em0600& boss) { boss.RestoreCheckpoint(); }
// The course and the set pieces by their other names.
inline cGameObj* CreateCourse(em0600& boss) { return boss.SpawnCaptive(); }
inline void DropFinishedCourse(em0600& boss) { boss.UpdateCaptive(); }
inline void CreateSetPieces(em0600& boss) { boss.SpawnThrowPair(); }
inline void RemoveSetPieces(em0600& boss) { boss.ReleaseThrownPair(); }
inline void SpawnCrawler(em0600& boss) { boss.SpawnRimGuardian(); }
inline void SpawnBombRing(em0600& boss) { boss.SpawnRimSentries(); }
inline void SpawnHeads(em0600& boss) { boss.SpawnPods(); }
// The captive's answers, which the course gives (em0604::IsFinished and
// IsPlayerAtGoal), and the thrown pair's release (em0605/em0607::StartVanish).
inline int IsExpired(em0600& boss) { return boss.CaptiveExpired(); }
inline int IsPlayerInReach(em0600& boss) { return boss.IsPlayerInCaptiveReach(); }
inline void StartRelease(em0600& boss) { boss.ReleaseThrownPair(); }
inline int IsFinished(em0600& boss) { return boss.CaptiveExpired(); }
inline int IsPlayerAtGoal(em0600& boss) { return boss.IsPlayerInCaptiveReach(); }
inline void StartVanish(em0600& boss) { boss.ReleaseThrownPair(); }
// The check of the part assaults; the arena's centre (the origin); the
// battle checkpoint word the room restarts by.
inline void ActPartReady(em0600& boss) { boss.CheckPartReady(); }
inline const D3DXVECTOR4& arenaCentre() { return em0600::ArenaCentre; }
inline std::uint32_t bossCheckpoint() { return BossCheckpoint::ArenaWord(); }
// The prompts: the capture (45), the throw (46), the finisher (47).
inline void RequestActionPrompt45(em0600& boss) { OfferAction338(&boss); }
inline void RequestActionPrompt46(em0600& boss) { OfferAction340(&boss); }
inline void RequestActionPrompt47(em0600& boss) { boss.OfferFinisher(); }
// The player's fall off stage C (435): the value of its command.
inline std::int32_t EnterAction435(int kind, int damage) { return PlayerFallValue(kind, damage); }

} // namespace Em0600Names

// ---- The companions' other names.

#include "enemy/em0600/em0603.h"
#include "enemy/em0600/em0604.h"
#include "enemy/Em0600Parts.h"
#include "enemy/em0600/em0605.h"
#include "enemy/em0600/em0606.h"
#include "enemy/em0600/em0607.h"

namespace Em0600Names {

// em0603's as the player's riding side asks them.
inline int FindNearestPart(em0603& body, D3DXVECTOR4* at, const D3DXVECTOR4& p)
{
    return body.FindNearestLivePart(at, p);
}
inline int IsPartGone(const em0603& body, int part) { return body.IsPartDead(part); }
// em0604's as em0600 asks them.
inline int IsExpired(em0604& course) { return course.IsFinished(); }
inline int IsPlayerInReach(em0604& course) { return course.IsPlayerAtGoal(); }
// The set pieces' vanish as em0600's removal names it.
inline void StartRelease(em0605& piece) { piece.StartVanish(); }
inline void StartRelease(em0607& piece) { piece.StartVanish(); }
// The player held by em0606 is its carried flight (402) with em0606 as
// carrier.
inline void BeginHeldBy(em0606& holder) { Em0600Parts::CarryPlayer(&holder); }
// The heads' drift: the object's area lookup (a water height or a current)
// and its step, which sways its push vector (areaForceOrientation); the
// push itself is cGameObj::ApplyPushVector.
inline int FindDriftSource(cGameObj& o) { return o.InitAreaForce(); }
inline void UpdateDrift(cGameObj& o) { o.SwayAreaForce(); }

} // namespace Em0600Names
