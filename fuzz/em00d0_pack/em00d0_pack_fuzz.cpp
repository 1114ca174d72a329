// The tower bosses' packs: the first byte picks which of "em00d0.dat" (the
// body), "em00d1.dat" (a segment), "em00d2.dat" (the arm), "em00d3.dat" (a
// side piece), "em00d5.dat" (the tip) or "em00e0.dat" (the other boss) the
// rest of the input is, the demo's packs stand for the others, and which
// run of each boss's action sweep runs; over the battle room's floor,
// with a stand-in player, one em00d0 is made with its segments, arms, side
// pieces and tip on their bones and stepped with its parts, each action of
// the run (of 0-25) started in turn for five frames, an arm hit and a
// segment hit taken halfway; then one em00e0 through the run of its nine
// actions, a hit taken halfway; then retired and deleted, and the packs let
// go as the file manager lets them go.

#include "ActionRuns.h"
#include "Em00d0Input.h"
#include "EnemyPackWorld.h"
#include "demodata/DemoEm00d0.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em00d0.h"
#include "enemy/em00e0.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"

#include <array>
#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 5;
constexpr std::array<const char*, 6> kNames = {"em00d0.dat", "em00d1.dat", "em00d2.dat",
                                               "em00d3.dat", "em00d5.dat", "em00e0.dat"};

const std::array<std::vector<std::uint8_t>, 6>& DemoPacks()
{
    static const std::array<std::vector<std::uint8_t>, 6> packs = {
        demodata::Em00d0Pack(), demodata::Em00d1Pack(), demodata::Em00d2Pack(),
        demodata::Em00d3Pack(), demodata::Em00d5Pack(), demodata::Em00e0Pack()};
    return packs;
}

template <class Part>
Part* MakePart(enemytest::cSoldierMaker& maker, std::uint32_t id, cGameObj* parent, int bone, int variant = 0)
{
    ObjSpawnInfo record;
    record.variant = variant;
    auto* p = dynamic_cast<Part*>(maker.Make(id, record, false));
    if (p != nullptr && parent != nullptr)
        p->link.Attach(parent, bone);
    return p;
}

template <class F>
void EachPart(em00d0& e, F&& f)
{
    for (int i = 0; i < em00d0::kSegments; ++i)
        if (em00d1* s = e.Segment(i))
            f(*s);
    for (int i = 0; i < em00d0::kArms; ++i)
        if (em00d2* a = e.Arm(i)) {
            f(*a);
            if (em00d5* t = a->Tip())
                f(*t);
        }
    for (int i = 0; i < em00d0::kSides; ++i)
        if (em00d3* s = e.Side(i))
            f(*s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || !enemyfuzz::Takes<cFuzzEnvironment>(size))
        return 0;
    const std::size_t which = em00d0fuzz::Which(data[0]);
    std::array<std::vector<std::uint8_t>, 6> packs = DemoPacks();
    packs[which].assign(data + 1, data + size);
    bool added = true;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        added = enemytest::cSoldierServices::Add(packs[i], kNames[i]) && added;
    if (added) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        em00d0* e = AsEm00d0(maker.Make(em00d0::kId, spawn, false));
        if (e != nullptr) {
            for (int i : {0, 3, 4})
                if (auto* s = MakePart<em00d1>(maker, em00d1::kId, e, i + 1))
                    e->segment[static_cast<std::size_t>(i)].Set(s);
            for (int i = 0; i < em00d0::kArms; ++i)
                if (auto* a = MakePart<em00d2>(maker, em00d2::kId, e->Segment(i), 25, i)) {
                    e->arm[static_cast<std::size_t>(i)].Set(a);
                    if (i > 0)
                        a->Kill();
                }
            if (em00d2* a = e->Arm(0))
                if (auto* t = MakePart<em00d5>(maker, em00d5::kId, a, em00d2::kTipBone))
                    a->tip.Set(t);
            for (int i = 0; i < 2; ++i)
                if (auto* s = MakePart<em00d3>(maker, em00d3::kId, e->Segment(3 + i), 25))
                    e->sidePiece[static_cast<std::size_t>(i)].Set(s);
        }
        const unsigned pick = em00d0fuzz::RunOf(data[0]);
        const fuzzruns::cRun run = fuzzruns::RunOf(em00d0::kActionCount, kFramesAnAction, em00d0fuzz::kRuns, pick);
        for (int f = 0; e != nullptr && f < run.frames && !e->IsRetired(); ++f) {
            if (const int action = run.ActionAt(f); action >= 0)
                e->StartAction(action, em00d0fuzz::Second(data[0]) ? 1 : 0);
            HitInfo hit;
            hit.type = 20;
            hit.damage = 6000;
            hit.contact = e->Position();
            if (f == run.frames / 2)
                if (em00d2* a = e->FrontArm())
                    e->ApplyPartHit(hit, *a, 1);
            if (f == run.frames / 2 + 1)
                if (em00d1* s = e->FrontSegment())
                    e->ApplyPartHit(hit, *s, 1);
            e->PreUpdate();
            e->Update();
            EachPart(*e, [](cGameObj& p) { p.Update(); });
            e->PostUpdate();
            EachPart(*e, [](cGameObj& p) { p.PostUpdate(); });
            e->UpdateFade();
        }
        // What the input's boss spawned (its climbers, hazards, trail) and
        // the extra arm go with it.
        if (e != nullptr)
            e->ReleaseChildren();
        em00e0* b = AsEm00e0(maker.Make(em00e0::kId, spawn, false));
        const fuzzruns::cRun other = fuzzruns::RunOf(em00e0::kActionCount, kFramesAnAction, em00d0fuzz::kRuns, pick);
        for (int f = 0; b != nullptr && f < other.frames && !b->IsRetired(); ++f) {
            if (const int action = other.ActionAt(f); action >= 0)
                b->SetAction(cObj::kModeNormal, action, 0, 0);
            if (f == other.frames / 2) {
                HitInfo hit;
                hit.type = 20;
                hit.damage = 20000;
                hit.contact = b->Position();
                b->OnHit(hit);
            }
            b->PreUpdate();
            b->Update();
            b->PostUpdate();
            b->UpdateFade();
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    ObjCommandQueue::Clear();
    enemyfuzz::ReleaseInput({&packs[0], &packs[1], &packs[2], &packs[3], &packs[4], &packs[5]});
    return 0;
}
