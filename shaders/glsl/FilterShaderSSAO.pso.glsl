// Ambient occlusion over the scene: the scene colour (s0) darkened by the
// share of eight neighbours in the scene depth (s2) at g_Parameters.x
// pixels (c198) that lie nearer the camera by more than g_Parameters.z and
// less than g_Parameters.y, times the strength g_Parameters.w. Depth 0 is
// where nothing was drawn: it neither occludes nor is occluded, so an empty
// depth leaves the scene exactly as it was. The scene information (s1) is
// bound beside them; g_CameraParam (c202) holds the depth range.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
void main()
{
    vec4 scene = texture(s0, vTexcoord0);
    float z = texture(s2, vTexcoord0).r;
    float occluded = 0.0;
    if (z > 0.0) {
        vec2 step = pc[198].x / vec2(textureSize(s2, 0));
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.785398;
            float n = texture(s2, vTexcoord0 + vec2(cos(a), sin(a)) * step).r;
            float d = z - n;
            occluded += n > 0.0 && d > pc[198].z && d < pc[198].y ? 1.0 : 0.0;
        }
    }
    float ao = 1.0 - clamp(occluded / 8.0 * pc[198].w, 0.0, 1.0);
    oC0 = vec4(scene.rgb * ao, scene.a);
}
