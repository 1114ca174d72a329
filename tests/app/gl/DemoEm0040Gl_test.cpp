// The em0040's set of the weapon families room on GL: once it is made its
// hand weapons, held from the start and each alone, show their red and
// blue boxes round its bones 16 and 23; then,
// held a unit and a half before the camera's eye, it and its weapons are
// drawn at alpha 0.3.

#include "DemoGameGl.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "demodata/DemoEm0040.h"
#include "enemy/em0040.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <algorithm>
#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0040_gl {

using demodata::cPicture;

constexpr int kFrameLimit = 900;
constexpr int kAround = 30;
constexpr int kMinWeaponPixels = 20;
constexpr int kHandBoneA = 16, kHandBoneB = 23;
constexpr float kBeforeEye = 1.5f;
constexpr int kFadeFrames = 12;
constexpr std::uint32_t kSecondPiece = 0x30127;

// A hand weapon's box: red (weapon A) or blue (weapon B), lit or shaded.
bool IsWeaponPixel(int r, int g, int b)
{
    return (r > 40 && r > 2 * g && r > 2 * b) || (b > 40 && b > 2 * r && b > 2 * g);
}

class DemoEm0040Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0040Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    // The set's em0040 (the pair carrier of the room holds no hand weapons).
    static em0040* Enemy()
    {
        for (int i = 0; i < 8; ++i) {
            auto* e = dynamic_cast<em0040*>(ObjManager::FindByIdIndex(em0040::kFirstId, i));
            if (e != nullptr && (e->spawnWordC & em0040::kNoWeapons) == 0)
                return e;
        }
        return nullptr;
    }
    // The summed green over red of the patch round the point: the body's
    // boxes.
    int GreenAround(const cPicture& p, const D3DXVECTOR3& at) const
    {
        float x = 0, y = 0;
        if (!Project(p, at, &x, &y))
            return -1;
        const int r = Scaled(kAround);
        int sum = 0;
        for (int py = std::max(0, static_cast<int>(y) - r); py < std::min(p.height, static_cast<int>(y) + r); ++py)
            for (int px = std::max(0, static_cast<int>(x) - r); px < std::min(p.width, static_cast<int>(x) + r); ++px) {
                const std::uint32_t c = p.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(p.width) +
                                                 static_cast<std::size_t>(px)];
                const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF);
                sum += std::max(0, green - red);
            }
        return sum;
    }
    // Moves the enemy so that its bone 0 lies so far before the eye of the
    // current camera, along its view.
    static void HoldBeforeEye(em0040& e, float distance)
    {
        const cCameraBase* camera = CameraManager::GetCurrentCamera();
        if (camera == nullptr)
            return;
        const D3DXVECTOR4 eye = camera->View().GetEye(), at = camera->View().GetTarget();
        D3DXVECTOR3 view(at.x - eye.x, at.y - eye.y, at.z - eye.z);
        D3DXVec3Normalize(&view, &view);
        const D3DXVECTOR3 bone = BoneAt(e, 0);
        const D3DXVECTOR3 want(eye.x + view.x * distance, eye.y + view.y * distance, eye.z + view.z * distance);
        D3DXVECTOR4& p = e.Position();
        p.x += want.x - bone.x;
        p.y += want.y - bone.y;
        p.z += want.z - bone.z;
        e.UpdateMatrices();
    }
};

TEST_F(DemoEm0040Gl, ItsHandWeaponsShowAtTheirBonesAndItFadesBeforeTheEye)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0040SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0040* e = nullptr;
    int atA = 0, atB = 0;
    for (; frame < kFrameLimit; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        e = Enemy();
        if (e == nullptr || em0040::LiveObject(e->weaponA) == nullptr || em0040::LiveObject(e->weaponB) == nullptr)
            continue;
        const cPicture p = Presented();
        atA = PixelsAround(p, BoneAt(*e, kHandBoneA), kAround, IsWeaponPixel);
        atB = PixelsAround(p, BoneAt(*e, kHandBoneB), kAround, IsWeaponPixel);
        if (atA >= ScaledCount(kMinWeaponPixels) && atB >= ScaledCount(kMinWeaponPixels))
            break;
    }
    ASSERT_NE(e, nullptr) << "no em0040 by frame " << frame;
    // Its pieces held from the start, each alone: weapon B and its glow
    // copy the only wp0127 of the room (its set alone is armed).
    for (cObjRef* slot : {&e->weaponA, &e->weaponB, &e->weaponGlowA, &e->weaponGlowB}) {
        const cGameObj* w = em0040::LiveObject(*slot);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->action, cEnemyWeapon::kHeldByEnemy) << std::hex << w->objId;
        EXPECT_EQ(w->GetAttachParent(), e);
    }
    int secondPieces = 0;
    for (int i = 0; i < 16; ++i)
        if (const cObj* w = ObjManager::FindByIdIndex(kSecondPiece, i); w != nullptr && !w->IsRetired())
            ++secondPieces;
    EXPECT_EQ(secondPieces, 2);
    std::printf("em0040 weapons by frame %d: %d pixels at bone 16, %d at bone 23\n", frame, atA, atB);
    EXPECT_GE(atA, ScaledCount(kMinWeaponPixels));
    EXPECT_GE(atB, ScaledCount(kMinWeaponPixels));

    // Before the eye: down by a tenth a frame to 0.3, in the snapshots its
    // meshes and its weapons' are drawn from. (The demo figures' shaders
    // take no material colour: the picture does not show the alpha.)
    for (int i = 0; i < kFadeFrames; ++i) {
        HoldBeforeEye(*e, kBeforeEye);
        ASSERT_TRUE(PlayTo(1, ++frame));
    }
    const int green = GreenAround(Presented(), BoneAt(*e, 0));
    std::printf("em0040 before the eye: alpha %.2f, green %d round bone 0\n", static_cast<double>(e->alpha), green);
    EXPECT_NEAR(e->alpha, 0.3f, 1e-4f);
    EXPECT_GT(green, 0) << "drawn before the eye";
    for (cGameObj* o : {static_cast<cGameObj*>(e), em0040::LiveObject(e->weaponA), em0040::LiveObject(e->weaponB)}) {
        ASSERT_NE(o, nullptr);
        int drawn = 0;
        for (int m = 0; m < o->GetMeshCount(); ++m)
            if (const cModelMesh* mesh = o->GetMesh(m); mesh != nullptr && mesh->FrameSnapshot() != nullptr) {
                ++drawn;
                EXPECT_NEAR(mesh->FrameSnapshot()->colour[3], 0.3f, 1e-4f) << std::hex << o->objId << " " << m;
            }
        EXPECT_GT(drawn, 0) << std::hex << o->objId;
    }
}

} // namespace em0040_gl
