/*
 * Creates a description's objects in three passes over the same object order, so an index in the
 * description is also an index into the arrays of built pointers. References inside field values
 * become handles only in the last pass, when the objects and components they point at exist. Both
 * entry points open a World::Construction before calling create and hold it until their own last
 * changes are made, so the creation callbacks see those changes too.
 */
#include "platform/scene/scene_build.h"

#include <fmt/format.h>

#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/log.h"

namespace eng::scene {

namespace {

// The built objects and components, parallel to the description's objects and components.
struct Built {
  // Refers into the description, which therefore has to outlive this struct.
  const SceneTables& tables;
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  // Objects with 2, 0 and 3 components give 0, 2, 2; component 1 of object 2 is then components[2
  // + 1].
  std::vector<uint32_t> firstComponent;  // per object, its first in `components`
  Component* component(int object, int index) const {
    return components[firstComponent[object] + index];
  }
};

// Recurses through arrays and records, so a reference at any depth is replaced by the built object
// or component. The indices are used unchecked: they must come from the same description that
// `built` was made from.
Value resolve(const PreparedValue& value, const Built& built) {
  switch (value.kind) {
    case PreparedValue::Kind::Plain:
      return value.plain;
    case PreparedValue::Kind::Object:
      return Ref<GameObject>(built.objects[value.object]);
    case PreparedValue::Kind::Component:
      return Ref<Component>(built.component(value.object, value.component));
    case PreparedValue::Kind::Array: {
      Array array;
      array.reserve(value.items.count);
      for (const PreparedValue& item : built.tables.valuesIn(value.items))
        array.push_back(resolve(item, built));
      return array;
    }
    case PreparedValue::Kind::Record: {
      Record record;
      record.fields.reserve(value.items.count);
      // Items of a record need `name` set, since it is dereferenced here; array elements leave it
      // null.
      for (const PreparedValue& item : built.tables.valuesIn(value.items))
        record.fields.push_back({*item.name, resolve(item, built)});
      return record;
    }
  }
  return {};
}

// An event list is filled in place, entry by entry, while other fields are assigned as one value.
// Throws when an entry is refused, and create catches that for each field.
void setField(Component& component, const PreparedField& field, const Built& built) {
  const FieldInfo& info = *field.info;
  if (info.type.kind != TypeDesc::Kind::EventList) {
    // A plain value goes to the setter straight from the description, without the copy that
    // resolve would return.
    if (field.value.kind == PreparedValue::Kind::Plain)
      info.set(&component, field.value.plain);
    else
      info.set(&component, resolve(field.value, built));
    return;
  }
  EventList& list = *info.eventList(&component);
  for (const PreparedEntry& e : built.tables.entriesOf(field)) {
    EventList::Entry entry;
    if (e.component < 0)
      entry.targetObject = built.objects[e.object];
    else
      entry.targetComponent = built.component(e.object, e.component);
    entry.operation = e.operation;
    for (const PreparedValue& argument : built.tables.valuesIn(e.arguments))
      entry.arguments.push_back(resolve(argument, built));
    std::string error;
    // The exception ends this field only: entries added before the refused one stay in the list
    // and later ones are not tried.
    if (!list.addEntry(std::move(entry), &error)) throw ValueError(error);
  }
}

// Objects, then components, then fields; the caller holds the Construction.
Built create(World& world, const SceneDesc& desc, GameObject* rootParent) {
  const SceneTables& tables = desc.tables;
  Built built{tables, {}, {}, {}};
  built.objects.reserve(desc.objects.size());
  built.firstComponent.reserve(desc.objects.size());
  built.components.reserve(tables.components.size());
  for (const ObjectDesc& d : desc.objects) {
    // Parents come before their children in the description, so built.objects[d.parent] is already
    // filled. `rootParent` applies to roots alone.
    GameObject* o = world.createObject(d.name, d.parent < 0 ? rootParent : built.objects[d.parent]);
    o->setTag(d.tag);
    o->setLayer(d.layer);
    Transform& t = o->transform();
    t.localPosition = d.position;
    t.localRotation = d.rotation;
    t.localScale = d.scale;
    o->setActive(d.active);
    built.objects.push_back(o);
  }
  // Recording the size before an object's components are added makes it the index of the first
  // one, and gives an object without components a valid entry too.
  for (size_t i = 0; i < desc.objects.size(); ++i) {
    built.firstComponent.push_back(static_cast<uint32_t>(built.components.size()));
    const std::span<const ComponentDesc> components = tables.componentsOf(desc.objects[i]);
    built.objects[i]->reserveComponents(components.size());
    for (const ComponentDesc& d : components) {
      Component* c = built.objects[i]->addComponent(*d.type);
      c->setEnabled(d.enabled);
      built.components.push_back(c);
    }
  }
  // Fields wait for a pass of their own because a value may refer to a component of a later
  // object.
  for (size_t i = 0; i < desc.objects.size(); ++i) {
    const std::span<const ComponentDesc> components = tables.componentsOf(desc.objects[i]);
    for (size_t j = 0; j < components.size(); ++j) {
      // The try block surrounds a single field, so one failure is logged against its object and
      // the remaining fields are still set.
      for (const PreparedField& field : tables.fieldsOf(components[j])) {
        // Validation converted every value already; a failure here is a loader fault.
        try {
          setField(*built.component(static_cast<int>(i), static_cast<int>(j)), field, built);
        } catch (const std::exception& e) {
          Log::error(fmt::format("{}.{} could not be set: {}", components[j].type->name,
                                 field.info->name, e.what()),
                     built.objects[i]);
        }
      }
    }
  }
  return built;
}

}  // namespace

void buildScene(World& world, const SceneDesc& desc) {
  // Declared first so that it is destroyed last, after the kept roots have been handed to the
  // world.
  World::Construction hold(world);
  Built built = create(world, desc, nullptr);
  std::vector<GameObject*> kept;
  for (size_t i = 0; i < desc.objects.size(); ++i)
    if (desc.objects[i].keepAcrossLoads) kept.push_back(built.objects[i]);
  world.keepAcrossLoads(kept);
}

// Needs at least one object in the description, because front() is undefined on an empty list;
// SceneLibrary::instantiate refuses such templates beforehand.
GameObject* buildInstance(World& world, const SceneDesc& desc, GameObject* parent,
                          const glm::vec3& position, const glm::quat& rotation) {
  World::Construction hold(world);
  GameObject* root = create(world, desc, parent).objects.front();
  // Replaces the position and rotation that create took from the description; the root's scale
  // stays as described.
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  return root;
}

}  // namespace eng::scene
