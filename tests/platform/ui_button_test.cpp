/*
 * Checks what a click on a button does: it calls listeners added at run time, then the entries
 * stored on the event, and selects the button. Callbacks write to a shared list, which the fixture
 * empties before each test. Blocked clicks are table-driven: each row switches something off, and
 * the test expects no callback and one log line with the reason.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/ui_input.h"
#include "runtime_test_support.h"

namespace {

std::vector<std::string> clicks;

// A scene-data target for the button's persistent entries.
class ClickRecorder : public eng::Component {
  ENGINE_CLASS(ClickRecorder, eng::Component)
  void Record() { clicks.push_back("entry"); }
  // Binding makes the method reachable by the name "Record", which the event entry uses.
  static void bind(eng::Binder<ClickRecorder>& b) { b.method("Record", &ClickRecorder::Record); }
};

}  // namespace

ENGINE_REGISTER(ClickRecorder)

namespace {

struct ButtonTest : runtime_test::WorldTest {
  // Members are initialised in the order they are declared, so menu must come before buttonObject,
  // which takes it as parent. That gives the path /Menu/Play that the log check expects.
  eng::GameObject* inputObject = world.createObject("Input");
  eng::UiInput* input = inputObject->addComponent<eng::UiInput>();
  eng::GameObject* menu = world.createObject("Menu");
  eng::GameObject* buttonObject = world.createObject("Play", menu);
  eng::Button* button = buttonObject->addComponent<eng::Button>();

  void SetUp() override {
    WorldTest::SetUp();
    clicks.clear();
    button->onClick.addListener([] { clicks.push_back("listener"); });
  }
  // Draining empties the log, so a second call returns only lines written since the first.
  std::vector<std::string> infoLines() {
    std::vector<std::string> out;
    for (const eng::LogLine& line : eng::Log::drain()) out.push_back(line.text);
    return out;
  }
};

TEST_F(ButtonTest, ClickRaisesRunTimeListenersBeforeSceneEntries) {
  auto* recorder = world.createObject("Recorder")->addComponent<ClickRecorder>();
  std::string error;
  ASSERT_TRUE(button->onClick.addEntry({{}, recorder, "Record", {}}, &error)) << error;
  // Added after the entry yet expected before it: listeners go first whatever the order of adding.
  button->onClick.addListener([] { clicks.push_back("late listener"); });

  // Calls Click through the class's method table, so its binding by name is covered too.
  eng::Button::staticClass().findMethod("Click")->invoke(button, {});
  EXPECT_EQ(clicks, (std::vector<std::string>{"listener", "late listener", "entry"}));
}

TEST_F(ButtonTest, ClickSelectsTheButtonUntilTheSelectionIsCleared) {
  button->Click();
  EXPECT_EQ(input->selected.get(), buttonObject);
  input->ClearSelection();
  EXPECT_EQ(input->selected.get(), nullptr);
}

struct BlockedCase {
  const char* name;
  std::function<void(ButtonTest&)> block;
  const char* reason;
  friend std::ostream& operator<<(std::ostream& out, const BlockedCase& c) { return out << c.name; }
};

class ButtonBlocked : public ButtonTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(ButtonBlocked, ClickIsIgnoredAndTheReasonLogged) {
  GetParam().block(*this);
  // Throws away what was logged so far, so the click's own line is the only one left to check.
  infoLines();
  button->Click();
  EXPECT_TRUE(clicks.empty());
  EXPECT_THAT(infoLines(), ::testing::ElementsAre(
                               ::testing::AllOf(::testing::HasSubstr("click on /Menu/Play ignored"),
                                                ::testing::HasSubstr(GetParam().reason))));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonBlocked,
    ::testing::Values(
        BlockedCase{"NotInteractable", [](ButtonTest& t) { t.button->interactable = false; },
                    "not interactable"},
        BlockedCase{"ParentInactive", [](ButtonTest& t) { t.menu->setActive(false); },
                    "not active"},
        BlockedCase{"ButtonDisabled", [](ButtonTest& t) { t.button->setEnabled(false); },
                    "not active"},
        BlockedCase{"InputObjectInactive", [](ButtonTest& t) { t.inputObject->setActive(false); },
                    "UI input is off"},
        BlockedCase{"InputDisabled", [](ButtonTest& t) { t.input->setEnabled(false); },
                    "UI input is off"},
        BlockedCase{"InputDestroyed",
                    [](ButtonTest& t) {
                      t.world.destroy(t.inputObject);
                      // The destruction requested above is carried out by this step, so the input
                      // is gone before the click.
                      t.world.step(0.1f);
                    },
                    "UI input is off"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, UiInputComesBackWithItsObject) {
  inputObject->setActive(false);
  // Asked without naming an input object; the answer must follow the active state of the one in
  // the world.
  EXPECT_FALSE(eng::UiInput::acceptsInput());
  inputObject->setActive(true);
  EXPECT_TRUE(eng::UiInput::acceptsInput());
  button->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"listener"}));
}

}  // namespace
