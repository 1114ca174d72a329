// The retire countdown on a fixture object.

#include "KitFixture.h"

#include "obj/RetireAfter.h"

namespace {

using kittest::KitTest;

class cRetiring : public cGameObj {
public:
    int Init() override { return 1; }
};

// The frame the object retires on, counting from 1.
int RetireFrame(cGameObj& o, float frames, float scale)
{
    // The countdown lives outside the object and carries over between calls, so one variable has
    // to serve the whole loop.
    float left = frames;
    for (int frame = 1; frame <= 1000; ++frame) {
        EXPECT_FALSE(o.IsRetired()) << frame;
        if (RetireAfter::Tick(left, scale)) {
            RetireAfter::Finish(o, {1, 2});
            return frame;
        }
    }
    // The object never ran out within 1000 frames; no case expects -1, so this shows up as a
    // mismatch.
    return -1;
}

TEST_F(KitTest, ABodyRetiresOnFrame121AndAShotOn120)
{
    // The scale stretches or shortens the count: 121 frames at 1.0 become 242 at 0.5, and 61 at
    // 2.0, the half rounded up.
    const struct {
        float frames, scale;
        int expect;
    } cases[] = {{RetireAfter::kFrames, 1.0f, 121}, {RetireAfter::kShotFrames, 1.0f, 120},
                 {RetireAfter::kFrames, 0.5f, 242}, {RetireAfter::kFrames, 2.0f, 61}};
    for (const auto& c : cases) {
        cRetiring* o = New<cRetiring>();
        // Set by hand so that the check for a cleared flag below proves something.
        o->flags.fetch_or(cObj::kFlagActive);
        EXPECT_EQ(RetireFrame(*o, c.frames, c.scale), c.expect) << c.frames << " at " << c.scale;
        EXPECT_TRUE(o->IsRetired());
        EXPECT_EQ(o->flags.load() & cObj::kFlagActive, 0u) << "inactive";
    }
}

} // namespace
