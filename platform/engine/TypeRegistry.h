#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Json.h"

namespace quarnel {

class SceneObject;

// How a read treats what it does not expect. The one statement of the policies, by source:
//  Content: scenes, templates, configuration assets and blueprints are written by us, so a member that is
//   not a field of the record, a value of the wrong kind, or a field that cannot be read from data (a
//   handle, an entity, a callback) is an error "<source>: <field>: <problem>" naming the file, the record
//   and the field; the field is refused (it keeps its default) and the read reports failure, so a loader
//   that needs the whole record (blueprints) refuses it.
//  Save: the player's stored progress. Unknown members are skipped and listed in skipped() (a newer version
//   may have written them) and fields that are not data are left alone; a value of the wrong kind fails the
//   read. Either way the caller keeps the stored text under a backup key before anything replaces it, so
//   nothing stored is lost.
// Absent members keep their defaults under both.
enum class ReadPolicy { Content, Save };

// Where a read happens: the source (a resource path or file) and the field being read, for messages, and the
// references found inside a template, resolved once the whole tree exists.
class ReadContext {
 public:
  explicit ReadContext(std::string source, bool acceptsReferences = false,
                       ReadPolicy policy = ReadPolicy::Content)
      : source_(std::move(source)), acceptsReferences_(acceptsReferences), policy_(policy) {}

  ReadPolicy policy() const { return policy_; }
  // Problems are logged unless the caller reports them itself (problems() keeps each message).
  void SetLogging(bool logs) { logs_ = logs; }
  const std::vector<std::string>& problems() const { return problems_; }
  // Save policy: the members that were skipped as unknown ("items[0].extra").
  const std::vector<std::string>& skipped() const { return skipped_; }
  void Skip(std::string_view member);

  const std::string& source() const { return source_; }
  void Fail(std::string_view problem);
  int failures() const { return failures_; }

  // The dotted path of the field being read ("clips[2].volume").
  std::string fieldPath() const;
  void PushField(std::string_view name) { fields_.emplace_back(name); }
  void PushIndex(std::size_t index) {
    std::string field = "[";
    field += std::to_string(index);
    field += "]";
    fields_.push_back(std::move(field));
  }
  void PopField() { fields_.pop_back(); }

  struct PendingReference {
    std::string objectPath;  // from the template root, "" for the root itself
    std::string typeName;    // registered component type, "" for the object itself
    std::string field;
    // Sets the field; false when the target is missing or has no fitting component.
    std::function<bool(SceneObject* target, std::string_view typeName)> assign;
  };
  bool acceptsReferences() const { return acceptsReferences_; }
  // text is "Path/From/Root#TypeName", "#TypeName" for the root, or a path alone for an object.
  void AddReference(std::string_view text, std::function<bool(SceneObject*, std::string_view)> assign);
  std::vector<PendingReference>& references() { return references_; }

 private:
  std::string source_;
  bool acceptsReferences_;
  ReadPolicy policy_;
  bool logs_ = true;
  int failures_ = 0;
  std::vector<std::string> problems_;
  std::vector<std::string> skipped_;
  std::vector<std::string> fields_;
  std::vector<PendingReference> references_;
};

// Original objects and components of a copied subtree mapped to their copies.
struct ReferenceMap {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

namespace fields {
// What a field holds, for forms that are not JSON (the XML save) and must know a value's kind from its type.
struct Shape {
  enum class Kind { Boolean, Integer, Float, Double, Text, Record, List, Map, Optional, Other };
  Kind kind;
  const std::type_info* type;  // the value's own type; a record is looked up by it
  const Shape* item;           // lists, maps and optional values: what they hold
};
template <class F>
const Shape& ShapeOf();
}  // namespace fields

// One registered field: its name and how to read, write, copy and remap it on an object of its type.
struct FieldInfo {
  std::string name;
  const fields::Shape* shape = nullptr;
  std::function<void(void* object, const Json& value, ReadContext& context)> read;
  std::function<Json(const void* object)> write;
  std::function<void(void* target, const void* source)> copy;
  std::function<void(void* object, const ReferenceMap& map)> remap;  // empty when it holds no references
};

// A registered type: its name, its fields in registration order, and how to create it.
class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  bool isComponent() const { return isComponent_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }

  // Components (null for abstract types).
  std::unique_ptr<Component> CreateComponent() const {
    return createComponent_ ? createComponent_() : nullptr;
  }
  // Records and configuration types.
  std::shared_ptr<void> CreateRecord() const { return createRecord_ ? createRecord_() : nullptr; }

  // The object pointers are the registered type's own (for components: dynamic_cast<void*>).
  // Reading follows the context's policy for members it does not know; absent members keep defaults.
  void Read(void* object, const Json& value, ReadContext& context) const;
  Json Write(const void* object) const;
  void Copy(void* target, const void* source) const;
  void Remap(void* object, const ReferenceMap& map) const;
  bool hasReferences() const;

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;
  TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  std::string name_;
  std::type_index type_;
  bool isComponent_ = false;
  std::function<std::unique_ptr<Component>()> createComponent_;
  std::function<std::shared_ptr<void>()> createRecord_;
  std::vector<FieldInfo> fields_;
};

// Returned by Register<T>: chains Field(...) calls that describe T's fields.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo* info) : info_(info) {}

  // A field of T (or of a base of T). Types: bool, integers, enums (as integers), float, double,
  // std::string, Vector2, Vector3, Quaternion, Color, Json, optional values, std::vector, std::array and
  // text-keyed std::map of those (also as shared lists and maps), registered record types (as objects),
  // SceneObject* and component pointers (references "Path/To/Child#Type" inside a template; remapped in
  // copies), and pointers to configuration or registered resource types (by path). Any other type (a handle,
  // an entity, a callback) is registered too but cannot be read from data: see ReadPolicy.
  template <class F, class C>
  TypeBuilder& Field(std::string name, F C::*member);
  // A field that refers to something outside the data (a handle, an entity, a callback): copied with its
  // object, written as none, never read (see ReadPolicy). F need not be complete.
  template <class F, class C>
  TypeBuilder& Opaque(std::string name, F C::*member);
  // A field read and written through accessors: get(const T&) returns the value, set(T&, value) stores it.
  template <class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set);
  // Takes over every field of a registered base type.
  template <class B>
  TypeBuilder& Base();

 private:
  TypeInfo* info_;  // null when the type was registered before: the calls change nothing
};

// Every component, configuration and record type registers its fields here once, at start-up, from its
// layer's registration function (registering a type again is a no-op). Templates, scenes, configurations,
// blueprints and saves are all read and written through it.
class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  TypeBuilder<T> Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type of a component's dynamic type; null when unregistered.
  const TypeInfo* TypeOf(const Component& component) const {
    return Find(std::type_index(typeid(component)));
  }

  // Another layer's resource kind (audio clips, materials...) referenced by path from content.
  // load returns the cached resource or null when missing; pathOf gives the path back (for writing).
  template <class T>
  void RegisterResource(std::function<T*(std::string_view path)> load,
                        std::function<std::string(const T*)> pathOf = {}) {
    resources_[typeid(T)] = {
        [load](std::string_view p) -> void* { return load(p); },
        [pathOf](const void* r) { return pathOf ? pathOf(static_cast<const T*>(r)) : std::string(); }};
  }

  template <class T>
  Json ToJson(const T& value) const {
    return Require(typeid(T)).Write(&value);
  }
  // Absent members keep their defaults; false when something could not be read (see ReadPolicy).
  template <class T>
  bool FromJson(const Json& json, T& value, ReadContext& context) const {
    const int before = context.failures();
    Require(typeid(T)).Read(&value, json, context);
    return context.failures() == before;
  }

  const TypeInfo& Require(std::type_index type) const;  // Error when unregistered
  // Field support (used by the templates below).
  void* LoadResource(std::type_index type, std::string_view path, ReadContext& context) const;
  std::string ResourcePath(std::type_index type, const void* resource) const;

 private:
  TypeInfo* Add(std::string name, std::type_index type);

  struct ResourceKind {
    std::function<void*(std::string_view)> load;
    std::function<std::string(const void*)> pathOf;
  };
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, ResourceKind> resources_;
};

namespace fields {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class V, class C, class A>
struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::bool_constant<IsVector<T>::value || IsTextMap<T>::value> {};

template <class F>
constexpr bool IsPlainValue() {
  return std::is_same_v<F, std::string> || std::is_same_v<F, Json> || std::is_same_v<F, Vector2> ||
         std::is_same_v<F, Vector3> || std::is_same_v<F, Quaternion> || std::is_same_v<F, Color>;
}

template <class F>
const Shape& ShapeOf() {
  using K = Shape::Kind;
  static const Shape shape = [] {
    if constexpr (std::is_same_v<F, bool>)
      return Shape{K::Boolean, &typeid(F), nullptr};
    else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>)
      return Shape{K::Integer, &typeid(F), nullptr};
    else if constexpr (std::is_same_v<F, float>)
      return Shape{K::Float, &typeid(F), nullptr};
    else if constexpr (std::is_floating_point_v<F>)
      return Shape{K::Double, &typeid(F), nullptr};
    else if constexpr (std::is_same_v<F, std::string>)
      return Shape{K::Text, &typeid(F), nullptr};
    else if constexpr (IsShared<F>::value)
      return ShapeOf<typename F::element_type>();
    else if constexpr (IsOptional<F>::value)
      return Shape{K::Optional, &typeid(F), &ShapeOf<typename F::value_type>()};
    else if constexpr (IsVector<F>::value || IsArray<F>::value)
      return Shape{K::List, &typeid(F), &ShapeOf<typename F::value_type>()};
    else if constexpr (IsTextMap<F>::value)
      return Shape{K::Map, &typeid(F), &ShapeOf<typename F::mapped_type>()};
    else if constexpr (std::is_class_v<F> && !IsPlainValue<F>())
      return Shape{K::Record, &typeid(F), nullptr};
    else
      return Shape{K::Other, &typeid(F), nullptr};
  }();
  return shape;
}

// A field the source cannot give a value (a handle, an entity, a callback, an unregistered type).
void ReadNotData(ReadContext& context);

bool ReadNumber(const Json& j, double& out, ReadContext& context);
bool ReadInteger(const Json& j, std::int64_t& out, ReadContext& context);
void ReadVector(Vector2& out, const Json& j, ReadContext& context);
void ReadVector(Vector3& out, const Json& j, ReadContext& context);
void ReadQuaternion(Quaternion& out, const Json& j, ReadContext& context);
void ReadColor(Color& out, const Json& j, ReadContext& context);
Component* ComponentOfType(SceneObject& object, std::string_view typeName, bool (*fits)(Component*));

template <class F>
void Read(F& out, const Json& j, ReadContext& context);
template <class F>
Json Write(const F& value);
template <class F>
void Remap(F& value, const ReferenceMap& map);
template <class F>
constexpr bool HoldsReferences();

template <class P>
constexpr bool IsReference() {
  return std::is_same_v<P, SceneObject> || std::is_base_of_v<Component, P>;
}

template <class F>
void Read(F& out, const Json& j, ReadContext& context) {
  if constexpr (std::is_same_v<F, bool>) {
    if (j.is_boolean())
      out = j.get<bool>();
    else
      context.Fail("expected true or false");
  } else if constexpr (std::is_enum_v<F>) {
    std::int64_t v;
    if (ReadInteger(j, v, context)) out = static_cast<F>(v);
  } else if constexpr (std::is_integral_v<F>) {
    std::int64_t v;
    if (!ReadInteger(j, v, context)) return;
    if (v < static_cast<std::int64_t>(std::numeric_limits<F>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<F>::max())))
      context.Fail("integer out of range");
    else
      out = static_cast<F>(v);
  } else if constexpr (std::is_floating_point_v<F>) {
    double v;
    if (!ReadNumber(j, v, context)) return;
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<F>::max()))
      context.Fail("number out of range");
    else
      out = static_cast<F>(v);
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (j.is_string())
      out = j.get<std::string>();
    else if (j.is_null() && context.policy() == ReadPolicy::Save)
      out.clear();  // saves store a text that is none as null
    else
      context.Fail("expected a string");
  } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3>) {
    ReadVector(out, j, context);
  } else if constexpr (std::is_same_v<F, Quaternion>) {
    ReadQuaternion(out, j, context);
  } else if constexpr (std::is_same_v<F, Color>) {
    ReadColor(out, j, context);
  } else if constexpr (std::is_same_v<F, Json>) {
    out = j;
  } else if constexpr (IsOptional<F>::value) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    typename F::value_type value{};
    const int before = context.failures();
    Read(value, j, context);
    if (context.failures() != before) return;
    // An empty text is none: that is how a text that is none is written.
    if constexpr (std::is_same_v<typename F::value_type, std::string>)
      if (value.empty()) return out.reset();
    out = std::move(value);
  } else if constexpr (IsShared<F>::value) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    // Lists and maps may be shared with other records: reading makes a new one.
    auto value = std::make_shared<typename F::element_type>();
    Read(*value, j, context);
    out = std::move(value);
  } else if constexpr (IsVector<F>::value) {
    if (!j.is_array()) return context.Fail("expected an array");
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      context.PushIndex(i);
      // Items are read in place: a reference inside a template is resolved into its slot later.
      if constexpr (std::is_same_v<typename F::value_type, bool>) {
        bool item = false;
        Read(item, j[i], context);
        out[i] = item;
      } else {
        Read(out[i], j[i], context);
      }
      context.PopField();
    }
  } else if constexpr (IsArray<F>::value) {
    if (!j.is_array()) return context.Fail("expected an array");
    for (std::size_t i = 0; i < j.size() && i < out.size(); ++i) {
      context.PushIndex(i);
      Read(out[i], j[i], context);
      context.PopField();
    }
  } else if constexpr (IsTextMap<F>::value) {
    if (!j.is_object()) return context.Fail("expected an object");
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      context.PushField(it.key());
      Read(out[it.key()], it.value(), context);
      context.PopField();
    }
  } else if constexpr (std::is_pointer_v<F>) {
    using P = std::remove_cv_t<std::remove_pointer_t<F>>;
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) return context.Fail("expected a path");
    if constexpr (IsReference<P>()) {
      if (!context.acceptsReferences()) return context.Fail("references are only allowed inside templates");
      F* slot = &out;
      context.AddReference(j.get<std::string>(), [slot](SceneObject* target, std::string_view typeName) {
        if constexpr (std::is_same_v<P, SceneObject>) {
          *slot = target;
        } else {
          Component* c = target ? ComponentOfType(*target, typeName,
                                                  [](Component* x) { return dynamic_cast<P*>(x) != nullptr; })
                                : nullptr;
          *slot = c ? dynamic_cast<P*>(c) : nullptr;
        }
        return *slot != nullptr;
      });
    } else {
      out = static_cast<F>(TypeRegistry::global().LoadResource(typeid(P), j.get<std::string>(), context));
    }
  } else if constexpr (std::is_class_v<F>) {
    if (const TypeInfo* info = TypeRegistry::global().Find(typeid(F)))
      info->Read(&out, j, context);
    else
      ReadNotData(context);
  } else {
    ReadNotData(context);
  }
}

// Non-finite numbers, which JSON cannot hold, are written as these texts (read back by saves).
inline constexpr const char* kNaN = "NaN";
inline constexpr const char* kInfinity = "Infinity";
inline constexpr const char* kMinusInfinity = "-Infinity";

template <class F>
Json Write(const F& value) {
  if constexpr (std::is_floating_point_v<F>) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    return Json(value);
  } else if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, std::string> || std::is_arithmetic_v<F>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<F>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<F, Vector2>) {
    return Json{{"x", value.x}, {"y", value.y}};
  } else if constexpr (std::is_same_v<F, Vector3>) {
    return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}};
  } else if constexpr (std::is_same_v<F, Quaternion>) {
    return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
  } else if constexpr (std::is_same_v<F, Color>) {
    return Json{{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}};
  } else if constexpr (std::is_same_v<F, Json>) {
    return value;
  } else if constexpr (IsOptional<F>::value) {
    // A text that is none is written empty, which reads back as none.
    if constexpr (std::is_same_v<typename F::value_type, std::string>)
      return Json(value ? *value : std::string());
    else
      return value ? Write(*value) : Json(nullptr);
  } else if constexpr (IsShared<F>::value) {
    return value ? Write(*value) : Json(nullptr);
  } else if constexpr (IsVector<F>::value || IsArray<F>::value) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(Write<typename F::value_type>(item));
    return out;
  } else if constexpr (IsTextMap<F>::value) {
    Json out = Json::object();
    for (const auto& [key, item] : value) out[key] = Write(item);
    return out;
  } else if constexpr (std::is_pointer_v<F>) {
    using P = std::remove_cv_t<std::remove_pointer_t<F>>;
    if constexpr (IsReference<P>()) {
      return nullptr;  // references are written by templates, not by records
    } else {
      if (!value) return nullptr;
      return Json(TypeRegistry::global().ResourcePath(typeid(P), value));
    }
  } else if constexpr (std::is_class_v<F>) {
    const TypeInfo* info = TypeRegistry::global().Find(typeid(F));
    return info ? info->Write(&value) : Json(nullptr);  // what is not data is written as none
  } else {
    return nullptr;
  }
}

template <class F>
constexpr bool HoldsReferences() {
  if constexpr (std::is_pointer_v<F>) {
    return IsReference<std::remove_cv_t<std::remove_pointer_t<F>>>();
  } else if constexpr (IsVector<F>::value || IsArray<F>::value || IsOptional<F>::value) {
    return HoldsReferences<typename F::value_type>();
  } else if constexpr (IsShared<F>::value || IsTextMap<F>::value) {
    return false;  // shared lists and maps hold data, not references
  } else if constexpr (std::is_class_v<F> && !IsPlainValue<F>()) {
    return true;  // a nested record: asked at run time
  } else {
    return false;
  }
}

template <class F>
void Remap(F& value, const ReferenceMap& map) {
  if constexpr (std::is_pointer_v<F>) {
    using P = std::remove_cv_t<std::remove_pointer_t<F>>;
    if constexpr (std::is_same_v<P, SceneObject>) {
      if (auto it = map.objects.find(value); it != map.objects.end()) value = it->second;
    } else if constexpr (std::is_base_of_v<Component, P>) {
      if (!value) return;
      if (auto it = map.components.find(static_cast<const Component*>(value)); it != map.components.end())
        value = dynamic_cast<P*>(it->second);
    }
  } else if constexpr (IsOptional<F>::value) {
    if (value) Remap(*value, map);
  } else if constexpr (IsVector<F>::value || IsArray<F>::value) {
    for (auto& item : value) Remap(item, map);
  } else if constexpr (HoldsReferences<F>()) {
    const TypeInfo* info = TypeRegistry::global().Find(typeid(F));
    if (info && info->hasReferences()) info->Remap(&value, map);
  }
}

}  // namespace fields

template <class T>
template <class F, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the registered type or a base of it");
  if (!info_) return *this;
  FieldInfo field;
  field.name = std::move(name);
  field.shape = &fields::ShapeOf<F>();
  field.read = [member](void* o, const Json& j, ReadContext& c) {
    fields::Read(static_cast<T*>(o)->*member, j, c);
  };
  field.write = [member](const void* o) { return fields::Write(static_cast<const T*>(o)->*member); };
  if constexpr (std::is_copy_assignable_v<F>) {
    field.copy = [member](void* t, const void* s) {
      static_cast<T*>(t)->*member = static_cast<const T*>(s)->*member;
    };
  } else {
    field.copy = [](void*, const void*) {};  // an owner of a resource stays with its object
  }
  if constexpr (fields::HoldsReferences<F>())
    field.remap = [member](void* o, const ReferenceMap& m) { fields::Remap(static_cast<T*>(o)->*member, m); };
  info_->fields_.push_back(std::move(field));
  return *this;
}

template <class T>
template <class F, class C>
TypeBuilder<T>& TypeBuilder<T>::Opaque(std::string name, F C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the registered type or a base of it");
  if (!info_) return *this;
  static const fields::Shape shape{fields::Shape::Kind::Other, nullptr, nullptr};
  FieldInfo field;
  field.name = std::move(name);
  field.shape = &shape;
  field.read = [](void*, const Json&, ReadContext& c) { fields::ReadNotData(c); };
  field.write = [](const void*) { return Json(nullptr); };
  if constexpr (std::is_copy_assignable_v<F>) {
    field.copy = [member](void* t, const void* s) {
      static_cast<T*>(t)->*member = static_cast<const T*>(s)->*member;
    };
  } else {
    field.copy = [](void*, const void*) {};
  }
  info_->fields_.push_back(std::move(field));
  return *this;
}

template <class T>
template <class Get, class Set>
TypeBuilder<T>& TypeBuilder<T>::Property(std::string name, Get get, Set set) {
  using F = std::decay_t<std::invoke_result_t<Get, const T&>>;
  if (!info_) return *this;
  FieldInfo field;
  field.name = std::move(name);
  field.shape = &fields::ShapeOf<F>();
  field.read = [get, set](void* o, const Json& j, ReadContext& c) {
    T& object = *static_cast<T*>(o);
    F value = get(std::as_const(object));
    fields::Read(value, j, c);
    set(object, std::move(value));
  };
  field.write = [get](const void* o) { return fields::Write<F>(get(*static_cast<const T*>(o))); };
  field.copy = [get, set](void* t, const void* s) {
    set(*static_cast<T*>(t), get(*static_cast<const T*>(s)));
  };
  info_->fields_.push_back(std::move(field));
  return *this;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>, "not a base of the registered type");
  if (!info_) return *this;
  const TypeInfo& base = TypeRegistry::global().Require(typeid(B));
  auto up = [](void* o) { return static_cast<void*>(static_cast<B*>(static_cast<T*>(o))); };
  auto cup = [](const void* o) {
    return static_cast<const void*>(static_cast<const B*>(static_cast<const T*>(o)));
  };
  for (const FieldInfo& f : base.fields()) {
    FieldInfo field;
    field.name = f.name;
    field.shape = f.shape;
    field.read = [up, r = f.read](void* o, const Json& j, ReadContext& c) { r(up(o), j, c); };
    field.write = [cup, w = f.write](const void* o) { return w(cup(o)); };
    field.copy = [up, cup, cp = f.copy](void* t, const void* s) { cp(up(t), cup(s)); };
    if (f.remap) field.remap = [up, rm = f.remap](void* o, const ReferenceMap& m) { rm(up(o), m); };
    info_->fields_.push_back(std::move(field));
  }
  return *this;
}

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
  if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) {
    if (existing->name() != name)
      throw Error("Type registered twice under different names: " + name, existing->name());
    return TypeBuilder<T>(nullptr);
  }
  TypeInfo* info = Add(std::move(name), typeid(T));
  if constexpr (std::is_base_of_v<Component, T>) {
    info->isComponent_ = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->createComponent_ = [] { return std::unique_ptr<Component>(new T()); };
  } else if constexpr (std::is_default_constructible_v<T>) {
    info->createRecord_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
  }
  return TypeBuilder<T>(info);
}

}  // namespace quarnel
