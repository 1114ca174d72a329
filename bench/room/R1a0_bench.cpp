// One frame of room 0x1a0 in its second ring (19 debris pieces following
// gm01e2, the filter blend running) against a bare loop of the same 19
// pieces moved by a matrix-vector product each.

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR1a0.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

#include <list>

namespace {

// Measures how much a room update adds to the plain arithmetic of moving its debris. The field
// owns the pieces and the two objects that the room looks up by id, and marks the progress flags
// up to the finale as set. The lookup hook is a static function, so it reaches the live field
// through a static pointer that the constructor sets and the destructor clears. That allows one
// field at a time.
struct cOpeningField {
    cGameObj player;
    cGameObj second;
    cGameObj platform;
    std::list<cGameObj> debris;
    cR1a0 room{};

    static inline cOpeningField* current = nullptr;
    static cObj* Find(std::uint32_t id, int, int)
    {
        return id == cR1a0::kGm01e2 ? &current->second : id == cR1a0::kGm01e4 ? &current->platform : nullptr;
    }
    static constexpr OpeningRooms::cHooks kHooks = {Find, nullptr, nullptr, nullptr, nullptr};

    cOpeningField()
    {
        // Set before the hooks are installed, because Find dereferences it for the two ids it
        // knows.
        current = this;
        OpeningRooms::SetHooks(&kHooks);
        cGameProgress::Clear();
        for (int f : {cR1a0::kOpeningDone, cR1a0::kFallStarted, cR1a0::kRingADue, cR1a0::kRingASpawned,
                      cR1a0::kRingBDue, cR1a0::kRingBSpawned, cR1a0::kFallDone, cR1a0::kTowerStarted,
                      cR1a0::kTowerDone, cR1a0::kFinaleStarted})
            SetProgressFlag(f);
        gPlayer = &player;
        for (int i = 0; i < cR1a0::kDebrisPieces; ++i) {
            cGameObj& o = debris.emplace_back();
            o.Position() = D3DXVECTOR4(static_cast<float>(i), 0.0f, -700.0f, 1.0f);
            // The slot is given the address of a list element, which stays put as further pieces
            // are added.
            room.debris[i].Set(&o);
        }
    }
    ~cOpeningField()
    {
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
        current = nullptr;
    }
};

void BM_R1a0Update(benchmark::State& state)
{
    cOpeningField field;
    float step = 0.0f;
    for (auto _ : state) {
        // Moves the followed object a little further along x each frame, so the pieces have a new
        // position to follow.
        field.second.Position().x = (step += 0.01f);
        field.room.Update();
        benchmark::DoNotOptimize(field.room.debris[0].Get());
    }
}
BENCHMARK(BM_R1a0Update);

// The bare work: each piece's position through one matrix (the platform's
// move as a translation).
void BM_R1a0BareLoop(benchmark::State& state)
{
    cOpeningField field;
    D3DXMATRIX move;
    D3DXMatrixIdentity(&move);
    for (auto _ : state) {
        // The translation itself grows, and it is applied to positions already moved. After three
        // passes a piece has shifted by 0.01 + 0.02 + 0.03 = 0.06 along x.
        move._41 += 0.01f;
        for (cGameObj& o : field.debris) {
            D3DXVECTOR4& p = o.Position();
            // Row-vector form, with the translation in the fourth row. The whole right side is
            // computed before the assignment, so p can be both source and target.
            p = D3DXVECTOR4(move._11 * p.x + move._21 * p.y + move._31 * p.z + move._41,
                            move._12 * p.x + move._22 * p.y + move._32 * p.z + move._42,
                            move._13 * p.x + move._23 * p.y + move._33 * p.z + move._43, 1.0f);
        }
        benchmark::DoNotOptimize(field.debris.front().Position());
    }
}
BENCHMARK(BM_R1a0BareLoop);

} // namespace
