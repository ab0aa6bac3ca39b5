#pragma once
// Shader sources of the scene renderer.
namespace engine::shaders {

// Meshes: flat normals per face, one sun with a shadow map, ambient light, fog.
// Every draw is instanced: each instance brings its model matrix, normal
// matrix and colour.
inline const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in mat3 aNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
flat out vec4 vColor;
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = aNormalMat * aNormal;
  vUv = aUv;
  vLight = uLightViewProj * w;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

inline const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform vec3 uSunDir;     // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uFogMode;     // 0 none, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFog;        // start, end, density
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 frag;

float lit(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
  float bias = max(0.004 * (1.0 - dot(n, -uSunDir)), 0.001);
  // Two taps a texel and a half apart, each filtered over four texels.
  vec2 o = vec2(0.75, -0.75) * uShadowTexel;
  return 0.5 * (texture(uShadowMap, vec3(p.xy + o, p.z - bias)) + texture(uShadowMap, vec3(p.xy - o, p.z - bias)));
}

void main() {
  vec3 n = normalize(vNormal);
  vec4 base = vColor;
  if (uTextured != 0) base *= texture(uTex, vUv);
  float d = max(dot(n, -uSunDir), 0.0);
  // Faces turned from the sun take no light from it: their shadow is not looked up.
  vec3 c = base.rgb * (uAmbient + (d > 0.0 ? uSunColor * d * lit(n) : vec3(0.0)));
  if (uFogMode != 0) {
    float dist = length(vWorld - uCamPos);
    float f = uFogMode == 1 ? clamp((uFog.y - dist) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0)
                            : exp(-uFog.z * dist);
    c = mix(uFogColor, c, f);
  }
  frag = vec4(c, base.a);
}
)";

// The sky: a gradient by the height of the view ray, with a glow round the sun.
inline const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 frag;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uSky, pow(dir.y, 0.5)) : mix(uHorizon, uGround, pow(-dir.y, 0.35));
  float sun = max(dot(dir, -uSunDir), 0.0);
  c += uSunColor * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
  frag = vec4(c, 1.0);
}
)";

// Edge smoothing over the finished 3D image: where the brightness jumps, the
// pixel is blended with two samples taken along the edge (a cheap stand-in
// for multisampling, which software GL pays for on every pixel).
inline const char* kSmoothVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline const char* kSmoothFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uTexel;
out vec4 frag;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 at(ivec2 p) { return texelFetch(uImage, p, 0).rgb; }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uImage, 0) - 1;
  vec3 c = at(p);
  float lc = luma(c);
  float ln = luma(at(ivec2(p.x, min(p.y + 1, last.y))));
  float ls = luma(at(ivec2(p.x, max(p.y - 1, 0))));
  float le = luma(at(ivec2(min(p.x + 1, last.x), p.y)));
  float lw = luma(at(ivec2(max(p.x - 1, 0), p.y)));
  float lo = min(lc, min(min(ln, ls), min(le, lw)));
  float hi = max(lc, max(max(ln, ls), max(le, lw)));
  if (hi - lo < max(0.04, hi * 0.1)) {
    frag = vec4(c, 1.0);
    return;
  }
  vec2 along = normalize(vec2(ln - ls, lw - le) + vec2(1e-6, 0.0)) * uTexel;  // along the edge
  vec3 a = texture(uImage, vUv + along * 0.75).rgb;
  vec3 b = texture(uImage, vUv - along * 0.75).rgb;
  frag = vec4(mix(c, (a + b) * 0.5, 0.6), 1.0);
}
)";

// Depth only, for the shadow map.
inline const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

inline const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace engine::shaders
