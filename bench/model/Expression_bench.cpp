// Expressions: 64 records on a 120-bone model, programs over bone channels
// with levels, functions and a curve beside the same records with programs
// of constants only; time per Update over 64 records.

#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "model/ModelFixture.h"
#include "model/cExpressionCtrl.h"
#include "model/cModel.h"

#include <benchmark/benchmark.h>

namespace {

// Builds an expression file in memory, binds it to a model and times only its evaluation. Records
// makes the same list in two forms and the benchmark argument picks one: 0 reads bone channels, 1
// uses constants. Model set-up and binding come before the loop, so the gap between the two runs
// is the cost of fetching operands from bones.
constexpr int kRecords = 64;
constexpr int kBones = 120;

fixtures::ExpSpec Records(bool constantsOnly)
{
    namespace op = ExpOperand;
    fixtures::ExpSpec spec;
    for (int i = 0; i < kRecords; ++i) {
        fixtures::ExpRecordSpec r;
        r.bone = 1 + i;
        r.channel = 3 + i % 3;
        // Swaps only the operand's source and keeps its flags, so both forms have the same
        // operators, nesting and length.
        auto value = [&](std::uint32_t flags, int bone, int channel, float c) {
            return constantsOnly ? fixtures::ExpConst(flags, c) : fixtures::ExpBone(flags, bone, channel);
        };
        // The bones read run from 40 (i = 0) to 105 (i = 63). kRecords can grow to 78 before i +
        // 42 reaches kBones.
        r.program1 = {value(op::kAdd, i + 40, 4, 1.0f), fixtures::ExpConst(op::kMultiply, 0.5f),
                      value(op::kSubtract | op::kParenthesis, i + 41, 1, 2.0f),
                      value(op::kMultiply | op::kClose, i + 42, 8, 3.0f)};
        r.flags = ExpLayout::kMapCurve;
        // Steps with the channel above: channels 3, 4 and 5 get kinds 2, 4 and 6.
        r.kind = 2 + 2 * (i % 3);
        r.keys = {{0, 0, 0, 0}, {10, 1, 0, 0}, {30, 2, 0, 0}, {60, 1, 0, 0}};
        spec.records.push_back(r);
    }
    return spec;
}

void BM_Expressions(benchmark::State& state)
{
    const bool constantsOnly = state.range(0) != 0;
    ExpInitHalfTable();
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    const fixtures::WmbImage image = fixtures::WriteWmb(fixtures::MotionTestModel(kBones));
    cModel model;
    if (!env.ready || model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                                  ObjManager::BuildContext()) != 1) {
        state.SkipWithError("model set-up failed");
        return;
    }
    const fixtures::Bytes bytes = fixtures::WriteExp(Records(constantsOnly));
    cExpressionCtrl ctrl;
    ctrl.Bind(&model, ExpFile::Make(bytes.data(), bytes.size()));
    for (auto _ : state)
        ctrl.Update();
    // Counts records, so the reported rate is per record and not per Update.
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetLabel(constantsOnly ? "constants only" : "bone channels");
    model.Release();
}
BENCHMARK(BM_Expressions)->Arg(0)->Arg(1);

} // namespace
