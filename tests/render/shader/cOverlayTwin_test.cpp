/*
 * Draws base batches through the overlay twin that the library selects and reads back the textures
 * and pixel constants it bound. The fixture fills three shared table entries and a five-texture
 * bank with distinct textures, so a pointer comparison tells where each sampler's texture came
 * from. The twin depends on its base: mTwinSelect picks the twin, and the base and the snapshot's
 * environment index decide the shade texture. Variants, the shared table and the look override are
 * used across draws, so tests put back what they change.
 */
#include "FamilyBindFixture.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cOverlayTwin.h"

namespace {

using namespace family_bind_test;

struct cTwinTest : cFamilyTest {
    Hw::cTextureRecord shared[3]; // indexed entries 7, 11, 12
    Hw::cTextureRecord own[5];
    IDirect3DTexture9* sharedTex[3] = {};
    IDirect3DTexture9* ownTex[5] = {};
    cTextureBank sharedBank[3];
    cTextureBank ownBank;

    void SetUp() override
    {
        cFamilyTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(f.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &sharedTex[i], nullptr),
                      D3D_OK);
            shared[i].texture = sharedTex[i];
            sharedBank[i].Attach(&shared[i], 1);
        }
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(f.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &ownTex[i], nullptr),
                      D3D_OK);
            own[i].texture = ownTex[i];
        }
        ownBank.Attach(own, 5);
        snapshot.textures = &ownBank;
        SharedTextureTable::SetIndexed(0x80000007u, sharedBank[0], 0);
        SharedTextureTable::SetIndexed(0x8000000Bu, sharedBank[1], 0);
        SharedTextureTable::SetIndexed(0x8000000Cu, sharedBank[2], 0);
    }
    void TearDown() override
    {
        // The shared table is reached through static calls and its entries lead to records that
        // are members of this fixture. Empty banks replace them before the fixture and its records
        // go away.
        for (std::uint32_t id : {0x80000007u, 0x8000000Bu, 0x8000000Cu})
            SharedTextureTable::SetIndexed(id, cTextureBank{}, 0);
        Hw::UnbindAllTextures();
        cFamilyTest::TearDown();
    }
    IDirect3DBaseTexture9* At(DWORD reg)
    {
        // GetTexture adds a reference, which is given back at once. The returned pointer is for
        // comparison and carries no ownership; null means that nothing is bound.
        IDirect3DBaseTexture9* t = nullptr;
        f.device->GetTexture(reg, &t);
        if (t != nullptr)
            t->Release();
        return t;
    }
    // Draws the batch of `base` through the twin the library selects.
    cOverlayTwin& Draw(int base)
    {
        cModelShaderVariant& b = Variant(base);
        cModelShaderVariant* twin = cModelShaderLib::SelectOverlayTwin(&b);
        const std::uint8_t* m = Material(b);
        twin->mSnapshot = &snapshot;
        twin->mMaterialBytes = material.size();
        // Caches and device textures are cleared before the bind, so what At reads afterwards was
        // set by this draw and not left by the one before.
        Hw::ClearSamplerCaches();
        Hw::UnbindAllTextures();
        twin->BindConstants(m);
        return static_cast<cOverlayTwin&>(*twin);
    }
};

TEST_F(cTwinTest, CreatedWithoutMaterialTexturesAndSelectedByTheBase)
{
    cOverlayTwin& a = OverlayTwins::BXXXX();
    cOverlayTwin& b = OverlayTwins::BXNXX();
    EXPECT_EQ(a.mSamplerCount, 0);
    EXPECT_EQ(b.mSamplerCount, 0);
    EXPECT_TRUE(a.Program(0).IsLoaded());
    EXPECT_TRUE(b.Program(0).IsLoaded());
    EXPECT_EQ(a.mLayoutKind, 22);
    EXPECT_EQ(cModelShaderLib::SelectOverlayTwin(&Variant(70)), &a);
    EXPECT_EQ(a.mBaseVariant, &Variant(70));
    // The base's mTwinSelect chooses the twin: 0 gives BXXXX and 1 gives BXNXX. Selecting also
    // stores the base in the twin, which is why both twins end up naming Variant(70).
    Variant(70).mTwinSelect = 1;
    EXPECT_EQ(cModelShaderLib::SelectOverlayTwin(&Variant(70)), &b);
    EXPECT_EQ(b.mBaseVariant, &Variant(70));
    Variant(70).mTwinSelect = 0;
}

TEST_F(cTwinTest, TexturesComeFromTheBaseAndTheShadeRange)
{
    // For base 62 the environments -2 and -9 both take its own slot 2, while -1 falls back to the
    // shared default. Bases 70 and 88 get the default even at -5.
    struct cCase {
        int base;
        std::int32_t environment;
        IDirect3DBaseTexture9* t0; // s0
        IDirect3DBaseTexture9* t2; // s5
    };
    // Material texture ids are 0, 1, ...: slot a of a four-texture Pls01 base is 2.
    const cCase cases[] = {
        {70, -1, sharedTex[1], sharedTex[0]},   // Mag: 0x8000000B and the default
        {70, -5, sharedTex[1], sharedTex[0]},
        {62, -1, ownTex[0], sharedTex[0]},      // outside the shade range: the default
        {62, -9, ownTex[0], ownTex[2]},         // Efs01: slot 2
        {62, -2, ownTex[0], ownTex[2]},
        {68, -5, ownTex[0], ownTex[2]},         // Pls01: one slot lower
        {88, -5, ownTex[0], sharedTex[0]},      // Pls02: never its own
    };
    for (const cCase& c : cases) {
        snapshot.environmentIndex = c.environment;
        // Switched on again for each case, because a draw of base 70 leaves the override off and
        // the next case expects to find it on.
        LookOn();
        Draw(c.base);
        EXPECT_EQ(At(0), c.t0) << c.base << " env " << c.environment;
        EXPECT_EQ(At(6), sharedTex[2]) << c.base;
        EXPECT_EQ(At(5), c.t2) << c.base << " env " << c.environment;
        EXPECT_EQ(cModelShaderLib::lookOverride.on, c.base == 70 ? 0 : 1) << c.base;
    }
}

TEST_F(cTwinTest, ColourChangesForTheDrawOnly)
{
    struct cCase {
        float gate;
        std::uint32_t flags;
        std::int32_t environment;
        V4 colour;
        float glow; // c42.x
    };
    // The first two rows differ only in the flag, which multiplies rgb by 2.5 and leaves alpha at
    // 1: 1.7 becomes 4.25 and 1.1 becomes 2.75. At gate 1, environment -5 passes the snapshot
    // colour through and sets the glow, while -1 scales rgb to about 2, 2.52 and 3.22 and keeps
    // alpha at 0.8.
    const cCase cases[] = {
        {0.5f, 0x8000000u, -1, {4.25f, 2.75f, 1.75f, 1.0f}, 0.0f},
        {0.5f, 0u, -1, {1.7f, 1.1f, 0.7f, 1.0f}, 0.0f},
        {1.0f, 0u, -5, {0.5f, 0.6f, 0.7f, 0.8f}, 5.0f},
        {1.0f, 0u, -1, {0.5f * 4.0f, 0.6f * (4.0f * 1.05f), 0.7f * (4.0f * 1.15f), 0.8f}, 0.0f},
    };
    for (const cCase& c : cases) {
        snapshot.layerColourGate = c.gate;
        snapshot.flags = c.flags;
        snapshot.environmentIndex = c.environment;
        Draw(62);
        EXPECT_EQ(Ps(55), c.colour) << c.gate << " " << c.environment;
        EXPECT_EQ(Ps(42)[0], c.glow);
        EXPECT_EQ(Ps(40), (V4{1, 1, 0, 0}));
        EXPECT_EQ(Ps(41), (V4{2, 0, 0, 0}));
        // The changed colour reaches c55, yet the snapshot must read as before, since the next
        // case and any later batch start from the same snapshot.
        EXPECT_EQ(snapshot.colour[0], 0.5f) << "restored";
        EXPECT_EQ(snapshot.colour[3], 0.8f);
        EXPECT_EQ(Variant(119).mSnapshot, &snapshot);
    }
}

TEST_F(cTwinTest, NormalTwinTakesFourTexturesAndDefaultsSlotsBelowZero)
{
    Variant(62).mTwinSelect = 1;
    snapshot.environmentIndex = -5;
    Draw(62); // three textures: b = 1, a = 2
    EXPECT_EQ(At(0), ownTex[0]);
    EXPECT_EQ(At(6), sharedTex[2]);
    EXPECT_EQ(At(3), ownTex[1]);
    EXPECT_EQ(At(5), ownTex[2]);
    // The glow sits in c43 and the (2, 0, 0, 0) constant in c42, each one register higher than in
    // the plain twin.
    EXPECT_EQ(Ps(43)[0], 5.0f);
    EXPECT_EQ(Ps(42), (V4{2, 0, 0, 0}));
    Variant(62).mTwinSelect = 0;
    // One texture: b is -1, the default texture.
    Variant(61).mTwinSelect = 1;
    Draw(61);
    EXPECT_EQ(At(3), sharedTex[0]);
    // With one texture, slot a is 0 and still valid, so just the slot below zero falls back to the
    // default.
    EXPECT_EQ(At(5), ownTex[0]);
    Variant(61).mTwinSelect = 0;
    // The look override goes off for Efs07_BXNXX's batches.
    Variant(120).mTwinSelect = 1;
    LookOn();
    Draw(120);
    EXPECT_EQ(cModelShaderLib::lookOverride.on, 0);
    Variant(120).mTwinSelect = 0;
}

} // namespace
