#pragma once
// Collision fixtures of the shot tests: quads facing a side, and a closed
// box round the origin with every face inward.

#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/HitVolumeLists.h"
#include "hit/cColck.h"

#include <cstdint>
#include <span>

namespace effectobj_test {

// A quad a-b-c-d with both triangles facing `facing` (a normal is
// (c-a)x(b-a)).
inline void Quad(fixtures::ColBlockSpec& spec, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                 const D3DXVECTOR3& d, const D3DXVECTOR3& facing, std::uint32_t flags = 0)
{
    auto tri = [&](const D3DXVECTOR3& p, const D3DXVECTOR3& q, const D3DXVECTOR3& r) {
        D3DXVECTOR3 n;
        const D3DXVECTOR3 u = r - p, v = q - p;
        D3DXVec3Cross(&n, &u, &v);
        if (D3DXVec3Dot(&n, &facing) >= 0.0f)
            fixtures::AddColTriangle(spec, p, q, r, 255, flags);
        else
            fixtures::AddColTriangle(spec, p, r, q, 255, flags);
    };
    tri(a, b, c);
    tri(a, c, d);
}

// A closed box of +-h round the origin, every face inward.
inline void AddInwardBox(fixtures::ColBlockSpec& spec, float h)
{
    using V = D3DXVECTOR3;
    Quad(spec, V(-h, -h, -h), V(-h, h, -h), V(-h, h, h), V(-h, -h, h), V(1, 0, 0));
    Quad(spec, V(h, -h, -h), V(h, h, -h), V(h, h, h), V(h, -h, h), V(-1, 0, 0));
    Quad(spec, V(-h, -h, -h), V(h, -h, -h), V(h, -h, h), V(-h, -h, h), V(0, 1, 0));
    Quad(spec, V(-h, h, -h), V(h, h, -h), V(h, h, h), V(-h, h, h), V(0, -1, 0));
    Quad(spec, V(-h, -h, -h), V(h, -h, -h), V(h, h, -h), V(-h, h, -h), V(0, 0, 1));
    Quad(spec, V(-h, -h, h), V(h, -h, h), V(h, h, h), V(-h, h, h), V(0, 0, -1));
}

// The services a shot flies in: the effect manager with one bank under
// each owner given, the hit lists, and the collision room loaded; Stop
// takes down what Start brought up.
struct cShotWorld {
    bool espReady = false, roomReady = false;
    int room = 0;

    bool Start(Hw::cHeap* heap, const fixtures::Bytes& bank, std::span<const std::uint32_t> owners,
               const fixtures::Bytes& collision, int roomId)
    {
        EspManager::Init(heap);
        espReady = true;
        for (std::uint32_t owner : owners)
            EspManager::RegisterBank(owner, "shot", bank.data(), static_cast<std::uint32_t>(bank.size()));
        roomReady = ColMeshManager::Startup(heap) == 1;
        ColckList::Startup();
        AtHitList::Startup();
        DmgWkList::Startup();
        room = roomId;
        roomReady = roomReady &&
                    ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, roomId) != nullptr;
        return roomReady;
    }
    void Stop()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
        if (roomReady) {
            ColMeshManager::RemoveRoom(room);
            ColckList::Shutdown();
            ColMeshManager::Shutdown();
        }
        if (espReady)
            EspManager::Shutdown();
        espReady = roomReady = false;
    }
};

} // namespace effectobj_test
