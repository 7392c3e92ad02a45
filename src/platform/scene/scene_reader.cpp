/*
 * Walks a scene or template file into a flat object tree, expanding includes in place and copying
 * prepared templates, and collects errors instead of stopping at the first. The walk fills the
 * tree and the component table and queues components; finish() then indexes the tree, reads the
 * queued fields and moves everything out, so a reader is used up by one read. chain_ holds the
 * files now open, for the cycle and nesting checks. Queued components point into parsed documents
 * and file names, so both live in deques, whose elements stay put while they grow.
 */
#include "platform/scene/scene_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <tuple>
#include <utility>

#include "platform/scene/field_reader.h"
#include "platform/scene/json_values.h"
#include "platform/scene/name_suggestions.h"
#include "platform/scene/scene_limits.h"

namespace eng::scene {

namespace {

const std::vector<std::string_view> kObjectKeys = {
    "name",     "tag",   "layer",           "active",     "position",
    "rotation", "scale", "keepAcrossLoads", "components", "children"};
const std::vector<std::string_view> kPlacementKeys = {
    "template", "name", "position", "rotation", "scale", "active", "keepAcrossLoads"};

std::string keyList(const std::vector<std::string_view>& keys) {
  return listNames(keys, SIZE_MAX);
}

// Into a string of the file's size: a stream buffer would grow by doubling and copy the text
// again, which for a large scene means touching fresh memory several times its size.
std::string readText(const std::filesystem::path& path) {
  // Opened at its end so that tellg() gives the size. A file that cannot be opened gives -1 and
  // reads as empty text, just like an empty file.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string text;
  const std::streamoff size = in.tellg();
  if (size <= 0) return text;
  text.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Fewer bytes may arrive than were asked for, say when the file has shrunk meanwhile; cutting to
  // gcount() drops the zero padding.
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// Appends `from`, its ranges moved by `offset`, to `to`; returns where it starts.
template <typename T, typename Shift>
uint32_t appendShifted(std::vector<T>& to, const std::vector<T>& from, Shift shift) {
  // The old size is both the result and the first index to shift. Appending 3 elements to a table
  // of 10 returns 10 and shifts elements 10 to 12, leaving the earlier ones alone.
  const auto first = static_cast<uint32_t>(to.size());
  to.insert(to.end(), from.begin(), from.end());
  for (size_t i = first; i < to.size(); ++i) shift(to[i]);
  return first;
}

// A path inside the scenes directory: relative, without "..".
bool staysInside(const std::filesystem::path& path) {
  // The root name is tested as well because on Windows "C:x.json" has a drive but is not absolute.
  if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
  // Compared part by part: "a..b/x.json" passes, while "a/../b.json" is refused although it would
  // end up inside the directory.
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

}  // namespace

// chain_ is declared before outerFiles_ and so is initialised first; outerFiles_ then counts the
// files already moved into it. Swapping the declarations would break that.
SceneReader::SceneReader(std::filesystem::path directory, TemplateSource templates,
                         std::vector<std::string> outer)
    : directory_(std::move(directory)),
      templates_(std::move(templates)),
      chain_(std::move(outer)),
      outerFiles_(static_cast<int>(chain_.size())) {}

// The scene's own file joins chain_ before it is read, so that an include leading back to it is
// found as a cycle. Its objects get parent -1, which makes them roots.
SceneDesc SceneReader::readScene(std::string_view name) {
  kind_ = Kind::Scene;
  const std::string& file = fileNames_.emplace_back(std::string(name) + ".json");
  bool missing = false;
  chain_.push_back(file);
  // load() has already reported invalid JSON, so a null document needs a message here only when
  // the file is missing.
  if (const json::Value* document = load(file, missing)) {
    readObjectList(*document, file, -1);
  } else if (missing) {
    error(file, {}, {},
          fmt::format("there is no scene '{}': no file {} in {}", name, file, directory_.string()));
  }
  return finish();
}

// A template file is one object entry without an "objects" list. Reading it with parent -1 makes
// it the single root at index 0, which placeTemplate() and splice() rely on.
SceneDesc SceneReader::readTemplate(std::string_view name) {
  kind_ = Kind::Template;
  const std::string& file = fileNames_.emplace_back(fmt::format("templates/{}.json", name));
  chain_.push_back(file);
  bool missing = false;
  if (const json::Value* document = load(file, missing)) {
    readEntry(*document, file, -1);
  } else if (missing) {
    error(file, {}, {},
          fmt::format("there is no template '{}': no file {} in {}", name, file,
                      directory_.string()));
  }
  return finish();
}

// For problems outside a component's fields: the two blanks are the component type and the key,
// which readComponentType() fills in for a bad "enabled".
void SceneReader::error(std::string_view file, json::Position position, std::string_view objectPath,
                        std::string message) {
  errors_.push_back(SceneError{std::string(file),
                               position.line,
                               position.column,
                               std::string(objectPath),
                               {},
                               {},
                               std::move(message)});
}

// One stamp per path, the first one taken, in the order the files were met. Callers record before
// they test for existence, so files that were looked for and not found are listed too.
void SceneReader::record(const FileStamp& stamp) {
  if (stamped_.insert(stamp.path.string()).second) stamps_.push_back(stamp);
}

// The outcome is kept per file name, failures included. A second include of a broken file gets
// nullptr without a second JSON error, while a missing file sets `missing` again so that each
// place naming it can report it.
const json::Value* SceneReader::load(const std::string& file, bool& missing) {
  auto [it, first] = loaded_.try_emplace(file);
  Loaded& loaded = it->second;
  if (first) {
    // Stamped before the text is read: if the file changes in between, the stamp is the older one
    // and does not vouch for text that was never read.
    FileStamp stamp = FileStamp::of(directory_ / file);
    record(stamp);
    loaded.missing = !stamp.exists;
    if (!loaded.missing) {
      std::string text = readText(stamp.path);
      auto parsed = json::parse(text);
      // A good document is moved into documents_ before its root's address is taken, so the
      // pointer outlives this call and the loading of further files.
      if (auto* failure = std::get_if<json::ParseError>(&parsed))
        error(file, failure->position, {}, "invalid JSON: " + failure->message);
      else
        loaded.document =
            &documents_.emplace_back(std::get<json::Document>(std::move(parsed))).root();
    }
  }
  missing = loaded.missing;
  return loaded.document;
}

// The size of chain_ is the level `next` would stand on, since the file being prepared is not
// counted itself. With one file open, a template that has 2 levels inside it reaches 1 + 2 = 3.
bool SceneReader::withinNesting(const std::string& file, json::Position position,
                                const std::string& here, const std::string& what,
                                const std::string& next, int below) {
  const int levels = static_cast<int>(chain_.size()) + below;
  if (levels <= kMaxNesting) {
    // Kept relative to this read's own file, without the outer ones, so that a later placement
    // under another chain can pass it as `below`. With 3 outer files and 4 levels it is 1.
    nesting_ = std::max(nesting_, levels - outerFiles_);
    return true;
  }
  std::vector<std::string> chain = chain_;
  chain.push_back(next);
  error(file, position, here,
        fmt::format("{} nests includes and template placements {} levels deep ({}{}); they may "
                    "nest at most {} levels, so place the deeper parts directly",
                    what, levels, chainText(chain),
                    below > 0 ? fmt::format(", then {} more inside it", below) : "", kMaxNesting));
  // Under a shorter chain the same file may be fine.
  if (outerFiles_ > 0) tooDeepWhereRead_ = true;
  return false;
}

// Must be asked before the objects are added. A tree of 99,990 objects takes 10 more and refuses
// 11.
bool SceneReader::withinObjectLimit(size_t adding, const std::string& file, json::Position position,
                                    const std::string& here, const std::string& what,
                                    const std::string* placed) {
  if (static_cast<size_t>(tree_.size()) + adding <= kMaxSceneObjects) return true;
  std::vector<std::string> chain = chain_;
  if (placed) chain.push_back(*placed);
  error(file, position, here,
        fmt::format("{} makes the {} hold more than {} objects, counting every copy that "
                    "includes and template placements make ({}); place fewer copies, or split it "
                    "into several scenes",
                    what, kind_ == Kind::Scene ? "scene" : "template", kMaxSceneObjects,
                    chainText(chain)));
  // From here readEntry() returns at once, so the limit is reported a single time, and finish()
  // leaves the partial tree out of the result.
  stopped_ = true;
  return false;
}

// A name with a slash or backslash counts as absent, so subfolders of templates are not searched.
// The stamp is recorded even when there is no such file.
bool SceneReader::templateExists(std::string_view name) {
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) return false;
  FileStamp stamp = FileStamp::of(directory_ / "templates" / (std::string(name) + ".json"));
  record(stamp);
  return stamp.exists;
}

// Used for suggestions in an error message. The error_code overload turns a folder that cannot be
// opened into an empty list instead of an exception.
std::vector<std::string> SceneReader::templateNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory_ / "templates", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the message the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Serves the scene file and its includes alike: the listed objects are hung below `parent`, so an
// include among an object's children adds children to that object.
void SceneReader::readObjectList(const json::Value& document, const std::string& file, int parent) {
  if (!document.isObject()) {
    error(file, document.position(), parentPath(parent),
          fmt::format("expected a scene file {{\"objects\": [...]}}, got {}", describe(document)));
    return;
  }
  const json::Value* objects = nullptr;
  for (const json::Value::Member& m : document.members()) {
    if (m.key == "objects") {
      objects = &m.value;
    } else {
      // Reported without giving up, so the objects of the file are still read and checked.
      error(file, m.keyPosition, {},
            fmt::format("unknown key '{}' at the top of a scene file; it takes only \"objects\"",
                        m.key));
    }
  }
  if (!objects) {
    error(file, document.position(), {},
          "the file has no \"objects\" list; write {\"objects\": [ ... ]}");
  } else if (!objects->isArray()) {
    error(file, objects->position(), {},
          fmt::format("expected \"objects\" to be an array of object entries, got {}",
                      describe(*objects)));
  } else {
    for (const json::Value& entry : objects->items()) readEntry(entry, file, parent);
  }
}

// The walk recurses through here, which makes it the one place that has to test stopped_.
// "include" is looked for first: an entry with both "include" and "template" is read as an
// include, and "template" is then reported as an unknown key.
void SceneReader::readEntry(const json::Value& entry, const std::string& file, int parent) {
  if (stopped_) return;
  if (!entry.isObject()) {
    error(file, entry.position(), parentPath(parent),
          fmt::format("expected an object entry {{\"name\": ...}}, an include or a template "
                      "placement, got {}",
                      describe(entry)));
  } else if (entry.find("include")) {
    readInclude(entry, file, parent);
  } else if (entry.find("template")) {
    placeTemplate(entry, file, parent);
  } else {
    readObject(entry, file, parent);
  }
}

// After an error a placeholder name is returned, so the object still gets a path and the rest of
// its entry is checked in the same read.
std::string SceneReader::readName(const json::Value& value, const std::string& file, int parent) {
  std::string_view problem;
  if (!value.isString())
    problem = "expected the name as a string";
  else if (value.asString().empty())
    problem = "the name is empty; give the object a name";
  else if (value.asString().find_first_of("/:") != std::string::npos)
    problem = "names cannot contain '/' or ':', which separate the parts of reference paths";
  if (problem.empty()) return std::string(value.asString());
  error(file, value.position(), parentPath(parent),
        value.isString() ? std::string(problem)
                         : fmt::format("{}, got {}", problem, describe(value)));
  return "(unnamed)";
}

// A bad value is reported here and still returns true; false is left for keys the caller must
// judge. The object keeps what it had under a bad value, which for a placement is the value from
// the template's root.
bool SceneReader::readSharedKey(const json::Value::Member& m, const std::string& file, int parent,
                                const std::string& path, ObjectDesc& object) {
  std::string problem;
  const json::Value& v = m.value;
  if (m.key == "name") {
    return true;  // read first, for the path
  } else if (m.key == "active") {
    if (v.isBool())
      object.active = v.asBool();
    else
      problem = fmt::format("expected \"active\" to be true or false, got {}", describe(v));
  } else if (m.key == "position" || m.key == "scale") {
    // Read into a temporary, so that a list that fails partway cannot leave the object with half
    // of a new vector.
    glm::vec3 vec;
    problem = readFloats(v, 3, &vec.x);
    if (problem.empty()) (m.key == "position" ? object.position : object.scale) = vec;
  } else if (m.key == "rotation") {
    problem = readRotation(v, object.rotation);
  } else if (m.key == "keepAcrossLoads") {
    // The checks after the type look at where the object stands and not at the value, so even
    // false is refused in a template or below the top level.
    if (!v.isBool())
      problem =
          fmt::format("expected \"keepAcrossLoads\" to be true or false, got {}", describe(v));
    else if (kind_ == Kind::Template)
      problem = "keepAcrossLoads applies to scene roots; set it where the template is placed";
    else if (parent >= 0)
      problem = "keepAcrossLoads applies to scene roots only; move the object to the top level";
    else
      object.keepAcrossLoads = v.asBool();
  } else {
    return false;
  }
  if (!problem.empty()) error(file, v.position(), path, std::move(problem));
  return true;
}

// Finds the name first, because messages about the other keys need the path. The object then
// enters the tree before its components and children, which refer to it by index.
void SceneReader::readObject(const json::Value& entry, const std::string& file, int parent) {
  ObjectDesc object;
  object.parent = parent;
  if (const json::Value* name = entry.find("name")) {
    object.name = readName(*name, file, parent);
  } else {
    error(file, entry.position(), parentPath(parent),
          "the object entry has no \"name\"; every object needs one");
    object.name = "(unnamed)";
  }
  const std::string path = tree_.childPath(parent, object.name);
  // Only remembered during the loop and read after it, so the order of the keys in the file does
  // not matter.
  const json::Value* components = nullptr;
  const json::Value* children = nullptr;
  for (const json::Value::Member& m : entry.members()) {
    if (readSharedKey(m, file, parent, path, object)) continue;
    const json::Value& v = m.value;
    if (m.key == "tag") {
      if (v.isString())
        object.tag = v.asString();
      else
        error(file, v.position(), path,
              fmt::format("expected the tag as a string, got {}", describe(v)));
    } else if (m.key == "layer") {
      if (!v.isInteger())
        error(file, v.position(), path,
              fmt::format("expected the layer as a whole number 0..31, got {}", describe(v)));
      else if (v.asInteger() < 0 || v.asInteger() > 31)
        error(file, v.position(), path,
              fmt::format("layer {} is outside 0..31; layers are numbered 0 to 31", v.asInteger()));
      else
        object.layer = static_cast<int>(v.asInteger());
    } else if (m.key == "components" || m.key == "children") {
      if (v.isArray())
        (m.key == "components" ? components : children) = &v;
      else
        error(file, v.position(), path,
              fmt::format("expected \"{}\" to be an array, got {}", m.key, describe(v)));
    } else {
      error(file, m.keyPosition, path,
            fmt::format("unknown key '{}' in an object entry{}", m.key,
                        suggestion(m.key, kObjectKeys, "object entries take")));
    }
  }
  // Asked after the keys are checked, so their errors are reported even for the object that hits
  // the limit; its components and children are skipped.
  if (!withinObjectLimit(1, file, entry.position(), path, "this object", nullptr)) return;
  // The run of components starts at the table's present end; readComponentType() raises its count.
  object.components.first = static_cast<uint32_t>(tables_.components.size());
  int index = tree_.add(std::move(object));
  // Components come before children: a child appends its own components to the same table and
  // would otherwise split this object's run.
  if (components)
    for (const json::Value& c : components->items()) readComponentType(c, file, index);
  if (children)
    for (const json::Value& child : children->items()) readEntry(child, file, index);
}

// Settles the type and "enabled" now and leaves the other keys to finish(). A component whose type
// is in error still takes a slot in the table, with no type, but is not queued, so its fields are
// not checked.
void SceneReader::readComponentType(const json::Value& entry, const std::string& file, int object) {
  // A view into the tree's path text. It holds because no object is added to the tree during this
  // call.
  const std::string_view path = tree_.path(object);
  if (!entry.isObject()) {
    error(file, entry.position(), path,
          fmt::format("expected a component {{\"type\": \"ClassName\", ...}}, got {}",
                      describe(entry)));
    return;
  }
  ComponentDesc component;
  const json::Value* type = entry.find("type");
  if (!type) {
    error(file, entry.position(), path,
          "the component has no \"type\"; name its class, like \"type\": \"Health\"");
  } else if (!type->isString()) {
    error(file, type->position(), path,
          fmt::format("expected the component type as a class name, got {}", describe(*type)));
  } else if (const ClassInfo* info = Registry::instance().find(type->asString()); !info) {
    // Suggestions are drawn from classes that can be created, so a typo is not answered with a
    // type that would be refused next.
    std::vector<std::string_view> creatable;
    for (const ClassInfo* c : Registry::instance().all())
      if (c->create) creatable.push_back(c->name);
    error(file, type->position(), path,
          fmt::format("there is no component type '{}'{}", type->asString(),
                      suggestion(type->asString(), creatable, "the types are")));
  } else if (!info->create) {
    error(file, type->position(), path,
          fmt::format("{} cannot be added to an object: it is abstract or not a component; use "
                      "one of its subclasses",
                      info->name));
  } else {
    component.type = info;
  }
  if (const json::Value* enabled = entry.find("enabled")) {
    if (enabled->isBool()) {
      component.enabled = enabled->asBool();
    } else {
      errors_.push_back(SceneError{
          file, enabled->position().line, enabled->position().column, std::string(path),
          component.type ? component.type->name : std::string(), "enabled",
          fmt::format("expected \"enabled\" to be true or false, got {}", describe(*enabled))});
    }
  }
  // The object's components are the last ones in the table: they are read right after it.
  ++tree_.object(object).components.count;
  // The queued index is that of the slot filled by the next statement, so this must come before
  // the push. The entry and file name are kept as pointers, good until finish() has read the
  // fields.
  if (component.type)
    pending_.push_back({object, static_cast<int>(tables_.components.size()), &entry, &file});
  tables_.components.push_back(component);
}

// Each failed check returns after its report, and the caller goes on with the next entry.
void SceneReader::readInclude(const json::Value& entry, const std::string& file, int parent) {
  const std::string here = parentPath(parent);
  for (const json::Value::Member& m : entry.members())
    if (m.key != "include")
      error(file, m.keyPosition, here,
            fmt::format("unknown key '{}' in an include entry; it takes only \"include\"", m.key));
  // Not null, since readEntry() comes here only after finding the key.
  const json::Value& value = *entry.find("include");
  if (kind_ == Kind::Template) {
    error(file, value.position(), here,
          "templates cannot include files; place another template with {\"template\": \"Name\"} "
          "instead");
    return;
  }
  if (!value.isString()) {
    error(file, value.position(), here,
          fmt::format("expected the include as a path like \"hud/HUD.json\", got {}",
                      describe(value)));
    return;
  }
  std::filesystem::path relative(value.asString());
  if (!staysInside(relative)) {
    error(file, value.position(), here,
          fmt::format("cannot include '{}': include paths are relative to the scenes directory "
                      "and stay inside it, like \"hud/HUD.json\"",
                      value.asString()));
    return;
  }
  // Normalised so that one file has one name: "hud/./HUD.json" becomes "hud/HUD.json". The cycle
  // check and the cache in load() compare these names as text.
  const std::string& included =
      fileNames_.emplace_back(relative.lexically_normal().generic_string());
  // Only files still open count, so including a file twice side by side is fine. With Level.json,
  // a.json and b.json open, including a.json again reports "a.json -> b.json -> a.json".
  if (auto it = std::find(chain_.begin(), chain_.end(), included); it != chain_.end()) {
    std::string chain;
    for (; it != chain_.end(); ++it) chain += *it + " -> ";
    error(file, value.position(), here,
          fmt::format("include cycle: {}{}; remove one of these includes", chain, included));
    return;
  }
  // Nothing is known yet of what the file includes in turn, hence 0; those entries are checked as
  // they are read, under the longer chain.
  if (!withinNesting(file, value.position(), here, fmt::format("including '{}' here", included),
                     included, 0))
    return;
  bool missing = false;
  const json::Value* document = load(included, missing);
  if (missing)
    error(file, value.position(), here,
          fmt::format("there is no file '{}' to include; include paths are relative to the "
                      "scenes directory, like \"hud/HUD.json\"",
                      included));
  if (!document) return;
  // Pushed just for the reading of this file. Without the pop, the next sibling include would seem
  // nested in it, and a repeat of the same file would look like a cycle.
  chain_.push_back(included);
  readObjectList(*document, included, parent);
  chain_.pop_back();
}

// Gets the prepared template, checks that the whole copy fits, applies the entry's keys to a copy
// of the root and splices the rest in. Nothing is added to the tree until the checks on depth and
// size have passed.
void SceneReader::placeTemplate(const json::Value& entry, const std::string& file, int parent) {
  const json::Value& nameValue = *entry.find("template");
  if (!nameValue.isString()) {
    error(file, nameValue.position(), parentPath(parent),
          fmt::format("expected the template's name, got {}", describe(nameValue)));
    return;
  }
  const std::string name(nameValue.asString());
  if (!templateExists(name)) {
    std::vector<std::string> known = templateNames();
    error(file, nameValue.position(), parentPath(parent),
          fmt::format("there is no template '{}': no file templates/{}.json{}", name, name,
                      suggestion(name, {known.begin(), known.end()}, "the templates are")));
    return;
  }
  const std::string placed = fmt::format("templates/{}.json", name);
  const std::string placing = fmt::format("placing template '{}' here", name);
  // Checked before the template is read, so that a long chain never recurses deeper.
  if (!withinNesting(file, nameValue.position(), parentPath(parent), placing, placed, 0)) return;
  // The open files go along, so that a template read now counts its nesting from the outermost
  // file.
  std::shared_ptr<const SceneDesc> templ = templates_(name, chain_);
  if (!templ) {
    error(file, nameValue.position(), parentPath(parent),
          fmt::format("template '{}' places an instance of itself, directly or through other "
                      "templates; remove that placement",
                      name));
    return;
  }
  // What the template was made from also shaped this result, so its files join this read's list.
  for (const FileStamp& stamp : templ->files) record(stamp);
  // Passed up because a template cut short by the depth of this chain makes this result depend on
  // the chain too.
  if (templ->tooDeepWhereRead) tooDeepWhereRead_ = true;
  // Copied once per template name however often it is placed; the objects it does have are still
  // placed.
  if (!templ->errors.empty() && templatesWithErrorsReported_.insert(name).second)
    errors_.insert(errors_.end(), templ->errors.begin(), templ->errors.end());
  // A template that could not be read or hit the object limit has no root to copy, and its errors
  // are already passed on.
  if (templ->objects.empty()) return;
  // Nesting is checked again now that the template's own depth is known: with 3 files open and 30
  // levels inside, it would reach 33 and is refused.
  if (!withinNesting(file, nameValue.position(), parentPath(parent), placing, placed,
                     templ->nesting) ||
      !withinObjectLimit(templ->objects.size(), file, nameValue.position(), parentPath(parent),
                         fmt::format("{} ({} objects)", placing, templ->objects.size()), &placed))
    return;

  // A copy, as the prepared template is shared and const. Keys in the entry replace the root's
  // values rather than combine with them.
  ObjectDesc root = templ->objects.front();
  if (const json::Value* rename = entry.find("name")) root.name = readName(*rename, file, parent);
  const std::string path = tree_.childPath(parent, root.name);
  for (const json::Value::Member& m : entry.members())
    if (m.key != "template" && !readSharedKey(m, file, parent, path, root))
      error(file, m.keyPosition, path,
            fmt::format("unknown key '{}' in a template placement; it takes {}", m.key,
                        keyList(kPlacementKeys)));
  splice(*templ, std::move(root), parent);
}

// Indices in a template count from zero in its own tables, so each is moved by the length of the
// table it is appended to. The order follows the links: values, then entries and fields that point
// to them, then components, then objects.
void SceneReader::splice(const SceneDesc& templ, ObjectDesc root, int parent) {
  // Both sizes must be taken before anything is appended. Added to a tree of 5 objects, the
  // template's object 0 becomes 5 and its object 2 becomes 7.
  const int objects = tree_.size();
  const auto values = static_cast<uint32_t>(tables_.values.size());
  auto shiftValue = [&](PreparedValue& v) {
    // A negative index stays as it is; shifted, it could come to name a real object.
    if (v.object >= 0) v.object += objects;
    v.items.first += values;
  };
  const SceneTables& from = templ.tables;
  appendShifted(tables_.values, from.values, shiftValue);
  const uint32_t entries = appendShifted(tables_.entries, from.entries, [&](PreparedEntry& e) {
    e.object += objects;
    e.arguments.first += values;
  });
  const uint32_t fields = appendShifted(tables_.fields, from.fields, [&](PreparedField& f) {
    shiftValue(f.value);
    f.entries.first += entries;
  });
  const uint32_t components = appendShifted(tables_.components, from.components,
                                            [&](ComponentDesc& c) { c.fields.first += fields; });
  // Copied in the template's order, where a parent comes before its children, as SceneTree::add()
  // needs the parent's path to exist.
  for (size_t i = 0; i < templ.objects.size(); ++i) {
    ObjectDesc object = i == 0 ? std::exchange(root, {}) : templ.objects[i];
    // Only the first object is a root and takes the placement's parent; the others keep their
    // parent within the copy.
    object.parent = i == 0 ? parent : object.parent + objects;
    object.components.first += components;
    tree_.add(std::move(object));
  }
}

// Order matters: references need the index, the index needs the whole tree, and errors and stamps
// may still grow while fields are read, so they are sorted and moved out last.
SceneDesc SceneReader::finish() {
  // A read stopped at the object limit has no whole tree to resolve references in.
  if (!stopped_) {
    tree_.index();
    // A component's fields are at most its entry's members: reserved once, the largest table
    // never grows by copying itself.
    size_t fieldCount = tables_.fields.size();
    for (const PendingComponent& p : pending_) fieldCount += p.entry->members().size();
    tables_.fields.reserve(fieldCount);
    // Template lookups from fields go through templateExists(), so those files are stamped as
    // well.
    FieldReader fields(
        tree_, tables_, [this](std::string_view name) { return templateExists(name); }, errors_);
    for (const PendingComponent& p : pending_)
      fields.readComponent(*p.entry, p.component, *p.file, tree_.path(p.object));
  }
  // In reading order, whichever pass found them.
  std::stable_sort(errors_.begin(), errors_.end(), [](const SceneError& a, const SceneError& b) {
    // Files go by name, then line and column; the stable sort keeps errors at the same position in
    // the order they were reported.
    return std::tie(a.file, a.line, a.column) < std::tie(b.file, b.line, b.column);
  });
  SceneDesc desc;
  // A stopped read hands back no objects or tables, just its errors, files and nesting.
  if (!stopped_) {
    desc.objects = tree_.release();
    desc.tables = std::move(tables_);
  }
  desc.errors = std::move(errors_);
  desc.files = std::move(stamps_);
  desc.nesting = nesting_;
  desc.tooDeepWhereRead = tooDeepWhereRead_;
  return desc;
}

}  // namespace eng::scene
