#pragma once
// How far includes and template placements may expand a scene or template. Each placement copies
// the objects of what it places, so a few kilobytes of files that place copies of copies could
// otherwise ask for millions of objects; these bounds refuse them while little is built yet.
#include <string>
#include <vector>

namespace eng::scene {

// Objects in one scene or template, counting every copy that its includes and placements make.
inline constexpr int kMaxSceneObjects = 100'000;
// Includes and template placements inside each other, counted from the file being prepared.
inline constexpr int kMaxNesting = 32;

// "Level.json -> parts/Hall.json -> templates/Door.json"
std::string chainText(const std::vector<std::string>& files);

}  // namespace eng::scene
