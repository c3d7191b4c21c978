#pragma once
// Draws the retained widgets (src/platform/ui) with ImGui: every canvas of the World, back to
// front, in screen pixels. Images, labels (their rich text where the platform's text layout puts
// it, so the window breaks lines where a headless run does), slider parts and particle bursts;
// objects inactive in the hierarchy are skipped with their subtrees, graphics switched off are
// skipped alone. Group alphas multiply every colour; masks clip through ImGui's clip rectangles.

#include "platform/ui/UiSystem.h"

#include <imgui.h>

#include <vector>

namespace omnibus {

struct GameFonts;
class Canvas;
class Image;
class ParticleBurst;
class Text;
class World;

class UiRenderer {
 public:
  /// `fonts` must outlive the renderer.
  explicit UiRenderer(const GameFonts& fonts);

  /// Draws every canvas of `world` into `list`; screen of width x height pixels.
  void Draw(World& world, ImDrawList& list, float width, float height);

 private:
  struct Target;
  // `alpha` is the groups' alpha over the widget. [Limit: 0 to 1]
  void DrawImage(const Target& target, const Image& image, float alpha);
  void DrawText(const Target& target, Text& text, float alpha);
  void DrawParticles(const Target& target, const ParticleBurst& burst, float alpha);

  const GameFonts& fonts_;
  std::vector<Canvas*> canvases_;
  std::vector<UiDrawItem> items_;
};

}  // namespace omnibus
