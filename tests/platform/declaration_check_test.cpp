// Mistakes in `bind` that compile are refused when the class registers, each with a line naming
// the class, the field or operation, and the fix. The declarations are built here by hand and
// added to a registry of the test's own, so the program's registry stays clean.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/runtime/component.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Wave {
  int count = 0;
  static void bind(eng::RecordBinder<Wave>& b) { b.field("count", &Wave::count); }
};

// The same record declared twice over.
struct DoubledWave {
  int count = 0;
  static void bind(eng::RecordBinder<DoubledWave>& b) {
    b.field("count", &DoubledWave::count);
    b.field("count", &DoubledWave::count);
  }
};

struct Door {
  float speed = 1;
  std::string label;
  eng::Ref<eng::GameObject> frame;
  std::vector<eng::Ref<eng::GameObject>> hinges;
  std::vector<int> codes;
  Wave wave;
  DoubledWave doubled;
  void Open() {}
};
struct HeavyDoor : Door {
  float weight = 100;
};

// Declarations built outside the program's registry.
class Declarations {
 public:
  template <typename T>
  const eng::ClassInfo& add(const char* name, std::function<void(eng::Binder<T>&)> bind,
                            const eng::ClassInfo* base = nullptr) {
    eng::ClassInfo& info = infos_.emplace_back();
    info.name = name;
    info.base = base;
    eng::Binder<T> binder(info);
    bind(binder);
    registry_.add(&info);
    return info;
  }
  const std::vector<std::string>& errors() const { return registry_.declarationErrors(); }

 private:
  std::deque<eng::ClassInfo> infos_;
  eng::Registry registry_;
};

const auto declareDoor = [](eng::Binder<Door>& b) {
  b.field("speed", &Door::speed).positive();
  b.field("frame", &Door::frame).optional();
};

struct DeclarationCase {
  const char* name;
  std::function<void(Declarations&)> declare;
  const char* error;  // the one line it gives
};

void PrintTo(const DeclarationCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedDeclaration : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(RefusedDeclaration, GivesOneLineNamingClassFieldAndFix) {
  Declarations declarations;
  GetParam().declare(declarations);
  EXPECT_THAT(declarations.errors(), ElementsAre(GetParam().error));
}

const DeclarationCase kRefused[] = {
    {"FieldTwice",
     [](Declarations& d) {
       d.add<Door>("Door", [](eng::Binder<Door>& b) {
         b.field("speed", &Door::speed);
         b.field("label", &Door::label);
         b.field("speed", &Door::speed);
       });
     },
     "Door::bind declares field 'speed' twice; remove one of the two declarations"},
    {"FieldTheBaseDeclares",
     [](Declarations& d) {
       const eng::ClassInfo& door = d.add<Door>("Door", declareDoor);
       d.add<HeavyDoor>(
           "HeavyDoor",
           [](eng::Binder<HeavyDoor>& b) {
             b.field("weight", &HeavyDoor::weight);
             b.field("speed", &HeavyDoor::speed);
           },
           &door);
     },
     "HeavyDoor::bind declares field 'speed', which its base Door already declares; remove it "
     "here (the base's declaration covers the subclass)"},
    {"OptionalNumber",
     [](Declarations& d) {
       d.add<Door>("Door", [](eng::Binder<Door>& b) { b.field("speed", &Door::speed).optional(); });
     },
     "Door::bind declares field 'speed' (a float) .optional(), which only references take (a "
     "value of this type cannot be left empty); remove .optional()"},
    {"PositiveText",
     [](Declarations& d) {
       d.add<Door>("Door", [](eng::Binder<Door>& b) { b.field("label", &Door::label).positive(); });
     },
     "Door::bind declares field 'label' (a string) .positive(), which only numbers take; remove "
     "it"},
    {"RangeOnAReference",
     [](Declarations& d) {
       d.add<Door>("Door",
                   [](eng::Binder<Door>& b) { b.field("frame", &Door::frame).range(0, 1); });
     },
     "Door::bind declares field 'frame' (an object reference) .range(), which only numbers take; "
     "remove it"},
    {"RangeBackwards",
     [](Declarations& d) {
       d.add<Door>("Door",
                   [](eng::Binder<Door>& b) { b.field("codes", &Door::codes).range(9, 0); });
     },
     "Door::bind declares field 'codes' .range(9, 0), which no number fits; give the lower bound "
     "first"},
    {"RecordFieldTwice",
     [](Declarations& d) {
       d.add<Door>("Door", [](eng::Binder<Door>& b) { b.field("doubled", &Door::doubled); });
     },
     "Door::bind, record of field 'doubled' declares field 'count' twice; remove one of the two "
     "declarations"},
    {"OperationTwice",
     [](Declarations& d) {
       d.add<Door>("Door", [](eng::Binder<Door>& b) {
         b.method("Open", &Door::Open);
         b.method("Open", &Door::Open);
       });
     },
     "Door::bind declares operation 'Open' twice; remove one of the two declarations"},
    {"TwoClassesOfOneName",
     [](Declarations& d) {
       d.add<Door>("Door", declareDoor);
       d.add<HeavyDoor>("Door", [](eng::Binder<HeavyDoor>&) {});
     },
     "two classes register as 'Door': scene data and the console name a class without its "
     "namespace, so rename one of them"},
};

INSTANTIATE_TEST_SUITE_P(Declarations, RefusedDeclaration, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Declaration, EveryOptionWhereItAppliesIsAccepted) {
  Declarations d;
  const eng::ClassInfo& door = d.add<Door>("Door", [](eng::Binder<Door>& b) {
    b.field("speed", &Door::speed).positive().range(0, 10);
    b.field("frame", &Door::frame).optional();
    b.field("hinges", &Door::hinges).optional();
    b.field("codes", &Door::codes).range(0, 9999);
    b.field("wave", &Door::wave);
    b.method("Open", &Door::Open);
  });
  d.add<HeavyDoor>(
      "HeavyDoor", [](eng::Binder<HeavyDoor>& b) { b.field("weight", &HeavyDoor::weight); }, &door);
  EXPECT_THAT(d.errors(), IsEmpty());
}

// The program would refuse to start otherwise; this names the mistake in a test run too.
TEST(Declaration, TheProgramsOwnClassesAreDeclaredWithoutMistakes) {
  EXPECT_THAT(eng::Registry::instance().declarationErrors(), IsEmpty());
}

}  // namespace
