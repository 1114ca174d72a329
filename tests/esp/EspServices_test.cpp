// The shared services: material slots and their texture registration, the
// ordering-list masks, force fields from one frame to the next, the height
// field, and the file manager's release of a bank's block.

#include "EspTestSupport.h"
#include "esp/EspForceField.h"
#include "esp/EspManager.h"
#include "esp/EspMaterialSlots.h"
#include "hw/graphic/HwTexture.h"
#include "render/Graphic.h"
#include "render/shader/SharedTextureTable.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace esp_test;

class EspServicesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.Ready()); }
    void TearDown() override
    {
        EspManager::ResetMaterialSlots(0);
        SharedTextureTable::Reset();
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    // The records of the bank the slot's key resolves to, or null when
    // the key is not registered.
    static const Hw::cTextureRecord* Registered(int slot, std::uint32_t* index = nullptr)
    {
        const cTextureBank* bank = nullptr;
        std::uint32_t i = 0;
        const std::uint32_t key = EspManager::kMaterialTextureKey + static_cast<std::uint32_t>(slot);
        if (SharedTextureTable::Resolve(key, &bank, &i) == 0 || bank == nullptr)
            return nullptr;
        if (index != nullptr)
            *index = i;
        return bank->records;
    }

    cEffectSystem fx;
};

// A slot's texture is registered only by the texture setter while the slot
// is on; turning it on alone registers nothing, turning it off removes it.
// The frame end clears every slot and registers the screen target on slots
// 16 to 31.
TEST_F(EspServicesTest, MaterialSlotTexturesRegisterOnlyThroughTheSetterWhileOn)
{
    Hw::cTextureRecord a[1] = {}, b[1] = {}, screen[1] = {};
    cTextureBank bankA, bankB, screenBank;
    bankA.Attach(a, 1);
    bankB.Attach(b, 1);
    screenBank.Attach(screen, 1);
    constexpr int kSlot = 40;
    enum eOp { kTexture, kOn, kOff };
    const struct {
        const char* what;
        eOp op;
        const cTextureBank* bank;
        int parameter;
        const Hw::cTextureRecord* registered;
    } steps[] = {
        {"texture while off", kTexture, &bankA, 7, nullptr},
        {"on alone", kOn, nullptr, 0, nullptr},
        {"texture while on", kTexture, &bankA, 7, a},
        {"another texture", kTexture, &bankB, 3, b},
        {"off", kOff, nullptr, 0, nullptr},
        {"texture while off again", kTexture, &bankA, 5, nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.op == kTexture)
            EspManager::SetMaterialSlotTexture(kSlot, *s.bank, s.parameter);
        else
            EspManager::SetMaterialSlotTextureOn(kSlot, s.op == kOn ? 1 : 0);
        std::uint32_t index = 99;
        EXPECT_EQ(Registered(kSlot, &index), s.registered);
        if (s.registered != nullptr) {
            EXPECT_EQ(index, static_cast<std::uint32_t>(s.parameter));
        }
    }
    EXPECT_EQ(EspManager::GetMaterialSlot(kSlot)->texture.records, a) << "stored all the same";

    // The whole-slot write keeps the texture fields; bad slots are ignored.
    EspMaterialSlot values{};
    values.active = 1;
    values.priority = 4;
    values.vectorA[2] = 0.5f;
    EspManager::SetMaterialSlotValues(kSlot, values);
    EXPECT_EQ(EspManager::GetMaterialSlotActive(kSlot), 1);
    EXPECT_EQ(EspManager::GetMaterialSlotPriority(kSlot), 4);
    EXPECT_EQ(EspManager::GetMaterialSlot(kSlot)->vectorA[2], 0.5f);
    EXPECT_EQ(EspManager::GetMaterialSlot(kSlot)->texture.records, a);
    EspManager::SetMaterialSlotActive(EspManager::kMaterialSlots, 1);
    EspManager::SetMaterialSlotActive(-1, 1);
    EXPECT_EQ(EspManager::GetMaterialSlot(EspManager::kMaterialSlots), nullptr);

    SharedTextureTable::SetIndexed(Graphic::kScreenCopyTextureId, screenBank, 0);
    EspManager::SetMaterialSlotTextureOn(kSlot, 1);
    EspManager::SetMaterialSlotTexture(kSlot, bankA, 7);
    // A screen slot that held another texture takes the screen's as well.
    EspManager::SetMaterialSlotTextureOn(EspManager::kFirstScreenSlot, 1);
    EspManager::SetMaterialSlotTexture(EspManager::kFirstScreenSlot, bankB, 3);
    EspManager::SetMaterialSlotActive(EspManager::kFirstScreenSlot, 1);
    EspManager::ResetMaterialSlots(1);
    EXPECT_EQ(EspManager::GetMaterialSlotActive(kSlot), 0);
    EXPECT_EQ(Registered(kSlot), nullptr);
    for (int slot = 0; slot < EspManager::kMaterialSlots; ++slot) {
        const bool screenSlot = slot >= EspManager::kFirstScreenSlot && slot <= EspManager::kLastScreenSlot;
        std::uint32_t index = 99;
        EXPECT_EQ(Registered(slot, &index), screenSlot ? screen : nullptr) << slot;
        EXPECT_EQ(EspManager::GetMaterialSlotActive(slot), 0) << slot;
        if (screenSlot) {
            EXPECT_EQ(index, 0u) << slot;
            EXPECT_EQ(EspManager::GetMaterialSlot(slot)->texture.records, screen) << slot;
            EXPECT_EQ(EspManager::GetMaterialSlot(slot)->textureParameter, 0) << slot;
        }
    }
    // Another frame end leaves the same registrations; the manager's end
    // leaves none.
    EspManager::ResetMaterialSlots(1);
    for (int slot = EspManager::kFirstScreenSlot; slot <= EspManager::kLastScreenSlot; ++slot)
        EXPECT_EQ(Registered(slot), screen) << slot;
    EspManager::ResetMaterialSlots(0);
    for (int slot = 0; slot < EspManager::kMaterialSlots; ++slot)
        EXPECT_EQ(Registered(slot), nullptr) << slot;
}

// Workers mark their own masks; the fold makes them the global ones; the
// clear empties both. Bad workers and lists are ignored.
TEST_F(EspServicesTest, WorkerListMarksFoldIntoTheGlobalMasks)
{
    EspManager::ClearListMasks();
    EspManager::MarkListWorker(2, 9, 1, 1, 0);
    EspManager::MarkListWorker(4, 0, 1, 0, 1);
    EspManager::MarkListWorker(4, 3, 1, 0, 0);
    EspManager::MarkListWorker(4, 3, 0, 0, 0); // cleared again
    EspManager::MarkListWorker(5, 1, 1, 1, 1);
    EspManager::MarkListWorker(0, 10, 1, 1, 1);
    EXPECT_EQ(EspManager::IsListUsed(9), 0) << "not before the fold";
    EspManager::FoldListMasks();
    const struct {
        int list, used, kind1, kind2;
    } rows[] = {{9, 1, 1, 0}, {0, 1, 0, 1}, {3, 0, 0, 0}, {1, 0, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.list);
        EXPECT_EQ(EspManager::IsListUsed(r.list), r.used);
        EXPECT_EQ(EspManager::IsListKind1(r.list), r.kind1);
        EXPECT_EQ(EspManager::IsListKind2(r.list), r.kind2);
    }
    EspManager::MarkList(5, 1, 0, 0);
    EXPECT_EQ(EspManager::IsListUsed(5), 1);
    EspManager::ClearListMasks();
    EspManager::FoldListMasks();
    for (int n = 0; n < EspManager::kSpecialLists; ++n)
        EXPECT_EQ(EspManager::IsListUsed(n), 0) << n;
}

// A field published in frame n acts in frame n + 1 only, on instances whose
// force mask shares a bit with it; a 33rd field of a frame is dropped.
TEST_F(EspServicesTest, AForceFieldActsInTheNextFrameOnMatchingMasks)
{
    Bytes record = fixtures::DefaultEf2Params();
    EspInstance* near = EspManager::AllocInstance(0, 1);
    EspInstance* other = EspManager::AllocInstance(0, 1);
    ASSERT_NE(other, nullptr);
    for (EspInstance* i : {near, other}) {
        i->InitFromParams(Ef2::ParticleParams(record.data()));
        i->timeScale = 1.0f;
    }
    near->fieldMask = 0x3;
    other->fieldMask = 0x4;
    EspForceField push{};
    push.direction = D3DXVECTOR4(0, 1, 0, 0);
    push.radius = 5.0f;
    push.strength = 1.0f;
    push.influence = EspForceField::kPush;
    push.mask = 0x2;
    EspManager::SwapForceFields();
    const struct {
        const char* what;
        int added; // fields published before the swap
        bool swap;
        float nearY, otherY;
        bool killAll = false; // before publishing
    } frames[] = {
        {"published this frame", 1, false, 0, 0},
        {"the next frame", 0, true, 1, 0},
        {"the frame after", 0, true, 1, 0},
        {"33 published", 33, true, 1, 0},
        {"32 of them act", 0, true, 33, 0},
        {"every effect killed", 0, false, 33, 0, true},
        {"published before the kill", 0, true, 33, 0},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.swap)
            EspManager::SwapForceFields();
        if (f.killAll) {
            EspManager::AddForceField(push);
            EspManager::KillAll();
        }
        for (int k = 0; k < f.added; ++k)
            EspManager::AddForceField(push);
        EspManager::ApplyForceFields(*near);
        EspManager::ApplyForceFields(*other);
        EXPECT_EQ(near->velocity.y, f.nearY);
        EXPECT_EQ(other->velocity.y, f.otherY);
    }
}

constexpr int kSide = 256;

// A picture whose green byte is (3 x column + row) mod 256.
std::vector<std::uint8_t> Picture(int pitch)
{
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(pitch) * kSide, 0xEE);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide && column * 4 + 1 < pitch; ++column)
            bits[static_cast<std::size_t>(row) * pitch + column * 4 + 1] = static_cast<std::uint8_t>(3 * column + row);
    return bits;
}

float Green(int column, int row)
{
    return static_cast<float>((3 * column + row) & 0xFF);
}

// The height field maps the world onto the picture by its matrix (here one
// texel per unit, heights in units); coordinates wrap over the 256 texels;
// the ring wave lifts points within W of the ring; points, heights and
// pictures that cannot be used are refused.
TEST_F(EspServicesTest, TheHeightFieldWrapsWavesAndRefuses)
{
    D3DXMATRIX m;
    D3DXMatrixScaling(&m, 256.0f, 256.0f, 256.0f);
    float h = 5.0f;
    EXPECT_EQ(EspManager::HeightAt(D3DXVECTOR4(1, 0, 1, 1), &h), 0) << "no picture yet";
    const std::vector<std::uint8_t> narrow = Picture(kSide * 4 - 4);
    EXPECT_EQ(EspManager::CopyHeightRows(narrow.data(), kSide * 4 - 4), 0) << "a pitch below a row";
    const std::vector<std::uint8_t> wide = Picture(2 * kSide * 4);
    ASSERT_EQ(EspManager::CopyHeightRows(wide.data(), 2 * kSide * 4), 1);
    EspManager::SetHeightFieldMatrix(m);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        D3DXVECTOR4 at;
        int result;
        float height; // left at 5 when refused
    } rows[] = {
        {"a texel", {3.5f, 0, 5.25f, 1}, 1, Green(3, 5)},
        {"wrapped past 256", {259.5f, 0, 5.25f, 1}, 1, Green(3, 5)},
        {"wrapped below 0", {-1.0f, 0, 0.5f, 1}, 1, Green(255, 0)},
        {"far away", {-255.0f * 256.0f + 7.0f, 0, 9.0f, 1}, 1, Green(7, 9)},
        {"not a number", {nan, 0, 1, 1}, 0, 5.0f},
        {"an infinite point", {std::numeric_limits<float>::infinity(), 0, 1, 1}, 0, 5.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        h = 5.0f;
        EXPECT_EQ(EspManager::HeightAt(r.at, &h), r.result);
        EXPECT_FLOAT_EQ(h, r.height);
    }

    // The ring (centre at the origin, radius 0) with period 8, width 4 and
    // factors 1 and 1 lifts by (1 - |d| / W) cos(d pi / 2L) local units.
    EspManager::SetHeightWave(D3DXVECTOR4(0, 0, 0, 0), D3DXVECTOR4(8, 4, 1, 1));
    const float pi = 3.14159265358979f;
    const struct {
        float x;
        float lift;
    } waves[] = {{0.0f, 256.0f}, {2.0f, 256.0f * 0.5f * std::cos(2.0f * pi / 16.0f)}, {4.0f, 0.0f}, {6.0f, 0.0f}};
    for (const auto& w : waves) {
        SCOPED_TRACE(w.x);
        ASSERT_EQ(EspManager::HeightAt(D3DXVECTOR4(w.x, 0, 0, 1), &h), 1);
        EXPECT_NEAR(h, Green(static_cast<int>(w.x), 0) + w.lift, 1e-3f);
    }
    EspManager::HandOnHeightWave();
    ASSERT_EQ(EspManager::HeightAt(D3DXVECTOR4(0, 0, 0, 1), &h), 1);
    EXPECT_FLOAT_EQ(h, Green(0, 0)) << "the wave is handed on once";

    EspManager::DisableHeightField();
    EXPECT_EQ(EspManager::HeightAt(D3DXVECTOR4(3, 0, 5, 1), &h), 0);
    EXPECT_EQ(h, -1.0e15f);
    EspManager::FreeHeightField();
    h = 5.0f;
    EXPECT_EQ(EspManager::HeightAt(D3DXVECTOR4(3, 0, 5, 1), &h), 0);
    EXPECT_EQ(h, 5.0f);
}

// The file manager's release of a block kills and releases every bank
// whose block lies in it, whatever its use count, and voids the frame's
// effect draw work until the next draw-list building.
TEST_F(EspServicesTest, ReleasingABlockKillsAndReleasesItsBanks)
{
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Entry(0, 0)})};
    constexpr std::uint32_t kGone = 0x20070, kKept = 0x20071;
    const Bytes& gone = fx.Register(kGone, "em0070", spec);
    fx.Register(kKept, "em0071", spec);
    int keyOwner = 0;
    for (std::uint32_t owner : {kGone, kKept, kGone})
        ASSERT_EQ(EspManager::CallEffect(nullptr, owner, 0, nullptr, nullptr, nullptr, nullptr, 0, &keyOwner, 0), 1);
    EspManager::Update();
    const auto aliveOf = [](std::uint32_t owner) {
        return cEffectSystem::Listed([owner](const EspInstance& i) { return i.IsAlive() && i.ownerId == owner; }).size();
    };
    ASSERT_GT(aliveOf(kGone), 0u);
    EXPECT_EQ(EspManager::IsDrawWorkVoid(), 0);

    EspManager::RevalidateBanks(gone.data() + 1, gone.size()); // the block starts before it: nothing
    EXPECT_EQ(EspManager::IsDrawWorkVoid(), 0);
    EXPECT_EQ(EspManager::HasBank(kGone), 1);

    EspManager::RevalidateBanks(gone.data(), gone.size()); // the file that holds it
    EXPECT_EQ(EspManager::HasBank(kGone), 0);
    EXPECT_EQ(EspManager::HasBank(kKept), 1);
    EXPECT_EQ(aliveOf(kGone), 0u);
    EXPECT_GT(aliveOf(kKept), 0u);
    EXPECT_EQ(EspManager::IsDrawWorkVoid(), 1);
    EspManager::PrepareDraw();
    EXPECT_EQ(EspManager::IsDrawWorkVoid(), 0);
    EspManager::DrawPostPass();
    cEffectSystem::Frame();
}

} // namespace
