/*
 * Renders an ImGui draw list into a texture through a framebuffer object, and adds that texture to
 * other lists as one image. The constructor loads the GL calls, Fit must have made the texture
 * before Paint has anything to draw into, and Show or texture() hands out the result. usable_
 * gates Fit and Paint, and drops to false for good if the framebuffer turns out incomplete. Fit
 * and Paint put back the framebuffer that was bound before them.
 */
#include "app/window/CachedLayer.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>

#include <cstdint>

namespace omnibus {

/// The framebuffer calls of GL 3, which the system's GL library need not export by name.
struct CachedLayer::Gl {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  /// For the draw callbacks, which get no layer.
  static inline PFNGLBLENDFUNCSEPARATEPROC blendFuncSeparate = nullptr;

  bool Load() {
    genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
    deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
    bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    framebufferTexture2D =
        reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
    checkFramebufferStatus =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(SDL_GL_GetProcAddress("glCheckFramebufferStatus"));
    blendFuncSeparate = reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(SDL_GL_GetProcAddress("glBlendFuncSeparate"));
    // All or nothing: one missing call makes the layer unusable, so the code below calls these
    // pointers without testing each.
    return blendFuncSeparate != nullptr && genFramebuffers != nullptr && deleteFramebuffers != nullptr &&
           bindFramebuffer != nullptr && framebufferTexture2D != nullptr && checkFramebufferStatus != nullptr;
  }
};

CachedLayer::CachedLayer(Backing backing) : gl_(std::make_unique<Gl>()), backing_(backing) { usable_ = gl_->Load(); }

CachedLayer::~CachedLayer() {
  // When loading failed, Fit has not created a framebuffer, so the missing call is not reached
  // here.
  if (framebuffer_ != 0) gl_->deleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

bool CachedLayer::Fit(int pixelsW, int pixelsH) {
  if (!usable_) return false;
  // An unchanged size keeps the picture, which is what spares the caller a repaint.
  if (texture_ != 0 && pixelsW == width_ && pixelsH == height_) return false;
  GLint boundTexture = 0;
  GLint boundFramebuffer = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
  if (texture_ == 0) glGenTextures(1, &texture_);
  if (framebuffer_ == 0) gl_->genFramebuffers(1, &framebuffer_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Giving the texture new storage discards the old picture and leaves the texels undefined, hence
  // the true returned below.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixelsW, pixelsH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // One texel to a pixel, taken as it is: the picture comes back exactly as it was painted.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  // A failed check is final, as Fit returns early from then on; this call still returns true, and
  // Paint then does nothing.
  usable_ = gl_->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_->bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
  width_ = pixelsW;
  height_ = pixelsH;
  return true;
}

void CachedLayer::Paint(ImDrawList& list, ImVec2 points) {
  if (!usable_ || texture_ == 0) return;
  ImDrawList* lists[] = {&list};
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = list.VtxBuffer.Size;
  data.TotalIdxCount = list.IdxBuffer.Size;
  data.DisplayPos = {0, 0};
  data.DisplaySize = points;
  // Pixels per point: a picture 1600 wide over 800 points gives a scale of 2. Both sides of points
  // must be above zero.
  data.FramebufferScale = {static_cast<float>(width_) / points.x, static_cast<float>(height_) / points.y};
  GLint boundFramebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, backing_ == Backing::Black ? 1.0f : 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(&data);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
}

// The quad sets no blending of its own: a picture painted over clear needs Premultiplied queued as
// a callback before it and Straight after.
void CachedLayer::Show(ImDrawList& list, ImVec2 points) const {
  // GL's rows run bottom to top.
  list.AddImage(texture(), {0, 0}, points, {0, 1}, {1, 0});
}

ImTextureID CachedLayer::texture() const {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_));
}

// ImGui's back end blends colour by the source's alpha and alpha by one; painted so over clear, a
// picture's colours come out multiplied by their alpha already.
void CachedLayer::Premultiplied(const ImDrawList*, const ImDrawCmd*) {
  // Half-opaque red painted over clear is stored as (0.5, 0, 0, 0.5). A source factor of one adds
  // that 0.5 as it is; ImGui's usual source alpha would halve it again to 0.25 and darken the
  // picture.
  Gl::blendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void CachedLayer::Straight(const ImDrawList*, const ImDrawCmd*) {
  Gl::blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace omnibus
