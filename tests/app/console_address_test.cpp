// Taking console targets apart.
#include <gtest/gtest.h>

#include "app/console/address.h"

namespace app {
namespace {

// Flattens a parsed address into one string, so that a table row can check root, name, instance
// number and step order in a single comparison. "@Door#2.Anim" becomes "instance Door#2 .Anim".
std::string describe(const Address& a) {
  std::string text = (a.root == Address::Root::Path       ? "path "
                      : a.root == Address::Root::Instance ? "instance "
                                                          : "static ") +
                     a.name;
  // Instance 0 means that the target named no number, so nothing is added for it.
  if (a.instance) text += "#" + std::to_string(a.instance);
  // Each step starts with a space and its own sign, which keeps a field, an index and a component
  // apart in the expected text.
  for (const Step& s : a.steps) {
    switch (s.kind) {
      case Step::Kind::Field:
        text += " ." + s.name;
        break;
      case Step::Kind::Index:
        text += " [" + std::to_string(s.index) + "]";
        break;
      case Step::Kind::Component:
        text += " :" + s.name;
        break;
    }
  }
  return text;
}

TEST(ConsoleAddress, RootsAndSteps) {
  const struct {
    const char* text;
    const char* parsed;
  } cases[] = {
      {"/Root/Child", "path /Root/Child"},
      {"/Root/Child:Door.open", "path /Root/Child :Door .open"},
      {"/Level 1.5/Door.open", "path /Level 1.5/Door .open"},  // only the last segment ends at '.'
      {"@WeaponInventory.weaponOrder[6]:WeaponSlot.owned",
       "instance WeaponInventory .weaponOrder [6] :WeaponSlot .owned"},
      {"@Door#2.Anim", "instance Door#2 .Anim"},
      {"StaticVariables.LevelID", "static StaticVariables .LevelID"},
      {"@A.list[0][1]", "instance A .list [0] [1]"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(parseAddress(c.text)), c.parsed) << c.text;
}

TEST(ConsoleAddress, PrefixesQuoteTheTextUpToAStep) {
  // The steps are slots, [1], Slot and owned. prefix(n) keeps the root and the first n of them, so
  // 2 ends after the index.
  const Address a = parseAddress("@Hub.slots[1]:Slot.owned");
  EXPECT_EQ(a.prefix(0), "@Hub");
  EXPECT_EQ(a.prefix(2), "@Hub.slots[1]");
  EXPECT_EQ(a.prefix(4), "@Hub.slots[1]:Slot.owned");
}

}  // namespace
}  // namespace app
