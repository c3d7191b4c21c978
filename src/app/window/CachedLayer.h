#pragma once
// A picture of one ImGui draw list kept in a GL texture the size of the window's drawable, so
// what does not change from frame to frame is painted once and shown as a single quad. Under a
// software GL every vertex costs the frame thread, and the town's ground is thousands of them.
// Needs the window's GL context current for its whole life.

#include <imgui.h>

#include <memory>

namespace omnibus {

class CachedLayer {
 public:
  /// What the picture starts from before each paint: opaque black, as the window's frame does
  /// (painted alike, the pixels match), or clear, for pieces shown over other things; painted
  /// over clear, the picture holds premultiplied colours and is shown with `premultiplied` blending.
  enum class Backing { Black, Clear };

  /// Finds the GL calls it needs; without them (or a framebuffer GL takes) it is not usable().
  explicit CachedLayer(Backing backing = Backing::Black);
  ~CachedLayer();
  CachedLayer(const CachedLayer&) = delete;
  CachedLayer& operator=(const CachedLayer&) = delete;

  bool usable() const { return usable_; }
  /// Makes the picture `pixelsW` x `pixelsH` drawable pixels; true when it was made anew, so
  /// what it showed is gone and must be painted again. [Limit: pixelsW, pixelsH > 0]
  bool Fit(int pixelsW, int pixelsH);
  /// Replaces the picture with `list` painted over a display of `points` ImGui points (the
  /// window's size; the picture's pixels span it), through ImGui's GL back end.
  void Paint(ImDrawList& list, ImVec2 points);
  /// Adds the picture, covering a display of `points`, to `list`.
  void Show(ImDrawList& list, ImVec2 points) const;
  ImTextureID texture() const;

  /// Draw callbacks for ImGui's GL back end: blending for premultiplied colours, and back to
  /// ImGui's own. Only while a CachedLayer is usable.
  static void Premultiplied(const ImDrawList*, const ImDrawCmd*);
  static void Straight(const ImDrawList*, const ImDrawCmd*);

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
  Backing backing_;
  bool usable_ = false;
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  int width_ = 0;   ///< Pixels.
  int height_ = 0;  ///< Pixels.
};

}  // namespace omnibus
