// The texture (s0) turned towards its luminance by g_Rate.x (c0), times the
// colour at c184.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    vec4 t = texture(s0, vTexcoord0);
    float grey = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    oC0 = vec4(mix(t.rgb, vec3(grey), pc[0].x), t.a) * pc[184];
}
