#pragma once
// The shader pack's source list: per program its name, kind and constant
// table. Text format, one item a line, '#' starts a comment:
//   vso|pso <program> [<program>...]   starts the block of those programs
//                                      (a later block adds to a program)
//   <name> <set> <index> <count> <class>
// with set float4, int4, bool or sampler and class scalar, vector, matrix
// (column-major), matrix_rows or object (samplers). A vector, matrix or
// sampler whose count exceeds one register (four for a matrix) is an array.

#include "shaderblob/ShaderBlobWriter.h"

#include <string>
#include <vector>

struct cPackProgram {
    std::string name; // as written; the pack member is lower case
    eGpuShaderKind kind = eGpuShaderKind::Vertex;
    std::vector<cShaderBlobConstant> constants;
    std::string glsl; // generated body; empty: read from the GLSL folder
};

// Parses `text`; false with a message naming the line in `error`.
bool ParseShaderPackSource(const std::string& text, std::vector<cPackProgram>* programs, std::string* error);

// The pack member name: lower-case program name plus ".vso" or ".pso".
std::string ShaderPackMemberName(const cPackProgram& program);
