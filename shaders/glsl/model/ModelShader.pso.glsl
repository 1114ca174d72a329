// Pixel body of the model programs, after the variant's #define lines:
// ZV_MODE 0 draws slot 0's texture (ZV_BASE_SAMPLER) offset by the UV
// register (ZV_UV .xy) times the colour and second colour, lit by
// ZV_LIGHTS point lights from ZV_LIGHT (A + range, B each) over an ambient
// term, fogged linearly by view distance (ZV_FOG: colour, near .x, far .x;
// or the vertex-fog form with its colour at ZV_FOG_VS_COLOUR), opaque
// unless ZV_TRANSLUCENT. ZV_MODE 1 and 2 write view depth (2 drops texels
// of alpha below one half), 3 and 4 light depth, 5 the shadow a receiver
// takes from the shadow map (s14) with its strength in c44.w.
layout(binding = ZV_BASE_SAMPLER) uniform sampler2D sBase;
layout(binding = 14) uniform sampler2D sShadow;
in vec2 vTexcoord0;
in vec3 vWorld;
in vec3 vNormal;
in float vDistance;
in float vFog;
in float vDepth;
in vec4 vShadow;

const vec3 kAmbient = vec3(0.4);

vec2 TexcoordOf()
{
#if ZV_UV >= 0
    return vTexcoord0 + pc[ZV_UV].xy;
#else
    return vTexcoord0;
#endif
}

vec3 Lit(vec3 colour)
{
#if ZV_LIGHTS > 0
    float length2 = dot(vNormal, vNormal);
    vec3 n = length2 > 0.0 ? vNormal * inversesqrt(length2) : vec3(0.0);
    vec3 sum = kAmbient;
    for (int i = 0; i < ZV_LIGHTS; ++i) {
        vec4 a = pc[ZV_LIGHT + 2 * i];
        vec3 b = pc[ZV_LIGHT + 2 * i + 1].xyz;
        vec3 toLight = a.xyz - vWorld;
        float d = length(toLight);
        float reach = a.w > 0.0 ? clamp(1.0 - d / a.w, 0.0, 1.0) : 0.0;
        float lambert = d > 0.0 ? max(dot(n, toLight / d), 0.0) : 0.0;
        sum += b * lambert * reach;
    }
    return colour * sum;
#else
    return colour;
#endif
}

vec3 Fogged(vec3 colour)
{
#if ZV_FOG >= 0
    float f = clamp((vDistance - pc[ZV_FOG + 1].x) / max(pc[ZV_FOG + 2].x - pc[ZV_FOG + 1].x, 0.0001), 0.0, 1.0);
    return mix(colour, pc[ZV_FOG].xyz, f);
#elif ZV_FOG_VS_COLOUR >= 0
    return mix(colour, pc[ZV_FOG_VS_COLOUR].xyz, vFog);
#else
    return colour;
#endif
}

void main()
{
#if ZV_MODE == 0
    vec4 c = texture(sBase, TexcoordOf());
#if ZV_COLOUR >= 0
    c *= pc[ZV_COLOUR];
#endif
#if ZV_SECOND_COLOUR >= 0
    c *= pc[ZV_SECOND_COLOUR];
#endif
    c.rgb = Fogged(Lit(c.rgb));
#if !ZV_TRANSLUCENT
    c.a = 1.0;
#endif
    oC0 = c;
#elif ZV_MODE == 5
    vec3 at = vShadow.xyz / max(vShadow.w, 0.0001);
    float caster = texture(sShadow, at.xy * vec2(0.5, -0.5) + 0.5).r;
    float shade = at.z > caster + 0.0015 ? pc[44].w : 0.0;
    oC0 = vec4(0.0, 0.0, 0.0, shade);
#else
#if ZV_MODE == 2 || ZV_MODE == 4
    if (texture(sBase, vTexcoord0).a < 0.5)
        discard;
#endif
    oC0 = vec4(vDepth, 0.0, 0.0, 1.0);
#endif
}
