/*
 * Builds place-area files in memory, loads them into the static PlaceAreaManager and checks
 * lookups, stored values, cycling, attachment and the area force. The manager asks about the world
 * through service callbacks, which here read the shared gScene, so a test changes the scene by
 * writing its fields between calls. The fixture renews scene, services and areas before each test,
 * and its Load keeps the file bytes alive. Cycling steps and detaching happen in Update, so the
 * tests count its calls as frames.
 */
#include "obj/place/PlaceAreaManager.h"
#include "obj/AreaKind.h"

#include "esp/EspCallEffect.h"
#include "file/cDatPack.h"
#include "fixtures/Corruption.h"
#include "fixtures/DatWriter.h"
#include "fixtures/PlcWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "hit/cHitOwner.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

#include <deque>

using namespace fixtures;

namespace {

struct cTestScene {
    int room = -1;
    bool scenarioHolds = false;
    bool flag5AE = false;
    bool player = true;
    D3DXVECTOR3 playerAt{0, 0, 0};
};
cTestScene gScene;

class cMover : public cHitOwner {
public:
    // The default constructor of D3DXMATRIX leaves its elements unset, so the identity has to be
    // written here.
    cMover() { D3DXMatrixIdentity(&m); }
    bool IsRetired() const override { return retired; }
    bool HasBone(int) const override { return true; }
    const D3DXMATRIX* GetBoneMatrix(int) const override { return &m; }
    bool retired = false;
    D3DXMATRIX m;
};

PlcAreaSpec Sphere(std::uint16_t number, std::uint16_t priority, const D3DXVECTOR3& at, float r,
                   std::uint16_t kind = 0)
{
    PlcAreaSpec a;
    a.number = number;
    a.priority = priority;
    a.kind = kind;
    // The number doubles as the area's own value: the lookup test expects 2.0 back from area 2
    // until SetValue replaces it.
    a.param1 = float(number);
    a.levelA = 1.0f;
    a.volume = BuildTriggerVolume(TriggerSphere(at, r));
    return a;
}

class PlaceAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gScene = cTestScene{};
        cPlaceAreaServices s;
        s.areaRoom = [] { return gScene.room; };
        s.scenarioPointTest = [](const D3DXVECTOR3&, int number, int room) {
            return gScene.scenarioHolds && number == 0x2E && room == 0x100 ? 1 : 0;
        };
        s.progressAllows = [](int a, int b) {
            // The first argument must be set and the second must not be, with -1 for no condition.
            // So (0x5AE, -1) passes only with the flag, (-1, 0x5AE) only without it, and a first
            // argument of another number never passes.
            return (a == -1 || (a == 0x5AE && gScene.flag5AE)) && (b == -1 || b != 0x5AE || !gScene.flag5AE) ? 1 : 0;
        };
        s.playerPosition = [](D3DXVECTOR3* out) {
            *out = gScene.playerAt;
            return gScene.player;
        };
        PlaceAreaManager::SetServices(s);
        PlaceAreaManager::Reset();
        GameFlags::ClearBits(2, 0x80000000u);
    }
    void TearDown() override
    {
        // Areas go before files_ does, since the fixture's members are destroyed only after
        // TearDown.
        PlaceAreaManager::Reset();
        PlaceAreaManager::SetServices({});
    }
    // The file stays in memory while its areas are loaded, as a room's does.
    void Load(int room, const Bytes& plc)
    {
        // A deque's push_back never relocates the elements it holds, so an earlier file stays in
        // place when a second one is loaded.
        files_.push_back(plc);
        PlaceAreaManager::LoadRoom(room, files_.back().data(), files_.back().size());
    }
    std::deque<Bytes> files_;
};

} // namespace

TEST_F(PlaceAreaTest, FindsByPriorityNumberAndKind)
{
    // The origin lies in areas 1, 2 and the larger 3. At (0, 7, 0) both spheres of radius 5 are
    // left behind, and only the one of radius 9 still answers, with kind 4.
    const Bytes plc = BuildPlc({Sphere(1, 2, {0, 0, 0}, 5, 7), Sphere(2, 2, {1, 0, 0}, 5, 9),
                                Sphere(3, 1, {0, 0, 0}, 9, 4), Sphere(3, 0, {20, 0, 0}, 1)});
    // The pack must live until UnloadRoom below, because cDatPack gets only a pointer and a size.
    const Bytes pack = BuildDat({{"r.plc", "plc", plc}});
    PlaceAreaManager::LoadRoom(0x301, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0})->number, 2) << "the later of equal priorities";
    EXPECT_EQ(PlaceAreaManager::GetKindAt({0, 0, 0}), 9);
    EXPECT_EQ(PlaceAreaManager::GetKindAt({0, 7, 0}), 4);
    EXPECT_EQ(PlaceAreaManager::GetKindAt({0, 50, 0}), 0);
    // What the camera and the sound ask for a point.
    EXPECT_EQ(AreaKindAt(nullptr, D3DXVECTOR4(0, 7, 0, 1)), 4);
    EXPECT_EQ(AreaKindAt(nullptr, D3DXVECTOR4(0, 50, 0, 1)), 0);
    EXPECT_EQ(PlaceAreaManager::GetValue(2, 0x301), 2.0f);
    EXPECT_EQ(PlaceAreaManager::GetValue(8, 0x301), PlaceAreaManager::kNoValue);
    EXPECT_EQ(PlaceAreaManager::GetValue(2, -1), PlaceAreaManager::kNoValue) << "no area room";
    // From here room -1 resolves to 0x301 through the areaRoom service; a moment ago the same
    // argument found no value.
    gScene.room = 0x301;
    PlaceAreaManager::SetValue(0.5f, 2, -1);
    EXPECT_EQ(PlaceAreaManager::GetValue(2, -1), 0.5f);
    PlaceAreaManager::ClearValue(2, -1);
    EXPECT_EQ(PlaceAreaManager::GetValue(2, -1), 2.0f);
    // Two areas share number 3. The first, radius 9 at the origin, misses x = 20, while the second
    // is centred there, so only AnyContains finds it.
    EXPECT_EQ(PlaceAreaManager::ContainsNumber({20, 0, 0}, 3, -1), 0) << "the first area of the number";
    EXPECT_EQ(PlaceAreaManager::AnyContains({20, 0, 0}, 3, -1), 1);
    PlaceAreaManager::DisableNumber(2, -1);
    EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0})->number, 1);
    PlaceAreaManager::EnableNumber(2, -1);
    EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0})->number, 2);
    PlaceAreaManager::UnloadRoom(0x301);
    EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0}), nullptr);
}

TEST_F(PlaceAreaTest, KindRoomAndRules)
{
    Load(0x200, BuildPlc({Sphere(2, 1, {0, 0, 0}, 5, 6), Sphere(4, 0, {0, 0, 0}, 5, 3)}));
    EXPECT_EQ(PlaceAreaManager::GetKindAt({0, 0, 0}), 3) << "area 2 waits for flag 0x5AE";
    gScene.flag5AE = true;
    EXPECT_EQ(PlaceAreaManager::GetKindAt({0, 0, 0}), 6);
    // The point (0, 99, 0) is outside both loaded spheres, so a kind of 1 can come only from the
    // scenario test.
    gScene.room = 0x100;
    gScene.scenarioHolds = true;
    EXPECT_EQ(PlaceAreaManager::GetKindAt({0, 99, 0}), 1) << "the scenario test decides in room 0x100";
    gScene.scenarioHolds = false;
    EXPECT_EQ(PlaceAreaManager::GetKindAt({0, 99, 0}), 0);
}

TEST_F(PlaceAreaTest, RefusedFilesLoadNoAreas)
{
    const Bytes good = BuildPlc({Sphere(1, 0, {0, 0, 0}, 5), Sphere(2, 0, {0, 0, 0}, 5)});
    // Twenty bytes off the end remove the 12 of padding and 8 of the last volume itself.
    Bytes shortVolume(good.begin(), good.end() - 20);
    Bytes outside = good;
    // In 32 bits this offset plus the 52 bytes of a volume wraps round to 0x24, so a bounds check
    // on the wrapped sum would accept it.
    SetLE32(outside, kPlcRecordStart + kPlcVolumeOffsetField, 0xFFFFFFF0u);
    Bytes tooMany = good;
    SetLE(tooMany, 8, 10, 2);
    for (const Bytes* bad : {&shortVolume, &outside, &tooMany}) {
        PlaceAreaManager::Reset();
        Load(5, *bad);
        EXPECT_EQ(PlaceAreaManager::Find(1, 5), nullptr) << bad->size();
    }
    // More than 128 records: the first 128 are kept.
    std::vector<PlcAreaSpec> many(130, Sphere(1, 0, {0, 0, 0}, 1));
    // Index 127 is the 128th record, the last one kept, and index 129 is the 130th, which is
    // dropped.
    many[129].number = 9;
    many[127].number = 8;
    PlaceAreaManager::Reset();
    Load(6, BuildPlc(many));
    EXPECT_NE(PlaceAreaManager::Find(8, 6), nullptr);
    EXPECT_EQ(PlaceAreaManager::Find(9, 6), nullptr);
    // Corrupt copies load or not, and never read outside.
    ForEachBitFlip(good, 11, 300, [this](const Bytes& copy) {
        PlaceAreaManager::Reset();
        Load(7, copy);
        PlaceAreaManager::FindBestAt({0, 0, 0});
        PlaceAreaManager::Update();
    });
    // Cuts into the last volume (52 bytes, padded to 64) refuse the file.
    const std::size_t lastVolumeEnd = good.size() - 12;
    ForEachTruncation(good, 3, [this, lastVolumeEnd](const Bytes& cut) {
        PlaceAreaManager::Reset();
        Load(7, cut);
        EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0}) != nullptr, cut.size() >= lastVolumeEnd) << cut.size();
    });
}

TEST_F(PlaceAreaTest, CyclingValuesAndEffects)
{
    PlcAreaSpec c = Sphere(1, 0, {0, 0, 0}, 5, PlaceArea::kCycling);
    c.levelA = 0.0f;
    c.levelB = 1.0f;
    c.phaseA = 4;
    c.phaseB = 6;
    c.ease = 2;
    c.delay = 1;
    c.effectRoom = 0x201;
    c.effectNumber = 17;
    Load(3, BuildPlc({c}));
    PlaceArea* a = PlaceAreaManager::Find(1, 3);
    ASSERT_NE(a, nullptr);
    // The counter may hold calls from earlier tests, so only differences from this start are
    // compared.
    const int calls = EspManager::EffectCallCount();
    EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0}), nullptr) << "value 0 is below 0.02";
    PlaceAreaManager::Update(); // first delay
    EXPECT_EQ(EspManager::EffectCallCount(), calls);
    PlaceAreaManager::Update(); // phase A starts: the effect would need the player inside
    // The player is at the sphere's centre all along. What differs is the value: 0 at this first
    // phase A, but 1 at the next, where the effect does start.
    EXPECT_EQ(EspManager::EffectCallCount(), calls);
    for (int i = 0; i < 4; ++i)
        PlaceAreaManager::Update();
    EXPECT_EQ(a->phase, PlaceArea::kPhaseB);
    // Phase B eases to 1 over 3 frames.
    for (int i = 0; i < 2; ++i)
        PlaceAreaManager::Update();
    EXPECT_FLOAT_EQ(a->value, 1.0f);
    EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0}), a);
    while (a->phase != PlaceArea::kStart)
        PlaceAreaManager::Update();
    EXPECT_FLOAT_EQ(a->value, 1.0f);
    PlaceAreaManager::Update(); // a new phase A: the player stands inside
    ASSERT_EQ(EspManager::EffectCallCount(), calls + 1);
    const EspManager::cEffectCall& call = EspManager::LastEffectCall();
    // The owner is effect room 0x201 with 0xF000 added.
    EXPECT_EQ(call.owner, 0xF201);
    EXPECT_EQ(call.effect, 17);
    EXPECT_EQ(call.keyOwner, a);
    EXPECT_EQ(call.variant, 255);
    EXPECT_EQ(call.scale, 1.0f);
    for (int i = 0; i < 3; ++i)
        PlaceAreaManager::Update();
    EXPECT_LT(a->value, 0.02f);
    EXPECT_EQ(PlaceAreaManager::FindBestAt({0, 0, 0}), nullptr);
    // Without a player nothing steps.
    gScene.player = false;
    const float held = a->value;
    const int timer = a->timer;
    PlaceAreaManager::Update();
    EXPECT_EQ(a->value, held);
    EXPECT_EQ(a->timer, timer);
}

TEST_F(PlaceAreaTest, AttachedAreasAndPush)
{
    Load(4, BuildPlc({Sphere(1, 0, {0, 0, 0}, 1)}));
    cMover mover;
    PlaceAreaManager::Attach(1, &mover, 0, 4);
    // The area follows without an Update in between, as GetBoneMatrix hands out the address of m
    // and the point test sees its present content.
    D3DXMatrixTranslation(&mover.m, 10, 0, 0);
    EXPECT_EQ(PlaceAreaManager::ContainsNumber({10, 0, 0}, 1, 4), 1);
    EXPECT_EQ(PlaceAreaManager::ContainsNumber({0, 0, 0}, 1, 4), 0);
    mover.retired = true;
    PlaceAreaManager::Update();
    EXPECT_EQ(PlaceAreaManager::ContainsNumber({0, 0, 0}, 1, 4), 1) << "detached, tested in place";
    EXPECT_EQ(PlaceAreaManager::Find(1, 4)->flags & PlaceArea::kAttached, 0u);

    PlaceArea* a = PlaceAreaManager::Find(1, 4);
    a->record.param1 = 0.0f;
    // A heading of a quarter turn sends the value 2 along +x: 2 * sin = 2 on x and 2 * cos, nearly
    // 0, on z.
    a->record.param2 = 1.5707964f;
    a->value = 2.0f;
    D3DXVECTOR4 push;
    a->GetPush(&push);
    EXPECT_NEAR(push.x, 2.0f, 1e-5f);
    EXPECT_NEAR(push.z, 0.0f, 1e-5f);
    GameFlags::SetBits(2, 0x80000000u);
    a->GetPush(&push);
    EXPECT_EQ(push, D3DXVECTOR4(0, 0, 0, 1));
    GameFlags::ClearBits(2, 0x80000000u);
}

TEST_F(PlaceAreaTest, AreaForceLastsOneFrame)
{
    EXPECT_EQ(PlaceAreaManager::IsForceInactive(), -1);
    AreaForceSetCenter({0, 0, 0, 1}, 3.0f);
    PlaceAreaManager::Update(); // frame N + 1
    EXPECT_EQ(PlaceAreaManager::IsForceInactive(), 0);
    D3DXVECTOR4 f;
    // The point is 4 above the centre and the force is 3 straight up: the strength is not scaled
    // by the distance.
    PlaceAreaManager::GetForceAt({0, 4, 0, 1}, &f);
    EXPECT_EQ(f, D3DXVECTOR4(0, 3, 0, 0));
    PlaceAreaManager::Update(); // frame N + 2
    EXPECT_EQ(PlaceAreaManager::IsForceInactive(), -1);
    AreaForceSetCenter({0, 0, 0, 1}, 3.0f);
    AreaForceClear();
    PlaceAreaManager::Update();
    EXPECT_EQ(PlaceAreaManager::IsForceInactive(), -1);
}
