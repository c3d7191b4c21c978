// The world renderer painting a running city into an ImGui draw list, without a window.

#include "scenes/CityPlay.h"

#include "HeadlessImGui.h"

#include "app/render/WorldRenderer.h"
#include "app/render/world/View.h"
#include "platform/core/World.h"
#include "platform/camera/Camera.h"
#include "scenes/Look.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

// Every city, seen whole on a wide screen, so the houses far out on either side are painted too.
TEST(WorldRenderer, PaintsEveryCityWhole) {
  for (int city = 0; city < 9; ++city) {
    CityRunSettings settings = Seeded(1);
    settings.city = city;
    CityPlay play(settings);
    play.Seconds(1);
    const ImVec2 screen{3840, 2160};
    HeadlessImGui imgui(screen);
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    const Camera& camera = *Camera::main();
    const world::View view = world::View::Of(camera, screen.x, screen.y);
    GameObject* house = play.run->world().Find("House");
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(view.OnScreen(view.Screen(house->transform().position()), 0)) << "city " << city;
    WorldRenderer renderer;
    renderer.Draw(play.run->world(), camera, list, screen.x, screen.y);
    EXPECT_GT(list.VtxBuffer.Size, 0) << "city " << city;
  }
}

// The painter knows the station's buildings by the scene's names for them: were the two to
// drift apart, the station would be painted as a plain house.
TEST(WorldRenderer, PaintsTheStationAsAStationNotAHouse) {
  CityPlay play(Seeded(1));
  play.Seconds(1);
  const ImVec2 screen{540, 960};
  HeadlessImGui imgui(screen);
  ImDrawList list(ImGui::GetDrawListSharedData());
  WorldRenderer renderer;
  auto paint = [&] {
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    renderer.Draw(play.run->world(), *Camera::main(), list, screen.x, screen.y);
    return list.VtxBuffer.Size;
  };
  GameObject* station = play.run->world().Find("StationBuilding1");
  ASSERT_NE(station, nullptr);
  const int asStation = paint();
  station->name = "PlainBlock";
  EXPECT_NE(paint(), asStation);
}

bool SameVertices(const ImDrawList& a, const ImDrawList& b) {
  return a.VtxBuffer.Size == b.VtxBuffer.Size &&
         std::memcmp(a.VtxBuffer.Data, b.VtxBuffer.Data, sizeof(ImDrawVert) * static_cast<std::size_t>(a.VtxBuffer.Size)) == 0;
}

// Vertices of the sheet's pieces shown in `list` (a quad each).
int PieceVertices(const ImDrawList& list, ImTextureID sheet) {
  int indices = 0;
  for (const ImDrawCmd& command : list.CmdBuffer) {
    if (command.TextureId == sheet) indices += static_cast<int>(command.ElemCount);
  }
  return indices / 6 * 4;
}

// The window keeps the town's still part as a picture, and the still parts of what stands as
// pieces of a sheet: both must be painted again exactly when what they show changes (else the town
// shows an old view, or a building bought while the camera stands still does not appear), and not
// on a frame where nothing in them did (else nothing is saved). After every change the kept parts
// must be what a renderer seeing the town for the first time paints, and the parts together what
// Draw paints, each standing thing once: whole, or as its piece with its moving part over it.
TEST(WorldRenderer, RepaintsTheStillPartOnlyWhenItChanges) {
  CityPlay play(Seeded(1));
  play.Seconds(1);
  World& world = play.run->world();
  ImVec2 screen{540, 960};
  HeadlessImGui imgui(screen);
  Camera& camera = *Camera::main();
  std::vector<GameObject*> roots;
  world.GetRootObjects(roots);
  GameObject* billboard = nullptr;
  for (GameObject* root : roots) {
    if (root->name == "Billboard") billboard = root;
  }
  ASSERT_NE(billboard, nullptr);
  ASSERT_FALSE(billboard->activeSelf());
  Look* station = world.Find("StationBuilding1")->GetComponent<Look>();
  ASSERT_NE(station, nullptr);
  ImDrawList still(ImGui::GetDrawListSharedData());
  ImDrawList kept(ImGui::GetDrawListSharedData());
  ImDrawList moving(ImGui::GetDrawListSharedData());
  const WorldRenderer::Sheet sheet{reinterpret_cast<ImTextureID>(std::intptr_t{7}), {1080, 1920}, nullptr, nullptr};
  WorldRenderer renderer;
  auto frame = [&](bool expectRepaint, const std::string& what) {
    moving._ResetForNewFrame();
    moving.PushClipRectFullScreen();
    const bool repainted = renderer.DrawLayers(world, camera, still, kept, sheet, moving, screen.x, screen.y);
    EXPECT_EQ(repainted, expectRepaint) << what;
    ImDrawList freshStill(ImGui::GetDrawListSharedData());
    ImDrawList freshKept(ImGui::GetDrawListSharedData());
    ImDrawList freshMoving(ImGui::GetDrawListSharedData());
    freshMoving._ResetForNewFrame();
    WorldRenderer fresh;
    fresh.DrawLayers(world, camera, freshStill, freshKept, sheet, freshMoving, screen.x, screen.y);
    EXPECT_TRUE(SameVertices(still, freshStill)) << what << ": the kept still part is out of date";
    EXPECT_TRUE(SameVertices(kept, freshKept)) << what << ": the kept buildings are out of date";
    ImDrawList whole(ImGui::GetDrawListSharedData());
    whole._ResetForNewFrame();
    whole.PushClipRectFullScreen();
    whole.PushTextureID(ImGui::GetFont()->ContainerAtlas->TexID);
    renderer.Draw(world, camera, whole, screen.x, screen.y);
    const int pieces = PieceVertices(moving, sheet.texture);
    EXPECT_GT(pieces, 0) << what;
    EXPECT_EQ(whole.VtxBuffer.Size, still.VtxBuffer.Size + kept.VtxBuffer.Size + moving.VtxBuffer.Size - pieces)
        << what;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool repaint;
  };
  const Step steps[] = {
      {"the first frame", [] {}, true},
      {"a frame later, walkers and buses moved", [&] { play.run->Frames(1); }, false},
      {"half a minute of play", [&] { play.Seconds(30); }, false},
      {"the camera panned", [&] { camera.transform().SetPosition(camera.transform().position() + Vector3{1.5f, 0, 0}); }, true},
      {"the camera zoomed", [&] { camera.orthographicSize *= 1.2f; }, true},
      {"the window resized", [&] { screen = {600, 900}; }, true},
      {"the billboard built", [&] { billboard->SetActive(true); }, true},
      {"another still frame", [&] { play.run->Frames(1); }, false},
      {"the station's grade with flags", [&] { station->detail = 4; }, true},
      {"the flags wave", [&] { play.run->Frames(10); }, false},
  };
  for (const Step& step : steps) {
    step.change();
    frame(step.repaint, step.what);
  }
  EXPECT_EQ(renderer.stillPaints(), 6);
}

}  // namespace
}  // namespace omnibus::testing
