#pragma once

#include <concepts>
#include <map>
#include <vector>

// An object that is kept under its own int key.
class IdValue {
 public:
  virtual int PrimaryId() const = 0;
  virtual void PrimaryId(int value) = 0;

 protected:
  ~IdValue() = default;
};

// A map from int key to T in which every value is stored under its own PrimaryId; a taken key is replaced
// by the smallest free one, which is written back into the value.
template <class T>
requires std::derived_from<T, IdValue>
class IdDictionary : public std::map<int, T> {
 public:
  IdDictionary() = default;
  explicit IdDictionary(const std::vector<T>& items) { AddRange(items); }

  // Stores `item` under its PrimaryId when free, else under GetFreeKey() (written back into `item`);
  // returns the key used.
  int AddUnique(T& item) {
    if (this->contains(item.PrimaryId())) item.PrimaryId(GetFreeKey());
    this->emplace(item.PrimaryId(), item);
    return item.PrimaryId();
  }
  int AddUnique(T&& item) { return AddUnique(item); }

  void AddRange(const std::vector<T>& items) {
    for (T item : items) AddUnique(item);
  }

  // The smallest non-negative integer that is not a key.
  int GetFreeKey() const {
    int key = 0;
    for (auto it = this->lower_bound(0); it != this->end() && it->first == key; ++it) ++key;
    return key;
  }

  // The values as a new list, in key order.
  std::vector<T> ToList() const {
    std::vector<T> out;
    out.reserve(this->size());
    for (const auto& [key, value] : *this) out.push_back(value);
    return out;
  }
};
