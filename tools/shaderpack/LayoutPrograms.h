#pragma once
// The layout shaders' programs, generated: one pair per row of the layout
// program table, each body a GLSL template with the #define lines of its
// row in front.

#include "shaderpack/ShaderPackSource.h"

#include <string>
#include <vector>

// Appends the 22 pairs to `programs`; false with a message when a template
// in `templateDir` ("IdShader.vso.glsl", "IdShader.pso.glsl") cannot be read.
bool AddLayoutShaderPrograms(const std::string& templateDir, std::vector<cPackProgram>* programs, std::string* error);
