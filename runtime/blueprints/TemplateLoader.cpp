/*
 * Fetches blueprint texts from the engine's resources and returns them as copies with their asset
 * names. The contents are not parsed here, so a malformed text passes through and fails in the
 * blueprint loader.
 */
#include "runtime/blueprints/TemplateLoader.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/engine/Resources.h"

namespace {
std::vector<TemplateText> Texts(const std::vector<const quarnel::TextAsset*>& assets) {
  std::vector<TemplateText> out;
  out.reserve(assets.size());
  for (const quarnel::TextAsset* asset : assets) out.push_back({asset->name, asset->text});
  return out;
}

bool IsPlainName(const std::string& name) {
  // The empty name needs its own test, since all_of is true for an empty range. Bytes outside
  // ASCII match none of the ranges.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}
}  // namespace

std::vector<TemplateText> TemplateLoader::LoadSingleTemplateFile() {
  return Texts(resources_.LoadAllTexts("Blueprints"));
}

std::vector<TemplateText> TemplateLoader::LoadGroupTemplateFiles() {
  constexpr const char* path = "EntityTemplate/GroupEntity";
  std::vector<TemplateText> out;
  // The path may be a text itself as well as a folder of texts; the single text comes first in the
  // result.
  if (const quarnel::TextAsset* single = resources_.LoadText(path))
    out.push_back({single->name, single->text});
  for (TemplateText& text : Texts(resources_.LoadAllTexts(path))) out.push_back(std::move(text));
  return out;
}

TemplateText TemplateLoader::LoadSavedEntityFile(const std::string& name) {
  const quarnel::TextAsset* asset =
      IsPlainName(name) ? resources_.LoadText("EntityTemplate/SaveFile/" + name) : nullptr;
  // A name such as "a/b" is never looked up and ends in the same error as a missing file.
  if (!asset)
    throw quarnel::Error("no save file : " + name, "Saved-entity names use only A-Z, a-z, 0-9, _ and -.");
  return {asset->name, asset->text};
}
