/*
 * Simulates an ad SDK on the world's real time. Static calls go to the current world's instance,
 * where a request is noted in `calls` and its outcome is queued as an answer that frame() runs
 * after `responseDelay`. A load marks a placement as loaded, a show uses that mark up, and the
 * banner keeps flags of its own. Outcomes of initialising, loading and showing go to the listener
 * passed with the call and, for most events, to the older listeners too; the banner reports only
 * to the log.
 */
#include "platform/ads/direct_ad_network.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/ads/ad_screen.h"
#include "platform/device/device.h"
#include "platform/runtime/callback_guard.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER_STATICS(ads::DirectAdNetwork)

namespace ads {

namespace {

bool knownPlacement(const std::string& placement) {
  return placement == DirectAdNetwork::kVideoPlacement ||
         placement == DirectAdNetwork::kRewardedVideoPlacement ||
         placement == DirectAdNetwork::kBannerPlacement;
}

std::string_view kindOf(const std::string& placement) {
  if (placement == DirectAdNetwork::kVideoPlacement) return "interstitial video";
  if (placement == DirectAdNetwork::kRewardedVideoPlacement) return "rewarded video";
  return "banner";
}

// Calls a listener through the callback boundary, so one failing listener stops only itself.
template <typename Call>
void deliver(std::string_view event, Call call) {
  eng::guarded(nullptr, fmt::format("DirectAdNetwork {}", event), call);
}

}  // namespace

DirectAdNetwork::DirectAdNetwork(eng::World& world) : world_(world) {}

// An ad still open when the world ends closes with it.
DirectAdNetwork::~DirectAdNetwork() {
  // This also drops the stored close callback, which captures this object and must not outlive it.
  AdScreen::closed();
}

DirectAdNetwork& DirectAdNetwork::current() {
  return eng::World::current().service<DirectAdNetwork>();
}

void DirectAdNetwork::frame() {
  answers_.runDue(world_.time.realTime);
}

void DirectAdNetwork::later(float delay, const std::string& event, AdAnswerQueue::Answer answer) {
  // The prefix becomes part of the answer's name, so hurry() has to be given the full prefixed
  // name to find it.
  answers_.schedule(world_.time.realTime + delay, "DirectAdNetwork " + event, std::move(answer));
}

// Makes one record per request, owned by the queued answer that captures it; the network holds it
// only weakly. RemoveListener blanks the pointer inside, and an answer checks that before it uses
// its own raw `listener`. A null listener gives a record that is blank from the start.
std::shared_ptr<DirectAdNetwork::Addressee> DirectAdNetwork::addressee(DirectListener* listener) {
  // Records whose answers are gone are dropped here, so the list does not grow with every request.
  std::erase_if(addressees_, [](const std::weak_ptr<Addressee>& a) { return a.expired(); });
  auto to = std::make_shared<Addressee>(Addressee{listener});
  addressees_.push_back(to);
  return to;
}

template <typename Call>
void DirectAdNetwork::tellOlderListeners(Call call) {
  // Listeners removed by one of them are not told.
  const std::vector<DirectAdsListener*> now = olderListeners_;
  // Walks a copy because a listener may add or remove others while it is told, which would
  // invalidate iterators into the member. One added meanwhile hears only later events.
  for (DirectAdsListener* listener : now)
    if (std::find(olderListeners_.begin(), olderListeners_.end(), listener) !=
        olderListeners_.end())
      call(*listener);
}

void DirectAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                 DirectInitializationListener* listener) {
  current().initialize(gameId, testMode, listener);
}

// Turns true when the answer of a successful Initialize runs, not when Initialize is called.
bool DirectAdNetwork::IsInitialized() {
  return current().initialized_;
}

void DirectAdNetwork::Load(const std::string& placement, DirectLoadListener* listener) {
  current().load(placement, listener);
}

void DirectAdNetwork::Show(const std::string& placement, DirectShowListener* listener) {
  current().show(placement, listener);
}

void DirectAdNetwork::SetMetaData(const MetaData& metaData) {
  std::string entries;
  for (const auto& [key, value] : metaData.entries()) entries += fmt::format(" {}={}", key, value);
  calls.push_back(fmt::format("SetMetaData {}{}", metaData.category(), entries));
}

// Null and a listener already in the list are ignored, so each one is told once per event.
void DirectAdNetwork::AddListener(DirectAdsListener* listener) {
  DirectAdNetwork& network = current();
  if (listener && std::find(network.olderListeners_.begin(), network.olderListeners_.end(),
                            listener) == network.olderListeners_.end())
    network.olderListeners_.push_back(listener);
}

// Cuts the listener off on both paths: it leaves the older list, and its pending answers are
// blanked. Those answers still run and change the network's state, but no longer call it. Since
// only raw pointers are kept, a listener must be removed before it is destroyed.
void DirectAdNetwork::RemoveListener(DirectListener* listener) {
  if (!listener) return;
  DirectAdNetwork& network = current();
  std::erase_if(network.olderListeners_, [listener](DirectAdsListener* older) {
    return static_cast<DirectListener*>(older) == listener;
  });
  for (const auto& weak : network.addressees_)
    if (auto to = weak.lock(); to && to->listener == listener) to->listener = nullptr;
}

void DirectAdNetwork::initialize(const std::string& gameId, bool testMode,
                                 DirectInitializationListener* listener) {
  calls.push_back(fmt::format("Initialize {} testMode={}", gameId, testMode));
  // The checks sit inside the answer, so what counts is the connection when the answer runs, not
  // when Initialize was called.
  later(responseDelay, "OnInitializationComplete",
        [this, gameId, testMode, listener, to = addressee(listener)] {
          DirectInitializationError error{};
          std::string problem;
          if (gameId.empty()) {
            error = DirectInitializationError::InvalidArgument;
            problem = "the game id is empty: pass the id the ad dashboard gave the game";
          } else if (!eng::Device::networkReachable) {
            error = DirectInitializationError::NoConnection;
            problem = "no network connection (Device.networkReachable is false)";
          }
          // Only the first success sets the mode: Initialize with testMode true and later with
          // false leaves it true, though both report completion.
          if (problem.empty() && !initialized_) {
            initialized_ = true;
            testMode_ = testMode;
          }
          if (to->listener)
            deliver("OnInitialization", [&] {
              if (problem.empty())
                listener->OnInitializationComplete();
              else
                listener->OnInitializationFailed(error, problem);
            });
          // Older listeners hear only of a failure here; a success tells them nothing.
          if (!problem.empty())
            tellOlderListeners([&](DirectAdsListener& older) {
              deliver("OnDirectAdsDidError", [&] { older.OnDirectAdsDidError(problem); });
            });
        });
}

// Returns an empty string when the load may go on, and then leaves `error` untouched. The first
// check that fails decides: offline and not yet initialised gives NoConnection, and an unknown
// placement gives InvalidArgument even with `noFill` set.
std::string DirectAdNetwork::loadProblem(const std::string& placement,
                                         DirectLoadError& error) const {
  if (!eng::Device::networkReachable) {
    error = DirectLoadError::NoConnection;
    return "no network connection (Device.networkReachable is false)";
  }
  if (!initialized_) {
    error = DirectLoadError::NotInitialized;
    return "the network is not initialised: call Initialize and wait for "
           "OnInitializationComplete before loading";
  }
  if (!knownPlacement(placement)) {
    error = DirectLoadError::InvalidArgument;
    return fmt::format("there is no placement '{}' (placements: {}, {}, {})", placement,
                       kVideoPlacement, kRewardedVideoPlacement, kBannerPlacement);
  }
  if (noFill) {
    error = DirectLoadError::NoFill;
    return "no fill: no ad for this placement (DirectAdNetwork.noFill)";
  }
  if (failToLoad) {
    error = DirectLoadError::InternalError;
    return "the load failed (DirectAdNetwork.failToLoad)";
  }
  return {};
}

void DirectAdNetwork::load(const std::string& placement, DirectLoadListener* listener) {
  calls.push_back("Load " + placement);
  later(responseDelay, "OnDirectAdLoaded", [this, placement, listener, to = addressee(listener)] {
    DirectLoadError error{};
    const std::string problem = loadProblem(placement, error);
    // Marked before anyone is told, so a listener can call Show from within its loaded callback. A
    // show erases the placement, so two loads before it still give one ad.
    if (problem.empty()) loaded_.insert(placement);
    if (to->listener)
      deliver("OnDirectAdLoaded", [&] {
        if (problem.empty())
          listener->OnDirectAdLoaded(placement);
        else
          listener->OnDirectAdFailedToLoad(placement, error, problem);
      });
    tellOlderListeners([&](DirectAdsListener& older) {
      deliver("OnDirectAdsReady", [&] {
        if (problem.empty())
          older.OnDirectAdsReady(placement);
        else
          older.OnDirectAdsDidError(problem);
      });
    });
  });
}

void DirectAdNetwork::show(const std::string& placement, DirectShowListener* listener) {
  calls.push_back("Show " + placement);
  auto to = addressee(listener);
  // The ad is used up at the call, even if `failToShow` then makes the show fail, so the next Show
  // of this placement needs a new Load. An ad that was not loaded gives NotReady whatever
  // `failToShow` says.
  const bool loaded = loaded_.erase(placement) > 0;
  if (!loaded || failToShow) {
    const DirectShowError error =
        loaded ? DirectShowError::InternalError : DirectShowError::NotReady;
    const std::string problem =
        loaded ? "the show failed (DirectAdNetwork.failToShow)"
               : fmt::format("no ad is loaded for '{}': call Load and wait for OnDirectAdLoaded",
                             placement);
    later(responseDelay, "OnDirectAdShowFailure", [this, placement, listener, to, error, problem] {
      if (to->listener)
        deliver("OnDirectAdShowFailure",
                [&] { listener->OnDirectAdShowFailure(placement, error, problem); });
      tellOlderListeners([&](DirectAdsListener& older) {
        deliver("OnDirectAdsDidError", [&] { older.OnDirectAdsDidError(problem); });
      });
    });
    return;
  }
  eng::Log::info(fmt::format("DirectAdNetwork: showing {} ad, placement {}{}", kindOf(placement),
                             placement, testMode_ ? " (test mode)" : ""));
  later(responseDelay, "OnDirectAdShowStart", [this, placement, listener, to] {
    if (to->listener) {
      deliver("OnDirectAdShowStart", [&] { listener->OnDirectAdShowStart(placement); });
      // Looked at again because the start callback may just have removed the listener.
      if (clickAds && to->listener)
        deliver("OnDirectAdShowClick", [&] { listener->OnDirectAdShowClick(placement); });
    }
    tellOlderListeners([&](DirectAdsListener& older) {
      deliver("OnDirectAdsDidStart", [&] { older.OnDirectAdsDidStart(placement); });
    });
    // Queued from within the start answer, so `watchTime` counts from the start of the ad: with a
    // delay of 0.5 and a watch time of 5, the ad starts about 0.5 s after Show and completes about
    // 5.5 s after it.
    later(watchTime, "OnDirectAdShowComplete", [this, placement, listener, to] {
      // Cleared before the listeners are told, so they already find no ad open.
      AdScreen::closed();
      // `skipAds` is read as the ad closes, so a change while it is open still counts.
      const DirectShowCompletionState state =
          skipAds ? DirectShowCompletionState::Skipped : DirectShowCompletionState::Completed;
      eng::Log::info(
          fmt::format("DirectAdNetwork: {} ad closed, {}", kindOf(placement), toString(state)));
      if (to->listener)
        deliver("OnDirectAdShowComplete",
                [&] { listener->OnDirectAdShowComplete(placement, state); });
      tellOlderListeners([&](DirectAdsListener& older) {
        deliver("OnDirectAdsDidFinish", [&] { older.OnDirectAdsDidFinish(placement, state); });
      });
    });
    // Closing early only moves the queued completion to the present. It then runs from runDue like
    // a timed close, with the same log line and the same events.
    AdScreen::opened(std::string(kindOf(placement)), world_.time.realTime + watchTime, [this] {
      answers_.hurry("DirectAdNetwork OnDirectAdShowComplete", world_.time.realTime);
    });
  });
}

void DirectAdNetwork::Banner::SetPosition(DirectBannerPosition position) {
  calls.push_back(fmt::format("Banner.SetPosition {}", toString(position)));
}

void DirectAdNetwork::Banner::Show(const std::string& placement) {
  current().showBanner(placement);
}

void DirectAdNetwork::Banner::Hide(bool destroy) {
  current().hideBanner(destroy);
}

bool DirectAdNetwork::Banner::isShown() {
  return current().bannerShown_;
}

void DirectAdNetwork::showBanner(const std::string& placement) {
  calls.push_back("Banner.Show " + placement);
  // The answer keeps the request number it was queued with. If Show captures 0 and a Hide raises
  // the count to 1, the numbers differ and the banner stays off; two Shows without a Hide between
  // them share a number and both go on.
  later(responseDelay, "Banner.Show", [this, placement, request = bannerRequests_] {
    if (request != bannerRequests_) return;  // hidden since
    // The load checks run only while no banner is loaded. One hidden without `destroy` therefore
    // comes back even with no connection.
    if (!bannerLoaded_) {
      DirectLoadError error{};
      if (std::string problem = loadProblem(placement, error); !problem.empty()) {
        eng::Log::info(fmt::format("DirectAdNetwork: banner {} failed to load: {}: {}", placement,
                                   toString(error), problem));
        return;
      }
      bannerLoaded_ = true;
    }
    if (!bannerShown_)
      eng::Log::info(fmt::format("DirectAdNetwork: showing banner ad, placement {}{}", placement,
                                 testMode_ ? " (test mode)" : ""));
    bannerShown_ = true;
  });
}

void DirectAdNetwork::hideBanner(bool destroy) {
  calls.push_back(fmt::format("Banner.Hide destroy={}", destroy));
  // Raised even when no banner is on screen, which is what cancels a Show still waiting for its
  // answer.
  ++bannerRequests_;
  if (bannerShown_) eng::Log::info("DirectAdNetwork: banner ad hidden");
  bannerShown_ = false;
  // Makes the next Show go through the load checks again.
  if (destroy) bannerLoaded_ = false;
}

}  // namespace ads
