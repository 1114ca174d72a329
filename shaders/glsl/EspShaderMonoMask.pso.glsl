// The luminance form with alpha times the mask's red (s1).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    vec4 t = texture(s0, vTexcoord0);
    float grey = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    vec4 c = vec4(mix(t.rgb, vec3(grey), pc[0].x), t.a) * pc[184];
    c.a *= texture(s1, vTexcoord0).r;
    oC0 = c;
}
