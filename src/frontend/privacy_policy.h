#pragma once
// The consent screen, the first screen of the application. Until the player has accepted the
// privacy terms once it waits for the accept button; accepting sends the consent to the direct
// ad network, stores it and starts the loading screen. On later launches it moves on at once.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/runtime/component.h"

class PrivacyPolicy : public eng::Component {
  ENGINE_CLASS(PrivacyPolicy, eng::Component)
  bool AcceptGDPR = true;
  bool AcceptCCPA = true;
  std::string Privacy_Policylink;
  eng::Ref<eng::GameObject> Loading;  // carries the Loading behaviour of the next scene
  eng::Ref<eng::AudioSource> ClickAudioSource;

  void PrivacyPolicySite();
  void Accept();
  void Accept_GDPR();
  void Accept_CCPA();
  void PlayClickSound();

  static void bind(eng::Binder<PrivacyPolicy>& b);

 protected:
  void onCreate() override;
  void onFirstFrame() override;
};
