// Vertex body of the model programs. The pack tool puts one variant's
// #define lines before it: ZV_SKINNED (four bones from ZV_BONE_STRIDE
// registers each from c40: the palette's three columns, or g_WorldArray's
// four), ZV_RIGID (0: world c16, world x view c20, world x view-projection
// c24; 1: world x view c20, projection c4; 2: world c16, shadow
// view-projection c28; 3: a named matrix at ZV_CLIP), ZV_CLIP (the clip
// matrix of skinned and named forms), ZV_MODE and the fog distances of
// the vertex-fog form (ZV_FOG_VS_NEAR: near .x, far at the next register).
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inBlendWeight;
layout(location = 2) in vec4 inBlendIndices;
layout(location = 3) in vec3 inNormal;
layout(location = 8) in vec2 inTexcoord0;
out vec2 vTexcoord0;
out vec3 vWorld;
out vec3 vNormal;
out float vDistance;
out float vFog;
out float vDepth;
out vec4 vShadow;

vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}

vec3 BoneTimes(vec4 v, float bone)
{
    int b = 40 + ZV_BONE_STRIDE * int(bone + 0.5);
    return vec3(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]));
}

void main()
{
    vec4 p = vec4(inPosition, 1.0);
    vec4 n = vec4(inNormal, 0.0);
#if ZV_SKINNED
    vec4 w = inBlendWeight;
    vec4 i = inBlendIndices;
    vec4 world = vec4(BoneTimes(p, i.x) * w.x + BoneTimes(p, i.y) * w.y + BoneTimes(p, i.z) * w.z +
                          BoneTimes(p, i.w) * w.w,
                      1.0);
    vec3 normal = BoneTimes(n, i.x) * w.x + BoneTimes(n, i.y) * w.y + BoneTimes(n, i.z) * w.z + BoneTimes(n, i.w) * w.w;
    vec4 clip = RowTimes(world, ZV_CLIP);
    vec4 view = RowTimes(world, 0);
#elif ZV_RIGID == 0
    vec4 world = RowTimes(p, 16);
    vec3 normal = RowTimes(n, 16).xyz;
    vec4 clip = RowTimes(p, 24);
    vec4 view = RowTimes(p, 20);
#elif ZV_RIGID == 1
    vec4 view = RowTimes(p, 20);
    vec4 world = view;
    vec3 normal = RowTimes(n, 20).xyz;
    vec4 clip = RowTimes(view, 4);
#elif ZV_RIGID == 2
    vec4 world = RowTimes(p, 16);
    vec3 normal = RowTimes(n, 16).xyz;
    vec4 clip = RowTimes(world, 28);
    vec4 view = RowTimes(world, 0);
#else
    vec4 world = p;
    vec3 normal = inNormal;
    vec4 clip = RowTimes(p, ZV_CLIP);
    vec4 view = vec4(0.0, 0.0, -clip.w, 1.0);
#endif
    gl_Position = clip;
    vTexcoord0 = inTexcoord0;
    vWorld = world.xyz;
    vNormal = normal;
    vDistance = length(view.xyz);
    vFog = 0.0;
#if ZV_FOG_VS_NEAR >= 0
    vFog = clamp((vDistance - vc[ZV_FOG_VS_NEAR].x) / max(vc[ZV_FOG_VS_NEAR + 1].x - vc[ZV_FOG_VS_NEAR].x, 0.0001),
                 0.0, 1.0);
#endif
    // View depth for the scene depth target; light depth for the shadow map.
    vDepth = ZV_MODE == 3 || ZV_MODE == 4 ? clip.z / max(clip.w, 0.0001) : clip.w;
    vShadow = RowTimes(world, 28);
}
