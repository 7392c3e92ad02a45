// Reading and writing values through targets: field chains, printed forms and their errors.
#include <gmock/gmock.h>

#include "console_fixture.h"

namespace console_test {
namespace {

using ::testing::HasSubstr;

// Reads and writes fixture objects through console targets and compares the printed text or the
// error. The tests are tables of command lines: chains that `get` can follow, values that `set`
// takes and `get` prints back, and lines that must fail with a given message. The expected texts
// rest on the fixture's scene, where /Hub has the children Left and Right and /Spare is a second
// root. The rows of a table run in order on the same objects, so a `set` affects the rows after
// it.
struct ChainCase {
  const char* target;
  const char* printed;
};

TEST_F(ConsoleTest, FieldChainsFollowReferencesElementsComponentsAndStatics) {
  // A dot takes a field, [n] an element counted from 0, a colon another component of the same
  // object, and #n an instance counted from 1. So @ConsoleHub.slots[0]:ConsoleSlot.owned goes from
  // the only ConsoleHub to its slots, to the first of them, /Hub/Left, then to the ConsoleSlot on
  // that object and its owned field.
  const ChainCase cases[] = {
      {"@ConsoleHub.probe.title", "left"},                  // through a component reference
      {"@ConsoleHub.slots[0]:ConsoleSlot.owned", "true"},   // element, then its component
      {"@ConsoleHub.slots[1]:ConsoleSlot.owned", "false"},  // inactive objects are reachable
      {"@ConsoleHub.probe:ConsoleSlot.owned", "true"},      // a component's sibling
      {"/Hub/Left:ConsoleSlot.owned", "true"},
      {"/Hub.title", "hub"},  // the one component of /Hub that has the field
      {"@ConsoleProbe#3.title", "spare"},
      {"ConsoleStatics.focus:ConsoleSlot.owned", "true"},
      {"ConsoleStatics.version", "1.0"},
      {"@ConsoleHub.waves[1].delay", "2"},
      {"@ConsoleHub.wave", "{count: 2, delay: 0.5}"},
      {"@ConsoleHub.probe", "/Hub/Left"},  // a component reference prints as its object's path
      {"@ConsoleHub.panel", "none"},
      {"@ConsoleHub.slots", "[/Hub/Left, /Hub/Right]"},
      {"@ConsoleHub", "/Hub"},
      {"@ConsoleHub.probe.mood", "Calm"},
  };
  for (const ChainCase& c : cases)
    EXPECT_EQ(run(std::string("get ") + c.target), c.printed) << c.target;
}

struct RoundTrip {
  const char* set;     // the set line
  // This may differ from the target that was set: reading back the whole array or record shows
  // that its other parts were left alone, and reading a field through a new reference shows where
  // it now points.
  const char* target;  // read back with get
  const char* printed;
};

// What `set` reads is what `get` prints, for every kind of value and every place a value sits.
TEST_F(ConsoleTest, SetReadsTheFormGetPrints) {
  // The order matters. The rows that write through probe come before those that point it at /Spare
  // and then at the first ConsoleProbe, the one on /Hub. Likewise scores[1] is set while the array
  // still holds 1, 2, 3, giving [1, 7, 3], before [4, 5] and [] replace it. 99.9 has no exact
  // binary form, so that row also checks that the short form is printed.
  const RoundTrip cases[] = {
      {"set @ConsoleHub.probe.flag true", "@ConsoleHub.probe.flag", "true"},
      {"set @ConsoleHub.probe.count -42", "@ConsoleHub.probe.count", "-42"},
      {"set @ConsoleHub.probe.speed 0.5", "@ConsoleHub.probe.speed", "0.5"},
      {"set @ConsoleHub.probe.speed 99.9", "@ConsoleHub.probe.speed", "99.9"},
      {"set @ConsoleHub.probe.speed 3", "@ConsoleHub.probe.speed", "3"},
      {"set @ConsoleHub.probe.title \"LEVEL  07: Dawn\"", "@ConsoleHub.probe.title",
       "LEVEL  07: Dawn"},
      {"set @ConsoleHub.probe.title \"\"", "@ConsoleHub.probe.title", ""},
      {"set @ConsoleHub.probe.mood Alert", "@ConsoleHub.probe.mood", "Alert"},
      {"set @ConsoleHub.probe.offset (1 2.5 -3)", "@ConsoleHub.probe.offset", "(1 2.5 -3)"},
      {"set @ConsoleHub.probe.tint (1 0 0 0.5)", "@ConsoleHub.probe.tint", "(1 0 0 0.5)"},
      {"set @ConsoleHub.probe.turn (0 0 1 0)", "@ConsoleHub.probe.turn", "(0 0 1 0)"},
      {"set @ConsoleHub.panel /Spare", "@ConsoleHub.panel", "/Spare"},
      {"set @ConsoleHub.panel none", "@ConsoleHub.panel", "none"},
      {"set @ConsoleHub.probe /Spare", "@ConsoleHub.probe.title", "spare"},
      {"set @ConsoleHub.probe @ConsoleProbe#1", "@ConsoleHub.probe.title", "hub"},
      {"set @ConsoleHub.scores[1] 7", "@ConsoleHub.scores", "[1, 7, 3]"},
      {"set @ConsoleHub.scores [4, 5]", "@ConsoleHub.scores", "[4, 5]"},
      {"set @ConsoleHub.scores []", "@ConsoleHub.scores", "[]"},
      {"set @ConsoleHub.slots [/Spare]", "@ConsoleHub.slots", "[/Spare]"},
      {"set @ConsoleHub.wave.count 5", "@ConsoleHub.wave", "{count: 5, delay: 0.5}"},
      {"set @ConsoleHub.waves[1].delay 0.25", "@ConsoleHub.waves[1].delay", "0.25"},
      {"set ConsoleStatics.level 3", "ConsoleStatics.level", "3"},
      {"set ConsoleStatics.focus /Spare", "ConsoleStatics.focus", "/Spare"},
  };
  for (const RoundTrip& c : cases) {
    // A `set` prints nothing, which run() reports as nullopt. That is not the same as the empty
    // string that `get` returns for an empty title.
    EXPECT_EQ(run(c.set), std::nullopt) << c.set;
    EXPECT_EQ(run(std::string("get ") + c.target), c.printed) << c.set;
  }
  // These look at the C++ objects directly, since `set` and `get` could otherwise agree with each
  // other and both miss the real field. The scores are empty because the last row to set them
  // wrote [].
  EXPECT_EQ(ConsoleStatics::level, 3);
  EXPECT_TRUE(hub->scores.empty());
}

struct ErrorCase {
  const char* line;
  const char* message;  // a part of the error
};

TEST_F(ConsoleTest, TargetsThatCannotBeFollowedSayWhy) {
  // The `get` rows come first, then the `set` rows. Many messages list the choices that would
  // work, so they change with the fixture's classes and objects: adding a field, a child or
  // another ConsoleProbe means updating them here. Bounds hold for elements too: in [4, -5] the 4
  // is fine and the -5 alone gets the whole array refused.
  const ErrorCase cases[] = {
      {"get @ConsoleProbe.title",
       "there are 3 instances of ConsoleProbe (/Hub, /Hub/Left, /Spare); pick one with "
       "@ConsoleProbe#1 to @ConsoleProbe#3"},
      {"get @ConsoleProbe#4.title", "there are only 3 instances of ConsoleProbe"},
      {"get @Text.text", "there is no Text in the loaded scenes"},
      {"get @NoSuchClass.x", "there is no class 'NoSuchClass'"},
      {"get /Hub/Nope.title", "/Hub has no child 'Nope' (children: Left, Right)"},
      {"get /Nope", "there is no root object 'Nope' (roots: Hub, Spare)"},
      {"get /Hub.pings",
       "several components of /Hub have a field 'pings' (ConsoleHub, "
       "ConsoleProbe); name one, like /Hub:ConsoleHub.pings"},
      {"get /Spare.owned",
       "/Spare has no component with a field 'owned' (components: "
       "ConsoleProbe)"},
      {"get @ConsoleHub.nope", "ConsoleHub has no field 'nope' (fields: probe, panel"},
      {"get @ConsoleHub.Add",
       "'Add' is an operation of ConsoleHub, not a field; use `call "
       "@ConsoleHub.Add`"},
      {"get @ConsoleHub.scores[5]",
       "index 5 is out of range: '@ConsoleHub.scores' has 3 "
       "elements"},
      {"get @ConsoleHub.probe.count[0]", "'@ConsoleHub.probe.count' is not an array"},
      {"get @ConsoleHub.panel.title", "'@ConsoleHub.panel' is none (an empty reference)"},
      {"get @ConsoleHub.scores.size", "'@ConsoleHub.scores' (array of int) has no fields"},
      {"get @ConsoleHub.wave.speed", "the record has no field 'speed' (fields: count, delay)"},
      {"get /Spare:ConsoleSlot.owned", "/Spare has no ConsoleSlot component"},
      {"get @ConsoleHub.onPing.x", "'@ConsoleHub.onPing' is an event list"},
      {"get ConsoleStatics", "name a static member of ConsoleStatics"},
      {"get ConsoleStatics.nope",
       "ConsoleStatics has no static member 'nope' (members: level, "
       "version, focus)"},
      {"get Nope.x", "'Nope' is not a class"},
      {"get ConsoleHub.pings", "for the field of an instance write @ConsoleHub.pings"},
      {"get @", "'@' is not followed by a class name"},
      {"get @ConsoleHub#0", "from 1"},
      {"get /Hub[x]", "'[x]' is not an index"},
      {"get /Hub.scores[1", "a '[' without its ']'"},
      {"get /Hub..x", "is not followed by a name"},
      {"get /", "an object path names every object"},
      {"get @ConsoleHub.onPing", "is an event list, which has no value"},
      {"set @ConsoleHub.probe.count abc",
       "cannot set @ConsoleHub.probe.count to 'abc': expected "
       "an integer"},
      {"set @ConsoleHub.probe.mood Angry", "expected enum (Calm|Alert), got 'Angry'"},
      {"set @ConsoleHub.probe.offset (1 2)", "expected 3 numbers"},
      {"set @ConsoleHub.panel /Nope", "there is no root object 'Nope'"},
      {"set @ConsoleHub.probe /Hub/Right", "object /Hub/Right has no ConsoleProbe component"},
      {"set @ConsoleHub.wave 1", "a record cannot be set from text"},
      {"set @ConsoleHub.probe.speed 100.5",
       "cannot set @ConsoleHub.probe.speed to '100.5': must be from 0 to 100, got 100.5; give a "
       "number in that range"},
      {"set @ConsoleHub.scores[1] 0", "must be above 0, got 0; give a positive number"},
      {"set @ConsoleHub.scores [4, -5]", "must be above 0, got -5; give a positive number"},
      {"set ConsoleStatics.version 2.0", "version is read-only"},
      {"set @ConsoleHub 1", "'@ConsoleHub' is not a value that can be set"},
  };
  // Only a part of the message is compared, so a row can stop before the end of a long list of
  // fields.
  for (const ErrorCase& c : cases) EXPECT_THAT(errorOf(c.line), HasSubstr(c.message)) << c.line;
}

TEST_F(ConsoleTest, AFailedSetLeavesTheValueAsItWas) {
  // The 1 can be read and the x cannot. A `set` that stored elements as it read them would leave a
  // shorter array behind, so the whole text has to be read before the field changes.
  errorOf("set @ConsoleHub.scores [1, x]");
  errorOf("set @ConsoleHub.scores[0] x");
  // 0 is a valid whole number, so this one gets past the reading and is stopped by the bounds.
  errorOf("set @ConsoleHub.scores[0] 0");  // out of its declared bounds
  EXPECT_EQ(hub->scores, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace console_test
