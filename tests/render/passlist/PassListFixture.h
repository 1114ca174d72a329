/*
 * Lets a test run whole frames of OTGManager and read back what happened. PassListTest hands the
 * manager a cTestDevice and a table of callbacks; EnterAndDraw puts items into numbered tables,
 * flips and draws. The manager then calls the device, which binds targets and notes its quads and
 * copies as text, the callbacks, which write to the log that ServiceLog() points at, and the
 * items, which append a cSeen. The manager and that pointer are shared by the whole process, so
 * SetUp and TearDown attach and detach them around each test.
 */
#pragma once
// The pass list on the reference backend: a pass device over small targets
// made here (each surface named after its target for the backend's log),
// services that record what the passes ask, and draw items that record the
// state they were drawn in.

#include "hw/app/GameFlags.h"
#include "hw/graphic/GraphicFixture.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/cDrawItem.h"
#include "hw/graphic/cTargetTexture.h"
#include "hw/memory/HwHeapOs.h"
#include "render/FrameTargets.h"
#include "render/OTGManager.h"
#include "render/cPassRequests.h"
#include "render/cRenderPassDevice.h"
#include "render/cRenderPassServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace passlist_test {

constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Names the top level surface, because the backend's log speaks of surfaces and not of textures. A
// null texture is passed over. The cast needs a 2D texture, so a cube has to be named face by
// face.
inline void NameTexture(IDirect3DBaseTexture9* base, const std::string& name)
{
    auto* texture = static_cast<IDirect3DTexture9*>(base);
    IDirect3DSurface9* surface = nullptr;
    if (texture != nullptr && SUCCEEDED(texture->GetSurfaceLevel(0, &surface))) {
        surface->SetDebugName(name.c_str());
        // GetSurfaceLevel added a reference, which is given back here.
        surface->Release();
    }
}

// The A8R8G8B8 pixel (0, 0) of a texture's top level.
inline std::uint32_t Pixel0(IDirect3DBaseTexture9* base)
{
    auto* texture = static_cast<IDirect3DTexture9*>(base);
    IDirect3DSurface9* surface = nullptr;
    // A missing texture reads as 0, the same value as a transparent black pixel.
    if (texture == nullptr || FAILED(texture->GetSurfaceLevel(0, &surface)))
        return 0;
    std::uint32_t value = 0;
    std::memcpy(&value, surface->Bits(), sizeof(value));
    surface->Release();
    return value;
}

// A pass device that binds and clears real targets but replaces the shader draws and screen copies
// with lines in `calls`. The pixels of a target therefore come from clears and from the items
// themselves, while quads and copies are checked by their text.
class cTestDevice final : public cRenderPassDevice {
public:
    static constexpr int kLayers = 16;
    static constexpr int kCubes = 16;

    cTestDevice()
    {
        Make(scene, "scene", kWidth, kHeight);
        Make(sceneDepth, "sceneDepth", kWidth, kHeight);
        Make(auxDepth, "auxDepth", kWidth, kHeight);
        Make(sourceDepth, "sourceDepth", kWidth, kHeight);
        Make(screenCopyA, "screenCopyA", kWidth, kHeight);
        Make(screenCopy, "screenCopy", kWidth, kHeight);
        Make(prevScreen, "prevScreen", kWidth, kHeight);
        Make(tone, "tone", 8, 8);
        Make(source, "source", kWidth, kHeight);
        Make(sceneInfo, "sceneInfo", kWidth, kHeight);
        Make(ssao, "ssao", kWidth, kHeight);
        for (int i = 0; i < kLayers; ++i) {
            Make(layers[i], "layer" + std::to_string(i), 16, 16);
            Make(layerFloats[i], "layerFloat" + std::to_string(i), 16, 16);
        }
        // Each mirror halves the one before: mirror 0 is 64 x 32, mirror 1 is 32 x 16.
        for (int i = 0; i < cMirrorRequest::kSizes; ++i)
            Make(mirrors[i], "mirror" + std::to_string(i), kWidth >> i, kHeight >> i);
        for (int c = 0; c < kCubes; ++c) {
            // EXPECT and not ASSERT, since ASSERT returns from the function and a constructor does
            // not allow that.
            EXPECT_EQ(cubes[c].Create(0, 8, 8), 1);
            // A cube gets two kinds of name. The backend's log knows a face surface as "cube4.3",
            // while Bound() looks up the address of the whole cube and answers "cube4".
            names[&cubes[c]] = "cube" + std::to_string(c);
            for (int f = 0; f < 6; ++f)
                NameTexture(cubes[c].Face(f).GetTexture(0), "cube" + std::to_string(c) + "." + std::to_string(f));
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(readback[i].Create(8, 8, Hw::cLockableTexture::kTypeSystem), 1);
            NameTexture(readback[i].view.GetTexture(0), "readback" + std::to_string(i));
        }
        // Named but not created: the afterimage creates this target when it starts, and the name
        // has to be known by then.
        names[&prevScreenAlt] = "prevScreenAlt";
    }
    ~cTestDevice() override
    {
        // prevScreenAlt is in the list because a test that started the afterimage may leave it
        // created.
        for (auto* t : {&scene, &sceneDepth, &auxDepth, &sourceDepth, &screenCopyA, &screenCopy, &prevScreen,
                        &prevScreenAlt, &tone, &source, &sceneInfo, &ssao})
            t->ReleaseAll();
        for (int i = 0; i < kLayers; ++i) {
            layers[i].ReleaseAll();
            layerFloats[i].ReleaseAll();
        }
        for (auto& m : mirrors)
            m.ReleaseAll();
        for (auto& c : cubes)
            c.ReleaseAll();
        for (auto& r : readback)
            r.Release();
    }

    // Null stands for the back buffer, and an address that was never registered gives "?" so that
    // a wrong target shows up in a comparison instead of ending the test.
    std::string Name(const void* target) const
    {
        if (target == nullptr)
            return "back buffer";
        const auto it = names.find(target);
        return it != names.end() ? it->second : "?";
    }
    std::string Bound() const { return Name(Hw::GetCurrentTarget()); }

    cTargetTexture* Target(ePassTarget target, int index) override
    {
        switch (target) {
        case ePassTarget::kScene:
        // This device has no separate resolve target, so the scene texture is the scene target
        // itself and both show as "scene" in the records.
        case ePassTarget::kSceneTexture:
            return &scene;
        case ePassTarget::kSceneDepth:
            return &sceneDepth;
        case ePassTarget::kAuxDepth:
            return &auxDepth;
        case ePassTarget::kSourceDepth:
            return &sourceDepth;
        case ePassTarget::kScreenCopyA:
            return &screenCopyA;
        case ePassTarget::kScreenCopy:
            return &screenCopy;
        case ePassTarget::kPrevScreen:
            return &prevScreen;
        case ePassTarget::kPrevScreenAlt:
            return &prevScreenAlt;
        case ePassTarget::kTone:
            return &tone;
        case ePassTarget::kSource:
            return &source;
        case ePassTarget::kSceneInfo:
            return &sceneInfo;
        case ePassTarget::kSsao:
            return &ssao;
        case ePassTarget::kLayer:
            // An index outside the array gives null, as with the real device. The single targets
            // above ignore the index.
            return index >= 0 && index < kLayers ? &layers[index] : nullptr;
        case ePassTarget::kLayerFloat:
            return index >= 0 && index < kLayers ? &layerFloats[index] : nullptr;
        case ePassTarget::kMirror:
            return index >= 0 && index < cMirrorRequest::kSizes ? &mirrors[index] : nullptr;
        }
        return nullptr;
    }
    cCubeTargetTexture* CubeTarget(int cube) override { return cube >= 0 && cube < kCubes ? &cubes[cube] : nullptr; }
    Hw::cLockableTexture* ToneReadback(int slot) override { return slot >= 0 && slot < 4 ? &readback[slot] : nullptr; }
    int FrameWidth() const override { return kWidth; }
    int FrameHeight() const override { return kHeight; }
    int SsaoLevel() const override { return ssaoLevel; }

    void SetRenderTargetAndSize(cTargetTexture* target) override { Hw::SetRenderTarget(target); }
    void SetBackBufferAndSize() override { Hw::SetBackBufferTarget(); }
    void ClearTarget() override
    {
        // Alpha writing is switched on for the clear and then put back, so the setting that the
        // pass made before still holds after it.
        const int alpha = Hw::GetAlphaWrite();
        Hw::SetAlphaWrite(1);
        Hw::Clear(clearColour, 1.0f, 0, 7);
        Hw::SetAlphaWrite(alpha);
    }
    // 6 lacks the lowest bit, the one DrawFilterQuad passes alone for its colour clear, so the
    // colour of the target stays as it was.
    void ClearDepthOnly() override { Hw::Clear(clearColour, 1.0f, 0, 6); }
    bool ClearColourIsZero() const override { return clearColour == 0; }
    void MatrixOrtho1280x720(D3DXMATRIX* out, float zn, float zf) override
    {
        // Bottom is 720 and top is 0, so y runs downwards and (0, 0) is the upper left corner,
        // whatever the size of the target.
        D3DXMatrixOrthoOffCenterLH(out, 0.0f, 1280.0f, 720.0f, 0.0f, zn, zf);
    }

    void SelectView(int set) override
    {
        views.push_back(set);
        selected = set;
    }
    // Stores the view selected last, so `uploads` shows which view was in force at each upload. It
    // holds -1 if nothing was selected before.
    void UploadView() override { uploads.push_back(selected); }
    void GetViewProjection(D3DXMATRIX* out) override { D3DXMatrixIdentity(out); }
    void SetShadowParam(float) override {}
    void SetShadowStrength(float) override {}
    void SetSimpleShaderMatrices(const D3DXMATRIX&, const D3DXMATRIX&) override {}

    bool QuadsReady() const override { return quadsReady; }
    void DrawTextureQuad(const cTargetTexture* from, const cPassQuad& quad, int blend, int alphaWrite) override
    {
        Quad("texture", from, quad, blend, alphaWrite);
    }
    void DrawFilterQuad(int kind, const cTargetTexture* from, const cPassQuad& quad, int blend) override
    {
        Quad("filter" + std::to_string(kind), from, quad, blend, 1);
        // Stands for the shader's output: the tone value in the 1 x 1 pixel.
        Hw::Clear(toneColour, 1.0f, 0, 1);
    }
    void DrawCopyQuadNoAlpha(const cTargetTexture* from, const cPassQuad& quad, int blend, int alphaWrite) override
    {
        Quad("copy-no-alpha", from, quad, blend, alphaWrite);
    }
    // Records the face, the rate, the bound target and the width; the two texture banks are not
    // recorded. to_string writes six decimals, so a rate of 0.25 appears as "rate0.250000".
    void DrawCubeBlendQuad(cTextureBank*, int, cTextureBank*, int, int face, float rate,
                           const cPassQuad& quad) override
    {
        calls.push_back("cube-blend face" + std::to_string(face) + " rate" + std::to_string(rate) + " -> " +
                        Bound() + " " + std::to_string(static_cast<int>(quad.width)));
    }
    // This call carries neither blend nor alpha write, so zeros fill those two places in the text.
    void DrawSsaoQuad(const cTargetTexture* from, const cPassQuad& quad) override { Quad("ssao", from, quad, 0, 0); }
    void DrawMotionBlur(const cTargetTexture* from, const cPassQuad& quad, int blend, int alphaWrite) override
    {
        Quad("blur", from, quad, blend, alphaWrite);
    }
    void DrawMotionBlurVariant(const cTargetTexture* from, const cPassQuad& quad, int blend, int alphaWrite) override
    {
        Quad("blur-variant", from, quad, blend, alphaWrite);
    }
    // Copies no pixels. The source is whatever target is bound at the moment of the call, which is
    // how a test tells a copy of the scene from a copy of the back buffer.
    void CopyScreenToTarget(cTargetTexture* target, int restore) override
    {
        calls.push_back("copy " + Bound() + " -> " + Name(target) + " restore" + std::to_string(restore));
    }
    void ResetCopyProjection() override {}

    // Calls that start with `prefix`.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // rfind with position 0 can match at the start alone. A prefix also takes in longer names:
        // "blur" finds "blur-variant" too, and "copy scene -> prevScreen" finds copies to
        // prevScreenAlt.
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    cTargetTexture scene, sceneDepth, auxDepth, sourceDepth, screenCopyA, screenCopy, prevScreen, prevScreenAlt, tone,
        source, sceneInfo, ssao;
    cTargetTexture layers[kLayers], layerFloats[kLayers], mirrors[cMirrorRequest::kSizes];
    cCubeTargetTexture cubes[kCubes];
    Hw::cLockableTexture readback[4];
    // Keyed by the address of a target, so entries hold only while the device stays where it was
    // built.
    std::map<const void*, std::string> names;
    std::vector<std::string> calls;
    std::vector<int> views, uploads;
    int selected = -1;
    int ssaoLevel = 0;
    bool quadsReady = true;
    D3DCOLOR clearColour = 0xFF000000;
    D3DCOLOR toneColour = 0xFF000000;

private:
    void Make(cTargetTexture& t, const std::string& name, int w, int h)
    {
        EXPECT_EQ(t.Create(w, h, 0, 0, 0, 0), 1) << name;
        names[&t] = name;
        NameTexture(t.GetTexture(0), name);
    }
    // Writes one line for a quad, such as "texture scene -> back buffer 64x32 blend0 alpha1". The
    // target is the one bound now, so a pass has to bind before it draws. Sizes lose their
    // fraction.
    void Quad(const std::string& kind, const cTargetTexture* from, const cPassQuad& quad, int blend, int alphaWrite)
    {
        calls.push_back(kind + " " + Name(from) + " -> " + Bound() + " " + std::to_string(static_cast<int>(quad.width)) +
                        "x" + std::to_string(static_cast<int>(quad.height)) + " blend" + std::to_string(blend) +
                        " alpha" + std::to_string(alphaWrite));
    }
};

// What the passes asked of the services.
struct cServiceLog {
    int filterDrawMode = 0;
    float gammaOffset = 0.0f;
    // -1 until the eye adaptation callback is called.
    float adaptedLum = -1.0f;
    int shadowActive = 0;
    std::vector<std::string> calls;
    cMirrorRequest mirror;
    cCubeMapRequest cubes[kCubeMapGroups];
};

// The callbacks capture nothing, so they reach the current test's log through this pointer. They
// use it unchecked, which makes them valid only between SetUp and TearDown.
inline cServiceLog*& ServiceLog()
{
    static cServiceLog* log = nullptr;
    return log;
}

// Holds the callbacks most tests need. A test that wants more, such as effect layers or a source
// request, takes this table, sets the further members and hands it to the manager again.
inline cRenderPassServices TestServices()
{
    cRenderPassServices s;
    s.setFilterDrawMode = [](int mode) { ServiceLog()->filterDrawMode = mode; };
    s.gammaOffset = [] { return ServiceLog()->gammaOffset; };
    // Fixed at a half, so a luminance that was scaled can be told from one that was not.
    s.oldestHdrScale = [] { return 0.5f; };
    s.eyeAdaptation = [](float lum) { ServiceLog()->adaptedLum = lum; };
    s.isShadowActive = [] { return ServiceLog()->shadowActive; };
    s.beginShadow = [] { ServiceLog()->calls.push_back("begin shadow"); };
    s.endShadow = [] { ServiceLog()->calls.push_back("end shadow"); };
    s.mirrorRequest = []() -> const cMirrorRequest* { return &ServiceLog()->mirror; };
    // Returned without const because the cube pass clears the request bit in the test's own data.
    s.cubeMapRequests = []() -> cCubeMapRequest* { return ServiceLog()->cubes; };
    s.flipEffectDrawWork = [] { ServiceLog()->calls.push_back("flip effects"); };
    s.flipLayoutDrawWork = [] { ServiceLog()->calls.push_back("flip layouts"); };
    return s;
}

// The state one draw of an item saw.
struct cSeen {
    int id;
    std::string target;
    int drawMode;
    int depthPass;
    int zPrepass;
    int mirrorClip;
};

// Keeps bare pointers to the record list and the device, so both have to outlive the item. The id
// is the test's own label and need not be the table number.
class cPassItem : public cDrawItem {
public:
    cPassItem(std::vector<cSeen>* seen, const cTestDevice* device, int id) : seen_(seen), device_(device), id_(id) {}
    void Draw() override
    {
        // The flags are read while the item draws, since the passes change them during the frame
        // and they no longer tell the same afterwards.
        const cFramePassWords& words = FramePassWords();
        seen_->push_back({id_, device_->Bound(), ServiceLog()->filterDrawMode, OTGManager::PassFlags().depthPassActive,
                          words.zPrepassActive, words.mirrorClipActive});
    }

private:
    std::vector<cSeen>* seen_;
    const cTestDevice* device_;
    int id_;
};

class PassListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        // The log pointer is set before the callbacks are handed over, because they use it without
        // a check.
        ServiceLog() = &services;
        OTGManager::SetPassServices(TestServices());
        OTGManager::SetPassDevice(&device);
        // The flag words belong to the process. They are cleared here and again in TearDown so
        // that no pass is switched on or off by another test.
        GameFlags::Store(2, 0);
        GameFlags::Store(14, 0);
        // Drops the lines that the set-up itself produced, so the log begins with the test's first
        // frame.
        backend().ClearLog();
    }
    void TearDown() override
    {
        // The manager lets go of the device and the callbacks before the members they refer to are
        // destroyed.
        OTGManager::SetPassDevice(nullptr);
        OTGManager::SetPassServices({});
        ServiceLog() = nullptr;
        OTGManager::Cleanup();
        GameFlags::Store(2, 0);
        GameFlags::Store(14, 0);
    }
    cRefBackend& backend() { return *graphic.backend; }

    // Enters the items into `number`, flips and draws one frame.
    void EnterAndDraw(std::initializer_list<std::pair<cPassItem*, int>> entries)
    {
        // Entries have to come before the flip in Update() to be drawn by the Draw() below. A
        // failed ASSERT leaves this helper but not the test that called it.
        for (const auto& [item, number] : entries)
            ASSERT_EQ(OTGManager::Entry(item, number, 0), 1);
        OTGManager::Update();
        OTGManager::Draw();
    }
    std::vector<int> SeenIds() const
    {
        std::vector<int> ids;
        for (const cSeen& s : seen)
            ids.push_back(s.id);
        return ids;
    }
    std::vector<std::string> LogLinesStartingWith(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& line : backend().Log())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    // Declared first because cTestDevice creates its textures while it is constructed and needs
    // the graphics device by then. Members are destroyed in reverse order, so the textures also go
    // before it.
    graphic_test::cGraphicFixture graphic{kWidth, kHeight};
    Hw::cHeapSystem heap;
    cTestDevice device;
    cServiceLog services;
    std::vector<cSeen> seen;
};

} // namespace passlist_test
