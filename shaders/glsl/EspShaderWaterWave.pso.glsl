// The bump form over water: the scene behind (s2) displaced by the wave
// normals (s0) times g_Rate.x (c0), the water texture (s1) and a sky
// reflection (s3, g_Sampler2) by facing, times the colour at c184.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
layout(binding = 3) uniform sampler2D s3;
in vec2 vTexcoord0;
in vec4 vClip;
in vec3 vNormal;
in vec3 vToCamera;
void main()
{
    vec3 n = texture(s0, vTexcoord0).xyz * 2.0 - 1.0;
    vec4 w = vec4(n, 0.0);
    vec3 bent = normalize(vec3(dot(w, pc[4]), dot(w, pc[5]), dot(w, pc[6])) + vNormal + vec3(0.0, 0.0, 1e-4));
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
    vec4 scene = texture(s2, screen + n.xy * pc[0].x);
    float facing = abs(dot(bent, normalize(vToCamera + vec3(0.0, 0.0, 1e-4))));
    vec4 sky = texture(s3, bent.xy * 0.5 + 0.5);
    vec3 rgb = mix(sky.rgb, scene.rgb, facing) * texture(s1, vTexcoord0).rgb;
    oC0 = vec4(rgb, 1.0) * pc[184];
}
