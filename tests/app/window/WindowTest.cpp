// The game in a real window on a virtual display, driven by test scripts as a player would
// drive it: what it shows, what it plays, what it saves.

#include "WindowRun.h"
#include "app/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus {
namespace {

using testing::DistinctColours;
using testing::Pixels;
using testing::RunTool;
using testing::WindowRun;

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

#define SKIP_WITHOUT_DISPLAY() \
  if (!WindowRun::Available()) GTEST_SKIP() << "xvfb-run is not installed (./test installs it)"

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

double SavedBalance(const WindowRun& run) {
  const auto dump = RunTool({"save", "dump", (run.data() / "userData" / "default_1.5.dat").string(), "--json"});
  EXPECT_EQ(dump.status, 0) << dump.err;
  return nlohmann::json::parse(dump.out).at("Dictionary").at("CurrentBalance").get<double>();
}

TEST(Window, ANewGameLoadsItsCityEarnsAndSavesOnQuit) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto loading = run.folder() / "loading.png";
  const auto busy = run.folder() / "busy.png";
  const auto result = run.Play("screenshot " + loading.string() + "\n" + kCityReady +
                               "expect CurrentBalanceText 500\n"
                               "expect CurrentStationQueueInfo 0/5\n"
                               "wait 35\n"
                               "screenshot " + busy.string() + "\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // The first frame's time from start is reported, not asserted: these machines are shared.
  EXPECT_TRUE(Contains(result.out, "omnibus: first frame ")) << result.out;
  int width = 0, height = 0;
  EXPECT_GT(DistinctColours(loading, &width, &height), 50);
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  EXPECT_GT(DistinctColours(busy), 200);
  EXPECT_TRUE(Contains(result.mixerLog, " play GameMusic clip=Music ")) << result.mixerLog;
  EXPECT_GT(SavedBalance(run), 500);
}

TEST(Window, ATapOnABusSoundsTheHorn) {
  SKIP_WITHOUT_DISPLAY();
  // The first bus calls at the stop (the middle of the road, above the bottom bar) about 23 s
  // in and then drives off to the right at its cruising speed; taps sweep the road after it.
  std::ostringstream script;
  script << "wait 22\n";
  for (int sweep = 0; sweep < 12; ++sweep) {
    for (int x = 250; x <= 530; x += 40) script << "tap " << x << " 690\nwait 0.05\n";
  }
  script << "quit\n";
  WindowRun run;
  const auto result = run.Play(script.str());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(Contains(result.mixerLog, " play Horn clip=Horn")) << result.mixerLog;
}

TEST(Window, TheSettingsMuteMusicAndEffectsAndItLastsToTheNextStart) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto first = run.Play(std::string(kCityReady) +
                              "click SettingsButton\n"
                              "wait 0.5\n"
                              "expect SettingsPanelTitle Settings\n"
                              "expect MusicToggleText ON\n"
                              "slide MusicVolumeSlider 0.5\n"
                              "click MusicToggle\n"
                              "expect MusicToggleText OFF\n"
                              "click SfxToggle\n"
                              "expect SfxToggleText OFF\n"
                              "click SettingsPanelClose\n"
                              "wait 0.5\n"
                              "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(Contains(first.mixerLog, " set VolMusic -15\n")) << "the slider's middle: " << first.mixerLog;
  EXPECT_TRUE(Contains(first.mixerLog, " set VolMusic -80\n")) << first.mixerLog;
  EXPECT_TRUE(Contains(first.mixerLog, " set VolSFX -80\n")) << first.mixerLog;

  // Music back on comes back at the slider's level.
  const auto second = run.Play(std::string(kCityReady) + "click SettingsButton\nwait 0.5\nclick MusicToggle\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Contains(second.mixerLog, " set VolMusic -80\n")) << second.mixerLog;
  EXPECT_FALSE(Contains(second.mixerLog, " set VolMusic 0\n")) << second.mixerLog;
  EXPECT_FALSE(Contains(second.mixerLog, " set VolSFX 0\n")) << second.mixerLog;
  EXPECT_TRUE(Contains(second.mixerLog, " play GameMusic clip=Music pitch=1.00 group=Music vol=-80\n"))
      << "the music starts muted: " << second.mixerLog;
  EXPECT_TRUE(Contains(second.mixerLog, " set VolMusic -15\n")) << second.mixerLog;
}

TEST(Window, TheChineseEditionSpeaksChinese) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto shot = run.folder() / "zh.png";
  const auto result = run.Play("wait 0.5\nexpect LoadingText 加载中...\n" + std::string(kCityReady) +
                                   "expect ProfitPerSecondText +200/分钟\n"
                                   "expect MapButtonLabel 地图\n"
                                   "click SettingsButton\n"
                                   "wait 0.5\n"
                                   "expect MusicToggleText 开\n"
                                   "screenshot " + shot.string() + "\nquit\n",
                               {"--edition", "orvale"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_GT(DistinctColours(shot), 200);
}

TEST(Window, TheSavePanelCopiesAndPastesThroughTheSystemsClipboard) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto result = run.Play(std::string(kCityReady) +
                               "clipboard set from another program\nclipboard\n"
                               "click SettingsButton\nwait 0.5\nclick SaveTransferButton\nwait 0.5\n"
                               "click ExportButton\nwait 0.5\nclipboard\n"
                               "click ImportButton\nwait 0.5\nexpect-shown ImportConfirmButton true\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("clipboard=from another program\nclipboard=omnibus-save-v1."), std::string::npos) << result.out;
}

TEST(Window, TheScriptDecidesHowAVideoEndsAsHeadless) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  // An hour away, then the tripled welcome-back reward: its video fails, so the panel offers the
  // plain amount; the next hour's video (loaded again by the poll) is watched to the end.
  const std::string away = "focus false\nclock +3600\nfocus true\nwait 1\n";
  const auto result = run.Play(std::string(kCityReady) + away +
                               "ad fail\nclick IdleX3Reward\nwait 0.5\nexpect-shown MoneyIcon true\n"
                               "text AdRewardInfoMessage\nclick AdRewardCollectButton\nwait 0.5\n"
                               "expect-shown AdRewardPanel false\nwait 6\n" + away +
                               "ad watch\nclick IdleX3Reward\nwait 7\nexpect-shown AdRewardPanel true\n"
                               "text AdRewardInfoMessage\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> messages;
  std::istringstream out(result.out);
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("AdRewardInfoMessage=", 0) == 0) messages.push_back(line.substr(20));
  }
  ASSERT_EQ(messages.size(), 2u) << result.out;
  EXPECT_TRUE(messages[0].ends_with("!\\nBecause video wasn't available")) << messages[0];
  EXPECT_TRUE(messages[1].starts_with("You got ") && messages[1].ends_with("!")) << messages[1];
}

TEST(Window, TheFirstWindowFitsASmallScreenKeepingItsPortraitShape) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run("1366x768");
  const auto shot = run.folder() / "small.png";
  const auto result = run.Play("screenshot " + shot.string() + "\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  int width = 0, height = 0;
  EXPECT_GT(DistinctColours(shot, &width, &height), 50);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(width, 432);
}

TEST(Window, AWindowMuchWiderThanTallShowsTownAcrossItsWidth) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run("1600x900");
  const auto shot = run.folder() / "wide.png";
  const auto result = run.Play(std::string(kCityReady) + "resize 1600 500\nwait 1\nscreenshot " + shot.string() +
                               "\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  int width = 0, height = 0;
  const auto pixels = Pixels(shot, &width, &height);
  ASSERT_EQ(width, 1600);
  ASSERT_EQ(height, 500);
  // Past the ground's sides the town's blue sky would show, and the traffic driving through it.
  int sky = 0;
  for (int y = 0; y < height; ++y) {
    for (const int x : {0, width - 1}) {
      const auto& p = pixels[static_cast<std::size_t>(y * width + x)];
      sky += p.b > p.r + 40 && p.b > p.g + 20 ? 1 : 0;
    }
  }
  EXPECT_EQ(sky, 0) << "sky pixels on the window's left and right edges";
}

/// Pixels of the rectangle [x0, x1) x [y0, y1) where two pictures of one size differ by more than
/// `by` in some channel.
int DifferingPixels(const std::filesystem::path& a, const std::filesystem::path& b, int x0, int y0, int x1, int y1,
                    int by) {
  int width = 0, height = 0, otherWidth = 0, otherHeight = 0;
  const auto first = Pixels(a, &width, &height);
  const auto second = Pixels(b, &otherWidth, &otherHeight);
  if (first.empty() || width != otherWidth || height != otherHeight || x1 > width || y1 > height) return -1;
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const auto& p = first[static_cast<std::size_t>(y * width + x)];
      const auto& q = second[static_cast<std::size_t>(y * width + x)];
      count += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > by ? 1 : 0;
    }
  }
  return count;
}

// The window keeps what stands still as a picture: a building bought while the camera stands
// still must show at once, as a game started afresh with it shows it.
TEST(Window, ABuildingBoughtShowsAtOnceAsAFreshStartShowsIt) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto lawn = run.folder() / "lawn.png";
  const auto bought = run.folder() / "bought.png";
  const auto fresh = run.folder() / "fresh.png";
  const auto result = run.Play(std::string(kCityReady) + "set CurrentBalance=100000000\nscreenshot " + lawn.string() +
                               "\nclick UpgradeButton\nwait 1\nclick BankBuyButton\nwait 0.5\nkey Escape\nwait 4\n"
                               "screenshot " + bought.string() + "\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto again = run.Play(std::string(kCityReady) + "screenshot " + fresh.string() + "\nquit\n");
  ASSERT_EQ(again.status, 0) << again.err;
  // The bank's lot on the left lawn, clear of the tutorial's bubbles and the road.
  constexpr int kX0 = 5, kY0 = 330, kX1 = 105, kY1 = 460;
  constexpr int kArea = (kX1 - kX0) * (kY1 - kY0);
  EXPECT_GT(DifferingPixels(lawn, bought, kX0, kY0, kX1, kY1, 40), kArea / 3) << "the bank did not appear";
  EXPECT_LT(DifferingPixels(bought, fresh, kX0, kY0, kX1, kY1, 2), kArea / 50)
      << "the bank shows otherwise than afresh";
}

TEST(Window, EscAndAClickOnTheDimmedBackdropCloseThePanelAndAClickOnItsCardDoesNot) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  // A click on a bottom-bar button fails while a panel's backdrop covers it.
  const auto result = run.Play(std::string(kCityReady) +
                               "click SettingsButton\nwait 0.5\n"
                               "tap 270 293\nwait 0.3\n"  // the card's title
                               "expect SettingsPanelTitle Settings\n"
                               "key Escape\nwait 0.5\n"
                               "click MapButton\nwait 0.5\n"
                               "tap 8 480\nwait 0.5\n"  // the strip of dimmed town beside the map's card
                               "click SettingsButton\nwait 0.5\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Count(result.mixerLog, " clip=DialogClose "), 2) << result.mixerLog;
}

TEST(Window, WithoutASoundDeviceItSaysSoOnceAndALSAKeepsQuiet) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto result = run.Play("wait 0.5\nquit\n", {}, {"SDL_AUDIODRIVER=alsa", "AUDIODEV=omnibus-no-such-device"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(Contains(result.err, "ALSA lib")) << result.err;
  EXPECT_EQ(Count(result.err, "sound device"), 1) << result.err;
}

TEST(Window, AFailedExpectEndsTheRunSayingWhatItSaw) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto result = run.Play("expect LoadingText Ready!\nwait 60\nquit\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(Contains(result.err, "autotest line 1: expect LoadingText: wanted \"Ready!\", saw \"Loading...\""))
      << result.err;
}

TEST(Window, AScriptReadsTheGamePaysTimeAwayAndRestartsItOnTheSameFolder) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto result = run.Play(std::string(kCityReady) +
                               "state CurrentGemBalance\n"
                               "pref ScriptCount:int=3\n"
                               "focus false\nclock +3600\nfocus true\nwait 0.5\nshown WelcomeBackPanel\n"
                               "restart\n" + kCityReady +
                               "pref ScriptCount\n"
                               "click SettingsButton\nwait 0.5\nkey Escape\nwait 0.5\nshown SettingsPanel\nquit\n");
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* line : {"\nCurrentGemBalance=0\n", "\nWelcomeBackPanel=true\n", "\nScriptCount=3\n", "\nSettingsPanel=false\n"}) {
    EXPECT_TRUE(Contains(result.out, line)) << line << " in " << result.out;
  }
}

/// A float of the preferences file the game keeps in its data folder; NaN when it is not there.
float SavedPreference(const WindowRun& run, const char* key) {
  std::ifstream in(run.data() / "prefs.json");
  if (!in) return std::nanf("");
  const auto prefs = nlohmann::json::parse(in, nullptr, false);
  if (!prefs.is_object() || !prefs.contains("floats") || !prefs["floats"].contains(key)) return std::nanf("");
  return prefs["floats"][key].get<float>();
}

TEST(Window, PreferencesLastFromOneGameToTheNextAndTheTerminalStaysQuiet) {
  SKIP_WITHOUT_DISPLAY();
  WindowRun run;
  const auto first = run.Play(std::string(kCityReady) + "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const float vip = SavedPreference(run, "Subs1Timer");
  EXPECT_GE(vip, 86400.0f);

  // The returning player's VIP timer goes on from where the last game left it.
  const auto second = run.Play(std::string(kCityReady) + "quit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  const float later = SavedPreference(run, "Subs1Timer");
  EXPECT_GT(later, vip);
  EXPECT_LT(later, vip + 300);

  // The chatter of play goes to the log file in the data folder, not to the terminal.
  EXPECT_FALSE(Contains(second.err, "[info]")) << second.err;
  std::ifstream log(run.data() / "omnibus.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), {});
  EXPECT_TRUE(Contains(logged, "[info] first frame ")) << logged;
  EXPECT_TRUE(Contains(logged, "[info] reminder ntf_01 ")) << logged;
}

}  // namespace
}  // namespace omnibus
