/*
 * Lets an array of Entity* be walked as TEntity* without copying: the iterator wraps a pointer
 * into the array and casts each element as it is read, and the range pairs a start with a length.
 * Neither owns the storage, so both dangle once the array is freed or reallocated. The static_cast
 * is unchecked, so the elements must really be TEntity objects.
 */
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/ecs/Entity.h"

namespace quarnel::ecs {

// Iterates Entity* as TEntity*.
template <class TEntity>
class EntityIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = TEntity*;
  using difference_type = std::ptrdiff_t;
  using pointer = TEntity* const*;
  using reference = TEntity*;

  EntityIterator() = default;
  explicit EntityIterator(Entity* const* p) : p_(p) {}
  // Returns the cast pointer by value, so callers cannot overwrite the array slot through the
  // iterator.
  TEntity* operator*() const { return static_cast<TEntity*>(*p_); }
  TEntity* operator[](difference_type n) const { return static_cast<TEntity*>(p_[n]); }
  EntityIterator& operator++() {
    ++p_;
    return *this;
  }
  EntityIterator operator++(int) {
    auto t = *this;
    ++p_;
    return t;
  }
  EntityIterator& operator--() {
    --p_;
    return *this;
  }
  EntityIterator operator--(int) {
    auto t = *this;
    --p_;
    return t;
  }
  EntityIterator& operator+=(difference_type n) {
    p_ += n;
    return *this;
  }
  EntityIterator& operator-=(difference_type n) {
    p_ -= n;
    return *this;
  }
  friend EntityIterator operator+(EntityIterator a, difference_type n) { return a += n; }
  friend EntityIterator operator+(difference_type n, EntityIterator a) { return a += n; }
  friend EntityIterator operator-(EntityIterator a, difference_type n) { return a -= n; }
  friend difference_type operator-(EntityIterator a, EntityIterator b) { return a.p_ - b.p_; }
  // Defaulting this also supplies ==; ordering is meaningful only between iterators into the same
  // array.
  friend auto operator<=>(EntityIterator a, EntityIterator b) = default;

 private:
  Entity* const* p_ = nullptr;
};

// A read-only run of entities typed as TEntity*.
template <class TEntity>
class EntityRange {
 public:
  // `begin` may be null when `size` is 0, since begin() and end() then compare equal.
  EntityRange(Entity* const* begin, std::size_t size) : begin_(begin), size_(size) {}
  EntityIterator<TEntity> begin() const { return EntityIterator<TEntity>(begin_); }
  EntityIterator<TEntity> end() const { return EntityIterator<TEntity>(begin_ + size_); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  TEntity* operator[](std::size_t i) const { return static_cast<TEntity*>(begin_[i]); }

 private:
  Entity* const* begin_;
  std::size_t size_;
};

}  // namespace quarnel::ecs
