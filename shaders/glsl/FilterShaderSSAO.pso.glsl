// Ambient occlusion from the depth (s0): the share of eight neighbours at
// radius g_Parameters.x (c198) nearer the camera than this pixel by more
// than g_Parameters.y, scaled by g_Parameters.z; white is unoccluded.
// g_CameraParam (c202) is kept for the depth range.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    float z = texture(s0, vTexcoord0).r;
    float occluded = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        float n = texture(s0, vTexcoord0 + vec2(cos(a), sin(a)) * pc[198].x).r;
        occluded += z - n > pc[198].y ? 1.0 : 0.0;
    }
    float ao = 1.0 - clamp(occluded / 8.0 * pc[198].z, 0.0, 1.0);
    oC0 = vec4(ao, ao, ao, 1.0);
}
