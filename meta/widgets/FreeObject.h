#pragma once

#include <vector>

#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

// A view of the list that is free to show something: the first whose object is inactive, or else a copy of
// the first view made under the first view's parent and appended to the list. Activated when `activate`.
// Null only for an empty list (there is nothing to copy).
template <class T>
T* GetFreeObject(std::vector<T*>& views, bool activate) {
  T* found = nullptr;
  for (T* view : views)
    if (view && !view->object().activeSelf()) {
      found = view;
      break;
    }
  if (!found) {
    T* first = views.empty() ? nullptr : views.front();
    if (!first) return nullptr;
    quarnel::SceneObject& copy = quarnel::Objects::Instantiate(first->object(), first->transform().parent());
    found = copy.template GetComponent<T>();
    if (!found) return nullptr;
    views.push_back(found);
  }
  if (activate) found->object().SetActive(true);
  return found;
}
