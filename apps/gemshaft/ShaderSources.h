// The renderer's shader bodies. They use only what GLSL 3.30 core and GLSL ES 3.00 share (explicit attribute
// and output locations, texture(), no default precision of their own), so ShaderProgram::Source can put either
// version header in front of them.
#pragma once

namespace gemshaft::shaders {

// Instanced meshes: the model matrix, colour, emission + pattern and texture placement come per instance.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;  // rgb, pattern in w
layout(location = 9) in vec4 iTexture;   // tiling in xy, offset in zw
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLight;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Rotation times scale, without shear: dividing by each axis's squared length gives the inverse transpose.
  mat3 m = mat3(model);
  vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  vUv = aUv * iTexture.xy + iTexture.zw;
  vColor = iColor;
  vEmission = iEmission;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Lights one mesh pixel in linear light. The normal is renormalised because interpolation shortens
// it. Pattern kinds are whole numbers carried in a float, so the tests sit halfway between them: 2
// passes kind < 2.5 and gives a checkerboard. Points outside the shadow map or past its far plane
// count as lit. The depth bias grows from 1.5 texels facing the light to 3.5 edge-on, to keep
// surfaces from shadowing themselves. Shadow scales only the direct term; ambient, rim and
// emission remain. In the final curve 1.0 becomes 0.88 before gamma, and about 1.18 reaches full
// white.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLight;
uniform vec3 uToLight;     // unit vector toward the light
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uCamera;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowSoftness;  // 0: no shadows, 1: one tap, 2: a soft filter
layout(location = 0) out vec4 outColor;

// Arithmetic only (no sin): cheap on software renderers and the same on every GPU.
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float ValueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = Hash(i), b = Hash(i + vec2(1.0, 0.0)), c = Hash(i + vec2(0.0, 1.0)), d = Hash(i + vec2(1.0, 1.0));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

// How much of the material colour shows at this point: 1 on the light parts of a pattern, less on the dark.
float Pattern(float kind, vec2 uv) {
  if (kind < 0.5) return 1.0;
  if (kind < 1.5) return fract(uv.x) < 0.5 ? 1.0 : 0.78;
  if (kind < 2.5) return mod(floor(uv.x) + floor(uv.y), 2.0) < 0.5 ? 1.0 : 0.8;
  if (kind < 3.5) return 0.8 + 0.2 * (0.6 * ValueNoise(uv * 8.0) + 0.4 * ValueNoise(uv * 23.0));
  if (kind < 4.5) return length(fract(uv) - 0.5) < 0.25 ? 0.75 : 1.0;
  // Three shallow chevrons a repeat, their tips (the middle of u) leading towards smaller v.
  return fract(3.0 * (uv.y - 0.2 * abs(fract(uv.x) - 0.5))) < 0.45 ? 1.0 : 0.45;
}

float Shadow(vec3 n) {
  if (uShadowSoftness < 0.5) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (1.5 + 2.0 * (1.0 - max(dot(n, uToLight), 0.0)));
  p.z -= bias;
  if (uShadowSoftness < 1.5) return texture(uShadowMap, p);
  // Four taps a texel and a half apart, each a filtered 2x2 comparison: a soft edge over about four texels.
  float sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 offset = (vec2(float(i & 1), float(i >> 1)) - 0.5) * 1.5 * uShadowTexel;
    sum += texture(uShadowMap, vec3(p.xy + offset, p.z));
  }
  return sum * 0.25;
}

void main() {
  vec3 n = normalize(vNormal);
  // Material colours are written as they should look, so they are taken to linear light before lighting.
  vec3 base = pow(vColor.rgb, vec3(2.2)) * Pattern(vEmission.w, vUv);
  float direct = max(dot(n, uToLight), 0.0) * Shadow(n);
  // A warm sky above and a soft bounce from the floor keep shadowed sides bright and readable.
  vec3 sky = vec3(0.60, 0.64, 0.72);
  vec3 bounce = vec3(0.42, 0.34, 0.28);
  vec3 ambient = mix(bounce, sky, n.y * 0.5 + 0.5);
  // A warm rim where a face turns away from the eye outlines things against what lies behind them. It scales the
  // surface's own colour: a fixed amount of light would turn a dark face seen edge-on (a shaft's wall) grey.
  vec3 view = normalize(uCamera - vWorld);
  float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.5;
  vec3 lit = base * (0.6 * ambient + 0.8 * uLightColor * direct + rim * vec3(1.0, 0.94, 0.82)) + vEmission.rgb;
  // Linear light to the screen's sRGB, with a gentle shoulder so bright whites do not clip harshly.
  lit = lit / (1.0 + 0.25 * lit) * 1.1;
  outColor = vec4(pow(lit, vec3(1.0 / 2.2)), vColor.a);
}
)";

// Places each instance as the light sees it, for the depth pass. The product has to stay the same
// as vLight in kMeshVertex, because Shadow compares the depth stored here with the one computed
// there; a change to the model transform in one shader alone would shift shadows away from their
// meshes. Locations 0 and 3 to 6 match kMeshVertex too, so one vertex and instance layout can feed
// both programs. Locations 1 and 2 (normal, uv) and 7 to 9 (colour, emission, texture) are left
// out, since depth needs none of them.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Depth is what this pass is for, and the rasteriser writes it without help, so the colour is a
// constant. Nothing is discarded and the instance's colour is not read, so whatever is drawn with
// this program casts a solid shadow, even where its alpha is low. Writing gl_FragDepth here would
// break the match with the depth that Shadow works out from vLight.
inline constexpr const char* kShadowFragment = R"(
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(1.0);
}
)";

// Screen-space quads in pixels (origin bottom left). Each quad knows where it sits inside its own rectangle so
// the fragment stage can round corners, cut radial fills, draw rings and read the glyph atlas.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;  // pixels, then the scene's depth (-1 on top of everything)
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;  // pixels from the rectangle's centre
layout(location = 4) in vec4 aShape;  // half width, half height, corner radius, kind
layout(location = 5) in vec2 aFill;   // radial fill amount, ring thickness
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec2 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, aPosition.z, 1.0);
}
)";

// Turns a signed distance d in pixels into coverage with clamp(0.5 - d): 1 from half a pixel
// inside, 0.5 on the edge, 0 from half a pixel outside. min joins two shapes, max cuts one by
// another. Kinds are 0 rectangle, 1 glyph, 2 ring, 3 arrow and 4 pin. Radial fill applies to
// rectangles only: straight right is turn 0.25 and straight left 0.75, so a fill of 0.5 keeps the
// right half. A ring of half width 20 and thickness 4 is solid at radius 18 and empty at 15. The
// arrow's shaft runs one pixel into the head to hide the seam.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec2 vFill;
uniform sampler2D uGlyphs;
layout(location = 0) out vec4 outColor;
// Signed distances in pixels, negative inside.
float boxDistance(vec2 p, vec2 halfSize) {
  vec2 d = abs(p) - halfSize;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float triangleDistance(vec2 p, vec2 a, vec2 b, vec2 c) {
  vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float turn = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(q0, q0), turn * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(q1, q1), turn * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(q2, q2), turn * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
void main() {
  float kind = vShape.w;
  float alpha = 1.0;
  if (kind < 0.5) {
    // Rounded rectangle.
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    alpha = clamp(0.5 - d, 0.0, 1.0);
    if (vFill.x < 1.0) {
      // Radial fill, clockwise from the top.
      float turn = atan(vLocal.x, vLocal.y) / 6.2831853;
      if (turn < 0.0) turn += 1.0;
      if (turn > vFill.x) alpha = 0.0;
    }
  } else if (kind < 1.5) {
    // Glyph from the distance-field atlas.
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d), 0.02);
    alpha = smoothstep(0.5 - w, 0.5 + w, d);
  } else if (kind < 2.5) {
    // Ring of the given thickness inside the rectangle.
    float r = length(vLocal);
    float outer = vShape.x;
    float d = max(r - outer, outer - vFill.y - r);
    alpha = clamp(0.5 - d, 0.0, 1.0);
  } else if (kind < 3.5) {
    // Arrow along +x: a head over the front half, a shaft over the back half.
    vec2 h = vShape.xy;
    float head = triangleDistance(vLocal, vec2(0.0, -h.y), vec2(h.x, 0.0), vec2(0.0, h.y));
    float shaft = boxDistance(vLocal - vec2(-h.x * 0.5, 0.0), vec2(h.x * 0.5 + 1.0, h.y * 0.38));
    alpha = clamp(0.5 - min(head, shaft), 0.0, 1.0);
  } else {
    // Pin: a round head with an eye at the top, tapering to its point at the bottom.
    vec2 h = vShape.xy;
    float r = min(h.x, 0.6 * h.y);
    vec2 centre = vec2(0.0, h.y - r);
    float disc = length(vLocal - centre) - r;
    float tip = triangleDistance(vLocal, vec2(-0.8 * r, centre.y - 0.6 * r), vec2(0.0, -h.y),
                                 vec2(0.8 * r, centre.y - 0.6 * r));
    float d = max(min(disc, tip), 0.38 * r - length(vLocal - centre));
    alpha = clamp(0.5 - d, 0.0, 1.0);
  }
  outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace gemshaft::shaders
