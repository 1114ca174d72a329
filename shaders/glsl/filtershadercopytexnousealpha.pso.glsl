// As FilterShaderCopyTex, with the source alpha taken as one.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    oC0 = vec4(texture(s0, vTexcoord0).rgb, 1.0) * pc[184];
}
