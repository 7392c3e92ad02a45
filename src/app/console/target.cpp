/*
 * Follows an address one step at a time, from a root (an object path, an instance of a class or a
 * static member) through fields, elements and components, to a node in the world. A Walker keeps
 * the current node and replaces it at each step. Values become Places, which hold what was read
 * plus a function to write it back; nested Places chain these functions outwards to the field or
 * static that owns the whole. A step that cannot be followed throws an error saying how far the
 * address got and, where it can, what was there instead.
 */
#include "app/console/target.h"

#include <fmt/format.h>

#include "app/console/console_error.h"
#include "app/console/object_fields.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/scenes.h"

namespace app {

namespace {

using eng::Component;
using eng::GameObject;
using eng::Value;

std::string componentNames(const GameObject& object) {
  std::string names;
  for (const auto& c : object.components())
    names += (names.empty() ? "" : ", ") + c->classInfo().name;
  return names.empty() ? "none" : names;
}

// `name` turns an item into its text, so the same joining serves objects, components and field
// descriptors; an empty list reads \"none\".
template <typename List, typename Name>
std::string joinNames(const List& list, Name name) {
  std::string names;
  for (const auto& item : list) names += (names.empty() ? "" : ", ") + name(item);
  return names.empty() ? "none" : names;
}

// Explains why a path names no object: the first segment that is missing, and what is there.
[[noreturn]] void noObjectAt(eng::World& world, std::string_view path) {
  // Drops the leading slash, so the path must not be empty. For `/Yard/Gate/Lock` with no Gate,
  // the loop finds `/Yard`, fails on `/Yard/Gate`, and reports that /Yard has no child 'Gate'
  // along with the children it does have.
  std::string_view rest = path.substr(1);
  const GameObject* parent = nullptr;
  std::string reached;
  while (true) {
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    // Looks up the growing path from the root each time, so a segment is judged by the same lookup
    // that failed for the whole path.
    const GameObject* next = world.findByPath(reached + "/" + std::string(name));
    if (!next) {
      if (!parent) {
        auto roots = world.sceneRoots();
        // Kept roots are held apart from the scene roots, so both go into the list of names the
        // user could have meant.
        roots.insert(roots.end(), world.keptRoots().begin(), world.keptRoots().end());
        throw ConsoleError(
            fmt::format("no object at path '{}': there is no root object '{}' "
                        "(roots: {}); `tree` lists the objects",
                        path, name, joinNames(roots, [](auto* o) { return o->name(); })));
      }
      throw ConsoleError(fmt::format(
          "no object at path '{}': {} has no child '{}' (children: {}); `tree {}` lists them", path,
          reached, name,
          joinNames(parent->transform().children(), [](auto* o) { return o->name(); }), reached));
    }
    reached += "/" + std::string(name);
    parent = next;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  // Reached only if each prefix, the full path included, was found this time; the function must
  // not return, so it still throws.
  throw ConsoleError(fmt::format("no object at path '{}'", path));
}

// The value is read now, while the write may come later. The component is therefore held through a
// Ref and tested again before writing, and the bounds are checked before the field is touched. The
// field descriptor is captured by reference and has to outlive the Place.
Place fieldPlace(Component& component, const eng::FieldInfo& field) {
  eng::Ref<Component> owner(&component);
  return Place{field.type, field.get(&component), [owner, &field](const Value& v) {
                 Component* c = owner.get();
                 if (!c) throw ConsoleError("the component was destroyed before the value was set");
                 if (std::string problem = field.boundsProblem(v); !problem.empty())
                   throw eng::ValueError(problem);
                 field.set(c, v);
               }};
}

// Carries one address to its node. It keeps references to the world and the address, so both must
// outlive it, and run() moves the result out, so a walker serves for one run.
class Walker {
 public:
  Walker(eng::World& world, const Address& address) : world_(world), a_(address) {}

  Target run() {
    target_.text = a_.text;
    size_t first = root();
    for (size_t i = first; i < a_.steps.size(); ++i) follow(i);
    return std::move(target_);
  }

 private:
  std::string_view before(size_t step) const { return a_.prefix(step); }

  // Names the part of the target that could not be followed, unless that is all of it.
  [[noreturn]] void fail(size_t step, const std::string& message) const {
    // The prefix includes the failing step. When it equals the whole address, repeating it would
    // add nothing, so the shorter message is used.
    const std::string_view reached = before(step + 1);
    throw ConsoleError(reached == a_.text ? fmt::format("bad target '{}': {}", a_.text, message)
                                          : fmt::format("bad target '{}': at '{}': {}", a_.text,
                                                        reached, message));
  }

  // Sets the root node; returns the index of the first step still to follow.
  size_t root() {
    switch (a_.root) {
      case Address::Root::Path: {
        GameObject* o = world_.findByPath(a_.name);
        if (!o) noObjectAt(world_, a_.name);
        target_.node = o;
        return 0;
      }
      case Address::Root::Instance: {
        const eng::ClassInfo& type = classNamed(a_.name);
        auto found = instancesOf(world_, type);
        const std::string scene = world_.scenes().activeScene().empty()
                                      ? std::string("no scene is loaded")
                                      : fmt::format("scene '{}'", world_.scenes().activeScene());
        if (found.empty())
          throw ConsoleError(
              fmt::format("bad target '{}': there is no {} in the loaded scenes "
                          "({}), active or not",
                          a_.text, a_.name, scene));
        // Instance 0 means no number was given, which is accepted only when there is a single
        // match. Written numbers count from 1, so @Door#2 takes found[1].
        if (a_.instance == 0 && found.size() > 1)
          throw ConsoleError(fmt::format(
              "bad target '{}': there are {} instances of {} ({}); pick one with @{}#1 to @{}#{}",
              a_.text, found.size(), a_.name,
              joinNames(found, [](Component* c) { return c->gameObject().path(); }), a_.name,
              a_.name, found.size()));
        if (a_.instance > static_cast<int>(found.size()))
          throw ConsoleError(fmt::format("bad target '{}': there {} only {} instance{} of {}",
                                         a_.text, found.size() == 1 ? "is" : "are", found.size(),
                                         found.size() == 1 ? "" : "s", a_.name));
        target_.node = found[a_.instance == 0 ? 0 : a_.instance - 1];
        return 0;
      }
      case Address::Root::Static: {
        const eng::ClassInfo* type = eng::Registry::instance().find(a_.name);
        if (!type)
          throw ConsoleError(fmt::format(
              "bad target '{}': '{}' is not a class; a target starts with /Path/To/Object, @Type, "
              "or the name of a class with static members",
              a_.text, a_.name));
        if (a_.steps.empty() || a_.steps[0].kind != Step::Kind::Field)
          throw ConsoleError(fmt::format(
              "bad target '{}': name a static member of {}, like {}.{} (members: {})", a_.text,
              a_.name, a_.name, type->statics.empty() ? "Member" : type->statics[0].name,
              joinNames(type->statics, [](const auto& s) { return s.name; })));
        const eng::StaticFieldInfo* s = type->findStatic(a_.steps[0].name);
        // If the name belongs to an instance field instead, the message adds the @Type form that
        // would reach it.
        if (!s)
          fail(0, fmt::format("{} has no static member '{}' (members: {}){}", a_.name,
                              a_.steps[0].name,
                              joinNames(type->statics, [](const auto& m) { return m.name; }),
                              type->findField(a_.steps[0].name)
                                  ? fmt::format("; for the field of an instance write @{}.{}",
                                                a_.name, a_.steps[0].name)
                                  : ""));
        // A static has no owner that could be destroyed, so its own setter serves directly as the
        // write function.
        target_.node = Place{s->type, s->get(), s->set};
        return 1;
      }
    }
    return 0;
  }

  void follow(size_t i) {
    const Step& step = a_.steps[i];
    // An event list ends an address: no field, index or component can be taken from it.
    if (auto* event = std::get_if<eng::EventList*>(&target_.node); event && *event)
      fail(i, fmt::format("'{}' is an event list; it has no {}", before(i), describe(step)));
    switch (step.kind) {
      case Step::Kind::Field:
        field(i);
        break;
      case Step::Kind::Index:
        index(i);
        break;
      case Step::Kind::Component:
        component(i);
        break;
    }
  }

  static std::string describe(const Step& step) {
    switch (step.kind) {
      case Step::Kind::Field:
        return fmt::format("field '{}'", step.name);
      case Step::Kind::Index:
        return fmt::format("element [{}]", step.index);
      case Step::Kind::Component:
        return fmt::format("component {}", step.name);
    }
    return {};
  }

  // A reference value becomes the object or component it refers to.
  void dereference(size_t i) {
    Place* place = std::get_if<Place>(&target_.node);
    if (!place) return;
    const Value& v = place->value;
    // An empty value is treated like a reference to nothing, and both end in the error below. Any
    // other value is left as it is for the caller to handle.
    if (v.is<eng::Ref<GameObject>>() || v.is<eng::Ref<Component>>() || v.empty()) {
      GameObject* o = v.is<eng::Ref<GameObject>>() ? v.as<eng::Ref<GameObject>>().get() : nullptr;
      Component* c = v.is<eng::Ref<Component>>() ? v.as<eng::Ref<Component>>().get() : nullptr;
      if (!o && !c)
        fail(i, fmt::format("'{}' is none (an empty reference), so it has no {}", before(i),
                            describe(a_.steps[i])));
      // The assignment destroys the Place that `v` refers into, which is why the pointers were
      // taken out of it first.
      if (o)
        target_.node = o;
      else
        target_.node = c;
    }
  }

  // On an object, transform names win over component fields; on a named component, its declared
  // fields win, then enabled, then its object's transform. So where a Lift declares `scale`,
  // `/Door.scale` is the transform's and `/Door:Lift.scale` is the Lift's. References are followed
  // first, so a field holding one can be stepped through.
  void field(size_t i) {
    const std::string& name = a_.steps[i].name;
    dereference(i);
    if (auto* o = std::get_if<GameObject*>(&target_.node)) {
      if (auto place = transformField(**o, name)) {
        target_.node = std::move(*place);
        return;
      }
      std::vector<Component*> having;
      // Each component answers to `enabled`, so on an object with two or more of them
      // `/Door.enabled` is ambiguous and the component must be named.
      for (const auto& c : (*o)->components())
        if (c->classInfo().findField(name) || componentFlag(*c, name)) having.push_back(c.get());
      if (having.empty())
        fail(i, fmt::format("{} has no component with a field '{}' (components: {}); the "
                            "object's own fields are {}",
                            (*o)->path(), name, componentNames(**o), transformFieldNames()));
      if (having.size() > 1)
        fail(i, fmt::format("several components of {} have a field '{}' ({}); name one, like "
                            "{}:{}.{}",
                            (*o)->path(), name,
                            joinNames(having, [](Component* c) { return c->classInfo().name; }),
                            (*o)->path(), having[0]->classInfo().name, name));
      // With one candidate left, the component becomes the node and the block below finds the
      // field in it, as if it had been named in the address.
      target_.node = having[0];
    }
    if (auto* c = std::get_if<Component*>(&target_.node)) {
      const eng::ClassInfo& type = (*c)->classInfo();
      const eng::FieldInfo* f = type.findField(name);
      // An operation's name gets its own message, because listing the fields would not tell the
      // user that `call` is what reaches it.
      if (!f && type.findMethod(name))
        fail(i, fmt::format("'{}' is an operation of {}, not a field; use `call {}`", name,
                            type.name, before(i + 1)));
      if (!f) {
        std::optional<Place> place = componentFlag(**c, name);
        if (!place) place = transformField((*c)->gameObject(), name);
        if (place) {
          target_.node = std::move(*place);
          return;
        }
        std::string names;
        // Goes up through the base classes, so that inherited fields are listed too.
        for (const eng::ClassInfo* t = &type; t; t = t->base)
          for (const auto& candidate : t->fields)
            names += (names.empty() ? "" : ", ") + candidate.name;
        fail(i,
             fmt::format("{} has no field '{}' (fields: {}; every component also has enabled, "
                         "and its object's {})",
                         type.name, name, names.empty() ? "none" : names, transformFieldNames()));
      }
      // An event list is kept as a pointer to the live list inside the component, not as a Place
      // with a value to write back.
      if (f->type.kind == eng::TypeDesc::Kind::EventList)
        target_.node = f->eventList(*c);
      else
        target_.node = fieldPlace(**c, *f);
      return;
    }
    Place& place = std::get<Place>(target_.node);
    if (!place.value.is<eng::Record>())
      fail(i, fmt::format("'{}' ({}) has no fields", before(i), place.type.name()));
    for (const eng::FieldInfo& f : place.type.record->fields) {
      if (f.name != name) continue;
      // Copied because assigning target_.node destroys the Place that `place` refers to, and
      // because the write function needs its own parent for later.
      Place parent = place;
      target_.node = Place{f.type, *parent.value.as<eng::Record>().find(name),
                           [parent, name, &f](const Value& v) {
                             if (std::string problem = f.boundsProblem(v); !problem.empty())
                               throw eng::ValueError(problem);
                             // A record is written back whole: one field is changed in the record
                             // as it was when the target was resolved, and the parent stores the
                             // result. For `/Gun.slots[2].ammo`, the new ammo goes into the
                             // record, the record into element 2, and the array into the
                             // component's field, where that field's bounds check runs last.
                             Value whole = parent.value;
                             *whole.as<eng::Record>().find(name) = v;
                             parent.write(whole);
                           }};
      return;
    }
    fail(i,
         fmt::format("the record has no field '{}' (fields: {})", name,
                     joinNames(place.type.record->fields, [](const auto& f) { return f.name; })));
  }

  // Only arrays can be indexed, and unlike a field or component step this one does not follow
  // references. Indexes count from 0, so three elements allow 0 to 2.
  void index(size_t i) {
    const size_t n = a_.steps[i].index;
    Place* place = std::get_if<Place>(&target_.node);
    if (!place || !place->value.is<eng::Array>())
      fail(i, fmt::format("'{}' is not an array, so it has no element [{}]", before(i), n));
    const eng::Array& items = place->value.as<eng::Array>();
    if (n >= items.size())
      fail(i, fmt::format("index {} is out of range: '{}' has {} element{}", n, before(i),
                          items.size(), items.size() == 1 ? "" : "s"));
    // `items` and `place` both point into the node about to be replaced. The copy keeps the parent
    // for writing, and the element is read before the assignment takes place.
    Place parent = *place;
    target_.node = Place{*parent.type.element, items[n], [parent, n](const Value& v) {
                           Value whole = parent.value;
                           whole.as<eng::Array>()[n] = v;
                           parent.write(whole);
                         }};
  }

  // Accepts an object, a component or a reference to either. From a component it goes by way of
  // the object, so `:Type` after one finds a sibling on the same object.
  void component(size_t i) {
    dereference(i);
    GameObject* o = nullptr;
    if (auto* object = std::get_if<GameObject*>(&target_.node)) o = *object;
    if (auto* c = std::get_if<Component*>(&target_.node)) o = &(*c)->gameObject();
    if (!o)
      fail(i, fmt::format("'{}' ({}) is not an object, so it has no components", before(i),
                          std::get<Place>(target_.node).type.name()));
    const std::string& name = a_.steps[i].name;
    // An unknown class name throws inside classNamed, so the error below means that the class
    // exists but this object has no such component.
    Component* found = o->getComponent(classNamed(name));
    if (!found)
      fail(i, fmt::format("{} has no {} component (components: {})", o->path(), name,
                          componentNames(*o)));
    target_.node = found;
  }

  eng::World& world_;
  const Address& a_;
  Target target_;
};

}  // namespace

// Follows a reference value as well, but returns nullptr for an empty one where the walker would
// throw; callers have to test the result.
eng::GameObject* Target::object() const {
  if (auto* o = std::get_if<GameObject*>(&node)) return *o;
  if (auto* c = std::get_if<Component*>(&node)) return &(*c)->gameObject();
  if (auto* p = std::get_if<Place>(&node)) {
    if (p->value.is<eng::Ref<GameObject>>()) return p->value.as<eng::Ref<GameObject>>().get();
    if (p->value.is<eng::Ref<Component>>())
      if (Component* c = p->value.as<eng::Ref<Component>>().get()) return &c->gameObject();
  }
  return nullptr;
}

const Place* Target::place() const {
  return std::get_if<Place>(&node);
}

// The walker is a temporary, and what it returns holds its own copy of the address text, so the
// address need not outlive the call.
Target resolveTarget(eng::World& world, const Address& address) {
  return Walker(world, address).run();
}

Target resolveTarget(eng::World& world, std::string_view text) {
  return resolveTarget(world, parseAddress(text));
}

// A value that already is a reference is passed on unchanged, even when it refers to nothing, so
// an empty reference can be copied from one field to another.
eng::Value referenceTo(const Target& target) {
  if (auto* o = std::get_if<GameObject*>(&target.node)) return eng::Ref<GameObject>(*o);
  if (auto* c = std::get_if<Component*>(&target.node)) return eng::Ref<Component>(*c);
  if (const Place* p = target.place();
      p && (p->value.is<eng::Ref<GameObject>>() || p->value.is<eng::Ref<Component>>()))
    return p->value;
  throw ConsoleError(fmt::format(
      "'{}' is not an object or a component, so it cannot be a reference", target.text));
}

const eng::ClassInfo& classNamed(std::string_view name) {
  const eng::ClassInfo* type = eng::Registry::instance().find(name);
  if (!type)
    throw ConsoleError(fmt::format(
        "there is no class '{}'; class names are case-sensitive, as in the scene files", name));
  return *type;
}

// The `true` takes in inactive objects. The Walker picks @Type#N by position in this list, so a
// change to its order or filter changes which instance a number means.
std::vector<eng::Component*> instancesOf(eng::World& world, const eng::ClassInfo& type) {
  return world.findObjectsOfType(type, true);
}

}  // namespace app
