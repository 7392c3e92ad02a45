/*
 * Draws a level plan as a picture: the map with its symbols and labels, a title, a scale bar, a
 * north arrow and a legend. drawPlan works in an order where each step needs the one before: the
 * projection sets the scale, the map frame follows from it, and layOut places the labels, which
 * decides how many go to the legend and so how large the picture must be. Painter then paints
 * layer by layer, noting the kinds, layers and styles it meets, and writes the legend from those
 * notes.
 */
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
constexpr int kLegendIndent = 32;  // pixels from the legend's left edge to its text
constexpr float kMarkerRadius = 7;
constexpr float kSmallVolume = 32;     // pixels: a labelled volume no larger is kept clear
constexpr float kVolumeMiddle = 3;     // pixels round a large volume's middle kept clear
constexpr float kOutlineReach = 1;     // pixels a volume's outline stands out of it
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

// Layers eight apart share a colour: layer 9 looks like layer 1. The cast to an unsigned type
// keeps the index in range for a negative layer too.
Rgba layerColour(int layer) {
  return kLayerColours[static_cast<size_t>(layer) % std::size(kLayerColours)];
}

Rgba shaded(Rgba colour, float lightness) {
  // A lightness above 1 can push a channel past 255, so it is clamped before the cast back to a
  // byte. Alpha is left as it was.
  auto channel = [&](uint8_t c) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(c) * lightness, 0.0f, 255.0f));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// Lower ground darker, higher ground lighter.
float lightnessAt(float top, float low, float high) {
  // When all solids have the same top there is no range to divide by, and the middle share gives
  // 0.85. Otherwise the result runs from 0.55 at the lowest top to 1.15 at the highest; the
  // legend's swatches use the same three values.
  const float share = high > low ? (top - low) / (high - low) : 0.5f;
  return 0.55f + 0.6f * share;
}

// 1, 2 or 5 times a power of ten, no longer than `metres`.
float roundLength(float metres) {
  // The floor of 0.01 keeps the logarithm away from zero. For 21.6 metres the power is 10; 50 is
  // too long, so the result is 20.
  const float power = std::pow(10.0f, std::floor(std::log10(std::max(metres, 0.01f))));
  for (float step : {5.0f, 2.0f, 1.0f})
    if (step * power <= metres) return step * power;
  // Reached when `metres` is below the floor, where even one times the power is too long.
  return power;
}

// Starts inside out, so that the first point added sets both corners. Until then min.x exceeds
// max.x, which is what empty() tests; a single point gives a box of no size that is not empty.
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
  // A requested area is shown as asked, with no margin or least size added; those apply only when
  // the bounds come from the plan.
  if (options.around) {
    b.add(options.around->centre - options.around->radius);
    b.add(options.around->centre + options.around->radius);
  } else {
    b = boundsOf(plan);
    // A plan with nothing in it is drawn round the world's origin, since infinite bounds would
    // give no usable centre or scale.
    if (b.empty()) b.add(glm::vec2(0));
    const glm::vec2 centre = (b.min + b.max) / 2.0f;
    const glm::vec2 half = glm::max((b.max - b.min) / 2.0f, glm::vec2(kMinExtent / 2));
    // The margin is a share of the longer full side and goes on all four sides. A plan of 100 by
    // 50 metres gets 4 metres, making 108 by 58.
    const float margin = kMarginShare * std::max(half.x, half.y) * 2;
    b.min = centre - half - margin;
    b.max = centre + half + margin;
  }
  const glm::vec2 extent = b.max - b.min;
  // The longer side gets options.size pixels and the shorter one follows at the same scale: 108 by
  // 58 metres at size 1080 gives 10 pixels a metre and a map of 1080 by 580. The origin is the
  // map's top left corner, below the title and right of the padding.
  return {b.min, b.max, static_cast<float>(options.size) / std::max(extent.x, extent.y),
          glm::vec2(kPad, kTitleHeight)};
}

std::vector<glm::vec2> toPixels(const Projection& p, const std::vector<glm::vec2>& world) {
  std::vector<glm::vec2> out;
  out.reserve(world.size());
  for (glm::vec2 w : world) out.push_back(p.toPixel(w));
  return out;
}

// The mean of the corners, not the centre of the area, so closely spaced corners pull it towards
// them. An empty list gives zero rather than a division by zero.
glm::vec2 centroid(const std::vector<glm::vec2>& points) {
  glm::vec2 sum(0);
  for (glm::vec2 p : points) sum += p;
  return sum / static_cast<float>(std::max<size_t>(points.size(), 1));
}

// The map's rectangle in the picture.
struct MapFrame {
  glm::vec2 min, max;
  // The right and bottom edges are outside, so a point exactly on max is not on the map.
  bool holds(glm::vec2 pixel) const {
    return pixel.x >= min.x && pixel.y >= min.y && pixel.x < max.x && pixel.y < max.y;
  }
  glm::vec2 northArrowCentre() const { return {max.x - 30, min.y + 48}; }
};

// The markers on the map in the order they are labelled: the player's and the soldiers' first.
std::vector<const Marker*> markersOn(const Plan& plan, const Projection& p, const MapFrame& frame) {
  std::vector<const Marker*> order;
  for (const Marker& m : plan.markers)
    if (frame.holds(p.toPixel(m.position))) order.push_back(&m);
  // The order of MarkerKind's values is the priority for labels, so moving a value there changes
  // which labels get the best places. The sort is stable, so markers of one kind keep the plan's
  // order. The pointers lead into the plan, which must outlive them.
  std::stable_sort(order.begin(), order.end(),
                   [](const Marker* a, const Marker* b) { return a->kind < b->kind; });
  return order;
}

// The placed labels, and the marker symbols' boxes in pixels, which are handed on in the finished
// picture.
struct Layout {
  LabelPlacer labels;
  std::vector<PixelBox> symbols;
};

// Where a labelled volume's label is placed from, and how far out.
struct VolumeLabel {
  glm::vec2 anchor;
  float clearance;
  const Footprint* volume;
};

// A volume partly off the map is labelled at the nearest visible point of its middle, which is
// kept clear so that its label can always start from there. A small one is kept clear whole, like
// a symbol, so that labels crowding round do not hide it.
std::vector<VolumeLabel> volumeLabels(const Plan& plan, const Projection& p, const MapFrame& frame,
                                      LabelPlacer& labels) {
  std::vector<VolumeLabel> out;
  for (const Footprint& f : plan.footprints) {
    if (f.label.empty() || f.polygons.empty()) continue;
    // Only the first polygon decides where the label goes, even if the volume has more.
    const std::vector<glm::vec2> pixels = toPixels(p, f.polygons.front());
    Bounds box;
    for (glm::vec2 pixel : pixels) box.add(pixel);
    // The limits lie a pixel inside the frame because its far edges do not count as on the map.
    // With a map from x 16 to 816, a rectangle from 700 to 1000 has its middle at 850, which moves
    // to 815.
    const glm::vec2 middle = glm::clamp(centroid(pixels), glm::max(box.min, frame.min + 1.0f),
                                        glm::min(box.max, frame.max - 1.0f));
    if (!frame.holds(middle)) continue;
    const glm::vec2 extent = box.max - box.min;
    if (std::max(extent.x, extent.y) > kSmallVolume) {
      // The anchor must lie strictly inside the box reserved for it: LabelPlacer takes a box
      // holding the anchor as the label's own symbol and does not count it as a nearer neighbour
      // or as something in the leader's way.
      labels.reserve({middle - kVolumeMiddle, middle + kVolumeMiddle});
      out.push_back({middle, kVolumeMiddle, &f});
      continue;
    }
    const glm::vec2 centre = (box.min + box.max) / 2.0f;
    // A square on the longer side, so that it matches the single clearance used in every
    // direction. A volume of 30 by 10 pixels gives 15 + 1 = 16, a square of 32 pixels.
    const float half = std::max(extent.x, extent.y) / 2 + kOutlineReach;
    labels.reserve({centre - half, centre + half});
    out.push_back({centre, half, &f});
  }
  return out;
}

// Where every label goes. All symbols are reserved before the first label is placed, so that no
// label covers one, nor the north arrow or the scale bar.
Layout layOut(const Plan& plan, const Projection& p, const MapFrame& frame) {
  Layout layout{LabelPlacer(frame.min, frame.max, kTextScale), {}};
  LabelPlacer& labels = layout.labels;
  labels.reserve({frame.northArrowCentre() - kArrowReach, frame.northArrowCentre() + kArrowReach});
  // Has to cover what scaleBar draws. On a map 1000 pixels wide, a bar of a full fifth is 200
  // pixels and its backing ends 216 pixels from the left edge, inside the 274 kept here; the
  // backing rises 38 pixels from the bottom, inside the 40.
  labels.reserve({glm::vec2(frame.min.x, frame.max.y - kScaleBarHeight),
                  glm::vec2(frame.min.x + (frame.max.x - frame.min.x) / 4 + 24, frame.max.y)});
  const std::vector<const Marker*> markers = markersOn(plan, p, frame);
  for (const Marker* m : markers) {
    const glm::vec2 at = p.toPixel(m->position);
    const float reach = reachOf(m->kind, kMarkerRadius);
    layout.symbols.push_back({at - reach, at + reach});
    labels.reserve(layout.symbols.back());
    // The facing tick reaches out of the symbol: labels keep off it too.
    const glm::vec2 tip = at + glm::vec2(m->facing.x, -m->facing.y) * (kMarkerRadius * 2.4f);
    // Minimum and maximum put the corners in order whichever way the tick points. With no facing
    // the tip is the marker's own position, and this is just a small square there.
    labels.reserve({glm::min(at, tip) - 2.0f, glm::max(at, tip) + 2.0f});
  }
  const std::vector<VolumeLabel> volumes = volumeLabels(plan, p, frame, labels);
  // Markers take their places before volumes, because a label once placed is never moved and later
  // ones must fit round it.
  for (const Marker* m : markers)
    if (!m->label.empty())
      labels.place(p.toPixel(m->position), reachOf(m->kind, kMarkerRadius), m->label,
                   colourOf(m->kind));
  for (const VolumeLabel& v : volumes)
    labels.place(v.anchor, v.clearance, v.volume->label,
                 v.volume->fill == Fill::Water ? kWaterEdge : kTrigger);
  return layout;
}

// A line of the list of labels too crowded for the map, keyed by the numbers on it.
std::string listLine(const ListedLabel& label) {
  return label.number > 0 ? fmt::format("{} {}", label.number, label.text)
                          : fmt::format("{} (no room to mark it)", label.text);
}

// Keeps references to the plan, the options and the layout, which must outlive it. paint() moves
// the raster out, so a Painter is good for one picture.
class Painter {
 public:
  Painter(const Plan& plan, const DrawOptions& options, const Projection& projection,
          const MapFrame& frame, glm::ivec2 pictureSize, const Layout& layout)
      : plan_(plan),
        options_(options),
        p_(projection),
        frame_(frame),
        mapMin_(frame.min),
        mapMax_(frame.max),
        raster_(pictureSize.x, pictureSize.y, kBackground),
        layout_(layout) {}

  MapPicture paint() {
    raster_.fillRect(mapMin_, mapMax_, kGround);
    // Footprints and paths may run past the map's edge, above all when only an area round a point
    // is shown; the clip keeps them off the title and the legend.
    raster_.clip(glm::ivec2(mapMin_), glm::ivec2(mapMax_));
    solids();
    water();
    triggers();
    paths();
    // Leaders run to the middle of their symbols, so they go down before the markers that cover
    // their ends, and the labels go over both.
    layout_.labels.drawLeaders(raster_);
    markers();
    layout_.labels.drawLabels(raster_);
    // The title and the legend lie outside the map and would be cut away under the clip.
    raster_.unclip();
    scaleBar();
    northArrow();
    raster_.text(glm::vec2(kPad, (kTitleHeight - Raster::textSize("X", kTitleScale).y) / 2 + 4),
                 options_.title, kTitleScale, kText);
    std::vector<LabelBox> all = layout_.labels.placed();
    // Has to follow the passes above, which fill in the kinds, layers, heights and flags it reads.
    // It adds its own lines to the boxes of the labels on the map.
    legend(all);
    return MapPicture{std::move(raster_), p_, std::move(all), layout_.symbols};
  }

 private:
  void solids() {
    std::vector<const Footprint*> solid;
    for (const Footprint& f : plan_.footprints)
      if (f.fill == Fill::Solid) solid.push_back(&f);
    // Painted from the lowest top to the highest, so that higher ground covers what lies under it.
    // The sorted ends also give the height range for the shading and the legend.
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
        // Only an outline, so that the ground that is there now stays visible inside it.
        if (f->later) {
          raster_.outlinePolygon(pixels, 2, colour);
          continue;
        }
        raster_.fillPolygon(pixels, colour);
        // A mesh has a polygon for each triangle, and edging them all would draw its inner seams;
        // only a footprint of one polygon gets an edge.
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
      // Four points make four segments when closed and three when open. For an empty open path the
      // subtraction wraps round to a huge number, so the loop's test for more than one point must
      // stay.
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

  // Drawn from the last labelled to the first, so that the player's and the soldiers' symbols
  // come out on top.
  void markers() {
    const std::vector<const Marker*> order = markersOn(plan_, p_, frame_);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const Marker& m = **it;
      drawSymbol(raster_, m.kind, p_.toPixel(m.position), glm::vec2(m.facing.x, -m.facing.y),
                 kMarkerRadius, m.later);
      // Recorded only for markers on the map, so the legend explains no symbol that cannot be seen
      // there.
      kinds_.insert(m.kind);
      hasLater_ = hasLater_ || m.later;
    }
  }

  void scaleBar() {
    const float mapMetres = (mapMax_.x - mapMin_.x) / p_.pixelsPerMetre;
    // Aims at a fifth of the map's width. A map 108 metres wide allows 21.6, which rounds down to
    // 20 metres, or 200 pixels at 10 pixels a metre.
    const float metres = roundLength(mapMetres / 5);
    const float length = metres * p_.pixelsPerMetre;
    const glm::vec2 from(mapMin_.x + 12, mapMax_.y - 14);
    raster_.fillRect(from - glm::vec2(4, 24), from + glm::vec2(length + 4, 6), Rgba{0, 0, 0, 150});
    raster_.line(from, from + glm::vec2(length, 0), 4, kText);
    for (float x : {0.0f, length / 2, length})
      raster_.line(from + glm::vec2(x, -6), from + glm::vec2(x, 2), 2, kText);
    raster_.text(from + glm::vec2(0, -22), fmt::format("{:g} m", metres), kTextScale, kText);
  }

  void northArrow() {
    const glm::vec2 at = frame_.northArrowCentre();
    raster_.fillCircle(at, 22, Rgba{0, 0, 0, 150});
    const glm::vec2 tip = at + glm::vec2(0, -16), left = at + glm::vec2(-9, 12),
                    right = at + glm::vec2(9, 12), notch = at + glm::vec2(0, 6);
    // The corners go round the outline in order; the notch between the two lower ones gives the
    // arrow its cut-in base.
    const glm::vec2 arrow[] = {tip, right, notch, left};
    raster_.fillPolygon(arrow, kText);
    const glm::vec2 size = Raster::textSize("N", kTextScale);
    raster_.text(at + glm::vec2(-size.x / 2, -16 - size.y - 6), "N", kTextScale, kText);
  }

  // Moves `at` down a row, so a line's symbol must be drawn before this is called. The text's box
  // joins the labels reported with the picture.
  void legendLine(glm::vec2& at, const std::string& text, std::vector<LabelBox>& labels,
                  Rgba colour = kText) {
    const glm::vec2 from = at + glm::vec2(kLegendIndent, 4);
    raster_.text(from, text, kTextScale, colour);
    labels.push_back({text, from, from + Raster::textSize(text, kTextScale)});
    at.y += kLegendRow;
  }

  void legend(std::vector<LabelBox>& labels) {
    glm::vec2 at(mapMax_.x + kPad, mapMin_.y);
    const glm::vec2 symbol(14, 12);
    // The set keeps the kinds in the order of MarkerKind, each listed once however many markers
    // share it.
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
      // Low, middle and high ground in the layer's colour: lightness 0.55, 0.85 and 1.15, the ends
      // and the middle of lightnessAt's range. A change to that range has to be made here too.
      for (int i = 0; i < 3; ++i)
        raster_.fillRect(at + glm::vec2(2 + 8 * i, 4), at + glm::vec2(10 + 8 * i, 20),
                         shaded(layerColour(layer), 0.55f + 0.3f * static_cast<float>(i)));
      legendLine(at, fmt::format("solid, layer {}", layer), labels);
    }
    // Without solids the heights were never set, so there is no range to report.
    if (!layers_.empty())
      legendLine(at, fmt::format("low {:.1f} m, high {:.1f} m", low_, high_), labels);
    const std::vector<ListedLabel>& listed = layout_.labels.listed();
    if (listed.empty()) return;
    legendLine(at, "crowded, by number:", labels);
    for (const ListedLabel& label : listed) legendLine(at, listLine(label), labels, label.colour);
  }

  const Plan& plan_;
  const DrawOptions& options_;
  Projection p_;
  MapFrame frame_;
  glm::vec2 mapMin_, mapMax_;
  Raster raster_;
  const Layout& layout_;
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
  // Rounded to whole pixels, because the clip and the picture's size are given in integers.
  const glm::ivec2 mapSize(std::lround(extent.x * projection.pixelsPerMetre),
                           std::lround(extent.y * projection.pixelsPerMetre));
  const MapFrame frame{projection.origin, projection.origin + glm::vec2(mapSize)};
  const Layout layout = layOut(plan, projection, frame);
  std::set<int> kinds, layers;
  // Counts kinds anywhere in the plan, while the legend lists only those on the map, so the row
  // count is an upper bound and the legend may end short of it.
  for (const Marker& m : plan.markers) kinds.insert(static_cast<int>(m.kind));
  for (const Footprint& f : plan.footprints)
    if (f.fill == Fill::Solid) layers.insert(f.layer);
  // Every kind and layer, at most six lines for the later style, routes, sight lines, triggers,
  // water and the heights, and the crowded labels under a heading.
  const std::vector<ListedLabel>& listed = layout.labels.listed();
  // Five kinds, two layers and three listed labels give 7 + 6 + 4 = 17 rows. A new fixed line in
  // legend() needs the 6 raised, or the last rows could fall below the picture.
  const int legendRows = static_cast<int>(kinds.size() + layers.size()) + 6 +
                         (listed.empty() ? 0 : static_cast<int>(listed.size()) + 1);
  auto legendWidth = static_cast<float>(kLegendWidth);
  // The longest listed label widens the legend past its usual width: text 400 pixels wide needs 32
  // + 400 + 16 = 448.
  for (const ListedLabel& label : listed)
    legendWidth = std::max(legendWidth,
                           kLegendIndent + Raster::textSize(listLine(label), kTextScale).x + kPad);
  // The legend stands beside the map, so the widths add up while the height is that of the taller
  // one. Seventeen rows need 44 + 408 + 16 = 468 pixels, less than a map 580 pixels high, which
  // needs 640.
  const glm::ivec2 picture(
      kPad + mapSize.x + kPad + static_cast<int>(std::ceil(legendWidth)),
      std::max(kTitleHeight + mapSize.y + kPad, kTitleHeight + legendRows * kLegendRow + kPad));
  return Painter(plan, options, projection, frame, picture, layout).paint();
}

}  // namespace level_map
