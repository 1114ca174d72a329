/*
 * Keeps one word, 0 at start; the last value set replaces the one before, with no nesting count.
 */
#include "ui/UiInputCapture.h"

namespace {
int gCapture = 0;
} // namespace

int UiInputCapture() { return gCapture; }
void SetUiInputCapture(int value) { gCapture = value; }
