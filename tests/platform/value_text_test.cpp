/*
 * Checks the conversion between typed values and the text a person reads and writes, in both
 * directions. Accepted texts are parsed for a given type and formatted back, and refused ones must
 * fail with an exact message; both sets are tables of text, type and expected result, run by one
 * parameterized test each. Object paths go through a resolver that looks them up in the fixture's
 * small world of a gate with a bolt under it. The remaining tests cover descriptions, the
 * exactness of floats and enum names.
 */
#include "platform/runtime/value_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "runtime_test_support.h"

namespace {

// Numbered from 0 in this order, which the tests rely on: 1 is Drive, 2 is Reverse and 3 is
// already out of range.
ENGINE_ENUM(Gear, Park, Drive, Reverse)

template <typename T>
const eng::TypeDesc& typeOf() {
  // A static gives one descriptor per type that outlives the call, so the reference and the
  // pointers taken from it stay valid.
  static const eng::TypeDesc type = eng::Codec<T>::type();
  return type;
}

struct ValueTextTest : runtime_test::WorldTest {
  eng::GameObject* gate = world.createObject("Gate");
  eng::GameObject* bolt = world.createObject("Bolt", gate);
  // Resolves object paths the way the console does.
  eng::ReferenceResolver resolve = [this](std::string_view path) -> eng::Value {
    // An unknown path throws instead of giving an empty reference, and the message reaches the
    // caller of parseValue as it is.
    if (eng::GameObject* o = world.findByPath(path)) return eng::Ref<eng::GameObject>(o);
    throw eng::ValueError(fmt::format("no object at '{}'", path));
  };
  std::string roundTrip(std::string_view text, const eng::TypeDesc& type) {
    return eng::formatValue(eng::parseValue(text, type, resolve), &type);
  }
};

struct TextCase {
  const char* text;
  // A function and not a descriptor, so the tables hold plain pointers and a descriptor is built
  // only when a test asks for it.
  const eng::TypeDesc& (*type)();
  const char* reads;  // formatted back; the parse error's message for refused text
};

// GoogleTest calls this to show the parameter, so a failure names the text that was tried.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ParsedText : public ValueTextTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ParsedText, FormatsBackInThePlainForm) {
  EXPECT_EQ(roundTrip(GetParam().text, GetParam().type()), GetParam().reads);
}

// The third column is the plain form, which may differ from the input: commas between vector
// components become spaces in brackets, list spacing is evened out, and a whole float such as 3
// gets no decimal point.
const TextCase kParsed[] = {
    {"true", typeOf<bool>, "true"},
    {"0", typeOf<bool>, "false"},
    {"-42", typeOf<int>, "-42"},
    {"0.5", typeOf<float>, "0.5"},
    {"3", typeOf<float>, "3"},
    {"99.9", typeOf<float>, "99.9"},
    {"1e-7", typeOf<float>, "1e-07"},
    {"a few words", typeOf<std::string>, "a few words"},
    {"Drive", typeOf<Gear>, "Drive"},
    {"2", typeOf<Gear>, "Reverse"},  // enums by number too
    {"(1 2)", typeOf<glm::vec2>, "(1 2)"},
    {"1,2,3", typeOf<glm::vec3>, "(1 2 3)"},
    {"1 2 3 4", typeOf<glm::vec4>, "(1 2 3 4)"},
    {"(1 0 0 0)", typeOf<glm::quat>, "(1 0 0 0)"},  // w x y z
    {"(0.5 0.5 0.5 1)", typeOf<eng::Color>, "(0.5 0.5 0.5 1)"},
    {"/Gate/Bolt", typeOf<eng::Ref<eng::GameObject>>, "/Gate/Bolt"},
    {"none", typeOf<eng::Ref<eng::GameObject>>, "none"},
    {"Grenade", typeOf<eng::TemplateRef>, "Grenade"},
    {"[]", typeOf<std::vector<int>>, "[]"},
    {"[1, 2,3]", typeOf<std::vector<int>>, "[1, 2, 3]"},
    {"[Park, Reverse]", typeOf<std::vector<Gear>>, "[Park, Reverse]"},
    {"[(1 2 3), (4 5 6)]", typeOf<std::vector<glm::vec3>>, "[(1 2 3), (4 5 6)]"},
    {"[[1], [2, 3]]", typeOf<std::vector<std::vector<int>>>, "[[1], [2, 3]]"},
    {"[/Gate, none]", typeOf<std::vector<eng::Ref<eng::GameObject>>>, "[/Gate, none]"},
};

INSTANTIATE_TEST_SUITE_P(ValueText, ParsedText, ::testing::ValuesIn(kParsed));

class RefusedText : public ValueTextTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(RefusedText, SaysWhatWasExpected) {
  try {
    eng::parseValue(GetParam().text, GetParam().type(), resolve);
    // Reached only if parsing did not throw.
    ADD_FAILURE() << "accepted";
  } catch (const eng::ValueError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().reads);
  }
}

// The gap in [1, , 2] is parsed as an element of its own, so it gives the same message as an empty
// text for an integer.
const TextCase kRefusedText[] = {
    {"yes", typeOf<bool>, "expected true or false, got 'yes'"},
    {"4.5", typeOf<int>, "expected an integer, got '4.5'"},
    {"", typeOf<int>, "expected an integer, got ''"},
    {"12abc", typeOf<float>, "'12abc' is not a number"},
    {"Neutral", typeOf<Gear>, "expected enum (Park|Drive|Reverse), got 'Neutral'"},
    {"3", typeOf<Gear>, "expected enum (Park|Drive|Reverse), got '3'"},
    {"(1 2)", typeOf<glm::vec3>, "expected 3 numbers, got '(1 2)'"},
    {"/Gate/Latch", typeOf<eng::Ref<eng::GameObject>>, "no object at '/Gate/Latch'"},
    {"1, 2", typeOf<std::vector<int>>, "expected an array like [a, b], got '1, 2'"},
    {"[1, , 2]", typeOf<std::vector<int>>, "expected an integer, got ''"},
};

INSTANTIATE_TEST_SUITE_P(ValueText, RefusedText, ::testing::ValuesIn(kRefusedText));

TEST_F(ValueTextTest, DescriptionsNameTheKind) {
  EXPECT_EQ(eng::describeValue(eng::Ref<eng::GameObject>(bolt)), "object reference /Gate/Bolt");
  EXPECT_EQ(eng::describeValue(eng::Value()), "nothing");
  EXPECT_EQ(eng::describeValue("hi"), "string \"hi\"");
  EXPECT_EQ(eng::describeValue(eng::Array{1, 2}), "array [1, 2]");
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(eng::describeValue(glm::quat(1, 0, 0, 0)), "rotation (1 0 0 0)");
}

TEST_F(ValueTextTest, FloatsUseTheirShortestExactForm) {
  // The comparison is exact, so each text must carry enough digits to give back the same float.
  // 5e-40f is subnormal, smaller than the least normal float of about 1.18e-38.
  for (float f : {0.1f, 1.0f / 3.0f, 123456.79f, -0.0f, 1e30f, 5e-40f}) {
    std::string text = eng::formatFloat(f);
    EXPECT_EQ(eng::parseValue(text, typeOf<float>(), resolve).as<float>(), f) << text;
  }
  EXPECT_EQ(eng::formatFloat(0.1f), "0.1");
}

TEST_F(ValueTextTest, EnumsPrintTheirNameOnlyWhenTheTypeIsKnown) {
  EXPECT_EQ(eng::formatValue(1, &typeOf<Gear>()), "Drive");
  EXPECT_EQ(eng::formatValue(1), "1");
  EXPECT_EQ(eng::formatValue(7, &typeOf<Gear>()), "7");  // out of range: the number
}

}  // namespace
