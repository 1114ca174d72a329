// The test programs' precompiled header: the standard headers and
// GoogleTest, which every test file includes.
#pragma once

#include "zv_std.h"

#include <gtest/gtest.h>
