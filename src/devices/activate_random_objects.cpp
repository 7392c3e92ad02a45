/*
 * Picks the children by rejection: a number already drawn is thrown away and drawn again until
 * enough distinct ones are found.
 */
#include "devices/activate_random_objects.h"

#include <algorithm>

#include "platform/runtime/world.h"

ENGINE_REGISTER(ActivateRandomObjects)

void ActivateRandomObjects::bind(eng::Binder<ActivateRandomObjects>& b) {
  b.field("AllObjects", &ActivateRandomObjects::AllObjects);
  b.field("totalToActivate", &ActivateRandomObjects::totalToActivate);
  b.field("uniqueRandomList", &ActivateRandomObjects::uniqueRandomList);
  b.field("MyNumber", &ActivateRandomObjects::MyNumber);
}

void ActivateRandomObjects::onFirstFrame() {
  const int children = static_cast<int>(gameObject().childCount());
  // Both lists are bound fields, so whatever they held before is discarded.
  AllObjects.clear();
  uniqueRandomList.clear();
  for (int i = 0; i < children; ++i) {
    eng::GameObject* child = gameObject().child(i);
    child->setActive(false);
    AllObjects.emplace_back(child);
  }
  // Distinct draws: more than there are children would never end.
  const size_t wanted = static_cast<size_t>(std::clamp(totalToActivate, 1, std::max(children, 1)));
  // Without children the clamp still yields 1, so the test for children keeps the loop from
  // running. With five children, a request for 8 gives 5 and a request for 0 gives 1.
  while (children > 0 && uniqueRandomList.size() < wanted) {
    MyNumber = world().randomRange(0, children);
    if (std::find(uniqueRandomList.begin(), uniqueRandomList.end(), MyNumber) ==
        uniqueRandomList.end())
      uniqueRandomList.push_back(MyNumber);
  }
  for (int number : uniqueRandomList) AllObjects[number]->setActive(true);
}
