/*
 * Defines a start-up step with an empty body; calling it changes nothing.
 */
#include "model/ModelTables.h"

void ExpressionTablesInit() {}
