/*
 * Exercises reading, writing, describing and calling component members by name through eng::Value.
 * The component types each list their members in a static bind function and are registered below;
 * the fixture then adds a Gadget to an object and goes through its ClassInfo for field access. Two
 * tables drive the conversions: one holds values a field takes, with the text read back, the other
 * holds values it refuses, with the exact error. The later tests cover references, inheritance,
 * enum names and operations, including one that is a coroutine and needs a world step to finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/value_text.h"
#include "runtime_test_support.h"

namespace {

// The order matters: the enumerators count from 0, and the conversion tables rely on 1 reading
// back as Low and on 3 and -1 being out of range.
ENGINE_ENUM(GadgetMode, Off, Low, High)

// Comments, line breaks and a trailing comma in the list are not part of the names.
ENGINE_ENUM(Signal,
            Red,   // stop, and wait
            Amber, /* ready, steady */
            Green, )

struct Wave {
  // Neither default is zero, so a record that names just one field shows whether the other kept
  // its default: {count: 4} reads back with delay 0.5, and {delay: 2} with count 1.
  int count = 1;
  float delay = 0.5f;
  static void bind(eng::RecordBinder<Wave>& b) {
    b.field("count", &Wave::count);
    b.field("delay", &Wave::delay);
  }
};

// A field of every reflectable kind, and operations of every shape.
class Gadget : public eng::Component {
  ENGINE_CLASS(Gadget, eng::Component)
  bool armed = false;
  int charges = 0;
  float range = 0;
  std::string label;
  GadgetMode mode = GadgetMode::Off;
  glm::vec2 size{0};
  glm::vec3 offset{0};
  glm::vec4 bounds{0};
  // The identity rotation, as w comes first. The text form has the same order: glm::quat(0, 0, 1,
  // 0) reads "(0 0 1 0)".
  glm::quat turn{1, 0, 0, 0};
  eng::Color tint;
  eng::Ref<eng::GameObject> anchor;
  eng::Ref<Gadget> partner;
  eng::TemplateRef spawn;
  std::vector<int> counts;
  std::vector<eng::Ref<eng::GameObject>> anchors;
  Wave wave;
  std::vector<Wave> waves;
  eng::EventList onFire;
  int blinks = 0;

  int Add(int a, int b) const { return a + b; }
  void Select(GadgetMode m) { mode = m; }
  // Counts once before the first suspension and once after it, so blinks tells how far the routine
  // has run: 1 once started, 2 after it resumes.
  eng::Routine Blink() {
    ++blinks;
    co_await eng::waitFrame();
    ++blinks;
  }
  // The strings here are the names that findField and findMethod look up, and operation names also
  // appear in error messages. A member left out cannot be reached by reflection. positive() and
  // optional() set flags on the field's description, which EveryFieldKindIsDescribed reads back.
  static void bind(eng::Binder<Gadget>& b) {
    b.field("armed", &Gadget::armed);
    b.field("charges", &Gadget::charges);
    b.field("range", &Gadget::range).positive();
    b.field("label", &Gadget::label);
    b.field("mode", &Gadget::mode);
    b.field("size", &Gadget::size);
    b.field("offset", &Gadget::offset);
    b.field("bounds", &Gadget::bounds);
    b.field("turn", &Gadget::turn);
    b.field("tint", &Gadget::tint);
    b.field("anchor", &Gadget::anchor).optional();
    b.field("partner", &Gadget::partner).optional();
    b.field("spawn", &Gadget::spawn);
    b.field("counts", &Gadget::counts);
    b.field("anchors", &Gadget::anchors);
    b.field("wave", &Gadget::wave);
    b.field("waves", &Gadget::waves);
    b.field("onFire", &Gadget::onFire);
    b.method("Add", &Gadget::Add);
    b.method("Select", &Gadget::Select);
    b.method("Blink", &Gadget::Blink);
  }
};

// A component unrelated to Gadget, used to show that a Gadget reference refuses it.
class Widget : public eng::Component {
  ENGINE_CLASS(Widget, eng::Component)
};

// Stands in wherever a Gadget is expected, and shows that a subclass binds only its own members
// while those of Gadget stay reachable through it.
class FancyGadget : public Gadget {
  ENGINE_CLASS(FancyGadget, Gadget)
  float sparkle = 1;
  // Missing from bind below, so looking it up by member pointer gives nullptr.
  void Undeclared() {}
  static void bind(eng::Binder<FancyGadget>& b) {
    b.field("sparkle", &FancyGadget::sparkle);
    b.executionOrder(5);
  }
};

}  // namespace

ENGINE_REGISTER(Gadget)
ENGINE_REGISTER(Widget)
ENGINE_REGISTER(FancyGadget)

namespace {

// The member initialisers run in the order declared, after the base has built the world, so object
// must stay above gadget. The object named plain starts with no Gadget, which the reference test
// needs.
struct ReflectionTest : runtime_test::WorldTest {
  eng::GameObject* object = world.createObject("Device");
  Gadget* gadget = object->addComponent<Gadget>();
  eng::GameObject* plain = world.createObject("Plain");

  // Searches from Gadget's own class, so fields bound by FancyGadget are not found here.
  const eng::FieldInfo& field(std::string_view name) {
    const eng::FieldInfo* f = Gadget::staticClass().findField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }
  eng::Value get(std::string_view name) { return field(name).get(gadget); }
  // Converts the value to the field's type on the way in and throws eng::ValueError if it does not
  // fit.
  void set(std::string_view name, const eng::Value& v) { field(name).set(gadget, v); }
  // Reads back through the reflected getter, so the table tests cover both directions: 1 set into
  // mode comes out as "Low".
  std::string text(std::string_view name) { return eng::formatValue(get(name), &field(name).type); }
};

// Composite kinds build their name from the element's, as in "array of object reference", and an
// enum's name lists its enumerators. Those names turn up again in the refusal messages, so a
// change of wording breaks both tests.
TEST_F(ReflectionTest, EveryFieldKindIsDescribed) {
  const std::pair<const char*, const char*> kinds[] = {
      {"armed", "bool"},
      {"charges", "int"},
      {"range", "float"},
      {"label", "string"},
      {"mode", "enum (Off|Low|High)"},
      {"size", "vector of 2 floats"},
      {"offset", "vector of 3 floats"},
      {"bounds", "vector of 4 floats"},
      {"turn", "rotation"},
      {"tint", "colour"},
      {"anchor", "object reference"},
      {"partner", "Gadget reference"},
      {"spawn", "template name"},
      {"counts", "array of int"},
      {"anchors", "array of object reference"},
      {"wave", "record"},
      {"waves", "array of record"},
      {"onFire", "event list"},
  };
  for (auto [name, kind] : kinds) EXPECT_EQ(field(name).type.name(), kind) << name;
  EXPECT_TRUE(field("anchor").optional);
  EXPECT_TRUE(field("range").positive);
  // Compares addresses: the caller must get the component's own list, not a copy, or changes made
  // through it would be lost.
  EXPECT_EQ(field("onFire").eventList(gadget), &gadget->onFire);
}

// Both tables share this type, but reads differs: in kAccepted it is the field's text after the
// write, in kRefused the full message of the ValueError.
struct Conversion {
  const char* field;
  eng::Value given;
  const char* reads;  // the field's value as text afterwards
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// of a failing case, instead of raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
  *os << c.field << " = " << c.reads;
}

class AcceptedValue : public ReflectionTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(AcceptedValue, IsStoredInTheField) {
  set(GetParam().field, GetParam().given);
  EXPECT_EQ(text(GetParam().field), GetParam().reads);
}

// An enum takes its enumerator's name or its index, and an empty Value clears a reference. The
// float -2147483648 is exactly the lowest int, so it is the last whole float accepted on that
// side; its positive twin is one above the highest int and is refused below.
const Conversion kAccepted[] = {
    {"armed", true, "true"},
    {"charges", 7, "7"},
    {"charges", 3.0f, "3"},  // a whole float is an int
    {"charges", -2147483648.0f, "-2147483648"},
    {"range", 2, "2"},
    {"range", 0.25f, "0.25"},
    {"label", "north gate", "north gate"},
    {"mode", "High", "High"},
    {"mode", 1, "Low"},
    {"size", glm::vec2(1, 2), "(1 2)"},
    {"offset", glm::vec3(1, -2, 3.5f), "(1 -2 3.5)"},
    {"bounds", glm::vec4(1, 2, 3, 4), "(1 2 3 4)"},
    {"turn", glm::quat(0, 0, 1, 0), "(0 0 1 0)"},
    {"tint", eng::Color{1, 0.5f, 0, 1}, "(1 0.5 0 1)"},
    {"anchor", eng::Value(), "none"},
    {"partner", eng::Value(), "none"},
    {"spawn", "Grenade", "Grenade"},
    {"counts", eng::Array{1, 2.0f, 3}, "[1, 2, 3]"},
    {"wave", eng::Record{{{"count", 4}}}, "{count: 4, delay: 0.5}"},  // absent fields keep defaults
    {"waves", eng::Array{eng::Record{{{"delay", 2}}}}, "[{count: 1, delay: 2}]"},
};

INSTANTIATE_TEST_SUITE_P(Reflection, AcceptedValue, ::testing::ValuesIn(kAccepted));

class RefusedValue : public ReflectionTest, public ::testing::WithParamInterface<Conversion> {};

// A refused write must leave no trace. The counts case is the telling one: its first element, 1,
// is valid and the second is not, yet the array must still read as it did before, so nothing may
// be stored until every element has converted.
TEST_P(RefusedValue, ThrowsSayingWhatWasExpectedAndKeepsTheField) {
  std::string before = text(GetParam().field);
  try {
    set(GetParam().field, GetParam().given);
    ADD_FAILURE() << "accepted";
  } catch (const eng::ValueError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().reads);
  }
  EXPECT_EQ(text(GetParam().field), before);
}

// Conversion is strict: bool does not take 1, and an int takes no fraction, NaN, infinity or
// anything beyond its range. Float text is shortened, so 2147483648 is reported as 2147483600. A
// bad array element is reported against the element type, not the array, and a record refuses a
// name it does not bind.
const Conversion kRefused[] = {
    {"armed", 1, "expected bool, got int 1"},
    {"charges", 2.5f, "expected int, got float 2.5"},
    {"charges", 3e9f, "expected int, got float 3000000000"},
    {"charges", 2147483648.0f, "expected int, got float 2147483600"},
    {"charges", std::nanf(""), "expected int, got float nan"},
    {"charges", INFINITY, "expected int, got float inf"},
    {"range", "far", "expected float, got string \"far\""},
    {"mode", "Max", "expected enum (Off|Low|High), got string \"Max\""},
    {"mode", 3, "expected enum (Off|Low|High), got int 3"},
    {"mode", -1, "expected enum (Off|Low|High), got int -1"},
    {"offset", glm::vec2(1, 2), "expected vector of 3 floats, got vector (1 2)"},
    {"anchor", 5, "expected object reference, got int 5"},
    {"spawn", 5, "expected template name, got int 5"},
    {"counts", eng::Array{1, "two"}, "expected int, got string \"two\""},
    {"wave", eng::Record{{{"size", 4}}}, "record has no field 'size'"},
    {"wave", 4, "expected record, got int 4"},
};

INSTANTIATE_TEST_SUITE_P(Reflection, RefusedValue, ::testing::ValuesIn(kRefused));

// The reference is cleared between the two accepted forms, so the second check cannot pass on the
// pointer left by the first. The two refusals then leave partner as it was, which the last line
// confirms.
TEST_F(ReflectionTest, ComponentReferenceFromAComponentOrAnObject) {
  auto* other = world.createObject("Other")->addComponent<FancyGadget>();
  set("partner", eng::Ref<eng::Component>(other));  // a subclass will do
  EXPECT_EQ(gadget->partner.get(), other);
  set("partner", eng::Value());
  set("partner", eng::Ref<eng::GameObject>(&other->gameObject()));  // takes its Gadget
  EXPECT_EQ(gadget->partner.get(), other);

  auto* widget = plain->addComponent<Widget>();
  EXPECT_THROW(set("partner", eng::Ref<eng::Component>(widget)), eng::ValueError);
  world.destroy(widget);
  world.step(0.1f);
  try {
    set("partner", eng::Ref<eng::GameObject>(plain));
    ADD_FAILURE() << "accepted an object without a Gadget";
  } catch (const eng::ValueError& e) {
    EXPECT_STREQ(e.what(), "object /Plain has no Gadget component");
  }
  EXPECT_EQ(gadget->partner.get(), other);
}

// An empty Value takes up its own slot instead of being dropped, so the positions of the other
// entries do not shift.
TEST_F(ReflectionTest, ArraysOfReferencesKeepEmptyEntries) {
  set("anchors", eng::Array{eng::Ref<eng::GameObject>(plain), eng::Value()});
  ASSERT_EQ(gadget->anchors.size(), 2u);
  EXPECT_EQ(gadget->anchors[0].get(), plain);
  EXPECT_FALSE(gadget->anchors[1]);
}

// Lookup climbs from a class to its bases and never goes down: FancyGadget finds charges, but
// Gadget does not find sparkle. The registry must hand out the same ClassInfo object as
// staticClass(), since the two are compared by address.
TEST_F(ReflectionTest, FieldsOfBaseClassesAreFoundFromSubclasses) {
  const eng::ClassInfo& fancy = FancyGadget::staticClass();
  EXPECT_NE(fancy.findField("sparkle"), nullptr);
  EXPECT_NE(fancy.findField("charges"), nullptr);
  EXPECT_NE(fancy.findMethod("Add"), nullptr);
  EXPECT_EQ(Gadget::staticClass().findField("sparkle"), nullptr);
  EXPECT_TRUE(fancy.isA(Gadget::staticClass()));
  EXPECT_FALSE(Gadget::staticClass().isA(fancy));
  EXPECT_EQ(fancy.executionOrder, 5);
  EXPECT_EQ(eng::Registry::instance().find("FancyGadget"), &fancy);
}

TEST_F(ReflectionTest, EnumNamesAreTheEnumeratorsInOrder) {
  EXPECT_EQ(engineEnumNames(Signal{}), (std::vector<std::string>{"Red", "Amber", "Green"}));
  EXPECT_EQ(eng::Codec<Signal>::decode(std::string("Green")), Signal::Green);
  EXPECT_EQ(eng::Codec<Signal>::decode(1), Signal::Amber);
}

// ---- Operations

TEST_F(ReflectionTest, OperationsAreFoundByTheMemberFunctionTheyWereDeclaredWith) {
  // The search starts at the subclass although the bound operations belong to Gadget, so lookup by
  // member pointer has to climb to the base just as lookup by name does.
  const eng::ClassInfo& fancy = FancyGadget::staticClass();
  EXPECT_EQ(fancy.findMethod(eng::MemberPointer(&Gadget::Add)), fancy.findMethod("Add"));
  EXPECT_EQ(fancy.findMethod(eng::MemberPointer(&Gadget::Blink)), fancy.findMethod("Blink"));
  EXPECT_EQ(fancy.findMethod(eng::MemberPointer(&Gadget::Select)), fancy.findMethod("Select"));
  EXPECT_EQ(fancy.findMethod(eng::MemberPointer(&FancyGadget::Undeclared)), nullptr);
}

TEST_F(ReflectionTest, OperationsConvertTheirArgumentsAndReturnTheirResult) {
  const eng::MethodInfo& add = *Gadget::staticClass().findMethod("Add");
  EXPECT_EQ(add.params.size(), 2u);
  EXPECT_EQ(add.result.name(), "int");
  // The float 3 passes as an int because it is whole, giving 2 + 3 = 5. Arguments follow the same
  // conversion rules as fields.
  std::vector<eng::Value> args{2, 3.0f};
  EXPECT_EQ(eng::formatValue(add.invoke(gadget, args)), "5");

  std::vector<eng::Value> mode{"High"};
  Gadget::staticClass().findMethod("Select")->invoke(gadget, mode);
  EXPECT_EQ(gadget->mode, GadgetMode::High);
}

// Both a wrong count and a wrong type are refused. checkArguments applies the type check without
// needing an object, so a call can be tested without running it.
TEST_F(ReflectionTest, OperationsRefuseWrongArguments) {
  const eng::MethodInfo& add = *Gadget::staticClass().findMethod("Add");
  std::vector<eng::Value> one{2};
  std::vector<eng::Value> wrong{2, "three"};
  try {
    add.invoke(gadget, one);
    ADD_FAILURE() << "accepted one argument";
  } catch (const eng::ValueError& e) {
    EXPECT_STREQ(e.what(), "Add takes 2 argument(s), got 1");
  }
  EXPECT_THROW(add.invoke(gadget, wrong), eng::ValueError);
  EXPECT_THROW(add.checkArguments(wrong), eng::ValueError);
  EXPECT_NO_THROW(add.checkArguments(std::vector<eng::Value>{1, 2}));
}

TEST_F(ReflectionTest, SequenceOperationsStartOnTheBehaviour) {
  const eng::MethodInfo& blink = *Gadget::staticClass().findMethod("Blink");
  EXPECT_TRUE(blink.sequence);
  // Invoking runs the body at once up to its first co_await, so blinks is already 1 before the
  // world steps; the next frame resumes it and makes it 2.
  blink.invoke(gadget, {});
  EXPECT_EQ(gadget->blinks, 1);
  world.step(0.1f);
  EXPECT_EQ(gadget->blinks, 2);
}

}  // namespace
