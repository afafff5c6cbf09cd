#pragma once

class Contexts;

// Base of every service: the contexts it works on.
class Service {
 public:
  explicit Service(Contexts& contexts) : _contexts(contexts) {}
  virtual ~Service() = default;

 protected:
  Contexts& _contexts;
};
