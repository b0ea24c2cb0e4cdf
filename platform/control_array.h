#pragma once
// Repeated controls of a window, reached by the index the window design gives
// them: `CheckShow{1, 16}`, `opt_res{0, 3}`, `Check_channel{0, 20}`. Holds
// non-owning pointers (the widgets belong to their parent); an index outside
// the designed range is a programming error and throws.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumetrix {

template <class T>
class control_array {
public:
    control_array() = default;
    control_array(int lower, int upper) { reset(lower, upper); }

    // Sets the designed index range; every slot starts empty.
    void reset(int lower, int upper)
    {
        lower_ = lower;
        items_.assign(upper >= lower ? static_cast<std::size_t>(upper - lower + 1) : 0, nullptr);
    }

    int lbound() const { return lower_; }
    int ubound() const { return lower_ + count() - 1; }
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    bool contains(int index) const { return index >= lower_ && index - lower_ < count(); }

    T*& operator[](int index) { return items_[slot(index)]; }
    T* operator[](int index) const { return items_[slot(index)]; }
    // The control at index, or nullptr outside the range.
    T* at_or_null(int index) const
    {
        return contains(index) ? items_[static_cast<std::size_t>(index - lower_)] : nullptr;
    }

    // Iterates the controls in index order (empty slots included).
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Calls f(index, control) for every filled slot in index order.
    template <class Fn>
    void for_each(Fn&& f) const
    {
        for (int i = 0; i < count(); ++i)
            if (T* c = items_[static_cast<std::size_t>(i)])
                f(lower_ + i, c);
    }

private:
    std::size_t slot(int index) const
    {
        if (!contains(index))
            throw std::out_of_range("control index " + std::to_string(index) + " outside " + std::to_string(lower_)
                                    + ".." + std::to_string(ubound()));
        return static_cast<std::size_t>(index - lower_);
    }

    int lower_ = 0;
    std::vector<T*> items_;
};

}  // namespace lumetrix
