/*
 * Fills plain data records from JSON through the global type registry, or only checks that the
 * JSON would fit. Both entry points look up the type's description and pass it to Read, which
 * turns the first reported problem into an exception. The registry is filled on the first lookup,
 * so callers need no setup call.
 */
#include "data/ComponentJson.h"

#include <memory>

#include "data/generated/RecordTypes.h"
#include "data/values/SaveControllerRecords.h"
#include "data/values/ShopValues.h"
#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "platform/engine/TypeRegistry.h"

void RegisterDataTypes(quarnel::TypeRegistry& types) {
  // The strings are the names the JSON must use, so renaming one breaks existing data even if the
  // C++ member stays the same.
  types.Register<ShopPrice>("ShopPrice")
      .Field("value", &ShopPrice::value)
      .Field("currency", &ShopPrice::currency);
  types.Register<DailyObj>("DailyObj").Field("value", &DailyObj::value).Field("taken", &DailyObj::taken);
  using WeaponObj = SaveControllerRecords::WeaponObj;
  types.Register<WeaponObj>("WeaponObj")
      .Field("damage", &WeaponObj::damage)
      .Field("type", &WeaponObj::type)
      .Field("id", &WeaponObj::id)
      .Field("level", &WeaponObj::level)
      .Field("primaryId", &WeaponObj::primaryId)
      .Field("expProgress", &WeaponObj::expProgress)
      .Field("rarity", &WeaponObj::rarity);
  using ChestProgress = SaveControllerRecords::ChestProgress;
  types.Register<ChestProgress::ChestRand>("ChestRand")
      .Field("weightChances", &ChestProgress::ChestRand::weightChances);
  types.Register<ChestProgress>("ChestProgress").Field("rand", &ChestProgress::rand);
  RegisterRecordTypes(types);
}

namespace {

const quarnel::TypeInfo& RecordType(std::type_index type) {
  quarnel::TypeRegistry& types = quarnel::TypeRegistry::global();
  // A static initialiser runs once, even with several threads calling, so the types are registered
  // a single time and before the first Require.
  static const bool registered = (RegisterDataTypes(types), true);
  (void)registered;
  return types.Require(type);
}

void Read(const quarnel::TypeInfo& info, void* record, const quarnel::Json& fields) {
  quarnel::ReadContext context({});
  context.SetLogging(false);  // the blueprint loader reports the first problem with its file and entry
  context.PushField(info.name());
  info.Read(record, fields, context);
  // Problems are looked at only after the whole read, so when this throws the record may already
  // hold some of the new values.
  if (!context.problems().empty())
    throw quarnel::Error(
        context.problems().front(),
        "Fix the blueprint: it may name only the record's data fields, each with a value of the "
        "field's kind.");
}

}  // namespace

void ReadRecordFields(const std::type_info& type, void* record, const quarnel::Json& fields) {
  Read(RecordType(type), record, fields);
}

void CheckRecordFields(std::type_index type, const quarnel::Json& fields) {
  const quarnel::TypeInfo& info = RecordType(type);
  // The fields are read into a scratch record that is dropped on return, so the check uses the
  // same rules as a real read and changes no live data.
  const std::shared_ptr<void> record = info.CreateRecord();
  if (!record) throw quarnel::Error("Record type " + info.name() + " cannot be created");
  Read(info, record.get(), fields);
}
