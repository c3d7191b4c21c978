// The world renderer painting a running city into an ImGui draw list, without a window.

#include "scenes/CityPlay.h"

#include "HeadlessImGui.h"

#include "app/render/WorldRenderer.h"
#include "app/render/world/View.h"
#include "platform/core/World.h"
#include "platform/camera/Camera.h"

#include <gtest/gtest.h>
#include <imgui.h>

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

}  // namespace
}  // namespace omnibus::testing
