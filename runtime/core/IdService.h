#pragma once

#include "runtime/core/Service.h"

// Entity ids: one counter for the whole run, counted from 0.
class IdService : public Service {
 public:
  using Service::Service;

  int GetNextId() { return _id++; }
  void Reset() { _id = 0; }

 private:
  int _id = 0;
};
