/*
 * Turns a shader program's constant table into named entries and writes logical values into the
 * device registers those entries occupy. D3DXGetShaderConstantTable parses the program and builds
 * the table object, whose constructor lists the top-level constants first and the array elements
 * after them in entries_. A handle is the address of an entry there, and Resolve turns a handle or
 * a name back into the entry. Matrices go through WriteMatrices, other values through
 * SetFloatArray; both arrange values with Layout and send them with Upload, which picks the vertex
 * or pixel call from kind_.
 */
#include "platform/gpu/D3DX.h"

#include "platform/os/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Registers one element of a constant occupies.
UINT RegistersPerElement(const cGpuShaderConstant& c)
{
    // A bool register holds a single value, so a 2 x 2 bool constant takes four registers whatever
    // its class.
    if (c.registerSet == eGpuRegisterBool) {
        return c.rows * c.columns;
    }
    // A 4 x 3 matrix takes four registers when stored by rows and three when stored by columns;
    // scalars and vectors share the default of one.
    switch (c.parameterClass) {
    case eGpuClassMatrixRows:
        return c.rows;
    case eGpuClassMatrixColumns:
        return c.columns;
    default:
        return 1;
    }
}

// Logical values of one element, row-major rows x columns.
UINT ValuesPerElement(const cGpuShaderConstant& c)
{
    // Counts values without register padding: a float3 gives 3 although its register has four
    // components.
    return c.rows * c.columns;
}

} // namespace

ID3DXConstantTable::ID3DXConstantTable(eGpuShaderKind kind, cGpuShaderTable table)
    : kind_(kind), table_(std::move(table))
{
    // One entry for each constant plus one for each element of an array: a float4 and a float4[3]
    // need 2 + 3 = 5. No method adds entries after construction, so the addresses given out as
    // handles stay valid as long as the table.
    std::size_t total = table_.constants.size();
    for (const cGpuShaderConstant& c : table_.constants) {
        total += c.elements > 1 ? c.elements : 0;
    }
    entries_.reserve(total);
    for (const cGpuShaderConstant& c : table_.constants) {
        entries_.push_back({c, -1, 0});
    }
    topLevel_ = static_cast<UINT>(entries_.size());
    for (UINT i = 0; i < topLevel_; ++i) {
        // A copy, because the loop below appends to the vector this entry lives in.
        const cGpuShaderConstant c = entries_[i].constant;
        if (c.elements <= 1) {
            continue;
        }
        // Taken before the appends, so it is the index element 0 is about to get. The elements
        // follow one another, which lets other methods reach element e at firstElement + e.
        entries_[i].firstElement = static_cast<UINT>(entries_.size());
        const UINT per = RegistersPerElement(c);
        for (UINT e = 0; e < c.elements; ++e) {
            cGpuShaderConstant element = c;
            // The element carries its full name, such as "lights[2]", so the plain name search in
            // Resolve finds it too.
            element.name = c.name + "[" + std::to_string(e) + "]";
            element.elements = 1;
            // For a 4 x 4 matrix array at register 10, element 2 starts 8 registers in, at 18. If
            // the array has only 10 registers, that element keeps min(4, 10 - 8) = 2. The
            // comparison with registerCount comes before the subtraction, which is unsigned and
            // would wrap for an element wholly past the end.
            const UINT first = e * per;
            element.registerIndex = c.registerIndex + first;
            // The compiler drops registers of trailing elements the program never reads.
            element.registerCount = first < c.registerCount ? std::min(per, c.registerCount - first) : 0;
            entries_.push_back({element, static_cast<int>(i), 0});
        }
    }
}

const ID3DXConstantTable::cEntry* ID3DXConstantTable::Resolve(D3DXHANDLE handle) const
{
    if (handle == nullptr) {
        return nullptr;
    }
    // Compared as integers, since the argument may be a string unrelated to the vector. An address
    // inside an entry but not at its start is no handle and goes on to the name search.
    const auto at = reinterpret_cast<std::uintptr_t>(handle);
    const auto begin = reinterpret_cast<std::uintptr_t>(entries_.data());
    const auto end = begin + entries_.size() * sizeof(cEntry);
    if (at >= begin && at < end && (at - begin) % sizeof(cEntry) == 0) {
        return &entries_[(at - begin) / sizeof(cEntry)];
    }
    // Whatever is not an entry address is compared as text, so it must be a terminated string.
    // Top-level constants are met before array elements.
    for (const cEntry& entry : entries_) {
        if (entry.constant.name == handle) {
            return &entry;
        }
    }
    return nullptr;
}

// The count leaves out the element entries and so gives the range GetConstant accepts without a
// parent. Creator points into table_ and lives no longer than this object.
HRESULT ID3DXConstantTable::GetDesc(D3DXCONSTANTTABLE_DESC* desc)
{
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = {table_.creator.c_str(), table_.version, topLevel_};
    return D3D_OK;
}

D3DXHANDLE ID3DXConstantTable::GetConstant(D3DXHANDLE parent, UINT index)
{
    if (parent == nullptr) {
        return index < topLevel_ ? HandleOf(&entries_[index]) : nullptr;
    }
    // With a parent, the index picks an element of that array.
    return GetConstantElement(parent, index);
}

D3DXHANDLE ID3DXConstantTable::GetConstantByName(D3DXHANDLE parent, const char* name)
{
    if (parent != nullptr || name == nullptr) {
        return nullptr; // structures are not offered
    }
    const cEntry* entry = Resolve(name);
    return entry != nullptr ? HandleOf(entry) : nullptr;
}

D3DXHANDLE ID3DXConstantTable::GetConstantElement(D3DXHANDLE constant, UINT index)
{
    const cEntry* entry = Resolve(constant);
    // A constant with zero elements fails for every index here.
    if (entry == nullptr || index >= entry->constant.elements) {
        return nullptr;
    }
    // A single constant is its own element 0. It must return here, because its firstElement is 0
    // and would lead to the table's first entry.
    if (entry->constant.elements == 1) {
        return HandleOf(entry);
    }
    return HandleOf(&entries_[entry->firstElement + index]);
}

HRESULT ID3DXConstantTable::GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* desc, UINT* count)
{
    const cEntry* entry = Resolve(constant);
    if (entry == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // A count of 0 on entry asks for no description, but the call still succeeds and sets the
    // count to 1. A null count does not hold the description back.
    if (desc != nullptr && (count == nullptr || *count >= 1)) {
        // Bytes is the packed size without register padding, the layout SetValue reads: a
        // float3x3[2] gives 9 x 2 x 4 = 72. Name points into the entry.
        const cGpuShaderConstant& c = entry->constant;
        *desc = {c.name.c_str(), c.registerSet, c.registerIndex, c.registerCount, c.parameterClass, c.type, c.rows,
                 c.columns, c.elements, 0, ValuesPerElement(c) * c.elements * 4, nullptr};
    }
    if (count != nullptr) {
        *count = 1;
    }
    return D3D_OK;
}

UINT ID3DXConstantTable::GetSamplerIndex(D3DXHANDLE constant)
{
    const cEntry* entry = Resolve(constant);
    if (entry == nullptr || entry->constant.registerSet != eGpuRegisterSampler) {
        return static_cast<UINT>(-1);
    }
    return entry->constant.registerIndex;
}

HRESULT ID3DXConstantTable::SetDefaults(IDirect3DDevice9* device)
{
    return device != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT ID3DXConstantTable::Upload(IDirect3DDevice9* device, const cGpuShaderConstant& c, UINT firstRegister,
                                   const float* values, UINT registers)
{
    // Layout puts each bool in the first component of its own group of four floats, hence the step
    // of 4. The caller's buffer must hold registers x 4 floats in either case.
    if (c.registerSet == eGpuRegisterBool) {
        std::vector<BOOL> bools(registers);
        for (UINT i = 0; i < registers; ++i) {
            bools[i] = values[i * 4] != 0.0f;
        }
        return kind_ == eGpuShaderKind::Vertex ? device->SetVertexShaderConstantB(firstRegister, bools.data(), registers)
                                               : device->SetPixelShaderConstantB(firstRegister, bools.data(), registers);
    }
    return kind_ == eGpuShaderKind::Vertex ? device->SetVertexShaderConstantF(firstRegister, values, registers)
                                           : device->SetPixelShaderConstantF(firstRegister, values, registers);
}

namespace {

// Lays logical values out in registers: one register per row of a
// row-major matrix or per column of a column-major one; a scalar or vector
// fills the first components of one register. `current` holds the
// registers' present contents so that unused components keep their values.
// `registers` holds c.registerCount registers, which may be fewer than the
// constant's shape needs: values past them are dropped. Shapes beyond 4 x 4
// only come from damaged tables and are cut to it.
template <class Value>
void Layout(const cGpuShaderConstant& c, float* registers, Value value)
{
    // Counted in floats: three registers give 12, so a 4 x 4 matrix loses whatever would land in
    // its fourth register.
    const std::size_t limit = std::size_t{c.registerCount} * 4;
    const UINT rows = std::min<UINT>(c.rows, 4), columns = std::min<UINT>(c.columns, 4);
    for (UINT i = 0; i < rows; ++i) {
        for (UINT j = 0; j < columns; ++j) {
            std::size_t at;
            if (c.registerSet == eGpuRegisterBool) {
                at = std::size_t{i * c.columns + j} * 4;
            } else if (c.parameterClass == eGpuClassMatrixColumns) {
                // The register is the column and the component the row: value (2, 1) lands at 1 x
                // 4 + 2 = 6, against 2 x 4 + 1 = 9 in the row-major branch.
                at = j * 4 + i;
            } else if (c.parameterClass == eGpuClassMatrixRows) {
                at = i * 4 + j;
            } else {
                at = j;
            }
            if (at < limit) {
                registers[at] = value(i, j);
            }
        }
    }
}

} // namespace

HRESULT ID3DXConstantTable::WriteMatrices(IDirect3DDevice9* device, const cEntry* entry, const float* matrices,
                                          UINT count, bool transpose)
{
    // Sampler and integer constants are refused because Upload has paths for bool and float
    // registers alone.
    if (device == nullptr || entry == nullptr || matrices == nullptr ||
        entry->constant.registerSet == eGpuRegisterSampler || entry->constant.registerSet == eGpuRegisterInt4) {
        return D3DERR_INVALIDCALL;
    }
    // Matrices beyond the end of the array are ignored, not an error.
    const UINT elements = std::min(count, entry->constant.elements);
    for (UINT e = 0; e < elements; ++e) {
        const cGpuShaderConstant& c =
            entry->constant.elements > 1 ? entries_[entry->firstElement + e].constant : entry->constant;
        if (c.registerCount == 0) {
            continue;
        }
        std::vector<float> registers(c.registerCount * 4, 0.0f);
        // Each source matrix takes 16 floats even when the constant is smaller, such as 4 x 3.
        const float* m = matrices + e * 16;
        // The lambda answers logical value (i, j) and Layout chooses its register. For a
        // column-major 4 x 4, value (3, 0) is read from m[12] and stored at float 3, the last
        // component of the first register. Components outside the shape go out as zero, since
        // nothing is read back here.
        Layout(c, registers.data(), [&](UINT i, UINT j) { return transpose ? m[j * 4 + i] : m[i * 4 + j]; });
        const UINT used = std::min(RegistersPerElement(c), c.registerCount);
        // A failure ends the loop; elements before it have already been written.
        const HRESULT hr = Upload(device, c, c.registerIndex, registers.data(), used);
        if (FAILED(hr)) {
            return hr;
        }
    }
    return D3D_OK;
}

// A count of 1 means that for an array constant only element 0 is written.
HRESULT ID3DXConstantTable::SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const float* matrix)
{
    return WriteMatrices(device, Resolve(constant), matrix, 1, false);
}

HRESULT ID3DXConstantTable::SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const float* matrix)
{
    return WriteMatrices(device, Resolve(constant), matrix, 1, true);
}

HRESULT ID3DXConstantTable::SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* matrices,
                                           UINT count)
{
    return WriteMatrices(device, Resolve(constant), matrices, count, false);
}

HRESULT ID3DXConstantTable::SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* values,
                                          UINT count)
{
    const cEntry* entry = Resolve(constant);
    // Null values are accepted with a count of 0, which is what an empty SetValue may pass on.
    if (device == nullptr || entry == nullptr || (values == nullptr && count != 0) ||
        entry->constant.registerSet == eGpuRegisterSampler || entry->constant.registerSet == eGpuRegisterInt4) {
        return D3DERR_INVALIDCALL;
    }
    const UINT per = ValuesPerElement(entry->constant);
    UINT used = 0;
    // Elements take their values packed: five floats for a float3[2] give three to element 0 and
    // two to element 1, whose z and w stay as they were.
    for (UINT e = 0; e < entry->constant.elements && used < count; ++e) {
        const cGpuShaderConstant& c =
            entry->constant.elements > 1 ? entries_[entry->firstElement + e].constant : entry->constant;
        const UINT take = std::min(per, count - used);
        if (c.registerCount == 0) {
            used += take;
            continue;
        }
        // Start from the registers' present values so a partial write keeps the rest.
        std::vector<float> registers(c.registerCount * 4, 0.0f);
        if (c.registerSet == eGpuRegisterFloat4) {
            if (kind_ == eGpuShaderKind::Vertex) {
                device->GetVertexShaderConstantF(c.registerIndex, registers.data(), c.registerCount);
            } else {
                device->GetPixelShaderConstantF(c.registerIndex, registers.data(), c.registerCount);
            }
        }
        const float* base = values + used;
        std::vector<float> fresh(registers);
        // Values are numbered row by row whatever the register order. Four floats for a
        // column-major 4 x 4 fill row 0, which is the first component of each of its four
        // registers.
        Layout(c, fresh.data(), [&](UINT i, UINT j) {
            const UINT k = i * c.columns + j;
            return k < take ? base[k] : 0.0f;
        });
        // Only the components the given values reach change.
        std::vector<float> marks(registers.size(), 0.0f);
        // A second pass with the same layout marks the places reached, so a zero the caller gave
        // can be told from a value not given.
        Layout(c, marks.data(), [&](UINT i, UINT j) { return i * c.columns + j < take ? 1.0f : 0.0f; });
        for (std::size_t k = 0; k < registers.size(); ++k) {
            if (marks[k] != 0.0f) {
                registers[k] = fresh[k];
            }
        }
        const HRESULT hr = Upload(device, c, c.registerIndex, registers.data(), c.registerCount);
        if (FAILED(hr)) {
            return hr;
        }
        used += take;
    }
    return D3D_OK;
}

HRESULT ID3DXConstantTable::SetValue(IDirect3DDevice9* device, D3DXHANDLE constant, const void* data, UINT bytes)
{
    const cEntry* entry = Resolve(constant);
    if (entry == nullptr || (data == nullptr && bytes != 0)) {
        return D3DERR_INVALIDCALL;
    }
    // Bytes past the last whole group of four are dropped: 10 bytes give two values.
    std::vector<float> values(bytes / 4);
    // Bool data arrives as integers and is converted by value, the form Upload tests against zero.
    // The copy through memcpy allows unaligned data.
    if (entry->constant.registerSet == eGpuRegisterBool) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            BOOL b;
            std::memcpy(&b, static_cast<const std::uint8_t*>(data) + i * 4, 4);
            values[i] = b != 0 ? 1.0f : 0.0f;
        }
    } else if (!values.empty()) {
        std::memcpy(values.data(), data, values.size() * 4);
    }
    return SetFloatArray(device, constant, values.data(), static_cast<UINT>(values.size()));
}

HRESULT ID3DXConstantTable::SetBool(IDirect3DDevice9* device, D3DXHANDLE constant, BOOL value)
{
    return SetFloat(device, constant, value != 0 ? 1.0f : 0.0f);
}

HRESULT ID3DXConstantTable::SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, float value)
{
    // Only the first component changes; the others of a float vector are read back and kept.
    return SetFloatArray(device, constant, &value, 1);
}

HRESULT ID3DXConstantTable::SetVector(IDirect3DDevice9* device, D3DXHANDLE constant, const float* xyzw)
{
    const cEntry* entry = Resolve(constant);
    if (entry == nullptr || xyzw == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // Reads no more floats than one element holds: three for a float3, four for a matrix, where
    // they fill row 0. An array constant gets its first element alone.
    return SetFloatArray(device, constant, xyzw, std::min<UINT>(4, ValuesPerElement(entry->constant)));
}

HRESULT D3DXGetShaderConstantTable(const DWORD* function, std::size_t bytes, ID3DXConstantTable** table)
{
    if (table == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *table = nullptr;
    eGpuShaderKind kind;
    cGpuShaderTable parsed;
    // Both the kind and the table are needed, as Upload chooses its device call by the kind. The
    // output was cleared before, so a failure leaves the caller with null.
    if (!GpuShaderBlobKind(function, bytes, &kind) || !GpuReadShaderTable(function, bytes, &parsed)) {
        Platform::LogPrint("[gpu] D3DXGetShaderConstantTable: unreadable program\n");
        return D3DXERR_INVALIDDATA;
    }
    *table = new ID3DXConstantTable(kind, std::move(parsed));
    return D3D_OK;
}
