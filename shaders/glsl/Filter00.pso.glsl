// Colour filter: the screen (s0) through the tone table (s1, one row, per
// channel), saturation moved by g_Saido (c1), times g_MatrialColor (c0),
// plus g_AddColor (c2).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    vec4 c = texture(s0, vTexcoord0);
    vec3 t = vec3(texture(s1, vec2(c.r, 0.5)).r, texture(s1, vec2(c.g, 0.5)).g, texture(s1, vec2(c.b, 0.5)).b);
    float grey = dot(t, vec3(0.299, 0.587, 0.114));
    t = mix(vec3(grey), t, vec3(1.0) + pc[1].xyz);
    oC0 = vec4(clamp(t * pc[0].rgb + pc[2].rgb, 0.0, 1.0), c.a * pc[0].a);
}
