#pragma once
// Draws the retained widgets (src/platform/ui) with ImGui: every canvas of the World, back to
// front, in screen pixels. Images, labels with their rich text, slider parts and particle bursts;
// objects inactive in the hierarchy are skipped with their subtrees.

#include <imgui.h>

#include <vector>

namespace omnibus {

struct GameFonts;
class Canvas;
class GameObject;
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
  void DrawImage(const Target& target, const Image& image);
  void DrawText(const Target& target, Text& text);
  void DrawParticles(const Target& target, const ParticleBurst& burst);

  const GameFonts& fonts_;
  std::vector<Canvas*> canvases_;
  std::vector<GameObject*> objects_;
};

}  // namespace omnibus
