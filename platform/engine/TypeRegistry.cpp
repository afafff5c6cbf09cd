/*
 * Reads and writes registered objects as JSON, field by field, and finds types by name or C++
 * type. TypeInfo walks its fields and calls their functions, while a ReadContext carries the
 * current field path, the policy and the problems found. Bad data is recorded in the context and
 * reading goes on, so one pass can report several problems; registration mistakes throw instead.
 * The policy sets how strict reading is: Content refuses unknown members, Save skips them.
 */
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace quarnel {

// Builds "source: field: problem", leaving out empty parts. The field is the one on the stack at
// this moment, so callers must push a field before reading it and pop it afterwards.
void ReadContext::Fail(std::string_view problem) {
  ++failures_;
  const std::string field = fieldPath();
  problems_.push_back((source_.empty() ? "" : source_ + ": ") + (field.empty() ? "" : field + ": ") +
                      std::string(problem));
  if (logs_) Log::Error(problems_.back());
}

void ReadContext::Skip(std::string_view member) {
  PushField(member);
  skipped_.push_back(fieldPath());
  PopField();
}

std::string ReadContext::fieldPath() const {
  std::string path;
  for (const std::string& f : fields_) {
    // Parts starting with '[' or '#' attach without a dot: "waves", "[2]", "count" gives
    // "waves[2].count".
    if (!path.empty() && f.front() != '[' && f.front() != '#') path += '.';
    path += f;
  }
  return path;
}

// Splits at the first '#': "Body/Gun#Turret" gives the object path "Body/Gun" and the type
// "Turret". Without a '#' the whole text is the path and the type stays empty. The field path is
// stored now because the stack changes as reading goes on.
void ReadContext::AddReference(std::string_view text,
                               std::function<bool(SceneObject*, std::string_view)> assign) {
  const std::size_t hash = text.find('#');
  PendingReference ref;
  ref.objectPath = std::string(text.substr(0, hash));
  if (hash != std::string_view::npos) ref.typeName = std::string(text.substr(hash + 1));
  ref.field = fieldPath();
  ref.assign = std::move(assign);
  references_.push_back(std::move(ref));
}

void TypeInfo::Read(void* object, const Json& value, ReadContext& context) const {
  if (!value.is_object()) return context.Fail("expected an object");
  for (const FieldInfo& field : fields_) {
    auto it = value.find(field.name);
    // An absent field keeps the value the object already has, so defaults survive a partial file.
    if (it == value.end()) continue;
    context.PushField(field.name);
    field.read(object, *it, context);
    context.PopField();
  }
  // The loop above looks only for known names, so a second pass over the JSON finds the members no
  // field claimed.
  for (auto it = value.begin(); it != value.end(); ++it) {
    const bool known = std::any_of(fields_.begin(), fields_.end(),
                                   [&](const FieldInfo& field) { return field.name == it.key(); });
    if (known) continue;
    if (context.policy() == ReadPolicy::Save) {
      context.Skip(it.key());  // a newer version may have written it
      continue;
    }
    context.PushField(it.key());
    context.Fail("not a field of " + name_);
    context.PopField();
  }
}

Json TypeInfo::Write(const void* object) const {
  Json out = Json::object();
  for (const FieldInfo& field : fields_) out[field.name] = field.write(object);
  return out;
}

void TypeInfo::Copy(void* target, const void* source) const {
  for (const FieldInfo& field : fields_) field.copy(target, source);
}

void TypeInfo::Remap(void* object, const ReferenceMap& map) const {
  // Fields without references have no remap function; hasReferences uses the same test.
  for (const FieldInfo& field : fields_)
    if (field.remap) field.remap(object, map);
}

bool TypeInfo::hasReferences() const {
  for (const FieldInfo& field : fields_)
    if (field.remap) return true;
  return false;
}

TypeRegistry& TypeRegistry::global() {
  // Built on the first call, so types can be registered from static initialisers in whatever order
  // they run.
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::Add(std::string name, std::type_index type) {
  if (byName_.count(name))
    throw Error("Two types registered as '" + name + "'", "Type names must be unique.");
  // Each entry is allocated on its own, so the raw pointers in both maps stay valid as types_
  // grows.
  types_.push_back(std::unique_ptr<TypeInfo>(new TypeInfo(name, type)));
  TypeInfo* info = types_.back().get();
  byName_[info->name_] = info;
  byType_[type] = info;
  return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Require(std::type_index type) const {
  if (const TypeInfo* info = Find(type)) return *info;
  throw Error(std::string("Type ") + type.name() + " is not registered",
              "Register it with TypeRegistry::global().Register<T>(name) at start-up.");
}

// Finds the loader by type: one listed in resources_ comes first, then a registered type that is
// not a component is loaded as a configuration. The path is checked before either, so no loader is
// handed a refused one. The caller gets null whenever nothing was loaded.
void* TypeRegistry::LoadResource(std::type_index type, std::string_view path, ReadContext& context) const {
  if (!Resources::IsSafePath(path)) {
    context.Fail("refused resource path '" + std::string(path) + "'");
    return nullptr;
  }
  void* resource = nullptr;
  if (auto it = resources_.find(type); it != resources_.end()) {
    resource = it->second.load(path);
  } else if (const TypeInfo* info = Find(type); info && !info->isComponent()) {
    resource = Engine::current().resources().LoadConfig(*info, path);
  } else {
    fields::ReadNotData(context);
    return nullptr;
  }
  if (!resource) context.Fail("missing resource '" + std::string(path) + "'");
  return resource;
}

std::string TypeRegistry::ResourcePath(std::type_index type, const void* resource) const {
  if (auto it = resources_.find(type); it != resources_.end()) return it->second.pathOf(resource);
  // Without a running engine there are no configurations to look up, so the path is empty instead
  // of an error.
  if (auto* engine = Engine::currentOrNull()) return engine->resources().PathOf(resource);
  return {};
}

namespace fields {

void ReadNotData(ReadContext& context) {
  // A save skips what it cannot hold; content that names such a field is wrong.
  if (context.policy() == ReadPolicy::Content) context.Fail("cannot be read from data");
}

// Writes out only on success, so callers may pass an unset variable and must test the result.
// Under Content the special texts are refused like other strings.
bool ReadNumber(const Json& j, double& out, ReadContext& context) {
  if (j.is_string() && context.policy() == ReadPolicy::Save) {
    // Saves write the non-finite numbers JSON cannot hold as texts.
    const std::string& text = j.get_ref<const std::string&>();
    if (text == kNaN)
      out = std::numeric_limits<double>::quiet_NaN();
    else if (text == kInfinity)
      out = std::numeric_limits<double>::infinity();
    else if (text == kMinusInfinity)
      out = -std::numeric_limits<double>::infinity();
    else {
      context.Fail("expected a number");
      return false;
    }
    return true;
  }
  if (!j.is_number()) {
    context.Fail("expected a number");
    return false;
  }
  out = j.get<double>();
  return true;
}

bool ReadInteger(const Json& j, std::int64_t& out, ReadContext& context) {
  // Tested first because is_number_integer is also true for unsigned values. 9223372036854775807
  // still fits; one more would turn negative in the conversion, so it is refused.
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      context.Fail("integer out of range");
      return false;
    }
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    out = j.get<std::int64_t>();
    return true;
  }
  if (j.is_number_float() && context.policy() == ReadPolicy::Content) {
    const double d = j.get<double>();
    // Hand-written content may say 3.0 for 3, while 3.5 is refused. Below 9.0e15 a double holds
    // whole numbers exactly and the cast cannot overflow; infinity fails the limit and NaN fails
    // the comparison.
    if (std::floor(d) == d && std::fabs(d) < 9.0e15) {
      out = static_cast<std::int64_t>(d);
      return true;
    }
  }
  context.Fail("expected an integer");
  return false;
}

namespace {

void ReadMember(const Json& j, const char* name, float& out, ReadContext& context) {
  auto it = j.find(name);
  // An absent member leaves out as it was, so {"y": 5} read onto (1, 2, 3) gives (1, 5, 3).
  if (it == j.end()) return;
  context.PushField(name);
  double v;
  if (ReadNumber(*it, v, context)) out = static_cast<float>(v);
  context.PopField();
}

// A misspelt or misplaced member (a "euler" inside a "rotation") would otherwise be dropped without a word.
void RefuseOtherMembers(const Json& j, std::initializer_list<std::string_view> names, ReadContext& context) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(names.begin(), names.end(), it.key()) == names.end())
      context.Fail("unknown member \"" + it.key() + "\"");
}

}  // namespace

void ReadVector(Vector2& out, const Json& j, ReadContext& context) {
  if (!j.is_object()) return context.Fail("expected {\"x\", \"y\"}");
  // Reports the strangers but does not stop: the known members are still read.
  RefuseOtherMembers(j, {"x", "y"}, context);
  ReadMember(j, "x", out.x, context);
  ReadMember(j, "y", out.y, context);
}

void ReadVector(Vector3& out, const Json& j, ReadContext& context) {
  if (!j.is_object()) return context.Fail("expected {\"x\", \"y\", \"z\"}");
  RefuseOtherMembers(j, {"x", "y", "z"}, context);
  ReadMember(j, "x", out.x, context);
  ReadMember(j, "y", out.y, context);
  ReadMember(j, "z", out.z, context);
}

// The four members are stored as given, without normalising, and an absent one keeps its old
// value.
void ReadQuaternion(Quaternion& out, const Json& j, ReadContext& context) {
  if (!j.is_object()) return context.Fail("expected {\"x\", \"y\", \"z\", \"w\"}");
  RefuseOtherMembers(j, {"x", "y", "z", "w"}, context);
  ReadMember(j, "x", out.x, context);
  ReadMember(j, "y", out.y, context);
  ReadMember(j, "z", out.z, context);
  ReadMember(j, "w", out.w, context);
}

// Channels are not clamped, and without "a" the alpha stays what it was.
void ReadColor(Color& out, const Json& j, ReadContext& context) {
  if (!j.is_object()) return context.Fail("expected {\"r\", \"g\", \"b\", \"a\"}");
  RefuseOtherMembers(j, {"r", "g", "b", "a"}, context);
  ReadMember(j, "r", out.r, context);
  ReadMember(j, "g", out.g, context);
  ReadMember(j, "b", out.b, context);
  ReadMember(j, "a", out.a, context);
}

// Takes the first component, in order of addition, that passes fits and has the wanted name; an
// empty name accepts the first that fits.
Component* ComponentOfType(SceneObject& object, std::string_view typeName, bool (*fits)(Component*)) {
  for (const auto& c : object.components()) {
    if (!fits(c.get())) continue;
    if (typeName.empty()) return c.get();
    const TypeInfo* type = TypeRegistry::global().TypeOf(*c);
    // The transform answers to "Transform" even when that type is not registered. Other
    // unregistered components get an empty name, which cannot match because typeName is not empty
    // here.
    const std::string_view name =
        type ? std::string_view(type->name())
             : (c.get() == &object.transform() ? std::string_view("Transform") : std::string_view());
    if (name == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace fields
}  // namespace quarnel
