#pragma once
// The views of the model viewer: per view number the object to stand, the
// packs it needs, its light file and the viewer's filter variant.

#include <cstddef>
#include <cstdint>

struct FigureViewRow {
    std::int32_t view;
    std::int32_t objectId;
    std::int32_t packs[3][2]; // object id (-1 none) and dependency set
    std::int32_t light;
    std::int32_t filterVariant;
    const char* name;
};

namespace FigureViewTable {

// The row of the view number, or null when it is no key.
const FigureViewRow* Find(std::int32_t view);
const FigureViewRow* Rows(std::size_t* count);
// Rows searched before the table (tests; null: none).
void SetExtraRows(const FigureViewRow* rows, std::size_t count);
// 1 when the light number has a view light file.
int HasLightFile(std::int32_t light);

} // namespace FigureViewTable
