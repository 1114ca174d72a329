#pragma once
// The set-piece carrier (et00a0): a large animated model that does nothing
// by itself. Its controller starts one of its six motions, steps it at a
// speed of its own each frame and reads bone points from it to place
// itself and its riders. Motion 1 runs motion 0's path backward: its
// frames are mapped to motion 0's both ways.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et00a0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600a0;
    static constexpr int kMotions = 6;

    // Its model from "et00a0.dat"; 0 without it.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}

    // Starts the motion of the type (0 for a type outside 1-5) at the
    // frame; type 1 takes a frame of motion 0.
    void PlayMotion(int type, float frame);
    // The speed, one motion step and the matrices.
    void Step(float speed);
    void SetSpeed(float speed);
    // The current frame; for type 1 the matching frame of motion 0.
    float GetFrame() const;
    // The length of the current type's motion.
    float GetFrameCount() const;
    // (0, bone 0's local y rotation, 0) into out's x, y, z; nothing
    // without bone 0.
    void GetRootYaw(D3DXVECTOR4* out);
    // Bone 2's world transform of the local point into out; null (out
    // untouched) without bone 2.
    D3DXVECTOR4* TransformFromBone2(D3DXVECTOR4* out, const D3DXVECTOR4& local);
    // The offset through bone 2, or through its own frame without it.
    D3DXVECTOR4 GetBonePoint(const D3DXVECTOR4& offset);

    std::int32_t motionType = 0;
};

// The object as a carrier, or null.
et00a0* AsEt00a0(cObj* object);
