// The particle texture (s0) times the vertex colour and the colour at
// c184, plus the highlight texture (g_Sampler1, s1) under the particle
// times g_sp_color (c0).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
in vec4 vColour;
in vec4 vClip;
void main()
{
    vec4 c = texture(s0, vTexcoord0) * vColour * pc[184];
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
    c.rgb += texture(s1, screen).rgb * pc[0].rgb * c.a;
    oC0 = c;
}
