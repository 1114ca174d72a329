/*
 * Creates the player object of a scene entry and ties gPlayer and the scene manager's player
 * pointer to its life: Init publishes a body and Release withdraws it. SpawnPlayerDefault creates
 * the body first, because the camera set-up after it needs gPlayer. The companions are held by two
 * file-wide references, which Create, Remove and Count share.
 */
#include "player/StandInPlayer.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "player/Player.h"
#include "player/PlayerEquipment.h"
#include "scene/Checkpoint.h"
#include "scene/EquipIds.h"
#include "scene/GameProgress.h"
#include "scene/SceneManager.h"
#include "sound/cObjRef.h"


namespace {

constexpr std::uint32_t kQuickEntryBit = 0x100;
constexpr int kEntrySpawnVariant = 2;
constexpr std::uint32_t kEntryObjects[] = {0x61000, 0x61001};

constexpr std::uint32_t kCompanions[2][2] = {{0x10021, 0x10022}, {0x1004d, 0x1004e}};
// They clear themselves when the objects go with their scene.
cObjRef gCompanions[2];

void Identity(D3DXMATRIX& m)
{
    D3DXMatrixIdentity(&m);
}

} // namespace

std::uint32_t PlayerBodyId(int variant)
{
    const int body = EquipIds::BodyOfVariant(variant);
    // Variant 0 must have a body row, since its result is used without a second test for kNone.
    return static_cast<std::uint32_t>(body != EquipIds::kNone ? body : EquipIds::BodyOfVariant(0));
}

cObj* CreateStandInPlayer(cObjHeap& heap)
{
    return ObjNew<cStandInPlayer>(heap.GetHeap());
}

cStandInPlayer* StandInPlayer()
{
    return static_cast<cStandInPlayer*>(gPlayer);
}

int cStandInPlayer::Init()
{
    SetHp(kHitPoints, -1);
    D3DXMATRIX identity;
    Identity(identity);
    SetRotationMatrix(identity);
    Root().world = identity;
    UpdateCenter();
    // The placeholder never becomes gPlayer, so it can exist beside a body without replacing it.
    if (objId != kPlaceholderId) {
        gPlayer = this;
        SceneManager::SetPlayerObject(this);
    }
    return 1;
}

void cStandInPlayer::Update()
{
    UpdateCenter();
    UpdateMatrices();
}

void cStandInPlayer::Release()
{
    // Only the object that gPlayer names clears it, so an old body released after the next one's
    // Init leaves the new player in place.
    if (gPlayer == this) {
        gPlayer = nullptr;
        SceneManager::SetPlayerObject(nullptr);
    }
    cGameObj::Release();
}

void cStandInPlayer::Stop()
{
    SetAction(kModeNormal, 0, 0, 0);
    settled = 1;
}

void cStandInPlayer::WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& direction)
{
    Position() = position;
    Position().w = 1.0f;
    Angles() = D3DXVECTOR4(0.0f, direction.y, 0.0f, 1.0f);
    Stop();
    UpdateCenter();
}

void PlayerEntryPose(D3DXVECTOR4* position, D3DXVECTOR4* rotation, D3DXMATRIX* matrix)
{
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f), r(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX m;
    Identity(m);
    if (cGameProgress::IsCheckpointValid())
        cGameProgress::GetRespawnPoint(&p, &r, &m);
    if (position != nullptr)
        *position = p;
    if (rotation != nullptr)
        *rotation = r;
    if (matrix != nullptr)
        *matrix = m;
}

void SpawnPlayerDefault()
{
    ObjSpawnInfo spawn;
    spawn.variant = kEntrySpawnVariant;
    PlayerCreateBody(spawn);
    if (gPlayer != nullptr && GameFlags::Test(2, kQuickEntryBit))
        gPlayer->Deactivate();
    // The game camera follows the new player from behind it.
    if (gPlayer != nullptr) {
        cCamera& camera = CameraManager::MainCamera();
        camera.SetControlMode(cCamera::kModeFollow);
        camera.ResetBehindPlayer(1);
    }
    for (std::uint32_t id : kEntryObjects)
        ObjManager::Create(id, nullptr, ObjManager::kCategoryAsTable);
}

namespace EventCompanions {

void Create()
{
    // The former pair goes first: once Set overwrites the references, those objects could no
    // longer be retired through them.
    Remove();
    const int set = gGameProgress.variantClass == 1 ? 1 : 0;
    for (int i = 0; i < 2; ++i)
        gCompanions[i].Set(ObjManager::Create(kCompanions[set][i], nullptr, ObjManager::kCategoryAsTable));
}

void Remove()
{
    for (cObjRef& c : gCompanions) {
        // A companion that has already gone with its scene leaves an empty reference, which is
        // skipped.
        if (cObj* o = c.Get())
            o->Retire();
        c.Clear();
    }
}

int Count()
{
    int n = 0;
    // Counts live objects, so the result can be 0, 1 or 2.
    for (const cObjRef& c : gCompanions)
        n += c.Get() != nullptr ? 1 : 0;
    return n;
}

} // namespace EventCompanions
