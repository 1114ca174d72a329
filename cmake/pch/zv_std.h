// The standard headers most of our sources include, precompiled once per
// set of compile flags (cmake/zorvane.cmake, zv_precompiled_headers) and
// read ahead of every unity batch of the libraries. Only standard headers:
// a change to one of our own would rebuild every target.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
