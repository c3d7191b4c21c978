/*
 * Flattens the scene into a sorted list of items and paints that list in passes. Gather walks the
 * object tree, drops what cannot be seen and notes the sky and the ground; the small predicates
 * below then decide which pass takes an item. Draw runs the passes straight into one list.
 * DrawLayers compares a digest of the still items with the last one, repaints the still picture
 * and the sheet when it differs, and paints the moving rest on every call. The pieces recorded
 * while painting the sheet outlive the frame, so they must go on matching the picture the caller
 * holds.
 */
#include "app/render/WorldRenderer.h"

#include "app/render/world/Shapes.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "scenes/CityLooks.h"
#include "scenes/Look.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace omnibus {
namespace {

// Used until Gather meets a ground slab, whose accent colour replaces it.
constexpr Colour kDefaultSky{0.62f, 0.84f, 0.96f, 1};

Vector3 Times(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Where a shape meets the ground (the foot of its box), or its centre for what floats.
Vector3 Foot(const world::Item& item) {
  if (item.look->layer == LookLayer::Overlay) return item.Centre();
  return item.Box(0, -1, 0);
}

// All three fields must match; any other overlay slab is painted as an ordinary item.
bool IsCloudShadow(const Look& look) {
  return look.shape == LookShape::Slab && look.layer == LookLayer::Overlay && look.detail == 1;
}

// Serves the whole, still and moving passes alike: the part wanted travels in the frame, not in
// the choice of painter.
void PaintItem(const world::Frame& frame, const world::Item& item) {
  using namespace world;
  switch (item.look->shape) {
    case LookShape::Slab: PaintSlab(frame, item); break;
    case LookShape::Stripe: PaintStripe(frame, item); break;
    case LookShape::Block: PaintBlock(frame, item); break;
    case LookShape::Tower: PaintTower(frame, item); break;
    case LookShape::Bus: PaintBus(frame, item); break;
    case LookShape::Car: PaintCar(frame, item); break;
    case LookShape::Figure: PaintFigure(frame, item); break;
    case LookShape::Face: PaintFace(frame, item); break;
    case LookShape::Tree: PaintTree(frame, item); break;
    case LookShape::Lamp: PaintLamp(frame, item); break;
    case LookShape::Sign: PaintSign(frame, item); break;
    case LookShape::Marker: PaintMarker(frame, item); break;
    case LookShape::Sparkle: PaintSparkle(frame, item); break;
    case LookShape::GasTank: PaintGasTank(frame, item); break;
    case LookShape::Bank: PaintBank(frame, item); break;
    case LookShape::FoodStall: PaintFoodStall(frame, item); break;
    case LookShape::Billboard: PaintBillboard(frame, item); break;
    case LookShape::Pad: PaintPad(frame, item); break;
    case LookShape::Bench: PaintBench(frame, item); break;
    case LookShape::FlowerBed: PaintFlowerBed(frame, item); break;
    case LookShape::Fountain: PaintFountain(frame, item); break;
  }
}

// What lies flat under everything that stands: painted before any shadow.
bool IsFlat(const Look& look) { return look.layer < LookLayer::Shadowed; }

// What walks, drives or sways in the wind (a tree's crown breathes, and its shadow with it): its
// shadow goes down with the moving part, not the still one.
bool Moves(const Look& look) {
  return look.shape == LookShape::Bus || look.shape == LookShape::Car || look.shape == LookShape::Figure ||
         look.shape == LookShape::Tree;
}

// Together with CastsMovingShadow this splits the shadowed layer in two, so an item's shadow is
// painted in one pass and not in both.
bool CastsStillShadow(const Look& look) { return look.layer == LookLayer::Shadowed && !Moves(look); }

// What stands still, but for the small moving part some of them have: kept on the sheet.
bool Keeps(const Look& look) {
  // Flat items are already in the still picture; keeping them on the sheet as well would paint
  // them twice.
  if (IsFlat(look)) return false;
  switch (look.shape) {
    case LookShape::Block:
    case LookShape::Tower:
    case LookShape::GasTank:
    case LookShape::Bank:
    case LookShape::FoodStall:
    case LookShape::Billboard:
    case LookShape::Pad:
    case LookShape::Bench:
    case LookShape::FlowerBed:
    case LookShape::Lamp: return true;
    // Shapes not listed are painted anew each frame, which costs time but cannot show a stale
    // picture.
    default: return false;
  }
}

// A kept shape that may have a moving part (a grand station's flags, a clock's hands).
bool HasMovingPart(const Look& look) {
  // PaintMoving stops after showing the piece unless this is true, so a kept shape that gains a
  // moving part must be added here or that part will not appear.
  return (look.shape == LookShape::Block && look.detail >= 4) ||
         (look.shape == LookShape::Tower && look.detail == static_cast<int>(LandmarkKind::ClockTower));
}

// Pieces lie a pixel apart on the sheet.
constexpr float kPieceGap = 1;
bool CastsMovingShadow(const Look& look) {
  return (look.layer == LookLayer::Shadowed && Moves(look)) || IsCloudShadow(look);
}

// FNV-1a over the bytes of plain values.
class Digest {
 public:
  // Hashes the object's raw bytes, so it suits types without padding; a pointer counts by its
  // address. Strings take the overload below, which reads their text.
  template <typename T>
  void Add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  void Add(const std::string& text) {
    // The length goes first, so that neighbouring strings cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    Add(text.size());
    for (const char c : text) Add(c);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Whatever changes the look of a still item has to be added here, or the old picture stays on
// screen. The Look's address counts as well, because the pieces on the sheet are found by it.
void AddPose(Digest& digest, const world::Item& item) {
  const Look& look = *item.look;
  digest.Add(item.look);
  digest.Add(item.position);
  digest.Add(item.rotation);
  digest.Add(item.scale);
  digest.Add(look.shape);
  digest.Add(look.layer);
  digest.Add(look.colour);
  digest.Add(look.accent);
  digest.Add(look.size);
  digest.Add(look.offset);
  digest.Add(look.detail);
  // Reads the live text itself, so a label that changes behind the same pointer still causes a
  // repaint.
  digest.Add(look.liveLabel != nullptr ? *look.liveLabel : look.label);
}


}  // namespace

// Walks the tree depth first with its own stack, parents before children, and leaves items_ in
// painting order. The items point into the world, so they are gathered afresh for every drawing.
void WorldRenderer::Gather(World& world, const world::View& view) {
  items_.clear();
  sky_ = kDefaultSky;
  ground_ = {};
  world.GetRootObjects(roots_);
  stack_.clear();
  // Reversed, so the stack hands them out in creation order.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack_.push_back({*it, {1, 1, 1}});
  while (!stack_.empty()) {
    const Visit visit = stack_.back();
    stack_.pop_back();
    GameObject& object = *visit.object;
    // Testing the object's own switch is enough: the children of an inactive object are not
    // pushed, so its whole subtree drops out.
    if (!object.activeSelf()) continue;
    Transform& transform = object.transform();
    // Scales multiply axis by axis down the tree: under a parent of (2, 1, 1), a local scale of
    // (3, 1, 1) becomes (6, 1, 1).
    const Vector3 scale = Times(visit.parentScale, transform.localScale);
    // Children go on the stack last to first, so the first comes off first. This happens before
    // the Look is tested, since an object without one may have children that do. The test before
    // the decrement stops the unsigned index at 0.
    for (std::size_t i = transform.childCount(); i-- > 0;) {
      stack_.push_back({&transform.GetChild(i).gameObject(), scale});
    }
    const Look* look = object.GetComponent<Look>();
    if (look == nullptr) continue;
    world::Item item;
    item.look = look;
    item.object = &object;
    item.position = transform.position();
    item.rotation = transform.rotation();
    item.scale = scale;
    // The place in the list before sorting, used to break ties.
    item.order = static_cast<int>(items_.size());
    item.depth = view.Depth(Foot(item));
    // Slabs and stripes skip this test, so the ground is found below wherever its centre lies.
    if (look->shape != LookShape::Slab && look->shape != LookShape::Stripe) {
      // Whatever cannot reach the screen is left out early: the town is wider than the view.
      const Vector3 extent = item.Extent();
      const Vector3 centre = item.Centre();
      // A generous radius in pixels with 32 to spare. An extent of (2, 0, 3) at 20 pixels per unit
      // gives 5 * 0.6 * 20 + 32 = 92.
      const float reach = (extent.x + extent.y * world::View::kUprightStretch + extent.z) * 0.6f *
                              view.PixelsPerUnit(centre) + 32;
      if (!view.OnScreen(view.Screen(centre), reach)) continue;
    }
    // The ground under the town names the sky over it.
    if (ground_.look == nullptr && look->layer == LookLayer::Ground && look->shape == LookShape::Slab) {
      sky_ = look->accent;
      ground_ = item;
    }
    items_.push_back(item);
  }
  // Lower layers first, then the farthest, then creation order. std::sort is not stable, so
  // without the last rule items of equal depth could swap places between frames and flicker.
  std::sort(items_.begin(), items_.end(), [](const world::Item& a, const world::Item& b) {
    if (a.look->layer != b.look->layer) return a.look->layer < b.look->layer;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
}


// Moving items are left out, or every step of a walker would force a repaint. Time is left out
// too, so still parts must not depend on it. The sheet's size is not included either: after a
// resize the caller uses ForgetStill.
std::uint64_t WorldRenderer::StillKey(const Camera& camera, float width, float height) const {
  Digest digest;
  digest.Add(camera.transform().position());
  digest.Add(camera.transform().rotation());
  digest.Add(camera.orthographic);
  digest.Add(camera.orthographicSize);
  digest.Add(camera.fieldOfView);
  digest.Add(width);
  digest.Add(height);
  digest.Add(sky_);
  // Labels are drawn with this font, so a different one makes the still pictures stale.
  digest.Add(ImGui::GetFont());
  for (const world::Item& item : items_) {
    if (IsFlat(*item.look) || CastsStillShadow(*item.look) || Keeps(*item.look)) AddPose(digest, item);
  }
  return digest.value();
}

void WorldRenderer::PaintStill(const world::Frame& frame) const {
  world::PaintSky(frame, sky_, ground_.look != nullptr ? &ground_ : nullptr);
  for (const world::Item& item : items_) {
    if (IsFlat(*item.look)) PaintItem(frame, item);
  }
  // The shadows are all of one shade, so those of what stands still may go down first.
  for (const world::Item& caster : items_) {
    if (CastsStillShadow(*caster.look)) world::PaintShadow(frame, caster);
  }
}

// Paints each item where it stands on the screen, measures the vertices that produced, then shifts
// them to a free place on the sheet. The piece remembers both places for PaintMoving.
void WorldRenderer::PaintKept(const world::Frame& frame, const Sheet& sheet, float width, float height) {
  ImDrawList& list = frame.list;
  pieces_.clear();
  // Shelves of pieces, left to right, top to bottom.
  ImVec2 at{0, 0};
  // Height of the tallest piece in the current row, which tells how far down the next row starts.
  float shelf = 0;
  for (const world::Item& item : items_) {
    if (!Keeps(*item.look)) continue;
    // A draw command of its own, clipped to its piece, so nothing spills onto the next.
    list.AddDrawCmd();
    // PaintItem may add further commands and vertices; those from these two marks onward belong to
    // this item.
    const int firstCommand = list.CmdBuffer.Size - 1;
    const int firstVertex = list.VtxBuffer.Size;
    PaintItem(frame, item);
    // The box starts inside out, so an item that adds no vertices, or lies wholly off the screen,
    // ends with no positive extent.
    ImVec2 lo{width, height};
    ImVec2 hi{0, 0};
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
      const ImVec2 p = list.VtxBuffer[i].pos;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Whole pixels, so the piece comes back exactly as it was painted; the screen's edge clips it.
    lo = {std::max(std::floor(lo.x), 0.0f), std::max(std::floor(lo.y), 0.0f)};
    hi = {std::min(std::ceil(hi.x), width), std::min(std::ceil(hi.y), height)};
    const ImVec2 extent{hi.x - lo.x, hi.y - lo.y};
    // Starts as an empty piece that counts as being on the sheet: an item with nothing to show is
    // then skipped by PaintMoving instead of being painted whole.
    Piece piece{item.look, lo, lo, {}, {}, true};
    ImVec4 clip{0, 0, 0, 0};
    if (extent.x > 0 && extent.y > 0) {
      // Starts a new row when the piece would pass the right edge. On a sheet 100 wide, a first
      // piece of 60 leaves x at 61; one of 50 would end at 111, so it goes to x 0, below the
      // tallest piece and the gap.
      if (at.x + extent.x > sheet.size.x) {
        at = {0, at.y + shelf + kPieceGap};
        shelf = 0;
      }
      // Tested again after the row change, as a piece may be wider than the whole sheet or pass
      // its bottom.
      if (at.x + extent.x <= sheet.size.x && at.y + extent.y <= sheet.size.y) {
        for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
          ImVec2& p = list.VtxBuffer[i].pos;
          p = {p.x + at.x - lo.x, p.y + at.y - lo.y};
        }
        clip = {at.x, at.y, at.x + extent.x, at.y + extent.y};
        piece.screenMax = hi;
        // The sheet's rows run bottom to top, so v is turned over: on a sheet 200 high, a piece
        // from y 50 to 90 gets v from 0.75 to 0.55.
        piece.uvMin = {at.x / sheet.size.x, 1 - at.y / sheet.size.y};
        piece.uvMax = {clip.z / sheet.size.x, 1 - clip.w / sheet.size.y};
        at.x += extent.x + kPieceGap;
        shelf = std::max(shelf, extent.y);
      } else {
        piece.onSheet = false;
      }
    }
    // Covers every command the item added. Items without a place get an empty rectangle, so their
    // vertices, still at their screen positions, draw nothing on the sheet.
    for (int c = firstCommand; c < list.CmdBuffer.Size; ++c) list.CmdBuffer[c].ClipRect = clip;
    pieces_.push_back(piece);
  }
  // Sorted by address for the binary search in PaintMoving, which must use the same comparison.
  // std::less gives unrelated pointers a total order, which the plain operator does not promise.
  std::sort(pieces_.begin(), pieces_.end(),
            [](const Piece& a, const Piece& b) { return std::less<const Look*>()(a.look, b.look); });
}

void WorldRenderer::PaintMoving(const world::Frame& frame, const Sheet* sheet) const {
  // These shadows go down before any standing item, so they fall on the ground and not on things
  // painted earlier in the pass.
  for (const world::Item& caster : items_) {
    if (CastsMovingShadow(*caster.look)) world::PaintShadow(frame, caster);
  }
  world::Frame movingPart = frame;
  movingPart.part = world::Part::Moving;
  // Tracks the blending in force, so neighbouring pieces share one switch. Two benches, a walker
  // and a bench need four callbacks: on before the first bench, off for the walker, on again, and
  // off at the end.
  bool premultiplied = false;
  // Clouds' shadows lie on the ground with the others, not over the roofs.
  for (const world::Item& item : items_) {
    if (IsFlat(*item.look) || IsCloudShadow(*item.look)) continue;
    const Piece* piece = nullptr;
    if (sheet != nullptr && Keeps(*item.look)) {
      const auto found = std::lower_bound(
          pieces_.begin(), pieces_.end(), item.look,
          [](const Piece& p, const Look* look) { return std::less<const Look*>()(p.look, look); });
      // lower_bound may stop at another Look, hence the equality test. Without a usable piece the
      // item is painted whole.
      if (found != pieces_.end() && found->look == item.look && found->onSheet) piece = &*found;
    }
    if (piece != nullptr) {
      if (piece->screenMax.x > piece->screenMin.x) {
        if (!premultiplied) frame.list.AddCallback(sheet->premultiplied, nullptr);
        premultiplied = true;
        frame.list.AddImage(sheet->texture, piece->screenMin, piece->screenMax, piece->uvMin, piece->uvMax);
      }
      // Otherwise falls through, and the moving part is painted over the piece just shown.
      if (!HasMovingPart(*item.look)) continue;
    }
    if (premultiplied) frame.list.AddCallback(sheet->straight, nullptr);
    premultiplied = false;
    PaintItem(piece != nullptr ? movingPart : frame, item);
  }
  // Restores straight blending for whatever the caller adds to the list next.
  if (premultiplied) frame.list.AddCallback(sheet->straight, nullptr);
}

// Leaves the still key and the pieces alone, so it can be called between DrawLayers calls without
// forcing a repaint.
void WorldRenderer::Draw(World& world, const Camera& camera, ImDrawList& list, float width, float height) {
  const world::View view = world::View::Of(camera, width, height);
  Gather(world, view);
  const world::Frame frame{list, view, ImGui::GetFont(), Time::time(), Time::unscaledTime()};
  PaintStill(frame);
  PaintMoving(frame, nullptr);
}

bool WorldRenderer::DrawLayers(World& world, const Camera& camera, ImDrawList& still, ImDrawList& kept,
                               const Sheet& sheet, ImDrawList& moving, float width, float height) {
  const world::View view = world::View::Of(camera, width, height);
  Gather(world, view);
  const std::uint64_t key = StillKey(camera, width, height);
  // True on the first call and after ForgetStill, whatever the key says.
  const bool repaint = !stillKnown_ || key != stillKey_;
  ImFont* font = ImGui::GetFont();
  if (repaint) {
    // Resetting empties the list's clip and texture stacks, so both are pushed again before
    // painting. The font atlas serves as the texture because ImGui takes glyphs and the white
    // pixel of filled shapes from it.
    still._ResetForNewFrame();
    still.PushClipRectFullScreen();
    still.PushTextureID(font->ContainerAtlas->TexID);
    PaintStill({still, view, font, Time::time(), Time::unscaledTime()});
    kept._ResetForNewFrame();
    kept.PushClipRect({0, 0}, sheet.size);
    kept.PushTextureID(font->ContainerAtlas->TexID);
    PaintKept({kept, view, font, Time::time(), Time::unscaledTime(), world::Part::Still}, sheet, width, height);
    stillKnown_ = true;
    stillKey_ = key;
    ++stillPaints_;
  }
  // Runs on every call. Without a repaint it reuses the earlier pieces, which still hold because
  // the key covers every kept item. The moving list is not reset here, so the caller brings it
  // ready to draw into.
  PaintMoving({moving, view, font, Time::time(), Time::unscaledTime()}, &sheet);
  return repaint;
}

}  // namespace omnibus
