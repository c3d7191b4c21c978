// Draws every picture the widgets can show into one window, each large on a panel, small on a
// round button, small greyed as a button that cannot be pressed, and half faded, and saves the
// window as a PNG. Usage: omnibus_picturesheet OUT.png   (needs a display; see
// scripts/picture-sheet.sh)

#include "app/render/VectorSprites.h"
#include "app/window/Fonts.h"
#include "app/window/Screenshot.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <vector>

namespace {

using omnibus::VectorSprite;

constexpr int kColumns = 8;
constexpr float kCellWidth = 236;
constexpr float kCellHeight = 236;
constexpr float kLarge = 150;  ///< Pixels: 300 reference pixels on the usual window.
constexpr float kSmall = 48;   ///< Pixels: 96 reference pixels, the smallest touch target.

void DrawCell(ImDrawList& list, ImFont* font, VectorSprite sprite, ImVec2 at) {
  const ImVec2 end{at.x + kCellWidth - 8, at.y + kCellHeight - 8};
  list.AddRectFilled(at, end, IM_COL32(255, 248, 236, 255), 18);
  const ImU32 white = IM_COL32_WHITE;
  const ImVec2 big{at.x + 10, at.y + 10};
  // The large one on the panel; cards and bubbles in a wide box, as they are used.
  const ImVec2 bigEnd = omnibus::VectorSpriteFillsBox(sprite) ? ImVec2{big.x + kLarge, big.y + kLarge * 0.7f}
                                         : ImVec2{big.x + kLarge, big.y + kLarge};
  omnibus::DrawVectorSprite(list, sprite, big, bigEnd, white);
  // Small: on a button, greyed as a button that cannot be pressed, and fading.
  const ImU32 tints[3] = {white, IM_COL32(150, 150, 150, 255), IM_COL32(255, 255, 255, 128)};
  for (int i = 0; i < 3; ++i) {
    const ImVec2 box{at.x + kLarge + 22, at.y + 10 + static_cast<float>(i) * (kSmall + 8)};
    list.AddCircleFilled({box.x + kSmall * 0.5f, box.y + kSmall * 0.5f}, kSmall * 0.62f,
                         i == 1 ? IM_COL32(150, 160, 170, 255) : IM_COL32(79, 163, 224, 255), 24);
    const ImVec2 boxEnd = omnibus::VectorSpriteFillsBox(sprite) ? ImVec2{box.x + kSmall, box.y + kSmall * 0.7f}
                                           : ImVec2{box.x + kSmall, box.y + kSmall};
    omnibus::DrawVectorSprite(list, sprite, box, boxEnd, tints[i]);
  }
  list.AddText(font, 24, {at.x + 12, end.y - 36}, IM_COL32(60, 60, 80, 255), omnibus::VectorSpriteName(sprite));
}

int Run(const char* path) {
  constexpr int kCount = omnibus::kVectorSpriteCount - 1;  // None is a plain rectangle
  const int rows = (kCount + kColumns - 1) / kColumns;
  const int width = static_cast<int>(kColumns * kCellWidth) + 16;
  const int height = static_cast<int>(static_cast<float>(rows) * kCellHeight) + 16;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "omnibus_picturesheet: no display (" << SDL_GetError() << ")\n";
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("Pictures", 0, 0, width, height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    std::cerr << "omnibus_picturesheet: cannot open a GL window (" << SDL_GetError() << ")\n";
    SDL_Quit();
    return 1;
  }
  SDL_GL_MakeCurrent(window, context);
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  const omnibus::GameFonts fonts = omnibus::LoadGameFonts(*io.Fonts);
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 130");

  int pixelsW = 0, pixelsH = 0;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  list.AddRectFilled({0, 0}, {static_cast<float>(width), static_cast<float>(height)}, IM_COL32(236, 226, 208, 255));
  for (int i = 0; i < kCount; ++i) {
    const ImVec2 at{8 + static_cast<float>(i % kColumns) * kCellWidth, 8 + static_cast<float>(i / kColumns) * kCellHeight};
    DrawCell(list, fonts.latinBold, static_cast<VectorSprite>(i + 1), at);
  }
  ImGui::Render();
  SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
  glViewport(0, 0, pixelsW, pixelsH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  omnibus::SaveBackBuffer(path, pixelsW, pixelsH);

  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  std::cout << "picture sheet: " << path << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: omnibus_picturesheet OUT.png\n";
    return 2;
  }
  try {
    return Run(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "omnibus_picturesheet: " << error.what() << '\n';
    return 1;
  }
}
