// Heat shimmer: the scene copy (s1) displaced by the texture's red and
// green (s0) times g_Rate.x (c0) and the mask's red (s2); the texture's
// alpha and the colour at c184.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
in vec4 vClip;
void main()
{
    vec4 t = texture(s0, vTexcoord0);
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
    vec2 shift = (t.rg * 2.0 - 1.0) * pc[0].x * texture(s2, vTexcoord0).r;
    oC0 = vec4(texture(s1, screen + shift).rgb, t.a) * pc[184];
}
