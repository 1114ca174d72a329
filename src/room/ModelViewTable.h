#pragma once
// The camera rows of the model viewer: per row key the model's place, the
// camera distance and angles, the pan range and the nearest zoom; and the
// view numbers that share a row.

#include <cstdint>

struct ModelViewRow {
    std::int32_t key;
    float x, y, z;
    float word45;
    float distance;
    float pitchDegrees;
    float yawDegrees;
    float pad0;
    float high;
    float pad1, pad2;
    float low;
    float pad3;
    float word30;
    float minDistance;
};

namespace ModelViewTable {

constexpr int kRows = 68;

// The first row of the key, or null.
const ModelViewRow* Find(std::int32_t key);
// The row key of a view number (0 for views without a row).
std::int32_t RowKeyOf(std::int32_t view);
// 1 for the views that pan reversed and start panned fully.
int IsInverted(std::int32_t view);
// The music track of a model set.
std::int32_t TrackOfModelSet(std::int32_t modelSet);

} // namespace ModelViewTable
