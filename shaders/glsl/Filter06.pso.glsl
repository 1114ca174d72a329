// Texture[0] (s0) raised to g_pow (c1), times g_MatrialColor (c0).
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    vec4 c = texture(s0, vTexcoord0);
    oC0 = vec4(pow(max(c.rgb, vec3(0.0)), max(pc[1].xyz, vec3(0.0))), c.a) * pc[0];
}
