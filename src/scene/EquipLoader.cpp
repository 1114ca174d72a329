/*
 * Swaps the player's equipment packs in steps spread over frames. Prepare works out the wanted
 * ids, and Plan turns a change into step bits. Each Begin acts if its step is planned and its
 * conditions hold, then sets a done bit; the matching Wait returns 1 when finished, or at once if
 * the step did nothing. The steps build on the order detach, release, load, attach, so objects are
 * retired before their packs go. Pack requests and player calls go through the Host() table.
 * Weapons consult the body loader, and accessories consult both.
 */
#include "scene/EquipLoader.h"

#include "file/ObjFileManager.h"
#include "file/ObjectId.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "scene/LoadingLayouts.h"
#include "obj/ObjSpawnInfo.h"
#include "scene/EquipIds.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "scene/ScenePlayerHooks.h"

namespace {

constexpr int kDetachFrames = 4;
constexpr int kReleaseFrames = 2;
constexpr int kAttachFrames = 4;
constexpr int kFrameWord = 3;
// Raised while weapon and accessory objects are retired for a reload.
constexpr std::uint32_t kEquipRetiring = 0x20000000;
constexpr int kSceneWord = 2;
constexpr std::uint32_t kInRoom = 0x1000;
// In this room the alternate instance carries no weapons.
constexpr int kNoAlternateWeaponsRoom = 0x5a0;
constexpr int kAttachCommand = 0;

// A player made before any was retired stands upright at the origin, as a
// spawn record's defaults put it.
cEquipTransform Upright()
{
    cEquipTransform t;
    D3DXMatrixIdentity(&t.rotation);
    t.position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    t.angles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return t;
}

// One saved place for both body instances: the main one saves it, the
// alternate one creates the player there (and the other way back).
cEquipTransform gSaved = Upright();

void Print(const char* what, int id)
{
    char name[8] = "?";
    MakeObjectName(name, sizeof name, id);
    HwDebugPrint("[EquipReload] %s: %s (0x%x)\n", name, what, static_cast<unsigned>(id));
}

int GameRequest(int id) { return ObjFileManager::Request(id, 0, 0); }
void GameRelease(int id) { ObjFileManager::Release(id, 0, 0); }
int GameIsLoaded(int id) { return ObjFileManager::IsLoaded(id, 0); }
int GameHasFailed(int id) { return ObjFileManager::HasFailed(id, 0); }

int GamePlayerExists() { return ScenePlayerHooks().exists != nullptr ? ScenePlayerHooks().exists() : 0; }

void GameRetirePlayer(cEquipTransform* saved)
{
    if (ScenePlayerHooks().retireKeepingPlace != nullptr)
        ScenePlayerHooks().retireKeepingPlace(&saved->rotation, &saved->position, &saved->angles);
}

void GameCreatePlayer(const cEquipTransform& saved)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.rotation = saved.rotation;
    spawn.position = saved.position;
    spawn.angles[0] = saved.angles.x;
    spawn.angles[1] = saved.angles.y;
    spawn.angles[2] = saved.angles.z;
    if (ScenePlayerHooks().createBody != nullptr)
        ScenePlayerHooks().createBody(spawn);
}

// The player's weapons and accessories and its commands.
void Call(void (*hook)())
{
    if (hook != nullptr)
        hook();
}
void GameRetireWeapons() { Call(ScenePlayerHooks().retireWeapons); }
void GameCreateWeapons() { Call(ScenePlayerHooks().createWeapons); }
void GameRetireAccessories() { Call(ScenePlayerHooks().retireAccessories); }
void GameRebuildAccessories() { Call(ScenePlayerHooks().rebuildAccessories); }
void GameSendCommand(int command)
{
    if (ScenePlayerHooks().sendCommand != nullptr)
        ScenePlayerHooks().sendCommand(command);
}

// Filled by position, so the order must match the members of cEquipHost.
const cEquipHost kGameHost = {GameRequest,      GameRelease,           GameIsLoaded,
                              GameHasFailed,    GamePlayerExists,      GameRetirePlayer,
                              GameCreatePlayer, GameRetireWeapons,     GameCreateWeapons,
                              GameRetireAccessories, GameRebuildAccessories, GameSendCommand,
                              LoadingLayouts};

template <int N>
void Fill(int (&ids)[N], int value)
{
    for (int& id : ids)
        id = value;
}

} // namespace

const cEquipHost& EquipGameHost()
{
    return kGameHost;
}

// ---- base ----

void EquipLoader::Plan(int k)
{
    kind = k;
    planned = 0;
    // For weapons and accessories NeedsChange compares wanted with current, so Prepare has to run
    // first.
    const bool changed = NeedsChange() != 0;
    const bool main = instance == 0;
    const bool swapActive = gGameProgress.variantSwapActive != 0;
    // The alternate instance loads just when a swap is prepared; a change without one gives it a
    // release and no load, which leaves it empty.
    const bool mayLoad = main || gGameProgress.variantSwapPrepared != 0;
    // The active body is the main one, or the alternate one while a swap is on.
    const bool activeBody = main ? !swapActive : swapActive;
    if (changed) {
        planned |= kRelease;
        if (mayLoad)
            planned |= kRelease | kLoad;
    }
    switch (k) {
    case 1:
    case 5:
        if (changed && activeBody)
            planned |= kDetach | kAttach;
        break;
    // Kinds 3 and 4 pass the player from one instance to the other, whether or not packs change: 3
    // detaches the main one and attaches the alternate one, 4 does the reverse.
    case 3: planned |= main ? kDetach : kAttach; break;
    case 4: planned |= main ? kAttach : kDetach; break;
    default: break;
    }
}

// Counts down one step per call and returns 1 when finished. Starting at 4, four calls return 0
// and the fifth returns 1.
int EquipLoader::CountdownWait()
{
    if (countdown <= 0)
        return 1;
    --countdown;
    return 0;
}

// The swap exchanges which record each instance reads. With variant 3 and savedVariant 20, the
// main instance gets 3 and the alternate 20; while the swap is active they get 20 and 3. An
// alternate without a prepared swap gets kNoVariant, which has no body.
int EquipLoader::Variant() const
{
    const cGameProgress& p = gGameProgress;
    if (instance == 0)
        return p.variantSwapActive != 0 ? p.savedVariant : p.variant;
    if (p.variantSwapPrepared == 0)
        return EquipIds::kNoVariant;
    return p.variantSwapActive != 0 ? p.variant : p.savedVariant;
}

int EquipLoader::PacksLoaded(const int* ids, int count) const
{
    // Bit i of refused_ belongs to ids[i], so this must get the array the last RequestPacks
    // filled.
    for (int i = 0; i < count; ++i) {
        if (ids[i] == -1 || (refused_ & (1u << i)) != 0 || Host().isPackLoaded(ids[i]) != 0)
            continue;
        // A pack the file manager gave up on is not waited for: without it
        // the reload (and the scene entry behind it) would wait for ever.
        if (Host().hasPackFailed(ids[i]) != 0) {
            Print("the pack is missing; the reload goes on without it", ids[i]);
            continue;
        }
        return 0;
    }
    return 1;
}

// Gives back just what RequestPacks obtained, then forgets the ids, so a second call releases
// nothing.
void EquipLoader::ReleasePacks(int* ids, int count)
{
    for (int i = 0; i < count; ++i) {
        if (ids[i] != -1 && (refused_ & (1u << i)) == 0)
            Host().releasePack(ids[i]);
        ids[i] = -1;
    }
    refused_ = 0;
}

// A refused request holds nothing: the id is current (the equipment counts
// as changed only when the game state changes it), it is not waited for and
// it is not released.
void EquipLoader::RequestPacks(const int* wanted, int* current, int count)
{
    // Overwrites current without releasing it, so ReleasePacks has to come first or the old
    // requests stay held.
    refused_ = 0;
    for (int i = 0; i < count; ++i) {
        current[i] = wanted[i];
        if (current[i] != -1 && Host().requestPack(current[i]) == 0) {
            Print("the pack request was refused", current[i]);
            refused_ |= 1u << i;
        }
    }
}

// ---- body ----

void BodyLoader::Reset()
{
    // gSaved is shared, so resetting either instance puts the place back to the origin for both.
    // The pack ids are forgotten, not released.
    gSaved = Upright();
    wanted = current = -1;
    Fill(forms, -1);
    formsRefused = 0;
    done_ = 0;
    refused_ = 0;
    countdown = 0;
}

// The form packs have their own refusal mask because bit 0 of refused_ already stands for the body
// pack. The ids are kept in forms, so the release matches the request even if the variant has
// changed since.
void BodyLoader::RequestFormPacks()
{
    EquipIds::FormPacksOf(Variant(), forms);
    formsRefused = 0;
    for (int i = 0; i < EquipIds::kFormPacks; ++i)
        if (forms[i] != -1 && Host().requestPack(forms[i]) == 0)
            formsRefused |= 1u << i;
}

void BodyLoader::ReleaseFormPacks()
{
    for (int i = 0; i < EquipIds::kFormPacks; ++i) {
        if (forms[i] != -1 && (formsRefused & (1u << i)) == 0)
            Host().releasePack(forms[i]);
        forms[i] = -1;
    }
    formsRefused = 0;
}

// A form pack that was refused or has failed counts as done, so it can't hold up the load.
int BodyLoader::FormPacksDone() const
{
    for (int i = 0; i < EquipIds::kFormPacks; ++i)
        if (forms[i] != -1 && (formsRefused & (1u << i)) == 0 && Host().isPackLoaded(forms[i]) == 0 &&
            Host().hasPackFailed(forms[i]) == 0)
            return 0;
    return 1;
}

int BodyLoader::WantedId() const
{
    return EquipIds::BodyOfVariant(Variant());
}

void BodyLoader::Prepare()
{
    done_ = 0;
    wanted = WantedId();
}

void BodyLoader::DetachBegin()
{
    // Without a player nothing is retired, the done bit stays clear and DetachWait returns 1 at
    // once.
    if (!IsPlanned(kDetach) || Host().playerExists() == 0)
        return;
    Host().retirePlayer(&gSaved);
    countdown = kDetachFrames;
    done_ |= kDetach;
}

int BodyLoader::DetachWait()
{
    return IsDone(kDetach) ? CountdownWait() : 1;
}

void BodyLoader::ReleaseBegin()
{
    if (!IsPlanned(kRelease) || current == -1)
        return;
    ReleasePacks(&current, 1);
    ReleaseFormPacks();
    countdown = kReleaseFrames;
    done_ |= kRelease;
}

void BodyLoader::LoadBegin()
{
    if (!IsPlanned(kLoad))
        return;
    RequestPacks(&wanted, &current, 1);
    // Done is set just when the body pack was accepted. With no body wanted or a refused request
    // there is nothing to wait for, and the form packs are not requested either.
    if (current != -1 && refused_ == 0) {
        RequestFormPacks();
        done_ |= kLoad;
    }
}

int BodyLoader::LoadWait()
{
    return !IsDone(kLoad) || (PacksLoaded(&current, 1) && FormPacksDone()) ? 1 : 0;
}

void BodyLoader::AttachBegin()
{
    // Opposite test to DetachBegin: an existing player is kept, so a second one is not made.
    if (!IsPlanned(kAttach) || Host().playerExists() != 0)
        return;
    Host().createPlayer(gSaved);
    countdown = kAttachFrames;
    done_ |= kAttach;
}

int BodyLoader::AttachWait()
{
    return IsDone(kAttach) ? CountdownWait() : 1;
}

// ---- weapons ----

void WeaponLoader::Reset()
{
    Fill(wanted, -1);
    Fill(current, -1);
    done_ = 0;
    refused_ = 0;
    countdown = 0;
}

void WeaponLoader::WantedIds(int (&out)[kIds]) const
{
    Fill(out, -1);
    const int variant = Variant();
    if (EquipIds::BodyOfVariant(variant) == -1)
        return;
    const int second = EquipIds::UsesSecondWeaponTable(variant);
    if (second && instance == 1 && GameFlags::Test(kSceneWord, kInRoom) &&
        SceneManager::GetRoomId() == kNoAlternateWeaponsRoom)
        return;
    const WeaponSetState& w = gGameProgress.weaponSets;
    // Ids lie set by set: set 1, slot 1 goes to out[3]. A weapon code without a row gives -1
    // there.
    for (int set = 0; set < kIds / WeaponSetState::kSlotsPerSet; ++set)
        for (int slot = 0; slot < WeaponSetState::kSlotsPerSet; ++slot)
            out[set * 2 + slot] = EquipIds::WeaponOf(w.GetWeapon(set, slot), slot, second);
}

void WeaponLoader::Prepare()
{
    done_ = 0;
    WantedIds(wanted);
}

// A body change counts as a weapon change too, so the weapons are reloaded even when their own ids
// match.
int WeaponLoader::NeedsChange() const
{
    if (body_.NeedsChange())
        return 1;
    for (int i = 0; i < kIds; ++i)
        if (wanted[i] != current[i])
            return 1;
    return 0;
}

void WeaponLoader::DetachBegin()
{
    if (!IsPlanned(kDetach) || Host().playerExists() == 0)
        return;
    GameFlags::SetBits(kFrameWord, kEquipRetiring);
    Host().retireWeapons();
    GameFlags::ClearBits(kFrameWord, kEquipRetiring);
    countdown = kDetachFrames;
    done_ |= kDetach;
}

int WeaponLoader::DetachWait()
{
    return IsDone(kDetach) ? CountdownWait() : 1;
}

void WeaponLoader::ReleaseBegin()
{
    // Unlike the body's release, this one runs with empty slots too: ReleasePacks skips each -1
    // and the countdown is still set.
    if (!IsPlanned(kRelease))
        return;
    ReleasePacks(current, kIds);
    countdown = kReleaseFrames;
    done_ |= kRelease;
}

void WeaponLoader::LoadBegin()
{
    if (!IsPlanned(kLoad))
        return;
    // Done is set even if every id is -1 or refused; PacksLoaded passes over those, so LoadWait
    // then returns 1 at once.
    RequestPacks(wanted, current, kIds);
    done_ |= kLoad;
}

int WeaponLoader::LoadWait()
{
    return !IsDone(kLoad) || PacksLoaded(current, kIds) ? 1 : 0;
}

// The player has to exist already, so the body's attach comes before this one. If it is absent,
// nothing is created and AttachWait returns 1.
void WeaponLoader::AttachBegin()
{
    if (!IsPlanned(kAttach) || Host().playerExists() == 0)
        return;
    Host().createWeapons();
    Host().sendCommand(kAttachCommand);
    countdown = kAttachFrames;
    done_ |= kAttach;
}

int WeaponLoader::AttachWait()
{
    return IsDone(kAttach) ? CountdownWait() : 1;
}

// ---- accessories ----

void AccessoryLoader::Reset()
{
    Fill(wanted, -1);
    Fill(current, -1);
    done_ = 0;
    refused_ = 0;
    countdown = 0;
}

void AccessoryLoader::Prepare()
{
    done_ = 0;
    for (int i = 0; i < kIds; ++i)
        wanted[i] = EquipIds::AccessoryOf(gGameProgress.weaponSets.accessorySlots[i]);
}

// Depends on both other loaders: a body or weapon change reloads the accessories as well.
int AccessoryLoader::NeedsChange() const
{
    if (body_.NeedsChange() || weapons_.NeedsChange())
        return 1;
    for (int i = 0; i < kIds; ++i)
        if (wanted[i] != current[i])
            return 1;
    return 0;
}

void AccessoryLoader::DetachBegin()
{
    if (!IsPlanned(kDetach) || Host().playerExists() == 0)
        return;
    GameFlags::SetBits(kFrameWord, kEquipRetiring);
    Host().retireAccessories();
    GameFlags::ClearBits(kFrameWord, kEquipRetiring);
    countdown = kDetachFrames;
    done_ |= kDetach;
}

int AccessoryLoader::DetachWait()
{
    return IsDone(kDetach) ? CountdownWait() : 1;
}

void AccessoryLoader::ReleaseBegin()
{
    if (!IsPlanned(kRelease))
        return;
    ReleasePacks(current, kIds);
    countdown = kReleaseFrames;
    done_ |= kRelease;
}

void AccessoryLoader::LoadBegin()
{
    if (!IsPlanned(kLoad))
        return;
    RequestPacks(wanted, current, kIds);
    done_ |= kLoad;
}

int AccessoryLoader::LoadWait()
{
    return !IsDone(kLoad) || PacksLoaded(current, kIds) ? 1 : 0;
}

// Same precondition as for the weapons: without a player nothing is rebuilt and no command is
// sent.
void AccessoryLoader::AttachBegin()
{
    if (!IsPlanned(kAttach) || Host().playerExists() == 0)
        return;
    Host().rebuildAccessories();
    Host().sendCommand(kAttachCommand);
    countdown = kAttachFrames;
    done_ |= kAttach;
}

int AccessoryLoader::AttachWait()
{
    return IsDone(kAttach) ? CountdownWait() : 1;
}

// ---- held weapon ----

void HeldWeaponLoader::Reset()
{
    wanted = current = -1;
    done_ = 0;
    refused_ = 0;
    countdown = 0;
}

void HeldWeaponLoader::Prepare()
{
    done_ = 0;
    // Taken as an object id directly, with no EquipIds table in between.
    wanted = gGameProgress.valuePair[0];
}

void HeldWeaponLoader::ReleaseBegin()
{
    if (!IsPlanned(kRelease) || current == -1)
        return;
    ReleasePacks(&current, 1);
    countdown = kReleaseFrames;
    done_ |= kRelease;
}

void HeldWeaponLoader::LoadBegin()
{
    if (!IsPlanned(kLoad))
        return;
    RequestPacks(&wanted, &current, 1);
    // An id of -1 or a refused request leaves nothing to wait for.
    if (current != -1 && refused_ == 0)
        done_ |= kLoad;
}

int HeldWeaponLoader::LoadWait()
{
    return !IsDone(kLoad) || PacksLoaded(&current, 1) ? 1 : 0;
}

// ---- HUD variant ----
// Its release marks done bit 1 and its load done bit 2.

void HudVariantLoader::Reset()
{
    wanted = current = -1;
    done_ = 0;
    refused_ = 0;
    countdown = 0;
}

void HudVariantLoader::Prepare()
{
    done_ = 0;
    wanted = gGameProgress.variantClass == 1 ? 1 : 0;
}

void HudVariantLoader::ReleaseBegin()
{
    if (!IsPlanned(kRelease))
        return;
    // No pack ids are involved here: Start is called once, and ReleaseWait then passes on the
    // result of Tick.
    Host().layouts().Start();
    done_ |= kDetach;
}

int HudVariantLoader::ReleaseWait()
{
    return IsDone(kDetach) ? Host().layouts().Tick() : 1;
}

void HudVariantLoader::LoadBegin()
{
    if (!IsPlanned(kLoad))
        return;
    // current records the choice at once, with no refusal to check; 1 asks for A, 0 for B, and
    // LoadWait passes on the result of Poll.
    current = wanted;
    if (current == 1)
        Host().layouts().RequestA();
    else
        Host().layouts().RequestB();
    done_ |= kRelease;
}

int HudVariantLoader::LoadWait()
{
    return IsDone(kRelease) ? Host().layouts().Poll() : 1;
}
