/*
 * Makes one of four undrawn companions, chosen by object id. Init either registers a collision
 * mesh or asks EffectOf for a bank and effect and starts it on the object. Update then only places
 * the object, and PostUpdate carries the place into the matrices. Release kills the effects keyed
 * to it before the base class lets go.
 */
#include "effectobj/et1000.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjMadeLog.h"
#include "scene/SceneManager.h"

#include <atomic>

namespace {

constexpr const char* kCompanionMesh = "core.dat\\et1000.col";
constexpr int kChallengeSceneKind = 2;

// Shared by all companions, so each message is printed once however often Init fails.
std::atomic<bool> gCompanionNoModelSaid{false};
std::atomic<bool> gCompanionNoMeshSaid{false};

} // namespace

// For et1003 the spawn variant alone decides. For the others the challenge scene kind goes before
// the room, so room 0 uses its own bank only outside that kind.
void et1000::EffectOf(std::uint32_t* bank, int* effect) const
{
    *bank = kCoreBank;
    if (objId == kEt1003) {
        *effect = variant == 1 ? kChallengeEffect : kRoomEffect;
    } else if (SceneManager::GetSceneKind() == kChallengeSceneKind) {
        *effect = kChallengeEffect;
    } else if (SceneManager::GetRoomId() != 0) {
        *effect = kRoomEffect;
    } else {
        *bank = kRoomZeroBank;
        *effect = kRoomZeroEffect;
    }
}

int et1000::Init()
{
    ObjLogMade(objId == kEt1003 ? "et1003" : "et1000", *this);
    // Never drawn for itself, also when its model is missing.
    Deactivate();
    if (PlaceholderModel(*this) == 0) {
        if (!gCompanionNoModelSaid.exchange(true))
            HwDebugPrint("[et1000] no placeholder model: no companion\n");
        return 0;
    }
    timeScale = timeScaleHandle.SetChannel(3);
    if (objId == kId) {
        std::uint32_t size = 0;
        const void* col = FindFile(kCompanionMesh, &size);
        // A missing file and a failed registration end alike: meshRegistered stays 0 and Init
        // still succeeds.
        cHitScr* mesh = col != nullptr ? ColMeshManager::RegisterFile(col, size, &colOwner, 1) : nullptr;
        if (mesh != nullptr) {
            mesh->SetQueryExclusion(kQueryExclusion);
            meshRegistered = 1;
        } else if (!gCompanionNoMeshSaid.exchange(true)) {
            HwDebugPrint("[et1000] %s is missing: no companion mesh\n", kCompanionMesh);
        }
    } else {
        std::uint32_t bank = 0;
        int effect = 0;
        // Scene and room are read once, at creation; a later change does not switch the running
        // effect.
        EffectOf(&bank, &effect);
        EspManager::CallEffectOnObject(bank, effect, &timeScaleHandle, this, 0, this, 0);
    }
    Deactivate();
    UpdateMatrices();
    return 1;
}

void et1000::Update()
{
    // Repeated each frame, so an activation from elsewhere does not last past the next Update.
    Deactivate();
    if (objId == kFixedId) {
        Position() = D3DXVECTOR4(1.0f, -0.5f, 7.0f, 1.0f);
    } else if (cGameObj* player = gPlayer; player != nullptr && FollowsPlayer() != 0) {
        Position().x = player->Position().x;
        Position().z = player->Position().z;
    }
}

void et1000::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}

et1000* AsEt1000(cObj* object)
{
    // Clearing the low two bits maps 0x61000 to 0x61003 onto kId, while 0x61004 keeps its value
    // and gives null.
    return object != nullptr && (object->objId & 0xfffffffcu) == et1000::kId ? static_cast<et1000*>(object) : nullptr;
}
