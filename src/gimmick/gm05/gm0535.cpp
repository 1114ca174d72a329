// gm0535, room r520's tile floor.

#include "gimmick/gm05/gm0535.h"

#include "esp/EspCallEffect.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <cstdio>
#include <numbers>

namespace {

// Each update measures the grounded player's centre against the world points of the tiles not yet
// switched, swaps the meshes of those in reach and records them as bits in switched. Init has to
// hide the "after_" meshes first, since the swaps reveal them one tile at a time. Tile points are
// worked out from the object's current rotation and position rather than stored, so the test
// follows the object when it moves.
constexpr float kDegree535 = std::numbers::pi_v<float> / 180.0f;

} // namespace

int gm0535::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, "gm0535");
    HideMeshesByName("after_");
    switched = 0;
    return 1;
}

void gm0535::Update()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    CheckTiles();
}

void gm0535::SetSwitch(int value)
{
    if (value != 0)
        return;
    Deactivate();
    MeshOff();
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
}

// Tile 0 is the origin, 1 to 8 lie on the outer ring in 45 degree steps, the rest on the inner
// cross in 90 degree steps. Tile 3 turns by -90 degrees, taking (0, 11, -1.5) to (11, 0, -1.5).
D3DXVECTOR4 gm0535::TilePoint(int i)
{
    D3DXVECTOR3 local(0.0f, 0.0f, 0.0f);
    float turn = 0.0f;
    if (i >= 1 && i <= 8) {
        local = D3DXVECTOR3(0.0f, 11.0f, -1.5f);
        turn = -static_cast<float>(i - 1) * 45.0f * kDegree535;
    } else if (i >= 9) {
        local = D3DXVECTOR3(0.0f, 6.0f, -0.5f);
        turn = -static_cast<float>(i - 9) * 90.0f * kDegree535;
    }
    D3DXMATRIX z;
    D3DXMatrixRotationZ(&z, turn);
    D3DXVECTOR4 onFloor;
    D3DXVec3Transform(&onFloor, &local, &z);
    const D3DXVECTOR3 p(onFloor.x, onFloor.y, onFloor.z);
    D3DXVECTOR4 world;
    D3DXVec3Transform(&world, &p, &RotationMatrix());
    world.x += Position().x;
    world.y += Position().y;
    world.z += Position().z;
    world.w = 1.0f;
    return world;
}

void gm0535::CheckTiles()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const cPlayerView* view = MainPlayerView();
    if (view == nullptr || view->IsGrounded() == 0)
        return;
    const D3DXVECTOR4 c = player->centre;
    for (int i = 0; i < kTiles; ++i) {
        if (IsSwitched(i))
            continue;
        const D3DXVECTOR4 t = TilePoint(i);
        const float dx = c.x - t.x, dy = c.y - t.y, dz = c.z - t.z;
        // The loop goes on after a match: ring neighbours are about 8.4 apart, so one update can
        // switch several tiles.
        if (dx * dx + dy * dy + dz * dz < kReachSq)
            SwitchTile(i);
    }
}

void gm0535::SwitchTile(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "before_%02d", i);
    HideMeshesByName(name);
    std::snprintf(name, sizeof name, "after_%02d", i);
    ShowMeshesByName(name);
    if (gPlayer != nullptr)
        ObjSoundPlaySeAt(GetName(), kTileCue, &gPlayer->centre, 0.0f);
    switched |= 1u << i;
}
