// The small particle variants (screen anchor, wrapped tile, bone rider,
// area flag, clip plane), the crossed billboard's records, the three
// particle fields and the surface model's camera and anchor following.

#include "EspModelPack.h"
#include "EspTypeStart.h"
#include "EspWorkerDrawStage.h"
#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspManager.h"
#include "esp/type/EspEffectModel.h"
#include "esp/type/EspParticleFields.h"
#include "esp/type/EspSmallVariants.h"
#include "esp/type/EspSurfaceEffects.h"
#include "obj/ObjManager.h"
#include "obj/cObjMot.h"

#include <cmath>
#include <set>

namespace {

using namespace esp_test;

class EspFieldVariantsTest : public cModelTypeTest {
protected:
    void SetUp() override
    {
        cModelTypeTest::SetUp();
        CameraManager::Init();
        CameraManager::SetCurrent(0);
        // The default view looks along +z from z = -100 at the origin. The screen anchor and
        // surface model checks rely on it.
        Look(D3DXVECTOR4(0, 0, -100, 1), D3DXVECTOR4(0, 0, 0, 1));
    }
    void TearDown() override
    {
        cModelTypeTest::TearDown();
        // The particles are cleaned up by the base class first; only then are the parents they may
        // ride on retired.
        for (cObjMot* p : parents)
            p->Retire();
        // The surface anchor is state of the manager, not of the fixture, so it is zeroed here to
        // keep it from reaching the next test.
        EspManager::SetSurfaceAnchor(0, D3DXVECTOR4(0, 0, 0, 0), D3DXVECTOR4(0, 0, 0, 0));
        CameraManager::Release();
    }
    // Points camera 0 and publishes the view to the effects. The order matters: the view is set,
    // then its matrices are updated, and only then is the camera captured for drawing. A capture
    // made earlier would hold the previous view.
    static void Look(const D3DXVECTOR4& eye, const D3DXVECTOR4& at)
    {
        CameraManager::GetCamera(0)->View().Set(eye, at, D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        EspManager::CaptureDrawCamera();
    }
    // A model object of `bones` bones, bone i at y = i.
    cObjMot* Parent(int bones)
    {
        // The cast gives null both for a failed creation and for an object of another class, so
        // one test covers the two.
        auto* p = dynamic_cast<cObjMot*>(ObjManager::Create(EspEffectModel::kModelObjectId, nullptr, -1));
        if (p == nullptr)
            return nullptr;
        // The model's bytes go into a member so that they outlive this call, along with the object
        // that was loaded from them.
        wmbs.push_back(ChainWmb(1, bones));
        if (p->LoadModel(wmbs.back().data(), wmbs.back().size(), wtb.data(), wtb.size()) != 1)
            return nullptr;
        // The bones' matrices must be current before a particle reads a bone's place from them.
        p->UpdateMatrices();
        parents.push_back(p);
        return p;
    }
    // The base class is complete before this member is built, so fx can be handed over here.
    cTypeStarter starter{fx};
    std::vector<cObjMot*> parents;
    std::vector<Bytes> wmbs;
    Bytes wtb = fixtures::PlaceholderWtb();
};

// A rider entry on bone `part`, released at once.
Ef2Entry RiderOn(int part, std::int16_t last, float speedTenths, std::int16_t detach = 0)
{
    // Word 0 names the last bone and the first vector value the speed in tenths of a bone per
    // frame, so 5 means 0.5. The first bone is the entry's part.
    Ef2Entry e = TypedEntry(35, {last}, {speedTenths, 0, 0});
    Put8(e, Ef2::kEntryPart, static_cast<std::uint8_t>(part));
    Put16(e, Ef2::kEntryDetachFrame, static_cast<std::uint16_t>(detach));
    return e;
}

// Far out, a step of one cell moved nothing and the wrap never ended (a
// fuzzed block hung in it); there the tile takes the exact remainder.
TEST(EspWrapTileTest, AFarPositionWrapsToTheExactRemainder)
{
    // At 1e9 neighbouring floats lie 64 apart, so subtracting a cell of 10 rounds back to the same
    // value. The largest rows come close to the end of the float range.
    for (const float v :
         {16777216.0f, -16777226.0f, 123456789.0f, 1.5e8f, 1e9f, -1e9f, 1e30f, -1e30f, 3.4e38f, -3.4e38f}) {
        // std::fmod is exact and keeps the sign of its first argument, leaving a value inside one
        // cell, so a single fold brings it into the half cell. For 16777216 the remainder is 6,
        // which folds to -4.
        float want = std::fmod(v, EspWrapTile::kCell);
        if (want > EspWrapTile::kHalfCell)
            want -= EspWrapTile::kCell;
        if (want < -EspWrapTile::kHalfCell)
            want += EspWrapTile::kCell;
        const float got = EspWrapTile::Wrap(v);
        // Exact equality is wanted: neither the remainder nor the fold needs rounding, so a
        // tolerance would only hide a less exact method.
        EXPECT_EQ(got, want) << v;
        EXPECT_LE(std::fabs(got), EspWrapTile::kHalfCell) << v;
    }
}

TEST_F(EspFieldVariantsTest, TheWrappedTileWrapsAndCopiesTowardsItsLean)
{
    // Both borders belong to the range, so 5 and -5 stay as they are, while 26 loses three cells
    // and becomes -4. A NaN turns into 0 instead of spreading through the positions.
    const struct {
        float v, wrapped;
    } wraps[] = {{7, -3}, {-6, 4}, {5, 5}, {-5, -5}, {26, -4}, {0, 0}, {NAN, 0}};
    for (const auto& w : wraps)
        EXPECT_FLOAT_EQ(EspWrapTile::Wrap(w.v), w.wrapped) << w.v;
    // An axis gets a copy one cell away, on the side opposite to its sign, and an axis at 0 gets
    // none. When both lean, a third copy covers the corner.
    const struct {
        float x, y;
        std::vector<D3DXVECTOR2> moves;
    } cases[] = {
        {-3, 4, {{10, 0}, {0, -10}, {10, -10}}}, // (7, -6) wrapped: drawn at (-3, 4), (7, 4), (-3, -6), (7, -6)
        {0, 3, {{0, -10}}},
        {2, 0, {{-10, 0}}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        // Three is the most that can be needed: one move per axis and one for both together.
        D3DXVECTOR2 moves[3];
        const int n = EspWrapTileRecord::CopyMoves(c.x, c.y, moves);
        ASSERT_EQ(n, static_cast<int>(c.moves.size())) << c.x << "," << c.y;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(moves[i].x, c.moves[static_cast<std::size_t>(i)].x);
            EXPECT_EQ(moves[i].y, c.moves[static_cast<std::size_t>(i)].y);
        }
    }
}

TEST_F(EspFieldVariantsTest, TheRiderRunsOverItsBonesAndDiesAtTheEnd)
{
    cObjMot* parent = Parent(10);
    ASSERT_NE(parent, nullptr);
    auto* r = starter.Start<EspBoneRider>(RiderOn(3, 7, 5.0f), parent);
    ASSERT_TRUE(starter.started()) << starter.log();
    // The span counts steps between bones, not bones: 7 - 3 = 4.
    EXPECT_EQ(r->span, 4);
    int updates = 0;
    std::vector<float> ys;
    // The cap on updates ends the loop even if the rider never dies.
    while (r->IsAlive() && updates < 20) {
        r->Update();
        ++updates;
        if (r->IsAlive())
            ys.push_back(r->position.y);
    }
    // Four bones at 0.5 a frame take eight updates. The eighth reaches the end and kills the
    // rider, so only seven places are recorded, from y = 3.5 to 6.5.
    EXPECT_EQ(updates, 8) << "runs 0.5 a frame over bones 3 to 7";
    ASSERT_EQ(ys.size(), 7u);
    for (std::size_t i = 0; i < ys.size(); ++i)
        EXPECT_NEAR(ys[i], 3.0f + 0.5f * static_cast<float>(i + 1), 1e-3f) << i;

    // A bone gone from inside the run: no placement that frame.
    auto* held = starter.Start<EspBoneRider>(RiderOn(3, 7, 5.0f), parent);
    ASSERT_TRUE(starter.started());
    held->Update();
    const float y = held->position.y;
    cObjMot* shorter = Parent(5); // bones 0-4: the pair (4, 5) is missing
    held->rider.Set(shorter);
    // The next update moves the run from 0.5 to 1, which is bone 3 + 1 = 4 and needs bone 5 as its
    // partner. The shorter parent ends at bone 4, so the rider keeps its last place and stays
    // alive.
    held->runPosition = 0.5f;
    held->Update();
    EXPECT_TRUE(held->IsAlive());
    EXPECT_FLOAT_EQ(held->position.y, y);
    // Its parent gone, it ends quietly.
    held->rider.Clear();
    held->Update();
    EXPECT_FALSE(held->IsAlive());

    // Each entry breaks one condition of the start: the rider must be released at once, its last
    // bone must differ from the first, and that bone must be an ordinary one that the ten-bone
    // parent has.
    const struct {
        const char* what;
        Ef2Entry entry;
        cObj* parent;
        const char* refusal;
    } refusals[] = {
        {"kept attached", RiderOn(3, 7, 5.0f, 5), parent, "releaseTimeを0にしてください。"},
        {"no span", RiderOn(3, 3, 5.0f), parent, "乗せるパーツ番号[3～3]が不正です。"},
        {"special last part", RiderOn(3, 230, 5.0f), parent, "親モデルが存在しません"},
        {"missing last bone", RiderOn(3, 20, 5.0f), parent, "パーツ番号２[20](WK0)は親モデルに存在しません"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        starter.Start<EspBoneRider>(c.entry, c.parent);
        EXPECT_FALSE(starter.started());
        EXPECT_NE(starter.log().find(c.refusal), std::string::npos) << starter.log();
    }
}

TEST_F(EspFieldVariantsTest, AreaFlagClipPlaneAndScreenAnchor)
{
    auto* flag = starter.Start<EspAreaFlag>(TypedEntry(36, {0}));
    ASSERT_TRUE(starter.started()) << starter.log();
    // The flags are shared by the whole manager, so they are cleared first; the value read after
    // the update is then this particle's work alone.
    EspManager::EffectFlags().store(0);
    flag->Update();
    EXPECT_EQ(EspManager::EffectFlags().load(), EspManager::EffectFlag(0));
    starter.Start<EspAreaFlag>(TypedEntry(36, {1}));
    EXPECT_FALSE(starter.started());
    EXPECT_NE(starter.log().find("フラグ番号[1]が不正です"), std::string::npos);

    // The plane z = 5 (normal +z) under a view-projection that moves z by
    // 10 is z' = 15 there.
    D3DXMATRIX vp;
    D3DXMatrixTranslation(&vp, 0, 0, 10);
    float plane[4];
    // The plane comes back as normal and distance: z' - 15 = 0 gives 1 and -15. The point's 3 and
    // 4 have no effect, because the normal has no x or y part.
    EspClipPlaneRecord::DevicePlane(D3DXVECTOR4(0, 0, 1, 0), D3DXVECTOR4(3, 4, 5, 1), vp, plane);
    EXPECT_FLOAT_EQ(plane[0], 0.0f);
    EXPECT_FLOAT_EQ(plane[2], 1.0f);
    EXPECT_FLOAT_EQ(plane[3], -15.0f);

    // A point on the camera's axis is drawn at the screen's centre.
    auto* anchor = starter.Start<EspScreenAnchor>(TypedEntry(19, {}));
    ASSERT_TRUE(starter.started()) << starter.log();
    EXPECT_NE(anchor->flagsA & EspInstance::kA7PostLists, 0u);
    anchor->position = D3DXVECTOR4(0, 0, 0, 1);
    anchor->Update();
    // After an update worldPos holds a place on the screen measured from its centre, so a point
    // straight ahead gives 0, 0.
    EXPECT_NEAR(anchor->worldPos.x, 0.0f, 1e-2f);
    EXPECT_NEAR(anchor->worldPos.y, 0.0f, 1e-2f);
    EXPECT_EQ(anchor->worldPoint, D3DXVECTOR4(0, 0, 0, 1)) << "the world point is kept apart";
}

TEST_F(EspFieldVariantsTest, TheCrossBillboardQueuesTheParticleAndItsTurnedCopies)
{
    // A word from 0 to 2 asks for one more copy than its value; anything outside that range gives
    // none.
    const struct {
        int word, copies;
    } counts[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
    float a[3];
    for (const auto& c : counts)
        EXPECT_EQ(EspCrossBillboard::AnglesOf(c.word, a), c.copies) << c.word;
    // The loop above ended on other words, so the angles for word 1 are computed again before they
    // are read. The two copies turn by 60 degrees either way, which spaces the three planes
    // evenly.
    EXPECT_EQ(EspCrossBillboard::AnglesOf(1, a), 2);
    EXPECT_FLOAT_EQ(a[0], 3.14159265f / 3.0f);
    EXPECT_FLOAT_EQ(a[1], -3.14159265f / 3.0f);

    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(32 << 20), 1);
    {
        // The stage works on the heap, so it lives in an inner block and is gone before the heap
        // is destroyed.
        esp_stage::cWorkerDrawStage stage(&heap);
        ASSERT_TRUE(stage.Ok());
        const struct {
            // The particle itself is always queued, so the count is the copies plus one: word 1
            // gives 2 + 1 = 3. The invalid word 5 leaves just the particle and is reported.
            std::int16_t word;
            int records;
        } cases[] = {{1, 3}, {0, 2}, {2, 4}, {5, 1}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.word);
            auto* b = starter.Start<EspCrossBillboard>(TypedEntry(39, {0, c.word}));
            ASSERT_TRUE(starter.started()) << starter.log();
            b->scaleX = b->scaleY = 1.0f;
            b->colour = D3DXVECTOR4(1, 1, 1, 1);
            // The capture starts after the particle does, so it holds what is reported while the
            // draw lists are built.
            Hw::cDebugCapture log;
            EspManager::PrepareDraw();
            int n = 0;
            for (const DeferredDrawEntry* e = b->drawEntry.first; e != nullptr; e = e->next)
                ++n;
            EXPECT_EQ(n, c.records);
            EXPECT_EQ(log.Contains("プリミティブ数が不正です"), c.records == 1) << log.Text();
            // The queued records are drawn before the particle that owns them is killed.
            EspManager::DrawPostPass();
            EspManager::KillAll();
            EspManager::Reclaim();
        }
    }
    heap.Destroy();
}

TEST_F(EspFieldVariantsTest, TheCameraFieldStaysInFrontOfTheCameraOrAtItsStart)
{
    // Word 1 is the distance from the camera, word 2 the field's scale and word 8 the shader type.
    auto* f = starter.Start<EspCameraParticleField>(TypedEntry(40, {0, 10, 20, 0, 0, 0, 0, 0, 3}));
    ASSERT_TRUE(starter.started()) << starter.log();
    EXPECT_EQ(f->drawKind, 40);
    f->Update();
    EXPECT_EQ(f->scaleX, 1.0f);
    EXPECT_TRUE(f->ownRecordSize);
    // Each expected place is the eye moved 10 units towards its target, as -100 becomes -90. The
    // last view looks straight down, parallel to the up vector that Look sets, so the place has to
    // come from the eye and the target alone.
    const struct {
        D3DXVECTOR4 eye, at, expected;
    } looks[] = {
        {{0, 0, -100, 1}, {0, 0, 0, 1}, {0, 0, -90, 1}},
        {{5, 0, 0, 1}, {50, 0, 0, 1}, {15, 0, 0, 1}},
        {{0, 20, 0, 1}, {0, 0, 0, 1}, {0, 10, 0, 1}},
    };
    for (const auto& l : looks) {
        Look(l.eye, l.at);
        f->Place();
        EXPECT_NEAR(f->position.x, l.expected.x, 1e-3f);
        EXPECT_NEAR(f->position.y, l.expected.y, 1e-3f);
        EXPECT_NEAR(f->position.z, l.expected.z, 1e-3f);
        // The shader gets the place in units of the field's scale: at x = 15 with a scale of 20 it
        // is -0.75.
        EXPECT_NEAR(f->fieldShape.params.x, -f->position.x / 20.0f, 1e-4f);
        EXPECT_FLOAT_EQ(f->fieldShape.params.w, 1.0f / 20.0f);
    }
    // A distance of -1 is not an error but selects the fixed field, which stays at its start
    // position; -2 is refused below.
    auto* still = starter.Start<EspCameraParticleField>(TypedEntry(40, {0, -1, 0}));
    ASSERT_TRUE(starter.started()) << starter.log();
    still->startPosition = D3DXVECTOR4(4, 5, 6, 1);
    still->Place();
    EXPECT_EQ(still->position, D3DXVECTOR4(4, 5, 6, 1));
    EXPECT_FLOAT_EQ(still->fieldShape.params.w, 1.0f) << "WK2 0 reads k as 1";
    EXPECT_FLOAT_EQ(still->radius, 1.2f);

    const struct {
        std::vector<std::int16_t> words;
        const char* refusal;
    } refusals[] = {
        {{0, -2}, "カメラからの距離[-2.000000]が不正です"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 4}, "シェーダータイプ[4]が不正です"},
    };
    for (const auto& c : refusals) {
        starter.Start<EspCameraParticleField>(TypedEntry(40, c.words));
        EXPECT_FALSE(starter.started());
        EXPECT_NE(starter.log().find(c.refusal), std::string::npos) << starter.log();
    }
}

TEST_F(EspFieldVariantsTest, TheMovingFieldFadesWithDistanceAndKeepsItsReleasePlace)
{
    // Past distance 20 the fade is the square of what remains of the fade length. At 22 that is
    // 0.8 * 0.8 = 0.64 and at 25 it is 0.5 * 0.5 = 0.25. From there the floor of 0.25 holds, even
    // at 30, where the square would be 0.
    const struct {
        float d, fade;
    } fades[] = {{10, 1}, {20, 1}, {22, 0.64f}, {25, 0.25f}, {30, 0.25f}, {100, 0.25f}};
    for (const auto& f : fades)
        EXPECT_NEAR(EspMovingParticleField::FadeAt(f.d, 20, 10, 0.25f), f.fade, 1e-5f) << f.d;
    // A fade length of 0 must be handled apart, since it would otherwise be the divisor.
    EXPECT_EQ(EspMovingParticleField::FadeAt(100, 20, 0, 0.25f), 1.0f) << "no fade length: no fade";

    cObjMot* parent = Parent(4);
    ASSERT_NE(parent, nullptr);
    // Word 2 gives the speed in hundredths, so 50 reads as 0.5.
    Ef2Entry e = TypedEntry(41, {0, 0, 50, 0, 0, 0, 0, 0, 1});
    Put8(e, Ef2::kEntryPart, 2);
    Put16(e, Ef2::kEntryDetachFrame, 3);
    auto* f = starter.Start<EspMovingParticleField>(e, parent);
    ASSERT_TRUE(starter.started()) << starter.log();
    EXPECT_EQ(f->drawKind, 36);
    EXPECT_FLOAT_EQ(f->speed, 0.5f);
    // Eight updates go well past the detach frame of 3, so the checks see the field after its
    // release.
    for (int i = 0; i < 8; ++i)
        f->Update();
    EXPECT_FALSE(f->IsAttached());
    EXPECT_NEAR(f->position.y, 2.0f, 1e-4f) << "released at bone 2";
    // The start position is rewritten to the place of release, so the field stays at bone 2
    // instead of returning to where it was called.
    EXPECT_NEAR(f->startPosition.y, 2.0f, 1e-4f);
    // Time runs on through the release: 8 updates * 0.5 = 4.
    EXPECT_FLOAT_EQ(f->time, 4.0f);
    EXPECT_EQ(f->scaleX, 1.0f);
}

TEST_F(EspFieldVariantsTest, TheShellFieldHandsItsRadiiToTheShader)
{
    Ef2Entry e = TypedEntry(42, {}, {10, 4, 2});
    // ParamF counts from the start of the particle record, so that start is taken off the offset
    // within the entry.
    ParamF(e, 0x1a4 - Ef2::kEntryParticleParams, 0.5f); // entry 0x1a4 lies in the particle record
    auto* f = starter.Start<EspShellParticleField>(e);
    ASSERT_TRUE(starter.started()) << starter.log();
    EXPECT_EQ(f->drawKind, 37);
    f->startPosition = D3DXVECTOR4(1, 2, 3, 1);
    f->Update();
    // The first value is the outer radius, the 10 and the 4 of the entry added up; the 4, the 2
    // and the 0.5 pass through unchanged.
    EXPECT_EQ(f->fieldShape.params, D3DXVECTOR4(14, 4, 2, 0.5f));
    // The bounding radius reaches a little beyond the outer radius of 14.
    EXPECT_FLOAT_EQ(f->radius, 14.8f);
    EXPECT_EQ(f->position, D3DXVECTOR4(1, 2, 3, 1));
    starter.Start<EspShellParticleField>(TypedEntry(42, {0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_FALSE(starter.started());
}

TEST_F(EspFieldVariantsTest, SurfaceModelsFollowTheCameraOrThePublishedAnchor)
{
    constexpr std::uint16_t kAnchor = EspSurfaceModel::kAnchorModel;
    Ef2Entry surface = ModelTypeEntry(49, {});
    Ef2Entry anchor = ModelTypeEntry(49, {});
    // The two entries differ in the model number alone, and that number is what makes the second
    // one an anchor.
    Put16(anchor, Ef2::kEntryTexture, kAnchor);
    Ef2Spec spec;
    spec.textures = {{0, fixtures::PlaceholderWtb()}, {kModel, fixtures::PlaceholderWtb()}, {kAnchor, fixtures::PlaceholderWtb()}};
    spec.models = {{kModel, ModelPack(1, false)}, {kAnchor, ModelPack(1, false)}};
    spec.effects1 = {Effect(0, {surface}), Effect(1, {anchor})};
    fx.Register(kOwner, "em0000", spec);
    const D3DXVECTOR3 at(0, 7, 0);
    ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, &at, nullptr, 0, nullptr, 0), 1);
    EspManager::Update();
    EspManager::Update();
    auto models = cEffectSystem::Listed([](const EspInstance& i) { return i.typeId == 49 && i.IsAlive(); });
    ASSERT_EQ(models.size(), 1u);
    auto* m = static_cast<EspSurfaceModel*>(models[0]);
    // The following happens in Draw, so each change of camera or anchor needs another call before
    // the position is read.
    m->Draw();
    EXPECT_NEAR(m->position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(m->position.z, -50.0f, 1e-3f) << "50 ahead of the camera at z -100";
    EXPECT_NEAR(m->position.y, 7.0f, 1e-3f) << "its own height";

    const D3DXVECTOR3 there(30, 1, 40);
    ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, 1, nullptr, nullptr, &there, nullptr, 0, nullptr, 0), 1);
    EspManager::Update();
    EspManager::Update();
    ASSERT_EQ(EspManager::HasSurfaceAnchor(), 1);
    // A published anchor takes precedence over the camera: x and z now come from it instead of
    // from the view.
    m->Draw();
    EXPECT_NEAR(m->position.x, 30.0f, 1e-3f);
    EXPECT_NEAR(m->position.z, 40.0f, 1e-3f);

    // The followed model has the same type as the anchor, so IsAnchor is needed to spare it. The
    // type is tested first because the cast is valid only for type 49. The list is complete before
    // the loop kills anything.
    for (EspInstance* i : cEffectSystem::Listed([](const EspInstance& x) {
             return x.typeId == 49 && static_cast<const EspSurfaceModel&>(x).IsAnchor();
         }))
        i->Kill();
    EspManager::Reclaim();
    EXPECT_EQ(EspManager::HasSurfaceAnchor(), 0) << "the anchor's release withdraws it";
    m->Draw();
    // With the anchor withdrawn, the model falls back to its place 50 units in front of the
    // camera.
    EXPECT_NEAR(m->position.z, -50.0f, 1e-3f);
}

} // namespace

namespace {

// Every type of this family from emitters of one effect, through frames
// of updates, draw-list building and post-draw passes.
TEST_F(EspFieldVariantsTest, EveryTypeRunsThroughWholeFrames)
{
    // Several types appear more than once, with words that choose another variant, so that each
    // variant passes through the same frames.
    const struct {
        std::uint16_t type;
        std::vector<std::int16_t> words;
        std::vector<float> vectors;
    } rows[] = {
        {22, {0}, {}},
        {23, {1}, {}},
        {24, {0}, {}},
        {24, {1}, {}},
        {24, {2}, {2, 10, 0}},
        {26, {0, 5, 3, 1, 2, 3}, {1, 0, 0, 1}},
        {27, {10, 5, 5, 3, 1, 50}, {100, 50, 250, 10, 20, 30}},
        {37, {0, 0, 0, 3, 1}, {100, 50, 250, 10}},
        {19, {}, {}},
        {30, {}, {}},
        {36, {0}, {}},
        {80, {1}, {}},
        {80, {0}, {}},
        {39, {0, 2}, {}},
        {40, {1023, 10, 20, 0, 0, 0, 0, 0, 3}, {30, 10, 10, 5, 5, 5, 5, 5, 5}},
        {40, {100, -1, 0, 0, 0, 0, 0, 0, 1}, {}},
        {41, {100, 1, 50, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 20, 10, 0.25f}},
        {42, {100, 0, 0, 0, 0, 0, 0, 0, 1}, {10, 4, 2}},
    };
    std::vector<Ef2Entry> entries;
    for (const auto& r : rows) {
        Ef2Entry e = TypedEntry(r.type, r.words, r.vectors);
        // A life of 6 within ten frames lets particles end during the run, so their release is
        // exercised next to live drawing.
        Put16(e, Ef2::kEntryLife, 6);
        entries.push_back(e);
    }
    Ef2Spec spec;
    spec.effects1 = {Effect(0, entries)};
    fx.Register(kOwner, "em0000", spec);
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(32 << 20), 1);
    {
        esp_stage::cWorkerDrawStage stage(&heap);
        ASSERT_TRUE(stage.Ok());
        Look(D3DXVECTOR4(0, 0, -100, 1), D3DXVECTOR4(0, 0, 0, 1));
        const D3DXVECTOR3 at(0, 0, 0);
        ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, &at, nullptr, 0, nullptr, 0), 1);
        Hw::cDebugCapture log;
        std::set<std::uint16_t> seen;
        for (int f = 0; f < 10; ++f) {
            // The heaps and the pool of draw entries are emptied at the start of a frame, before
            // anything is queued; otherwise each frame would add to what the last one used.
            for (Hw::cHeapOneTime& h : esp_stage::cWorkerDrawStage::Heaps())
                h.Reset();
            DeferredDrawPool::Reset();
            EspManager::Update();
            // Types are noted in every frame and before Reclaim, so one that lives only briefly
            // still counts.
            for (EspInstance* i : cEffectSystem::Listed([](const EspInstance& x) { return x.IsAlive(); }))
                seen.insert(i->typeId);
            EspManager::Reclaim();
            EspManager::PrepareDraw();
            EspManager::DrawPostPass();
        }
        // A set holds a type once at most, so rows that share a type also expect a count of 1.
        for (const auto& r : rows)
            EXPECT_EQ(seen.count(r.type), 1u) << r.type << " " << log.Text();
        // The effects are cleared while the stage and its heap still exist.
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    heap.Destroy();
}

} // namespace
