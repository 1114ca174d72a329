#pragma once
// The equipment reload pipeline: when the player's body, weapon sets,
// accessories, field weapon or HUD variant change, it works out which
// object packs go and which come, and walks its seven loaders through four
// phases spread over frames: detach from the player (or take the player
// away), release old packs, load new ones, attach again (or create the
// player anew; this phase runs the loaders last to first). The game task
// steps it every frame; callers poll IsIdle. Its keep lists tell the object
// file manager in which memory area each equipment pack lives.
//
// Runs on the game task; the keep lists are read there too.

#include "file/ObjPackTables.h"

struct cEquipHost;
class EquipLoader;

namespace EquipReload {

enum eState : int { kIdle, kPlan, kDetach, kRelease, kLoad, kAttach };
// Table order of the loaders.
enum eLoader : int { kBodyMain, kBodyAlternate, kWeaponMain, kWeaponAlternate, kAccessories, kHeldWeapon, kHudVariant,
                     kLoaders };
// Change kinds: 0 room entry, 1 equipment menu closed (5 plans alike),
// 2 prepare form 20 without switching, 3 swap into form 20, 4 swap back.
constexpr int kFormVariant = 20;
// The areas of the keep lists.
constexpr int kEquipmentArea = kAreaPlayer;
constexpr int kHeldWeaponArea = kAreaObject;

// Game task start: the table, the alternate instances, every loader reset.
void Init();
void Shutdown();
// Runs steps while they complete; stops at the first wait or at idle.
void Update();
// Ignored unless idle: the variant-swap bookkeeping of the kind, then plan.
void Start(int kind);
int IsIdle();
// When idle, only the bookkeeping of kind 2, 3 or 4 and its result; 0 busy.
int SwapForm(int kind);
// Start(0), then Update and a task turn until idle.
void RunNow();
void BuildKeepLists();
// The entry of an equipment pack (bodies, then weapons, then the held
// weapon), or null; the object file manager asks it first.
const cObjLoadRecord* FindKeep(int id);
// 1 when the variant class copied at the last load phase was 1.
int IsHudVariantSnapshot();
// The held weapon's ids to -1, nothing released (a stage is left).
void ForgetHeldWeapon();

int GetState();
int GetKind();
EquipLoader& Loader(int i);
// Null: the game's own packs, player and layouts.
void SetHost(const cEquipHost* host);

} // namespace EquipReload
