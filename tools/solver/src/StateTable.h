#pragma once
// A set of search states, each a short run of 64-bit words compared in full (no answer ever
// rests on a hash alone). Open addressing over one growing array of words; once it holds
// `maxWords` it forgets everything and starts again, which costs speed, never correctness.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Hollowpine::Linkwell::Levels {

class StateTable {
public:
    explicit StateTable(std::size_t maxWords = std::size_t{1} << 23) : maxWords_(maxWords) {}

    bool Contains(const std::vector<std::uint64_t>& key) const {
        if (slots_.empty()) return false;
        const std::uint64_t hash = Hash(key);
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const std::uint32_t at = slots_[i];
            if (at == 0) return false;
            if (hashes_[i] == hash && Equal(at - 1, key)) return true;
        }
    }

    void Insert(const std::vector<std::uint64_t>& key) {
        if (words_.size() + key.size() + 1 > maxWords_) Clear();
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const std::uint64_t hash = Hash(key);
        std::size_t i = hash & mask_;
        while (slots_[i] != 0) {
            if (hashes_[i] == hash && Equal(slots_[i] - 1, key)) return;
            i = (i + 1) & mask_;
        }
        slots_[i] = static_cast<std::uint32_t>(words_.size() + 1);
        hashes_[i] = hash;
        words_.push_back(key.size());
        words_.insert(words_.end(), key.begin(), key.end());
        ++count_;
    }

    std::size_t Size() const { return count_; }

private:
    static std::uint64_t Hash(const std::vector<std::uint64_t>& key) {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ key.size();
        for (std::uint64_t w : key) {
            h ^= w + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ULL;
        }
        return h ^ (h >> 31);
    }

    bool Equal(std::size_t at, const std::vector<std::uint64_t>& key) const {
        if (words_[at] != key.size()) return false;
        for (std::size_t k = 0; k < key.size(); ++k)
            if (words_[at + 1 + k] != key[k]) return false;
        return true;
    }

    void Clear() {
        words_.clear();
        slots_.assign(slots_.size(), 0);
        count_ = 0;
    }

    void Grow() {
        const std::size_t size = slots_.empty() ? 1024 : slots_.size() * 2;
        std::vector<std::uint32_t> oldSlots(size, 0);
        std::vector<std::uint64_t> oldHashes(size, 0);
        oldSlots.swap(slots_);
        oldHashes.swap(hashes_);
        mask_ = size - 1;
        for (std::size_t i = 0; i < oldSlots.size(); ++i) {
            if (oldSlots[i] == 0) continue;
            std::size_t j = oldHashes[i] & mask_;
            while (slots_[j] != 0)
                j = (j + 1) & mask_;
            slots_[j] = oldSlots[i];
            hashes_[j] = oldHashes[i];
        }
    }

    std::size_t maxWords_;
    std::vector<std::uint64_t> words_;  // per entry: its length, then its words
    std::vector<std::uint32_t> slots_;  // 1 + position in words_, 0 when empty
    std::vector<std::uint64_t> hashes_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Hollowpine::Linkwell::Levels
