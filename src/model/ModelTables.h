#pragma once
// Start-up tables of the model and motion code: the powers of two that
// dequantise motion curve values, and the expression evaluator's tables
// (stand-in: the evaluator does not exist yet, so there is nothing to build).

namespace ModelTables {
constexpr int kPowerCount = 32;
// 2^i and 2^-i for i in [0, kPowerCount).
float PowerOfTwo(int i);
float InversePowerOfTwo(int i);
} // namespace ModelTables

void MotionQuantTablesInit();
void ExpressionTablesInit();
