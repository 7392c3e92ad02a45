/*
 * Draws the laid-out interface items through the painter. drawInterface walks the list in order,
 * so later items cover earlier ones, sets the clip where it changes and hands each item to one
 * drawing routine by the widget pointers it carries. Sizes given in reference pixels are
 * multiplied by the item's scale, and colours are mostly a base look multiplied by the widget's
 * own tint.
 */
#include "platform/window/ui_renderer.h"

#include <algorithm>
#include <string_view>

#include "platform/hud_indicators/hud_indicator_canvas.h"
#include "platform/hud_indicators/hud_indicator_element.h"
#include "platform/hud_indicators/hud_indicators.h"
#include "platform/hud_indicators/mini_map_radar.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace eng::window {

namespace {

Color times(Color c, const Color& tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
Color withAlpha(Color c, float a) {
  c.a *= a;
  return c;
}

// Sprites are names; each known one has a drawn look, any other is a plain tinted rectangle.
void drawImage(Painter& p, const UiItem& item) {
  const Image& image = *item.image;
  const float alpha = image.currentAlpha();
  const Color tint = withAlpha(image.color, alpha);
  const std::string_view sprite = image.sprite;
  const Rect& b = item.box;
  const float s = item.scale;
  if (sprite == "crosshair") {
    const glm::vec2 c = b.center();
    // Line width has a floor in window pixels, so the cross stays visible in a small window: at
    // scale 0.5 it would be 0.75 wide but is drawn 2.
    const float arm = 7 * s, gap = 3 * s, t = std::max(1.5f * s, 2.0f);
    const Color col = times({1, 1, 1, 0.95f}, tint);
    p.line(c + glm::vec2(gap, 0), c + glm::vec2(gap + arm, 0), t, col);
    p.line(c - glm::vec2(gap, 0), c - glm::vec2(gap + arm, 0), t, col);
    p.line(c + glm::vec2(0, gap), c + glm::vec2(0, gap + arm), t, col);
    p.line(c - glm::vec2(0, gap), c - glm::vec2(0, gap + arm), t, col);
    p.disc(c, std::max(1.0f * s, 1.5f), col);
    return;
  }
  if (sprite == "crosshair_use") {  // something usable in the sights: a ring round the cross
    const float r = std::min(b.size().x, b.size().y) * 0.45f;
    p.ring(b.center(), r, std::max(2.0f * s, 2.0f), times(looks::kAccent, tint));
    return;
  }
  if (sprite == "radar") {
    const glm::vec2 c = b.center();
    // drawRadarBlips also takes half the shorter side as its radius, so change both together.
    const float r = std::min(b.size().x, b.size().y) * 0.5f;
    p.disc(c, r, times({0.05f, 0.12f, 0.08f, 0.70f}, tint));
    p.ring(c, r, 1.5f * s, times({0.45f, 0.85f, 0.55f, 0.9f}, tint));
    p.ring(c, r * 0.5f, 1.0f * s, times({0.45f, 0.85f, 0.55f, 0.45f}, tint));
    p.disc(c, 2.5f * s, times({1, 1, 1, 1}, tint));
    return;
  }
  if (sprite == "letterbox") {
    const float bar = b.size().y * 0.12f;
    p.rect({b.min, {b.max.x, b.min.y + bar}}, tint);
    p.rect({{b.min.x, b.max.y - bar}, b.max}, tint);
    return;
  }
  if (sprite == "scope") {
    const glm::vec2 c = b.center();
    const float r = b.size().y * 0.45f;
    const Color black = times({0, 0, 0, 1}, tint);
    p.rect({b.min, {c.x - r, b.max.y}}, black);
    p.rect({{c.x + r, b.min.y}, b.max}, black);
    p.ring(c, r * 1.45f, r * 0.47f, black);
    p.line(c - glm::vec2(r, 0), c + glm::vec2(r, 0), 1.5f, black);
    p.line(c - glm::vec2(0, r), c + glm::vec2(0, r), 1.5f, black);
    return;
  }
  // A sprite matched by none of the tests keeps white, which leaves the image's own colour as it
  // is when multiplied.
  Color base{1, 1, 1, 1};
  auto endsWith = [&](std::string_view end) {
    return sprite.size() >= end.size() && sprite.substr(sprite.size() - end.size()) == end;
  };
  if (endsWith("_background")) base = {0.07f, 0.09f, 0.08f, 1};
  if (endsWith("_frame")) base = {0.12f, 0.13f, 0.12f, 0.9f};
  if (endsWith("_bar") || endsWith("_fill")) base = looks::kAccent;
  if (sprite == "level_base") base = {0.22f, 0.27f, 0.19f, 1};
  if (sprite == "level_lock") base = {0, 0, 0, 0.6f};
  if (sprite == "level_highlight") {
    p.frame(b, 3 * s, times(looks::kAccent, tint));
    return;
  }
  // The dark track takes the image's alpha but not its colour, so it stays grey behind a coloured
  // bar. At 0.25 a box 300 wide gets 75 pixels of fill, from the left.
  const float fill = image.fillAmount;
  if (fill < 1) {
    p.rect(b, times({0.15f, 0.15f, 0.15f, 0.9f}, {1, 1, 1, alpha}));
    p.rect({b.min, {b.min.x + b.size().x * fill, b.max.y}}, times(base, tint));
    return;
  }
  p.rect(b, times(base, tint));
  if (sprite == "level_lock") p.text("LOCKED", b, 14 * s, withAlpha({1, 1, 1, 1}, alpha));
}

// dim darkens red, green and blue but leaves alpha, so a dimmed label stays as opaque as before.
// Font sizes are in reference pixels: 14 at scale 1.5 is drawn at 21.
void drawText(Painter& p, const Text& text, const Rect& box, float scale, Align align,
              float dim = 1) {
  Color c = text.color;
  c.r *= dim;
  c.g *= dim;
  c.b *= dim;
  p.text(text.text, box, static_cast<float>(text.fontSize) * scale, c, align);
}

void drawButton(Painter& p, const UiItem& item, const PointerLook& pointer) {
  const bool enabled = item.button->interactable;
  // Pressed goes by the object, hover by where the pointer is; a disabled button ignores both, and
  // pressed wins when both hold.
  const bool pressed = enabled && std::find(pointer.pressed.begin(), pointer.pressed.end(),
                                            item.object) != pointer.pressed.end();
  const bool hover = enabled && item.box.contains(pointer.position);
  Color face = !enabled  ? looks::kButtonDisabled
               : pressed ? looks::kButtonPressed
               : hover   ? looks::kButtonHover
                         : looks::kButton;
  const float s = item.scale;
  Rect box = item.box;
  // Only the drawn box sinks. item.box stays put, so the hover area does not move with it.
  if (pressed) box = {box.min + glm::vec2(0, 1.5f * s), box.max + glm::vec2(0, 1.5f * s)};
  if (item.image) face = times(face, withAlpha(item.image->color, item.image->currentAlpha()));
  p.rect(box, face);
  p.rect({{box.min.x, box.max.y - 2 * s}, box.max}, times(face, {0.6f, 0.6f, 0.6f, 1}));
  if (item.text) {
    drawText(p, *item.text, box, s, Align::Center, enabled ? 1 : 0.55f);
  } else if (item.image && item.image->sprite == "pause") {
    const glm::vec2 c = box.center();
    const float h = box.size().y * 0.25f, w = box.size().y * 0.09f;
    p.rect({c + glm::vec2(-2.2f * w, -h), c + glm::vec2(-0.8f * w, h)}, {1, 1, 1, 1});
    p.rect({c + glm::vec2(0.8f * w, -h), c + glm::vec2(2.2f * w, h)}, {1, 1, 1, 1});
  } else if (item.image && !item.image->sprite.empty()) {
    p.text(item.image->sprite, box, 10 * s, {1, 1, 1, enabled ? 1.0f : 0.5f});
  }
}

void drawToggle(Painter& p, const UiItem& item) {
  const float s = item.scale;
  // The square is at most 20 reference pixels and centred in height, so a row 24 high leaves 2
  // above and below.
  const float side = std::min(item.box.size().y, 20 * s);
  const Rect box{{item.box.min.x, item.box.center().y - side * 0.5f},
                 {item.box.min.x + side, item.box.center().y + side * 0.5f}};
  p.rect(box, {0, 0, 0, 0.55f});
  p.frame(box, 1.5f * s, looks::kAccent);
  if (item.toggle->isOn) {
    const glm::vec2 a = box.min + glm::vec2(0.22f, 0.52f) * side;
    const glm::vec2 m = box.min + glm::vec2(0.42f, 0.74f) * side;
    const glm::vec2 z = box.min + glm::vec2(0.80f, 0.26f) * side;
    p.line(a, m, 2.5f * s, looks::kAccent);
    p.line(m, z, 2.5f * s, looks::kAccent);
  }
  if (item.text)
    drawText(p, *item.text, {{box.max.x + 8 * s, item.box.min.y}, item.box.max}, s, Align::Left);
}

void drawSlider(Painter& p, const UiItem& item) {
  const Slider& slider = *item.slider;
  const float s = item.scale;
  const Rect& b = item.box;
  // With a label the track moves down to make room: in a slider 34 high at scale 1, the text takes
  // the top 20 and the track lies at 26.
  const float trackY = item.text ? b.max.y - 8 * s : b.center().y;
  if (item.text) drawText(p, *item.text, {b.min, {b.max.x, b.max.y - 14 * s}}, s, Align::Center);
  const float span = slider.maxValue - slider.minValue;
  // An empty or reversed range puts the knob at the left instead of dividing by zero, and the
  // clamp below holds it on the track for values outside the range.
  const float t = span > 0 ? (slider.value - slider.minValue) / span : 0;
  const float x = b.min.x + b.size().x * std::clamp(t, 0.0f, 1.0f);
  p.rect({{b.min.x, trackY - 2 * s}, {b.max.x, trackY + 2 * s}}, {0.2f, 0.2f, 0.2f, 0.9f});
  p.rect({{b.min.x, trackY - 2 * s}, {x, trackY + 2 * s}}, looks::kAccent);
  p.disc({x, trackY}, 7 * s, {0.95f, 0.95f, 0.92f, 1});
}

// A marker per tracked object where the HUD package placed it (pixels from the bottom left): a
// diamond over the object, a smaller one held at the screen's edge.
void drawMarkers(Painter& p, const UiItem& item) {
  if (!item.markers->shown()) return;
  const float screenHeight = item.box.max.y;
  for (const auto& ref : item.markers->world().service<hud::HudIndicators>().elements()) {
    const hud::HudIndicatorElement* e = ref.get();
    if (!e || !e->visible) continue;
    // Marker positions count y from the bottom, the painter from the top: at height 720, y 100
    // becomes 620. This needs item.box to end at the window's bottom edge.
    const glm::vec2 at{e->screenPosition.x, screenHeight - e->screenPosition.y};
    const float r = (e->onEdge ? 5.0f : 7.0f) * item.scale;
    const Color outline{0, 0, 0, 0.6f};
    // Each diamond is a right and a left triangle. The outline pair, 1.5 pixels larger, goes first
    // so that the coloured pair covers its middle.
    p.triangle(at + glm::vec2(0, -r - 1.5f), at + glm::vec2(r + 1.5f, 0),
               at + glm::vec2(0, r + 1.5f), outline);
    p.triangle(at + glm::vec2(0, -r - 1.5f), at + glm::vec2(0, r + 1.5f),
               at + glm::vec2(-r - 1.5f, 0), outline);
    p.triangle(at + glm::vec2(0, -r), at + glm::vec2(r, 0), at + glm::vec2(0, r), e->color);
    p.triangle(at + glm::vec2(0, -r), at + glm::vec2(0, r), at + glm::vec2(-r, 0), e->color);
  }
}

void drawRadarBlips(Painter& p, const UiItem& item) {
  const glm::vec2 c = item.box.center();
  const float radius = std::min(item.box.size().x, item.box.size().y) * 0.5f;
  const float range = std::max(item.radar->range, 1.0f);
  for (const hud::RadarContact& contact : item.radar->contacts()) {
    glm::vec2 offset = contact.offset / range;
    // Contacts beyond the range sit on the rim in their true direction: (100, 0) with range 50
    // becomes (1, 0). Taking 4 off the radius below keeps a dot of radius 3 inside the dish.
    if (glm::length(offset) > 1) offset = glm::normalize(offset);
    const Color colour = contact.element ? contact.element->color : Color{1, 0.2f, 0.2f, 1};
    p.disc(c + glm::vec2(offset.x, -offset.y) * (radius - 4 * item.scale), 3 * item.scale, colour);
  }
}

}  // namespace

void drawInterface(Painter& painter, const std::vector<UiItem>& items, const PointerLook& pointer,
                   bool overScene) {
  const Rect* currentClip = nullptr;
  for (const UiItem& item : items) {
    // A clip that starts at the origin with a positive width counts as the whole window and goes
    // to the painter as null.
    const bool full = item.clip.min == glm::vec2(0) && item.clip.size().x > 0;
    const Rect* clip = full ? nullptr : &item.clip;
    // Items hold their own copies of a clip, so equal values at different addresses must not count
    // as a change. Keeping a pointer works because items is not altered during the loop.
    if (clip != currentClip &&
        (!clip || !currentClip || clip->min != currentClip->min || clip->max != currentClip->max)) {
      painter.clip(clip);
    }
    currentClip = clip;
    // Shades and backdrops carry no widget pointers, so they are dealt with before the tests
    // below.
    if (item.shade) {
      painter.rect(item.box, overScene ? looks::kSceneShade : looks::kShade);
      continue;
    }
    if (item.backdrop) {
      painter.rect(item.box, looks::kBackdrop);
      painter.frame(item.box, 1.5f * item.scale, withAlpha(looks::kAccent, 0.6f));
      continue;
    }
    // Buttons, toggles and sliders draw their own label, and a button its image too, so they must
    // not reach the last branch, which would draw these again.
    if (item.button) {
      drawButton(painter, item, pointer);
    } else if (item.toggle) {
      drawToggle(painter, item);
    } else if (item.slider) {
      drawSlider(painter, item);
    } else {
      if (item.image) drawImage(painter, item);
      if (item.radar) drawRadarBlips(painter, item);
      if (item.markers) drawMarkers(painter, item);
      if (item.text) drawText(painter, *item.text, item.box, item.scale, Align::Center);
    }
  }
  // Lifts the last clip, so later drawing with this painter is not cut off.
  painter.clip(nullptr);
}

}  // namespace eng::window
