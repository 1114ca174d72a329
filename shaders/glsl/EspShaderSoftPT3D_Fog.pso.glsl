// The soft particle turned towards the fog colour (c1) between fognear
// (c2) and fogfar (c3) of view depth.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
in vec4 vClip;
void main()
{
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
    float soft = clamp((texture(s1, screen).r - vClip.w) * pc[0].x, 0.0, 1.0);
    float fog = clamp((vClip.w - pc[2].x) / max(pc[3].x - pc[2].x, 1e-6), 0.0, 1.0);
    vec4 c = texture(s0, vTexcoord0) * pc[184];
    c.rgb = mix(c.rgb, pc[1].rgb, fog);
    c.a *= texture(s2, vTexcoord0).r * soft;
    oC0 = c;
}
