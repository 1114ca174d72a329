/*
 * Keeps a fixed array of markers, scanned in index order, in which key 0 marks a free slot. Add
 * fills the first free slot, Update counts lifetimes down and frees slots by zeroing the key, and
 * the searches pass over free ones. Each function holds the one mutex while it touches the array.
 */
#include "obj/cMarkerTable.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"

#include <mutex>

namespace {

cMarker gMarkers[cMarkerTable::kMarkerCount];
std::mutex gLock;

float DistanceSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

void cMarkerTable::Clear()
{
    std::lock_guard<std::mutex> hold(gLock);
    for (cMarker& m : gMarkers) {
        m.key = 0;
        m.lifetime = 0.0f;
    }
}

cMarker* cMarkerTable::Add(std::uint32_t key, const D3DXVECTOR4& position, float radius, float lifetime)
{
    std::lock_guard<std::mutex> hold(gLock);
    for (cMarker& m : gMarkers) {
        if (m.key != 0)
            continue;
        m.position = position;
        // The key is what takes the slot, so it must not be 0.
        m.key = key;
        m.radius = radius;
        m.lifetime = lifetime;
        return &m;
    }
    return nullptr;
}

void cMarkerTable::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseAll))
        return;
    std::lock_guard<std::mutex> hold(gLock);
    for (cMarker& m : gMarkers) {
        if (m.key == 0)
            continue;
        // A lifetime of 1 ends on the first update; 2.5 lasts until the third (1.5, 0.5, -0.5).
        m.lifetime -= 1.0f;
        if (m.lifetime <= 0.0f) {
            m.key = 0;
            m.lifetime = 0.0f;
        }
    }
}

std::uint32_t cMarkerTable::FindContaining(D3DXVECTOR4* out, const D3DXVECTOR4& point)
{
    std::lock_guard<std::mutex> hold(gLock);
    for (const cMarker& m : gMarkers) {
        // Squares are compared to avoid a root: a point offset by (3, 4, 0) is inside radius 5, as
        // 25 <= 25. The lowest index wins, not the nearest centre.
        if (m.key != 0 && DistanceSq(m.position, point) <= m.radius * m.radius) {
            *out = m.position;
            return m.key;
        }
    }
    *out = point;
    return 0;
}

bool cMarkerTable::FindNearest(std::uint32_t key, D3DXVECTOR4* out, const D3DXVECTOR4& point, float maxDistance)
{
    std::lock_guard<std::mutex> hold(gLock);
    float best = maxDistance * maxDistance;
    const cMarker* found = nullptr;
    for (const cMarker& m : gMarkers) {
        // Key 0 would match the free slots, so it finds nothing.
        if (m.key != key || key == 0)
            continue;
        const float d = DistanceSq(m.position, point);
        if (d <= best) {
            best = d;
            found = &m;
        }
    }
    if (found == nullptr)
        return false;
    *out = found->position;
    return true;
}

cMarker cMarkerTable::Get(int i)
{
    std::lock_guard<std::mutex> hold(gLock);
    // A bad index yields a default marker, whose key 0 reads as free.
    return i >= 0 && i < kMarkerCount ? gMarkers[i] : cMarker{};
}

void cMarkerTable::GetAll(cMarker (&out)[kMarkerCount])
{
    std::lock_guard<std::mutex> hold(gLock);
    for (int i = 0; i < kMarkerCount; ++i)
        out[i] = gMarkers[i];
}
