// The shimmer without a colour: the displaced scene copy (s1) with the
// texture's alpha (s0) times the mask's red (s2).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
in vec4 vClip;
void main()
{
    vec4 t = texture(s0, vTexcoord0);
    float m = texture(s2, vTexcoord0).r;
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
    oC0 = vec4(texture(s1, screen + (t.rg * 2.0 - 1.0) * pc[0].x * m).rgb, t.a * m);
}
