#include "platform/level_map/plan_drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/level_map/label_placer.h"
#include "platform/level_map/symbols.h"

namespace level_map {

namespace {

constexpr float kTextScale = 2;  // pixels per font unit: labels about 14 pixels tall
constexpr float kTitleScale = 3;
constexpr int kPad = 16;           // pixels round the map and the legend
constexpr int kTitleHeight = 44;   // pixels above the map
constexpr int kLegendWidth = 300;  // pixels right of the map
constexpr int kLegendRow = 24;     // pixels a legend line
constexpr float kMarkerRadius = 7;
constexpr float kArrowReach = 30;      // pixels from the north arrow's centre to its letter's top
constexpr float kScaleBarHeight = 40;  // pixels above the map's bottom edge
constexpr float kMarginShare = 0.04f;  // of the plan's extent, left round it
constexpr float kMinExtent = 4;        // metres: a plan of one point still has a scale

constexpr Rgba kBackground{24, 26, 30, 255};
constexpr Rgba kGround{40, 44, 50, 255};
constexpr Rgba kText{235, 235, 235, 255};
constexpr Rgba kTrigger{255, 225, 70, 255};
constexpr Rgba kWater{50, 120, 220, 140};
constexpr Rgba kWaterEdge{110, 170, 255, 255};
constexpr Rgba kRoute{70, 210, 235, 200};
constexpr Rgba kSight{255, 60, 120, 230};
constexpr Rgba kEdge{0, 0, 0, 120};

// Colours of solid layers, by layer number modulo their count.
constexpr Rgba kLayerColours[] = {
    {150, 140, 118, 255}, {118, 150, 130, 255}, {150, 118, 140, 255}, {118, 130, 160, 255},
    {160, 150, 100, 255}, {100, 150, 160, 255}, {165, 120, 100, 255}, {130, 130, 130, 255},
};

Rgba layerColour(int layer) {
  return kLayerColours[static_cast<size_t>(layer) % std::size(kLayerColours)];
}

Rgba shaded(Rgba colour, float lightness) {
  auto channel = [&](uint8_t c) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(c) * lightness, 0.0f, 255.0f));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// Lower ground darker, higher ground lighter.
float lightnessAt(float top, float low, float high) {
  const float share = high > low ? (top - low) / (high - low) : 0.5f;
  return 0.55f + 0.6f * share;
}

// 1, 2 or 5 times a power of ten, no longer than `metres`.
float roundLength(float metres) {
  const float power = std::pow(10.0f, std::floor(std::log10(std::max(metres, 0.01f))));
  for (float step : {5.0f, 2.0f, 1.0f})
    if (step * power <= metres) return step * power;
  return power;
}

struct Bounds {
  glm::vec2 min{INFINITY};
  glm::vec2 max{-INFINITY};
  void add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool empty() const { return min.x > max.x; }
};

Bounds boundsOf(const Plan& plan) {
  Bounds b;
  for (const Footprint& f : plan.footprints)
    for (const auto& polygon : f.polygons)
      for (glm::vec2 p : polygon) b.add(p);
  for (const Marker& m : plan.markers) b.add(m.position);
  for (const Path& path : plan.paths)
    for (glm::vec2 p : path.points) b.add(p);
  return b;
}

Projection projectionFor(const Plan& plan, const DrawOptions& options) {
  Bounds b;
  if (options.around) {
    b.add(options.around->centre - options.around->radius);
    b.add(options.around->centre + options.around->radius);
  } else {
    b = boundsOf(plan);
    if (b.empty()) b.add(glm::vec2(0));
    const glm::vec2 centre = (b.min + b.max) / 2.0f;
    const glm::vec2 half = glm::max((b.max - b.min) / 2.0f, glm::vec2(kMinExtent / 2));
    const float margin = kMarginShare * std::max(half.x, half.y) * 2;
    b.min = centre - half - margin;
    b.max = centre + half + margin;
  }
  const glm::vec2 extent = b.max - b.min;
  return {b.min, b.max, static_cast<float>(options.size) / std::max(extent.x, extent.y),
          glm::vec2(kPad, kTitleHeight)};
}

std::vector<glm::vec2> toPixels(const Projection& p, const std::vector<glm::vec2>& world) {
  std::vector<glm::vec2> out;
  out.reserve(world.size());
  for (glm::vec2 w : world) out.push_back(p.toPixel(w));
  return out;
}

glm::vec2 centroid(const std::vector<glm::vec2>& points) {
  glm::vec2 sum(0);
  for (glm::vec2 p : points) sum += p;
  return sum / static_cast<float>(std::max<size_t>(points.size(), 1));
}

class Painter {
 public:
  Painter(const Plan& plan, const DrawOptions& options, const Projection& projection,
          glm::ivec2 mapSize, glm::ivec2 pictureSize)
      : plan_(plan),
        options_(options),
        p_(projection),
        mapMin_(projection.origin),
        mapMax_(projection.origin + glm::vec2(mapSize)),
        raster_(pictureSize.x, pictureSize.y, kBackground),
        labels_(mapMin_, mapMax_, kTextScale) {}

  MapPicture paint() {
    raster_.fillRect(mapMin_, mapMax_, kGround);
    labels_.reserve(northArrowCentre() - kArrowReach, northArrowCentre() + kArrowReach);
    labels_.reserve(glm::vec2(mapMin_.x, mapMax_.y - kScaleBarHeight),
                    glm::vec2(mapMin_.x + (mapMax_.x - mapMin_.x) / 4 + 24, mapMax_.y));
    raster_.clip(glm::ivec2(mapMin_), glm::ivec2(mapMax_));
    solids();
    water();
    triggers();
    paths();
    markers();
    raster_.unclip();
    scaleBar();
    northArrow();
    raster_.text(glm::vec2(kPad, (kTitleHeight - Raster::textSize("X", kTitleScale).y) / 2 + 4),
                 options_.title, kTitleScale, kText);
    std::vector<LabelBox> all = labels_.placed();
    legend(all);
    return MapPicture{std::move(raster_), p_, std::move(all)};
  }

 private:
  void solids() {
    std::vector<const Footprint*> solid;
    for (const Footprint& f : plan_.footprints)
      if (f.fill == Fill::Solid) solid.push_back(&f);
    std::stable_sort(solid.begin(), solid.end(),
                     [](const Footprint* a, const Footprint* b) { return a->top < b->top; });
    if (!solid.empty()) {
      low_ = solid.front()->top;
      high_ = solid.back()->top;
    }
    for (const Footprint* f : solid) {
      layers_.insert(f->layer);
      const Rgba colour = shaded(layerColour(f->layer), lightnessAt(f->top, low_, high_));
      for (const auto& polygon : f->polygons) {
        const std::vector<glm::vec2> pixels = toPixels(p_, polygon);
        if (f->later) {
          raster_.outlinePolygon(pixels, 2, colour);
          continue;
        }
        raster_.fillPolygon(pixels, colour);
        if (f->polygons.size() == 1) raster_.outlinePolygon(pixels, 1, kEdge);
      }
    }
  }

  void water() {
    for (const Footprint& f : plan_.footprints) {
      if (f.fill != Fill::Water) continue;
      hasWater_ = true;
      for (const auto& polygon : f.polygons) {
        const std::vector<glm::vec2> pixels = toPixels(p_, polygon);
        raster_.fillPolygon(pixels, kWater);
        raster_.outlinePolygon(pixels, 1.5f, kWaterEdge);
      }
    }
  }

  void triggers() {
    for (const Footprint& f : plan_.footprints) {
      if (f.fill != Fill::Trigger) continue;
      hasTrigger_ = true;
      for (const auto& polygon : f.polygons) {
        const std::vector<glm::vec2> pixels = toPixels(p_, polygon);
        if (f.later) {
          for (size_t i = 0; i < pixels.size(); ++i)
            raster_.dashedLine(pixels[i], pixels[(i + 1) % pixels.size()], 2, 6, kTrigger);
        } else {
          raster_.outlinePolygon(pixels, 2, kTrigger);
        }
      }
    }
  }

  void paths() {
    for (const Path& path : plan_.paths) {
      const std::vector<glm::vec2> pixels = toPixels(p_, path.points);
      const size_t segments = path.closed ? pixels.size() : pixels.size() - 1;
      for (size_t i = 0; i < segments && pixels.size() > 1; ++i) {
        const glm::vec2 a = pixels[i], b = pixels[(i + 1) % pixels.size()];
        if (path.kind == PathKind::Route) {
          hasRoute_ = true;
          raster_.dashedLine(a, b, 2, 8, kRoute);
        } else {
          hasSight_ = true;
          raster_.line(a, b, 2, kSight);
        }
      }
    }
  }

  // Symbols first, all of them, so that no label covers one; then the labels, the player's and
  // the soldiers' first.
  void markers() {
    std::vector<const Marker*> order;
    for (const Marker& m : plan_.markers)
      if (onMap(p_.toPixel(m.position))) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(),
                     [](const Marker* a, const Marker* b) { return a->kind < b->kind; });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const Marker& m = **it;
      const glm::vec2 at = p_.toPixel(m.position);
      drawSymbol(raster_, m.kind, at, glm::vec2(m.facing.x, -m.facing.y), kMarkerRadius, m.later);
      labels_.reserve(at - kMarkerRadius, at + kMarkerRadius);
      // The facing tick reaches out of the symbol: labels keep off it too.
      const glm::vec2 tip = at + glm::vec2(m.facing.x, -m.facing.y) * (kMarkerRadius * 2.4f);
      labels_.reserve(glm::min(at, tip) - 2.0f, glm::max(at, tip) + 2.0f);
      kinds_.insert(m.kind);
      hasLater_ = hasLater_ || m.later;
    }
    for (const Marker* m : order)
      if (!m->label.empty())
        labels_.place(raster_, p_.toPixel(m->position), kMarkerRadius, m->label, colourOf(m->kind));
    for (const Footprint& f : plan_.footprints) {
      if (f.label.empty() || f.polygons.empty()) continue;
      // A volume partly off the map is labelled at the nearest visible point of its middle.
      const std::vector<glm::vec2> pixels = toPixels(p_, f.polygons.front());
      Bounds box;
      for (glm::vec2 p : pixels) box.add(p);
      const glm::vec2 middle = glm::clamp(centroid(pixels), glm::max(box.min, mapMin_ + 1.0f),
                                          glm::min(box.max, mapMax_ - 1.0f));
      if (onMap(middle))
        labels_.place(raster_, middle, 0, f.label, f.fill == Fill::Water ? kWaterEdge : kTrigger);
    }
  }

  void scaleBar() {
    const float mapMetres = (mapMax_.x - mapMin_.x) / p_.pixelsPerMetre;
    const float metres = roundLength(mapMetres / 5);
    const float length = metres * p_.pixelsPerMetre;
    const glm::vec2 from(mapMin_.x + 12, mapMax_.y - 14);
    raster_.fillRect(from - glm::vec2(4, 24), from + glm::vec2(length + 4, 6), Rgba{0, 0, 0, 150});
    raster_.line(from, from + glm::vec2(length, 0), 4, kText);
    for (float x : {0.0f, length / 2, length})
      raster_.line(from + glm::vec2(x, -6), from + glm::vec2(x, 2), 2, kText);
    raster_.text(from + glm::vec2(0, -22), fmt::format("{:g} m", metres), kTextScale, kText);
  }

  glm::vec2 northArrowCentre() const { return {mapMax_.x - 30, mapMin_.y + 48}; }

  bool onMap(glm::vec2 pixel) const {
    return pixel.x >= mapMin_.x && pixel.y >= mapMin_.y && pixel.x < mapMax_.x &&
           pixel.y < mapMax_.y;
  }

  void northArrow() {
    const glm::vec2 at = northArrowCentre();
    raster_.fillCircle(at, 22, Rgba{0, 0, 0, 150});
    const glm::vec2 tip = at + glm::vec2(0, -16), left = at + glm::vec2(-9, 12),
                    right = at + glm::vec2(9, 12), notch = at + glm::vec2(0, 6);
    const glm::vec2 arrow[] = {tip, right, notch, left};
    raster_.fillPolygon(arrow, kText);
    const glm::vec2 size = Raster::textSize("N", kTextScale);
    raster_.text(at + glm::vec2(-size.x / 2, -16 - size.y - 6), "N", kTextScale, kText);
  }

  void legendLine(glm::vec2& at, const std::string& text, std::vector<LabelBox>& labels) {
    raster_.text(at + glm::vec2(32, 4), text, kTextScale, kText);
    const glm::vec2 size = Raster::textSize(text, kTextScale);
    labels.push_back({text, at + glm::vec2(32, 4), at + glm::vec2(32, 4) + size});
    at.y += kLegendRow;
  }

  void legend(std::vector<LabelBox>& labels) {
    glm::vec2 at(mapMax_.x + kPad, mapMin_.y);
    const glm::vec2 symbol(14, 12);
    for (MarkerKind kind : kinds_) {
      drawSymbol(raster_, kind, at + symbol, glm::vec2(0, -1), kMarkerRadius, false);
      legendLine(at, std::string(nameOf(kind)), labels);
    }
    if (hasLater_) {
      drawSymbol(raster_, MarkerKind::Enemy, at + symbol, glm::vec2(0, -1), kMarkerRadius, true);
      legendLine(at, "hollow: enters later", labels);
    }
    if (hasRoute_) {
      raster_.dashedLine(at + glm::vec2(2, 12), at + glm::vec2(26, 12), 2, 6, kRoute);
      legendLine(at, "patrol route", labels);
    }
    if (hasSight_) {
      raster_.line(at + glm::vec2(2, 12), at + glm::vec2(26, 12), 2, kSight);
      legendLine(at, "laser sight line", labels);
    }
    if (hasTrigger_) {
      const glm::vec2 box[] = {at + glm::vec2(4, 4), at + glm::vec2(24, 4), at + glm::vec2(24, 20),
                               at + glm::vec2(4, 20)};
      raster_.outlinePolygon(box, 2, kTrigger);
      legendLine(at, "trigger volume", labels);
    }
    if (hasWater_) {
      raster_.fillRect(at + glm::vec2(4, 4), at + glm::vec2(24, 20), kWater);
      legendLine(at, "water", labels);
    }
    for (int layer : layers_) {
      for (int i = 0; i < 3; ++i)
        raster_.fillRect(at + glm::vec2(2 + 8 * i, 4), at + glm::vec2(10 + 8 * i, 20),
                         shaded(layerColour(layer), 0.55f + 0.3f * static_cast<float>(i)));
      legendLine(at, fmt::format("solid, layer {}", layer), labels);
    }
    if (!layers_.empty())
      legendLine(at, fmt::format("low {:.1f} m, high {:.1f} m", low_, high_), labels);
  }

  const Plan& plan_;
  const DrawOptions& options_;
  Projection p_;
  glm::vec2 mapMin_, mapMax_;
  Raster raster_;
  LabelPlacer labels_;
  std::set<MarkerKind> kinds_;
  std::set<int> layers_;
  float low_ = 0, high_ = 0;
  bool hasLater_ = false, hasRoute_ = false, hasSight_ = false, hasTrigger_ = false,
       hasWater_ = false;
};

}  // namespace

MapPicture drawPlan(const Plan& plan, const DrawOptions& options) {
  const Projection projection = projectionFor(plan, options);
  const glm::vec2 extent = projection.worldMax - projection.worldMin;
  const glm::ivec2 mapSize(std::lround(extent.x * projection.pixelsPerMetre),
                           std::lround(extent.y * projection.pixelsPerMetre));
  std::set<int> kinds, layers;
  for (const Marker& m : plan.markers) kinds.insert(static_cast<int>(m.kind));
  for (const Footprint& f : plan.footprints)
    if (f.fill == Fill::Solid) layers.insert(f.layer);
  // Every kind and layer, and at most six lines for the later style, routes, sight lines,
  // triggers, water and the heights.
  const int legendRows = static_cast<int>(kinds.size() + layers.size()) + 6;
  const glm::ivec2 picture(
      kPad + mapSize.x + kPad + kLegendWidth,
      std::max(kTitleHeight + mapSize.y + kPad, kTitleHeight + legendRows * kLegendRow + kPad));
  return Painter(plan, options, projection, mapSize, picture).paint();
}

}  // namespace level_map
