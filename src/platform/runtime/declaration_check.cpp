/*
 * Collects the mistakes in a class's declaration as readable messages, without stopping at the
 * first one. declarationErrorsOf compares the class name with the registered classes, then hands
 * its own vector to a Checker, which goes through the fields, descending into records, and then
 * through the operations. Messages therefore come out in that order.
 */
#include "platform/runtime/declaration_check.h"

#include <fmt/format.h>

namespace eng::detail {

namespace {

using K = TypeDesc::Kind;

// The type an array (of arrays) holds, or the type itself.
const TypeDesc& innermost(const TypeDesc& type) {
  return type.kind == K::Array ? innermost(*type.element) : type;
}

// Arrays are judged by what they hold, so an array of ComponentRef counts as a reference and may
// be .optional().
bool isReference(const TypeDesc& type) {
  K kind = innermost(type).kind;
  return kind == K::ObjectRef || kind == K::ComponentRef || kind == K::Template;
}

bool isNumber(const TypeDesc& type) {
  K kind = innermost(type).kind;
  return kind == K::Int || kind == K::Float;
}

class Checker {
 public:
  explicit Checker(std::vector<std::string>& errors) : errors_(errors) {}

  // `where` names the declaration: "Door::bind", or "Door::bind, record of field 'waves'".
  void fields(const std::vector<FieldInfo>& fields, const ClassInfo* base,
              const std::string& where) {
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldInfo& f = fields[i];
      // Only the later copy is reported, and the else keeps it to one naming error even when a
      // base declares the field too.
      if (declaredBefore(fields, i))
        error(where, "declares field '{}' twice; remove one of the two declarations", f.name);
      else if (const ClassInfo* owner = declaringBase(base, f.name))
        error(where,
              "declares field '{}', which its base {} already declares; remove it here (the "
              "base's declaration covers the subclass)",
              f.name, owner->name);
      options(f, where);
      // A record's fields are checked with no base, so they may share names with fields of the
      // class or its bases. `where` grows with each level to show the path to the nested field.
      if (const TypeDesc& inner = innermost(f.type); inner.kind == K::Record)
        this->fields(inner.record->fields, nullptr,
                     fmt::format("{}, record of field '{}'", where, f.name));
    }
  }

  void methods(const ClassInfo& info) {
    const std::string where = info.name + "::bind";
    for (size_t i = 0; i < info.methods.size(); ++i) {
      const std::string& name = info.methods[i].name;
      for (size_t j = 0; j < i; ++j)
        if (info.methods[j].name == name) {
          error(where, "declares operation '{}' twice; remove one of the two declarations", name);
          // Without this break, a third declaration of a name would match both earlier ones and be
          // reported twice.
          break;
        }
    }
  }

 private:
  static bool declaredBefore(const std::vector<FieldInfo>& fields, size_t i) {
    for (size_t j = 0; j < i; ++j)
      if (fields[j].name == fields[i].name) return true;
    return false;
  }
  // Walks from the nearest base upwards, so the message names the closest class that declares the
  // field.
  static const ClassInfo* declaringBase(const ClassInfo* base, const std::string& name) {
    for (const ClassInfo* c = base; c; c = c->base)
      for (const FieldInfo& f : c->fields)
        if (f.name == name) return c;
    return nullptr;
  }

  // The three checks are independent, so one field can produce several messages. When a field that
  // is not a number has both .positive() and .range(), the second message names only .positive().
  void options(const FieldInfo& f, const std::string& where) {
    if (f.optional && !isReference(f.type))
      error(where,
            "declares field '{}' ({}) .optional(), which only references take (a value of "
            "this type cannot be left empty); remove .optional()",
            f.name, withArticle(f.type.name()));
    if ((f.positive || f.range) && !isNumber(f.type))
      error(where, "declares field '{}' ({}) {}, which only numbers take; remove it", f.name,
            withArticle(f.type.name()), f.positive ? ".positive()" : ".range()");
    // Equal bounds pass: .range(2, 2) allows one value, while .range(5, 1) is reported. The
    // negated form also catches a NaN bound, for which every comparison is false.
    if (f.range && !(f.range->min <= f.range->max))
      error(where,
            "declares field '{}' .range({}, {}), which no number fits; give the lower bound "
            "first",
            f.name, f.range->min, f.range->max);
  }

  template <typename... A>
  void error(const std::string& where, fmt::format_string<A...> text, A&&... args) {
    // `where` is joined on after formatting, so braces in it are never read as placeholders.
    errors_.push_back(where + " " + fmt::format(text, std::forward<A>(args)...));
  }

  std::vector<std::string>& errors_;
};

}  // namespace

std::vector<std::string> declarationErrorsOf(const ClassInfo& info,
                                             const std::vector<ClassInfo*>& registered) {
  std::vector<std::string> errors;
  // `info` must not be in `registered` yet, or it would clash with itself. One message is enough,
  // however many classes share the name.
  for (const ClassInfo* other : registered)
    if (other->name == info.name) {
      errors.push_back(fmt::format(
          "two classes register as '{}': scene data and the console name a class without its "
          "namespace, so rename one of them",
          info.name));
      break;
    }
  Checker checker(errors);
  checker.fields(info.fields, info.base, info.name + "::bind");
  checker.methods(info);
  return errors;
}

}  // namespace eng::detail
