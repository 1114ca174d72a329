// Objects carried by the meshes they stand on: registration, the frame
// steps, the carry switches and mesh flags, and riders following a moving
// lift and a deforming mesh over many frames.

#include "model/ModelFixture.h"
#include "obj/ObjTestSupport.h"

#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "obj/OnMoveObjList.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::ColBlockSpec;

// Puts riders on a lift or on a deforming mesh, moves the carrier, and compares each rider with a
// pose worked out separately from the carrier's old and new matrices. The fixture's Frame calls
// the list's phases in order, and one test runs the same work through ObjManager::UpdateFrame
// instead. The rider list, the collision meshes, the game flags and the player record are shared
// by the whole program, so SetUp and TearDown reset what could stop a carry in the next test.
constexpr float kTolerance = 1e-4f;

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

// Transforms p as a point, so the matrix's translation applies as well as its rotation.
D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

// inverse(from) x to: what moves a point riding a frame from one pose to
// the next.
D3DXMATRIX Between(const D3DXMATRIX& from, const D3DXMATRIX& to)
{
    D3DXMATRIX inverse, m;
    D3DXMatrixInverse(&inverse, nullptr, &from);
    // Vectors are rows here, so the inverse acts first: a point is taken into the old frame and
    // then out through the new one. With from at x = 1 and to at x = 3, a point at 1.5 becomes 0.5
    // and then 3.5.
    D3DXMatrixMultiply(&m, &inverse, &to);
    return m;
}

void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const char* what, int frame = -1)
{
    EXPECT_NEAR(a.x, b.x, kTolerance) << what << " frame " << frame;
    EXPECT_NEAR(a.y, b.y, kTolerance) << what << " frame " << frame;
    EXPECT_NEAR(a.z, b.z, kTolerance) << what << " frame " << frame;
}

// An exact comparison with no tolerance: it holds for a matrix that was left at identity, not for
// one that was computed to be close to it.
bool IsIdentity(const D3DXMATRIX& m)
{
    D3DXMATRIX id;
    D3DXMatrixIdentity(&id);
    return m == id;
}

// Bones 0 and 1, both under the root, for the deforming mesh's carrier.
fixtures::WmbModel TwoBoneModel()
{
    fixtures::WmbModel m = model_test::UnitMeshModel("body");
    for (fixtures::WmbBatch& batch : m.meshes[0].batches) {
        batch.hasBones = true;
        batch.bones = {0, 1};
    }
    for (int i = 0; i < 2; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        b.parent = -1;
        // Bone 0 stands at x = 0 and bone 1 at x = 3, where the second quad of SkinnedFloor
        // begins. Both are roots, so the relative and absolute positions are the same.
        b.relative[0] = b.absolute[0] = static_cast<float>(3 * i);
        m.bones.push_back(b);
    }
    return m;
}

// Two floor quads, x 0..2 following bone 0 and x 3..5 following bone 1.
ColBlockSpec SkinnedFloor()
{
    ColBlockSpec spec;
    spec.skinned = true;
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(0, 0, 0), 2, 2);
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(3, 0, 0), 2, 2);
    spec.weights.resize(spec.vertices.size());
    for (std::size_t v = 0; v < spec.vertices.size(); ++v) {
        // The limit of 2.5 lies in the gap between the quads. Each vertex follows a single bone,
        // so a whole quad moves rigidly with its bone, and a rider's expected path can be worked
        // out from that bone alone.
        spec.weights[v].bone[0] = spec.vertices[v].x < 2.5f ? 0 : 1;
        spec.weights[v].weight[0] = 100;
    }
    spec.groups.resize(2);
    // A quad is two faces: 0 and 1 go into the first group, 2 and 3 into the second, which belongs
    // to bone 1.
    for (std::uint32_t f = 0; f < spec.faces.size(); ++f)
        spec.groups[f < 2 ? 0 : 1].faces.push_back(f);
    spec.groups[1].bone = 1;
    return spec;
}

struct OnMoveTest : ::testing::Test {
    model_test::cModelEnvironment env;
    // Keeps the bytes given to each BindBlock call alive for the length of the test.
    std::vector<Bytes> blocks;
    std::vector<cGameObj*> objects;
    cGameObj* lift = nullptr;
    cHitScr* liftMesh = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        // A script flag or a carry stop left over from another test would keep every rider still,
        // so both are cleared before anything moves.
        objtest::cManagerEnv::ClearFlags();
        gPlayerRecord.Reset();
        ASSERT_EQ(ColMeshManager::Startup(&env.heap), 1);
        lift = New();
        liftMesh = Bind(lift, FloorBlock());
        ASSERT_NE(liftMesh, nullptr);
    }
    void TearDown() override
    {
        // The meshes go before the objects, because each was bound with a pointer to its carrier's
        // colOwner.
        ColMeshManager::Shutdown();
        for (cGameObj* o : objects)
            o->Destroy(true);
        objtest::cManagerEnv::ClearFlags();
        gPlayerRecord.Reset();
    }

    // Objects made here are destroyed by TearDown. A test that destroys one itself must also take
    // it out of the objects list, or it would be destroyed twice. The matrices are updated at once
    // so that the world matrix can be read before the first frame.
    cGameObj* New()
    {
        cGameObj* o = ObjNew<cGameObj>(&env.heap);
        EXPECT_NE(o, nullptr);
        if (o != nullptr) {
            o->UpdateMatrices();
            objects.push_back(o);
        }
        return o;
    }
    static ColBlockSpec FloorBlock()
    {
        ColBlockSpec spec;
        // The quad runs from -2 to 2 in x and z at y = 0, centred on the carrier's origin.
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-2, 0, -2), 4, 4);
        return spec;
    }
    cHitScr* Bind(cGameObj* carrier, const ColBlockSpec& spec)
    {
        blocks.push_back(fixtures::BuildColBlock(spec));
        return ColMeshManager::BindBlock(blocks.back().data(), blocks.back().size(), &carrier->colOwner,
                                         ColMeshManager::kOwnBindBone, 1);
    }
    // A registered rider standing on face 0 of the mesh.
    cGameObj* Rider(cGameObj* carrier, cHitScr* mesh, const D3DXVECTOR3& at)
    {
        cGameObj* r = New();
        r->Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
        r->SetGroundMesh(carrier, mesh);
        r->groundFace = 0;
        EXPECT_EQ(OnMoveObjList::Add(r, 1, 1), 1);
        return r;
    }
    // One frame of the object phases as the move phase sees them.
    template <typename Move>
    void Frame(cGameObj* carrier, Move move)
    {
        // The order matters. The carrier's matrices must hold the new pose before the grounds and
        // meshes are refreshed, and Carry comes after both, since it works from the refreshed
        // state.
        OnMoveObjList::BeginFrame();
        move();
        carrier->UpdateMatrices();
        OnMoveObjList::RefreshGrounds();
        ColMeshManager::UpdateAll();
        OnMoveObjList::Carry();
        // Saving comes last: this pose is what the next frame's movement is measured from. Saved
        // before Carry, old and new pose would be equal and no rider would move.
        carrier->SavePrevMatrices();
    }
    void Frame()
    {
        // A frame in which the lift stands still. Tests run one first to store a previous pose
        // before the lift makes a move that counts.
        Frame(lift, [] {});
    }
    // The lift moved to (x, y, z), turned by yaw.
    void MoveLift(float x, float y, float z, float yaw)
    {
        // The values are an absolute pose, not a step. MoveLift(1, ...) followed by MoveLift(2,
        // ...) carries a rider by 1 in the second call.
        Frame(lift, [&] {
            lift->Position() = D3DXVECTOR4(x, y, z, 1.0f);
            lift->Angles().y = yaw;
        });
    }
};

TEST_F(OnMoveTest, RegistrationIsCappedAndASecondAddOnlyUpdatesTheSwitches)
{
    std::vector<cGameObj*> riders;
    for (int i = 0; i < OnMoveObjList::kCapacity; ++i) {
        riders.push_back(New());
        ASSERT_EQ(OnMoveObjList::Add(riders.back(), 1, 1), 1);
    }
    cGameObj* extra = New();
    EXPECT_EQ(OnMoveObjList::Add(extra, 1, 1), 0) << "the 385th";
    EXPECT_EQ(extra->move.owner, nullptr) << "a refused object is not touched";
    EXPECT_EQ(OnMoveObjList::Add(nullptr, 1, 1), 0);

    cGameObj* first = riders.front();
    EXPECT_EQ(first->move.owner, first);
    // Remove only marks the object as leaving. It keeps its place in the list until Purge, which
    // is why the count is still full below and a new Add can take the leave back.
    OnMoveObjList::Remove(first);
    EXPECT_EQ(first->move.leave, 1);
    EXPECT_EQ(OnMoveObjList::Add(first, 0, 1), 1) << "already listed: accepted even when full";
    EXPECT_EQ(OnMoveObjList::Count(), OnMoveObjList::kCapacity) << "listed once";
    // The second registration changed the position switch from 1 to 0, although the object was not
    // listed anew.
    EXPECT_EQ(first->move.carryPosition, 0);
    EXPECT_EQ(first->move.leave, 0) << "a new registration cancels the leave";

    OnMoveObjList::Remove(riders[1]);
    OnMoveObjList::Purge();
    EXPECT_EQ(OnMoveObjList::Count(), OnMoveObjList::kCapacity - 1);
    EXPECT_EQ(OnMoveObjList::EntryAt(0), first) << "order kept";
    // Purge closes the gap by moving the later entries up, so riders[2] takes the place of
    // riders[1] and the order stays as registered.
    EXPECT_EQ(OnMoveObjList::EntryAt(1), riders[2]);
    EXPECT_EQ(OnMoveObjList::Add(extra, 1, 1), 1) << "room again";

    // A listed object destroyed without a purge leaves no entry.
    riders[3]->Destroy(true);
    // The object is already gone, so TearDown must not see it. The count drops from 384 to 383,
    // because extra had filled the list again.
    std::erase(objects, riders[3]);
    EXPECT_EQ(OnMoveObjList::Count(), OnMoveObjList::kCapacity - 1);
    // Only the addresses are compared; the destroyed object itself is not touched.
    for (int i = 0; i < OnMoveObjList::Count(); ++i)
        ASSERT_NE(OnMoveObjList::EntryAt(i), riders[3]);
}

TEST_F(OnMoveTest, ALiftThatDidNotMoveLeavesItsRidersAlone)
{
    cGameObj* r = Rider(lift, liftMesh, D3DXVECTOR3(1, 0, 1));
    Frame();
    MoveLift(0.5f, 0, 0, 0.2f);
    ASSERT_EQ(r->move.IsMoved(), 1);
    // The collision owner hands the carry to the rider's registered sweeps.
    cColMeshOwner::cCarry carry;
    // The carry can be asked for only in a frame that carried the rider; after the still frame
    // below, the same call returns false.
    ASSERT_TRUE(r->colOwner.GetCarry(&carry));
    EXPECT_EQ(carry.delta, r->move.GetDelta());
    EXPECT_EQ(0, std::memcmp(&carry.current, &r->move.GetCurrentFrame(), sizeof(D3DXMATRIX)));
    EXPECT_EQ(0, std::memcmp(&carry.previousInverse, &r->move.GetPreviousFrameInverse(), sizeof(D3DXMATRIX)));
    const D3DXVECTOR4 before = r->Position();
    // Saved now because the next frame replaces the delta and keeps this value as the previous
    // one.
    const D3DXVECTOR4 lastDelta = r->move.GetDelta();
    Frame();
    EXPECT_FALSE(r->colOwner.GetCarry(&carry)) << "nothing carried this frame";
    EXPECT_EQ(r->move.IsMoved(), 0);
    EXPECT_EQ(r->move.IsCarried(), 0) << "nothing moved: the carry stops early";
    EXPECT_TRUE(IsIdentity(r->move.GetTransform()));
    // At rest the delta is (0, 0, 0, 1). A delta from a real carry has w = 0, as the difference of
    // two points.
    EXPECT_EQ(r->move.GetDelta(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(r->move.previousDelta, lastDelta) << "last frame's delta moved to the previous one";
    EXPECT_EQ(r->Position(), before);
}

TEST_F(OnMoveTest, TinyMovesAreNotCarriedButTheTurnIs)
{
    // The rider stands on the lift's own axis, so the turn does not shift it, and the step of
    // 0.0005 is all that could move it.
    cGameObj* r = Rider(lift, liftMesh, D3DXVECTOR3(0, 0, 0));
    Frame();
    // A turn about the rider's own point and a step of 0.0005.
    MoveLift(0.0005f, 0, 0, 0.1f);
    EXPECT_EQ(r->Position(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(r->move.GetDelta(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(r->move.IsMoved(), 0);
    // Carried and moved are separate answers: the rider took part in the carry and got its
    // rotation, but its position did not change.
    EXPECT_EQ(r->move.IsCarried(), 1);
    EXPECT_NEAR(r->RotationMatrix()._11, std::cos(0.1f), 1e-6f) << "the rotation is carried";
    EXPECT_EQ(r->RotationMatrix()._41, 0.0f) << "without a translation";

    // The yaw stays at 0.1, so this is a plain step of 0.0015 - 0.0005 = 0.001. The rider ends at
    // 0.001 and not at 0.0015: the small step skipped before is not made up later.
    MoveLift(0.0015f, 0, 0, 0.1f);
    EXPECT_EQ(r->move.IsMoved(), 1) << "0.001 is beyond the threshold";
    EXPECT_NEAR(r->Position().x, 0.001f, 1e-6f);
    EXPECT_NEAR(r->move.GetDelta().x, 0.001f, 1e-6f);
    EXPECT_EQ(r->move.GetDelta().w, 0.0f) << "the delta's w is a difference too";
}

TEST_F(OnMoveTest, AirborneRidersFollowOnlyWhatTheMeshFlagsCarry)
{
    // The ground value 1 stands for a rider on the mesh, 0 for one in the air. On the ground both
    // parts are carried with no mesh flag set; in the air 0x20 lets the position through, 0x40 the
    // rotation, and 0x60 both.
    struct Case {
        std::uint32_t ground;
        std::uint32_t meshFlags;
        bool position;
        bool rotation;
    } cases[] = {
        {1, 0, true, true},    {0, 0, false, false},  {0, 0x20, true, false},
        {0, 0x40, false, true}, {0, 0x60, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground << " flags " << c.meshFlags);
        // The two flags of the previous case are taken off first, or they would add to those of
        // this one.
        liftMesh->ClearFlags(0x60);
        liftMesh->SetFlags(c.meshFlags);
        lift->Position() = D3DXVECTOR4(0, 0, 0, 1);
        lift->Angles().y = 0;
        // Stores the home pose as the previous one, so that the move below is a full step of 1 and
        // a turn of 0.5 in each case.
        Frame();
        cGameObj* r = Rider(lift, liftMesh, D3DXVECTOR3(1, 0.5f, 1));
        r->groundFlag = c.ground;
        // Copied, not referenced: MoveLift overwrites the lift's world matrix, and the expected
        // position needs the old one.
        const D3DXMATRIX before = lift->Root().world;
        MoveLift(1, 0, 0, 0.5f);
        const D3DXVECTOR3 carried = Through(D3DXVECTOR3(1, 0.5f, 1), Between(before, lift->Root().world));
        ExpectNear(Xyz(r->Position()), c.position ? carried : D3DXVECTOR3(1, 0.5f, 1), "position");
        EXPECT_EQ(r->move.IsMoved(), c.position ? 1 : 0);
        EXPECT_EQ(IsIdentity(r->RotationMatrix()), !c.rotation);
        // The flag is 1 even in the case where neither position nor rotation is applied. It tells
        // that the carry ran for this rider, not that anything changed.
        EXPECT_EQ(r->move.IsCarried(), 1);
        OnMoveObjList::Remove(r);
    }
    // Flag 0x10: the mesh carries nothing.
    liftMesh->SetFlags(OnMoveObjList::kMeshNoCarry);
    cGameObj* r = Rider(lift, liftMesh, D3DXVECTOR3(1, 0, 1));
    MoveLift(2, 0, 0, 0.5f);
    EXPECT_EQ(r->Position(), D3DXVECTOR4(1, 0, 1, 1));
    // With the no-carry flag the rider is passed over before the carry, so the flag is 0 here,
    // unlike in the cases above.
    EXPECT_EQ(r->move.IsCarried(), 0);
}

TEST_F(OnMoveTest, AttachedStoppedSuspendedAndRetiredRidersAreNotCarried)
{
    cGameObj* parent = New();
    cGameObj* attached = Rider(lift, liftMesh, D3DXVECTOR3(1, 0, 1));
    // The attached rider stays registered and keeps its ground mesh; being attached to a bone is
    // enough to leave it out.
    ASSERT_EQ(attached->AttachToBone(parent, -1), 1);
    cGameObj* suspended = Rider(lift, liftMesh, D3DXVECTOR3(1, 0, 1));
    cGameObj* free = Rider(lift, liftMesh, D3DXVECTOR3(1, 0, 1));
    Frame();
    OnMoveObjList::Suspend(suspended);
    EXPECT_EQ(suspended->move.carrySuspended, 1);

    // The player's carry stop and a script in control stop everything.
    gPlayerRecord.carryStop = 1;
    MoveLift(1, 0, 0, 0);
    EXPECT_EQ(free->Position(), D3DXVECTOR4(1, 0, 1, 1));
    gPlayerRecord.carryStop = 0;
    GameFlags::SetBits(2, 0x20000000);
    MoveLift(2, 0, 0, 0);
    EXPECT_EQ(free->Position(), D3DXVECTOR4(1, 0, 1, 1));
    GameFlags::ClearBits(2, 0x20000000);

    MoveLift(3, 0, 0, 0);
    // The lift went from 2 to 3, so the rider goes from 1 to 2. The two steps made during the
    // stops are lost, because the previous pose is saved in each frame, carried or not.
    EXPECT_NEAR(free->Position().x, 2.0f, 1e-6f) << "moved by the last step only";
    EXPECT_EQ(attached->Position(), D3DXVECTOR4(1, 0, 1, 1));
    EXPECT_EQ(attached->move.IsCarried(), 0);
    EXPECT_EQ(suspended->Position(), D3DXVECTOR4(1, 0, 1, 1));
    OnMoveObjList::Resume(suspended);
    MoveLift(4, 0, 0, 0);
    // After Resume the suspended rider gets only the step from 3 to 4 and ends at 2, while the
    // free one has reached 3.
    EXPECT_NEAR(suspended->Position().x, 2.0f, 1e-6f);

    // Retired: listed and left alone until the purge, which clears it.
    free->Retire();
    // The phases are called one by one, without BeginFrame. The lift is moved one more step to 5,
    // which a rider still being carried would follow to x = 4.
    lift->Position().x = 5;
    lift->UpdateMatrices();
    OnMoveObjList::RefreshGrounds();
    ColMeshManager::UpdateAll();
    OnMoveObjList::Carry();
    EXPECT_NEAR(free->Position().x, 3.0f, 1e-6f) << "no carry after retiring";
    EXPECT_EQ(free->move.IsMoved(), 1) << "the record waits for the purge";
    // The three are the attached, the suspended and the retired rider; retiring alone does not
    // shorten the list.
    EXPECT_EQ(OnMoveObjList::Count(), 3);
    OnMoveObjList::Purge();
    EXPECT_EQ(OnMoveObjList::Count(), 2);
    EXPECT_EQ(free->move.IsMoved(), 0);
    EXPECT_EQ(free->move.GetDelta(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_TRUE(IsIdentity(free->move.GetTransform()));
}

TEST_F(OnMoveTest, RidersAreCountedByTheirMesh)
{
    cGameObj* other = New();
    cHitScr* otherMesh = Bind(other, FloorBlock());
    cGameObj* a = Rider(lift, liftMesh, D3DXVECTOR3(0, 0, 0));
    cGameObj* b = Rider(other, otherMesh, D3DXVECTOR3(0, 0, 0));
    cGameObj* c = Rider(lift, liftMesh, D3DXVECTOR3(0, 0, 0));
    // Neither of these two is counted: one is off the ground, the other disabled, though both name
    // the lift's mesh and are listed.
    Rider(lift, liftMesh, D3DXVECTOR3(0, 0, 0))->groundFlag = 0;
    Rider(lift, liftMesh, D3DXVECTOR3(0, 0, 0))->Disable();
    EXPECT_EQ(OnMoveObjList::CountOnMesh(liftMesh), 2);
    EXPECT_EQ(OnMoveObjList::GetOnMesh(liftMesh, 0), a);
    // The index counts only the riders on the given mesh. Index 1 gives c, although b was
    // registered between a and c, and an index past the last match gives null.
    EXPECT_EQ(OnMoveObjList::GetOnMesh(liftMesh, 1), c);
    EXPECT_EQ(OnMoveObjList::GetOnMesh(liftMesh, 2), nullptr);
    EXPECT_EQ(OnMoveObjList::GetOnMesh(otherMesh, 0), b);
    EXPECT_EQ(OnMoveObjList::CountOnMesh(nullptr), 0);
}

TEST_F(OnMoveTest, ARiderFollowsATurningLiftThroughTheObjectFrame)
{
    objtest::InstallProbeRows();
    // Both objects come from ObjManager, since its UpdateFrame drives the objects it made itself
    // and not those from New.
    cObj* created = ObjManager::Create(objtest::kProbeBase + 1, nullptr, 1);
    cObj* createdRider = ObjManager::Create(objtest::kProbeBase + 2, nullptr, 2);
    ASSERT_TRUE(created != nullptr && createdRider != nullptr);
    auto* carrier = objtest::Probe(created);
    auto* rider = objtest::Probe(createdRider);
    cHitScr* mesh = Bind(carrier, FloorBlock());
    ASSERT_NE(mesh, nullptr);
    int frame = 0;
    // The script reads the loop counter by reference, so the carrier must not be updated after
    // this test has returned. It acts in the update phase alone; acting in each phase would set
    // the pose at the wrong time.
    carrier->script = [&frame](objtest::cProbeObj& o, int phase) {
        if (phase != objtest::kUpdate)
            return;
        const float t = static_cast<float>(frame);
        o.Position() = D3DXVECTOR4(std::sin(t * 0.05f) * 3.0f, t * 0.01f, t * 0.02f, 1.0f);
        o.Angles().y = t * 0.03f;
    };
    const D3DXVECTOR3 start(1.5f, 0.0f, -1.0f);
    rider->Position() = D3DXVECTOR4(start, 1.0f);
    rider->SetGroundMesh(carrier, mesh);
    rider->groundFace = 1;
    ASSERT_EQ(OnMoveObjList::Add(rider, 1, 1), 1);
    // A copy of the pose before the first move; the expected position of each frame is measured
    // from here.
    const D3DXMATRIX bind = carrier->Root().world;
    for (frame = 1; frame <= 100; ++frame) {
        ObjManager::UpdateFrame();
        // The expected position goes from the bind pose straight to the current one, while the
        // rider got there in single steps. Rounding errors that pile up over 100 frames must
        // therefore stay below 1e-4.
        ExpectNear(Xyz(rider->Position()), Through(start, Between(bind, carrier->Root().world)), "rider", frame);
        // Stops at the first bad frame, so that one fault does not repeat its messages up to 100
        // times.
        if (HasFailure())
            break;
    }
    EXPECT_NEAR(rider->RotationMatrix()._11, std::cos(100 * 0.03f), kTolerance) << "turned with the lift";
    rider->Retire();
    carrier->Retire();
    ColMeshManager::Prune();
    ObjManager::UpdateFrame();
    EXPECT_EQ(OnMoveObjList::Count(), 0);
    ObjFactorySetExtraRows(nullptr, 0);
}

TEST_F(OnMoveTest, ARiderFollowsItsTriangleOfADeformingMesh)
{
    const fixtures::WtbWriter bank = model_test::TextureBank({0});
    const fixtures::WmbImage wmb = fixtures::WriteWmb(TwoBoneModel());
    const Bytes pack = fixtures::BuildDat({{"em0000", "wmb", wmb.bytes, false}, {"em0000", "wtb", bank.bytes, false}});
    cGameObj* carrier = New();
    carrier->objId = 0x20000;
    // The carrier builds its model from this pack in Init, so the pack, the id and the build
    // context have to be set before that call.
    carrier->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    carrier->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(carrier->Init(), 1);
    ASSERT_EQ(carrier->GetBoneCount(), 2);
    // Init has added the bones, and their world matrices are brought up to date before the mesh is
    // bound to them.
    carrier->UpdateMatrices();
    cHitScr* mesh = Bind(carrier, SkinnedFloor());
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->IsSkinned());
    D3DXVECTOR3 corners[3];
    ASSERT_TRUE(mesh->GetWorldFaceVertices(0, corners));
    // The start is the centre of face 0, shifted by 0.1 in x and raised by 0.3. Off the centre and
    // off the surface, a wrong rotation shows up as a wrong position.
    const D3DXVECTOR3 start = (corners[0] + corners[1] + corners[2]) * (1.0f / 3.0f) + D3DXVECTOR3(0.1f, 0.3f, 0.0f);
    cGameObj* rider = Rider(carrier, mesh, start);
    D3DXVECTOR3 otherBefore[3];
    ASSERT_TRUE(mesh->GetWorldFaceVertices(2, otherBefore));

    cModelNode* boneA = carrier->GetBone(0);
    cModelNode* boneB = carrier->GetBone(1);
    const D3DXMATRIX bind = boneA->world;
    for (int frame = 1; frame <= 100; ++frame) {
        const float t = static_cast<float>(frame);
        Frame(carrier, [&] {
            // The two bones move in different ways. A rider that took its motion from bone 1 or
            // from the carrier's root would leave the expected path in the first frames.
            boneA->translation = D3DXVECTOR4(t * 0.02f, std::sin(t * 0.1f) * 0.5f, 0.0f, 1.0f);
            boneA->rotation = D3DXVECTOR4(0.0f, t * 0.02f, std::sin(t * 0.07f) * 0.3f, 1.0f);
            boneB->translation = D3DXVECTOR4(3.0f, -t * 0.01f, t * 0.03f, 1.0f);
        });
        ExpectNear(Xyz(rider->Position()), Through(start, Between(bind, boneA->world)), "rider", frame);
        ASSERT_EQ(rider->move.IsMoved(), 1);
        if (HasFailure())
            break;
    }
    D3DXVECTOR3 otherAfter[3];
    ASSERT_TRUE(mesh->GetWorldFaceVertices(2, otherAfter));
    // Face 2 belongs to bone 1, which has moved to z = 100 * 0.03 = 3 without turning, so its
    // corners moved by about 3. This rules out a mesh that stayed rigid while the rider test
    // passed.
    EXPECT_GT(std::fabs(otherAfter[0].z - otherBefore[0].z), 1.0f) << "the mesh deformed";
}

} // namespace

// A standing object with no ground mesh loses its ground at the refresh
// while collision meshes exist; without any it stands on the plane y = 0,
// which the refresh leaves alone.
TEST_F(OnMoveTest, TheRefreshKeepsThePlaneGroundOnlyWithoutCollisionMeshes)
{
    cGameObj* standing = New();
    standing->groundFlag = 1;
    ASSERT_EQ(OnMoveObjList::Add(standing, 1, 1), 1);
    // The lift's mesh from SetUp is bound at this point, so the manager is not empty even though
    // this object has no mesh of its own.
    OnMoveObjList::RefreshGrounds();
    EXPECT_EQ(standing->groundFlag, 0) << "meshes exist: no mesh under it";

    ColMeshManager::Shutdown();
    ASSERT_EQ(ColMeshManager::GetCount(), 0);
    // Set again because the first refresh cleared it; otherwise the second check would have
    // nothing to keep.
    standing->groundFlag = 1;
    OnMoveObjList::RefreshGrounds();
    EXPECT_EQ(standing->groundFlag, 1) << "on the plane";
    // Started again so that TearDown finds a running manager to shut down.
    ASSERT_EQ(ColMeshManager::Startup(&env.heap), 1);
}
