// Caustics on the scene: the pixel's world position from the scene depth
// (s1) through g_InvViewProjMatrix (c4) picks the pattern (s0) at world x
// and z times g_Rate.y plus g_Rate.zw (c0); times the mask's red (s2) and
// the colour at c184, faded near the surface by g_Rate.x.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
in vec4 vClip;
void main()
{
    vec2 ndc = vClip.xy / vClip.w;
    vec2 screen = ndc * vec2(0.5, -0.5) + 0.5;
    float depth = texture(s1, screen).r;
    vec4 clip = vec4(ndc * depth, depth, depth);
    vec4 world = vec4(dot(clip, pc[4]), dot(clip, pc[5]), dot(clip, pc[6]), dot(clip, pc[7]));
    vec2 at = world.xz / max(abs(world.w), 1e-6) * pc[0].y + pc[0].zw;
    float soft = clamp((depth - vClip.w) * pc[0].x, 0.0, 1.0);
    vec4 c = texture(s0, at) * pc[184];
    c.a *= texture(s2, vTexcoord0).r * soft;
    oC0 = c;
}
