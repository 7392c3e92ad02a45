#pragma once
// The navigation search's frontier: a binary min-heap of cells by estimate. Among equal estimates
// it pops in exactly the order a std::priority_queue with std::greater does in libstdc++ (the
// same sift-down to a leaf, then sift-up), so the paths, which depend on which of two equally
// good cells comes out first, stay those the grid has always planned. The child choice is a
// comparison folded into the index rather than a branch: on a search's many ties a branch there
// is mispredicted half the time.
#include <cstddef>
#include <vector>

namespace kit {

class SearchFrontier {
 public:
  void clear() { heap_.clear(); }
  bool empty() const { return heap_.empty(); }

  void push(float estimate, int cell) {
    heap_.push_back({estimate, cell});
    siftUp(heap_.size() - 1, {estimate, cell});
  }

  // The cell of the least estimate, taken out.
  int pop() {
    const int top = heap_.front().cell;
    const Entry last = heap_.back();
    heap_.pop_back();
    const size_t size = heap_.size();
    if (size == 0) return top;
    size_t hole = 0;
    size_t child = 0;
    while (child < (size - 1) / 2) {
      child = 2 * (child + 1);
      child -= static_cast<size_t>(heap_[child].estimate > heap_[child - 1].estimate);
      heap_[hole] = heap_[child];
      hole = child;
    }
    if ((size & 1) == 0 && child == (size - 2) / 2) {
      child = 2 * (child + 1);
      heap_[hole] = heap_[child - 1];
      hole = child - 1;
    }
    siftUp(hole, last);
    return top;
  }

 private:
  struct Entry {
    float estimate;
    int cell;
  };

  void siftUp(size_t hole, Entry entry) {
    while (hole > 0) {
      const size_t parent = (hole - 1) / 2;
      if (!(heap_[parent].estimate > entry.estimate)) break;
      heap_[hole] = heap_[parent];
      hole = parent;
    }
    heap_[hole] = entry;
  }

  std::vector<Entry> heap_;
};

}  // namespace kit
