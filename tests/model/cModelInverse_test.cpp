// The model's inverse rotation when it is left to its first read.

#include "hw/math/HwMatrix.h"
#include "model/cModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

D3DXMATRIX Rotation(float yaw)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(0.3f, yaw, -0.2f), 5);
    return m;
}

D3DXMATRIX InverseOf(const D3DXMATRIX& m)
{
    D3DXMATRIX inv;
    MatrixInverse(&inv, m);
    return inv;
}

bool Same(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// An inverse left to the first read: that read gives the inverse of the
// rotation as it stood at the rebuild, bit for bit, though the rotation was
// set again since; a rebuild of the same bits keeps it, whichever rebuild
// asks; and readers on several threads at once all get the same bits.
TEST(cModelInverse, AnInverseLeftToItsReadIsTheRebuiltRotationsInverse)
{
    cModel model;
    model.SetRotationMatrix(Rotation(0.5f));
    model.RebuildInverseRotation();
    const D3DXMATRIX first = InverseOf(Rotation(0.5f));
    EXPECT_TRUE(Same(model.InverseRotationMatrix(), first));

    // Rebuilt for the read, then set again without a rebuild: the read
    // still answers the rebuild's rotation.
    model.SetRotationMatrix(Rotation(1.25f));
    model.RebuildInverseRotationOnRead();
    model.SetRotationMatrix(Rotation(2.0f));
    EXPECT_TRUE(Same(model.InverseRotationMatrix(), InverseOf(Rotation(1.25f))));
    model.SetRotationMatrix(Rotation(1.25f));
    model.RebuildInverseRotationOnRead();
    EXPECT_TRUE(Same(model.InverseRotationMatrix(), InverseOf(Rotation(1.25f))));
    model.SetRotationMatrix(Rotation(0.5f));
    model.RebuildInverseRotationOnRead();
    model.RebuildInverseRotation();
    EXPECT_TRUE(Same(model.InverseRotationMatrix(), first));

    for (int round = 0; round < 20; ++round) {
        const D3DXMATRIX r = Rotation(0.1f * float(round));
        model.SetRotationMatrix(r);
        model.RebuildInverseRotationOnRead();
        const D3DXMATRIX expected = InverseOf(r);
        std::atomic<int> ready{0};
        std::atomic<int> wrong{0};
        std::vector<std::thread> readers;
        for (int t = 0; t < 4; ++t)
            readers.emplace_back([&] {
                ready.fetch_add(1);
                while (ready.load() < 4) {
                }
                if (!Same(model.InverseRotationMatrix(), expected))
                    wrong.fetch_add(1);
            });
        for (std::thread& t : readers)
            t.join();
        EXPECT_EQ(wrong.load(), 0) << "round " << round;
    }
}
