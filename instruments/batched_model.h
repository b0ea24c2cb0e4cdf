#pragma once
// What every instrument model shares: change notices held back between
// BeginUpdate and EndUpdate, one way to change a setting, and traces of
// ignored input kept to a few of each kind.
#include "platform/debug_trace.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace lumetrix {

class batched_model {
public:
    void BeginUpdate() { ++update_depth_; }
    // One EndUpdate closes any number of BeginUpdate calls.
    void EndUpdate()
    {
        update_depth_ = 0;
        notify();
    }
    bool updating() const { return update_depth_ > 0; }

    // Called after every change outside an update (the widget repaints).
    std::function<void()> changed;

    // Grows with every change except cursor moves: a picture of the model
    // without its cursor stays valid while the count stays.
    std::uint64_t change_count() const { return version_; }

    void notify()
    {
        ++version_;
        notify_view();
    }

    // Stores a setting and reports the change: every plain setter is this.
    template <class T, class V>
    void change(T& field, V&& value)
    {
        field = std::forward<V>(value);
        notify();
    }
    // Colours are &HBBGGRR: bits above the low 24 are dropped.
    void change_colour(std::uint32_t& field, std::uint32_t colour) { change(field, colour & 0xFFFFFF); }

    // Input that was ignored, traced with the model's prefix. A model given
    // several kinds traces each kind up to its own limit; a log full of bad
    // values then costs a few lines, not millions.
    void trace_ignored(const QString& what, int kind = 0);
    // A setting that must be a number: false, and traced, when it is not.
    bool finite_or_trace(double v, const char* what, int kind = 0);
    // A count held to lo..hi; one outside is traced with what it is drawn as.
    int clamp_count(int n, int lo, int hi, const char* what, int kind = 0);

protected:
    // limits: traces per kind (kinds 0, 1, ...); closing: written once when a
    // kind has used up its limit, or nothing. A null prefix traces nothing.
    explicit batched_model(const char* trace_prefix, std::initializer_list<int> limits = {20},
                           const char* closing = nullptr);

    // A change that leaves the picture without the cursor as it was.
    void notify_view()
    {
        if (update_depth_ == 0 && changed)
            changed();
    }
    // Every kind may trace its full share again (a fresh load).
    void reset_traces() { trace_counts_.fill(0); }

private:
    static constexpr std::size_t max_trace_kinds = 8;

    const char* trace_prefix_;
    const char* trace_closing_;
    int update_depth_ = 0;
    std::uint64_t version_ = 0;
    std::array<int, max_trace_kinds> trace_limits_{};
    std::array<int, max_trace_kinds> trace_counts_{};
};

}  // namespace lumetrix
