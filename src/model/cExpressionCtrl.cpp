/*
 * Runs small operand programs from an expression file and writes their results into the
 * translation, rotation and scale channels of a model's bones. Bind supplies model and file;
 * Update then walks the records, Evaluate folds each record's operands from left to right into one
 * value, and SetChannel stores it. Bracketed parts use a small stack of saved values and flags,
 * which starts empty for each record. A stack error sets broken_, and that record writes nothing.
 * Angles are converted on the way in and out, so nodes hold wrapped angles.
 */
#include "model/cExpressionCtrl.h"

#include "file/archive/ByteLoad.h"
#include "hw/math/HwAngle.h"
#include "model/cModel.h"
#include "model/cMotion.h"

#include <climits>
#include <cmath>

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

namespace {

// The channel of a node by the file's numbering, or null.
float* Channel(cModelNode* node, int channel)
{
    // Channel 6 and numbers above 9 have no field: such an operand reads as 0, and such a target
    // is not written.
    switch (channel) {
    case 0: return &node->translation.x;
    case 1: return &node->translation.y;
    case 2: return &node->translation.z;
    case 3: return &node->rotation.x;
    case 4: return &node->rotation.y;
    case 5: return &node->rotation.z;
    case 7: return &node->scale.x;
    case 8: return &node->scale.y;
    case 9: return &node->scale.z;
    default: return nullptr;
    }
}

bool IsRotation(int channel)
{
    return channel >= 3 && channel <= 5;
}

} // namespace

float ExpApplyFunction(float v, std::uint32_t flags)
{
    if ((flags & ExpOperand::kAbsolute) != 0)
        return std::fabs(v);
    if ((flags & ExpOperand::kCeiling) != 0)
        return std::ceil(v);
    if ((flags & ExpOperand::kFloor) != 0)
        return std::floor(v);
    if ((flags & ExpOperand::kRound) != 0)
        return std::trunc(v + 0.5f);
    return v;
}

// The first matching flag wins, in the order of the tests. Dividing by zero, or having no operator
// at all, leaves v unchanged.
float ExpCombine(float v, float x, std::uint32_t flags)
{
    if ((flags & ExpOperand::kAdd) != 0)
        return v + x;
    if ((flags & ExpOperand::kSubtract) != 0)
        return v - x;
    if ((flags & ExpOperand::kMultiply) != 0)
        return v * x;
    if ((flags & ExpOperand::kDivide) != 0)
        return x != 0.0f ? v / x : v;
    return v;
}

void cExpressionCtrl::Bind(cModel* model, const ExpFile& file)
{
    expModel = model;
    expData = file;
}

float cExpressionCtrl::OperandValue(const std::uint8_t* operand) const
{
    // The first four bytes are flags. The next four are either a float constant or a signed 16-bit
    // bone number followed by a channel byte. An unknown bone reads as 0.
    if ((LE32(operand) & ExpOperand::kBoneChannel) == 0)
        return LEF32(operand + 4);
    cModelNode* node = expModel != nullptr ? expModel->GetBone(static_cast<std::int16_t>(LE16(operand + 4))) : nullptr;
    const int channel = operand[6];
    const float* value = node != nullptr ? Channel(node, channel) : nullptr;
    if (value == nullptr)
        return 0.0f;
    return IsRotation(channel) ? WrapAngle(*value) * kDegrees : *value;
}

void cExpressionCtrl::SetChannel(cModelNode* node, float value, const ExpRecord& record) const
{
    float* out = Channel(node, record.channel);
    if (out != nullptr)
        *out = IsRotation(record.channel) ? WrapAngle(value * kRadians) : value;
}

void cExpressionCtrl::Push(float v, std::uint32_t flags)
{
    // A close stores the inner value one entry above the top: three open
    // levels at most.
    if (stackTop >= kStackSize - 1) {
        broken_ = true;
        return;
    }
    savedValue_[stackTop] = v;
    savedFlags_[stackTop] = flags;
    ++stackTop;
    ++stackDepth;
}

// Saves the outer value with the operator that will join it to the bracket, then starts the
// bracket with the operand. For 10 - (4 + 1) it saves 10 with subtract and goes on with 4; adding
// 1 makes 5, and Close gives 10 - 5 = 5.
bool cExpressionCtrl::Open(float* v, const std::uint8_t* operand)
{
    std::uint32_t f = LE32(operand);
    if ((f & ExpOperand::kOpenBits) == 0)
        return false;
    std::uint32_t g = 0;
    // With two levels opened, this moves the functions to the inner one, so they act on its result
    // before the outer operator does. The inner level saves 0 with add, which makes closing it
    // neutral.
    if ((f & ExpOperand::kOpenTwo) != 0 && (f & ExpOperand::kPlainLevel) != 0) {
        g = f & ExpOperand::kFunctions;
        f &= ~ExpOperand::kFunctions;
    }
    Push(*v, f);
    *v = OperandValue(operand);
    if ((f & ExpOperand::kOpenTwo) != 0)
        Push(0.0f, g | ExpOperand::kAdd);
    return true;
}

float cExpressionCtrl::Close(float v)
{
    if (stackDepth <= 0 || broken_) {
        broken_ = true;
        return v;
    }
    --stackDepth;
    // Functions apply to the finished bracket, before it is joined to the saved outer value.
    const std::uint32_t functions = savedFlags_[stackDepth] & ExpOperand::kFunctions;
    if (functions != 0)
        v = ExpApplyFunction(v, functions);
    savedValue_[stackTop] = v;
    const int old = stackTop;
    stackTop = stackDepth;
    v = savedValue_[stackDepth];
    // Push and Close keep stackTop equal to stackDepth, so this loop folds one level per call.
    for (int i = stackDepth; i < old; ++i)
        v = ExpCombine(v, savedValue_[i + 1], savedFlags_[i]);
    return v;
}

bool cExpressionCtrl::CloseIfMarked(float* v, const std::uint8_t* operand)
{
    const std::uint32_t f = LE32(operand);
    if ((f & ExpOperand::kClose) == 0)
        return false;
    *v = Close(*v);
    if ((f & ExpOperand::kCloseTwo) != 0)
        *v = Close(*v);
    return true;
}

float cExpressionCtrl::ApplyOperand(float v, const std::uint8_t* operand)
{
    // An operand may both open and close a level, so the close is tested in either case.
    if (!Open(&v, operand))
        v = ExpCombine(v, OperandValue(operand), LE32(operand));
    CloseIfMarked(&v, operand);
    return v;
}

bool cExpressionCtrl::Evaluate(const ExpRecord& record, float* value)
{
    const std::uint8_t* operands = expData.Operands(record);
    const bool mapped = (record.flags & ExpLayout::kMapCurve) != 0;
    const std::uint8_t* curve = mapped ? expData.Curve(record) : nullptr;
    if (operands == nullptr || (mapped && curve == nullptr))
        return false;
    float v = 0.0f;
    stackTop = stackDepth = 0;
    broken_ = false;
    auto run = [&](const std::uint8_t* first, int count) {
        for (int k = 0; k < count && !broken_; ++k)
            v = ApplyOperand(v, first + std::size_t(k) * ExpLayout::kOperandBytes);
    };
    run(operands, record.program1);
    if (mapped) {
        v = ExpEvalCurve(curve, record, v);
        // The second program's operands follow directly after the first's, and it continues from
        // the curve's result.
        if ((record.flags & ExpLayout::kSecondProgram) != 0 && record.program2 != 0)
            run(operands + std::size_t(record.program1) * ExpLayout::kOperandBytes, record.program2);
    }
    *value = v;
    return !broken_;
}

// Update: inputs the expression file and the pose the motion has just
// written; state the evaluation stack; outputs the target channels of
// every record whose node the motion does not animate, marked dirty (and
// asking the motion to report 0x4000), then the dirty bones' matrices.
void cExpressionCtrl::Update()
{
    if (!expData || expModel == nullptr || (expFlags & kStopped) != 0)
        return;
    expModel->ClearBoneDirty();
    int bone = INT_MIN;
    cModelNode* node = nullptr;
    for (int i = 0; i < expData.EvalCount(); ++i) {
        const ExpRecord record = expData.Record(i);
        // Consecutive records for the same bone share one lookup.
        if (record.bone != bone) {
            bone = record.bone;
            node = expModel->GetBone(bone);
        }
        if (node == nullptr || (node->flags & cMotion::kNodeAnimated) != 0)
            continue;
        float value;
        if (!Evaluate(record, &value))
            continue;
        SetChannel(node, value, record);
        // Values are written at once, so a later record that reads this channel gets the new
        // value; the record order matters.
        node->flags |= cMotion::kNodeWantsAnimated | cModelNode::kDirty;
        node->UpdateLocal();
    }
    expModel->UpdateDirtyBones();
}
