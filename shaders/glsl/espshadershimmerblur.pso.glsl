// The shimmer over four taps of the scene copy (s1) g_Blur.xy (c1) apart.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
in vec4 vClip;
void main()
{
    vec4 t = texture(s0, vTexcoord0);
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5 + (t.rg * 2.0 - 1.0) * pc[0].x;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        sum += texture(s1, screen + pc[1].xy * (float(i) - 1.5)).rgb;
    }
    oC0 = vec4(sum * 0.25, t.a) * pc[184];
}
