/*
 * Checks how many particles an emitter has produced in total and how many still live, after a
 * known number of frames. The table runs continuous emission at various rates, lifetimes and time
 * scales; the remaining tests cover bursts from Emit and what happens while the emitter is
 * inactive or disabled.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_emitter.h"
#include "runtime_test_support.h"

namespace {

struct EmissionCase {
  const char* name;
  float rate;
  float lifetime;
  float frameTime;
  int frames;
  float timeScale;
  int expectedEmitted;
  int expectedAlive;
};

struct ParticleEmitterTest : runtime_test::WorldTest {
  // The tests that call steps with a count alone depend on this frame time. An eighth of a second
  // is exact in binary, so sums of frames carry no rounding.
  ParticleEmitterTest() : WorldTest(0.125f) {}
  eng::GameObject* object = world.createObject("Sparks");
  eng::ParticleEmitter* emitter = object->addComponent<eng::ParticleEmitter>();
};

struct ParticleEmissionTest : ParticleEmitterTest, ::testing::WithParamInterface<EmissionCase> {};

// The expected total is rate * frameTime * frames * timeScale: at half time scale, 8 * 0.125 * 8 *
// 0.5 = 4. Fractions must carry over between frames, since 10 per second at 60 frames per second
// is only a sixth of a particle each. With a lifetime of 0.5, four frames long, 4 of 8 particles
// remain.
TEST_P(ParticleEmissionTest, EmitsAtItsRateAndExpiresAfterTheLifetime) {
  const EmissionCase& c = GetParam();
  emitter->emissionRate = c.rate;
  emitter->lifetime = c.lifetime;
  world.time.timeScale = c.timeScale;
  steps(c.frames, c.frameTime);
  EXPECT_EQ(emitter->emitted(), c.expectedEmitted);
  EXPECT_EQ(emitter->alive(), c.expectedAlive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmissionTest,
    ::testing::Values(EmissionCase{"OnePerFrame", 8, 10, 0.125f, 8, 1, 8, 8},
                      EmissionCase{"FractionsPerFrameAddUp", 10, 10, 1 / 60.0f, 60, 1, 10, 10},
                      EmissionCase{"SeveralPerFrame", 100, 10, 0.125f, 8, 1, 100, 100},
                      // 0.7 has no exact float: 80 frames add up to just under 7.
                      EmissionCase{"InexactRateStillAddsUp", 0.7f, 100, 0.125f, 80, 1, 7, 7},
                      EmissionCase{"OlderThanTheLifetimeExpire", 8, 0.5f, 0.125f, 8, 1, 8, 4},
                      EmissionCase{"HalfTimeScale", 8, 10, 0.125f, 8, 0.5f, 4, 4},
                      EmissionCase{"PausedEmitsNothing", 8, 10, 0.125f, 8, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three frames make 0.375 seconds, so the burst still lives; the fourth reaches 0.5 and an age
// equal to the lifetime already counts as expired. emitted() is a running total and does not drop.
TEST_F(ParticleEmitterTest, EmitAddsAtOnceAndTheBurstExpiresTogether) {
  emitter->emissionRate = 0;
  emitter->lifetime = 0.5f;
  emitter->Emit(25);
  EXPECT_EQ(emitter->emitted(), 25);
  EXPECT_EQ(emitter->alive(), 25);
  steps(3);
  EXPECT_EQ(emitter->alive(), 25);
  steps(1);
  EXPECT_EQ(emitter->alive(), 0);
  EXPECT_EQ(emitter->emitted(), 25);
}

TEST_F(ParticleEmitterTest, OnlyAnActiveEnabledEmitterEmits) {
  emitter->emissionRate = 8;
  emitter->lifetime = 10;
  steps(4);
  ASSERT_EQ(emitter->alive(), 4);
  object->setActive(false);
  EXPECT_EQ(emitter->alive(), 0) << "deactivation clears the particles";
  emitter->Emit(5);
  steps(4);
  object->setActive(true);
  emitter->setEnabled(false);
  emitter->Emit(5);
  steps(4);
  EXPECT_EQ(emitter->emitted(), 4);
  emitter->setEnabled(true);
  steps(1);
  // One frame adds exactly one particle, 4 to 5: the time spent disabled is not made up for, and
  // neither ignored Emit call is replayed.
  EXPECT_EQ(emitter->emitted(), 5);
}

}  // namespace
