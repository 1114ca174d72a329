// 3D positioning, the level matrix, the cutoff conversion and the parameter
// command interpreter.

#include "CueTest.h"
#include "cue/ParameterCommands.h"
#include "cue/ParameterSet.h"
#include "cue/Positioning3d.h"
#include "fixtures/CommandStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace cuetest;
using fixtures::CommandStream;

namespace {

// Checks the positioning maths, the level matrix, the cutoff conversion and the command
// interpreter by calling them directly, with no audio output. Parameter sets live in a buffer that
// cSet owns and are destroyed before that buffer goes. The pan and matrix tests put values in a
// set and compare the computed records with hand-worked numbers. The command tests build a byte
// stream, run it through Interpret and read the set back, with cFixedRng replacing the random draw
// so that results repeat.
struct cSet {
    cSet() : work(ParameterSet::WorkSize(55, 8, 4)), set(ParameterSet::Construct(55, 8, 4, work.data(), work.size())) {}
    ~cSet() { set->Destroy(); }
    // Must stay declared before set: members are initialised in declaration order, and set is
    // constructed inside this buffer.
    std::vector<std::uint8_t> work;
    ParameterSet* set;
    ParameterSet* operator->() { return set; }
};

TEST(Positioning3d, InsideTheMinimumDistanceIsFullVolume)
{
    Ex3dSource source;
    Ex3dListener listener;
    // Two units straight ahead is inside the minimum distance of 4, so the volume stays 1 and the
    // interior is 2 / 4 = 0.5.
    source.position = {0.0f, 0.0f, 2.0f};
    Ex3dAggregate a;
    a.minDistance = 4.0f;
    a.maxDistance = 40.0f;
    a.curve = 2;
    PanRecord pan;
    Ex3dOutputs out;
    Ex3d_Position(source, listener, a, &pan, &out);
    EXPECT_EQ(pan.volume, 1.0f);
    EXPECT_EQ(pan.interior, 0.5f);
    EXPECT_EQ(pan.angle, 0.0f);
    EXPECT_EQ(out.pitchRatio, 1.0f);  // Doppler factor 0

    // Now 22 units to the side: (22 - 4) / (40 - 4) = 0.5 of the fading range. The velocity points
    // at the listener, so the pitch rises to 340 / 306, about 1.11.
    source.position = {22.0f, 0.0f, 0.0f};
    source.velocity = {-34.0f, 0.0f, 0.0f};
    a.doppler = 1.0f;
    Ex3d_Position(source, listener, a, &pan, &out);
    EXPECT_NEAR(pan.angle, 90.0f, 1e-4f);
    EXPECT_NEAR(out.normalisedDistance, 0.5f, 1e-6f);
    // The curve starts at 1, since exp(2.718) * 0.066 is 1 at distance 0. At 0.5 the exponent is
    // 0, which leaves about 0.066.
    EXPECT_NEAR(pan.volume, std::exp(2.7182817f - 5.436563f * 0.5f) * 0.065988034f, 1e-6f);
    EXPECT_NEAR(out.pitchRatio, 340.0f / (340.0f - 34.0f), 1e-4f);
}

TEST(Positioning3d, PanModeTwoWithoutAListenerFallsBackToManual)
{
    cSet s;
    // The source alone is not enough to position: ComputePan still succeeds, but takes the angle
    // of 45 from the set and leaves positioned false.
    s->SetUnsigned(kParamPanMode, 2);
    s->SetFloat(kParamPanAngle, 45.0f);
    Ex3dSource source;
    s->Set3dSource(&source);
    PanRecord pan;
    Ex3dOutputs out;
    EXPECT_TRUE(ComputePan(*s.set, &pan, &out));
    EXPECT_FALSE(out.positioned);
    EXPECT_EQ(pan.angle, 45.0f);

    Ex3dListener listener;
    source.position = {0.0f, 0.0f, 1.0f};
    s->Set3dListener(&listener);
    s->SetUnsigned(kParamDistanceControl, 5);
    EXPECT_TRUE(ComputePan(*s.set, &pan, &out));
    EXPECT_TRUE(out.positioned);
    // Starts at -1 so that the check for 1 also proves that GetFloat wrote a value.
    float n = -1.0f;
    EXPECT_TRUE(s->GetFloat(1005, &n));
    EXPECT_EQ(n, 1.0f);
}

TEST(Positioning3d, RingPanSplitsAtEqualPowerAndSpreadsAtTheCentre)
{
    cSet s;
    LevelMatrix m;
    PanRecord pan;
    // Angle 0 lies midway between left and right, so each gets sqrt(0.5) and the powers add up to
    // 1.
    pan.angle = 0.0f;
    pan.interior = 1.0f;
    BuildMatrix(*s.set, &pan, kLayoutStereo, 1, 2, m);
    EXPECT_NEAR(m[0][0], std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(m[0][1], std::sqrt(0.5f), 1e-6f);

    // With interior 0 the angle no longer matters: seven speakers share the power equally at
    // sqrt(1/7), about 0.378 each. Index 3 is not part of the ring and stays silent.
    pan.interior = 0.0f;
    BuildMatrix(*s.set, &pan, kLayout71, 1, 8, m);
    const int ring[] = {0, 1, 2, 4, 5, 6, 7};
    for (int speaker : ring)
        EXPECT_NEAR(m[0][speaker], std::sqrt(1.0f / 7.0f), 1e-6f) << speaker;
    EXPECT_EQ(m[0][3], 0.0f);

    // No pan, no levels: the identity over the mapped channels.
    BuildMatrix(*s.set, nullptr, kLayoutStereo, 2, 2, m);
    EXPECT_EQ(m[0][0], 1.0f);
    EXPECT_EQ(m[1][1], 1.0f);
    EXPECT_EQ(m[0][1], 0.0f);

    // The send matrix and a centre level on a layout without a centre.
    s->SetFloat(kParamSendMatrix + 1, 0.5f);
    // Quad has no centre, so the level is split to both front speakers at 0.708 each. On the right
    // it adds to the send of 0.5, giving about 1.208 with no clamp at 1.
    s->SetFloat(kParamCentreLevel, 1.0f);
    BuildMatrix(*s.set, nullptr, kLayoutQuad, 1, 4, m);
    EXPECT_NEAR(m[0][0], 0.70794576f, 1e-6f);
    EXPECT_NEAR(m[0][1], 0.70794576f + 0.5f, 1e-6f);
}

TEST(Positioning3d, CutoffConversion)
{
    EXPECT_EQ(CutoffToHz(0.0f), 24.0f);
    EXPECT_EQ(CutoffToHz(1.0f), 24000.0f);
    const float mid = CutoffToHz(0.5f);
    // The scale is logarithmic: halfway between 24 and 24000 Hz is their geometric mean, about 759
    // Hz, and not the arithmetic middle.
    EXPECT_NEAR(mid, std::pow(2.0f, (0.5f * 2.1735804f + 1.0f) * 4.5849624f), 0.01f);
}

TEST(Positioning3d, RegistriesReportNullAndFreeOnFinalise)
{
    cHeap heap;
    // Installed before anything is created, so that heap.blocks counts the source and the
    // listener. It is removed only after that count has been checked.
    InstallAllocator(&heap);
    cMessages messages;
    criAtomEx3dSource_Destroy(nullptr);
    criAtomEx3dListener_Destroy(nullptr);
    EXPECT_EQ(messages.Text(), "E2010112500:Invalid parameter.\nE2010112512:Invalid parameter.\n");
    ASSERT_NE(criAtomEx3dSource_Create(), nullptr);
    ASSERT_NE(criAtomEx3dListener_Create(), nullptr);
    EXPECT_EQ(Ex3d_SourceCount(), 1);
    // The handles were not kept, so the registries are the only way left to reach both objects and
    // free them.
    Ex3d_DestroyAll();
    EXPECT_EQ(Ex3d_SourceCount() + Ex3d_ListenerCount(), 0);
    EXPECT_EQ(heap.blocks, 0);
    RemoveAllocator();
}

// A context whose draws come from a fixed value.
struct cFixedRng {
    // Ignores the requested range and returns the number that rng points to, which is the value
    // member.
    static std::int32_t Generate(void* rng, std::int32_t, std::int32_t) { return *static_cast<std::int32_t*>(rng); }
    CriAtomExRngInterface table{nullptr, nullptr, nullptr, Generate, nullptr};
    std::int32_t value = 0;
    // The context points into this object, so the cFixedRng must outlive each context made from
    // it.
    ParameterCommandContext Context()
    {
        ParameterCommandContext c;
        c.rngIf = &table;
        c.rng = &value;
        return c;
    }
};

// Runs a stream with no cue limit record. The result is 1 when the cue may go on and 0 when a
// command turned it down.
int Interpret(ParameterSet& set, fixtures::Bytes stream, ParameterCommandContext* context = nullptr)
{
    return InterpretParameterCommands(set, stream.data(), static_cast<std::uint32_t>(stream.size()), context, nullptr,
                                      0);
}

TEST(ParameterCommands, ProbabilityDecidesOnTheDraw)
{
    struct cCase {
        std::uint8_t percent;
        std::int32_t draw;
        int result;
    };
    // Draws of 0, 2^31 / 200 (0.5) and the top give r = 0, 0 and 99.
    const cCase cases[] = {{100, 0x7FFFFFFF, 1}, {0, 0, 1}, {0, 0x00A3D70A, 1}, {0, 0x7FFFFFFF, 0}, {50, 0x7FFFFFFF, 0}};
    // A draw equal to the percentage still passes: r = 0 succeeds at 0 percent, while r = 99 fails
    // at both 0 and 50 percent.
    for (const cCase& c : cases) {
        SCOPED_TRACE(int(c.percent));
        cSet s;
        cFixedRng rng;
        rng.value = c.draw;
        ParameterCommandContext context = rng.Context();
        EXPECT_EQ(Interpret(*s.set, CommandStream().Add(43, {c.percent}).End().Build(), &context), c.result);
    }
    // Without a context the probability is skipped.
    cSet s;
    EXPECT_EQ(Interpret(*s.set, CommandStream().Add(43, {0}).Build()), 1);
}

TEST(ParameterCommands, CommandsApplyTheirValues)
{
    cMessages messages;
    cSet s;
    cFixedRng rng;
    ParameterCommandContext context = rng.Context();
    const fixtures::Bytes stream = CommandStream()
                                       .Add16(2, {5000})
                                       .Add16(5, {100})
                                       .Add16(11, {450})
                                       .Add16(32, {0x8000, 9000})
                                       .Add(31, {0xFF, 0, 1, 0, 2, 0, 3})
                                       .Add16(67, {5000, 10000})
                                       .Add16(76, {1000, 2000})
                                       .Add(1, {7})
                                       .Add16(2, {5000})
                                       .Build();
    EXPECT_EQ(Interpret(*s.set, stream, &context), 1);
    float v;
    // The two volume commands multiply: 0.5 * 0.5 = 0.25. The second one follows the unsupported
    // command 1, so this also shows that the interpreter carries on after its warning.
    EXPECT_NEAR(s->FloatOr(kParamVolume), 0.25f, 1e-6f);
    EXPECT_EQ(s->FloatOr(kParamPitch), 100.0f);
    EXPECT_NEAR(s->FloatOr(kParamPanAngle), 45.0f, 1e-4f);
    // Only the return value counts here, as it tells whether the entry can be read; v is never
    // used.
    EXPECT_FALSE(s->GetFloat(kParamBandLow, &v));
    EXPECT_FALSE(s->GetFloat(kParamBandHigh, &v));
    EXPECT_FALSE(s->GetFloat(kParamFilterType, &v));
    // Cone angles arrive in ten-thousandths of pi: 5000 gives pi / 2 and 10000 gives pi.
    EXPECT_NEAR(s->FloatOr(kParamConeInside), 3.14159265f / 2.0f, 1e-5f);
    EXPECT_NEAR(s->FloatOr(kParamConeOutside), 3.14159265f, 1e-5f);
    EXPECT_NEAR(s->FloatOr(kParamLfeLevel), 0.2f, 1e-6f);
    EXPECT_EQ(messages.Text(), "W2010022401:Not support parameter(1)\n");

    // A truncated last command and a stream without its end stop safely.
    fixtures::Bytes cut = CommandStream().Add16(5, {10}).Add16(5, {10}).Build();
    // Leaves the second pitch command with one byte of its 16-bit operand, so only the first may
    // take effect and the pitch stays 10.
    cut.resize(cut.size() - 1);
    cSet t;
    EXPECT_EQ(Interpret(*t.set, cut), 1);
    EXPECT_EQ(t->FloatOr(kParamPitch), 10.0f);
}

TEST(ParameterCommands, CueLimitFillsTheRecordAndAsksTheHook)
{
    cMessages messages;
    cSet s;
    fixtures::Bytes stream = CommandStream().Add16(73, {3, 1}).Build();
    CueLimitRecord limit;
    EXPECT_EQ(InterpretParameterCommands(*s.set, stream.data(), static_cast<std::uint32_t>(stream.size()), nullptr,
                                         &limit, 0),
              1);
    EXPECT_TRUE(limit.set);
    EXPECT_EQ(limit.a, 3);
    EXPECT_EQ(limit.b, 1);

    ParameterCommandHooks hooks;
    // A hook that returns false turns the cue down, so the same stream now gives 0.
    hooks.cueLimit = [](ParameterCommandContext&, const CueLimitRecord&) { return false; };
    ParameterCommandContext context;
    context.hooks = &hooks;
    EXPECT_EQ(Interpret(*s.set, stream, &context), 0);
    // With this cue sheet version the hook's refusal no longer decides: the result is 1 and a
    // warning is logged instead.
    context.cueSheetVersion = 0x00600000;
    EXPECT_EQ(Interpret(*s.set, stream, &context), 1);
    EXPECT_TRUE(messages.Has("W2013082901"));
}

} // namespace
