#pragma once
// The fixture player (its model environment starts the object manager),
// with test classes for every weapon id the player makes (they count their
// weapon operations) and the accessory displays; the shot objects come
// from their own classes without packs.

#include "PlayerFixture.h"
#include "effectobj/et0004.h"
#include "effectobj/et0500.h"
#include "file/ObjPackTables.h"
#include "demodata/DemoWeapons.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjTestSupport.h"
#include "weapon/cPlayerWeapon.h"
#include "prop/item/it0360.h"

#include <vector>

namespace weapon_test {

class cTestWeapon : public cPlayerWeapon {
public:
    int Init() override { return 1; }
    void OnAttached() override { ++attached; }
    void Fire(int upgraded) override
    {
        ++shots;
        lastUpgraded = upgraded;
    }
    void OnFireHoldEnd() override { ++afterShots; }
    int attached = 0;
    int shots = 0;
    int lastUpgraded = -1;
    int afterShots = 0;
};

inline cObj* CreateTestWeapon(cObjHeap& heap) { return ObjNew<cTestWeapon>(heap.GetHeap()); }

inline std::vector<std::uint32_t> WeaponIds()
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t n : {0x00u, 0x01u, 0x02u, 0x03u, 0x04u, 0x05u, 0x09u, 0x0au, 0x0bu})
        ids.push_back(0x30000 + n);
    for (std::uint32_t n = 0x20; n <= 0x28; ++n)
        ids.push_back(0x30000 + n);
    for (std::uint32_t n = 0x31; n <= 0x3c; ++n)
        ids.push_back(0x30000 + n);
    for (std::uint32_t n = 0x41; n <= 0x48; ++n)
        ids.push_back(0x30000 + n);
    return ids;
}

constexpr std::uint32_t kInRoom = 0x1000;

// The test weapon and display classes, and the shot classes made without
// packs, installed in the object factory while this lives.
struct cTestWeaponRows {
    cObjPackTables tables = ObjPackTables::Get();
    std::vector<ObjFactoryRow> rows;
    std::vector<int> noPack;
    bool installed = false;

    void Install()
    {
        for (std::uint32_t id : WeaponIds())
            rows.push_back({id, CreateTestWeapon, 3});
        ObjFactorySetExtraRows(rows.data(), rows.size());
        for (const ObjFactoryRow& r : rows)
            noPack.push_back(static_cast<int>(r.id));
        // The weapon-set packs that some weapons' packs bring along.
        for (int id = 0x300a2; id <= 0x300af; ++id)
            noPack.push_back(id);
        // The displays are the game's own class, without their packs.
        for (std::uint32_t id = it0360::kFirstId; id <= it0360::kLastId; ++id)
            noPack.push_back(static_cast<int>(id));
        for (std::uint32_t id : {et0004::kId, et0500::kId, 0x60003u})
            noPack.push_back(static_cast<int>(id));
        noPack.push_back(-1);
        tables.noPackIds = noPack.data();
        ObjPackTables::Set(&tables);
        installed = true;
    }
    // One more class of the id made without its pack (after Install).
    void AddWithoutPack(std::uint32_t id, ObjCreateFunc create, std::int32_t category)
    {
        rows.push_back({id, create, category});
        ObjFactorySetExtraRows(rows.data(), rows.size());
        noPack.insert(noPack.end() - 1, static_cast<int>(id));
        tables.noPackIds = noPack.data();
    }
    ~cTestWeaponRows()
    {
        if (!installed)
            return;
        ObjPackTables::Set(nullptr);
        ObjFactorySetExtraRows(nullptr, 0);
    }
};

// The effect banks the player's shots depend on (their weapons' and rooms'
// banks, which the game registers with them): a shot whose bank is gone
// retires at once.
struct cShotBanks {
    fixtures::Bytes bank = demodata::WeaponBank({0});
    bool started = false;
    static constexpr std::uint32_t kOwners[] = {1,       0xf500,  0xfc00,  0x30003, 0x30032, 0x3004a, 0x3004c,
                                                0x3004e, 0x300a2, 0x300a4, 0x30103, 0x30106, 0x30107};
    void Register()
    {
        if (EspManager::IsInitialised() == 0) {
            EspManager::Init();
            started = true;
        }
        for (std::uint32_t owner : kOwners)
            if (EspManager::HasBank(owner) == 0)
                EspManager::RegisterBank(owner, "shots", bank.data(), static_cast<std::uint32_t>(bank.size()));
    }
    ~cShotBanks()
    {
        if (started)
            EspManager::Shutdown();
    }
};

struct cWeaponWorld {
    player_test::cPlayerWorld world;
    cTestWeaponRows weapons;
    cShotBanks banks;
    pl0000* p = nullptr;
    bool ready = false;

    cWeaponWorld()
    {
        if (!world.ready)
            return;
        weapons.Install();
        banks.Register();
        p = world.MakePlayer();
        if (p == nullptr)
            return;
        p->timeScale = 1.0f;
        ready = true;
    }
    ~cWeaponWorld()
    {
        if (world.player != nullptr) {
            world.player->Release();
            world.player->Destroy(true);
            world.player = nullptr;
        }
        GameFlags::ClearBits(2, kInRoom);
    }
    static void EnterRoom(int room)
    {
        GameFlags::SetBits(2, kInRoom);
        gGameProgress.checkpoint.areaRoom = room;
    }
};

inline cTestWeapon* AsTestWeapon(cObj* o) { return dynamic_cast<cTestWeapon*>(o); }

} // namespace weapon_test
