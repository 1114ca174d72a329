#pragma once
// Screen quads: every full-screen or rectangular image operation is one
// textured quad drawn with one of the screen shaders. The shared streams (a
// unit quad and the texture-coordinate sets), the common drawing frame of
// the Draw...Quad family, and the copies of the current render target into
// targets of any size.
//
// Every quad of w x h pixels of the bound target is placed at (x, y) in the
// 1280 x 720 space (unless a member says otherwise); the ratio (rx, ry) and
// the set choose which part of the source is sampled.

#include "hw/graphic/HwVertexStream.h"

#include <cstdint>

class cTextureBank;
class cTargetTexture;

// Texture-coordinate sets: A and B (half-texel offset, one entry per
// ratio), C (exact 0..1 corners), D (half-texel offset the other way).
enum eTexcoordSet : int { kTexcoordSetA = 0, kTexcoordSetB = 1, kTexcoordSetC = 2 };

constexpr int kTexcoordEntries = 15;
constexpr int kTexcoordRatioOne = 1; // the entry of ratio (1, 1)

// One texture-coordinate stream and the four corners it holds.
struct cQuadTexcoords {
    Hw::cVertexStream stream;
    float uv[8];
};

struct cQuadRect {
    float x, y, w, h;
    float rx = 1.0f, ry = 1.0f;
    int set = kTexcoordSetA;
};

// Blend kinds: 0 off; 1 source alpha / inverse source alpha; 2 source alpha
// / one; 3 zero / source alpha; 4 zero / source colour.
enum eQuadBlend : int { kQuadBlendOff = 0, kQuadBlendAlpha = 1, kQuadBlendAdd = 2, kQuadBlendMulAlpha = 3,
                        kQuadBlendMulColour = 4 };

// The streams, sized for the render size at creation. 1 / 0.
int CreateScreenQuadStreams();
void ReleaseScreenQuadStreams();
bool ScreenQuadStreamsCreated();

// The entry of a ratio in sets A and B (kTexcoordRatioOne when none fits).
int TexcoordEntry(float rx, float ry);
// The coordinates of (rx, ry) in a set; null before the streams exist.
const cQuadTexcoords* SelectTexcoords(float rx, float ry, int set);
const cQuadTexcoords* TexcoordsSetD();
// The full-screen quad of the screen filter renderer and its coordinates.
const Hw::cVertexStream* FullScreenQuad();
const cQuadTexcoords* FullScreenQuadTexcoords();

// The family; each answers the draw's result, 0 before the streams exist.
int DrawTextureQuad(const cTextureBank* texture, const float colour[4], const cQuadRect& r, int blend,
                    int alphaWrite, int mode);
int DrawCopyQuadNoAlpha(const cTextureBank* texture, const float colour[4], const cQuadRect& r, int blend,
                        int alphaWrite);
int DrawCubeBlendQuad(cTextureBank* cubeA, int rowA, cTextureBank* cubeB, int rowB, int face, float rate,
                      const float colour[4], const cQuadRect& r, int blend, int alphaWrite);
int DrawVideoQuad(const cTextureBank* y, const cTextureBank* u, const cTextureBank* v, float x, float yPos,
                  float w, float h);

// Kinds 0..5: Filter01, 02, 03, 05, 06, 07.
struct cFilterQuadDraw {
    const cTextureBank* texture = nullptr;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    cQuadRect rect{};
    int kind = 0;
    float param[4] = {};
    int blend = kQuadBlendOff;
};
int DrawFilterQuad(const cFilterQuadDraw& q);
int DrawFilter05Quad(const cTextureBank* texture, const float colour[4], const cQuadRect& r);
// The variant of a request v, from the screen filter manager's blur
// requests; `third` is not sampled by the depth-of-field programs.
int DrawFilter08Quad(const cTextureBank* texture, const cTextureBank* depth, const cTextureBank* third,
                     const cQuadRect& r, int blend, const float colour[4], const float param[4], int variantRequest);
int Filter08VariantOf(int variantRequest);
int DrawShadowFilterQuad(int index, const cTextureBank* texture, const cTextureBank* depth, const float colour[4],
                         const cQuadRect& r, int blend, const float param[4], const float param2[4]);
int DrawSsaoQuad(const cTextureBank* scene, const float colour[4], float x, float y, float w, float h);
// The previous and the current inverse world-view-projection of the current
// camera that the motion blur reads (16 floats each, row-major).
struct cMotionBlurMatrices {
    float invOldWvp[16];
    float invNewWvp[16];
};
// Where the motion blur gets them: the camera manager, installed by the
// application. Without a source, or when it answers null (no current
// camera), both are identity.
void SetMotionBlurMatrixSource(const cMotionBlurMatrices* (*source)());
int DrawMotionBlur(const cTextureBank* source, const float colour[4], const cQuadRect& r, int blend,
                   int alphaWrite);
int DrawMotionBlurVariant(const cTextureBank* source, const float colour[4], const cQuadRect& r, int blend,
                          int alphaWrite);
// The blur variant of a source kind and the parameter vector kept between
// calls (the kind is the screen filter manager's source request).
int MotionBlurVariantOf(int sourceKind);
const float* MotionBlurVariantParam();

// Copies the current render target into `target`: one rectangle copy when
// the target has the render size, else through screenCopyA with a scaled
// draw (restore puts back the corner it covered). 1 / 0.
int CopyScreenToTarget(cTargetTexture* target, int restore);
// As CopyScreenToTarget, the scaled draw with exact coordinates.
int CopyScreenToTargetExact(cTargetTexture* target, int restore);
void ResetCopyProjection();
