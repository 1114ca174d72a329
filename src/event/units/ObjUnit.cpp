/*
 * Binds the event's actor table to game objects, steps those actors through the frame, and hands
 * the player back when the event ends. Setup clears the state, Start takes over the room and
 * builds the actors, and Update, PostObjects and LateUpdate each run one stage of the actors
 * unless the event is still. The flags word and weaponMode remember what was taken from the
 * player, so that End, Suspend and ReleaseActors know what to give back.
 */
#include "event/units/ObjUnit.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/Module.h"
#include "event/units/EventActorIds.h"
#include "event/units/EventActorServices.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

using namespace EventActorIds;

namespace {

// The hand-weapon switch and the foot-weapon switch of the player.
constexpr int kHandWeapons = 0;
constexpr int kFootWeapons = 1;

} // namespace

ObjUnit::ObjUnit(Module* module) : EventUnitBase(module, "Obj")
{
    for (EventActor& a : actors)
        a.SetModule(module, this);
}

bool ObjUnit::IsBackground() const { return module_->Env().IsBackground() != 0; }
bool ObjUnit::IsNumbered() const { return module_->GetKind() == 0; }
bool ObjUnit::IsStill() const { return module_->Env().IsStill() != 0; }

void ObjUnit::Setup()
{
    NameUnit();
    flags = 0;
    weaponMode = 0;
    actorCount = 0;
    for (EventActor& a : actors)
        a.Init();
}

// ObjUnit::Start. In: the actor table, the replacement and substitution
// lists, the option bits. Out: every actor bound, the room's objects
// disabled (foreground), the player's weapon display taken and its placement
// saved.
void ObjUnit::Start()
{
    NameUnit();
    replacements = FindActorReplacementList(SceneManager::GetRoomId(), module_->GetKind(), module_->GetNumber());
    if (!IsBackground())
        ObjManager::DisableAll();
    SelectWeaponMode();
    // Saved before the actors are built, so RestorePlayer can return to the placement from before
    // their setup.
    SavePlayerPlacement();
    BuildActors();
    const ActorTable* table = module_->GetActorTable();
    // A numbered foreground event whose actor table does not list the player takes the player out
    // of the scene.
    if (IsNumbered() && !IsBackground() && (table == nullptr || table->Find(kPlayer, 0) < 0)) {
        if (cGameObj* player = SceneManager::GetPlayerObject()) {
            player->Disable();
            flags |= kPlayerDisabled;
        }
    }
}

// A nonzero mode in the settings wins; otherwise a numbered foreground event uses 2. In the
// remaining case weaponMode is left alone, and at its Setup value of 0 RestoreWeaponSwitches has
// nothing to undo.
void ObjUnit::SelectWeaponMode()
{
    const EventSettings* settings = module_->GetSettings();
    if (settings != nullptr && settings->IsPresent() && settings->WeaponMode() != 0)
        weaponMode = settings->WeaponMode();
    else if (IsNumbered() && !IsBackground())
        weaponMode = 2;
    else
        return;
    ApplyWeaponMode();
}

void ObjUnit::ApplyWeaponMode()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr || (weaponMode != 1 && weaponMode != 2))
        return;
    EventActorServices& svc = GetEventActorServices();
    svc.SetWeaponSwitch(player, kHandWeapons, 0);
    svc.SetWeaponSwitch(player, kFootWeapons, 0);
    // Mode 1 forces all four entries on; mode 2 forces 0 and 1 off and 2 and 3 on.
    for (int i = 0; i < 4; ++i)
        svc.SetWeaponForced(player, i, weaponMode == 1 || i >= 2 ? 1 : 0);
}

void ObjUnit::RestoreWeaponSwitches(cGameObj* player)
{
    // With no player the mode is kept, so a later call can still restore. Once restored it becomes
    // 0, and a second call does nothing.
    if (weaponMode == 0 || player == nullptr)
        return;
    EventActorServices& svc = GetEventActorServices();
    svc.SetWeaponSwitch(player, kHandWeapons, 1);
    svc.SetWeaponSwitch(player, kFootWeapons, 1);
    for (int i = 0; i < 4; ++i)
        svc.SetWeaponForced(player, i, 0);
    weaponMode = 0;
}

void ObjUnit::SavePlayerPlacement()
{
    if (cGameObj* player = SceneManager::GetPlayerObject()) {
        savedPlayerPosition = player->Position();
        savedPlayerAngles = player->Angles();
    }
}

void ObjUnit::BuildActors()
{
    const ActorTable* table = module_->GetActorTable();
    actorCount = table != nullptr ? table->Count() : 0;
    // The table's count is cut to the size of the actors array, since the loops here index the
    // array with it.
    if (actorCount > kActors)
        actorCount = kActors;
    const ActorReplacement list(replacements);
    for (int n = 0; n < actorCount; ++n) {
        actors[n].Bind(n, table->GetRecord(n), list);
        actors[n].Setup();
    }
    // A second pass, so partner links are checked once all actors are bound, whichever of the two
    // comes first in the table.
    for (int n = 0; n < actorCount; ++n)
        actors[n].CheckPartnerLink();
}

void ObjUnit::ReleaseActors()
{
    for (int n = 0; n < actorCount; ++n)
        actors[n].Release();
    cGameObj* player = SceneManager::GetPlayerObject();
    // Companions are released when this unit asked for them to be made. The flag stays set if
    // there is no player to release them from.
    if ((flags & kMadeCompanions) != 0 && player != nullptr) {
        GetEventActorServices().ReleaseEventCompanions(player);
        flags &= ~kMadeCompanions;
    }
}

// The release must come first, as it walks the old actorCount, which BuildActors overwrites.
void ObjUnit::Rebuild()
{
    ReleaseActors();
    BuildActors();
}

void ObjUnit::ApplyInitialMeshes()
{
    for (int n = 0; n < actorCount; ++n)
        actors[n].ApplyDefaultMeshes();
}

void ObjUnit::Update()
{
    NameUnit();
    if (IsStill())
        return;
    for (int n = 0; n < actorCount; ++n)
        actors[n].Step();
    UpdatePlayerCutState();
}

void ObjUnit::PostObjects()
{
    NameUnit();
    if (IsStill())
        return;
    for (int n = 0; n < actorCount; ++n)
        actors[n].TeleportCheck();
}

void ObjUnit::LateUpdate()
{
    NameUnit();
    if (IsStill())
        return;
    for (int n = 0; n < actorCount; ++n)
        actors[n].LateStep();
}

void ObjUnit::End()
{
    NameUnit();
    cGameObj* player = SceneManager::GetPlayerObject();
    if ((flags & kPlayerDisabled) == 0 && player != nullptr)
        player->Enable();
    if ((flags & kHandWeaponsOff) != 0 && player != nullptr)
        SetHandWeapons(player, 1);
    // Cleared after the test above, which needs the bit to know that the hand weapons were
    // switched off.
    flags &= ~kHandWeaponsOff;
    RestoreWeaponSwitches(player);
    RestorePlayer();
    ReleaseActors();
    if (!IsBackground())
        ObjManager::EnableAll();
    replacements = nullptr;
}

// Lets go of the player's actor and leaves the others bound; Resume attaches it again.
void ObjUnit::Suspend()
{
    NameUnit();
    for (int n = 0; n < actorCount; ++n)
        if (actors[n].IsPlayer())
            actors[n].Release();
    RestoreWeaponSwitches(SceneManager::GetPlayerObject());
    RestorePlayer();
    if (!IsBackground())
        ObjManager::EnableAll();
}

void ObjUnit::Resume()
{
    NameUnit();
    // Taken afresh, so a later RestorePlayer goes back to where the player stood on resuming, not
    // at Start.
    SavePlayerPlacement();
    for (int n = 0; n < actorCount; ++n)
        if (actors[n].IsPlayer())
            actors[n].Attach();
}

// TestFlag(2) leaves the player alone and TestFlag(4) leaves the camera alone. TestFlag(1) ends
// the event at the player's present placement instead of the saved one. Background events touch
// neither.
void ObjUnit::RestorePlayer()
{
    if (IsBackground())
        return;
    cGameObj* player = SceneManager::GetPlayerObject();
    const ConfigUnit& config = module_->Config();
    if (player != nullptr && config.TestFlag(2) == 0) {
        EventActorServices& svc = GetEventActorServices();
        if (config.TestFlag(1) != 0) {
            if (config.TestFlag(32) != 0 && player->GetBoneCount() > 0) {
                if (cModelNode* bone = player->GetBone(0)) {
                    // The yaw of bone 0 moves into the object, keeping the total: 0.5 on the
                    // object and 0.25 on the bone become 0.75 and 0. This has to precede the
                    // copies below, so the warp gets the combined angle.
                    player->Angles().y += bone->rotation.y;
                    bone->rotation.y = 0.0f;
                }
            }
            const D3DXVECTOR4 position = player->Position();
            const D3DXVECTOR4 angles = player->Angles();
            svc.WarpToIdle(player, position, angles, 0, 0, 0, 0, 1);
        } else {
            svc.WarpToIdle(player, savedPlayerPosition, savedPlayerAngles, 0, 0, 1, 0, 1);
        }
    }
    if (config.TestFlag(4) == 0)
        CameraManager::MainCamera().ResetBehindPlayer(0);
}

int ObjUnit::Lane0CutType() const
{
    const CameraCutSet* set = module_->GetCutSet();
    return set != nullptr ? set->FindOwnType(0, module_->Env().GetCut(), 0) : -1;
}

void ObjUnit::SetHandWeapons(cGameObj* player, int on)
{
    EventActorServices& svc = GetEventActorServices();
    svc.SetWeaponSwitch(player, kHandWeapons, on);
    if (on != 0)
        svc.SetBoneFlags(player);
    else
        svc.ResetBoneFlags(player);
}

// The flag holds the last state applied, so the switch is written when lane 0 enters or leaves an
// orbit cut and not on the frames between.
void ObjUnit::UpdatePlayerCutState()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr)
        return;
    const bool orbit = Lane0CutType() == kOrbitType;
    if (orbit && (flags & kHandWeaponsOff) == 0) {
        SetHandWeapons(player, 0);
        flags |= kHandWeaponsOff;
    } else if (!orbit && (flags & kHandWeaponsOff) != 0) {
        SetHandWeapons(player, 1);
        flags &= ~kHandWeaponsOff;
    }
}

// Puts the weapons off again if the switch was turned on while the orbit cut still wants it off.
void ObjUnit::ReapplyCutWeaponState()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if ((flags & kHandWeaponsOff) != 0 && player != nullptr &&
        GetEventActorServices().GetWeaponSwitch(player, kHandWeapons) != 0)
        SetHandWeapons(player, 0);
}

// Makes the companion on first use and sets the flag that has ReleaseActors free it. The result is
// null without a player, and can be null if the creation yields none.
cGameObj* ObjUnit::GetPlayerCompanionA()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr)
        return nullptr;
    EventActorServices& svc = GetEventActorServices();
    cGameObj* c = svc.GetEventCompanion(player, 0);
    if (c == nullptr) {
        svc.CreateEventCompanions(player, 0, 1);
        flags |= kMadeCompanions;
        c = svc.GetEventCompanion(player, 0);
    }
    return c;
}

cGameObj* ObjUnit::GetPlayerCompanionB()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr)
        return nullptr;
    EventActorServices& svc = GetEventActorServices();
    cGameObj* c = svc.GetEventCompanion(player, 1);
    if (c == nullptr) {
        svc.CreateEventCompanions(player, 1, 0);
        flags |= kMadeCompanions;
        c = svc.GetEventCompanion(player, 1);
    }
    return c;
}

// Gives all actors that have an object the same saved position; the ones without are passed over.
void ObjUnit::SetSavedPositions(const D3DXVECTOR4& position)
{
    for (int n = 0; n < actorCount; ++n)
        if (actors[n].GetObject() != nullptr)
            actors[n].savedPosition = position;
}

EventActor* ObjUnit::PlayerActor() { return FindActor(kPlayer, 0); }
