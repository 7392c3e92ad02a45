/*
 * Draws each kind of marker as a small shape around a point in the picture. One table row per kind
 * supplies its name, colour and reach, while drawSymbol() holds the geometry in a switch, so a
 * change to a shape there may need a new reach in the table. reachOf() lets a caller learn the
 * space a shape needs without drawing it. Facings are directions in picture pixels, with y down,
 * and a zero facing means there is none.
 */
#include "platform/level_map/symbols.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace level_map {

namespace {

constexpr Rgba kOutline{15, 15, 15, 255};

// Half of the 4-pixel outline, which lies evenly on both sides of a shape's edge.
constexpr float kOutlineReach = 2;  // pixels the widest outline stands out of a shape

// The reach must cover the farthest corner of the shape that drawSymbol() builds. A door's corner
// lies 1.3 radii along and 0.35 across, which is 1.346 from the centre, hence 1.35.
struct Look {
  std::string_view name;
  Rgba colour;
  float reach;  // of the shape turned any way, in multiples of the symbol's radius
};

// Indexed by MarkerKind.
constexpr std::array<Look, kMarkerKinds> kLooks = {{
    {"player", {60, 230, 90, 255}, 1.6f},
    {"enemy soldier", {235, 45, 45, 255}, 1},
    {"drone", {255, 130, 30, 255}, 1.2f},
    {"enemy spawner", {220, 70, 220, 255}, 0.85f},
    {"spawn point", {220, 70, 220, 255}, 1},
    {"waypoint", {70, 210, 235, 255}, 0.7f},
    {"door", {205, 150, 80, 255}, 1.35f},
    {"dial pad", {90, 140, 255, 255}, 0.85f},
    {"hack terminal", {170, 110, 255, 255}, 0.85f},
    {"bio pod", {40, 200, 170, 255}, 0.8f},
    {"ladder", {240, 220, 60, 255}, 1},
    {"laser", {255, 60, 120, 255}, 1.42f},
    {"pickup", {150, 240, 120, 255}, 0.8f},
    {"weapon pickup", {240, 240, 240, 255}, 0.85f},
    {"mission marker", {255, 200, 0, 255}, 1.3f},
}};

// `facing` must have length 1, or the shape is scaled as well as turned. With y down, a facing of
// (0, -1) gives a right of (1, 0), so nothing is mirrored.
glm::vec2 turned(glm::vec2 p, glm::vec2 facing) {
  // Local +y points along `facing`, local +x to its right.
  const glm::vec2 right(-facing.y, facing.x);
  return p.x * right + p.y * facing;
}

// A hollow shape draws the wide dark outline first and the coloured one over it, leaving a dark
// rim of 1 pixel on either side. A filled one is outlined last, so the fill doesn't cover the
// inner half of its edge.
void shape(Raster& raster, std::vector<glm::vec2> points, Rgba colour, bool hollow) {
  if (hollow) {
    raster.outlinePolygon(points, 4, kOutline);
    raster.outlinePolygon(points, 2, colour);
  } else {
    raster.fillPolygon(points, colour);
    raster.outlinePolygon(points, 1.5f, kOutline);
  }
}

std::vector<glm::vec2> square(glm::vec2 at, float half) {
  return {at + glm::vec2(-half, -half), at + glm::vec2(half, -half), at + glm::vec2(half, half),
          at + glm::vec2(-half, half)};
}

std::vector<glm::vec2> diamond(glm::vec2 at, float half) {
  return {at + glm::vec2(0, -half), at + glm::vec2(half, 0), at + glm::vec2(0, half),
          at + glm::vec2(-half, 0)};
}

std::vector<glm::vec2> star(glm::vec2 at, float outer) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees from -90, which is straight up with y down, so the first outer tip
    // points up. Odd points sit at 0.45 of the radius and form the notches.
    const float angle = std::numbers::pi_v<float> * (static_cast<float>(i) / 5 - 0.5f);
    const float r = i % 2 == 0 ? outer : outer * 0.45f;
    points.push_back(at + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

void facingTick(Raster& raster, glm::vec2 at, glm::vec2 facing, float length, Rgba colour) {
  if (facing == glm::vec2(0)) return;
  raster.line(at, at + facing * length, 4, kOutline);
  raster.line(at, at + facing * length, 2, colour);
}

}  // namespace

Rgba colourOf(MarkerKind kind) {
  return kLooks[static_cast<size_t>(kind)].colour;
}

std::string_view nameOf(MarkerKind kind) {
  return kLooks[static_cast<size_t>(kind)].name;
}

float reachOf(MarkerKind kind, float radius) {
  // The outline doesn't grow with the radius, so it is added after scaling: a door of radius 10
  // reaches 1.35 * 10 + 2 = 15.5 pixels.
  return kLooks[static_cast<size_t>(kind)].reach * radius + kOutlineReach;
}

void drawSymbol(Raster& raster, MarkerKind kind, glm::vec2 at, glm::vec2 facing, float r,
                bool hollow) {
  const Rgba colour = colourOf(kind);
  // Shapes that need a direction point up the picture when there is none. Ticks use `facing`
  // itself, so they are left out instead of showing a false direction.
  const glm::vec2 way = facing == glm::vec2(0) ? glm::vec2(0, -1) : facing;
  switch (kind) {
    case MarkerKind::PlayerStart: {
      // An arrowhead with a notched back: for radius 10, `s` is 16, the tip lies 16 pixels ahead,
      // the wings 11.2 back and to each side, and the notch 4.8 back.
      const float s = r * 1.6f;
      shape(raster,
            {at + turned({0, s}, way), at + turned({s * 0.7f, -s * 0.7f}, way),
             at + turned({0, -s * 0.3f}, way), at + turned({-s * 0.7f, -s * 0.7f}, way)},
            colour, hollow);
      return;
    }
    case MarkerKind::Enemy:
    case MarkerKind::Waypoint:
      // Drawn before the body, which then covers the tick's inner end when filled.
      facingTick(raster, at, facing, r * (kind == MarkerKind::Enemy ? 2.4f : 2.0f), colour);
      if (kind == MarkerKind::Enemy) {
        if (hollow) {
          raster.circle(at, r, 4, kOutline);
          raster.circle(at, r, 2, colour);
        } else {
          raster.fillCircle(at, r, kOutline);
          // The smaller disc leaves a dark rim of 1.5 pixels from the one beneath.
          raster.fillCircle(at, r - 1.5f, colour);
        }
      } else {
        shape(raster, diamond(at, r * 0.7f), colour, hollow);
      }
      return;
    case MarkerKind::Drone:
      shape(raster, diamond(at, r * 1.2f), colour, hollow);
      return;
    case MarkerKind::Spawner:
    case MarkerKind::DialPad:
    case MarkerKind::Terminal:
    case MarkerKind::WeaponPickup:
      // These four kinds share one shape and differ only in colour.
      shape(raster, square(at, r * 0.85f), colour, hollow);
      return;
    case MarkerKind::SpawnPoint:
      // A spawn point is a ring whether or not `hollow` is set.
      raster.circle(at, r, 4, kOutline);
      raster.circle(at, r, 2, colour);
      facingTick(raster, at, facing, r * 1.8f, colour);
      return;
    case MarkerKind::Door: {
      // With a facing of (0, -1), `along` is (1, 0): the leaf is 2.6 radii wide across the picture
      // and 0.7 deep.
      const glm::vec2 along = glm::vec2(-way.y, way.x);  // a door leaf lies across its facing
      const glm::vec2 across = way * (r * 0.35f);
      shape(raster,
            {at - along * r * 1.3f - across, at + along * r * 1.3f - across,
             at + along * r * 1.3f + across, at - along * r * 1.3f + across},
            colour, hollow);
      return;
    }
    case MarkerKind::BioPod:
    case MarkerKind::Pickup:
      if (hollow) {
        raster.circle(at, r * 0.8f, 4, kOutline);
        raster.circle(at, r * 0.8f, 2, colour);
      } else {
        raster.fillCircle(at, r * 0.8f, kOutline);
        raster.fillCircle(at, r * 0.8f - 1.5f, colour);
      }
      return;
    case MarkerKind::Ladder:
      // A ladder ignores both facing and `hollow`: it stands upright, with its rungs drawn last so
      // that they cross the rails' dark edges.
      for (float side : {-0.5f, 0.5f}) {
        raster.line(at + glm::vec2(side * r, -r), at + glm::vec2(side * r, r), 4, kOutline);
        raster.line(at + glm::vec2(side * r, -r), at + glm::vec2(side * r, r), 2, colour);
      }
      for (float rung : {-0.5f, 0.0f, 0.5f})
        raster.line(at + glm::vec2(-r * 0.5f, rung * r), at + glm::vec2(r * 0.5f, rung * r), 2,
                    colour);
      return;
    case MarkerKind::Laser:
      shape(
          raster,
          {at + turned({0, r * 1.2f}, way), at + turned({r, -r}, way), at + turned({-r, -r}, way)},
          colour, hollow);
      return;
    case MarkerKind::MissionMarker:
      shape(raster, star(at, r * 1.3f), colour, hollow);
      return;
  }
}

}  // namespace level_map
