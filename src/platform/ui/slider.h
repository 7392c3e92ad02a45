#pragma once
// A slider: a value kept between minValue and maxValue. onValueChanged is raised with the new
// value whenever it changes, whether code, the console or a change of the limits moved it.
// Values given before the slider first becomes active (scene data, in any field order) are
// clamped then, without an event.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/property.h"

namespace eng {

class Slider : public Component {
  ENGINE_CLASS(Slider, Component)
  void setMinValue(float limit);
  void setMaxValue(float limit);
  void setValue(float value);
  Property<Slider, float, &Slider::setMinValue> minValue{this, 0.0f};
  Property<Slider, float, &Slider::setMaxValue> maxValue{this, 1.0f};
  Property<Slider, float, &Slider::setValue> value{this, 0.0f};
  EventList onValueChanged;  // raised with the new value (float)

  static void bind(Binder<Slider>& b) {
    b.field("minValue", &Slider::minValue);
    b.field("maxValue", &Slider::maxValue);
    b.field("value", &Slider::value);
    b.field("onValueChanged", &Slider::onValueChanged);
  }

 protected:
  void onCreate() override;

 private:
  float clamped(float v) const;
  void update(float v);

  bool live_ = false;  // created: changes raise onValueChanged
};

}  // namespace eng
