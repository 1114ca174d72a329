// Motion blur: four samples of the scene (s1) along the screen motion
// g_Param.xy (c0), averaged, times the colour at c184.
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    vec2 step = pc[0].xy * 0.25;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
        sum += texture(s1, vTexcoord0 + step * float(i));
    }
    oC0 = sum * 0.25 * pc[184];
}
