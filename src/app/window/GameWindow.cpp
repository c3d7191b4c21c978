#include "app/window/GameWindow.h"

#include "app/GameStart.h"
#include "app/autotest/AutoTestRunner.h"
#include "app/render/UiRenderer.h"
#include "app/render/WorldRenderer.h"
#include "app/window/CachedLayer.h"
#include "app/window/Fonts.h"
#include "app/window/FrameMeter.h"
#include "app/window/InputRouter.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlClipboard.h"
#include "app/window/StartClock.h"
#include "app/window/WindowFit.h"
#include "platform/audio/AudioDevice.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/log/Log.h"
#include "state/savefile/Utf8.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace omnibus {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kMaxFontScale = 1.5f;

/// SDL, the GL context and ImGui, torn down in the reverse order.
class WindowHost {
 public:
  WindowHost() = default;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() {
    if (sdl_) Clipboard::Use(nullptr);
    if (imguiBackends_) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
    }
    if (imgui_) ImGui::DestroyContext();
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
  }

  /// False, with the reason on standard error, when there is no display.
  bool Open(const WindowOptions& options) {
    // Touch screens send fingers; the mouse events SDL would make up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Refuse("cannot start the video system");
    sdl_ = true;
    Clipboard::Use(&clipboard_);
    // SDL falls back to drivers that draw nowhere a person can see; that is no display.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
      SDL_SetError("the video driver \"%s\" shows nothing", driver.c_str());
      return Refuse("no display to open the window on");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The first window fits the part of the screen that panels and docks leave free.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowSize size = FitWindow({options.width, options.height}, {usable.w, usable.h});
    window_ = SDL_CreateWindow("Omnibus", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               flags);
    if (window_ == nullptr) return Refuse("cannot open a window");
    if (!options.fullscreen) FitFrame(usable, {options.width, options.height});
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) return Refuse("cannot make an OpenGL 3 context");
    SDL_GL_MakeCurrent(window_, context_);
    // The loop paces itself, so a display without vertical sync (a virtual one) runs at 60 too.
    SDL_GL_SetSwapInterval(1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 130");
    imguiBackends_ = true;
    return true;
  }

  SDL_Window* window() const { return window_; }

  /// Window points (what the mouse reports) and drawable pixels.
  void Sizes(int& pointsW, int& pointsH, int& pixelsW, int& pixelsH) const {
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
  }

 private:
  /// Once the window manager has framed the window, the frame fits the free area too, and the
  /// window sits in the middle of it.
  void FitFrame(const SDL_Rect& usable, WindowSize largest) {
    if (usable.w <= 0 || usable.h <= 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const WindowSize room{usable.w - left - right, usable.h - top - bottom};
    const WindowSize size = FitWindow(largest, room);
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, usable.x + left + std::max(0, room.width - size.width) / 2,
                          usable.y + top + std::max(0, room.height - size.height) / 2);
  }

  static bool Refuse(const char* what) {
    std::cerr << "omnibus: " << what << " (" << SDL_GetError() << ")\n";
    return false;
  }

  bool sdl_ = false;
  SdlClipboard clipboard_;  ///< The system's clipboard, the game's while SDL runs.
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool imgui_ = false;
  bool imguiBackends_ = false;
};

/// An SDL window point as an engine screen pixel (origin bottom-left, y up).
Vector3 EnginePoint(float x, float y, int pointsH) { return {x, static_cast<float>(pointsH) - y, 0}; }

/// Pushes a key event for the window, as the keyboard would send it.
void PushKey(SDL_Window* window, SDL_Keycode key, bool pressed) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(window);
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

SDL_Keycode SdlKey(ScriptKey key) {
  switch (key) {
    case ScriptKey::Escape: return SDLK_ESCAPE;
    case ScriptKey::Back: return SDLK_AC_BACK;
    case ScriptKey::U: return SDLK_u;
    case ScriptKey::F11: return SDLK_F11;
  }
  return SDLK_UNKNOWN;
}

class GameLoop final : public AutoTestHost {
 public:
  GameLoop(const WindowOptions& options, WindowHost& host, std::optional<GameSession>& session)
      : options_(options), host_(host), session_(session) {}

  int Run(std::optional<std::vector<AutoTestCommand>> script) {
    ImGuiIO& io = ImGui::GetIO();
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    host_.Sizes(pointsW, pointsH, pixelsW, pixelsH);
    const float pixelScale = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
    // Glyphs are baked for the density of the screen, up to a size whose atlas every GPU takes.
    const float fontScale = std::clamp(pixelScale, 1.0f, kMaxFontScale);
    const GameFonts fonts = LoadGameFonts(*io.Fonts, fontScale);
    io.FontGlobalScale = 1.0f / fontScale;

    if (!options_.mixerLog.empty()) AudioDevice::SetLogFile(options_.mixerLog);
    // Without a sound device the game plays on, silent (the mixer still keeps its log); the
    // device has said why in the log.
    AudioDevice::OpenSdl();

    Screen::SetSize(pointsW, pointsH);
    StartPlaying();
    if (script) runner_ = std::make_unique<AutoTestRunner>(std::move(*script), *this, std::cout);

    WorldRenderer worldRenderer;
    // The town's still part, painted into a picture only when it changes.
    CachedLayer stillLayer;
    ImDrawList stillList(ImGui::GetDrawListSharedData());
    // The still parts of what stands, each a piece of a sheet twice the window's size each way.
    CachedLayer keptLayer(CachedLayer::Backing::Clear);
    ImDrawList keptList(ImGui::GetDrawListSharedData());
    UiRenderer uiRenderer(fonts);
    FrameMeter meter;
    auto last = std::chrono::steady_clock::now();
    auto nextFrame = last;
    bool firstFrame = true;
    int peakVertices = 0;

    while (!quit_) {
      Events();
      if (runner_) {
        runner_->Step();
        if (runner_->finished()) break;
      }
      host_.Sizes(pointsW, pointsH, pixelsW, pixelsH);
      Screen::SetSize(std::max(pointsW, 1), std::max(pointsH, 1));

      const auto now = std::chrono::steady_clock::now();
      const double realSeconds = std::chrono::duration<double>(now - last).count();
      last = now;
      meter.BeginFrame();
      world_->Frame(realSeconds);

      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      ImGui::NewFrame();
      const float w = static_cast<float>(pointsW);
      const float h = static_cast<float>(pointsH);
      if (Camera* camera = Camera::main()) {
        ImDrawList& background = *ImGui::GetBackgroundDrawList();
        if (stillLayer.usable() && keptLayer.usable() && pixelsW > 0 && pixelsH > 0) {
          const bool resized = stillLayer.Fit(pixelsW, pixelsH);
          if (keptLayer.Fit(2 * pixelsW, 2 * pixelsH) || resized) worldRenderer.ForgetStill();
          stillLayer.Show(background, {w, h});
          const WorldRenderer::Sheet sheet{keptLayer.texture(), {2 * w, 2 * h}, &CachedLayer::Premultiplied,
                                           &CachedLayer::Straight};
          if (worldRenderer.DrawLayers(*world_, *camera, stillList, keptList, sheet, background, w, h)) {
            stillLayer.Paint(stillList, {w, h});
            keptLayer.Paint(keptList, sheet.size);
          }
        } else {
          worldRenderer.Draw(*world_, *camera, background, w, h);
        }
      }
      uiRenderer.Draw(*world_, *ImGui::GetForegroundDrawList(), w, h);
      ImGui::Render();
      glViewport(0, 0, pixelsW, pixelsH);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
      peakVertices = std::max(peakVertices, ImGui::GetDrawData()->TotalVtxCount);
      if (runner_ && !runner_->pendingScreenshot().empty()) {
        SaveBackBuffer(runner_->pendingScreenshot(), pixelsW, pixelsH);
        std::cout << "autotest: screenshot " << runner_->pendingScreenshot() << '\n';
        runner_->ScreenshotTaken();
      }
      SDL_GL_SwapWindow(host_.window());
      meter.EndFrame();
      if (firstFrame) {
        firstFrame = false;
        char figure[64];
        std::snprintf(figure, sizeof figure, "first frame %.1f ms after start", StartClock::MillisecondsSinceStart());
        Report(figure);
      }

      nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(kFrameSeconds));
      const auto after = std::chrono::steady_clock::now();
      if (nextFrame > after) {
        std::this_thread::sleep_until(nextFrame);
      } else {
        nextFrame = after;  // a slow frame does not make the next ones hurry
      }
    }

    // Leaving: the quit step saves, then the scene goes (its objects' last save on disable).
    StopPlaying();
    status_ = runner_ ? runner_->exitStatus() : 0;
    if (runner_ && status_ != 0) std::cerr << "omnibus: " << SafeForTerminal(runner_->failure()) << '\n';
    runner_.reset();
    AudioDevice::Close();
    AudioDevice::SetLogFile("");
    Report(meter.Summary() + "; at most " + std::to_string(peakVertices) + " vertices a frame; the town's still part painted " +
           std::to_string(worldRenderer.stillPaints()) + " times");
    return status_;
  }

  /// A figure of the run: in the log, and on the terminal too when a test script plays (the
  /// window tests and the measurements read it there); ordinary play keeps the terminal quiet.
  void Report(const std::string& figure) const {
    Log::Info(figure);
    if (options_.autotestFile.empty()) return;
    std::cout << "omnibus: " << figure << '\n' << std::flush;
  }

  World& world() override { return *world_; }
  InputRouter& router() override { return *router_; }
  float windowHeight() const override {
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    host_.Sizes(pointsW, pointsH, pixelsW, pixelsH);
    return static_cast<float>(pointsH);
  }
  void Key(ScriptKey key, bool pressed) override { PushKey(host_.window(), SdlKey(key), pressed); }
  void Resize(int width, int height) override { SDL_SetWindowSize(host_.window(), width, height); }
  void Focus(bool hasFocus) override {
    if (hasFocus) {
      world_->ApplicationFocus(true);
    } else {
      FocusLost();
    }
  }
  void Restart() override {
    StopPlaying();
    session_.reset();
    session_.emplace();
    StartPlaying();
  }
  bool TakesScreenshots() const override { return true; }

 private:
  void StartPlaying() {
    world_ = StartGame();
    router_ = std::make_unique<InputRouter>(*world_);
  }

  void StopPlaying() {
    router_.reset();
    LeaveGame(world_);
  }

  void FocusLost() {
    router_->ReleaseAll();
    // Its release goes to another window; the next press here must count.
    world_->system<InputFeed>().SetKey(KeyCode::Escape, false);
    world_->system<InputFeed>().SetKey(KeyCode::U, false);
    world_->ApplicationFocus(false);
  }

  void Events() {
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    host_.Sizes(pointsW, pointsH, pixelsW, pixelsH);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT:
          Window(event.window);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          Key(event.key);
          break;
        case SDL_MOUSEMOTION:
          if (event.motion.which != SDL_TOUCH_MOUSEID) {
            router_->MouseMoved(EnginePoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), pointsH));
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (event.button.which == SDL_TOUCH_MOUSEID) break;
          const int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1
                             : event.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
          if (button < 0) break;
          router_->MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                               EnginePoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y), pointsH));
          break;
        }
        case SDL_MOUSEWHEEL: {
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
          router_->Wheel(notches, EnginePoint(static_cast<float>(x), static_cast<float>(y), pointsH));
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Finger positions are fractions of the window.
          const Vector3 at = EnginePoint(event.tfinger.x * static_cast<float>(pointsW),
                                         event.tfinger.y * static_cast<float>(pointsH), pointsH);
          const auto id = static_cast<long long>(event.tfinger.fingerId);
          if (event.type == SDL_FINGERDOWN) router_->FingerDown(id, at);
          if (event.type == SDL_FINGERMOTION) router_->FingerMoved(id, at);
          if (event.type == SDL_FINGERUP) router_->FingerUp(id, at);
          break;
        }
        default:
          break;
      }
    }
  }

  void Key(const SDL_KeyboardEvent& event) {
    if (event.repeat != 0) return;
    const bool pressed = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
      case SDLK_F11:
        if (pressed) ToggleFullscreen();
        break;
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:  // a phone's or a tablet's back key
        world_->system<InputFeed>().SetKey(KeyCode::Escape, pressed);
        break;
      case SDLK_u:
        world_->system<InputFeed>().SetKey(KeyCode::U, pressed);
        break;
      default:
        break;
    }
  }

  void Window(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        FocusLost();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        world_->ApplicationFocus(true);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        world_->ApplicationPause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        world_->ApplicationPause(false);
        break;
      case SDL_WINDOWEVENT_LEAVE:
        router_->ReleaseAll();
        break;
      case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
      default:
        break;
    }
  }

  void ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(host_.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(host_.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  const WindowOptions& options_;
  WindowHost& host_;
  std::optional<GameSession>& session_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputRouter> router_;
  std::unique_ptr<AutoTestRunner> runner_;
  bool quit_ = false;
  int status_ = 0;
};

}  // namespace

int RunGameWindow(const WindowOptions& options, std::optional<std::vector<AutoTestCommand>> script,
                  std::optional<GameSession>& session) {
  WindowHost host;
  if (!host.Open(options)) return kExitNoDisplay;
  GameLoop loop(options, host, session);
  return loop.Run(std::move(script));
}

}  // namespace omnibus
