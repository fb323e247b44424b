#pragma once
// A stack for the search's hot paths: the undo trails and the queue of cells to revise. It keeps
// its storage between uses and grows out of line, so a push is a store and an increment.

#include <cstddef>
#include <vector>

namespace Hollowpine::Linkwell::Levels {

template <class T>
class FastStack {
public:
    void push_back(const T& value) {
        if (size_ == store_.size()) [[unlikely]]
            Grow();
        store_[size_++] = value;
    }
    void pop_back() { --size_; }
    T& back() { return store_[size_ - 1]; }
    const T& back() const { return store_[size_ - 1]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    const T* begin() const { return store_.data(); }
    const T* end() const { return store_.data() + size_; }

private:
    [[gnu::noinline]] void Grow() { store_.resize(store_.empty() ? 256 : 2 * store_.size()); }

    std::vector<T> store_;
    std::size_t size_ = 0;
};

}  // namespace Hollowpine::Linkwell::Levels
