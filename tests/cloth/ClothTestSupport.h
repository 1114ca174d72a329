#pragma once
// A chain model (fixtures/motion/ClothChainModel.h) with a cloth built on
// it from the fixture writer's files, and an object that wears such a cloth.

#include "fixtures/ClothWriter.h"
#include "fixtures/motion/ClothChainModel.h"
#include "model/ModelFixture.h"
#include "model/cCloth.h"
#include "model/cModel.h"
#include "obj/cObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace cloth_test {

inline D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return {v.x, v.y, v.z}; }
inline D3DXVECTOR3 At(const cModelNode& n) { return {n.world._41, n.world._42, n.world._43}; }
inline float Dist(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    return std::sqrt(D3DXVec3Dot(&d, &d));
}

// An object whose cloth update steps its cloth by dt.
class cClothObj : public cObj {
public:
    void UpdateCloth() override { cloth.Simulate(dt); }
    cCloth cloth;
    float dt = 1.0f;
};

struct cClothFixture {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    std::vector<std::unique_ptr<fixtures::WmbImage>> images;

    // Sets m up from the model spec, posed.
    bool Setup(cModel& m, const fixtures::WmbModel& spec)
    {
        images.push_back(std::make_unique<fixtures::WmbImage>(fixtures::WriteWmb(spec)));
        const fixtures::WmbImage& image = *images.back();
        if (m.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                    ObjManager::BuildContext()) != 1)
            return false;
        m.UpdateMatrices();
        return true;
    }
};

} // namespace cloth_test
