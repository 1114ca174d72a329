// The layout programs' pixel body, after the #define lines of the program:
// ZV_ID_PS picks the body, ZV_ID_EDGE adds the edge band of the PS masks.
// The texture is s0 (TEXCOORD0); the mask s1 (TEXCOORD1) for the mask
// programs; the effect programs sample the screen copy at s1 and their mask
// at s2. g_Rate is c0 (rate r in w), g_Color2 c1, g_OutLineColor c0.
// Written within shader model 3: no integer or bit operations, constant
// loop bounds.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
in vec2 vTexcoord1;
in vec4 vColour;
in vec4 vClip;

#define ZV_PS_BASE 0
#define ZV_PS_MASK 1
#define ZV_PS_MASK2 2
#define ZV_PS_MASK_REVERSE 3
#define ZV_PS_MASK_REVERSE2 4
#define ZV_PS_MASK_PS 5
#define ZV_PS_MASK_AND_PS 6
#define ZV_PS_MASK_REVERSE_PS 7
#define ZV_PS_MASK_AND_REVERSE_PS 8
#define ZV_PS_SHIMMER 9
#define ZV_PS_SHIMMER_REVERSE 10
#define ZV_PS_BLUR_P1 11
#define ZV_PS_BLUR_P2 12
#define ZV_PS_OVERLAY 13
#define ZV_PS_MONO 14
#define ZV_PS_MESS 15

// Where this pixel lies in the screen copy.
vec2 ScreenUv()
{
    return vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
}

// The wipe of the PS masks: 1 where the mask's alpha lies below the rate
// (r 0 shows nothing, r 1 everything), over a soft step of 1/16.
float Wipe(float m, float r)
{
    return clamp((r * 1.0625 - m) * 16.0, 0.0, 1.0);
}

void main()
{
    vec4 t = texture(s0, vTexcoord0);
    vec4 c = t * vColour;
    float r = pc[0].w;
#if ZV_ID_PS == ZV_PS_BASE
    oC0 = c;
#elif ZV_ID_PS == ZV_PS_MASK
    oC0 = vec4(c.rgb, c.a * texture(s1, vTexcoord1).a);
#elif ZV_ID_PS == ZV_PS_MASK2
    oC0 = c * texture(s1, vTexcoord1);
#elif ZV_ID_PS == ZV_PS_MASK_REVERSE
    oC0 = vec4(c.rgb, c.a * (1.0 - texture(s1, vTexcoord1).a));
#elif ZV_ID_PS == ZV_PS_MASK_REVERSE2
    oC0 = c * (1.0 - texture(s1, vTexcoord1));
#elif ZV_ID_PS >= ZV_PS_MASK_PS && ZV_ID_PS <= ZV_PS_MASK_AND_REVERSE_PS
    float m = texture(s1, vTexcoord1).a;
    float w = Wipe(m, r);
#if ZV_ID_PS == ZV_PS_MASK_PS
    float keep = w;
#elif ZV_ID_PS == ZV_PS_MASK_AND_PS
    float keep = w * m;
#elif ZV_ID_PS == ZV_PS_MASK_REVERSE_PS
    float keep = 1.0 - w;
#else
    float keep = (1.0 - w) * m;
#endif
    vec3 rgb = c.rgb;
#if ZV_ID_EDGE == 1
    // The band of width g_Color2.w behind the wipe's front in g_Color2.rgb.
    float d = r * 1.0625 - m;
    float band = clamp(d * 16.0, 0.0, 1.0) * clamp((pc[1].w - d) * 16.0, 0.0, 1.0);
    rgb = mix(rgb, pc[1].rgb, band);
#endif
    oC0 = vec4(rgb, c.a * keep);
#elif ZV_ID_PS == ZV_PS_SHIMMER || ZV_ID_PS == ZV_PS_SHIMMER_REVERSE
    // The screen copy displaced by the texture's red and green (offset by
    // g_Rate.z) times g_Rate.xy and the mask.
    float m = texture(s2, vTexcoord1).a;
#if ZV_ID_PS == ZV_PS_SHIMMER_REVERSE
    m = 1.0 - m;
#endif
    vec2 shift = (t.rg + pc[0].zw) * pc[0].xy * m;
    oC0 = vec4(texture(s1, ScreenUv() + shift).rgb, c.a * m);
#elif ZV_ID_PS == ZV_PS_BLUR_P1 || ZV_ID_PS == ZV_PS_BLUR_P2
    // Nine taps of the screen copy, across in pass 1 and down in pass 2,
    // r * g_Rate.z pixels apart.
#if ZV_ID_PS == ZV_PS_BLUR_P1
    vec2 step = vec2(r * pc[0].z / 1280.0, 0.0);
#else
    vec2 step = vec2(0.0, r * pc[0].z / 720.0);
#endif
    vec2 uv = ScreenUv();
    vec3 sum = vec3(0.0);
    for (int i = -4; i <= 4; ++i)
        sum += texture(s1, uv + step * float(i)).rgb;
    oC0 = vec4(sum / 9.0, c.a * texture(s2, vTexcoord1).a);
#elif ZV_ID_PS == ZV_PS_OVERLAY
    // Overlay of the coloured texture over the screen copy.
    vec3 b = texture(s1, ScreenUv()).rgb;
    vec3 lo = 2.0 * b * c.rgb;
    vec3 hi = 1.0 - 2.0 * (1.0 - b) * (1.0 - c.rgb);
    oC0 = vec4(mix(lo, hi, step(0.5, b)), c.a);
#elif ZV_ID_PS == ZV_PS_MONO
    // The screen copy towards its grey by r, under the coloured texture's
    // alpha.
    vec3 b = texture(s1, ScreenUv()).rgb;
    float grey = dot(b, vec3(0.299, 0.587, 0.114));
    oC0 = vec4(mix(b, vec3(grey), r) * vColour.rgb, c.a);
#elif ZV_ID_PS == ZV_PS_MESS
    // Text with an outline: the texture's alpha spread by one screen pixel
    // in eight directions, in g_OutLineColor under the text.
    vec2 px = fwidth(vTexcoord0);
    float spread = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        spread = max(spread, texture(s0, vTexcoord0 + px * vec2(cos(a), sin(a))).a);
    }
    vec4 o = vec4(pc[0].rgb, spread * pc[0].a);
    float a = c.a + o.a * (1.0 - c.a);
    oC0 = vec4(a > 0.0 ? (c.rgb * c.a + o.rgb * o.a * (1.0 - c.a)) / a : c.rgb, a);
#endif
}
