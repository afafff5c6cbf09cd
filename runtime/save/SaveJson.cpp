#include "runtime/save/SaveJson.h"

#include "platform/core/Error.h"
#include "platform/engine/Json.h"
#include "platform/engine/TypeRegistry.h"

namespace SaveJson {

std::string ToText(const std::type_info& type, const void* record) {
  // Never throws on a value in memory: a text that is not valid UTF-8 is written with replacement
  // characters rather than failing every later save.
  return SaveTypeOf(type).Write(record).dump(-1, ' ', false, quarnel::Json::error_handler_t::replace);
}

bool FromText(const std::type_info& type, void* record, std::string_view text, std::string_view source) {
  if (text.size() > kMaxText) throw quarnel::Error("the stored text is longer than the save allows");
  quarnel::JsonParseOptions options;
  options.rejectDuplicateKeys = true;  // the writer never repeats a member; a text that does is damaged
  const quarnel::Json json = quarnel::ParseJson(text, source, options);
  const quarnel::TypeInfo& info = SaveTypeOf(type);
  quarnel::ReadContext context(info.name(), false, quarnel::ReadPolicy::Save);
  context.SetLogging(false);  // the caller logs the fault and keeps the text
  info.Read(record, json, context);
  if (!context.problems().empty())
    throw quarnel::Error(context.problems().front(), "The stored progress is damaged.");
  return !context.skipped().empty();
}

}  // namespace SaveJson
