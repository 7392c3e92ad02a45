/*
 * Decides on the first frame whether the stored acceptance lets the player through, and otherwise
 * leaves the screen to its buttons. Both ways on end by activating Loading. Accept sends the
 * metadata for the flags that are set before it writes the stored mark, so that mark is what later
 * starts test.
 */
#include "frontend/privacy_policy.h"

#include "frontend/click_sound.h"
#include "platform/ads/direct_ad_network.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(PrivacyPolicy)

namespace {
const std::string kAcceptPrefs = "accept";  // 1 once the player has accepted
}  // namespace

void PrivacyPolicy::bind(eng::Binder<PrivacyPolicy>& b) {
  b.field("AcceptGDPR", &PrivacyPolicy::AcceptGDPR);
  b.field("AcceptCCPA", &PrivacyPolicy::AcceptCCPA);
  b.field("Privacy_Policylink", &PrivacyPolicy::Privacy_Policylink);
  b.field("Loading", &PrivacyPolicy::Loading);
  b.field("ClickAudioSource", &PrivacyPolicy::ClickAudioSource);
  b.method("PrivacyPolicySite", &PrivacyPolicy::PrivacyPolicySite);
  b.method("Accept", &PrivacyPolicy::Accept);
  b.method("Accept_GDPR", &PrivacyPolicy::Accept_GDPR);
  b.method("Accept_CCPA", &PrivacyPolicy::Accept_CCPA);
  b.method("PlayClickSound", &PrivacyPolicy::PlayClickSound);
}

void PrivacyPolicy::onCreate() {
  eng::Log::info("Here in Privacy Policy - AWAKE");
  eng::Device::ReleaseCursorLock();
  eng::Device::neverSleep = true;
}

// Only a stored value of exactly 1 skips the wait; with any other value nothing happens until
// Accept runs.
void PrivacyPolicy::onFirstFrame() {
  eng::Log::info("Here in Privacy Policy - START");
  if (eng::Preferences::get().getInt(kAcceptPrefs) == 1) Loading->setActive(true);
}

void PrivacyPolicy::PrivacyPolicySite() {
  PlayClickSound();
  eng::Device::OpenURL(Privacy_Policylink);
}

// A cleared AcceptGDPR or AcceptCCPA sends nothing for that category rather than a refusal, and
// acceptance is still stored.
void PrivacyPolicy::Accept() {
  PlayClickSound();
  if (AcceptGDPR) Accept_GDPR();
  if (AcceptCCPA) Accept_CCPA();
  eng::Preferences::get().setInt(kAcceptPrefs, 1);
  Loading->setActive(true);
}

namespace {
// Each call builds its own MetaData with a single key, and the value is the text "true", not a
// boolean.
void sendMetaData(const std::string& category, const std::string& key) {
  ads::MetaData metaData(category);
  metaData.Set(key, "true");
  ads::DirectAdNetwork::SetMetaData(metaData);
}
}  // namespace

void PrivacyPolicy::Accept_GDPR() {
  sendMetaData("gdpr", "consent");
}

void PrivacyPolicy::Accept_CCPA() {
  sendMetaData("privacy", "consent");
  sendMetaData("privacy", "useroveragelimit");
}

void PrivacyPolicy::PlayClickSound() {
  playClickSound(ClickAudioSource);
}
