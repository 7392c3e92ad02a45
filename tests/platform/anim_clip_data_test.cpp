/*
 * Writes animator and timeline fields as untyped values through reflection and reads them back as
 * typed members. A test nests record calls into an array, setField looks the field up by name and
 * stores the value, and the checks then follow the converted structs. No world is stepped here, so
 * what is tested is the conversion and not playback.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/timeline_player.h"

namespace {

// Turns a braced list of name and value pairs into one record value, so nested scene data can be
// written inline.
eng::Value record(std::vector<eng::RecordField> fields) {
  return eng::Record{std::move(fields)};
}

// An unknown name fails the test and returns before the null field is used. ASSERT needs a void
// function and leaves only this helper, so the caller runs on after such a failure.
void setField(eng::Component* target, const char* name, const eng::Value& value) {
  const eng::FieldInfo* field = target->classInfo().findField(name);
  ASSERT_NE(field, nullptr) << name;
  field->set(target, value);
}

// Scene files configure clips through reflection; these are the field names docs/animation.md
// documents, in the form the scene loader hands over.
TEST(AnimClipData, AnimatorStatesReadTheDocumentedFields) {
  eng::World world;
  auto* animator = world.createObject("Door")->addComponent<eng::Animator>();
  eng::Value states = eng::Array{record({
      {"name", "Open"},
      {"length", 1.5f},
      {"loop", true},
      {"tracks",
       eng::Array{record(
           {{"target", "Hinge"},
            {"property", "Rotation"},
            {"keys", eng::Array{record({{"time", 0.5f}, {"value", glm::vec3(0, 90, 0)}})}}})}},
      {"activations",
       eng::Array{record({{"target", "Lamp"},
                          {"keys", eng::Array{record({{"time", 0.25f}, {"active", false}})}}})}},
      {"events",
       eng::Array{record(
           {{"time", 1.0f}, {"operation", "Creak"}, {"stringArg", "loud"}, {"floatArg", 2.0f}})}},
  })};
  setField(animator, "states", states);

  // Sizes are asserted before elements are read, so a list that failed to convert ends the test
  // here instead of indexing an empty vector.
  ASSERT_EQ(animator->states.size(), 1u);
  const eng::AnimClip& clip = animator->states[0];
  EXPECT_EQ(clip.name, "Open");
  EXPECT_EQ(clip.length, 1.5f);
  EXPECT_TRUE(clip.loop);
  ASSERT_EQ(clip.tracks.size(), 1u);
  EXPECT_EQ(clip.tracks[0].target, "Hinge");
  // The data holds the property as text; the conversion must turn "Rotation" into the enum value.
  EXPECT_EQ(clip.tracks[0].property, eng::TrackProperty::Rotation);
  ASSERT_EQ(clip.tracks[0].keys.size(), 1u);
  EXPECT_EQ(clip.tracks[0].keys[0].value, glm::vec3(0, 90, 0));
  ASSERT_EQ(clip.activations.size(), 1u);
  // With an empty key list, at throws and gtest reports a failure.
  EXPECT_FALSE(clip.activations[0].keys.at(0).active);
  ASSERT_EQ(clip.events.size(), 1u);
  EXPECT_EQ(clip.events[0].operation, "Creak");
  EXPECT_EQ(clip.events[0].stringArg, "loud");
  EXPECT_EQ(clip.events[0].floatArg, 2.0f);
}

TEST(AnimClipData, AnimatorControlRecordsReadTheDocumentedFields) {
  eng::World world;
  auto* animator = world.createObject("Door")->addComponent<eng::Animator>();
  setField(animator, "parameters",
           eng::Array{record({{"name", "Speed"}, {"type", "Float"}, {"floatValue", 2.0f}})});
  setField(animator, "transitions",
           eng::Array{record({{"from", ""},
                              {"to", "Run"},
                              {"parameter", "Speed"},
                              {"kind", "FloatGreater"},
                              {"threshold", 1.0f}})});
  ASSERT_EQ(animator->parameters.size(), 1u);
  EXPECT_EQ(animator->parameters[0].type, eng::AnimParameterType::Float);
  // The value is readable by name straight after the field is written, with no frame in between.
  EXPECT_EQ(animator->GetFloat("Speed"), 2.0f);
  ASSERT_EQ(animator->transitions.size(), 1u);
  EXPECT_EQ(animator->transitions[0].kind, eng::TransitionKind::FloatGreater);
  EXPECT_EQ(animator->transitions[0].to, "Run");
}

TEST(AnimClipData, TimelineCallsReadTheDocumentedFields) {
  eng::World world;
  // The player serves as its own call target, since the test only needs some live component to
  // refer to.
  auto* player = world.createObject("Cutscene")->addComponent<eng::TimelinePlayer>();
  setField(
      player, "calls",
      eng::Array{record(
          {{"time", 2.0f}, {"target", eng::Ref<eng::Component>(player)}, {"operation", "Stop"}})});
  ASSERT_EQ(player->calls.size(), 1u);
  EXPECT_EQ(player->calls[0].target.get(), player);
  // There are no tracks, so the call at 2 s alone sets the duration.
  EXPECT_EQ(player->duration(), 2.0f);
}

}  // namespace
