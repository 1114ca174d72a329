#pragma once
// The model shader library's programs, generated: one pair per table
// variant, shadow variant, override program and pass program, each body a
// GLSL template with the #define lines of its variant in front.

#include "shaderpack/ShaderPackSource.h"

#include <string>
#include <vector>

// Appends the pairs to `programs`; false with a message when a template in
// `templateDir` ("ModelShader.vso.glsl", "ModelShader.pso.glsl") cannot be read.
bool AddModelShaderPrograms(const std::string& templateDir, std::vector<cPackProgram>* programs, std::string* error);

// The number of pairs AddModelShaderPrograms adds.
int ModelShaderProgramPairs();
