// Ray casts, sphere casts and sphere overlaps: layer masks, triggers, what was switched on or off
// earlier in the frame, and the hit's details.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/physics/character_body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Keeps the hits in the order they came and keeps duplicates, so a test can check both sorting and
// repeats with ElementsAre.
std::vector<std::string> names(const std::vector<eng::RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const eng::RaycastHit& h : hits) out.push_back(h.object->name());
  return out;
}

// One name per collider, not per object: an object found through two of its colliders would appear
// twice.
std::vector<std::string> names(const std::vector<eng::Collider*>& colliders) {
  std::vector<std::string> out;
  for (const eng::Collider* c : colliders) out.push_back(c->gameObject().name());
  return out;
}

// Three 1 m boxes ahead along +Z, each on a layer of its own; the last is an enemy's body.
struct QueryTest : physics_test::PhysicsTest {
  eng::GameObject* wall = box("Wall", {0, 0, 5}, glm::vec3(1));
  eng::GameObject* crate = box("Crate", {0, 0, 10}, glm::vec3(1));
  // Kinematic, so gravity does not drop it out of the ray's path in the tests that step the world.
  eng::GameObject* enemy = body("Enemy", {0, 0, 15}, glm::vec3(1), true);

  void SetUp() override {
    PhysicsTest::SetUp();
    // The wall is left on the default layer 0. These layers are set after the colliders were made,
    // so a masked query has to go by the layer as changed.
    crate->setLayer(8);
    enemy->setLayer(9);
    enemy->setTag("Enemy");
  }
  // Casts from the origin along +Z, through the centres of all three boxes, and gives an empty
  // optional on a miss. Triggers are passed by unless the caller asks for them.
  static std::optional<eng::RaycastHit> ahead(
      uint32_t mask = eng::kAllLayers, eng::QueryTriggers triggers = eng::QueryTriggers::Ignore) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, mask, triggers)) return {};
    return hit;
  }
};

struct MaskCase {
  const char* name;
  uint32_t mask;
  const char* expected;  // nullptr: no hit
};

struct RaycastMaskTest : QueryTest, ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, HitsTheClosestColliderOnTheMaskedLayers) {
  const MaskCase c = GetParam();
  auto hit = ahead(c.mask);
  if (!c.expected) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), c.expected);
}

// The ray must pass through nearer boxes whose layer is masked out: with every bit but layer 0's
// set, the wall at z = 5 is skipped and the crate at z = 10 is the answer. Nothing sits on layer
// 3, so that mask misses altogether.
INSTANTIATE_TEST_SUITE_P(Masks, RaycastMaskTest,
                         ::testing::Values(MaskCase{"All", eng::kAllLayers, "Wall"},
                                           MaskCase{"CrateAndEnemy",
                                                    eng::layerBit(8) | eng::layerBit(9), "Crate"},
                                           MaskCase{"EnemyOnly", eng::layerBit(9), "Enemy"},
                                           MaskCase{"AllButDefault", ~eng::layerBit(0), "Crate"},
                                           MaskCase{"NoneOfTheirs", eng::layerBit(3), nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, HitCarriesPointNormalDistanceTagAndBody) {
  // Only the enemy is on layer 9, so the ray goes through the wall and the crate. Its box is
  // centred at z = 15 and 1 m deep, which puts the near face at 14.5, with a normal pointing back
  // towards the ray's start.
  auto hit = ahead(eng::layerBit(9));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, enemy->getComponent<eng::Collider>());
  EXPECT_EQ(hit->rigidbody, enemy->getComponent<eng::Rigidbody>());
  EXPECT_EQ(hit->tag, "Enemy");
  EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0, 0, 14.5f)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(0, 0, -1)), 0, 1e-3f);

  hit = ahead();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, nullptr);  // static level geometry
  EXPECT_EQ(hit->tag, "Untagged");
}

TEST_F(QueryTest, TriggersAreHitOnlyWhenAskedFor) {
  // The zone's near face is at z = 1.5, ahead of the wall's at 4.5, so it would win if triggers
  // counted by default.
  box("Zone", {0, 0, 2}, glm::vec3(1), true);
  EXPECT_EQ(ahead()->object->name(), "Wall");
  EXPECT_EQ(ahead(eng::kAllLayers, eng::QueryTriggers::Collide)->object->name(), "Zone");
}

// Everything below happens within one frame, between two physics steps.
TEST_F(QueryTest, SeesCollidersSwitchedEarlierInTheSameFrame) {
  // Puts the starting state through one step. No step follows, so each later ray has to see the
  // change made just before it.
  steps(1);
  auto* wallCollider = wall->getComponent<eng::Collider>();
  wallCollider->setEnabled(false);
  EXPECT_EQ(ahead()->object->name(), "Crate");
  wallCollider->setEnabled(true);
  EXPECT_EQ(ahead()->object->name(), "Wall");
  wall->setActive(false);
  EXPECT_EQ(ahead()->object->name(), "Crate");
  box("Door", {0, 0, 3}, glm::vec3(1));
  EXPECT_EQ(ahead()->object->name(), "Door");
  enemy->setActive(false);
  // The wall and the enemy are both inactive by now, which leaves the new door at z = 3 and the
  // crate at z = 10.
  EXPECT_THAT(names(eng::Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100)),
              ElementsAre("Door", "Crate"));
}

TEST_F(QueryTest, SeesACharacterBodyWhereItMovedInTheSameFrame) {
  eng::GameObject* player = world.createObject("Player");
  player->transform().localPosition = {5, 0, 2};
  player->addComponent<eng::CharacterBody>();
  EXPECT_EQ(ahead()->object->name(), "Wall");
  // Brings the player from x = 5 onto the ray at (0, 0, 2), in front of the wall. With no step in
  // between, the query depends on Move alone to have updated the body's place.
  player->getComponent<eng::CharacterBody>()->Move({-5, 0, 0});
  EXPECT_EQ(ahead()->object->name(), "Player");
}

struct ChainCase {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture. The objects are made only when
  // the test runs and are therefore handed in as arguments.
  void (*change)(eng::GameObject& grandparent, eng::GameObject& parent, eng::GameObject& box,
                 eng::GameObject& elsewhere);
};

struct NestedColliderTest : QueryTest, ::testing::WithParamInterface<ChainCase> {};

// A static box two parents down, still for a while, then changed somewhere along its chain: after
// the next step rays find it where it now is (at x = 10 each time), and no longer where it was.
TEST_P(NestedColliderTest, FollowsAChangeAnywhereUpItsChain) {
  eng::GameObject* grandparent = world.createObject("Grandparent");
  eng::GameObject* parent = world.createObject("Parent", grandparent);
  eng::GameObject* elsewhere = world.createObject("Elsewhere");
  // A box parented here with a zero local position lands exactly where the second ray looks.
  elsewhere->transform().localPosition = {10, 0, -20};
  eng::GameObject* nested = box("Nested", {0, 0, -20}, glm::vec3(1));
  nested->setParent(parent, false);
  steps(10);
  eng::RaycastHit hit;
  // Looks straight down at z = -20, behind the origin, where none of the fixture's three boxes can
  // get in the way.
  ASSERT_TRUE(eng::Physics::Raycast({0, 5, -20}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object, nested);
  GetParam().change(*grandparent, *parent, *nested, *elsewhere);
  steps(1);
  EXPECT_FALSE(eng::Physics::Raycast({0, 5, -20}, {0, -1, 0}, 10, hit));
  ASSERT_TRUE(eng::Physics::Raycast({10, 5, -20}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object, nested);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NestedColliderTest,
    ::testing::Values(ChainCase{"OwnPosition",
                                [](eng::GameObject&, eng::GameObject&, eng::GameObject& box,
                                   eng::GameObject&) { box.transform().localPosition.x = 10; }},
                      ChainCase{"ParentPosition",
                                [](eng::GameObject&, eng::GameObject& parent, eng::GameObject&,
                                   eng::GameObject&) { parent.transform().localPosition.x = 10; }},
                      ChainCase{"GrandparentTurned",
                                [](eng::GameObject& grandparent, eng::GameObject&,
                                   eng::GameObject& box, eng::GameObject&) {
                                  // The half turn about Y takes the local (0, 0, 20) to (0, 0,
                                  // -20), and the grandparent's own offset then makes it (10, 0,
                                  // -20). If only the position were followed and not the rotation,
                                  // the box would end up at z = +20 and the ray would miss it.
                                  box.transform().localPosition = {0, 0, 20};
                                  grandparent.transform().localPosition = {10, 0, 0};
                                  grandparent.transform().localRotation =
                                      glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
                                }},
                      ChainCase{"Reparented",
                                [](eng::GameObject&, eng::GameObject&, eng::GameObject& box,
                                   eng::GameObject& elsewhere) {
                                  box.setParent(&elsewhere, false);
                                  box.transform().localPosition = glm::vec3(0);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, ASizeSetThroughReflectionTakesEffectAtTheNextStep) {
  const eng::FieldInfo* size = eng::BoxCollider::staticClass().findField("size");
  ASSERT_NE(size, nullptr);
  // The wall, still centred at z = 5, is now 5 m deep and starts at 2.5 instead of 4.5. The write
  // goes through the field's description, not through a direct assignment to the collider.
  size->set(wall->getComponent<eng::BoxCollider>(), glm::vec3(1, 1, 5));
  steps(1);
  EXPECT_NEAR(ahead()->distance, 2.5f, 1e-3f);
}

TEST_F(QueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
  // A closed mesh cube around z = 20: the ray crosses two of its faces.
  eng::GameObject* shell = world.createObject("Shell");
  shell->transform().localPosition = {0, 0, 20};
  auto* mesh = shell->addComponent<eng::MeshCollider>();
  // Off while the mesh is filled in, so that it is switched on with its vertices and indices
  // complete.
  mesh->setEnabled(false);
  // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
  // is (1, -1, 1).
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back({i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1});
  // Two triangles per face, in the order -Z, +Z, -Y, +Y, -X, +X. The ray meets the near face on
  // the diagonal from 0 to 3 that its two triangles share, so several triangles may be touched and
  // the shell must still be listed once.
  mesh->indices = {0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1,
                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  mesh->setEnabled(true);
  std::vector<eng::RaycastHit> hits = eng::Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  EXPECT_THAT(names(hits), ElementsAre("Wall", "Crate", "Enemy", "Shell"));
  ASSERT_EQ(hits.size(), 4u);
  // The cube reaches from z = 19 to 21, and the entry kept must be the nearer crossing.
  EXPECT_NEAR(hits[3].distance, 19, 1e-3f);
}

TEST_F(QueryTest, QueriesDoNotHitTheColliderTheyStartIn) {
  eng::RaycastHit hit;
  // Starts at the wall's centre. The wall is passed over and the crate behind it is the first hit;
  // the sphere below, 0.2 in radius, also starts wholly inside the wall.
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object->name(), "Crate");
  ASSERT_TRUE(eng::Physics::SphereCast({0, 0, 5}, 0.2f, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object->name(), "Crate");
}

TEST_F(QueryTest, SphereCastMeetsWhatAThinRayPassesBy) {
  eng::RaycastHit hit;
  // At x = 0.8 the ray runs 0.3 outside the wall's side at x = 0.5. The range of 7 reaches past
  // the wall but not to the crate's face at 9.5.
  EXPECT_FALSE(eng::Physics::Raycast({0.8f, 0, 0}, {0, 0, 1}, 7, hit));
  ASSERT_TRUE(eng::Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, 7, hit));
  EXPECT_EQ(hit.object->name(), "Wall");
  // The sphere touches the wall's edge at x = 0.5 when its centre is 0.4 short of the face
  // (Bullet rounds box edges by its 4 cm margin).
  EXPECT_NEAR(hit.distance, 4.1f, 0.04f);
  // The distance is how far the centre travels, so a cast of 4 ends just before the contact at
  // about 4.1.
  EXPECT_FALSE(eng::Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, 4, hit));
}

TEST_F(QueryTest, OverlapSphereHonoursMaskAndTriggers) {
  box("Zone", {0, 0, 11}, glm::vec3(1), true);
  // Midway between the crate's back face at 10.5 and the enemy's front face at 14.5, 2 m from
  // each. The zone ends at 11.5, 1 m away, and the wall is far out of reach.
  const glm::vec3 between(0, 0, 12.5f);
  EXPECT_THAT(names(eng::Physics::OverlapSphere(between, 3)),
              UnorderedElementsAre("Crate", "Enemy"));
  EXPECT_THAT(names(eng::Physics::OverlapSphere(between, 3, eng::layerBit(9))),
              ElementsAre("Enemy"));
  EXPECT_THAT(
      names(eng::Physics::OverlapSphere(between, 3, eng::kAllLayers, eng::QueryTriggers::Collide)),
      UnorderedElementsAre("Crate", "Enemy", "Zone"));
  // A radius of 0.9 falls short of everything here, the zone included.
  EXPECT_THAT(eng::Physics::OverlapSphere(between, 0.9f), IsEmpty());
}

TEST_F(QueryTest, OverlapSphereNamesEachColliderOfABody) {
  auto* second = enemy->addComponent<eng::BoxCollider>();
  // Sits 2 m above the enemy's first box on the same rigid body. The sphere, centred halfway
  // between them, touches both, so the result has to tell apart the colliders of one body.
  second->center = {0, 2, 0};
  std::vector<eng::Collider*> found = eng::Physics::OverlapSphere({0, 1, 15}, 1.2f);
  EXPECT_THAT(found, UnorderedElementsAre(enemy->getComponent<eng::Collider>(), second));
}

}  // namespace
