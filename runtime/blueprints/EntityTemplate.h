#pragma once

#include <string>

#include "platform/engine/Json.h"

// One blueprint: the components to put on an entity of one context.
struct EntityTemplate {
  std::string Name;
  std::string Context;  // "Game" or "TotalGame": the index table that resolves the names
  std::string Tags;     // flag components, comma separated, no spaces
  // Component name to a JSON object of field values, in the order of the text.
  quarnel::Json Components = quarnel::Json::object();

  // Reads the fields of an EntityTemplate object; absent or null fields stay empty.
  static EntityTemplate FromJson(const quarnel::Json& json);

  // "Name : <Name>, Context : <Context>, Tags : <Tags>, " (used in log messages).
  std::string ToString() const;
};
