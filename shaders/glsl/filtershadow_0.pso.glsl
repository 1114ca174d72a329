// Screen-space shadow: Texture0 (s0) darkened where the scene depth (s1) lies
// behind the shadow depth (s2) by more than g_Param.x; g_Param.y is the
// shadow's strength; times g_MatrialColor (c2).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
void main()
{
    vec4 c = texture(s0, vTexcoord0);
    float scene = texture(s1, vTexcoord0).r;
    float caster = texture(s2, vTexcoord0).r;
    float shade = scene - caster > pc[0].x ? clamp(pc[0].y, 0.0, 1.0) : 0.0;
    oC0 = vec4(c.rgb * (1.0 - shade), c.a) * pc[2];
}
