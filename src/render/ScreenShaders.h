#pragma once
// The static screen shaders and the four simple shaders: creation at
// graphics start-up, release at shut-down, and the accessors the screen
// passes draw with.

#include "hw/graphic/HwShaderSimple.h"
#include "render/cFilterShader.h"

namespace ScreenShaders {

// Creates every screen shader in the fixed order; 0 (with a message naming
// the program) at the first that fails, leaving the ones before created.
int CreateAll();
void ReleaseAll();
bool Created();

cFilterShader00& Filter00();
cFilterShader01& Filter01();
cFilterShader02& Filter02();
cFilterShader03& Filter03();
cFilterShader04& Filter04();
cFilterShader05& Filter05();
cFilterShader06& Filter06();
cFilterShader07& Filter07();
// Variants outside the range give variant 0.
cFilterShader08& Filter08(int variant);
cFilterShaderShadow& FilterShadow(int variant);
cFilterShaderVideo& Video();
cFilterShaderCopyTex& CopyTex();
cFilterShaderCopyTexNoAlpha& CopyTexNoAlpha();
cFilterShaderBlendCubeTex& BlendCubeTex();
cModelShaderBlur& MotionBlur();
cModelShaderBlurCM& MotionBlurCM(int variant);
cFilterShaderSSAO& Ssao();

// The ambient-occlusion shader's frame inputs: the main view's projection
// (16 floats, row-major) and its depth range, and the current camera's clip
// distances (`hasCamera` false when there is no current camera).
void SetSsaoFrameGlobals(const float* projection, float depthNear, float depthFar);
void SetSsaoCamera(bool hasCamera, float cameraNear, float cameraFar);

// The simple shaders, from "<Name>.fx" in the shader pack when it compiles,
// else from the pair "<name>.vso"/"<name>.pso"; 0 at the first that fails.
int CreateSimpleShaders();
void ReleaseSimpleShaders();
Hw::cShaderPF& ShaderPF();
Hw::cShaderPFV& ShaderPFV();
Hw::cShaderPFT& ShaderPFT();
Hw::cShaderCharacter& ShaderCharacter();

} // namespace ScreenShaders
