// Depth of field: Texture0 (s0, the blurred scene) with an alpha that grows
// with the distance of the scene depth (ZTexture, s1) from the focus
// g_Param.x, scaled by g_Param.y; times g_MatrialColor (c2).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    vec4 c = texture(s0, vTexcoord0);
    float z = texture(s1, vTexcoord0).r;
    float away = clamp(abs(z - pc[0].x) * pc[0].y + pc[1].x, 0.0, 1.0);
    oC0 = vec4(c.rgb, away) * pc[2];
}
