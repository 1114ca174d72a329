#pragma once
// The movable wall plane et0206: an unseen body-push sphere of radius 1000
// whose centre stays 1000 behind the wall point along the wall's normal, so
// that near the point it pushes like a plane facing the normal. Rooms and
// gimmicks put it up and slide it; at a slide's end it can retire or stop
// pushing.

#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cObjHit;

class et0206 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x60206;
    static constexpr float kRadius = 1000.0f, kWeight = 9999990.0f;
    static constexpr std::uint32_t kClassFlags = 0x6;
    static constexpr int kTimeChannel = 2;
    enum eEnd : std::uint32_t { kEndRetire = 0x1, kEndStopPush = 0x2 };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // The unit normal (w kept), the wall placed again.
    void SetNormal(float x, float y, float z);
    // The wall point at once, no slide, no end flags (the gimmicks'
    // SetPoint).
    void PlaceAt(float x, float y, float z);
    void SetPoint(const D3DXVECTOR4& p) { PlaceAt(p.x, p.y, p.z); }
    // A slide toward the point over `frames` (at once for 0); the end flags
    // act once it is over.
    void MoveTo(float x, float y, float z, float frames, std::uint32_t endFlags);
    // Moves the point 1 / (frames left + 1) of the rest (all of it with no
    // slide) and the sphere with it.
    void ApplyPlane();

    cObjHit* PushVolume() const { return push_.Get(*this, 0); }

    D3DXVECTOR4 normal{0.0f, 0.0f, -1.0f, 0.0f};
    D3DXVECTOR4 targetPoint{0.0f, 0.0f, 1.0f, 1.0f};
    D3DXVECTOR4 currentPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float framesLeft = 0.0f;
    std::uint32_t endFlags = 0;

private:
    cObjMemberCache<cObjHit, ObjMem::ObjHit, 1> push_;
};
