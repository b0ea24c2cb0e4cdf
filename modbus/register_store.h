#pragma once
// The holding registers 0..65000 that the server writes (function 16) and
// reads (function 3) and the live windows copy their blocks from.
#include <array>
#include <cstddef>
#include <cstdint>

namespace lumetrix {

class register_store {
public:
    static constexpr int first = 0;
    static constexpr int last = 65000;
    static constexpr int count = last + 1;

    // A register's value 0..65535, held in 32 bits as the live windows read it.
    std::int32_t operator[](int number) const { return regs_[static_cast<std::size_t>(number)]; }
    std::uint16_t word(int number) const { return static_cast<std::uint16_t>(regs_[static_cast<std::size_t>(number)]); }
    void set(int number, std::uint16_t value) { regs_[static_cast<std::size_t>(number)] = value; }

    // True when registers start .. start + quantity - 1 all exist.
    static constexpr bool holds(int start, int quantity)
    {
        return start >= first && quantity >= 0 && start <= last && start + quantity <= count;
    }

    void clear() { regs_.fill(0); }

private:
    std::array<std::int32_t, count> regs_{};
};

}  // namespace lumetrix
