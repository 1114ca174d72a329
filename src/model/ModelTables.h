#pragma once
// Start-up tables of the expression evaluator (stand-in: the evaluator does
// not exist yet, so there is nothing to build). The motion code's table is
// MotInitHalfTable (model/MotFile.h).

void ExpressionTablesInit();
