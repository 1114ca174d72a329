#pragma once
// Expression controller: drives bone channels from other bone channels by
// the small programs of an ".exp" file, after the motion has posed the bones.

#include "model/ExpFile.h"

#include <cstdint>

class cModel;
class cModelNode;

// Operand flags.
namespace ExpOperand {
constexpr std::uint32_t kAdd = 0x1;
constexpr std::uint32_t kSubtract = 0x2;
constexpr std::uint32_t kMultiply = 0x4;
constexpr std::uint32_t kDivide = 0x8;
constexpr std::uint32_t kAbsolute = 0x100;
constexpr std::uint32_t kCeiling = 0x200;
constexpr std::uint32_t kFloor = 0x400;
constexpr std::uint32_t kRound = 0x800;
constexpr std::uint32_t kFunctions = 0xFF00;
constexpr std::uint32_t kOpenBits = 0x1FF00;
constexpr std::uint32_t kPlainLevel = 0x8000;
constexpr std::uint32_t kParenthesis = 0x10000;
constexpr std::uint32_t kClose = 0x20000;
constexpr std::uint32_t kOpenTwo = 0x40000;
constexpr std::uint32_t kCloseTwo = 0x80000;
constexpr std::uint32_t kBoneChannel = 0x80000000;
} // namespace ExpOperand

// The closing function of a level (0x100 abs, 0x200 ceil, 0x400 floor,
// 0x800 round half up, truncating toward zero).
float ExpApplyFunction(float v, std::uint32_t flags);
// v joined to x by the first operator bit (a division by 0 keeps v).
float ExpCombine(float v, float x, std::uint32_t flags);

class cExpressionCtrl {
public:
    static constexpr std::uint32_t kStopped = 0x1;
    static constexpr int kStackSize = 4;
    static constexpr float kDegrees = 57.29578f;
    static constexpr float kRadians = 0.017453292f;

    void Bind(cModel* model, const ExpFile& file);
    // Evaluates and writes every record (Update's heart: see the .cpp).
    void Update();
    // The record's value; false when its operands, its curve or its levels
    // do not hold together (the record then writes nothing).
    bool Evaluate(const ExpRecord& record, float* value);
    void SetChannel(cModelNode* node, float value, const ExpRecord& record) const;
    float OperandValue(const std::uint8_t* operand) const;
    float ApplyOperand(float v, const std::uint8_t* operand);
    bool Open(float* v, const std::uint8_t* operand);
    float Close(float v);
    bool CloseIfMarked(float* v, const std::uint8_t* operand);

    const ExpFile& GetFile() const { return expData; }
    std::uint32_t expFlags = 0;

private:
    void Push(float v, std::uint32_t flags);

    ExpFile expData;
    cModel* expModel = nullptr;
    float savedValue_[kStackSize] = {};
    std::uint32_t savedFlags_[kStackSize] = {};
    std::int8_t stackTop = 0;
    std::int8_t stackDepth = 0;
    bool broken_ = false;
};
