#pragma once
// The listeners of the direct ad network. Each answer goes to the listener passed with its
// request; the older listener form gets the news of every request, once added. They share one
// virtual base, so DirectAdNetwork::RemoveListener takes a listener away in all its roles.
#include <string>

#include "platform/ads/direct_types.h"

namespace ads {

class DirectListener {
 public:
  virtual ~DirectListener() = default;
};

class DirectInitializationListener : public virtual DirectListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(DirectInitializationError error,
                                      const std::string& message) = 0;
};

class DirectLoadListener : public virtual DirectListener {
 public:
  virtual void OnDirectAdLoaded(const std::string& placement) = 0;
  virtual void OnDirectAdFailedToLoad(const std::string& placement, DirectLoadError error,
                                      const std::string& message) = 0;
};

class DirectShowListener : public virtual DirectListener {
 public:
  virtual void OnDirectAdShowStart(const std::string& placement) = 0;
  virtual void OnDirectAdShowClick(const std::string& placement) = 0;
  virtual void OnDirectAdShowFailure(const std::string& placement, DirectShowError error,
                                     const std::string& message) = 0;
  virtual void OnDirectAdShowComplete(const std::string& placement,
                                      DirectShowCompletionState state) = 0;
};

// The older form: one listener told of every placement's readiness, start, error and finish.
class DirectAdsListener : public virtual DirectListener {
 public:
  virtual void OnDirectAdsReady(const std::string& placement) = 0;
  virtual void OnDirectAdsDidStart(const std::string& placement) = 0;
  virtual void OnDirectAdsDidError(const std::string& message) = 0;
  virtual void OnDirectAdsDidFinish(const std::string& placement,
                                    DirectShowCompletionState state) = 0;
};

}  // namespace ads
