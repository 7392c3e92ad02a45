// Validation of scene files: one fixture per kind of error in tests/data/scenes/invalid, each
// reported once with its file, position, object, component and field, and a message that says
// what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/scene/scene_library.h"
#include "scene_test_components.h"

namespace {

using ::testing::HasSubstr;

// Prepares deliberately broken scenes and compares the errors with the expected position, object,
// component, field and wording. A table of ErrorCase rows drives one parameterised test, which
// demands a single error per scene so that one mistake does not set off others. The plain tests
// after it cover a file with several mistakes, the check of a whole directory, and which names
// count as scenes. Positions are literal numbers, so reformatting a fixture breaks its row.
const char* const kInvalidScenes = FPS_TEST_DATA "/scenes/invalid";

// One row of the table. An empty objectPath, component or field is compared like any other value:
// the error must leave it empty, as a syntax error does with all three.
struct ErrorCase {
  // Passed to prepare() and also used as the test's name suffix, so it must be unique in the table
  // and made of letters, digits or underscores.
  const char* scene;
  // Where the fault is, which need not be the scene's own file: IncludedFileError is reported in
  // parts/BadPart.json.
  const char* file;
  // Both count from 1.
  int line, column;
  const char* objectPath;
  const char* component;
  // Reaches into arrays, records and event arguments, as in "waves[0].spawnPoint" or
  // "onPress[0].args[0]".
  const char* field;
  // Only a part of the message; the other members have to match exactly.
  const char* phrase;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it, failures would print the struct as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.scene;
}

class SceneErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SceneErrorTest, ReportsOneErrorAtTheFaultyValue) {
  const ErrorCase& c = GetParam();
  eng::SceneLibrary library(kInvalidScenes);
  std::vector<eng::SceneError> errors = library.prepare(c.scene);
  // Fatal because front() below needs an element. The lambda is called on the spot, but only when
  // the count is wrong, since GoogleTest evaluates streamed text on failure alone; it then lists
  // the errors that did come.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString([&] {
    std::vector<std::string> lines;
    for (const auto& e : errors) lines.push_back(e.format());
    return lines;
  }());
  const eng::SceneError& e = errors.front();
  EXPECT_EQ(e.file, c.file);
  EXPECT_EQ(e.line, c.line);
  EXPECT_EQ(e.column, c.column);
  EXPECT_EQ(e.objectPath, c.objectPath);
  EXPECT_EQ(e.component, c.component);
  EXPECT_EQ(e.field, c.field);
  EXPECT_THAT(e.message, HasSubstr(c.phrase));
  // The members were checked one by one above; this checks that the text shown to people joins
  // them the same way, for example "WrongType.json:3:67: ".
  EXPECT_THAT(e.format(), HasSubstr(fmt::format("{}:{}:{}: ", c.file, c.line, c.column)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fixtures, SceneErrorTest, ::testing::Values(
  ErrorCase{"SyntaxError", "SyntaxError.json", 3, 21, "", "", "", "invalid JSON: expected ','"},
  ErrorCase{"UnknownComponent", "UnknownComponent.json", 3, 46, "/Hall", "", "",
            "no component type 'TestDor'; did you mean 'TestDoor'?"},
  ErrorCase{"UnknownField", "UnknownField.json", 3, 58, "/Hall", "TestDoor", "sped",
            "TestDoor has no field 'sped'; did you mean 'speed'?"},
  ErrorCase{"WrongType", "WrongType.json", 3, 67, "/Hall", "TestDoor", "speed",
            "expected float, got string \"fast\""},
  ErrorCase{"UnresolvedReference", "UnresolvedReference.json", 4, 69, "/Panel", "TestSwitch", "door",
            "no object at path '/Level/Hal'; did you mean '/Level/Hall'?"},
  ErrorCase{"AmbiguousReference", "AmbiguousReference.json", 6, 74, "/Panel", "TestSwitch", "lights[0]",
            "path '/Level/Lamp' matches 2 objects"},
  ErrorCase{"MissingComponentOnTarget", "MissingComponentOnTarget.json", 4, 69, "/Panel", "TestSwitch",
            "door", "object '/Level/Frame' has no TestDoor component"},
  ErrorCase{"NotASubclass", "NotASubclass.json", 4, 69, "/Panel", "TestSwitch", "door",
            "TestSwitch is not a TestDoor"},
  ErrorCase{"RequiredReferenceAbsent", "RequiredReferenceAbsent.json", 3, 38, "/Panel", "TestSwitch",
            "door", "TestDoor reference is required but not set"},
  ErrorCase{"RequiredArrayElementNull", "RequiredArrayElementNull.json", 4, 95, "/Panel", "TestSwitch",
            "lights[0]", "object reference is required but not set"},
  ErrorCase{"RequiredInRecord", "RequiredInRecord.json", 10, 21, "/Spawner", "TestSpawner",
            "waves[0].spawnPoint", "object reference is required but not set"},
  ErrorCase{"NotPositive", "NotPositive.json", 6, 60, "/Spawner", "TestSpawner", "period",
            "must be above 0, got 0"},
  ErrorCase{"OutOfRange", "OutOfRange.json", 3, 71, "/Hall", "TestDoor", "codes[1]",
            "must be from 0 to 9999, got 10000; give a number in that range"},
  ErrorCase{"MissingInclude", "MissingInclude.json", 3, 48, "/Level", "", "",
            "there is no file 'parts/Nope.json' to include"},
  ErrorCase{"IncludeCycle", "parts/CycleB.json", 4, 17, "/A", "", "",
            "include cycle: parts/CycleA.json -> parts/CycleB.json -> parts/CycleA.json"},
  ErrorCase{"IncludedFileError", "parts/BadPart.json", 3, 31, "/Part", "", "",
            "layer -1 is outside 0..31"},
  ErrorCase{"IncludedTwiceBroken", "parts/BrokenPart.json", 3, 21, "", "", "",
            "invalid JSON: expected"},
  ErrorCase{"MissingTemplate", "MissingTemplate.json", 3, 49, "/Level", "", "",
            "there is no template 'Bx': no file templates/Bx.json; did you mean 'Box'?"},
  ErrorCase{"MissingTemplateField", "MissingTemplateField.json", 6, 43, "/Spawner", "TestSpawner",
            "prefab", "there is no template 'Nope'"},
  ErrorCase{"TemplateCycle", "templates/Loop.json", 3, 29, "/Loop", "", "",
            "template 'Loop' places an instance of itself"},
  ErrorCase{"TemplatePathsStayInside", "templates/Leaky.json", 3, 49, "/Leaky", "TestSwitch", "door",
            "no object at path '/Level/Door'; the roots are: Leaky"},
  ErrorCase{"LayerOutOfRange", "LayerOutOfRange.json", 3, 61, "/Level/Sky", "", "",
            "layer 32 is outside 0..31"},
  ErrorCase{"UnknownObjectKey", "UnknownObjectKey.json", 3, 23, "/Level", "", "",
            "unknown key 'postion' in an object entry; did you mean 'position'?"},
  ErrorCase{"UnknownOperation", "UnknownOperation.json", 11, 56, "/Panel", "TestSwitch", "onPress[0]",
            "TestDoor has no operation 'Opn'; did you mean 'Open'?"},
  ErrorCase{"EventArgumentCount", "EventArgumentCount.json", 11, 76, "/Panel", "TestSwitch",
            "onPress[0]", "TestDoor.SetSpeed takes 1 argument (float), the entry gives 2"},
  ErrorCase{"EventArgumentType", "EventArgumentType.json", 11, 77, "/Panel", "TestSwitch",
            "onPress[0].args[0]", "expected float, got string \"fast\""},
  ErrorCase{"ObjectTargetOperation", "ObjectTargetOperation.json", 11, 47, "/Panel", "TestSwitch",
            "onPress[0]", "only SetActive can be called on an object"},
  ErrorCase{"UnknownEnumName", "UnknownEnumName.json", 3, 66, "/Hall", "TestDoor", "team",
            "expected one of Red, Blue, Green, got \"Blu\"; did you mean 'Blue'?"},
  ErrorCase{"IntWithFraction", "IntWithFraction.json", 3, 71, "/Hall", "TestDoor", "codes[1]",
            "expected int, got number 2.5"},
  ErrorCase{"ColourOutOfRange", "ColourOutOfRange.json", 3, 66, "/Hall", "TestDoor", "tint",
            "colour channel 255 is outside 0..1"},
  ErrorCase{"MissingName", "MissingName.json", 3, 36, "/Level", "", "",
            "the object entry has no \"name\""},
  ErrorCase{"KeepAcrossLoadsOnChild", "KeepAcrossLoadsOnChild.json", 3, 73, "/Level/Music", "", "",
            "keepAcrossLoads applies to scene roots only"},
  ErrorCase{"UnknownRecordField", "UnknownRecordField.json", 6, 86, "/Spawner", "TestSpawner",
            "first.cnt", "the record has no field 'cnt'; did you mean 'count'?"}),
  [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.scene); });
// clang-format on

TEST(SceneErrors, AllProblemsOfAFileAreListedInFileOrder) {
  eng::SceneLibrary library(kInvalidScenes);
  std::vector<std::string> lines;
  // The file has four mistakes in three objects. An unknown component in /A does not keep /B from
  // being checked, and /C yields two errors, its layer at 5:28 and its reference at 5:78, so a bad
  // value does not end the checks of its own object either.
  for (const eng::SceneError& e : library.prepare("ManyErrors")) lines.push_back(e.format());
  EXPECT_THAT(lines,
              ::testing::ElementsAre(
                  HasSubstr("ManyErrors.json:3:43: /A: there is no component type 'TestDor'"),
                  HasSubstr("ManyErrors.json:4:64: /B: TestDoor.speed: expected float"),
                  HasSubstr("ManyErrors.json:5:28: /C: layer 99 is outside 0..31"),
                  HasSubstr("ManyErrors.json:5:78: /C: TestSwitch.door: no object at path "
                            "'/Nowhere'")));
}

TEST(SceneErrors, CheckAllCoversEveryScene) {
  eng::SceneLibrary library(kInvalidScenes);
  // A set, because a file can have several errors: ManyErrors.json alone has four and appears here
  // once.
  std::set<std::string> files;
  for (const eng::SceneError& e : library.checkAll()) files.insert(e.file);
  // Includes and templates are listed under their own names, so errors found in them must carry
  // the file they stand in.
  for (const char* file : {"SyntaxError.json", "WrongType.json", "parts/CycleB.json",
                           "templates/Loop.json", "templates/Leaky.json", "ManyErrors.json"})
    EXPECT_TRUE(files.count(file)) << file;
  // Other fixtures use the Box template, but it has no mistakes itself and must not be listed.
  EXPECT_FALSE(files.count("templates/Box.json"));
}

TEST(SceneErrors, SceneNamesAreFileNamesInTheDirectory) {
  eng::SceneLibrary library(kInvalidScenes);
  EXPECT_TRUE(library.hasScene("WrongType"));
  // The file parts/BadPart.json exists, as its row in the table shows, but a name with a folder in
  // it is not a scene name.
  EXPECT_FALSE(library.hasScene("parts/BadPart"));
  EXPECT_FALSE(library.hasScene("../scenes/Valid"));
  EXPECT_TRUE(library.hasTemplate("Box"));
  // Seen from this directory, the path leads to the Valid scene one level up. The refusal
  // therefore has to come from the form of the name, not from a file that cannot be found.
  auto errors = library.prepare("../Valid");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].message, HasSubstr("without folders or extension"));
  // A well-formed name without a file. There is no text to point into, so the formatted error goes
  // from the file name straight to the message, with no line or column.
  errors = library.prepare("Missing");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].format(), HasSubstr("Missing.json: there is no scene 'Missing'"));
}

}  // namespace
