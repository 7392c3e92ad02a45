/*
 * Breaks an object into box fragments that fly outwards and are removed after a while. Shatter
 * measures the target, disables its meshes and colliders and has cut() divide its box along the
 * target's own axes; each piece becomes a new object with mesh, collider and rigidbody. fragments_
 * remembers these objects with their removal time, and onFrame clears the ones that are due or
 * already gone. The target object itself is not destroyed.
 */
#include "platform/kit/effects/fracturable_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/kit/common/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(kit::FracturableObject)

namespace kit {

eng::Ref<FracturableObject> FracturableObject::Instance;

namespace {

// Fragments are this much smaller than their piece, so neighbours do not start in contact.
constexpr float kFragmentShrink = 0.96f;

// Returns the axis index; ties go to the earlier axis, so (2, 2, 1) gives 0.
int longestSide(const glm::vec3& size) {
  return size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
}

// The target's extent in world units, with its box collider's size and centre when it has one.
void boundsOf(const eng::GameObject& target, glm::vec3& size, glm::vec3& center) {
  const glm::mat4 m = target.transform().worldMatrix();
  // The lengths of the matrix columns are the world scale per axis, whatever the rotation.
  const glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                        glm::length(glm::vec3(m[2])));
  const auto* box = target.getComponent<eng::BoxCollider>();
  size = (box ? box->size : glm::vec3(1)) * scale;
  center = (box ? box->center : glm::vec3(0)) * scale;
}

}  // namespace

// Starts from one whole box and splits a piece in two per pass, so the count grows by one and the
// total volume stays the same. A targetFragmentCount below 1 still yields the whole box as one
// piece.
std::vector<FracturableObject::Piece> FracturableObject::cut(const glm::vec3& size) {
  std::vector<Piece> pieces{{glm::vec3(0), size}};
  const int count = std::max(targetFragmentCount, 1);
  while (static_cast<int>(pieces.size()) < count) {
    auto largest =
        std::max_element(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
          return a.size.x * a.size.y * a.size.z < b.size.x * b.size.y * b.size.z;
        });
    size_t index = static_cast<size_t>(largest - pieces.begin());
    int side = longestSide(largest->size);
    float at = 0.5f;
    if (cuttingStyle == FractureCuttingStyle::Random) {
      // Random drops the largest-first choice and draws both piece and axis, so sizes spread more
      // than in the other styles.
      index = static_cast<size_t>(world().randomRange(0, static_cast<int>(pieces.size())));
      side = world().randomRange(0, 3);
      at = world().randomRange(0.25f, 0.75f);
    } else if (cuttingStyle == FractureCuttingStyle::RectangularRandom) {
      at = world().randomRange(0.3f, 0.7f);
    }
    Piece first = pieces[index];
    Piece second = first;
    const float length = first.size[side];
    // A piece centred on 0 with length 2, cut at 0.3, starts at -1: the first part is 0.6 long
    // around -0.7, the second 1.4 long around 0.3.
    const float low = first.center[side] - length / 2;
    first.size[side] = length * at;
    second.size[side] = length - first.size[side];
    first.center[side] = low + first.size[side] / 2;
    second.center[side] = low + first.size[side] + second.size[side] / 2;
    pieces[index] = first;
    pieces.push_back(second);
  }
  return pieces;
}

void FracturableObject::Shatter(eng::Ref<eng::GameObject> target) {
  if (!target) {
    eng::Log::error("FracturableObject: Shatter was given no object; pass the object to break",
                    &gameObject());
    return;
  }
  glm::vec3 size, center;
  boundsOf(*target, size, center);
  eng::Color color;
  for (auto* mesh : target->getComponentsInChildren<eng::MeshRenderer>()) {
    // With several meshes the last one visited sets the colour of all fragments.
    color = mesh->color;
    mesh->setEnabled(false);
  }
  for (auto* collider : target->getComponentsInChildren<eng::Collider>())
    collider->setEnabled(false);

  const glm::quat rotation = target->transform().rotation();
  // The centre is already scaled by boundsOf, so it needs only the rotation here.
  const glm::vec3 origin = target->transform().position() + rotation * center;
  const double removeAt = world().time.gameTime + fragmentTimeout;
  for (const Piece& piece : cut(size)) {
    eng::GameObject* fragment = world().createObject(target->name() + " fragment");
    // On this layer the kit's rules keep soldiers' capsules and hit zones from pushing the
    // fragments about.
    fragment->setLayer(layers::DeadBody);
    fragment->transform().setPosition(origin + rotation * piece.center);
    fragment->transform().setRotation(rotation);
    auto* mesh = fragment->addComponent<eng::MeshRenderer>();
    mesh->shape = eng::MeshShape::Box;
    mesh->color = color;
    fragment->transform().localScale = piece.size * kFragmentShrink;
    fragment->addComponent<eng::BoxCollider>();
    auto* body = fragment->addComponent<eng::Rigidbody>();
    body->mass = fragmentMass;
    const glm::vec3 out = rotation * piece.center;
    const float length = glm::length(out);
    // A piece at the very centre, such as a single uncut one, has no outward direction and goes
    // straight up.
    const glm::vec3 away = length > 1e-4f ? out / length : glm::vec3(0, 1, 0);
    // An impulse on a body at rest: the velocity it gives.
    body->setVelocity(glm::normalize(away + glm::vec3(0, 0.3f, 0)) * force / fragmentMass);
    fragments_.push_back({fragment, removeAt});
  }
}

int FracturableObject::liveFragments() const {
  // Entries whose object was destroyed elsewhere stay listed until the next onFrame, so only live
  // references are counted.
  return static_cast<int>(std::count_if(fragments_.begin(), fragments_.end(),
                                        [](const Fragment& f) { return bool(f.object); }));
}

void FracturableObject::onFrame() {
  const double now = world().time.gameTime;
  // The predicate also does the destroying: a live fragment past its time is destroyed as its
  // entry is dropped.
  std::erase_if(fragments_, [&](const Fragment& f) {
    if (f.object && f.removeAt > now) return false;
    if (f.object) world().destroy(f.object.get());
    return true;
  });
}

}  // namespace kit
