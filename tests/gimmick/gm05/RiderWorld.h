#pragma once
// The riders' world: the small gimmicks' world with the riders' packs
// registered ("gm0510.dat", "gm0511.dat", "em000e.dat"), a scripted carrier
// and riders made, set up and (optionally) put on it.

#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/EnemyShapedPacks.h"
#include "gimmick/gm05/cRiderCarrier.h"
#include "gimmick/gm05/gm0510.h"
#include "gimmick/gm05/gm0511.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"

#include <atomic>

// A carrier whose words the test sets.
class cTestCarrier : public cGameObj, public cRiderCarrier {
public:
    int KnockOffWord() const override { return knockOff.load(); }
    D3DXVECTOR4 MoveVector() const override { return move; }
    float TrackPosition() const override { return track; }
    std::int32_t TrackWord() const override { return 7; }
    std::int32_t ControllerWord() const override { return 8; }
    std::int32_t EnemyRecordWord() const override { return 9; }

    std::atomic<int> knockOff{0};
    D3DXVECTOR4 move{0.4f, 0.3f, 0.2f, 1.0f};
    float track = 5.0f;
};

struct RiderTest : SmallGimmickTest {
    fixtures::Bytes rifleman = fixtures::Gm0510Pack(), gunner = fixtures::Gm0511Pack();
    fixtures::Bytes family = fixtures::RiflemanMotionPack();
    bool ownsRegistry = false;
    cTestCarrier carrier;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        Register(rifleman, "gm0510.dat");
        Register(gunner, "gm0511.dat");
        Register(family, "em000e.dat");
    }
    void TearDown() override
    {
        GameFlags::ClearBits(6, 0x20000000);
        for (fixtures::Bytes* b : {&rifleman, &gunner, &family})
            FileRegistry::Remove(b->data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        SmallGimmickTest::TearDown();
    }
    static void Register(fixtures::Bytes& pack, const char* name)
    {
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), name), 1);
    }
    // A rider set up with its children, on the carrier when asked.
    template <class T>
    T* Rider(bool onCarrier, std::uint32_t placement = 0, std::uint32_t flag = 0)
    {
        T* g = Make<T>(T::kId);
        if (g == nullptr)
            return nullptr;
        g->spawnWordA = placement;
        // The placement variant, the word the carrier's partner record sets.
        g->spawnWordC = flag;
        if (g->Init() != 1)
            return nullptr;
        g->CreateChildren();
        GiveChildren(*g);
        if (onCarrier)
            g->AttachToCarrier(&carrier);
        return g;
    }
    // Children the object manager could not make (no packs loaded here)
    // made by the test instead.
    void Fill(cObjRef& slot, std::uint32_t id)
    {
        if (slot.Get() == nullptr)
            slot.Set(Make<cObj>(id));
    }
    void GiveChildren(gm0510& g)
    {
        Fill(g.holder, gm0510::kHolderId);
        Fill(g.rifle, gm0510::kRifleId);
        Fill(g.heldWeapon, gm0510::kHeldId);
        Fill(g.marker, gm0510::kMarkerId);
    }
    void GiveChildren(gm0511& g)
    {
        Fill(g.heldPart, gm0511::kHeldPartId);
        Fill(g.marker, gm0511::kMarkerId);
    }
    // Frames enough for the set-up's hit stop to run out.
    static void Settle(cGameObj& g)
    {
        for (int f = 0; f < 4; ++f)
            Frame(g);
    }
    static HitInfo Blow(int type, int power)
    {
        HitInfo h;
        h.type = type;
        h.damage = power;
        h.contact = D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f);
        return h;
    }
    // The hit recorded on the rider's volume, then one frame.
    static void StrikeRider(cEnemyShapedFrame& g, int type, int power)
    {
        g.Volume()->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
        Frame(g);
    }
    // Frames until the rider reaches the action (at most `most`), or -1.
    static int RunTo(cGameObj& g, int action, int most = 600)
    {
        for (int f = 0; f < most; ++f) {
            if (g.action == action)
                return f;
            Frame(g);
        }
        return g.action == action ? most : -1;
    }
};
