#pragma once
// Rewarded videos: adverts the player may watch to the end for a reward. This is the local
// provider, standing in for an ad network: a load "fills" after a configurable delay, loads and
// shows fail at configurable rates (drawn from the game's Random), and showing puts up a short
// full-screen "video" (AdVideoOverlay.h) that can be watched to the end or closed early.
//
// One RewardedVideoAd is one advert slot, created for an ad-unit identifier, as with a real
// network's SDK. Its six notifications are never raised inside the call that caused them: they
// are delivered on the frame loop, in the provider's frame step (after every Update), so the
// game may change its state in them. Fill delay and video length are real seconds: they run on
// while the game's time is scaled or stopped.

#include "platform/core/WorldSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace omnibus {

class AdVideoOverlay;

/// How a video ends when a test says so beforehand (RewardedVideoProvider::SetNextEnding).
enum class VideoEnding {
  Watch,  ///< Plays to the end and rewards, whatever the display failure rate.
  Close,  ///< Goes up and is closed at once, without a reward.
  Fail,   ///< The show fails.
};

struct RewardedVideoSettings {
  float fillDelay = 2;           ///< Real seconds from Load until loaded or failed. [Limit: >= 0]
  float loadFailureRate = 0;     ///< Chance that a load fails. [Limit: 0 to 1]
  float displayFailureRate = 0;  ///< Chance that a Show fails. [Limit: 0 to 1]
  float videoSeconds = 5;        ///< Real seconds to watch for the reward. [Limit: > 0]
};

class RewardedVideoAd {
 public:
  using Handler = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string& message)>;

  /// The notifications; set them before Load. Each may be empty.
  Handler onLoaded;
  ErrorHandler onFailedToLoad;
  /// The video went up (the advert is no longer loaded).
  Handler onDisplayed;
  /// Show found no loaded video, another video on screen, or the video failed to play.
  ErrorHandler onFailedToDisplay;
  /// Watched to the end; comes just before onHidden.
  Handler onRewardReceived;
  /// The video was taken down, watched to the end or closed early.
  Handler onHidden;

  /// A new advert of `adUnitId`, owned by the current World's provider until Destroy (and
  /// freed with the World). [Limit: adUnitId not empty] (otherwise std::invalid_argument)
  static RewardedVideoAd& Create(std::string adUnitId);

  RewardedVideoAd(const RewardedVideoAd&) = delete;
  RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;
  ~RewardedVideoAd();

  const std::string& adUnitId() const { return adUnitId_; }

  /// Asks for a video: after the provider's fill delay comes onLoaded or onFailedToLoad.
  /// Called again, it starts over (a loaded video is dropped); while the video is on screen it
  /// does nothing.
  void Load();
  /// A video is loaded and not yet shown.
  bool IsLoaded() const { return state_ == State::Loaded; }
  /// The video is on screen.
  bool IsShowing() const { return state_ == State::Showing; }
  /// Puts the loaded video on screen: onDisplayed, then onRewardReceived and onHidden when it
  /// was watched to the end, or onHidden alone when it was closed early. Without a loaded
  /// video, while another advert's video is on screen, or when the display fails:
  /// onFailedToDisplay. A pending scripted ending (SetNextEnding) is used up by a show of a
  /// loaded video.
  void Show();
  /// Ends the advert at once: its video leaves the screen and pending notifications are
  /// dropped, without any being raised. It is freed at the end of the provider's frame step
  /// (the running one, when called from a notification), so drop every reference to it.
  /// Harmless twice.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class RewardedVideoProvider;
  enum class State { Idle, Loading, Loaded, Showing };
  enum class Event { Loaded, FailedToLoad, Displayed, FailedToDisplay, RewardReceived, Hidden };
  struct Pending {
    Event event;
    std::string message;
  };

  explicit RewardedVideoAd(std::string adUnitId);
  /// Moves the fill and the video on to the current real time, then raises what is pending.
  void Step();
  void TakeDown();
  void Raise(const Pending& pending);

  std::string adUnitId_;
  State state_ = State::Idle;
  bool destroyed_ = false;
  float loadStarted_ = 0;         ///< Time::unscaledTime() of the Load.
  float fillDelay_ = 0;           ///< The provider's fill delay when the load began.
  float showStarted_ = 0;         ///< Time::unscaledTime() of the Show.
  float videoSeconds_ = 0;        ///< The provider's video length when the show began.
  bool closeClicked_ = false;     ///< The overlay's close button was clicked.
  bool watchToEnd_ = false;       ///< A script said this video plays to the end: close is ignored.
  std::unique_ptr<AdVideoOverlay> overlay_;
  std::vector<Pending> pending_;
};

/// The World's rewarded-video provider: owns the adverts and steps them once per frame.
class RewardedVideoProvider : public WorldSystem {
 public:
  const RewardedVideoSettings& settings() const { return settings_; }
  /// Applies to loads and shows begun from now on. Throws std::invalid_argument naming the
  /// value that breaks its limit.
  void SetSettings(const RewardedVideoSettings& settings);

  /// The next Show of a loaded video ends as `ending` instead of as the settings and the player
  /// decide; it applies once. nullopt clears a pending one.
  void SetNextEnding(std::optional<VideoEnding> ending) { nextEnding_ = ending; }
  std::optional<VideoEnding> nextEnding() const { return nextEnding_; }

  /// Adverts created and not yet freed.
  std::size_t adCount() const { return ads_.size(); }
  /// The advert whose video is on screen, or nullptr.
  RewardedVideoAd* Showing() const;

  void FrameStep() override;

 private:
  friend class RewardedVideoAd;
  RewardedVideoSettings settings_;
  std::optional<VideoEnding> nextEnding_;
  std::vector<std::unique_ptr<RewardedVideoAd>> ads_;
};

}  // namespace omnibus
