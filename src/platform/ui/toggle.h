#pragma once
// A toggle: on or off. onValueChanged is raised with the new state (bool) when it changes by any
// means; setting the state it already has raises nothing. A state given before the toggle first
// becomes active (scene data) raises nothing either.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/property.h"

namespace eng {

class Toggle : public Component {
  ENGINE_CLASS(Toggle, Component)
  void setIsOn(bool on);
  Property<Toggle, bool, &Toggle::setIsOn> isOn{this, true};
  EventList onValueChanged;

  static void bind(Binder<Toggle>& b) {
    b.field("isOn", &Toggle::isOn);
    b.field("onValueChanged", &Toggle::onValueChanged);
  }

 protected:
  void onCreate() override { live_ = true; }

 private:
  bool live_ = false;
};

}  // namespace eng
