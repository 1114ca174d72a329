// The texture (s0) less g_Rate.x (c0), times the colour at c184.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    vec4 t = texture(s0, vTexcoord0);
    oC0 = vec4(max(t.rgb - vec3(pc[0].x), vec3(0.0)), t.a) * pc[184];
}
