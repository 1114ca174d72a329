#pragma once
// The machine-gun spread patterns: per character kind (0-2) two groups of
// (x, y) steps; the pattern counter alternates the groups every two
// patterns.

#include <cstddef>

struct cMgStep {
    float x;
    float y;
};

struct cMgPattern {
    const cMgStep* steps;
    int count;
};

// Group 1 (A) for pattern counts 2 and 3 modulo 4, else group 0 (B); a
// kind other than 1 and 2 takes kind 0's tables.
cMgPattern MgPatternOf(int characterKind, int patternCount);
