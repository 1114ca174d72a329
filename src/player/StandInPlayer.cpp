#include "player/StandInPlayer.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "player/Player.h"
#include "scene/Checkpoint.h"
#include "scene/GameProgress.h"
#include "scene/SceneManager.h"
#include "sound/cObjRef.h"

#include <iterator>

namespace {

constexpr std::uint32_t kQuickEntryBit = 0x100;
constexpr int kEntrySpawnVariant = 2;
constexpr std::uint32_t kEntryObjects[] = {0x61000, 0x61001};

struct cCostume {
    int variant;
    std::uint32_t body;
};
constexpr cCostume kCostumes[] = {
    {0, 0x10000},  {1, 0x10025},  {2, 0x10026},  {3, 0x10027},  {4, 0x1002a},  {5, 0x10030},  {6, 0x1002c},
    {7, 0x1002d},  {8, 0x1002e},  {9, 0x1002f},  {10, 0x10083}, {11, 0x10085}, {12, 0x10087}, {13, 0x10089},
    {14, 0x1008a}, {15, 0x10020}, {16, 0x10060}, {17, 0x10061}, {18, 0x10062}, {19, 0x10064}, {20, 0x1004b},
    {21, 0x10066}, {22, 0x10067}, {23, 0x10068}, {24, 0x10069}, {25, 0x1006a}, {26, 0x1006e}, {27, 0x10070},
    {28, 0x10072}, {29, 0x10074}, {30, 0x10075}, {31, 0x10023},
};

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
    for (const cCostume& c : kCostumes)
        if (c.variant == variant)
            return c.body;
    return kCostumes[0].body;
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
    ObjManager::Create(cStandInPlayer::kPlaceholderId, nullptr, ObjManager::kCategoryAsTable);
    ObjManager::Create(PlayerBodyId(gGameProgress.variant), &spawn, ObjManager::kCategoryAsTable);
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
    Remove();
    const int set = gGameProgress.variantClass == 1 ? 1 : 0;
    for (int i = 0; i < 2; ++i)
        gCompanions[i].Set(ObjManager::Create(kCompanions[set][i], nullptr, ObjManager::kCategoryAsTable));
}

void Remove()
{
    for (cObjRef& c : gCompanions) {
        if (cObj* o = c.Get())
            o->Retire();
        c.Clear();
    }
}

int Count()
{
    int n = 0;
    for (const cObjRef& c : gCompanions)
        n += c.Get() != nullptr ? 1 : 0;
    return n;
}

} // namespace EventCompanions
