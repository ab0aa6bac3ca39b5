// The 3D part of a frame: sky, shadow map, opaque then see-through meshes.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlTextures.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"

namespace engine {
namespace {

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The direction is unit length because the lit shader takes dot products with it as it stands. The
// negative y makes the light fall downwards, so upward faces are lit in a scene without a Light.
const glm::vec3 kDefaultSunDir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f));

struct Sun {
  glm::vec3 dir = kDefaultSunDir;  // the way the light travels
  glm::vec3 color{1, 0.96f, 0.9f};
  bool shadows = true;
};

// Without a Light every default above stays, shadows included. With one, its intensity is
// multiplied into the colour, so the shaders need no separate brightness.
Sun sunOf(const RenderSystem& scene) {
  Sun s;
  if (const Light* l = scene.sun()) {
    s.dir = glm::normalize(l->transform().forward());
    s.color = rgb(l->color) * l->intensity;
    s.shadows = l->shadows;
  }
  return s;
}

// The shadow map covers a square round the part of the view nearest the camera.
glm::mat4 lightViewProjection(const Camera& cam, const glm::vec3& sunDir, float distance) {
  // With a distance of 50, r is 30 and the centre lies 20 ahead of the camera, so along the view
  // the map reaches from 10 behind it to 50 ahead when the sun stands at right angles to the view.
  // The light's eye sits 2r back and the far plane is 4r, which leaves room for casters on both
  // sides of the centre.
  const float r = distance * 0.6f;
  const glm::vec3 centre = cam.transform().position() + cam.transform().forward() * (distance * 0.4f);
  // lookAt needs an up vector that is not parallel to the view. A nearly vertical sun would make
  // its cross product collapse, so z takes over there.
  const glm::vec3 up = std::abs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAt(centre - sunDir * (r * 2), centre, up);
  return glm::ortho(-r, r, -r, r, 0.1f, r * 4) * view;
}

}  // namespace

// The sun direction goes unused because lightVP already holds it. On return the shadow framebuffer
// and its viewport are still set and culling is off; drawScene sets all three again.
void GlRenderer::drawShadows(RenderSystem& scene, const glm::vec3&, const glm::mat4& lightVP) {
  const int want = Quality::settings().shadowMapSize;
  // Storage is made anew when the quality level's size changes, while the texture and framebuffer
  // names are kept. shadowSize_ starts at 0, so the first call with a real size gets here too.
  if (shadowSize_ != want) {
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, want, want, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what the shader's sampler2DShadow needs: a lookup returns how far the
    // given depth passes the test against the stored one, not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so drawing to and reading from colour must be switched off
    // for the framebuffer to count as complete.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    shadowSize_ = want;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Stored depths are pushed away from the light, more on steep slopes, so that a lit surface does
  // not shadow itself. The shader's own bias adds to this.
  glPolygonOffset(1.5f, 3.f);
  depth_prog_.use();
  depth_prog_.set("uLightViewProj", lightVP);
  // Casters inside the shadow map's volume, one instanced draw per mesh.
  const Frustum f = Frustum::fromMatrix(lightVP);
  batch_.clear();
  for (MeshRenderer* r : scene.renderers()) {
    // See-through meshes with an alpha of 0.5 or more still cast a full shadow; fainter ones cast
    // none.
    if (!r->castShadows || r->color.a < 0.5f) continue;
    const MeshData& m = primitiveMesh(r->mesh);
    const glm::mat4& model = r->transform().localToWorldMatrix();
    if (!f.intersects(model, m.boundsMin, m.boundsMax)) continue;
    // The key is the bare mesh number, as drawBatches(false) expects. The depth shader reads just
    // the model matrix, so colour and normal matrix are fillers.
    batch_.push_back({static_cast<uint64_t>(r->mesh), 0.f, Instance{model, glm::vec4(0), glm::mat3(1)}, glm::vec2(0)});
  }
  drawBatches(false);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawScene(RenderSystem& scene) {
  const GLuint target = sceneTarget();
  Camera* cam = scene.activeCamera();
  // glClear obeys the depth mask, so writing must be on before any depth buffer is cleared, the
  // shadow map's included.
  glDepthMask(GL_TRUE);
  if (!cam) {  // an interface-only screen
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const QualitySettings& q = Quality::settings();
  const RenderSettings& look = scene.settings() ? *scene.settings() : *defaultLook_;
  const Sun sun = sunOf(scene);
  const float aspect = static_cast<float>(size_.x) / static_cast<float>(size_.y);
  const glm::mat4 viewProj = cam->projectionMatrix(aspect, q.drawDistance) * cam->viewMatrix();

  const bool shadows = q.shadows && sun.shadows;
  glm::mat4 lightVP(1);
  if (shadows) {
    lightVP = lightViewProjection(*cam, sun.dir, q.shadowDistance);
    drawShadows(scene, sun.dir, lightVP);
  }

  // This has to follow drawShadows, which leaves its own target and viewport in place.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size_.x, size_.y);
  const Color bg = cam->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  // With a skybox the colour is left uncleared, since the sky pass fills the pixels that no opaque
  // mesh covered.
  glClear(cam->clearFlags == CameraClear::SolidColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  lit_.use();
  lit_.set("uViewProj", viewProj);
  lit_.set("uLightViewProj", lightVP);
  lit_.set("uSunDir", sun.dir);
  lit_.set("uSunColor", sun.color);
  lit_.set("uAmbient", rgb(look.ambientLight));
  lit_.set("uCamPos", cam->transform().position());
  lit_.set("uFogMode", look.fog ? (look.fogMode == FogMode::Linear ? 1 : 2) : 0);
  lit_.set("uFogColor", rgb(look.fogColor));
  // In linear mode with start 10 and end 50, a point 30 away keeps (50 - 30) / 40, or half, of its
  // own colour.
  lit_.set("uFog", glm::vec3(look.fogStartDistance, look.fogEndDistance, look.fogDensity));
  lit_.set("uShadows", shadows ? 1 : 0);
  lit_.set("uTex", 0);
  lit_.set("uShadowMap", 1);
  if (shadows) {
    lit_.set("uShadowTexel", 1.f / static_cast<float>(shadowSize_));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
  }
  // Mesh textures, and pictures loaded in the loop below, are bound to the active unit. Left on
  // unit 1 they would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  // Opaque meshes go in instanced batches of one mesh, texture and facing;
  // see-through ones one by one, farthest first.
  const Frustum f = Frustum::fromMatrix(viewProj);
  const glm::vec3 eye = cam->transform().position();
  std::vector<std::pair<float, Batched>> seeThrough;
  batch_.clear();
  for (MeshRenderer* r : scene.renderers()) {
    const MeshData& m = primitiveMesh(r->mesh);
    const glm::mat4& model = r->transform().localToWorldMatrix();
    // Skipping comes before the texture lookup, so a picture is not loaded for a mesh that is out
    // of view.
    if (r->color.a <= 0 || !f.intersects(model, m.boundsMin, m.boundsMax)) continue;
    const glm::mat3 m3(model);
    const GLuint tex = r->texture.empty() ? 0 : textures_->texture(r->texture);
    // Our +Z is GL's -Z, which turns every triangle over; a mirrored object turns them back.
    const bool mirrored = glm::determinant(m3) < 0;
    // Texture 5, mesh 2, mirrored gives 1280 + 4 + 1 = 1285, which drawBatches takes apart with
    // the same shifts. Mesh numbers must stay below 128 or they would run into the texture bits.
    const uint64_t key = static_cast<uint64_t>(tex) << 8 | static_cast<uint64_t>(r->mesh) << 1 | (mirrored ? 1u : 0u);
    const float distance = glm::length(glm::vec3(model[3]) - eye);
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling: a
    // scale of 2 along x halves the normal's x.
    Batched item{
        key, distance,
        Instance{model, glm::vec4(r->color.r, r->color.g, r->color.b, r->color.a), glm::transpose(glm::inverse(m3))},
        tex ? r->textureOffset : glm::vec2(0)};
    if (r->color.a < 0.999f) seeThrough.emplace_back(glm::length(r->transform().position() - eye), item);
    else batch_.push_back(item);
  }
  drawBatches(true);
  // The sky goes where no opaque mesh was drawn (depth still cleared), so it
  // is shaded only where it shows.
  if (cam->clearFlags == CameraClear::Skybox) {
    // The sky's vertices lie at depth 1, equal to the cleared value, so GL_LESS would reject the
    // sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky_.use();
    sky_.set("uInvViewProj", glm::inverse(viewProj));
    sky_.set("uSky", rgb(look.skyColor));
    sky_.set("uHorizon", rgb(look.horizonColor));
    sky_.set("uGround", rgb(look.groundColor));
    sky_.set("uSunDir", sun.dir);
    sky_.set("uSunColor", sun.color);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // The vertex shader builds one triangle larger than the screen from gl_VertexID. The core
    // profile still wants a vertex array bound, hence emptyVao_.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    ++triangles_;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // drawBatches sets uniforms on lit_, so that program must be current again before the
    // see-through meshes.
    lit_.use();
  }
  if (!seeThrough.empty()) {
    std::stable_sort(seeThrough.begin(), seeThrough.end(), [](auto& a, auto& b) { return a.first > b.first; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque image stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
    // 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against opaque depth but write none, so they do not cut
    // holes in one another.
    glDepthMask(GL_FALSE);
    for (auto& [d, item] : seeThrough) {
      // One item at a time, because drawBatches sorts by key and would undo the far-to-near order.
      batch_.assign(1, item);
      drawBatches(true);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

// Draws batch_ as runs of one key each, nearest first within a run (so that
// hidden surfaces fail the depth test before they are shaded): one instanced
// draw a run.
void GlRenderer::drawBatches(bool lit) {
  if (batch_.empty()) return;
  std::stable_sort(batch_.begin(), batch_.end(), [](const Batched& a, const Batched& b) {
    return a.key != b.key ? a.key < b.key : a.distance < b.distance;
  });
  instances_.clear();
  for (const Batched& b : batch_) instances_.push_back(b.instance);
  // All runs share one upload, and bindInstances then points the attributes at the run's first
  // instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
  for (size_t first = 0; first < batch_.size();) {
    const uint64_t key = batch_[first].key;
    size_t end = first + 1;
    while (end < batch_.size() && batch_[end].key == key && batch_[end].uvOffset == batch_[first].uvOffset) ++end;
    // Lit keys carry the mesh in bits 1 to 7; shadow keys are the mesh number itself.
    const auto mesh = static_cast<size_t>(lit ? (key >> 1) & 0x7f : key);
    if (lit) {
      const auto tex = static_cast<GLuint>(key >> 8);
      lit_.set("uTextured", tex ? 1 : 0);
      lit_.set("uUvOffset", batch_[first].uvOffset);
      // White stands in for no texture, so the sampler has a valid picture bound even when
      // uTextured is 0.
      glBindTexture(GL_TEXTURE_2D, tex ? tex : textures_->white());
      glFrontFace(key & 1u ? GL_CCW : GL_CW);
    }
    const MeshBuffers& b = meshes_[mesh];
    glBindVertexArray(b.vao);
    bindInstances(first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, b.count, static_cast<GLsizei>(end - first));
    ++drawCalls_;
    triangles_ += static_cast<int64_t>(end - first) * (b.count / 3);
    first = end;
  }
}

}  // namespace engine
