/*
 * Creates the pop-up copies on demand. Each Instance returns its stored pointer while Live accepts
 * it and otherwise instantiates a new copy from its path. A failed attempt stores null, so the
 * next call tries again. The destructors compare before clearing, since a replacement may already
 * be stored when the old copy finally goes.
 */
#include "meta/windows/GUINoMoney.h"
#include "meta/windows/GUIPurchaseComplete.h"
#include "meta/windows/GUIStageNotBuilt.h"
#include "platform/core/Log.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"

namespace {
// A copy of the pop-up template in the active scene (so a scene change drops it). It lands hidden:
// callers show it by activating it.
template <class T>
T* InstantiateModal(const char* path) {
  quarnel::SceneObject* copy = quarnel::Objects::Instantiate(path);
  if (!copy) return nullptr;
  T* modal = copy->GetComponentInChildren<T>(true);
  if (!modal) {
    quarnel::Log::Error(std::string(path) + " has no pop-up behaviour");
    // Destroyed so that repeated failing calls do not pile up useless objects in the scene.
    quarnel::Objects::Destroy(*copy);
    return nullptr;
  }
  copy->SetActive(false);
  return modal;
}

template <class T>
bool Live(T* instance) {
  // A copy awaiting destruction still has a valid pointer but counts as gone.
  return instance && !instance->object().pendingDestroy();
}
}  // namespace

GUINoMoney::~GUINoMoney() {
  if (_instance == this) _instance = nullptr;
}

GUINoMoney* GUINoMoney::Instance() {
  if (!Live(_instance)) _instance = InstantiateModal<GUINoMoney>("GUI/NoMoney");
  return _instance;
}

void GUINoMoney::SetType(int type) {
  // With three entries, type 1 gives off, on, off, and a type outside the list turns everything
  // off. An object listed under two types ends as the later entry decides.
  for (std::size_t i = 0; i < types.size(); ++i)
    for (quarnel::SceneObject* item : types[i].types)
      if (item) item->SetActive(static_cast<int>(i) == type);
}

GUIPurchaseComplete::~GUIPurchaseComplete() {
  if (_instance == this) _instance = nullptr;
}

GUIPurchaseComplete* GUIPurchaseComplete::Instance() {
  if (!Live(_instance)) _instance = InstantiateModal<GUIPurchaseComplete>("GUI/PurchaseComplete");
  return _instance;
}

GUIStageNotBuilt::~GUIStageNotBuilt() {
  if (_instance == this) _instance = nullptr;
}

GUIStageNotBuilt* GUIStageNotBuilt::Instance() {
  if (!Live(_instance)) _instance = InstantiateModal<GUIStageNotBuilt>("GUI/StageNotBuilt");
  return _instance;
}
