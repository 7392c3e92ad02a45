#pragma once
// The Bullet objects behind a PhysicsWorld, for the files that implement it.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_pair_dispatcher.h"

namespace eng {

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  TriggerPairDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace eng
